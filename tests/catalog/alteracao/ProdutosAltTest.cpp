#include "../ProdutoFixture.h"

#include "catalog/Registro.h"
#include "catalog/alteracao/frm_ProdutosAlt.h"
#include "catalog/alteracao/frm_ProdutosAltMono.h"
#include "catalog/dados/LeituraProduto.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "core/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "support/Logado.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace
{
namespace leitura = catalog::leitura;

Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t));
}

QByteArray jpeg(Qt::GlobalColor cor)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    return bytes;
}

void apagaAdiados()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Product 2000, a composite of three items (1001, 1002, 1003) with eight barcodes, rows in stores 1 and 2, a
// family of three with itself (2001 marked, 2002 not), a web-shop row and a picture.
QString alteracaoFixture()
{
    QString eans;
    for (int i = 0; i < 8; ++i)
        eans += QStringLiteral("('7890000020%1', 2000, %2, 0, %3, 1, 12, 5, %4, %5),")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(i + 1)
                    .arg(i == 1 ? 10 : 0)
                    .arg(i % 2)
                    .arg(i == 1 ? 1 : 0);
    eans.chop(1);
    return produtoFixture() + QStringLiteral(R"SQL(
INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (5, 'UN', 'UNIDADE'), (7, 'KG', 'QUILO');
CREATE TEMP TABLE novo AS SELECT * FROM produtos WHERE id_produto = 1000;
UPDATE novo SET id_produto = 2000, descricao = 'BOLO FESTA 1 UN RECHEIO TRUFADO', familia = 'FAM2000',
    grupo_familia = '1', sazonal = '1', sazo_ini = '261101', sazo_fim = '261231', fim_fidelizado = '250131',
    venda_padrao = 10, tipo_produto = 4, espec_produto = 0, tipo_perda = 0, perda_ganho = 20, cest = '0', ativo = 1,
    minimo = 1234, exporta_ecom = '1';
INSERT INTO produtos SELECT * FROM novo;
INSERT INTO produtos (id_produto, descricao, familia, grupo_familia, venda_padrao, tipo_produto, peso_liq, ativo)
    VALUES (2001, 'BOLO FESTA 2 UN', 'FAM2000', '1', 18, 0, 2, 0),
           (2002, 'BOLO FESTA 3 UN', 'FAM2000', '0', 25, 0, 3, 0);
INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, ecommerce, tip_preco)
    VALUES )SQL") + eans + QStringLiteral(R"SQL(;
INSERT INTO composto (id_composto, id_prodbase, id_proditem, qtde, nivel, tipo, venda)
    VALUES (11, 2000, 1001, 2, '1', 0, 0), (12, 2000, 1002, 1, '1', 0, 0), (13, 2000, 1003, 1, '1', 0, 0);
INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, ult_venda, ult_compra, abc, qtest, ativo,
                     custimpo, custmed, custfisc, media_dia, minimo, localizacao, desc_gondola, comp_gond, rua, lado)
    VALUES ('000000200001', 2000, 1, 12, 10, '261201', '250131', 'A', 30, 0, 11, 10.5, 9.8, 2.5, 1234, 3,
            'GONDOLA 4', 1.5, 'RUA 7', 0),
           ('000000200002', 2000, 2, 13, 0, '', '', 'B', 4, 1, 0, 0, 0, 0, 0, 0, '', 0, '', 1);
INSERT INTO ecommerce (id_prod_fk, desc_com, desc_img, desc_det, dat_alt_img, id_depsec, dat_alt, dat_exp, hora_exp)
    VALUES (2000, 'BOLO FESTA', 'bolo.jpg', 'Massa fofa', '261201', '01.002', '261201', ' ', ' ');
)SQL");
}

