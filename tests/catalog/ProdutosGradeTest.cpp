#include "MovimentoFalso.h"
#include "ProdutoFixture.h"
#include "catalog/Registro.h"
#include "catalog/alteracao/frm_ProdutosAlt.h"
#include "catalog/alteracao/frm_ProdutosAltMono.h"
#include "catalog/codigos/frm_CodigoBarras.h"
#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoFornec.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/grade/FiltroGrade.h"
#include "catalog/grade/ModeloGrade.h"
#include "catalog/grade/frm_ProdutosGrade.h"
#include "catalog/inclusao/frm_ProdutosIncRed.h"
#include "catalog/inclusao/frm_ProdutosInclusao.h"
#include "catalog/kits/frm_KitComposto.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/frm_Produtos.h"
#include "core/FormRegistry.h"
#include "core/frm_InfPesquisa.h"
#include "platform/report/SheetExport.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/EstadosCampos.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace catalog::grade;

namespace
{
// Base names, brands and units of the products of produtoFixture().
const char *const Registros = R"SQL(
INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (12, 'BISCOITO');
INSERT INTO marcas (id_marca, nomemarca) VALUES (34, 'DOCE VIDA');
INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (5, 'G', 'GRAMAS');
)SQL";

CondicaoPesquisa cond(const char *coluna, const char *op, const char *valor)
{
    const int linha = buscaMatriz(QString::fromLatin1(coluna));
    const QString titulo = linha >= 0 ? tabelaFiltro()[linha].titulo : QString();
    const QString tipo = linha >= 0 ? tabelaFiltro()[linha].codigo.left(1) : QStringLiteral("C");
    return {QString::fromLatin1(coluna), titulo, QString::fromLatin1(op), QString::fromUtf8(valor), tipo};
}

QString bindsTexto(const Binds &binds)
{
    QStringList l;
    for (const auto &[nome, valor] : binds)
        l << nome + u'=' + valor.toString();
    return l.join(u';');
}

// The filter on the fixture's products: statement text, bound values and the ids it lists.
struct CasoFiltro
{
    CondicaoPesquisa condicao;
    const char *where;
    const char *binds;
    const char *ids;
};

class FiltroGradeTest : public testdb::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(produtoFixture() + QString::fromLatin1(Registros));
    }
    QString ids(const Consulta &c)
    {
        db::DbQuery q(&conn);
        q.setSql(c.sql);
        for (const auto &[nome, valor] : c.binds)
            q.ParamByName(nome).setValue(valor);
        q.Open();
        QStringList l;
        for (; !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("id_produto")).AsString();
        return l.join(u',');
    }
};

TEST_F(FiltroGradeTest, TheWorkedExampleBindsBothValues)
{
    const Consulta c = consultaFiltrada({cond("descricao", "=", "biscoito"), cond("icms", ">=", "12")});
    EXPECT_EQ(c.sql, SqlGrade + "WHERE (upper(a.descricao) LIKE :f1 ESCAPE '\\' AND e.icms >= :f2) "
                                "ORDER BY id_produto DESC LIMIT 4000");
    EXPECT_EQ(bindsTexto(c.binds), "f1=BISCOITO%;f2=12");
    EXPECT_EQ(ids(c), "1000");
}

