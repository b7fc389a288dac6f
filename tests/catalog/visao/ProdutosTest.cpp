#include "../MovimentoFalso.h"
#include "../ProdutoFixture.h"
#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/kits/frm_KitComposto.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "catalog/visao/frm_Produtos.h"
#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "support/FalhasBanco.h"
#include "support/Logado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t));
}

QStringList linha(const StringGrid *g, int row, int colunas)
{
    QStringList out;
    for (int c = 0; c < colunas; ++c)
        out << g->Cells(c, row);
    return out;
}

// Stand-in for the statistics chart, opened by class name.
class TfrmGrafProd : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGrafProd(QWidget *parent = nullptr) : QDialog(parent) {}
};

void apagaAdiados()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Produtos : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
        exec("UPDATE lojas SET fantasia = 'LOJA MATRIZ' WHERE id_loja = 1");
        entra(usuarioLogado());
        sessao().numLojas = 3;
    }
    void TearDown() override
    {
        delete w.data();
        apagaAdiados();
        Logado::TearDown();
    }
    void abre(qint64 id)
    {
        w = new TfrmProdutos(raiz(), meios());
        w->defineProduto(id, {});
        w->show();
    }
    QPointer<TfrmProdutos> w;
};

TEST_F(Produtos, NormalProductGridsAsReadAndNoTotals)
{
    abre(1003);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lbl_Id->text(), "1003");
    EXPECT_EQ(w->lbl_descricao->text(), "BISCOITO RECHEADO MORANGO");
    EXPECT_EQ(w->lblAtivo->text(), "Produto Ativo");
    EXPECT_EQ(linha(w->Grid_Lojas, 0, 11),
              (QStringList{" Id Loja", " Nome Fantasia", " Stat", " Venda R$", " Cust.Unit.", " Markup %", " Margem %",
                           " Ult.Venda", " Ult.Compra", " ABC", "Estoque Unid"}));
    EXPECT_EQ(linha(w->Grid_Lojas, 1, 11),
              (QStringList{"1", "LOJA MATRIZ", "", "12", "10", "20", "16,6667", " ", " ", "", "7"}));
    EXPECT_EQ(w->Grid_Lojas->RowCount(), 7);
    // the second store grid: the first ten columns, title row included
    EXPECT_EQ(linha(w->Grid_Lojas2, 0, 10), linha(w->Grid_Lojas, 0, 10));
    EXPECT_EQ(linha(w->Grid_Lojas2, 1, 10), linha(w->Grid_Lojas, 1, 10));
    // the family: the other member, never the product itself
    EXPECT_EQ(linha(w->Grid_Vinculos, 1, 3), (QStringList{"1000", "BISCOITO   RECHEADO   CHOC", "OK"}));
    EXPECT_EQ(w->Grid_Vinculos->Cells(0, 2), "");
    for (QWidget *t : std::initializer_list<QWidget *>{w->edt_CustoT, w->edt_PesoTot, w->lblCustoKGC,
                                                       w->btn_Recalcula, w->cb_Lojas})
        EXPECT_TRUE(t->isHidden()) << t->objectName().toStdString();
    EXPECT_EQ(w->origemImagem, "Imagens/SemImagem.jpg");
    EXPECT_EQ(w->cb_Lojas->count(), 3);
    EXPECT_EQ(w->cb_Lojas->currentIndex(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

TEST_F(Produtos, CompositeShowsItsTotalsAndLeavesStoreCostsEmpty)
{
    abre(1000);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblAtivo->text(), "Produto Ativo");
    EXPECT_EQ(w->Rd_TipoProduto->ItemIndex(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(linha(w->Grid_Lojas, r, 11).mid(4, 3), (QStringList{"", "", ""})) << r;
    EXPECT_EQ(linha(w->Grid_Lojas, 2, 3), (QStringList{"2", "LOJA CENTRO", " DES"}));
    EXPECT_EQ(linha(w->Grid_Lojas, 3, 3), (QStringList{"3", "LOJA   SUL", " EXC"}));
    EXPECT_EQ(w->Grid_Kit->Cells(0, 1), "1001");
    EXPECT_EQ(w->Grid_Kit->Cells(0, 2), "1002");
    EXPECT_FALSE(w->edt_CustoT->isHidden());
    EXPECT_FALSE(w->lblCustoKGC->isHidden());
    EXPECT_EQ(linha(w->Grid_Ean, 1, 11), (QStringList{"07891234567895", "1", " Multiplica", " Proporcional", "0",
                                                      "12,5", "       Sim", "12", "5", "11,87", "       Sim"}));
    EXPECT_EQ(w->Grid_Fornec->RowCount(), 7);
    EXPECT_EQ(w->edt_DescCategoria->text(), "BISCOITOS");
    EXPECT_EQ(w->custoOperacional(), m("7.5"));
}

TEST_F(Produtos, CompositeTotalsCorrectWeightAndCutCostPerKilogram)
{
    abre(1003);
    ASSERT_TRUE(w);
    w->Grid_Kit->setRows(1, {"1001", "FARINHA TRIGO", "1", "1", "0", "2", "10", "5"});
    w->edt_GanhoPerda->setText("10");
    w->cmbTipoPerda->setCurrentIndex(0);
    w->RecalcComp();
    EXPECT_EQ(w->edt_PesoTot->text(), "2");
    EXPECT_EQ(w->edt_CustoT->text(), "10");
    EXPECT_EQ(w->edt_PesoTot2->text(), "1,8");
    EXPECT_EQ(w->lblCustoKGC->text(), "5,55");

    struct Caso
    {
        int tipo;
        const char *corrigido, *custoKg;
    };
    const Caso casos[] = {{0, "1.8", "5.55"}, {1, "2.2", "4.54"}, {2, "2", "5"}, {-1, "0", "0"}};
    for (const Caso &c : casos)
    {
        const auto t = catalog::visao::totaisComposto(m("2"), m("10"), m("10"), c.tipo);
        EXPECT_EQ(t.pesoCorrigido, m(c.corrigido)) << c.tipo;
        EXPECT_EQ(t.custoKg, m(c.custoKg)) << c.tipo;
    }
}

TEST_F(Produtos, StoreDoubleClickOpensOneStoreWindowWithTheProfile)
{
    abre(1000);
    ASSERT_TRUE(w);
    w->Grid_Lojas->setRow(1);
    w->Grid_LojasDblClick(w->Grid_Lojas);
    QPointer<TfrmProdLojas> lojas = forms::aberta<TfrmProdLojas>();
    ASSERT_TRUE(lojas);
    EXPECT_EQ(lojas->aberto.loja, "01 - LOJA MATRIZ");
    EXPECT_EQ(lojas->aberto.id + '|' + lojas->aberto.descricao, "1000|BISCOITO   RECHEADO   CHOC");
    EXPECT_EQ(lojas->aberto.perfil, "|5|TRIBUTADO 18|18|00|0|2|1|1|3|06|");
    EXPECT_EQ(lojas->aberto.custoOperacional, m("7.5"));
    EXPECT_EQ(lojas->codProduto, 1000);
    EXPECT_EQ(lojas->parent(), w.data());

    // a second store only brings the open window forward
    w->Grid_Lojas2->setRow(3);
    w->Grid_LojasDblClick(w->Grid_Lojas2);
    EXPECT_EQ(forms::aberta<TfrmProdLojas>(), lojas.data());
    EXPECT_EQ(lojas->codProduto, 1000);

    // a row without a store
    w->Grid_Lojas->setRow(5);
    w->Grid_LojasDblClick(w->Grid_Lojas);
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Loja, por Gentileza");
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");

    // closing the view ends its store window
    w->close();
    apagaAdiados();
    EXPECT_TRUE(lojas.isNull());
    EXPECT_EQ(forms::aberta<TfrmProdLojas>(), nullptr);
}

TEST_F(Produtos, TheStoreWindowLogsTheStoreItWasOpenedFor)
{
    abre(1000);
    ASSERT_TRUE(w);
    w->Grid_Lojas->setRow(1);
    w->Grid_LojasDblClick(w->Grid_Lojas);
    QPointer<TfrmProdLojas> lojas = forms::aberta<TfrmProdLojas>();
    ASSERT_TRUE(lojas);
    // another store only brings it forward: it still works on the first one
    w->Grid_Lojas2->setRow(3);
    w->Grid_LojasDblClick(w->Grid_Lojas2);
    ASSERT_EQ(forms::aberta<TfrmProdLojas>(), lojas.data());
    lojas->Timer1Timer();
    lojas->edt_Ideal->setText("24");
    dialogs.clear();
    dialogs.answerYes();
    lojas->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT complemento, ',') FROM log_alteracoes"),
              " Id Prod: 1000 BISCOITO   RECHEADO   CHOC Loja: 01 - LOJA MATRIZ");
}

TEST_F(Produtos, KitEditorOnlyForKitsThenRecalculatesForTheFirstStore)
{
    abre(1003);
    ASSERT_TRUE(w);
    w->btc_KitClick();
    EXPECT_EQ(dialogs.lastMessage(), "Só podemos cadastrar se Compostos ou Kit");
    EXPECT_EQ(dialogs.lastTitle(), "Cadastramento de Kit/Comostos");

    w->Transf_DadosProdutos("1000");
    w->cb_Lojas->setCurrentIndex(2);
    // the editor gets the items and hands back one changed row
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *e = static_cast<TfrmKitComposto *>(d);
            EXPECT_EQ(e->edt_TipoComposicao->text(), "4.Produto Composto");
            EXPECT_EQ(e->StringGrid->ColCount(), 6);
            EXPECT_EQ(e->StringGrid->Cells(0, 1), "1001");
            EXPECT_EQ(e->lbl_idProd->text(), "1000");
            return int(QDialog::Rejected);
        });
    w->btc_KitClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(w->cb_Lojas->currentIndex(), 0);
    // items priced at store 1: 0,6 x 4,2 + 0,4 x 3
    EXPECT_EQ(w->edt_CustoT->text(), "3,72");

    w->cb_Lojas->setCurrentIndex(-1);
    w->btn_RecalculaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Escolha uma Loja para Calcular os Compostos");
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
}