class Alteracao : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(alteracaoFixture());
        exec("UPDATE lojas SET fantasia = 'LOJA MATRIZ' WHERE id_loja = 1");
        exec(QStringLiteral("INSERT INTO imagens (id_prod_fk, imagem) VALUES (2000, decode('%1', 'hex'))")
                 .arg(QString::fromLatin1(jpeg(Qt::red).toHex())));
        QDir(pasta.path()).mkpath(QStringLiteral("IMAGENS"));
        jpeg(Qt::blue).size();
        QImage sem(8, 8, QImage::Format_RGB32);
        sem.fill(Qt::blue);
        sem.save(pasta.path() + QStringLiteral("/IMAGENS/semimagem.JPG"), "JPG");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        Public_Matriz_Prod = {QStringLiteral("BOLO-12"), QStringLiteral("BOLO-FESTA-13")};
        Public_Matriz_Marca = {QStringLiteral("DOCE LAR-34")};
        catalog::registraJanelas();
        entra(usuarioLogado());
    }
    void TearDown() override
    {
        delete alt.data();
        delete mono.data();
        apagaAdiados();
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }
    void abre(qint64 id)
    {
        public_idProduto = id;
        alt = new TfrmProdutosAlt;
        alt->show();
    }
    void abreMono(qint64 id)
    {
        public_idProduto = id;
        mono = new TfrmProdutosAltMono;
        mono->show();
    }
    QTemporaryDir pasta;
    QPointer<TfrmProdutosAlt> alt;
    QPointer<TfrmProdutosAltMono> mono;
};