TEST_F(FiltroGradeTest, EachKindOfCondition)
{
    const CasoFiltro casos[] = {
        // begins with, whatever the case, with and without alias; the category's description is d.descricao
        {cond("descricao", "=", "bisc"), "upper(a.descricao) LIKE :f1 ESCAPE '\\'", "f1=BISC%", "1005,1004,1003,1000"},
        {cond("nomeproduto", "=", "Bis"), "upper(nomeproduto) LIKE :f1 ESCAPE '\\'", "f1=BIS%", "1000"},
        {cond("descricao_1", "=", "BISC"), "upper(d.descricao) LIKE :f1 ESCAPE '\\'", "f1=BISC%", "1000"},
        // other operators compare the whole text
        {cond("descricao", ">", "BISCOITO SALGADO"), "a.descricao > :f1", "f1=BISCOITO SALGADO", "1001,1000"},
        {cond("descricao", "<>", "FARINHA TRIGO"), "a.descricao <> :f1", "f1=FARINHA TRIGO",
         "1005,1004,1003,1002,1000"},
        // typed wildcards are literal
        {cond("descricao", "=", "B_S%"), "upper(a.descricao) LIKE :f1 ESCAPE '\\'", "f1=B\\_S\\%%", ""},
        // numbers: a comma is the decimal point, no digit is 0
        {cond("icms", ">=", "12,5"), "e.icms >= CAST(:f1 AS numeric)", "f1=12.5", "1000"},
        {cond("qtdcaixa", ">", "abc"), "qtdcaixa > :f1", "f1=0", "1000"},
        {cond("id_produto", "<=", "1001"), "id_produto <= :f1", "f1=1001", "1001,1000"},
        {cond("qtd_unidade", "<", "20.5"), "qtd_unidade < CAST(:f1 AS numeric)", "f1=20.5", "1000"},
        // codes compared as text
        {cond("ean", "=", "07890000010054"), "ean = :f1", "f1=07890000010054", "1005"},
        {cond("cred_icms", "=", "1"), "cred_icms = :f1", "f1=1", "1000"},
        // typed text never becomes statement text
        {cond("descricao", "<>", "X'); DELETE FROM produtos; --"), "a.descricao <> :f1",
         "f1=X'); DELETE FROM produtos; --", "1005,1004,1003,1002,1001,1000"},
    };
    for (const CasoFiltro &k : casos)
    {
        const Consulta c = consultaFiltrada({k.condicao});
        EXPECT_EQ(c.sql, SqlGrade + "WHERE (" + k.where + ") ORDER BY id_produto DESC LIMIT 4000") << k.where;
        EXPECT_EQ(bindsTexto(c.binds), k.binds) << k.where;
        EXPECT_EQ(ids(c), k.ids) << k.where;
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos"), "6");
}

TEST_F(FiltroGradeTest, ACodeThatIsNoNumberJoinsNothingAndFailsNothing)
{
    exec("UPDATE produtos SET id_marca = 'ABC', id_nomeproduto = ' ', id_unidade = '' WHERE id_produto = 1000");
    EXPECT_EQ(ids({SqlPadrao, {}}), "1004,1003,1002,1001,1000");
    EXPECT_EQ(ids(consultaFiltrada({cond("nomemarca", "=", "DOCE")})), "");
    exec("UPDATE produtos SET id_marca = '0000034' WHERE id_produto = 1000");
    EXPECT_EQ(ids(consultaFiltrada({cond("nomemarca", "=", "DOCE")})), "1000");
}

TEST_F(FiltroGradeTest, NamesAndOperatorsOnlyFromTheFixedLists)
{
    CondicaoPesquisa forjada = cond("descricao", "=", "X");
    forjada[0] = QStringLiteral("descricao; DROP TABLE produtos");
    const Consulta c =
        consultaFiltrada({cond("markup", "=", "1"), cond("descricao", "LIKE", "X"), forjada, cond("icms", "=", "18")});
    EXPECT_EQ(c.sql, SqlGrade + "WHERE (e.icms = :f1) ORDER BY id_produto DESC LIMIT 4000");
    EXPECT_EQ(buscaMatriz(QStringLiteral("markup")), -1);
    EXPECT_EQ(buscaMatriz(QStringLiteral("id_cbsibs")), -1);
    EXPECT_EQ(buscaMatriz(QStringLiteral("exporta_ecom")), 31);
    // type codes: letter, integer digits (or width) and decimals
    const auto t = [](const char *c)
    {
        const TipoFiltro f = tipoDoCodigo(QString::fromLatin1(c));
        return f.tipo + u' ' + QString::number(f.inteiros) + u' ' + QString::number(f.decimais);
    };
    EXPECT_EQ(t("N052"), "N 5 2");
    EXPECT_EQ(t("N003"), "N 0 3");
    EXPECT_EQ(t("N010"), "N 1 0");
    EXPECT_EQ(t("C030"), "C 30 0");
    EXPECT_EQ(t("A0x4"), "A 4 0");
}

class ProdutosGrade : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture() + QString::fromLatin1(Registros));
        sessao().numLojas = 3;
        catalog::registraJanelas();
    }
    void TearDown() override
    {
        forms::unregisterClass(QStringLiteral("TfrmProdutosAlt"));
        forms::unregisterClass(QStringLiteral("TfrmProdutosAltMono"));
        // guarded: deleting one window may take windows it owns with it
        QList<QPointer<QWidget>> abertas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("TfrmProdutosAlt") || w->inherits("TfrmProdutosAltMono"))
                abertas.append(w);
        for (const QPointer<QWidget> &w : abertas)
            delete w.data();
        sessao().numLojas = 0;
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    // Opened by class name, as the menus open it.
    std::unique_ptr<TfrmProdutosGrade> abre()
    {
        auto classe = forms::findClass(QStringLiteral("tfrmprodutosgrade"));
        EXPECT_TRUE(classe.has_value());
        std::unique_ptr<TfrmProdutosGrade> w(qobject_cast<TfrmProdutosGrade *>(classe->create(raiz(), meios())));
        w->show();
        return w;
    }
    static QString coluna(const TfrmProdutosGrade &w, const char *campo)
    {
        QStringList l;
        for (int r = 0; r < w.modelo()->rowCount(); ++r)
            l << w.modelo()->texto(r, QString::fromLatin1(campo));
        return l.join(u',');
    }
    static void escolhe(TfrmProdutosGrade &w, const QString &id)
    {
        for (int r = 0; r < w.modelo()->rowCount(); ++r)
            if (w.modelo()->texto(r, QStringLiteral("id_produto")) == id)
                w.JvDBGrid1->setCurrentIndex(w.modelo()->index(r, 0));
        w.JogaDados();
    }
    static QString painel(const TfrmProdutosGrade &w)
    {
        QStringList l;
        for (QLineEdit *e : {w.edt_Id,           w.edt_Descricao, w.edt_Produto,       w.edt_Marca,     w.edt_Unidade,
                             w.edt_Qtd,          w.edt_Categoria, w.edt_DescCategoria, w.edt_CnpjFab,   w.edt_RazaoFab,
                             w.edt_Und,          w.edt_Fator,     w.edt_NCM,           w.edt_Cest,      w.edt_IdPerfil,
                             w.edt_PerfilFiscal, w.edt_Beneficio, w.edt_Cfop,          w.edt_CstVarejo, w.edt_ICMS,
                             w.edt_RedBc,        w.edt_Fecp,      w.edt_CstPisCof,     w.edt_NatRec,    w.edt_Markup})
            l << e->text();
        for (QCheckBox *c : {w.ck_Gondola, w.ck_Estoque, w.ck_CredIcms})
            l << (c->isChecked() ? "S" : "N");
        return l.join(u';');
    }
    // One condition through the argument dialog, as the user types it.
    void filtra(TfrmProdutosGrade &w, int col, int operador, const QString &valor)
    {
        dialogs.answerModal(
            [operador, valor](QDialog *d)
            {
                auto *inf = qobject_cast<TfrmInfPesquisa *>(d);
                inf->Cb_Operador->setCurrentIndex(operador);
                inf->edt_Argumento->setText(valor);
                inf->Btn_GravaClick();
                return int(QDialog::Accepted);
            });
        w.JvDBGrid1TitleBtnDblClick(col);
    }
};

TEST_F(ProdutosGrade, ShowListsTheActiveProductsAndThePanel)
{
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), "Grade Principal de Produtos");
    EXPECT_EQ(coluna(*w, "id_produto"), "1004,1003,1002,1001,1000");
    EXPECT_EQ(w->edtRegistros->text(), "5");
    EXPECT_EQ(w->modelo()->columnCount(), 34);
    EXPECT_FALSE(w->btnBusca->isVisible());
    const QStringList titulos = {w->modelo()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                                 w->modelo()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
                                 w->modelo()->headerData(32, Qt::Horizontal, Qt::DisplayRole).toString(),
                                 w->modelo()->headerData(33, Qt::Horizontal, Qt::DisplayRole).toString()};
    EXPECT_EQ(titulos, (QStringList{"Id Prod", "Marca Prod.", "Markup", "id_cbsibs"}));
    EXPECT_EQ(w->JvDBGrid1->horizontalHeader()->sectionSize(TfrmProdutosGrade::ColDescricao), 300);
    EXPECT_EQ(w->modelo()->data(w->modelo()->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(200, 228, 230));
    EXPECT_EQ(w->modelo()->data(w->modelo()->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(220, 238, 239));
    EXPECT_EQ(painel(*w),
              "1004;BISCOITO SALGADO;;;;;;;;;;;;;;;;;;%;%;%;01-Base Calc=Vl.Alíq.Normal (Cumul./Não Cumul.);;0,00;"
              "N;N;N");
    escolhe(*w, QStringLiteral("1000"));
    EXPECT_EQ(painel(*w), "1000;BISCOITO | RECHEADO * CHOC;BISCOITO;DOCE VIDA;GRAMAS;20;01.02.03.04;BISCOITOS;"
                          "11222333000181;FABRICA DOCE LTDA;CX;24;19053100;1700100;5;TRIBUTADO 18;SP810001;5102;00;"
                          "18%;0%;2%;06-Alíquota Zero;;35,00;S;S;S");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u"/").toStdString();
}