TEST_F(Produtos, BarcodeEditorGetsTheGridAndHandsItBack)
{
    abre(1000);
    ASSERT_TRUE(w);
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *e = static_cast<TfrmCodigoBarrasAlt *>(d);
            EXPECT_EQ(e->StringGrid->Cells(0, 0), " Cód.Barras");
            EXPECT_EQ(e->StringGrid->Cells(0, 2), "17891234567892");
            e->StringGrid->setCells(0, 2, "");
            return int(QDialog::Rejected);
        });
    w->btc_IncluiEanClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(w->Grid_Ean->Cells(0, 1), "07891234567895");
    EXPECT_EQ(w->Grid_Ean->Cells(0, 2), "");
}

TEST_F(Produtos, WindowsOfOtherAreasAnswerUntilRegistered)
{
    abre(1003);
    ASSERT_TRUE(w);
    for (void (TfrmProdutos::*botao)() :
         {&TfrmProdutos::btn8Click, &TfrmProdutos::SpeedButton1Click, &TfrmProdutos::btnEntSaiClick})
    {
        dialogs.clear();
        (w->*botao)();
        EXPECT_EQ(dialogs.messages(), QStringList{"Classe / Form não Registrado !"});
    }
}

TEST_F(Produtos, MovementWindowsAreNamedTheProductShown)
{
    const MovimentoFalso::Registro registro;
    abre(1003);
    ASSERT_TRUE(w);
    for (void (TfrmProdutos::*botao)() : {&TfrmProdutos::SpeedButton1Click, &TfrmProdutos::btnEntSaiClick})
    {
        dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
        (w->*botao)();
    }
    EXPECT_EQ(MovimentoFalso::recebidos, QStringList(2, QStringLiteral("1003|BISCOITO RECHEADO MORANGO")));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Produtos, ChartAlreadyOpenIsBroughtForwardWithTheMessage)
{
    forms::registra<TfrmGrafProd>(QStringLiteral("TfrmGrafProd"));
    abre(1003);
    ASSERT_TRUE(w);
    w->btn8Click();
    QPointer<QWidget> grafico = forms::findOpenWindow("TfrmGrafProd");
    ASSERT_TRUE(grafico);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w->btn8Click();
    EXPECT_EQ(dialogs.lastMessage(), "Tela em Consulta Ativa. Feche a Consulta Atual, por gentileza");
    EXPECT_EQ(dialogs.lastTitle(), "Formulários");
    EXPECT_EQ(forms::findOpenWindow("TfrmGrafProd"), grafico.data());
    delete grafico.data();
    forms::unregisterClass(QStringLiteral("TfrmGrafProd"));
}