TEST_F(Alteracao, BothWindowsLoadTheWholeProduct)
{
    abre(2000);
    abreMono(2000);
    ASSERT_TRUE(alt && mono);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    for (TProdutosAltBase *w : std::initializer_list<TProdutosAltBase *>{alt.data(), mono.data()})
    {
        SCOPED_TRACE(w->objectName().toStdString());
        const std::pair<QString, QString> casos[] = {
            {w->lbl_Id->text(), "2000"},
            {w->lbl_descricao->text(), "BOLO FESTA 1 UN RECHEIO TRUFADO"},
            {w->lblAtivo->text(), "Produto Desativado"},
            {w->Cb_IdentProd->currentText(), "BOLO-12"},
            {w->Cb_Marca->currentText(), "DOCE LAR-34"},
            {w->Cb_IdentUnidade->currentText(), "UNIDADE-UN-0000005"},
            {w->edt_DescComplementar->text(), "RECHEIO TRUFADO"},
            {w->edt_IniSazo->text(), "01/11/2026"},
            {w->edt_FimSazo->text(), "31/12/2026"},
            {w->edt_FimPromo->text(), "31/01/2025"},
            {w->edt_CnpjFab->text(), "11.222.333/0001-81"},
            {w->edt_RazaoFab->text(), "FABRICA DOCE LTDA"},
            {w->edt_DescCategoria->text(), "BISCOITOS"},
            {w->edt_Desc_NCM->text(), "BISCOITOS E BOLACHAS"},
            {w->edt_Cest->text(), " "},
            {w->Cb_TipoProduto->currentText(), "4 Produto composto"},
            {w->Cb_GanhoPerda->currentText(), "0 Possui Perda no Processo"},
            {w->edt_GanhoPerda->text(), "20"},
            {w->cb_Unidade->currentText(), "CX"},
            {w->edt_Fator->text(), "24"},
            {w->edt_Markup->text(), "35"},
            {w->edt_IdPerfil->text(), "5"},
            {w->cmb_PerfilFiscal->currentText(), "|5|TRIBUTADO 18|18|00|0|2|1|||"},
            {w->edt_ICMS->text(), "18"},
            {w->edt_Fecp->text(), "2"},
            {w->edt_CstVarejo->text(), "00"},
            {w->edt_Cfop->text(), "5102"},
            {w->edt_DescExport->text(), "BOLO FESTA"},
            {w->MemoDesc->toPlainText(), "Massa fofa"},
            {w->edtDepSec->text(), "01.002"},
            {w->edtDescDep->text(), "MERCEARIA"},
            {w->edtEanCopia->text(), "7890000020007"},
            {w->TimePicker1->time().toString("hh:mm:ss"), "00:30:00"},
            {w->origemImagem, "banco"},
        };
        for (const auto &[valor, esperado] : casos)
            EXPECT_EQ(valor, esperado);
        EXPECT_TRUE(w->Ck_Sazonal->isChecked());
        EXPECT_TRUE(w->Ck_eCommerce->isChecked());
        EXPECT_FALSE(w->Cb_TipoProduto->isEnabled());
        EXPECT_TRUE(w->Cb_GanhoPerda->isEnabled());
        EXPECT_FALSE(w->edt_DescProd->isEnabled());
        EXPECT_EQ(w->Grid_Ean->RowCount(), 9);
        EXPECT_EQ(w->Grid_Vinculos->RowCount(), 7);
        // the family without the product itself; only a member of a grouped family shows its mark
        EXPECT_EQ(w->Grid_Vinculos->Rows(1).mid(0, 3), (QStringList{"2001", "BOLO FESTA 2 UN", "OK"}));
        EXPECT_EQ(w->Grid_Vinculos->Rows(2).mid(0, 3), (QStringList{"2002", "BOLO FESTA 3 UN", "  "}));
        EXPECT_EQ(w->Grid_Vinculos->Cells(0, 3), "");
        // the three items and their totals at the first store
        EXPECT_EQ(w->Grid_Kit->Cells(0, 3), "1003");
        EXPECT_FALSE(w->edt_CustoT->isHidden());
        EXPECT_TRUE(w->edt_CustoT2->isHidden());
        EXPECT_EQ(w->cb_Lojas->count(), 3);
        EXPECT_EQ(w->PageControl1->currentIndex(), 0);
        EXPECT_EQ(w->public_GerouDescricao, true);
    }
    EXPECT_EQ(alt->PageControl1->count(), 4);
    EXPECT_EQ(mono->PageControl1->count(), 5);
    EXPECT_EQ(mono->PageControl1->tabText(4), "Dados Depósito");
    EXPECT_EQ(alt->windowTitle(), " Alteração Cadastro de Produtos");
    EXPECT_EQ(mono->windowTitle(), " Alteração Cadastro de Produtos - MonoLoja");

    // several stores: the store grid; its markups over each store's cost stay empty for a composite
    EXPECT_EQ(alt->Grid_Lojas->RowCount(), 7);
    EXPECT_EQ(alt->Grid_Lojas->Rows(1).mid(0, 4), (QStringList{"1", "LOJA MATRIZ", "", "12"}));
    EXPECT_EQ(alt->Grid_Lojas->Rows(2).mid(0, 5), (QStringList{"2", "LOJA CENTRO", " DES", "13", ""}));
    EXPECT_EQ(alt->Grid_Lojas->Cells(8, 1), "31/01/25");
    EXPECT_FALSE(alt->edt_PrecoPromo->isEnabled());
    EXPECT_EQ(alt->edtUltFiscal->text(), "");

    // one store: its figures and storage data
    const std::pair<QString, QString> loja[] = {
        {mono->edtUltFiscal->text(), "31/01/25"},
        {mono->edt_PrecoPromo->text(), "9,9"},
        {mono->edt_UltVenda->text(), "01/12/2026"},
        {mono->edt_UltCompra->text(), "31/01/2025"},
        {mono->edt_CustImpo->text(), "11,000"},
        {mono->edt_MarkImpo->text(), "9,09"},
        {mono->edt_MargImp->text(), "8,33"},
        {mono->edt_Qtest->text(), "30,000"},
        {mono->edt_Qtest1->text(), "1,250"},
        {mono->edt_Minimo->text(), "1.234"},
        {mono->edt_DescGondola1->text(), "GONDOLA 4"},
        {mono->edt_Rua->text(), "RUA 7"},
        {mono->edt_CompGondola->text(), "1,50"},
        {Pb_id_unidade, "0000005"},
    };
    for (const auto &[valor, esperado] : loja)
        EXPECT_EQ(valor, esperado);
    EXPECT_EQ(mono->RadioGroup1->ItemIndex(), 3);
    EXPECT_EQ(mono->Rd_Lado->ItemIndex(), 0);
    EXPECT_TRUE(mono->edt_PrecoPromo->isEnabled());
}