TEST_F(ProdutosGrade, FilterThroughTheDialogListsInactiveTooAndClearing)
{
    auto w = abre();
    w->JvDBGrid1TitleBtnDblClick(TfrmProdutosGrade::ColMarkup);
    w->JvDBGrid1TitleBtnDblClick(TfrmProdutosGrade::ColIdCbsIbs);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Consulta não Habilitada", "Consulta não Habilitada"}));
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Campos p/Consulta");

    filtra(*w, TfrmProdutosGrade::ColDescricao, 0, QStringLiteral("BISC"));
    filtra(*w, TfrmProdutosGrade::ColDescCategoria, 3, QStringLiteral("BEBIDAS"));
    EXPECT_EQ(w->edt_Consulta->text(), "Descrição Produto = \"BISC \" & Descrição Categoria <> \"BEBIDAS \" ");
    EXPECT_TRUE(w->btnBusca->isVisibleTo(w.get()));
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, "id_produto"), "1000");
    EXPECT_FALSE(w->btnBusca->isVisibleTo(w.get()));
    // the same conditions again: the category's description is still found
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, "id_produto"), "1000");

    w->pMatriz_SQL.removeLast();
    w->edt_Consulta->setText(textoCondicoes(w->pMatriz_SQL));
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, "id_produto"), "1005,1004,1003,1000");

    filtra(*w, TfrmProdutosGrade::ColDescricao, 0, QStringLiteral("ARROZ"));
    w->pMatriz_SQL = {w->pMatriz_SQL.last()};
    w->btnBuscaClick();
    EXPECT_EQ(w->edtRegistros->text(), "0");
    EXPECT_EQ(painel(*w), ";;;;;;;;;;;;;;;;;;;;;;01-Base Calc=Vl.Alíq.Normal (Cumul./Não Cumul.);;0,00;N;N;N");

    w->btn_LimpaClick();
    EXPECT_EQ(w->edt_Consulta->text(), "");
    EXPECT_TRUE(w->pMatriz_SQL.isEmpty());
    EXPECT_EQ(coluna(*w, "id_produto"), "1004,1003,1002,1001,1000");
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(ProdutosGrade, TitleClicksSortUpDownUp)
{
    auto w = abre();
    w->JvDBGrid1TitleClick(TfrmProdutosGrade::ColDescricao);
    EXPECT_EQ(coluna(*w, "id_produto"), "1002,1003,1004,1000,1001");
    w->JvDBGrid1TitleClick(TfrmProdutosGrade::ColDescricao);
    EXPECT_EQ(coluna(*w, "id_produto"), "1001,1000,1004,1003,1002");
    w->JvDBGrid1TitleClick(TfrmProdutosGrade::ColDescricao);
    EXPECT_EQ(coluna(*w, "id_produto"), "1002,1003,1004,1000,1001");
    // numbers by value; nulls first going up
    w->JvDBGrid1TitleClick(TfrmProdutosGrade::ColQtdCaixa);
    EXPECT_EQ(coluna(*w, "qtdcaixa"), ",,,,24");
    w->JvDBGrid1TitleClick(TfrmProdutosGrade::ColIdProduto);
    EXPECT_EQ(coluna(*w, "id_produto"), "1000,1001,1002,1003,1004");
}

TEST_F(ProdutosGrade, OpeningsByClassNameChooseByStoreCount)
{
    // the windows opened by class name go to the modal main menu, as under the program's entry window
    QDialog menu(raiz());
    menu.setWindowModality(Qt::ApplicationModal);
    menu.show();
    auto w = abre();
    escolhe(*w, QStringLiteral("1000"));
    w->btnNovoClick();
    w->btnNovoRedClick();
    w->btnVisualizaClick();
    w->btn8Click();
    w->btnComprasVendasClick();
    // the product view, the several-store inclusion and the reduced registration are registered: they open; the
    // other two are not
    EXPECT_EQ(dialogs.messages(), QStringList(2, "Classe / Form não Registrado !"));
    if (QWidget *inclusao = forms::findOpenWindow(QStringLiteral("TfrmProdutosInclusao")))
        delete inclusao;
    QWidget *reduzida = forms::findOpenWindow(QStringLiteral("TfrmProdutosIncRed"));
    EXPECT_NE(reduzida, nullptr);
    delete reduzida;
    auto *visao = forms::aberta<TfrmProdutos>(QStringLiteral("TfrmProdutos"));
    ASSERT_NE(visao, nullptr);
    EXPECT_EQ(visao->PublicId, "1000");
    delete visao;
    dialogs.clear();

    // the alteration windows show the program's no-picture file for a product without one
    QTemporaryDir programa;
    QDir(programa.path()).mkpath(QStringLiteral("Imagens"));
    QImage semImagem(4, 4, QImage::Format_RGB32);
    semImagem.fill(Qt::white);
    semImagem.save(programa.path() + QStringLiteral("/Imagens/SemImagem.jpg"), "JPG");
    qputenv("VELQUOR_HOME", programa.path().toUtf8());
    for (int lojas : {0, 1})
    {
        sessao().numLojas = lojas;
        escolhe(*w, QStringLiteral("1000"));
        w->btnEditarClick();
        auto *mono = qobject_cast<TProdutosAltBase *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosAltMono")));
        ASSERT_NE(mono, nullptr);
        EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmProdutosAlt")), nullptr);
        // the before-values of the alteration, held by the window: the 81 columns of the product
        const AntesAlteracao &antes = mono->antes();
        ASSERT_EQ(antes.colunas.size(), 81u);
        EXPECT_EQ(antes.tabela, "Produtos");
        EXPECT_EQ(antes.codigo, "1000");
        EXPECT_EQ(antes.colunas[1].first, "descricao");
        EXPECT_EQ(antes.colunas[1].second, "BISCOITO | RECHEADO * CHOC");
        EXPECT_EQ(antes.colunas[80].first, "custoper");
        delete mono;
    }

    sessao().numLojas = 2;
    escolhe(*w, QStringLiteral("1003"));
    w->btnEditarClick();
    auto *alteracao = qobject_cast<TProdutosAltBase *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosAlt")));
    ASSERT_NE(alteracao, nullptr);
    alteracao->defineAntes({});
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Tela em Alteração Ativa. Feche a Alteração Atual, por gentileza"});
    EXPECT_EQ(dialogs.lastTitle(), "Formulários");
    ASSERT_EQ(alteracao->antes().colunas.size(), 81u);
    EXPECT_EQ(alteracao->antes().colunas[1].second, "BISCOITO RECHEADO MORANGO");
    EXPECT_TRUE(w->pMensagemForm.isEmpty());

    // "Consulta/Altera": the look-up's pick, confirmed
    dialogs.clear();
    dialogs.answerModal(
        [](QDialog *d)
        {
            qobject_cast<TfrmConsProd *>(d)->edt_RetornaId->setText(QStringLiteral("1002"));
            return int(QDialog::Accepted);
        });
    dialogs.answerYes();
    w->btnConsAltClick();
    EXPECT_EQ(w->edt_Id->text(), "1002");
    EXPECT_EQ(alteracao->antes().colunas[1].second, "ACUCAR REFINADO");
    dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
    w->btnConsAltClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um Produto");
    EXPECT_EQ(dialogs.lastTitle(), "Altera");
}