TEST_F(Produtos, UserWithoutTheProfileRightIsRefused)
{
    entra("ana", "ANA", "77");
    abre(1003);
    apagaAdiados();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(dialogs.lastMessage(), "Usuário / Perfil sem Acesso ao Programa");
}

// The family and CBS reads beside the product: told in the database's words, under the title of the window's kind
// (the one-store view's untitled), nothing logged and the connection kept.
using FalhasProdutos = testsupport::ComFalhas<Produtos>;

TEST_F(FalhasProdutos, FamiliaECbsIlegiveis)
{
    abre(1003);
    TfrmProdutos mono(raiz(), meios(), catalog::visao::Lojas::Uma);
    auto caso = [](TfrmProdutos &v, const char *tipo)
    { return [&v, tipo] { EXPECT_FALSE(v.BuscaFamilia(QString::fromLatin1(tipo), QStringLiteral("1"))); }; };
    const QString familia = QStringLiteral("Erro de Leitura Família: relation \"produtos\" does not exist");
    const QString cbs = QStringLiteral("Erro de Leitura Família: relation \"ibs_cbs\" does not exist");
    confereLinhas({
        {"família, várias lojas", "produtos", caso(*w, "Familia"), {"Erro Carregando Tabela | " + familia}, {}},
        {"cbs, várias lojas", "ibs_cbs", caso(*w, "Cbs"), {"Erro Carregando Tabela | " + cbs}, {}},
        {"família, uma loja", "produtos", caso(mono, "Familia"), {"ERP Velquor | " + familia}, {}},
        {"cbs, uma loja", "ibs_cbs", caso(mono, "Cbs"), {"ERP Velquor | " + cbs}, {}},
    });
    EXPECT_TRUE(dm.FDConnection1.connected());
}

} // namespace

#include "ProdutosTest.moc"