TEST_F(Alteracao, PricesMarkupsAndCompositeTotalsInMoney)
{
    struct Embalagem
    {
        const char *v, *q, *p, *w, *p2, *pacote, *atacado;
    };
    const Embalagem embalagens[] = {{"10", "6", "0", "0", "5", "60", "0"},
                                    {"10", "6", "10", "0", "0", "54", "0"},
                                    {"10", "1", "0", "12", "5", "10", "9,5"},
                                    {"3.3333", "1", "0", "0", "0", "3,33", "0"},
                                    {"2.999", "1", "0", "0", "0", "2,99", "0"}};
    for (const Embalagem &e : embalagens)
    {
        EXPECT_EQ(leitura::curto(leitura::precoEmbalagem(m(e.v), m(e.p), m(e.q))), e.pacote) << e.v << " " << e.p;
        EXPECT_EQ(leitura::curto(leitura::precoAtacado(m(e.v), m(e.p2), m(e.q), m(e.w))), e.atacado) << e.w;
    }
    EXPECT_EQ(leitura::curto(leitura::markup(m("12"), m("10"))), "20");
    EXPECT_EQ(leitura::curto(leitura::margem(m("12"), m("10"))), "16,6667");
    EXPECT_EQ(leitura::curto(leitura::markup(m("12"), m("0"))), "0");

    abre(2000);
    ASSERT_TRUE(alt);
    // the loaded barcodes at the product's price of 10: six at 10 % off, one with its wholesale price
    EXPECT_EQ(alt->Grid_Ean->Rows(2).mid(0, 11),
              (QStringList{"7890000020001", "2", " Multiplica", " Desconto", "10", "18", "       Sim", "12", "5", "19",
                           "       Sim"}));

    struct Composto
    {
        int tipo;
        const char *percentual, *corrigido, *custoKg;
    };
    const Composto casos[] = {{0, "20", "8", "6,25"}, {1, "25", "12,5", "4,00"}, {2, "0", "10", "5,00"},
                              {0, "100", "0", "0,00"}, {-1, "0", "0", "0,00"}};
    for (const Composto &c : casos)
    {
        TFuncGerais::LimpaGrid(*alt->Grid_Kit, 7);
        alt->Grid_Kit->setRows(1, {"1001", "FARINHA", "2", "1", "0", "6", "10", "5"});
        alt->Grid_Kit->setRows(2, {"1002", "ACUCAR", "3", "1", "0", "4", "10", "5"});
        alt->Cb_GanhoPerda->setCurrentIndex(c.tipo);
        alt->edt_GanhoPerda->setText(QString::fromLatin1(c.percentual));
        alt->RecalcComp();
        EXPECT_EQ(alt->edt_PesoTot->text(), "10") << c.tipo;
        EXPECT_EQ(alt->edt_CustoT->text(), "50") << c.tipo;
        EXPECT_EQ(alt->edt_PesoTot2->text(), c.corrigido) << c.tipo << " " << c.percentual;
        EXPECT_EQ(alt->lblCustoKGC->text(), c.custoKg) << c.tipo << " " << c.percentual;
    }
    // a cost per kilogram of 3,3333... is cut, not rounded
    TFuncGerais::LimpaGrid(*alt->Grid_Kit, 7);
    alt->Grid_Kit->setRows(1, {"1001", "FARINHA", "1", "1", "0", "3", "10", "5"});
    alt->Cb_GanhoPerda->setCurrentIndex(2);
    alt->RecalcComp();
    EXPECT_EQ(alt->lblCustoKGC->text(), "3,33");
}

TEST_F(Alteracao, AMissingProductStopsEachWindowItsOwnWay)
{
    abre(9999);
    EXPECT_EQ(dialogs.lastMessage(), "Não Consegui acessar o Bando de Produtos");
    EXPECT_EQ(dialogs.lastTitle(), "ERP Velquor");
    apagaAdiados();
    ASSERT_TRUE(alt);
    EXPECT_TRUE(alt->isVisible());

    dialogs.clear();
    abreMono(9999);
    EXPECT_EQ(dialogs.lastMessage(), "Não Consegui acessar o Banco de Produtos");
    QCoreApplication::processEvents();
    EXPECT_FALSE(mono && mono->isVisible());
}