// As the program opens them: a limited user's menu opens the grid, whose buttons open the full and the reduced
// inclusion and the product view, each a second time after the first is closed.
class ProdutosGradePeloMenu : public testsupport::ComLimitado<ProdutosGrade>
{
};

TEST_F(ProdutosGradePeloMenu, TheGridOpensBothInclusionsAndTheViewAgain)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                  {QStringLiteral("TfrmProdutosGrade"), QStringLiteral("frmProdutosGrade"),
                   QStringLiteral("TfrmProdutosInclusao"), QStringLiteral("frmProdutosInclusao"),
                   QStringLiteral("TfrmProdutosIncRed"), QStringLiteral("TfrmProdutos"), QStringLiteral("frmProdutos")});
    sessao().numLojas = 3;
    auto *grade = abrePeloMenu<TfrmProdutosGrade>(QStringLiteral("TfrmProdutosGrade"));
    ASSERT_NE(grade, nullptr);
    escolhe(*grade, QStringLiteral("1000"));
    for (int vez = 1; vez <= 2; ++vez)
    {
        SCOPED_TRACE(vez);
        grade->btnNovoClick();
        auto *inclusao =
            qobject_cast<TfrmProdutosInclusao *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosInclusao")));
        ASSERT_NE(inclusao, nullptr);
        EXPECT_TRUE(inclusao->isVisible());
        EXPECT_EQ(inclusao->windowTitle(), " Inclusão Cadastro de Produtos");
        EXPECT_EQ(inclusao->PageControl1->currentIndex(), 0);
        EXPECT_EQ(inclusao->Cb_IdentProd->currentIndex(), -1);
        EXPECT_GT(inclusao->cmb_PerfilFiscal->count(), 0);
        delete inclusao;

        grade->btnNovoRedClick();
        auto *reduzida =
            qobject_cast<TfrmProdutosIncRed *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosIncRed")));
        ASSERT_NE(reduzida, nullptr);
        EXPECT_EQ(reduzida->windowTitle(), " Cadastramento Reduzido de Produtos");
        EXPECT_EQ(reduzida->Cb_IdentProd->currentIndex(), -1);
        EXPECT_GT(reduzida->cmb_PerfilFiscal->count(), 0);
        delete reduzida;

        grade->btnVisualizaClick();
        auto *visao = forms::aberta<TfrmProdutos>(QStringLiteral("TfrmProdutos"));
        ASSERT_NE(visao, nullptr);
        EXPECT_TRUE(visao->isVisible());
        EXPECT_EQ(visao->lbl_Id->text(), "1000");
        EXPECT_EQ(visao->PageControl1->count(), 4);
        EXPECT_EQ(visao->PageControl1->currentIndex(), 0);
        EXPECT_EQ(visao->edt_Categoria->text(), "01.02.03.04");
        delete visao;
    }
    EXPECT_TRUE(grade->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

// A product saved while the inclusion was open is listed by the grid once the inclusion closes, with no
// "Limpa Pesquisa"; a second inclusion is followed the same way.
TEST_F(ProdutosGradePeloMenu, TheGridListsWhatTheInclusionSaved)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                  {QStringLiteral("TfrmProdutosGrade"), QStringLiteral("frmProdutosGrade"),
                   QStringLiteral("TfrmProdutosInclusao"), QStringLiteral("frmProdutosInclusao")});
    sessao().numLojas = 3;
    auto *grade = abrePeloMenu<TfrmProdutosGrade>(QStringLiteral("TfrmProdutosGrade"));
    ASSERT_NE(grade, nullptr);
    const int antes = grade->modelo()->rowCount();
    for (int vez = 1; vez <= 2; ++vez)
    {
        SCOPED_TRACE(vez);
        grade->btnNovoClick();
        QPointer<QWidget> inclusao = forms::findOpenWindow(QStringLiteral("TfrmProdutosInclusao"));
        ASSERT_TRUE(inclusao);
        // what its save writes
        exec(QStringLiteral("CREATE TEMP TABLE novo AS SELECT * FROM produtos WHERE id_produto = 1000; "
                            "UPDATE novo SET id_produto = %1, descricao = 'NOVO %1'; "
                            "INSERT INTO produtos SELECT * FROM novo; DROP TABLE novo")
                 .arg(1990 + vez));
        EXPECT_EQ(grade->modelo()->rowCount(), antes + vez - 1);
        inclusao->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_FALSE(inclusao);
        EXPECT_EQ(grade->modelo()->rowCount(), antes + vez);
        EXPECT_EQ(grade->modelo()->texto(0, QStringLiteral("id_produto")), QString::number(1990 + vez));
    }
}