TEST_F(Alteracao, AFailingReadSaysSoInEachWindowsWords)
{
    exec("ALTER FUNCTION sel_produtos_004 RENAME TO sel_produtos_004_fora");
    abre(2000);
    abreMono(2000);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Erro de Conexão com Servidor/Internet na Consulta",
                                               "Erro de Conexão com Servidor/sel_Produtos_004"}));
    EXPECT_TRUE(alt && alt->isVisible());
    EXPECT_EQ(alt->lbl_Id->text(), "");
    delete mono.data();
    apagaAdiados();

    exec("ALTER FUNCTION sel_produtos_004_fora RENAME TO sel_produtos_004;"
         "ALTER FUNCTION sel_produtos_0022 RENAME TO sel_produtos_0022_fora");
    dialogs.clear();
    abreMono(2000);
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão com Servidor/sel_Produtos_0022"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(mono && mono->isVisible());
}

TEST_F(Alteracao, AProfileWithoutTheWindowClosesIt)
{
    entra("joao", "JOAO", "77");
    abre(2000);
    EXPECT_EQ(dialogs.lastMessage(), "Usuário / Perfil sem Acesso ao Programa");
    QCoreApplication::processEvents();
    EXPECT_FALSE(alt && alt->isVisible());
    EXPECT_EQ(scalar("SELECT desc_prog FROM perfilprogramas WHERE id_prog = 'frmProdutosAlt'"),
              " Alteração Cadastro de Produtos");
}

TEST_F(Alteracao, ValidationStopsAtTheFirstBrokenRule)
{
    abre(2000);
    abreMono(2000);
    ASSERT_TRUE(alt && mono);
    struct Caso
    {
        const char *nome;
        std::function<void(TProdutosAltBase *)> quebra;
        const char *mensagem, *titulo;
        int aba;
        const char *foco;
    };
    const auto texto = [](QLineEdit *TProdutosAltBase::*campo, const char *v) {
        return [campo, v](TProdutosAltBase *w) { (w->*campo)->setText(QString::fromUtf8(v)); };
    };
    const Caso casos[] = {
        {"unidade", [](TProdutosAltBase *w) { w->cb_Unidade->setCurrentIndex(-1); }, "Identifique a Unidade Padrão",
         "Validações Unidade Padrão", 0, "cb_Unidade"},
        {"fator", texto(&TProdutosAltBase::edt_Fator, "0"), "Identifique o Fator de Conversão",
         "Validações Unidade Padrão", 0, "edt_Fator"},
        {"descricao", texto(&TProdutosAltBase::edt_DescProd, "AB"), "Gere a Descrição do Produto",
         "Validações Descrição", 0, "btn_GeraDescricao"},
        {"marca", [](TProdutosAltBase *w) { w->Cb_Marca->setCurrentIndex(-1); }, "Identifique a Marca",
         "Validações Descrição", 0, "Cb_Marca"},
        {"quantidade", texto(&TProdutosAltBase::edt_QtdUnidade, " "), "Identifique a Quantidade na Unidade",
         "Validações Descrição", 0, "edt_QtdUnidade"},
        {"categoria", texto(&TProdutosAltBase::edt_Categoria, "01.02.03.0"), "Identifique a Categoria",
         "Validações Categoria", 0, "btc_ConsCategoria"},
        {"sazonal", texto(&TProdutosAltBase::edt_IniSazo, "1/11"), "Início de Sazonalidade Inválida",
         "Validações Produto", 0, "edt_IniSazo"},
        {"estacao", texto(&TProdutosAltBase::edt_FimSazo, "31/10/2026"), "Fim de Sazonalidade maior que Início",
         "Validações Produto", 0, "edt_FimSazo"},
        {"itens", [](TProdutosAltBase *w) { TFuncGerais::LimpaGrid(*w->Grid_Kit, 7); },
         "Informe os Itens p/ Kit/Compostos", "Validações Produto", 1, "btc_Kit"},
        {"ms",
         [](TProdutosAltBase *w) {
             w->Ck_Controlado->setChecked(true);
             w->edt_RegMS->setText("1234567");
         },
         "Informe o Registro no Ministério da Saúde", "Validações Produto", 1, "edt_RegMS"},
        {"ncm", texto(&TProdutosAltBase::edt_NCM, "1905310"), "Informe o Código NCM", "Validações Produto", 2,
         "edt_NCM"},
        {"perfil", [](TProdutosAltBase *w) { w->cmb_PerfilFiscal->setCurrentIndex(-1); }, "Informe o Perfil Fiscal",
         "Validações Produto", 2, "cmb_PerfilFiscal"},
        {"cfop", texto(&TProdutosAltBase::edt_Cfop, "510"), "Informe o Cfop Saída Interna", "Validações Produto", 2,
         "edt_Cfop"},
    };
    for (TProdutosAltBase *w : std::initializer_list<TProdutosAltBase *>{alt.data(), mono.data()})
    {
        w->activateWindow();
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(w->objectName().toStdString() + " " + c.nome);
            w->Transf_DadosProdutos("2000");
            dialogs.clear();
            w->PageControl1->setCurrentIndex(3);
            c.quebra(w);
            EXPECT_FALSE(w->validacoes());
            EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(dialogs.lastTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(w->PageControl1->currentIndex(), c.aba);
            QWidget *foco = w->findChild<QWidget *>(QString::fromLatin1(c.foco));
            ASSERT_TRUE(foco);
            EXPECT_TRUE(foco->isEnabled());
        }
        // a whole product passes; a season from November to December is a season
        w->Transf_DadosProdutos("2000");
        dialogs.clear();
        EXPECT_TRUE(w->validacoes());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(w->edt_Validade->text(), "000");
        // CST 60 only warns
        w->edt_CstVarejo->setText("60");
        EXPECT_TRUE(w->validacoes());
        EXPECT_EQ(dialogs.lastMessage(), "Para CST 60 use Cfop 5405");
        EXPECT_EQ(w->PageControl1->currentIndex(), 2);
        // unticked season: both dates emptied; fractioned shelf life zero-filled
        w->Ck_Sazonal->setChecked(false);
        w->Cb_IntFra->setCurrentIndex(1);
        w->edt_Validade->setText("7");
        w->edt_Cfop->setText("5405");
        dialogs.clear();
        EXPECT_TRUE(w->validacoes());
        EXPECT_EQ(w->edt_IniSazo->text(), "");
        EXPECT_EQ(w->edt_Validade->text(), "007");
    }

    // the markup: with the description checks in one window, after the manufacturer in the other
    for (TProdutosAltBase *w : std::initializer_list<TProdutosAltBase *>{alt.data(), mono.data()})
    {
        w->Transf_DadosProdutos("2000");
        w->edt_Markup->setText("0");
        w->edt_CnpjFab->setText("123");
        dialogs.clear();
        EXPECT_FALSE(w->validacoes());
        EXPECT_EQ(dialogs.lastMessage(), w == alt.data() ? "Informe o Markup" : "Identifique o Fabricante");
    }
    mono->edt_CnpjFab->setText("11222333000181");
    mono->PageControl1->setCurrentIndex(3);
    dialogs.clear();
    EXPECT_FALSE(mono->validacoes());
    EXPECT_EQ(dialogs.lastMessage(), "Informe o Markup");
    EXPECT_EQ(dialogs.lastTitle(), "ERP Velquor");
    EXPECT_EQ(mono->PageControl1->currentIndex(), 3);

    // the save refuses while the description is out of step
    alt->public_GerouDescricao = false;
    bool gravou = false;
    alt->gravacao = [&gravou] { gravou = true; };
    dialogs.clear();
    alt->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Pressione ENTER p/Gerar Descrição");
    EXPECT_FALSE(gravou);
}