// The editors the product view opens, walked as a limited user does: rest, New, Undo, Alter, Undo.
TEST_F(ProdutosGradePeloMenu, TheViewsEditorsKeepTheirFieldStatesPerButton)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                  {QStringLiteral("TfrmProdutosGrade"), QStringLiteral("frmProdutosGrade"), QStringLiteral("TfrmProdutos"),
                   QStringLiteral("frmProdutos"), QStringLiteral("frmCodigoBarrasAlt"),
                   QStringLiteral("frmCodigoFornecAlt"), QStringLiteral("frmKitCompostoAlt")});
    sessao().numLojas = 3;
    auto *grade = abrePeloMenu<TfrmProdutosGrade>(QStringLiteral("TfrmProdutosGrade"));
    ASSERT_NE(grade, nullptr);
    escolhe(*grade, QStringLiteral("1000"));
    grade->btnVisualizaClick();
    QPointer<TfrmProdutos> visao = forms::aberta<TfrmProdutos>(QStringLiteral("TfrmProdutos"));
    ASSERT_NE(visao, nullptr);

    QStringList passos;
    const auto percorre = [&passos](TCrudPadrao *e, const QList<QWidget *> &campos)
    {
        e->show();
        passos << QStringLiteral("rest ") + testsupport::estadosCampos(campos);
        e->btnNovoClick();
        passos << QStringLiteral("new ") + testsupport::estadosCampos(campos);
        e->btnDesfazClick();
        passos << QStringLiteral("undo ") + testsupport::estadosCampos(campos);
        // the first grid row chosen, as a click chooses it
        e->Public_Chave = 1;
        e->Transfere();
        e->btnEditarClick();
        passos << QStringLiteral("alter ") + testsupport::estadosCampos(campos);
        e->btnDesfazClick();
        passos << QStringLiteral("undo ") + testsupport::estadosCampos(campos);
        return int(QDialog::Rejected);
    };
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *e = qobject_cast<TfrmCodigoBarrasAlt *>(d);
            return percorre(e, {e->edt_Ean, e->edt_Quantidade, e->edt_Percentual, e->edt_Venda, e->edt_QtdAtacado,
                                e->edt_DescAtacado, e->edt_VendaAtac, e->edt_AtacTotal, e->Ck_eCommerce, e->Rd_TipoPreco,
                                e->Rd_MultDiv, e->Rd_Atacado, e->StringGrid});
        });
    visao->btc_IncluiEanClick();
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *e = qobject_cast<TfrmCodigoFornecAlt *>(d);
            return percorre(e, {e->edt_CnpjFab, e->edt_RazaoFab, e->edt_CodForn, e->btc_ConsFab, e->StringGrid});
        });
    visao->btc_IncFornecClick();
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *e = qobject_cast<TfrmKitComposto *>(d);
            return percorre(e, {e->edt_Id, e->btnConsulta, e->edt_descricao, e->edt_Quantidade, e->edt_nivel,
                                e->edt_Tipo, e->edtPeso, e->edtPesoCad, e->edtUnidCad, e->edtQtdCad, e->StringGrid});
        });
    visao->btc_KitClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(passos,
              (QStringList{
                  // the barcodes: code, package, percentage, price, wholesale quantity, discount and price, total,
                  // web shop, price type, multiplier, wholesale; the grid
                  "rest -[07891234567895] -[1] -[0] -[12,5] -[12] -[5] -[11,87] -[] E[x] -[0] -[0] -[1] E",
                  "new E[] E[] E[] -[] E[] E[] -[] -[] E[ ] E[0] E[0] E[0] -",
                  "undo -[07891234567895] -[1] -[0] -[12,5] -[12] -[5] -[11,87] -[] E[x] -[0] -[0] -[1] E",
                  "alter -[07891234567895] E[1] E[0] -[12,5] E[12] E[5] -[11,87] -[] E[x] E[0] E[0] E[1] -",
                  "undo -[07891234567895] -[1] -[0] -[12,5] -[12] -[5] -[11,87] -[] E[x] -[0] -[0] -[1] E",
                  // the supplier codes: CNPJ, name, code, look-up; the grid (an alteration is refused)
                  "rest -[44555667000126] -[DISTRIBUIDORA   NORTE] -[BR-778] - E",
                  "new E[] -[] E[] E -",
                  "undo -[] -[] -[] - E",
                  "alter -[44555667000126] -[DISTRIBUIDORA   NORTE] -[BR-778] - E",
                  "undo -[44555667000126] -[DISTRIBUIDORA   NORTE] -[BR-778] - E",
                  // the items: id, look-up, description, quantity, level, kind, weight, registered weight, unit and
                  // quantity; the grid
                  "rest -[1001] - E[FARINHA TRIGO] -[0,6] E[1-Produto Simples] E[0.Produto Normal] E[0,6] E[] E[] E[] E",
                  "new E[] E E[] E[] E[] E[] E[] E[] E[] E[] -",
                  "undo -[] - E[] -[] E[] E[] E[] E[] E[] E[] E",
                  "alter -[1001] - E[FARINHA TRIGO] -[0,6] E[1-Produto Simples] E[0.Produto Normal] E[0,6] E[] E[] E[] E",
                  "undo -[] - E[] -[] E[] E[] E[] E[] E[] E[] E",
              }));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Operação Não Permitida", "Exclua o Código e Cadastre o Novo Código"}));
    delete visao.data();
}