TEST_F(Alteracao, SwitchesFamilyMarksAndStoreRights)
{
    abre(2000);
    ASSERT_TRUE(alt);
    // the mark column only, on a row with a product
    alt->Grid_VinculosMouseDown(335, 1);
    EXPECT_EQ(alt->Grid_Vinculos->Cells(2, 1), "OK");
    alt->Grid_VinculosMouseDown(336, 1);
    EXPECT_EQ(alt->Grid_Vinculos->Cells(2, 1), "");
    alt->Grid_VinculosMouseDown(384, 2);
    EXPECT_EQ(alt->Grid_Vinculos->Cells(2, 2), "OK");
    alt->Grid_VinculosMouseDown(385, 2);
    alt->Grid_VinculosMouseDown(350, 3);
    EXPECT_EQ(alt->Grid_Vinculos->Cells(2, 2), "OK");
    EXPECT_EQ(alt->Grid_Vinculos->Cells(2, 3), "");

    // fractioned switch
    alt->Cb_IntFra->setCurrentIndex(1);
    alt->CbIntFra();
    EXPECT_TRUE(alt->edt_Validade->isEnabled());
    alt->Cb_IntFra->setCurrentIndex(2);
    alt->CbIntFra();
    EXPECT_FALSE(alt->Cb_ConfPeso->isEnabled());

    // a changed brand is kept and asks for a new description
    alt->Cb_Marca->setCurrentIndex(-1);
    alt->Cb_IdentProdChange(alt->Cb_Marca);
    alt->Cb_Marca->setCurrentIndex(0);
    alt->IdentKeyEnter(alt->Cb_Marca);
    EXPECT_EQ(alt->Cb_Marca->currentIndex(), -1);
    EXPECT_FALSE(alt->public_GerouDescricao);

    // barcode row chosen for the fiscal query
    alt->Grid_EanSelectCell(3);
    EXPECT_EQ(alt->edtEanCopia->text(), "7890000020002");

    // store 2 is not the user's store
    alt->Grid_Lojas->setRow(2);
    alt->Grid_LojasDblClick();
    EXPECT_EQ(dialogs.lastMessage(), "Usuário sem Permissão para Acessar a Loja 02");
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_EQ(frmProdLojas, nullptr);
    alt->Grid_Lojas->setRow(4);
    alt->Grid_LojasDblClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Loja, por Gentileza");
    alt->Grid_Lojas->setRow(1);
    alt->Grid_LojasDblClick();
    ASSERT_TRUE(frmProdLojas);
    EXPECT_EQ(PublicLoja, "01 - LOJA MATRIZ");
    EXPECT_EQ(PublicTrab, "|2000|BOLO FESTA 1 UN RECHEIO TRUFADO|");
    EXPECT_EQ(PublicTrab2, "|5|TRIBUTADO 18|18|00|0|2|1|||06|");
    EXPECT_EQ(frmProdLojas->parent(), alt.data());

    // the composite at another store
    alt->cb_Lojas->setCurrentIndex(-1);
    dialogs.clear();
    alt->btn_RecalculaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Escolha uma Loja para Calcular os Compostos");
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
}

TEST_F(Alteracao, StoredDatesAndPicturesAsTheyRead)
{
    // an unreadable stored date stays empty; no picture shows the program's no-picture file
    exec("UPDATE produtos SET sazo_ini = '261341', cest = '1234567', cnpj_fab = '123' WHERE id_produto = 2000;"
         "DELETE FROM imagens; DELETE FROM ecommerce");
    abreMono(2000);
    ASSERT_TRUE(mono);
    EXPECT_EQ(dialogs.messages().value(0), "Data Inválida");
    EXPECT_EQ(mono->edt_IniSazo->text(), "");
    EXPECT_EQ(mono->edt_Cest->text(), "1234567");
    EXPECT_EQ(mono->origemImagem, "Imagens/SemImagem.jpg");
    EXPECT_FALSE(mono->Img_Produto02->pixmap().isNull());
    EXPECT_EQ(catalog::alteracao::diaSazonal("31/12"), 1231);
    EXPECT_EQ(catalog::alteracao::diaSazonal("1/11"), -1);

    // a purchase factor of 0 leaves the stock in purchase units empty
    exec("UPDATE produtos SET qtdcaixa = 0, tipo_produto = 0 WHERE id_produto = 2000;"
         "UPDATE prodext SET minimo = 2.5 WHERE id_prodext = '000000200001'");
    delete mono.data();
    apagaAdiados();
    dialogs.clear();
    abreMono(2000);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->edt_Qtest1->text(), "");
    EXPECT_EQ(mono->edt_Minimo->text(), "2,50");
    EXPECT_EQ(mono->edt_CustUnit->text(), "10,000");
    EXPECT_EQ(mono->edt_MarkUnit->text(), "20,00");
    EXPECT_EQ(mono->edt_PrecoPadrao->text(), "12,00");
    EXPECT_TRUE(mono->edt_CustoT->isHidden());

    // without the no-picture file the load says so
    QDir(pasta.path() + "/IMAGENS").removeRecursively();
    delete mono.data();
    apagaAdiados();
    dialogs.clear();
    abre(2000);
    EXPECT_EQ(dialogs.lastMessage(), "Erro de Conexão c/ Servidor/Internet 3 ");
    EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco de Dados");
}

// Packed answers of the product read, mutated (fixed seed): both windows show what reads and never stop on the
// rest.
TEST_F(Alteracao, MutatedProductAnswersNeverBreakTheWindows)
{
    abre(2000);
    abreMono(2000);
    ASSERT_TRUE(alt && mono);
    const auto saidas = [this](const char *funcao) {
        const QString f = QString::fromLatin1(funcao);
        const auto c = [&](const char *col) {
            return scalar(QStringLiteral("SELECT %1 FROM %2(2000)").arg(QString::fromLatin1(col), f));
        };
        return catalog::SaidasProduto{c("retproduto"),   c("retncm"),     c("retfornec_codigos"), c("retfabricante"),
                                      c("retcategorias"), c("retperfil_fiscal"), c("retfamilia"),  c("retean"),
                                      c("retprodext"),   c("retcomposto"), c("retecommerce")};
    };
    const catalog::SaidasProduto varias = saidas("sel_produtos_002"), uma = saidas("sel_produtos_0022");
    QRandomGenerator rng(39);
    const QString alfabeto = QStringLiteral("|* 0123456789,.-aZ");
    const auto muda = [&](QString &t) {
        for (int k = 0, n = int(rng.bounded(6)); k < n && !t.isEmpty(); ++k)
        {
            const int at = int(rng.bounded(int(t.size())));
            switch (rng.bounded(3))
            {
            case 0: t.remove(at, int(rng.bounded(8))); break;
            case 1: t.insert(at, alfabeto[int(rng.bounded(int(alfabeto.size())))]); break;
            default: t[at] = alfabeto[int(rng.bounded(int(alfabeto.size())))];
            }
        }
    };
    for (int i = 0; i < 1500; ++i)
    {
        const bool umaLoja = i % 2;
        catalog::SaidasProduto s = umaLoja ? uma : varias;
        for (QString *t : {&s.retProduto, &s.retFornec_Codigos, &s.retFabricante, &s.retCategorias,
                           &s.retPerfil_Fiscal, &s.retFamilia, &s.retEan, &s.retProdExt, &s.retComposto,
                           &s.retecommerce})
            muda(*t);
        TProdutosAltBase *w = umaLoja ? static_cast<TProdutosAltBase *>(mono.data()) : alt.data();
        w->mostraSaidas(s);
        ASSERT_GE(w->Grid_Ean->RowCount(), 7) << i;
    }
}

TEST_F(Alteracao, EveryPageLooksRight)
{
    abre(2000);
    abreMono(2000);
    ASSERT_TRUE(alt && mono);
    for (TProdutosAltBase *w : std::initializer_list<TProdutosAltBase *>{alt.data(), mono.data()})
        for (int i = 0; i < w->PageControl1->count(); ++i)
        {
            w->PageControl1->setCurrentIndex(i);
            EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/i39_%1_aba%2.png").arg(w->objectName()).arg(i)));
            // a 1366x768 screen, title bar included
            EXPECT_LE(w->width(), 1366) << i;
            EXPECT_LE(w->height() + 32, 768) << i;
        }
    for (const char *classe : {"TfrmProdutosAlt", "TfrmProdutosAltMono", "TfrmProdutosInclusao"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(classe))) << classe;
}
} // namespace