// The code editors as the inclusion and the view open them for a limited user: each shows its caller's rows, the
// first in its boxes, and a second opening shows the row the first one added; without its entry an editor closes.
TEST_F(ProdutosGradePeloMenu, TheCodeEditorsShowAgainTheRowsTheyHandedBack)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                  {QStringLiteral("TfrmProdutosGrade"), QStringLiteral("frmProdutosGrade"),
                   QStringLiteral("TfrmProdutosInclusao"), QStringLiteral("frmProdutosInclusao"),
                   QStringLiteral("TfrmProdutos"), QStringLiteral("frmProdutos"), QStringLiteral("frmCodigoBarras"),
                   QStringLiteral("frmCodigoFornec"), QStringLiteral("frmCodigoBarrasAlt"),
                   QStringLiteral("frmCodigoFornecAlt")});
    // the product fixture gives its two supplier codes their keys
    exec("SELECT setval(pg_get_serial_sequence('fornec_codigos', 'id_chave'), 2)");
    sessao().numLojas = 3;
    auto *grade = abrePeloMenu<TfrmProdutosGrade>(QStringLiteral("TfrmProdutosGrade"));
    ASSERT_NE(grade, nullptr);
    escolhe(*grade, QStringLiteral("1000"));
    grade->btnNovoClick();
    QPointer<TfrmProdutosInclusao> inclusao =
        qobject_cast<TfrmProdutosInclusao *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosInclusao")));
    ASSERT_TRUE(inclusao);
    grade->btnVisualizaClick();
    QPointer<TfrmProdutos> visao = forms::aberta<TfrmProdutos>(QStringLiteral("TfrmProdutos"));
    ASSERT_TRUE(visao);

    // the title, the codes of the grid's rows and the first box
    QStringList vistos;
    const auto anota = [&vistos](QDialog *d, const StringGrid *g, const QLineEdit *caixa)
    {
        QStringList codigos;
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cells(0, r).isEmpty())
                codigos << g->Cells(0, r);
        vistos << d->windowTitle() + u'|' + codigos.join(u',') + u'|' + caixa->text();
    };
    // each editor: shown and noted; on the first opening a row added with New and Save
    const auto edita = [&](auto *e, QLineEdit *caixa, bool inclui, const std::function<void()> &preenche)
    {
        e->show();
        anota(e, e->StringGrid, caixa);
        testsupport::fotografa(e, QString::fromLatin1(e->metaObject()->className()) + (inclui ? u'1' : u'2'));
        if (!inclui)
            return 0;
        e->btnNovoClick();
        preenche();
        e->btnSalvarClick();
        return 0;
    };
    for (const bool primeira : {true, false})
    {
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *e = qobject_cast<TfrmCodigoBarras *>(d);
                return edita(e, e->edt_Ean, primeira,
                             [e]
                             {
                                 e->edt_Ean->setText(QStringLiteral("07891000100103"));
                                 e->edt_Quantidade->setText(QStringLiteral("1"));
                             });
            });
        inclusao->btc_IncluiEanClick();
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *e = qobject_cast<TfrmCodigoFornec *>(d);
                return edita(e, e->edt_CnpjFab, primeira,
                             [e]
                             {
                                 e->edt_CnpjFab->setText(QStringLiteral("11222333000181"));
                                 e->edt_CodForn->setText(QStringLiteral("NOVO-1"));
                             });
            });
        inclusao->btc_IncFornecClick();
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *e = qobject_cast<TfrmCodigoBarrasAlt *>(d);
                return edita(e, e->edt_Ean, primeira,
                             [e]
                             {
                                 e->edt_Ean->setText(QStringLiteral("07891000100103"));
                                 e->edt_Quantidade->setText(QStringLiteral("1"));
                             });
            });
        visao->btc_IncluiEanClick();
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *e = qobject_cast<TfrmCodigoFornecAlt *>(d);
                return edita(e, e->edt_CnpjFab, primeira,
                             [this, e]
                             {
                                 e->edt_CnpjFab->setText(QStringLiteral("11222333000181"));
                                 e->edt_CodForn->setText(QStringLiteral("NOVO-2"));
                                 dialogs.answerYes(); // "Podemos Gravar ?"
                             });
            });
        visao->btc_IncFornecClick();
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(vistos,
              (QStringList{
                  " Manutenção Códigos de Barras Produtos Novos - Inclusão||",
                  " Manutenção Códigos de Fornecedores/Códigos - Inclusão||",
                  " Manutenção Códigos de Barras - Alteração / Inclusão / Exclusão|07891234567895,17891234567892|"
                  "07891234567895",
                  " Manutenção Códigos de Fornecedores/Códigos - Alteração de Produtos|44555667000126,11222333000181|"
                  "44555667000126",
                  " Manutenção Códigos de Barras Produtos Novos - Inclusão|07891000100103|07891000100103",
                  " Manutenção Códigos de Fornecedores/Códigos - Inclusão|11222333000181|11222333000181",
                  " Manutenção Códigos de Barras - Alteração / Inclusão / Exclusão|"
                  "07891234567895,17891234567892,07891000100103|07891234567895",
                  " Manutenção Códigos de Fornecedores/Códigos - Alteração de Produtos|"
                  "44555667000126,11222333000181,11222333000181|44555667000126",
              }));
    EXPECT_EQ(dialogs.messages(), (QStringList{"Incluído com Sucesso", "Incluído com Sucesso"}));

    // the profile's entry is the editor's own
    exec("DELETE FROM perfilitens WHERE programa = 'frmCodigoFornec'");
    dialogs.clear();
    bool visivel = true;
    dialogs.answerModal(
        [&visivel](QDialog *d)
        {
            d->show();
            visivel = d->isVisible();
            return 0;
        });
    inclusao->btc_IncFornecClick();
    EXPECT_FALSE(visivel);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    delete inclusao.data();
    delete visao.data();
}

// As the program opens them: the grid opens the view of the chain's store count once, a second opening raising it
// with its notice; the item editors the inclusion and the view open carry their own names, texts and checks.
TEST_F(ProdutosGradePeloMenu, EachViewIsRaisedAgainAndTheItemEditorsKeepTheirNames)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                  {QStringLiteral("TfrmProdutosGrade"), QStringLiteral("frmProdutosGrade"), QStringLiteral("TfrmProdutos"),
                   QStringLiteral("frmProdutos"), QStringLiteral("TfrmProdutosMono"), QStringLiteral("frmProdutosMono"),
                   QStringLiteral("TfrmProdutosInclusao"), QStringLiteral("frmProdutosInclusao"),
                   QStringLiteral("frmKitComposto"), QStringLiteral("frmKitCompostoAlt")});
    auto *grade = abrePeloMenu<TfrmProdutosGrade>(QStringLiteral("TfrmProdutosGrade"));
    ASSERT_NE(grade, nullptr);
    escolhe(*grade, QStringLiteral("1000"));
    struct Caso
    {
        int lojas;
        const char *nome, *objeto, *titulo, *aviso, *tituloAviso;
    };
    const Caso casos[] = {{3, "TfrmProdutos", "frmProdutos", "Visualização Completa do Cadastro de Produtos",
                           "Tela em Consulta Ativa. Feche a Consulta Atual, por gentileza", "Formulários"},
                          {1, "TfrmProdutosMono", "frmProdutosMono",
                           "Visualização Completa do Cadastro de Produtos - Mono Loja",
                           "Um Produto já está sendo Visualizado, Feche a Visualização para Visualizar esse",
                           "Visualização Completa de Produto"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        sessao().numLojas = c.lojas;
        dialogs.clear();
        grade->btnVisualizaClick();
        QPointer<QWidget> visao = forms::findOpenWindow(nome);
        ASSERT_TRUE(visao);
        EXPECT_TRUE(visao->isVisible());
        EXPECT_EQ(forms::nomeDe(visao), nome);
        EXPECT_EQ(visao->objectName(), c.objeto);
        EXPECT_EQ(visao->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(visao->findChild<QLabel *>(QStringLiteral("lbl_Id"))->text(), "1000");
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        grade->btnVisualizaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(dialogs.lastTitle(), QString::fromUtf8(c.tituloAviso));
        EXPECT_EQ(forms::findOpenWindow(nome), visao.data());
        int abertas = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            abertas += forms::nomeDe(w) == nome;
        EXPECT_EQ(abertas, 1);
        delete visao.data();
    }

    sessao().numLojas = 3;
    QStringList editores;
    const auto anota = [&editores](QDialog *d)
    {
        editores << forms::nomeDe(d) + u'|' + d->objectName() + u'|' + d->windowTitle();
        return int(QDialog::Rejected);
    };
    grade->btnNovoClick();
    auto *inclusao = qobject_cast<TfrmProdutosInclusao *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosInclusao")));
    ASSERT_NE(inclusao, nullptr);
    inclusao->Cb_TipoProduto->setCurrentIndex(4);
    inclusao->Cb_GanhoPerda->setCurrentIndex(2);
    inclusao->edt_GanhoPerda->setText(QStringLiteral("0"));
    dialogs.answerModal(anota);
    inclusao->btc_KitClick();
    delete inclusao;
    grade->btnVisualizaClick();
    QPointer<QWidget> visao = forms::findOpenWindow(QStringLiteral("TfrmProdutos"));
    ASSERT_TRUE(visao);
    dialogs.answerModal(anota);
    visao->findChild<QPushButton *>(QStringLiteral("btc_Kit"))->click();
    delete visao.data();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(editores, (QStringList{"TfrmKitComposto|frmKitComposto| Manutenção Kit / Compostos: Produtos Novos - Inclusão",
                                     "TfrmKitCompostoAlt|frmKitCompostoAlt| Manutenção de Kit / Compostos"}));
}

TEST_F(ProdutosGrade, PurchasesAgainstSalesAreNamedTheChosenProduct)
{
    const MovimentoFalso::Registro registro;
    auto w = abre();
    escolhe(*w, QStringLiteral("1003"));
    dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
    w->btnComprasVendasClick();
    EXPECT_EQ(MovimentoFalso::recebidos, QStringList{QStringLiteral("1003|BISCOITO RECHEADO MORANGO")});
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ProdutosGrade, AProfileWithoutTheRightClosesTheGrid)
{
    entra(QStringLiteral("ana"), QStringLiteral("ANA"), QStringLiteral("77"));
    auto w = abre();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    EXPECT_FALSE(w->isVisible());

    exec("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES (77, 1, 'frmProdutosGrade', '1')");
    dialogs.clear();
    auto w2 = abre();
    EXPECT_TRUE(w2->isVisible());
    w2->btnNovoClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    EXPECT_FALSE(w2->isVisible());
}

struct Referencia
{
    const char *sql;
    const char *mensagem;
};

TEST_F(ProdutosGrade, EachReferenceRefusesTheDeletion)
{
    const Referencia casos[] = {
        {"INSERT INTO vendas (id_loja, dat_vend, serie, id_prod) VALUES (1, '261201', '001', 1003)",
         "Produto não pode ser Excluído porque encontra-se em Vendas"},
        {"INSERT INTO nota_items (id_nfi, id_prod, nota) VALUES ('X1', 1003, '000123')",
         "Produto não pode ser Excluído, encontra-se na NFe 000123"},
        {"INSERT INTO fornec_codigos (id_chave, id_prod, cnpj, cod_fornec) VALUES (9, 1003, '44555667000126', 'Z9')",
         "Produto não pode ser Excluído, encontra-se na Relação Código de Fornecedor"},
    };
    auto w = abre();
    for (const Referencia &k : casos)
    {
        exec(QString::fromUtf8(k.sql));
        dialogs.clear();
        escolhe(*w, QStringLiteral("1003"));
        dialogs.answerYes();
        w->btnDeletarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(k.mensagem)});
        EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE id_produto = 1003"), "1") << k.mensagem;
        EXPECT_FALSE(w->img_Aguarde->isVisible());
        exec("DELETE FROM vendas; DELETE FROM nota_items; DELETE FROM fornec_codigos WHERE id_prod = 1003");
    }
    // an item of a kit stays: the server function refuses and its answer is shown
    dialogs.clear();
    escolhe(*w, QStringLiteral("1001"));
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto não pode ser Excluído, é item do Kit/Composto 1000"});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Produto");
    // a product other documents name stays too: the server names them
    exec("INSERT INTO pedidos_itens (id_pedido_fk, id_loja, id_prod) VALUES (1, 1, 1003);"
         "INSERT INTO transferencias (id_header, id_produto) VALUES (1, 1003)");
    dialogs.clear();
    escolhe(*w, QStringLiteral("1003"));
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Produto não pode ser Excluído, está em uso em: Pedidos de Compra, Transferências"});
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE id_produto = 1003"), "1");
    exec("DELETE FROM pedidos_itens; DELETE FROM transferencias");
    // no confirmation, nothing happens
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos"), "6");
    EXPECT_EQ(scalar("SELECT count(*) FROM prod_exclu") + scalar("SELECT count(*) FROM log_alteracoes"), "00");
}

// The server out of reach when a deletion looks for the product's references: the module's notice, the failed
// read, and the notice again as the error log tries to reach the server; nothing is deleted and the grid rests.
TEST_F(ProdutosGrade, WithoutTheServerTheDeletionSaysSoAndKeepsTheProduct)
{
    auto w = abre();
    escolhe(*w, QStringLiteral("1003"));
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    QStringList textos;
    for (const auto &m : dialogs.shown())
        if (m.what == ui::ScriptedDialogs::Shown::Message)
            textos << m.title + " | " + m.text;
    EXPECT_EQ(textos, (QStringList{"Velquor | Parâmetros de conexão com o Banco de Dados incorretos.",
                                   "Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet",
                                   "Velquor | Parâmetros de conexão com o Banco de Dados incorretos."}));
    EXPECT_FALSE(w->img_Aguarde->isVisible());
    dm.FDConnection1.setParams(certo);
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE id_produto = 1003"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
}

TEST_F(ProdutosGrade, DeletionArchivesAndLogsInOneStep)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    exec("UPDATE produtos SET qtd_unidade = 0.5, categoria = '01.02.03.04' WHERE id_produto = 1003;"
         "INSERT INTO ean (ean, id_prod) VALUES ('07890000010030', 1003);"
         "INSERT INTO composto (id_composto, id_prodbase, id_proditem, qtde) VALUES (9, 1003, 1002, 1);"
         "INSERT INTO ecommerce (id_prod_fk) VALUES (1003); INSERT INTO imagens (id_prod_fk) VALUES (1003);");
    auto w = abre();
    escolhe(*w, QStringLiteral("1003"));
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto excluído com sucesso."});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Produto");
    EXPECT_EQ(coluna(*w, "id_produto"), "1004,1002,1001,1000");
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_produto, descricao, coalesce(id_nomeproduto, 'null'), qtd_unidade, "
                     "familia, grupo_familia, venda_padrao, categoria, coalesce(origem::text, 'null'), usu_exc, "
                     "dat_exc, hora_exc ~ '^[0-9]{2}:[0-9]{2}:[0-9]{2}$') "
                     "FROM prod_exclu"),
              "1003|BISCOITO RECHEADO MORANGO|null|0,5|00000120000034000000520|1|12.0000|01.02.03.04|null|"
              "ADMINISTRADOR|261231|t");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tabela, usuario, de_para, campo, operacao, codigo), ';') "
                     "FROM log_alteracoes"),
              "Produtos|ADMINISTRADOR|Código 1003 Desc. BISCOITO RECHEADO MORANGO|Exclusão|E|1003");
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM produtos WHERE id_produto = 1003) + "
                     "(SELECT count(*) FROM ean WHERE id_prod = 1003) + "
                     "(SELECT count(*) FROM prodext WHERE id_prod = 1003) + "
                     "(SELECT count(*) FROM composto WHERE id_prodbase = 1003) + "
                     "(SELECT count(*) FROM ecommerce WHERE id_prod_fk = 1003) + "
                     "(SELECT count(*) FROM imagens WHERE id_prod_fk = 1003)"),
              "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM composto"), "2");
}

TEST_F(ProdutosGrade, AFailingArchiveLeavesTheProductWhole)
{
    exec("ALTER TABLE prod_exclu ADD CONSTRAINT arquivo_recusado CHECK (id_produto < 0)");
    auto w = abre();
    escolhe(*w, QStringLiteral("1003"));
    dialogs.answerYes();
    w->btnDeletarClick();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.lastMessage(), "Erro de Exclusão new row for relation \"prod_exclu\" violates check constraint "
                                     "\"arquivo_recusado\"");
    EXPECT_EQ(dialogs.lastTitle(), "Erro Gravando Tabela");
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM produtos WHERE id_produto = 1003) || '/' || "
                     "(SELECT count(*) FROM prodext WHERE id_prod = 1003) || '/' || "
                     "(SELECT count(*) FROM log_alteracoes WHERE operacao = 'E')"),
              "1/1/0");
    EXPECT_FALSE(w->img_Aguarde->isVisible());
}

// A change-log row the database refuses takes the deletion and its archive row back, and says so.
using ProdutosGradeLog = testsupport::ComLogRecusado<ProdutosGrade>;

TEST_F(ProdutosGradeLog, ADeletionWhoseLogIsRefusedLeavesTheProductWhole)
{
    recusaLog();
    auto w = abre();
    confere({{"exclusão",
              [&]
              {
                  escolhe(*w, QStringLiteral("1003"));
                  dialogs.answerYes();
                  w->btnDeletarClick();
              },
              testsupport::NaoExcluido}},
            "Conexão com Banco");
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM produtos WHERE id_produto = 1003) || '/' || "
                     "(SELECT count(*) FROM prodext WHERE id_prod = 1003) || '/' || "
                     "(SELECT count(*) FROM prod_exclu)"),
              "1/1/0");
    EXPECT_FALSE(w->img_Aguarde->isVisible());
}

class ExportaGrade : public ProdutosGrade
{
protected:
    void SetUp() override
    {
        ProdutosGrade::SetUp();
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") +
                        QStringLiteral("/../../resources/Relatorios/GradeProdutos.fr3"),
                    pasta.path() + QStringLiteral("/Relatorios/GradeProdutos.fr3"));
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        ProdutosGrade::TearDown();
    }
    QTemporaryDir pasta;
};

TEST_F(ExportaGrade, VisibleColumnsInTheirShownOrder)
{
    auto w = abre();
    QHeaderView *h = w->JvDBGrid1->horizontalHeader();
    for (int c = TfrmProdutosGrade::ColIdNome; c < TfrmProdutosGrade::NumColunas; ++c)
        h->hideSection(c);
    h->hideSection(TfrmProdutosGrade::ColEan);
    h->showSection(TfrmProdutosGrade::ColCfop);
    h->moveSection(h->visualIndex(TfrmProdutosGrade::ColCfop), 0);
    w->JvDBGrid1TitleClick(TfrmProdutosGrade::ColIdProduto);

    const QString arquivo = pasta.path() + QStringLiteral("/grade.ods");
    dialogs.answerFile(arquivo);
    w->btnExcelClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Planilha Calc(Open Office) exportada com sucesso!"});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");

    const report::Sheet folha = report::buildSheet(w->frxReport1.prepared());
    QStringList linhas;
    for (const auto &linha : folha.rows)
    {
        QStringList textos;
        for (const report::SheetCell &c : linha)
            if (!c.text.isEmpty())
                textos << c.text;
        linhas << textos.join(u'|');
    }
    const QString loja = sessao().lojasRede.value(1).mid(3).section(QStringLiteral(" |"), 0, 0);
    EXPECT_EQ(linhas,
              (QStringList{"RT003|Relatório de grade de produtos|" + loja + "|V." + configuracao().versao,
                           "cfop|id_produto|descricao", "5102|1000|BISCOITO | RECHEADO * CHOC", "1001|FARINHA TRIGO",
                           "1002|ACUCAR REFINADO", "1003|BISCOITO RECHEADO MORANGO", "1004|BISCOITO SALGADO"}));

    // an existing file is replaced only with the user's consent
    dialogs.clear();
    dialogs.answerFile(arquivo);
    dialogs.answerNo();
    w->btnExcelClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.allAnswersUsed());

    QFile::remove(pasta.path() + QStringLiteral("/Relatorios/GradeProdutos.fr3"));
    w->btnExcelClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório RT003 Não Encontrado. Avise ao Suporte"});
    EXPECT_EQ(dialogs.lastTitle(), "Impressão de grade produtos");
}
} // namespace
