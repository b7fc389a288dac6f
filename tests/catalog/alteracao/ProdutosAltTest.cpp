/*
 * Drives the product alteration windows, one for all stores and one for a single store, against a
 * test database, and checks what they show, refuse, write and log. The fixture class adds product
 * 2000 to the base data, prepares the program folder and the session, and opens the windows with
 * abre() and abreMono(). A test queues the answers in dialogs before the action that asks for
 * them, acts through the windows' handlers or key presses, then reads fields, messages and tables.
 * What the two windows share is run over both through TProdutosAltBase, and the places where they
 * differ have tests of their own. Tests that check the change log hand the window a before-image
 * of the product ahead of the save.
 */
#include "../ProdutoFixture.h"
#include "catalog/Registro.h"
#include "catalog/alteracao/frm_ProdutosAlt.h"
#include "catalog/alteracao/frm_ProdutosAltMono.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutosSql.h"
#include "catalog/inclusao/BuscaTag.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/PerfilFiscal.h"
#include "catalog/inclusao/frm_ProdutosInclusao.h"
#include "catalog/kits/frm_KitComposto.h"
#include "catalog/lojas/dados/ProdLojasSql.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "catalog/visao/frm_Produtos.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "registries/Registro.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "registries/departamentos/frm_DepSec.h"
#include "registries/fiscal/frm_ConsBenef.h"
#include "registries/fiscal/frm_ConsNatRec.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
namespace leitura = catalog::leitura;

// Amounts are written with a decimal point here. The parsed value is dereferenced at once, so pass
// nothing but well-formed numbers.
Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t));
}

// Encodes a small one-colour picture in memory. The same colour gives the same bytes again, which
// lets the save test compare the stored picture with a second call.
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

// Delivers the pending deferred deletions to all objects at once, without running the other
// events, so that a window that asked to be deleted is gone before the next step.
void apagaAdiados()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Product 2000, a composite of three items (1001, 1002, 1003) with eight barcodes, rows in stores 1 and 2, a
// family of three with itself (2001 marked, 2002 not), a web-shop row and a picture.
QString alteracaoFixture()
{
    // Each code is a twelve-digit body plus its check digit: i = 1 gives 789000002001 and 5, so
    // 7890000020015. Package quantities run from 1 to 8. The second code alone carries a 10 %
    // discount, and every other one is marked for the web shop.
    QString eans;
    for (int i = 0; i < 8; ++i)
    {
        const QString corpo = QStringLiteral("789000002%1").arg(i, 3, 10, QLatin1Char('0'));
        eans += QStringLiteral("('%1', 2000, %2, 0, %3, 1, 12, 5, %4, %5),")
                    .arg(corpo + QString::number(fiscal::digitoGtin(corpo)))
                    .arg(i + 1)
                    .arg(i == 1 ? 10 : 0)
                    .arg(i % 2)
                    .arg(i == 1 ? 1 : 0);
    }
    // Drops the comma after the last row, since the text that follows closes the statement with a
    // semicolon.
    eans.chop(1);
    // Product 2000 starts as a copy of product 1000, made through a temporary table. What the
    // UPDATE doesn't name is inherited, such as the NCM, the category and the message FRAGIL, so a
    // change to product 1000 in the base fixture reaches these tests too.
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

// Common ground of the window tests. The windows are held in QPointers because a save or a failed
// load may close and delete them; a pointer then reads as null, and the tests check it before use.
class Alteracao : public testsupport::Logado
{
protected:
    // Fixes today at 31 December 2026. Saves therefore write 261231, and the fiscal integration
    // shows 31/12/26.
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    // Rows, folder and session lists are all in place before a test opens a window, because the
    // windows read them while loading.
    void SetUp() override
    {
        Logado::SetUp();
        exec(alteracaoFixture());
        // The base fixture calls this store LOJA 01; the tests here expect LOJA MATRIZ.
        exec("UPDATE lojas SET fantasia = 'LOJA MATRIZ' WHERE id_loja = 1");
        // The picture travels as hexadecimal text and is decoded by the database, so its bytes can
        // sit inside a plain statement.
        exec(QStringLiteral("INSERT INTO imagens (id_prod_fk, imagem) VALUES (2000, decode('%1', 'hex'))")
                 .arg(QString::fromLatin1(jpeg(Qt::red).toHex())));
        QDir(pasta.path()).mkpath(QStringLiteral("IMAGENS"));
        jpeg(Qt::blue).size();
        // The picture shown when a product has none. Its folder and name are written here in
        // another letter case than the "Imagens/SemImagem.jpg" the window reports, and it must
        // still be found.
        QImage sem(8, 8, QImage::Format_RGB32);
        sem.fill(Qt::blue);
        sem.save(pasta.path() + QStringLiteral("/IMAGENS/semimagem.JPG"), "JPG");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        // Each entry ends in a hyphen and its code. The save fills these codes up to seven digits
        // in the family key: 12 becomes 0000012 and the brand's 34 becomes 0000034. One name has a
        // hyphen of its own, so the code is what follows the last one.
        sessao().nomesProduto = {QStringLiteral("BOLO-12"), QStringLiteral("BOLO-FESTA-13")};
        sessao().marcas = {QStringLiteral("DOCE LAR-34")};
        catalog::registraJanelas();
        entra(usuarioLogado());
    }
    // The windows go before the base class takes down what they work on. Deleting the null of a
    // window already gone does nothing.
    void TearDown() override
    {
        delete alt.data();
        delete mono.data();
        apagaAdiados();
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }
    // The product is named before show(), and the tests read the loaded fields as soon as this
    // returns. The pointer is overwritten without deleting an earlier window, so a test that opens
    // a second one deletes the first itself.
    void abre(qint64 id)
    {
        alt = new TfrmProdutosAlt(raiz(), meios());
        alt->defineProduto(id, {});
        alt->show();
    }
    void abreMono(qint64 id)
    {
        mono = new TfrmProdutosAltMono(raiz(), meios());
        mono->defineProduto(id, {});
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
    // The loop works through the base class, so the values below have to be the same in both
    // windows.
    for (TProdutosAltBase *w : std::initializer_list<TProdutosAltBase *>{alt.data(), mono.data()})
    {
        SCOPED_TRACE(w->objectName().toStdString());
        // Some values are shown otherwise than stored: a CEST of 0 reads as one space, and 261101
        // as 01/11/2026. The profile's combo carries the whole packed profile as its data. The
        // copy field starts at the last of the eight barcodes, the one built with i = 7.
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
            {w->cmb_PerfilFiscal->currentText(), "TRIBUTADO 18"},
            {w->cmb_PerfilFiscal->currentData().toString(), "|5|TRIBUTADO 18|18|00|0|2|1|||"},
            {w->edt_ICMS->text(), "18"},
            {w->edt_Fecp->text(), "2"},
            {w->edt_CstVarejo->text(), "00"},
            {w->edt_Cfop->text(), "5102"},
            {w->edt_DescExport->text(), "BOLO FESTA"},
            {w->MemoDesc->toPlainText(), "Massa fofa"},
            {w->edtDepSec->text(), "01.002"},
            {w->edtDescDep->text(), "MERCEARIA"},
            {w->edtEanCopia->text(), "7890000020077"},
            {w->TimePicker1->time().toString("hh:mm:ss"), "00:30:00"},
            {w->origemImagem, "banco"},
        };
        for (const auto &[valor, esperado] : casos)
            EXPECT_EQ(valor, esperado);
        EXPECT_TRUE(w->Ck_Sazonal->isChecked());
        EXPECT_TRUE(w->Ck_eCommerce->isChecked());
        // The type of this composite is locked while its loss or gain stays open to change. The
        // description is locked as well, as it is generated from its parts.
        EXPECT_FALSE(w->Cb_TipoProduto->isEnabled());
        EXPECT_TRUE(w->Cb_GanhoPerda->isEnabled());
        EXPECT_FALSE(w->edt_DescProd->isEnabled());
        // A header and eight barcodes make nine rows. The family grid has two members but keeps
        // seven rows, so a row count says nothing about how many entries it holds.
        EXPECT_EQ(w->Grid_Ean->RowCount(), 9);
        EXPECT_EQ(w->Grid_Vinculos->RowCount(), 7);
        // the family without the product itself; only a member of a grouped family shows its mark
        EXPECT_EQ(w->Grid_Vinculos->Rows(1).mid(0, 3), (QStringList{"2001", "BOLO FESTA 2 UN", "OK"}));
        EXPECT_EQ(w->Grid_Vinculos->Rows(2).mid(0, 3), (QStringList{"2002", "BOLO FESTA 3 UN", "  "}));
        // An empty third row shows that product 2000 isn't listed as its own relative.
        EXPECT_EQ(w->Grid_Vinculos->Cells(0, 3), "");
        // the three items and their totals at the first store
        EXPECT_EQ(w->Grid_Kit->Cells(0, 3), "1003");
        EXPECT_FALSE(w->edt_CustoT->isHidden());
        EXPECT_TRUE(w->edt_CustoT2->isHidden());
        EXPECT_EQ(w->cb_Lojas->count(), 3);
        EXPECT_EQ(w->PageControl1->currentIndex(), 0);
        // A freshly loaded product counts as having its description generated, so it can be saved
        // without generating it again.
        EXPECT_EQ(w->public_GerouDescricao, true);
    }
    EXPECT_EQ(alt->PageControl1->count(), 4);
    // The single-store window has one page more, for the storage data.
    EXPECT_EQ(mono->PageControl1->count(), 5);
    EXPECT_EQ(mono->PageControl1->tabText(4), "Dados Depósito");
    EXPECT_EQ(alt->windowTitle(), " Alteração Cadastro de Produtos");
    EXPECT_EQ(mono->windowTitle(), " Alteração Cadastro de Produtos - MonoLoja");

    // several stores: the store grid; its markups over each store's cost stay empty for a composite
    EXPECT_EQ(alt->Grid_Lojas->RowCount(), 7);
    EXPECT_EQ(alt->Grid_Lojas->Rows(1).mid(0, 4), (QStringList{"1", "LOJA MATRIZ", "", "12"}));
    // In these tables ativo = 1 means switched off: store 2 gets the mark DES, and the product
    // itself reads "Produto Desativado" above.
    EXPECT_EQ(alt->Grid_Lojas->Rows(2).mid(0, 5), (QStringList{"2", "LOJA CENTRO", " DES", "13", ""}));
    // Dates are stored as year, month and day in six digits; 250131 shows as 31/01/25.
    EXPECT_EQ(alt->Grid_Lojas->Cells(8, 1), "31/01/25");
    EXPECT_FALSE(alt->edt_PrecoPromo->isEnabled());
    // The last fiscal date stays empty in this window on loading, while the single-store window
    // below fills it.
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
        {mono->pid_unidade, "0000005"},
    };
    for (const auto &[valor, esperado] : loja)
        EXPECT_EQ(valor, esperado);
    EXPECT_EQ(mono->RadioGroup1->ItemIndex(), 3);
    EXPECT_EQ(mono->Rd_Lado->ItemIndex(), 0);
    EXPECT_TRUE(mono->edt_PrecoPromo->isEnabled());
}

TEST_F(Alteracao, PricesMarkupsAndCompositeTotalsInMoney)
{
    // v is the unit price, q the quantity in the package and p its discount in percent; w is the
    // wholesale quantity and p2 the wholesale discount.
    struct Embalagem
    {
        const char *v, *q, *p, *w, *p2, *pacote, *atacado;
    };
    // 10 x 6 is 60, and 10 % off leaves 54. The wholesale price, 10 less 5 % = 9,5, exists only
    // with a wholesale quantity: the first row has the discount without one and answers 0. 2.999
    // is cut to 2,99.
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
    // Markup divides the gain by the cost, 2/10, and margin by the price, 2/12. A cost of zero
    // answers 0 where the division could not be done.
    EXPECT_EQ(leitura::curto(leitura::markup(m("12"), m("10"))), "20");
    EXPECT_EQ(leitura::curto(leitura::margem(m("12"), m("10"))), "16,6667");
    EXPECT_EQ(leitura::curto(leitura::markup(m("12"), m("0"))), "0");

    abre(2000);
    ASSERT_TRUE(alt);
    // the loaded barcodes at the product's price of 10: six at 10 % off, one with its wholesale price
    EXPECT_EQ(alt->Grid_Ean->Rows(2).mid(0, 11),
              (QStringList{"7890000020015", "2", " Multiplica", " Desconto", "10", "18", "       Sim", "12", "5", "19",
                           "       Sim"}));

    // tipo is the index in the loss or gain list, with -1 for nothing chosen; corrigido is the
    // total weight after that loss or gain.
    struct Composto
    {
        int tipo;
        const char *percentual, *corrigido, *custoKg;
    };
    // The two lines below weigh 6 + 4 = 10 and cost 2 x 10 + 3 x 10 = 50. A loss of 20 % leaves 8,
    // so 50/8 = 6,25 a kilogram; a gain of 25 % gives 12,5 and 4,00; type 2 keeps the weight. A
    // total loss, or no type, leaves weight 0 and a cost of 0,00 instead of a division by zero.
    const Composto casos[] = {{0, "20", "8", "6,25"}, {1, "25", "12,5", "4,00"}, {2, "0", "10", "5,00"},
                              {0, "100", "0", "0,00"}, {-1, "0", "0", "0,00"}};
    for (const Composto &c : casos)
    {
        // Empties the grid and leaves seven rows, header included, so nothing of the previous case
        // enters the totals.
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
    // With type 2 the weight stays at 3, so the cost per kilogram is 10/3.
    alt->Cb_GanhoPerda->setCurrentIndex(2);
    alt->RecalcComp();
    EXPECT_EQ(alt->lblCustoKGC->text(), "3,33");
}

TEST_F(Alteracao, AMissingProductStopsEachWindowItsOwnWay)
{
    // The window for all stores warns and stays open. The deferred deletions are run before the
    // check, so a window that had only asked to be deleted would be caught.
    abre(9999);
    EXPECT_EQ(dialogs.lastMessage(), "Não Consegui acessar o Bando de Produtos");
    EXPECT_EQ(dialogs.lastTitle(), "ERP Velquor");
    apagaAdiados();
    ASSERT_TRUE(alt);
    EXPECT_TRUE(alt->isVisible());

    dialogs.clear();
    abreMono(9999);
    EXPECT_EQ(dialogs.lastMessage(), "Não Consegui acessar o Banco de Produtos");
    // The single-store window closes itself once the event loop runs, so the events are processed
    // before looking.
    QCoreApplication::processEvents();
    EXPECT_FALSE(mono && mono->isVisible());
}

TEST_F(Alteracao, AFailingReadSaysSoInEachWindowsWords)
{
    // Renaming the function makes the statement fail on the server while the windows stay
    // untouched. Each window then reports the failure with its own text.
    exec("ALTER FUNCTION sel_produtos_004 RENAME TO sel_produtos_004_fora");
    abre(2000);
    abreMono(2000);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Erro de Conexão com Servidor/Internet na Consulta",
                                               "Erro de Conexão com Servidor/sel_Produtos_004"}));
    EXPECT_TRUE(alt && alt->isVisible());
    // Nothing of a failed read is shown, not even the product's number.
    EXPECT_EQ(alt->lbl_Id->text(), "");
    // The first single-store window is removed here, as abreMono() below puts a new one in the
    // same pointer.
    delete mono.data();
    apagaAdiados();

    // Puts the first function back and takes away the single-store read, which shows that each of
    // the two statements is reported under its own name.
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
    // This user's profile doesn't include the program, so the window says so and closes itself
    // through the event loop.
    entra("joao", "JOAO", "77");
    abre(2000);
    EXPECT_EQ(dialogs.lastMessage(), "Usuário / Perfil sem Acesso ao Programa");
    QCoreApplication::processEvents();
    EXPECT_FALSE(alt && alt->isVisible());
    // The program is listed under the window's title, leading space included.
    EXPECT_EQ(scalar("SELECT desc_prog FROM perfilprogramas WHERE id_prog = 'frmProdutosAlt'"),
              " Alteração Cadastro de Produtos");
}

// Each case breaks one rule of a product that is otherwise whole and expects exactly one message,
// so a check that went on after the first broken rule would fail here.
TEST_F(Alteracao, ValidationStopsAtTheFirstBrokenRule)
{
    abre(2000);
    abreMono(2000);
    ASSERT_TRUE(alt && mono);
    // quebra spoils the loaded window. The rest is what the refusal must show: message, title, the
    // page brought forward and the name of the control to correct.
    struct Caso
    {
        const char *nome;
        std::function<void(TProdutosAltBase *)> quebra;
        const char *mensagem, *titulo;
        int aba;
        const char *foco;
    };
    // Builds the step that types a text into a field, with the field given as a member pointer so
    // that it works on either window. The step keeps the pointer v, so the text must outlive it,
    // as the literals do.
    const auto texto = [](QLineEdit *TProdutosAltBase::*campo, const char *v) {
        return [campo, v](TProdutosAltBase *w) { (w->*campo)->setText(QString::fromUtf8(v)); };
    };
    // Several values miss by little: the category lacks its last digit, the NCM has seven digits,
    // the season starts at "1/11" without its zero. 31/10 counts as 1031, less than the 1101 of
    // the start on 01/11, so that season is refused. For the emoji the control to correct is the
    // complement, since the description itself is locked.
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
        // what no outside file of the text can carry, named where it is typed
        {"emoji", texto(&TProdutosAltBase::edt_DescProd, "BOLO 🎂 FESTA"),
         "A descrição do produto tem \"🎂\" (U+1F382), que os arquivos dos PDVs e das balanças, a NF-e e o SPED não "
         "levam. Retire-o ou troque-o por outro.",
         "Validações Descrição", 0, "edt_DescComplementar"},
        {"controle", texto(&TProdutosAltBase::edt_Mensagem, "LEVE\t2"),
         "A mensagem do PDV tem um caractere de controle (U+0009), que o arquivo dos PDVs não leva. Retire-o ou "
         "troque-o por outro.",
         "Validações Descrição", 1, "edt_Mensagem"},
    };
    for (TProdutosAltBase *w : std::initializer_list<TProdutosAltBase *>{alt.data(), mono.data()})
    {
        w->activateWindow();
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(w->objectName().toStdString() + " " + c.nome);
            // Reloads the product, so that each case starts whole and shows its own message, not
            // that of the case before.
            w->Transf_DadosProdutos("2000");
            dialogs.clear();
            // Starts on page 3, which no case expects, so landing on the expected page proves that
            // the check moved there.
            w->PageControl1->setCurrentIndex(3);
            c.quebra(w);
            EXPECT_FALSE(w->validacoes());
            EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(dialogs.lastTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(w->PageControl1->currentIndex(), c.aba);
            // The control is found by its object name and must be enabled, or the user couldn't
            // correct anything in it.
            QWidget *foco = w->findChild<QWidget *>(QString::fromLatin1(c.foco));
            ASSERT_TRUE(foco);
            EXPECT_TRUE(foco->isEnabled());
        }
        // a whole product passes; a season from November to December is a season
        w->Transf_DadosProdutos("2000");
        dialogs.clear();
        EXPECT_TRUE(w->validacoes());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        // Passing also tidies the fields: the shelf life of a product that isn't fractioned
        // becomes 000.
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
        // Breaks the markup and the manufacturer together, so the message that appears tells which
        // of the two the window checks first.
        w->edt_Markup->setText("0");
        w->edt_CnpjFab->setText("123");
        dialogs.clear();
        EXPECT_FALSE(w->validacoes());
        EXPECT_EQ(dialogs.lastMessage(), w == alt.data() ? "Informe o Markup" : "Identifique o Fabricante");
    }
    // With the manufacturer put right, the markup is the next rule to fail. In this window it has
    // another title and leaves the user on the page where he was.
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
    dialogs.answerYes();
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
    EXPECT_EQ(alt->edtEanCopia->text(), "7890000020022");

    // store 2 is not the user's store: its per-store window opens all the same, as it checks no store right
    dialogs.clear();
    alt->Grid_Lojas->setRow(2);
    alt->Grid_LojasDblClick();
    auto *lojas = forms::aberta<TfrmProdLojas>();
    ASSERT_TRUE(lojas);
    EXPECT_EQ(lojas->aberto.loja.left(5), "02 - ");
    EXPECT_EQ(dialogs.messages(), QStringList());
    // Removes the window first, so that the next search for an open one can't find this one.
    delete lojas;
    ASSERT_EQ(forms::aberta<TfrmProdLojas>(), nullptr);
    // Row 4 has no store, and the double click asks for one instead of opening a window.
    alt->Grid_Lojas->setRow(4);
    alt->Grid_LojasDblClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Loja, por Gentileza");
    alt->Grid_Lojas->setRow(1);
    alt->Grid_LojasDblClick();
    lojas = forms::aberta<TfrmProdLojas>();
    ASSERT_TRUE(lojas);
    EXPECT_EQ(lojas->aberto.loja, "01 - LOJA MATRIZ");
    // The store window takes number, description and fiscal profile from the fields of this
    // window. The profile is the packed text of the combo with one more field at its end.
    EXPECT_EQ(lojas->aberto.id + '|' + lojas->aberto.descricao, "2000|BOLO FESTA 1 UN RECHEIO TRUFADO");
    EXPECT_EQ(lojas->aberto.perfil, "|5|TRIBUTADO 18|18|00|0|2|1|||06|");
    // The store window belongs to the product window and is deleted along with it; a test that
    // needs it longer has to give it another parent.
    EXPECT_EQ(lojas->parent(), alt.data());

    // the composite at another store
    alt->cb_Lojas->setCurrentIndex(-1);
    dialogs.clear();
    alt->btn_RecalculaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Escolha uma Loja para Calcular os Compostos");
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
}

TEST_F(Alteracao, TheStoreWindowShowsNoOperatingCostOfAnotherProductsView)
{
    // the multi-store view of a product whose category costs 7,5 % to operate, closed
    auto *visao = new TfrmProdutos(raiz(), meios());
    visao->defineProduto(1000, {});
    visao->show();
    delete visao;
    apagaAdiados();
    abre(2000);
    alt->Grid_Lojas->setRow(1);
    alt->Grid_LojasDblClick();
    auto *lojas = forms::aberta<TfrmProdLojas>();
    ASSERT_TRUE(lojas);
    // Runs the timer's step by hand instead of waiting for it; the fields are read right after.
    lojas->Timer1Timer();
    EXPECT_EQ(lojas->aberto.custoOperacional, Money());
    EXPECT_EQ(lojas->edt_CustOper->text(), "0,00 %");
}

TEST_F(Alteracao, StoredDatesAndPicturesAsTheyRead)
{
    // an unreadable stored date stays empty; no picture shows the program's no-picture file
    exec("UPDATE produtos SET sazo_ini = '261341', cest = '1234567', cnpj_fab = '123' WHERE id_produto = 2000;"
         "DELETE FROM imagens; DELETE FROM ecommerce");
    abreMono(2000);
    ASSERT_TRUE(mono);
    // value(0) answers an empty text if no message came, so the comparison fails without stopping
    // the test program.
    EXPECT_EQ(dialogs.messages().value(0), "Data Inválida");
    EXPECT_EQ(mono->edt_IniSazo->text(), "");
    EXPECT_EQ(mono->edt_Cest->text(), "1234567");
    EXPECT_EQ(mono->origemImagem, "Imagens/SemImagem.jpg");
    EXPECT_FALSE(mono->Img_Produto02->pixmap().isNull());
    // A day of the season is month x 100 + day, so 31/12 is 1231 and days can be compared as
    // numbers. Text that isn't two digits, slash, two digits, such as "1/11", answers -1.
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
    // A fraction is shown with two decimals, while the whole 1234 earlier had none.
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
    // Asks the function for one column at a time and fills the structure by position, so this list
    // must keep the order of its fields.
    const auto saidas = [this](const char *funcao) {
        const QString f = QString::fromLatin1(funcao);
        const auto c = [&](const char *col) {
            return scalar(QStringLiteral("SELECT %1 FROM %2(2000)").arg(QString::fromLatin1(col), f));
        };
        return catalog::SaidasProduto{c("retproduto"),   c("retncm"),     c("retfornec_codigos"), c("retfabricante"),
                                      c("retcategorias"), c("retperfil_fiscal"), c("retfamilia"),  c("retean"),
                                      c("retprodext"),   c("retcomposto"), c("retecommerce")};
    };
    // One answer of each kind: the first for the window with all stores, the second for the single
    // store.
    const catalog::SaidasProduto varias = saidas("sel_produtos_002"), uma = saidas("sel_produtos_0022");
    // A fixed seed repeats the same changes on each run, and the round's number is printed on
    // failure, so a failing round can be found again.
    QRandomGenerator rng(39);
    // Mostly separators, digits and number signs, so that the changes hit what the readers split
    // and convert.
    const QString alfabeto = QStringLiteral("|* 0123456789,.-aZ");
    // Makes up to five changes in a text: cuts up to seven characters, inserts one or overwrites
    // one. It stops once the text is empty, as there is no position left to choose.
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
    // Even rounds go to the window with all stores and odd ones to the single store, each starting
    // from a fresh copy of its true answer.
    for (int i = 0; i < 1500; ++i)
    {
        const bool umaLoja = i % 2;
        catalog::SaidasProduto s = umaLoja ? uma : varias;
        // Ten of the eleven answers are changed; retNcm stays as read.
        for (QString *t : {&s.retProduto, &s.retFornec_Codigos, &s.retFabricante, &s.retCategorias,
                           &s.retPerfil_Fiscal, &s.retFamilia, &s.retEan, &s.retProdExt, &s.retComposto,
                           &s.retecommerce})
            muda(*t);
        TProdutosAltBase *w = umaLoja ? static_cast<TProdutosAltBase *>(mono.data()) : alt.data();
        w->mostraSaidas(s);
        // The barcode grid keeps at least its header and six rows however little of the answer can
        // be read.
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
            // Saves a picture of each page of each window, named by window and page, for looking
            // at by eye.
            w->PageControl1->setCurrentIndex(i);
            EXPECT_TRUE(w->grab().save(testsupport::snapshotPath(QStringLiteral("i39_%1_aba%2.png").arg(w->objectName()).arg(i))));
            // a 1366x768 screen, title bar included
            EXPECT_LE(w->width(), 1366) << i;
            // grab() and height() leave the title bar out, so 32 pixels are added for it.
            EXPECT_LE(w->height() + 32, 768) << i;
        }
    // The two alteration windows and the inclusion must be found by class name after
    // registraJanelas().
    for (const char *classe : {"TfrmProdutosAlt", "TfrmProdutosAltMono", "TfrmProdutosInclusao"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(classe))) << classe;
}

// The fiscal tables the code fields check against.
const char *const TabelasFiscais = R"SQL(
DELETE FROM cfop; INSERT INTO cfop VALUES ('5102', 'VENDA DE MERCADORIA'), ('5405', 'VENDA COM ST');
INSERT INTO beneficios_icms (codigo, "desc", cst20, cst30, cst40, cst51, cst70, cst90)
    VALUES ('SP1', 'REDUCAO SP', 'N', 'S', 'S', 'S', 'S', 'S');
INSERT INTO nat_receita VALUES ('101', 0, 0, 'MONOFASICO', '02-04'), ('005', 0, 0, 'ALIQUOTA ZERO', '06-00');
INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs) VALUES (41, '000', '000001', 0.9);
)SQL";

// The code fields both windows share, whichever window holds them.
struct Fiscais
{
    // Plain pointers into a window that must outlive this structure. edt_Cst_30_90 exists in the
    // alteration windows only and is null for the inclusion.
    QLineEdit *edt_NCM, *edt_Cfop, *edt_CstVarejo, *edt_Beneficio, *edt_NatRec, *edtIdCbs, *edtCstIbs, *edt_Mensagem,
        *edt_Cst_30_90;
    QComboBox *cmb_CstPisCof;
    QTabWidget *paginas;
};

// Collects the fields by their member names, so it compiles for both windows although they are
// taken here as unrelated types.
template <class W> Fiscais fiscaisDe(W *w)
{
    Fiscais f{w->edt_NCM,  w->edt_Cfop,    w->edt_CstVarejo, w->edt_Beneficio, w->edt_NatRec, w->edtIdCbs,
              w->edtCstIbs, w->edt_Mensagem, nullptr,         w->cmb_CstPisCof, w->PageControl1};
    // Decided at compile time: the inclusion window has no such member, and an ordinary if would
    // not compile for it.
    if constexpr (std::is_base_of_v<TProdutosAltBase, W>)
        f.edt_Cst_30_90 = w->edt_Cst_30_90;
    return f;
}

// Types a code into a field, presses Enter and compares what is left in the field and what was
// said. Both windows go through the same table, and the rows where they differ are marked for one
// of them.
TEST_F(Alteracao, CodeFieldsCheckTypedCodesInEachWindowsWay)
{
    exec(TabelasFiscais);
    abre(2000);
    // Opened beside the alteration window and released at the end of the test, before the fixture
    // takes the rest down.
    auto inc = std::make_unique<TfrmProdutosInclusao>(raiz(), meios());
    inc->show();
    ASSERT_TRUE(alt);
    // The values are bits: 3 is 1 + 2, so a row marked for both passes the mask test for either
    // window.
    enum Janelas
    {
        A = 1, // the alteration
        I = 2, // the inclusion
        Ambas = 3
    };
    // campo picks the field through Fiscais, so one row serves both windows. cst and pis are set
    // before the code is typed; resultado is the text the field must end with.
    struct Caso
    {
        int janelas;
        QLineEdit *Fiscais::*campo;
        const char *cst, *pis, *digitado, *resultado;
        QStringList mensagens;
        const char *titulo;
    };
    const QString ncm = "NCM Não Cadastrada, Cadastre esse NCM para validação Correta";
    const QString incompativel = "Receita Incompatível com CST Pis/Cofins, Informe-se com o Responsável Fiscal";
    // Short codes are filled with zeros on the left: 1905310 becomes 01905310 and 5 becomes 005.
    // For 6102 the inclusion writes 5102 itself, the alteration leaves it and reports it unknown.
    // SP1 is marked N for CST 20 and is cleared there, but stays with CST 30, marked S. Nature 101
    // belongs to the group 02-04, so it passes with 04 and is refused with 06.
    const Caso casos[] = {
        {Ambas, &Fiscais::edt_NCM, "00", "06", "19053100", "19053100", {}, ""},
        {Ambas, &Fiscais::edt_NCM, "00", "06", "1905310", "01905310", {ncm}, "Acesso a Tabela NCM"},
        {Ambas, &Fiscais::edt_Cfop, "00", "06", "4102", "4102", {"Utilize Cfop de Saída"}, "Validação CFOP"},
        {I, &Fiscais::edt_Cfop, "00", "06", "6102", "5102", {"Utilize Cfop Operações Estaduais"}, "Validação CFOP"},
        {A, &Fiscais::edt_Cfop, "00", "06", "6102", "6102", {"CFOP Não Cadastrado"}, "Acesso a Tabela CFOP"},
        {I, &Fiscais::edt_Cfop, "60", "06", "5102", "5405", {"Utilize Cfop correto p/ ST"}, "Validação CFOP"},
        {A, &Fiscais::edt_Cfop, "60", "06", "5102", "5102", {}, ""},
        {Ambas, &Fiscais::edt_Beneficio, "00", "06", "SP1", "", {"CST 00 10 41 50 60 Não Informa Código Benefício"},
         "Cst Icms / Benefício Fiscal"},
        {Ambas, &Fiscais::edt_Beneficio, "", "06", "SP1", "SP1", {"Informe o Perfil Fiscal"},
         "Cst Icms / Benefício Fiscal"},
        {Ambas, &Fiscais::edt_Beneficio, "20", "06", "SP1", "",
         {"Receita Incompatível com CST, Informe-se com o Responsável Fiscal"}, "Acesso a Tabela Recitas Pis/Cofins"},
        {Ambas, &Fiscais::edt_Beneficio, "30", "06", "SP1", "SP1", {}, ""},
        {Ambas, &Fiscais::edt_Beneficio, "30", "06", "XX9", "XX9",
         {"Benefício Não Cadastrado, Informe-se com o Responsável Fiscal"}, "Acesso a Tabela Benefícios Fiscais"},
        {Ambas, &Fiscais::edt_NatRec, "00", "01", "101", "", {"CST 00 01 03 99 Não Informa Nat.Receita"},
         "Cst Pis / Cofins"},
        {Ambas, &Fiscais::edt_NatRec, "00", "04", "101", "101", {}, ""},
        {Ambas, &Fiscais::edt_NatRec, "00", "06", "5", "005", {}, ""},
        {A, &Fiscais::edt_NatRec, "00", "06", "101", "", {incompativel}, "Acesso a Tabela Recitas Pis/Cofins"},
        {I, &Fiscais::edt_NatRec, "00", "06", "101", "000",
         {"Receita Não Cadastrada, Informe-se com o Responsável Fiscal"}, "Acesso a Tabela Recitas Pis/Cofins"},
        {Ambas, &Fiscais::edtIdCbs, "00", "06", "41", "41", {}, ""},
        {Ambas, &Fiscais::edtIdCbs, "00", "06", "9", "", {"Id Cbs/Ibs Não Encontrador"}, "ERP Velquor"},
        {A, &Fiscais::edt_Cst_30_90, "00", "06", "3", " ", {"Informe Apenas os Cst 10 30 70 ou  90"},
         "Rotinas Fiscais Complementares"},
        {A, &Fiscais::edt_Cst_30_90, "00", "06", "70", "70", {}, ""},
        {Ambas, &Fiscais::edt_Mensagem, "00", "06", "leve 3", "LEVE 3", {}, ""},
    };
    for (const int janela : {A, I})
    {
        const Fiscais f = janela == A ? fiscaisDe(alt.data()) : fiscaisDe(inc.get());
        for (const Caso &c : casos)
        {
            if (!(c.janelas & janela))
                continue;
            SCOPED_TRACE(std::string(janela == A ? "alteracao " : "inclusao ") + c.digitado + " cst " + c.cst +
                         " pis " + c.pis);
            // Both codes are in place before Enter, because the checks of benefit, nature and CFOP
            // depend on them.
            f.edt_CstVarejo->setText(QString::fromUtf8(c.cst));
            // The list's entries begin with the two-digit code, so the entry is found by its start
            // and not by a fixed index.
            for (int i = 0; i < f.cmb_CstPisCof->count(); ++i)
                if (f.cmb_CstPisCof->itemText(i).startsWith(QString::fromUtf8(c.pis)))
                    f.cmb_CstPisCof->setCurrentIndex(i);
            f.edtCstIbs->clear();
            QLineEdit *campo = f.*c.campo;
            // A disabled field would not take the key, whatever the earlier rows did to it.
            campo->setEnabled(true);
            campo->setText(QString::fromUtf8(c.digitado));
            dialogs.clear();
            QTest::keyClick(campo, Qt::Key_Return);
            EXPECT_EQ(campo->text(), QString::fromUtf8(c.resultado));
            EXPECT_EQ(dialogs.messages(), c.mensagens);
            if (!c.mensagens.isEmpty())
            {
                EXPECT_EQ(dialogs.lastTitle(), QString::fromUtf8(c.titulo));
            }
        }
        EXPECT_EQ(f.paginas->currentIndex(), 2); // the message moved on to the fiscal page
        // Enter on a known profile number also fills the CST of that profile; the rows above
        // cleared the field before each code.
        f.edtIdCbs->setText("41");
        QTest::keyClick(f.edtIdCbs, Qt::Key_Return);
        EXPECT_EQ(f.edtCstIbs->text(), "000");
    }
    // These texts are left over from the rows above. The alteration shows the name of nature 101,
    // the last one it found, though it refused the code; the inclusion didn't find 101 and still
    // shows the name of 005.
    EXPECT_EQ(alt->edt_DescRec->text(), "MONOFASICO");
    EXPECT_EQ(alt->edt_DescCst->text(), "Com Redução da BC e cobrança do ICMS por ST");
    EXPECT_EQ(alt->edt_DescBenef->text(), "REDUCAO SP");
    EXPECT_EQ(inc->memoDescRec->toPlainText(), "ALIQUOTA ZERO");

    // the IPI filter: one comma, two decimals, Enter moves to the web-shop page and types nothing
    alt->edt_IPI->setText("");
    alt->PageControl1->setCurrentIndex(2);
    // The point turns into a comma, x is refused, and after 2,55 the third decimal, the second
    // comma and the 1 are refused too.
    QTest::keyClicks(alt->edt_IPI, "2.5x55,1");
    EXPECT_EQ(alt->edt_IPI->text(), "2,55");
    EXPECT_EQ(alt->PageControl1->currentIndex(), 2); // a letter is refused where it is typed
    // Goes back to the first page, so that the move to the web-shop page on Enter can be seen.
    alt->PageControl1->setCurrentIndex(0);
    QTest::keyClick(alt->edt_IPI, Qt::Key_Return);
    EXPECT_EQ(alt->edt_IPI->text(), "2,55");
    EXPECT_EQ(alt->PageControl1->currentIndex(), 3);
}

// A click on a row of the look-up (grid row 1 is the model's first), as the user picks it.
void clicaLinha(QDialog *d, int linha)
{
    // The list must be on screen before the click, since the row's rectangle comes from its
    // layout.
    d->show();
    auto *g = d->findChild<StringGrid *>();
    ASSERT_TRUE(g);
    // Grid rows count the header and the model's don't, hence the minus one. The click goes to the
    // viewport, which is what takes the mouse in a scrolled view.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha - 1, 0)).center());
    d->close();
}

TEST_F(Alteracao, LookUpsTakeTheProductsCstAndCopyOnlyAPickedRow)
{
    exec(TabelasFiscais);
    registries::registraJanelas();
    abre(2000);
    ASSERT_TRUE(alt);
    alt->cmb_CstPisCof->setCurrentIndex(3); // 04
    // A code of the product's own that no look-up offers: if it is still there afterwards, the
    // window wrote nothing.
    alt->edt_NatRec->setText("999");
    QString chave;
    // closed without a pick: the product keeps its nature
    dialogs.answerModal([&](QDialog *d) {
        chave = qobject_cast<TfrmConsNatRec *>(d)->Public_Cst;
        d->show();
        d->close();
        return 0;
    });
    alt->fiscais->btnConsultaRecClick();
    // The code 04 isn't passed as it stands: the look-up gets 02-04, the group under which the
    // fiscal table files its natures.
    EXPECT_EQ(chave, "02-04");
    EXPECT_EQ(alt->edt_NatRec->text(), "999");
    dialogs.answerModal([&](QDialog *d) {
        clicaLinha(d, 1);
        return 0;
    });
    alt->fiscais->btnConsultaRecClick();
    EXPECT_EQ(alt->edt_NatRec->text(), "101");
    EXPECT_EQ(alt->edt_DescRec->text(), "MONOFASICO");

    // the benefit look-up gets the product's CST and lists the benefits that apply to it
    alt->edt_CstVarejo->setText("30");
    // Emptied first, so that the code found afterwards can only come from the picked row.
    alt->edt_Beneficio->setText("");
    dialogs.answerModal([&](QDialog *d) {
        chave = qobject_cast<TfrmConsBenef *>(d)->Public_Cst;
        clicaLinha(d, 1);
        return 0;
    });
    alt->fiscais->btnBenefClick();
    EXPECT_EQ(chave, "30");
    EXPECT_EQ(alt->edt_Beneficio->text(), "SP1");
    EXPECT_EQ(alt->edt_DescBenef->text(), "REDUCAO SP");

    // the CBS/IBS profile: all its fields from a picked row, none without one
    alt->edtIdCbs->setText("7");
    dialogs.answerModal([&](QDialog *d) {
        d->show();
        d->close();
        return 0;
    });
    alt->fiscais->BtnConsCBSClick();
    EXPECT_EQ(alt->edtIdCbs->text(), "7");
    dialogs.answerModal([&](QDialog *d) {
        clicaLinha(d, 1);
        return 0;
    });
    alt->fiscais->BtnConsCBSClick();
    EXPECT_EQ(alt->edtIdCbs->text() + "|" + alt->edtCstIbs->text() + "|" + alt->edtClassCbs->text(), "41|000|000001");

    // F2 released in the NCM opens its look-up; nothing picked, nothing changes
    QString classe;
    // Closes at once and notes just which window was opened.
    dialogs.answerModal([&](QDialog *d) {
        classe = QString::fromLatin1(d->metaObject()->className());
        return 0;
    });
    // The release of the key is what counts here, so no press is sent.
    QTest::keyRelease(alt->edt_NCM, Qt::Key_F2);
    EXPECT_EQ(classe, "TfrmConsNCM");
    EXPECT_EQ(alt->edt_NCM->text(), "19053100");
    // Would fail if one of the scripted look-ups had not been opened at all.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Alteracao, CategoryAndSectionKeepTheProductsUnlessAFourthLevelIsPicked)
{
    // A category of the first level, to give the tree a top entry that may not be chosen for a
    // product.
    exec("INSERT INTO categorias VALUES ('01.00.00.00', 'MERCEARIA', 10, 1)");
    registries::registraJanelas();
    abre(2000);
    ASSERT_TRUE(alt);
    // closed without a pick: the product keeps its category
    dialogs.answerModal([](QDialog *d) {
        d->show();
        d->close();
        return 0;
    });
    alt->fiscais->btc_ConsCategoriaClick();
    EXPECT_EQ(alt->edt_Categoria->text(), "01.02.03.04");
    // a department picked is refused and the product's category comes back
    dialogs.answerModal([](QDialog *d) {
        d->show();
        QTreeWidget *tv = qobject_cast<TfrmConsCategorias *>(d)->tvCategoria;
        EXPECT_TRUE(tv && tv->topLevelItemCount() > 0);
        // EXPECT_TRUE doesn't stop the function, so the condition is tested again before the first
        // entry is touched.
        if (tv && tv->topLevelItemCount() > 0)
            QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(tv->topLevelItem(0)).center());
        d->close();
        return 0;
    });
    dialogs.clear();
    // The pick is refused after the look-up closes, and both code and name must be those the
    // product had.
    alt->fiscais->btc_ConsCategoriaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Mercadorias Devem ser Classificadas no 4º Nível"});
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão Categorias");
    EXPECT_EQ(alt->edt_Categoria->text(), "01.02.03.04");
    EXPECT_EQ(alt->edt_DescCategoria->text(), "BISCOITOS");

    // Enter in the department/section shows its name, or the look-up's answer
    for (const auto &[codigo, nome] : {std::pair{"01002", "BISCOITOS"}, std::pair{"09999", "Não Encontrado"}})
    {
        alt->edtDepSec->clear();
        alt->edtDepSec->setFocus();
        QTest::keyClicks(alt->edtDepSec, codigo);
        QTest::keyClick(alt->edtDepSec, Qt::Key_Return);
        EXPECT_EQ(alt->edtDescDep->text(), QString::fromUtf8(nome)) << codigo;
    }
}

TEST_F(Alteracao, TheSectionPickedInTheDepartmentsWindowComesBackToTheProduct)
{
    // A second section beside the fixture's own, so the answer can't be the one the product
    // already had.
    exec("INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec) VALUES ('01.003', 'MERCEARIA', 'MASSAS')");
    registries::registraJanelas();
    abre(2000);
    ASSERT_TRUE(alt);
    dialogs.answerModal(
        [](QDialog *d)
        {
            d->show();
            auto *dep = qobject_cast<TfrmDepSec *>(d);
            EXPECT_TRUE(dep);
            if (dep)
            {
                QTreeWidget *tv = dep->arvore.tvCategoria;
                // An entry inside a closed branch has no rectangle on screen, and the click would
                // miss it.
                tv->expandAll();
                // Searches all levels by the start of the text, since the entries show the name
                // after the code.
                const auto itens = tv->findItems("01.003", Qt::MatchStartsWith | Qt::MatchRecursive);
                EXPECT_EQ(itens.size(), 1);
                if (!itens.isEmpty())
                    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(itens[0]).center());
            }
            d->close();
            return 0;
        });
    // The click returns after the scripted window has closed, so the fields can be read at once.
    QTest::mouseClick(alt->btnVeSecao, Qt::LeftButton);
    EXPECT_EQ(alt->edtDepSec->text() + "|" + alt->edtDescDep->text(), "01.003|MASSAS");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The grid's before-image of the product row, as the product grid hands it to the window it opens.
void fotoDoProduto(TProdutosAltBase &w, TDataModulo1 &dm, qint64 id)
{
    // Reads the row as it is in the database now, so call it before the save. The save compares
    // its new values with this image to write the change log. A failed ASSERT leaves this helper,
    // not the test that called it.
    AntesAlteracao antes;
    ASSERT_TRUE(catalog::antesProduto(dm, id, antes));
    w.defineAntes(antes);
}

// Follows one full save through the tables it touches: product, relatives, web shop, picture and
// change log.
TEST_F(Alteracao, SavingWritesProductWebShopFamilyAndPictureAndLogsEachChangeOnce)
{
    abre(2000);
    ASSERT_TRUE(alt);
    fotoDoProduto(*alt, dm, 2000);
    alt->edt_Gondola->setText("BOLO DE FESTA");
    alt->edt_Mensagem->setText("ENCOMENDAS");
    alt->edt_Comissao->setText("5");
    alt->edt_Cest->setText("1234567");
    alt->edt_IPI->setText("2,5");
    alt->Grid_VinculosMouseDown(350, 2); // 2002 joins the family group
    const QString foto = pasta.path() + "/novo.jpg";
    {
        // The inner block closes the file, so its bytes are on disk before the window reads them.
        QFile f(foto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg(Qt::green));
    }
    // The path is queued first, as the picture button asks for a file at once.
    dialogs.answerFile(foto);
    alt->btc_ImagemClick();
    // Only the name of the file is kept, without its folder; this is what goes to the web-shop
    // row.
    EXPECT_EQ(alt->pNomeImagem, "novo.jpg");
    dialogs.clear();
    dialogs.answerYes();
    alt->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Cadastro Atualizado !"});
    EXPECT_EQ(dialogs.lastTitle(), "Gravação Produtos");
    EXPECT_FALSE(alt && alt->isVisible());

    const QString hoje = QStringLiteral("261231");
    // The save builds the description again from its parts: BOLO, the brand DOCE LAR, the quantity
    // 20, the unit UN and the complement. The family key joins name 0000012, brand 0000034, unit
    // 0000005 and the quantity 20,00. The start date becomes the day of the save.
    EXPECT_EQ(scalar("SELECT concat_ws('|', descricao, gondola, mensagem, comissao, cest, ipi, ini_fidel, familia, "
                     "grupo_familia, validade_dias, sazo_ini, sazo_fim, tempo_prod) FROM produtos WHERE id_produto = 2000"),
              "BOLO DOCE LAR 20 UN RECHEIO TRUFADO|BOLO DE FESTA|ENCOMENDAS|5.0000|1234567|2.5000|" + hoje +
                  "|000001200000340000005" + "20,00|1|000|261101|261231|00:30:00");
    // Product 2001 was marked already and stays so; the click above marked 2002, and the save
    // writes that mark in the relative's own row.
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || ':' || grupo_familia, ',' ORDER BY id_produto) FROM produtos "
                     "WHERE id_produto IN (2001, 2002)"),
              "2001:1,2002:1");
    // The new picture's name replaces bolo.jpg, and the export date is blank.
    EXPECT_EQ(scalar("SELECT concat_ws('|', desc_img, desc_com, id_depsec, dat_alt, dat_exp) FROM ecommerce "
                     "WHERE id_prod_fk = 2000"),
              "novo.jpg|BOLO FESTA|01.002|" + hoje + "| ");
    // The leading 1 shows that the new picture took the place of the old one instead of joining
    // it.
    EXPECT_EQ(scalar("SELECT count(*) || ':' || string_agg(encode(imagem, 'hex'), '') FROM imagens WHERE id_prod_fk = 2000"),
              "1:" + QString::fromLatin1(jpeg(Qt::green).toHex()));
    // one row per changed column (the five typed, the rebuilt description and family key, the day and the shelf
    // life the save itself sets), each with the product's complement
    EXPECT_EQ(scalar("SELECT string_agg(campo || '=' || de_para, '; ' ORDER BY campo) FROM log_alteracoes"),
              "cest=De: 0 p/ 1234567; comissao=De: 2.5000 p/ 5.0000; descricao=De: BOLO FESTA 1 UN RECHEIO TRUFADO p/ "
              "BOLO DOCE LAR 20 UN RECHEIO TRUFADO; familia=De: FAM2000 p/ 00000120000034000000520,00; gondola=De: "
              "BISC RECHEADO p/ BOLO DE FESTA; ini_fidel=De: 260101 p/ " + hoje + "; ipi=De: 0.0000 p/ 2.5000; "
              "mensagem=De: FRAGIL p/ ENCOMENDAS; validade_dias=De: 030 p/ 000");
    // DISTINCT folds the rows into one text only if they all agree. The complement carries the
    // description from before the save.
    EXPECT_EQ(
        scalar("SELECT string_agg(DISTINCT complemento || '/' || codigo || '/' || tabela || '/' || operacao, ',') "
               "FROM log_alteracoes"),
        "Id: 2000 Desc: BOLO FESTA 1 UN RECHEIO TRUFADO/2000/Produtos/A");
}

// The product in alteration and its store's window opened from it, saved in either order: each change-log row
// names its own table, record and values (a before-image shared by the two logged the first save against the
// other's row, or not at all).
TEST_F(Alteracao, TheProductAndItsStoreWindowInAlterationAtOnceEachLogTheirOwnRow)
{
    // The second round uses other values than the first, because a value equal to the stored one
    // would be no change and leave no row in the log.
    const struct
    {
        bool lojaPrimeiro;
        const char *gondola, *minimo;
    } casos[] = {{true, "BOLO DE FESTA", "8"}, {false, "BOLO DE BODAS", "9"}};
    for (const auto &c : casos)
    {
        exec("DELETE FROM log_alteracoes");
        abre(2000);
        ASSERT_TRUE(alt);
        fotoDoProduto(*alt, dm, 2000);
        alt->Grid_Lojas->setRow(1);
        alt->Grid_LojasDblClick();
        QPointer<TfrmProdLojas> lojas = forms::aberta<TfrmProdLojas>();
        ASSERT_TRUE(lojas);
        lojas->Timer1Timer();
        // Both steps test the window's pointer first, because the other save may have closed it in
        // the meantime.
        const auto salvaLoja = [&]
        {
            ASSERT_TRUE(lojas);
            lojas->edt_Minimo->setText(c.minimo);
            dialogs.answerYes();
            lojas->btnSalvarClick();
        };
        const auto salvaProduto = [&]
        {
            ASSERT_TRUE(alt);
            alt->edt_Gondola->setText(c.gondola);
            dialogs.answerYes();
            alt->btnSalvarClick();
        };
        dialogs.clear();
        if (c.lojaPrimeiro)
        {
            salvaLoja();
            salvaProduto();
        }
        else
        {
            // the store window stays open behind the product's
            lojas->setParent(raiz(), lojas->windowFlags());
            salvaProduto();
            salvaLoja();
        }
        // The two windows announce success in different words, so one of each is counted.
        EXPECT_EQ(dialogs.messages().filter("Sucesso").size() + dialogs.messages().filter("Atualizado").size(), 2)
            << dialogs.messages().join(" / ").toStdString();
        // Takes the new value, the part after " p/ ", and expects two rows: the product's under
        // 2000 and the store's under its own key, ten digits of product and two of store.
        EXPECT_EQ(
            scalar("SELECT string_agg(tabela || '|' || codigo || '|' || campo || '|' || split_part(de_para, ' p/ ', "
                   "2), ',' ORDER BY tabela DESC) FROM log_alteracoes WHERE campo IN ('gondola', 'minimo')"),
            QStringLiteral("Produtos|2000|gondola|%1,ProdExt|000000200001|minimo|%2.0000")
                .arg(QString::fromLatin1(c.gondola), QString::fromLatin1(c.minimo)));
        // The next round opens both windows again, so nothing of this one may be left open.
        delete lojas.data();
        delete alt.data();
        apagaAdiados();
    }
}

// The web detail pasted past its column stops there in the window; the save writes what the window shows.
TEST_F(Alteracao, TheWebDetailHoldsItsColumnAndIsSavedAsShown)
{
    abre(2000);
    ASSERT_TRUE(alt);
    alt->MemoDesc->clear();
    // what the user brings (the memo's paste is its context menu's, through the input method here)
    QInputMethodEvent insercao;
    insercao.setCommitString(QString(230, u'd'));
    QCoreApplication::sendEvent(alt->MemoDesc, &insercao);
    // Ten of the 230 characters are turned away at the field itself, so the user sees what will be
    // stored.
    EXPECT_EQ(alt->MemoDesc->toPlainText(), QString(220, u'd'));
    dialogs.clear();
    dialogs.answerYes();
    alt->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Cadastro Atualizado !"});
    EXPECT_EQ(scalar("SELECT desc_det FROM ecommerce WHERE id_prod_fk = 2000"), QString(220, u'd'));
}

TEST_F(Alteracao, AFailingWebShopWriteLeavesTheProductAsItWas)
{
    // Makes the web-shop write fail for one chosen text, while the other statements of the save
    // can succeed and so have something to take back.
    exec("ALTER TABLE ecommerce ADD CONSTRAINT sem_falha CHECK (desc_com <> 'FALHA')");
    abre(2000);
    ASSERT_TRUE(alt);
    fotoDoProduto(*alt, dm, 2000);
    // The whole row as it stands, so any column left changed by the failed save is noticed.
    const QStringList antes = catalog::ProdutosSql(dm.FDConnection1).registro(2000);
    alt->edt_Gondola->setText("OUTRA GONDOLA");
    alt->edt_DescExport->setText("FALHA");
    alt->Grid_VinculosMouseDown(350, 2);
    dialogs.clear();
    dialogs.answerYes();
    alt->btnSalvarClick();
    // One message, and the window stays open with what was typed. The product row, the mark of
    // 2002 and the log must all be as before, which holds only if the save is one transaction.
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Foi Possível Gravar eCommerce, Tente Novamente"});
    EXPECT_TRUE(alt->isVisible());
    EXPECT_EQ(catalog::ProdutosSql(dm.FDConnection1).registro(2000), antes);
    EXPECT_EQ(scalar("SELECT grupo_familia FROM produtos WHERE id_produto = 2002"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");

    // once the web shop takes it, the same window saves; without a picture chosen the stored name stays
    alt->edt_DescExport->setText("BOLO");
    dialogs.clear();
    dialogs.answerYes();
    alt->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Cadastro Atualizado !"});
    EXPECT_EQ(scalar("SELECT desc_img || '|' || desc_com FROM ecommerce WHERE id_prod_fk = 2000"), "bolo.jpg|BOLO");
    EXPECT_EQ(scalar("SELECT gondola FROM produtos WHERE id_produto = 2000"), "OUTRA GONDOLA");
}

TEST_F(Alteracao, SeasonDatesAndPictureSizeAsTyped)
{
    abre(2000);
    ASSERT_TRUE(alt);
    struct Data
    {
        const char *digitado, *resultado, *mensagem;
    };
    // Four digits get their slashes and wait for the year, so 1512 gives 15/12/ with a slash at
    // the end. A wrong day or month empties the field and says which of the two is wrong. Two
    // digits are too few to judge and stay as typed.
    const Data datas[] = {{"3102", "", "Dia Inválido"},      {"2902", "", "Dia Inválido"},
                          {"1513", "", "Mês Inválido"},      {"1512", "15/12/", ""},
                          {"151226", "15/12/26", ""},        {"15/12/2025", "15/12/2025", ""},
                          {"15", "15", ""}};
    for (const Data &d : datas)
    {
        dialogs.clear();
        alt->edt_IniSazo->setText(QString::fromUtf8(d.digitado));
        QTest::keyClick(alt->edt_IniSazo, Qt::Key_Return);
        EXPECT_EQ(alt->edt_IniSazo->text(), QString::fromUtf8(d.resultado)) << d.digitado;
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(d.mensagem)) << d.digitado;
    }
    // Turns a typed date into the stored year, month and day. A missing year is taken from the
    // date passed in: 15/12/ in 2027 gives 271215. Text without slashes gives an empty value,
    // while a day that doesn't exist gives no value at all, which lets a caller tell blank from
    // wrong.
    EXPECT_EQ(catalog::alteracao::dataGravada("15/12/", QDate(2027, 1, 5)), "271215");
    EXPECT_EQ(catalog::alteracao::dataGravada("15/12/2025"), "251215");
    EXPECT_EQ(catalog::alteracao::dataGravada("1512"), "");
    EXPECT_EQ(catalog::alteracao::dataGravada("31/02/26"), std::nullopt);

    // a season date that is no date is refused before the save writes anything
    alt->Ck_Sazonal->setChecked(true);
    alt->edt_IniSazo->setText("01/11/2026");
    // The day and month are good and only the year is broken, so a check on day and month alone
    // would let it pass.
    alt->edt_FimSazo->setText("31/12/2x");
    dialogs.clear();
    EXPECT_FALSE(alt->validacoes());
    EXPECT_EQ(dialogs.messages(), QStringList{"Fim de Sazonalidade Inválida"});

    // 140,000 bytes are refused, 139,999 taken
    for (const int tamanho : {140000, 139999})
    {
        const QString arquivo = pasta.path() + QStringLiteral("/f%1.jpg").arg(tamanho);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'x'));
        f.close();
        // Emptied each time, so the name found at the end is that of the file taken in the last
        // round.
        alt->pNomeImagem.clear();
        dialogs.clear();
        dialogs.answerFile(arquivo);
        alt->btc_ImagemClick();
        EXPECT_EQ(dialogs.messages(), tamanho == 140000
                                          ? QStringList{"O tamanho máximo da imagem não deve ultrapassar 140 Kbytes."}
                                          : QStringList{})
            << tamanho;
    }
    EXPECT_EQ(alt->bytesImagem.size(), 139999);
    EXPECT_EQ(alt->pNomeImagem, "f139999.jpg");
}

// Opens the editors that work on other tables and checks that the product window still holds its
// own before-image afterwards.
TEST_F(Alteracao, EditorsGiveBackTheWorkTextAndTheChangeLogState)
{
    abre(2000);
    ASSERT_TRUE(alt);
    fotoDoProduto(*alt, dm, 2000);
    const AntesAlteracao foto = alt->antes();
    ASSERT_EQ(foto.colunas.size(), 81u);
    // Compares table name and columns, so neither another table's image nor a changed value of the
    // product would pass.
    const auto mesmaFoto = [&] { return alt->antes().tabela == foto.tabela && alt->antes().colunas == foto.colunas; };
    QString durante;
    // the editor starts an alteration of its own table meanwhile, and may even fail
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *e = qobject_cast<TfrmCodigoBarrasAlt *>(d);
            // Notes what the editor was given: the web-shop mark and the number of the product.
            durante = (e->ecommerce ? QStringLiteral("S") : QStringLiteral("N")) + "|" + e->lbl_idProd->text();
            AntesAlteracao ean;
            // Takes a before-image of a barcode, as the editor would. It fills a structure of its
            // own, and the window's image of the product must not follow it.
            EXPECT_TRUE(codigos::antesEan(dm, scalar("SELECT min(ean) FROM ean WHERE id_prod = 2000"), ean));
            return 0;
        });
    alt->btc_IncluiEanClick();
    EXPECT_EQ(durante, "S|2000");
    EXPECT_TRUE(mesmaFoto());
    // The editor ends with an exception, which must reach the caller and still leave the product's
    // image in place.
    dialogs.answerModal([&](QDialog *) -> int { throw std::runtime_error("falhou"); });
    EXPECT_THROW(alt->btc_IncFornecClick(), std::runtime_error);
    EXPECT_TRUE(mesmaFoto());

    // the kit editor ends with the first store and the composite recalculated from the tables
    alt->cb_Lojas->setCurrentIndex(1);
    TFuncGerais::LimpaGrid(*alt->Grid_Kit, 7);
    dialogs.answerModal([&](QDialog *) { return 0; });
    alt->btc_KitClick();
    EXPECT_EQ(alt->cb_Lojas->currentIndex(), 0);
    EXPECT_EQ(alt->Grid_Kit->Cells(0, 3), "1003");
    EXPECT_TRUE(mesmaFoto());

    // a plain product has no kit; the copy button copies only a chosen barcode
    alt->Cb_TipoProduto->setCurrentIndex(2);
    dialogs.clear();
    alt->btc_KitClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Só podemos cadastrar se Compostos ou Kit"});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastramento de Kit/Comostos");
    dialogs.clear();
    // A blank field has nothing to copy, and no message may claim that it did.
    alt->edtEanCopia->setText(" ");
    alt->btnCopiaEanClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    alt->Grid_EanSelectCell(2);
    alt->btnCopiaEanClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Ean 7890000020015 Copiado"});
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Each message with its title, as "text / title".
QStringList comTitulos(const ui::ScriptedDialogs &d)
{
    QStringList l;
    // The script also records dialogs of other kinds, which would upset a comparison of the
    // messages.
    for (const auto &s : d.shown())
        if (s.what == ui::ScriptedDialogs::Shown::Message)
            l << s.text + " / " + s.title;
    return l;
}

// Calls the shared look-up directly with free fields as targets, once for each kind of window, and
// compares answer, field and messages.
TEST_F(Alteracao, LookUpByTagAnswersEachWindowItsOwnWay)
{
    using inclusao::JanelaProduto;
    exec(TabelasFiscais);
    TFormBase janela(raiz(), meios());
    QLineEdit descNcm, descCfop, natRec, descBenef, idCbs, cstIbs, classCbs;
    QString descReceita;
    inclusao::AlvosBusca a;
    a.edt_Desc_NCM = &descNcm;
    a.edt_DescCFOP = &descCfop;
    a.edt_NatRec = &natRec;
    a.edt_DescBenef = &descBenef;
    // The description goes out through a function because the windows keep it in different kinds
    // of field, a line in one and a memo in the other.
    a.descReceita = [&](const QString &d) { descReceita = d; };
    a.edtIdCbs = &idCbs;
    a.edtCstIbs = &cstIbs;
    a.edtClassCbs = &classCbs;
    int sinais = 0;
    // Adds one when the waiting sign is shown and takes one off when it is hidden, so the total
    // tells how many calls left it showing.
    a.aguarde = [&](bool mostra) { sinais += mostra ? 1 : -1; };

    // This order is the index of the answers, fields and messages below; nomes follows it too.
    const JanelaProduto janelas[] = {JanelaProduto::Alteracao, JanelaProduto::AlteracaoMono, JanelaProduto::Inclusao,
                                     JanelaProduto::InclusaoMono, JanelaProduto::Reduzida};
    const char *const nomes[] = {"Alteracao", "AlteracaoMono", "Inclusao", "InclusaoMono", "Reduzida"};
    // cstAntes goes in and cstDepois is what the same variable holds afterwards, as the look-up
    // also answers through it.
    struct Caso
    {
        const char *tag, *codigo, *cstAntes;
        bool resposta[5];
        const char *campo[5]; // what the tag leaves in its field ("NatRec": the nature's code field)
        const char *cstDepois;
    };
    // A nature answers with its group, 02-04. A benefit marked N for CST 20 turns the CST into ER,
    // while one that applies leaves 30 as it was. An unknown nature leaves an empty field in the
    // alterations and 000 in the others. The reduced window answers false for the CBS profile and
    // leaves the typed number.
    const Caso casos[] = {
        {"NCM", "19053100", "", {true, true, true, true, true}, {"BISCOITOS E BOLACHAS", "BISCOITOS E BOLACHAS",
         "BISCOITOS E BOLACHAS", "BISCOITOS E BOLACHAS", "BISCOITOS E BOLACHAS"}, ""},
        {"NCM", "00000000", "", {false, false, false, false, false}, {"", "", "", "", ""}, ""},
        {"CFOP", "5405", "", {true, true, true, true, true}, {"VENDA COM ST", "VENDA COM ST", "VENDA COM ST",
         "VENDA COM ST", "VENDA COM ST"}, ""},
        {"NatRec", "101", "", {true, true, true, true, true}, {"101", "101", "101", "101", "101"}, "02-04"},
        {"NatRec", "999", "", {false, false, false, false, false}, {"", "", "000", "000", "000"}, ""},
        {"Benef", "SP1", "20", {true, true, true, true, true}, {"REDUCAO SP", "REDUCAO SP", "REDUCAO SP",
         "REDUCAO SP", "REDUCAO SP"}, "ER"},
        {"Benef", "SP1", "30", {true, true, true, true, true}, {"REDUCAO SP", "REDUCAO SP", "REDUCAO SP",
         "REDUCAO SP", "REDUCAO SP"}, "30"},
        {"Cbs", "41", "", {true, true, true, true, false}, {"000001", "000001", "000001", "000001", "41"}, ""},
        {"Cbs", "9", "", {false, false, false, false, false}, {"", "", "", "", "9"}, ""},
    };
    for (int j = 0; j < 5; ++j)
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(std::string(nomes[j]) + " " + c.tag + " " + c.codigo);
            // The fields start with a text of their own, so one that was emptied can be told from
            // one that wasn't touched.
            for (QLineEdit *e : {&descNcm, &descCfop, &descBenef, &cstIbs, &classCbs})
                e->setText("antes");
            // These two hold the code the user typed, which the look-up may keep, fill or clear.
            natRec.setText(c.codigo);
            idCbs.setText(c.codigo);
            QString cst = QString::fromLatin1(c.cstAntes);
            dialogs.clear();
            const QString tag = QString::fromLatin1(c.tag);
            EXPECT_EQ(inclusao::buscaPorTag(janela, janelas[j], a, tag, QString::fromLatin1(c.codigo), cst, "04"),
                      c.resposta[j]);
            // Each tag has its own target. For the CBS profile that is the class when it was
            // found, and otherwise the number that was typed.
            const QString campo = tag == "NCM"      ? descNcm.text()
                                  : tag == "CFOP"   ? descCfop.text()
                                  : tag == "NatRec" ? natRec.text()
                                  : tag == "Benef"  ? descBenef.text()
                                  : c.resposta[j]   ? classCbs.text()
                                                    : idCbs.text();
            EXPECT_EQ(campo, QString::fromUtf8(c.campo[j]));
            // The returned CST is compared only after a look-up that succeeded, and not for the
            // CBS profile.
            if (c.resposta[j] && tag != "Cbs")
            {
                EXPECT_EQ(cst, QString::fromLatin1(c.cstDepois));
            }
            EXPECT_TRUE(dialogs.messages().isEmpty());
        }
    EXPECT_EQ(descReceita, "MONOFASICO");
    // Nine cases in each of two inclusions give 18; the other windows must add up to zero.
    EXPECT_EQ(sinais, 18); // the two inclusions leave their sign shown for their caller, the alterations hide it

    // a statement that fails: each window's messages
    exec("ALTER TABLE ncm RENAME TO ncm_fora; ALTER TABLE ibs_cbs RENAME TO ibs_fora");
    const QString semConexao = "Sem Conexão com Banco de Dados / Conexão com Banco";
    // One entry for each window, in the order of janelas. The single-store alteration gives its
    // own text without the general connection message, and the reduced window says nothing for the
    // CBS profile.
    const QStringList ncm[] = {{semConexao, "Erro de Leitura NCM / Erro Carregando Tabela"},
                               {"Erro de Leitura NCM / ERP Velquor"},
                               {semConexao, "Erro de Leitura NCM: "},
                               {semConexao},
                               {semConexao}};
    const QStringList cbs[] = {{semConexao}, {"Erro de Leitura Cbs/Ibs:  / ERP Velquor"}, {semConexao, ""},
                               {semConexao}, {}};
    for (int j = 0; j < 5; ++j)
    {
        SCOPED_TRACE(nomes[j]);
        QString cst;
        for (const auto &[tag, esperadas] : {std::pair{"NCM", ncm[j]}, std::pair{"Cbs", cbs[j]}})
        {
            dialogs.clear();
            EXPECT_FALSE(inclusao::buscaPorTag(janela, janelas[j], a, tag, "41", cst));
            QStringList vistas = comTitulos(dialogs);
            // the several-store inclusion adds the database's text to the tag's message
            if (j == 2 && vistas.size() == 2)
            {
                EXPECT_TRUE(vistas[1].endsWith(" / Erro Carregando Tabela")) << vistas[1].toStdString();
                // Cuts the message down to its fixed start, so that the comparison doesn't depend
                // on the wording of the database server.
                vistas[1] = vistas[1].startsWith(QStringLiteral("Erro de Leitura NCM: ")) ? "Erro de Leitura NCM: "
                                                                                           : QString();
            }
            EXPECT_EQ(vistas, esperadas) << tag;
        }
    }
}

TEST_F(Alteracao, FamilyLookUpFillsEachWindowsGridItsOwnWay)
{
    using inclusao::JanelaProduto;
    TFormBase janela(raiz(), meios());
    StringGrid grade;
    grade.setColCount(3);
    inclusao::AlvosBusca a;
    a.Grid_Vinculos = &grade;
    // The number comes with a space at its end, and the product must still be recognised as
    // itself.
    a.idProprio = [] { return QStringLiteral("1000 "); };
    const QString chave = "00000120000034000000520";
    // Puts the rows below the header into one text, with bars between the columns and semicolons
    // between the rows.
    const auto linhas = [&grade] {
        QStringList l;
        for (int r = 1; r < grade.RowCount(); ++r)
            l << grade.Cells(0, r) + "|" + grade.Cells(1, r) + "|" + grade.Cells(2, r);
        return l.join(";");
    };
    QString cst;
    // the alteration leaves the product itself out and keeps the row of a member already listed
    TFuncGerais::LimpaGrid(grade, 4);
    // Product 1003 is already listed under another description; finding ANTIGO afterwards shows
    // that its row wasn't written again.
    grade.setRows(2, {"1003", "ANTIGO", "  "});
    EXPECT_TRUE(inclusao::buscaPorTag(janela, JanelaProduto::Alteracao, a, "Família", chave, cst));
    EXPECT_EQ(linhas(), "||;1003|ANTIGO|  ;||");
    // the inclusions list every member on the row of its record
    TFuncGerais::LimpaGrid(grade, 2);
    // Product 1000 appears here too, and its description keeps bar and asterisk, so the separators
    // did no harm on the way to the grid.
    EXPECT_TRUE(inclusao::buscaPorTag(janela, JanelaProduto::InclusaoMono, a, "Família", chave, cst));
    EXPECT_EQ(linhas(), "1000|BISCOITO | RECHEADO * CHOC|OK;1003|BISCOITO RECHEADO MORANGO|OK");
    // the reduced registration has no grid: it warns once and answers false; no member, no warning
    dialogs.clear();
    // The answer is true only when no relative exists, as the last call shows with a key that
    // nobody has.
    EXPECT_FALSE(inclusao::buscaPorTag(janela, JanelaProduto::Reduzida, a, "Família", chave, cst));
    EXPECT_EQ(comTitulos(dialogs), QStringList{"ATENÇÃO: Item com similaridade de Família. Acrescente a Família "
                                               "posteriormete se Desejar / Família"});
    dialogs.clear();
    EXPECT_TRUE(inclusao::buscaPorTag(janela, JanelaProduto::Reduzida, a, "Família", "0000099", cst));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A file of the given size in the test folder.
QString arquivoDe(const QTemporaryDir &pasta, int tamanho)
{
    const QString arquivo = pasta.path() + QStringLiteral("/m%1.jpg").arg(tamanho);
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    // The contents don't matter, only their length. The file is closed when f goes out of scope,
    // before the caller uses the path.
    f.write(QByteArray(tamanho, 'x'));
    return arquivo;
}

// The whole row as text, so a comparison notices a change in any column. The key is the product in
// ten digits followed by the store in two: 0000002000 and 01.
const char *const LinhaLoja = "SELECT row_to_json(p)::text FROM prodext p WHERE id_prodext = '%1'";

// One save of the single-store window has to write the product, the web shop, the picture and the
// row of its own store, and leave the other store alone.
TEST_F(Alteracao, SingleStoreSaveWritesItsStoreRowAndLogsItUnderTheStoreKey)
{
    abreMono(2000);
    ASSERT_TRUE(mono);
    fotoDoProduto(*mono, dm, 2000);
    const QString outraLoja = scalar(QString::fromLatin1(LinhaLoja).arg("000000200002"));
    // Shown with a thousands point. The save must read it back as 1234 and not as 1,234, which is
    // checked in the row and in the log below.
    EXPECT_EQ(mono->edt_Minimo->text(), "1.234");
    mono->edt_Gondola->setText("BOLO MONO");
    mono->edt_DescExport->setText("BOLO DA LOJA");
    mono->edt_DescGondola1->setText("GONDOLA 9");
    mono->edt_Rua->setText("RUA 8");
    mono->edt_PrecoPromo->clear(); // no number of volumes: one
    // The type chosen here has no composition, so the loss typed after it must not be stored: the
    // row ends with type 2, 0 and no preparation time.
    mono->Cb_TipoProduto->setCurrentIndex(2);
    mono->Cb_GanhoPerda->setCurrentIndex(0);
    mono->edt_GanhoPerda->setText("5");
    // the single store takes pictures up to 240,000 bytes
    for (const int tamanho : {240000, 200000})
    {
        dialogs.clear();
        dialogs.answerFile(arquivoDe(pasta, tamanho));
        mono->btc_ImagemClick();
        EXPECT_EQ(dialogs.messages(), tamanho == 240000
                                          ? QStringList{"O tamanho máximo da imagem não deve ultrapassar 240 Kbytes."}
                                          : QStringList{});
    }
    dialogs.clear();
    dialogs.answerYes();
    mono->btnSalvarClick();
    EXPECT_EQ(comTitulos(dialogs), QStringList{"Alterado com Sucesso / Criação Produtos / Loja"});
    EXPECT_FALSE(mono && mono->isVisible());

    // The emptied field was stored as 1, and the 5 of the loss was dropped for 0.
    EXPECT_EQ(scalar("SELECT concat_ws('|', gondola, venda_fidel, tipo_perda, perda_ganho, tempo_prod) FROM produtos "
                     "WHERE id_produto = 2000"),
              "BOLO MONO|1.0000|2|0.0000|00:00:00");
    EXPECT_EQ(scalar("SELECT desc_com || '|' || desc_img FROM ecommerce WHERE id_prod_fk = 2000"),
              "BOLO DA LOJA|m200000.jpg");
    EXPECT_EQ(scalar("SELECT length(imagem) FROM imagens WHERE id_prod_fk = 2000"), "200000");
    // The store's row also takes the user's name and the change mark 1, while the fields nobody
    // touched, such as the location 3, keep their values.
    EXPECT_EQ(scalar("SELECT concat_ws('|', desc_gondola, rua, minimo, localizacao, usu_alt, flag_alt, custmfisc, "
                     "ini_med) FROM prodext WHERE id_prodext = '000000200001'"),
              "GONDOLA 9|RUA 8|1234.0000|3|" + sessao().nomeUsuario + "|1|9.8000| ");
    EXPECT_EQ(scalar(QString::fromLatin1(LinhaLoja).arg("000000200002")), outraLoja);
    // the product's changes under the product, the store's under the store's key; each change once
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT tabela || '/' || codigo || '/' || complemento, ',') "
                     "FROM log_alteracoes"),
              "ProdExt/000000200001/ Id Prod: 2000 BOLO FESTA 1 UN RECHEIO TRUFADO Loja: 01,"
              "Produtos/2000/Id: 2000 Desc: BOLO FESTA 1 UN RECHEIO TRUFADO");
    // The filter also asks for minimo, and its absence from the answer is the point: 1.234 on
    // screen and 1234 in the table are the same value.
    EXPECT_EQ(scalar("SELECT string_agg(campo || '=' || de_para, '; ' ORDER BY campo) FROM log_alteracoes "
                     "WHERE tabela = 'ProdExt' AND campo IN ('desc_gondola', 'rua', 'minimo')"),
              "desc_gondola=De: GONDOLA 4 p/ GONDOLA 9; rua=De: RUA 7 p/ RUA 8");
    // All rows less the distinct pairs of table and column: zero means that no change was logged
    // twice.
    EXPECT_EQ(scalar("SELECT count(*) - count(DISTINCT (tabela, campo)) FROM log_alteracoes"), "0");
}

TEST_F(Alteracao, AFailingStoreRowLeavesEveryTableAsItWas)
{
    // Lets everything through until the store's row is updated, so the product and the web shop
    // have already been written and must be taken back.
    exec(R"SQL(
CREATE FUNCTION trava_prodext() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'prodext travada'; END $$;
CREATE TRIGGER trava BEFORE UPDATE ON prodext FOR EACH ROW EXECUTE FUNCTION trava_prodext();
)SQL");
    abreMono(2000);
    ASSERT_TRUE(mono);
    fotoDoProduto(*mono, dm, 2000);
    // Puts the product, the web-shop row and the number of log rows into one text, compared with
    // the same query after the failed save.
    const QString antes = scalar("SELECT concat_ws('|', (SELECT row_to_json(p)::text FROM produtos p "
                                 "WHERE id_produto = 2000), (SELECT row_to_json(e)::text FROM ecommerce e "
                                 "WHERE id_prod_fk = 2000), (SELECT count(*) FROM log_alteracoes))");
    mono->edt_Gondola->setText("NAO GRAVA");
    mono->edt_DescExport->setText("NAO GRAVA");
    mono->edt_Rua->setText("RUA 9");
    dialogs.clear();
    dialogs.answerYes();
    mono->btnSalvarClick();
    const QStringList vistas = comTitulos(dialogs);
    ASSERT_EQ(vistas.size(), 1);
    // The message carries the database's own text in the middle, so only its start, the trigger's
    // words and the title are compared.
    EXPECT_TRUE(vistas[0].startsWith("Erro de Gravação Lojas ")) << vistas[0].toStdString();
    EXPECT_TRUE(vistas[0].contains("prodext travada"));
    EXPECT_TRUE(vistas[0].endsWith(" / Erro Gravando Tabela "));
    EXPECT_TRUE(mono->isVisible());
    EXPECT_EQ(scalar("SELECT concat_ws('|', (SELECT row_to_json(p)::text FROM produtos p WHERE id_produto = 2000), "
                     "(SELECT row_to_json(e)::text FROM ecommerce e WHERE id_prod_fk = 2000), "
                     "(SELECT count(*) FROM log_alteracoes))"),
              antes);
    EXPECT_EQ(scalar("SELECT rua FROM prodext WHERE id_prodext = '000000200001'"), "RUA 7");
    // The failure is on record although the save itself was taken back.
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Gravação UpDate ProdLojas");
}

// A change-log row the database refuses takes the whole save back, in either window, and says so alone: not the
// update's "try again".
using AlteracaoLog = testsupport::ComLogRecusado<Alteracao>;

TEST_F(AlteracaoLog, ASaveWhoseLogIsRefusedLeavesEveryTableAsItWas)
{
    recusaLog();
    // Reads the product and its row at store 1, the two rows these saves would change.
    const auto tabelas = [&]
    {
        return scalar("SELECT concat_ws('|', (SELECT row_to_json(p)::text FROM produtos p WHERE id_produto = 2000), "
                      "(SELECT row_to_json(x)::text FROM prodext x WHERE id_prodext = '000000200001'))");
    };
    const QString antes = tabelas();
    // A fresh before-image and a changed field make sure that there is something to log, or the
    // refusal would not come up.
    const auto salva = [&](TProdutosAltBase *w)
    {
        fotoDoProduto(*w, dm, 2000);
        w->edt_Gondola->setText("NAO GRAVA");
        dialogs.clear();
        dialogs.answerYes();
        w->btnSalvarClick();
    };
    // Each case opens its window and saves. The function at the end compares both rows with those
    // read before the first save.
    confere({{"todas as lojas",
              [&]
              {
                  abre(2000);
                  salva(alt);
              },
              testsupport::NaoAlterado},
             {"uma loja",
              [&]
              {
                  abreMono(2000);
                  // Changes the store's row as well, so this save has changes in two tables to
                  // take back.
                  mono->edt_Rua->setText("RUA 9");
                  salva(mono);
              },
              testsupport::NaoAlterado}},
            "Erro Gravando Tabela ", [&] { EXPECT_EQ(tabelas(), antes); });
    EXPECT_TRUE(alt && alt->isVisible());
    EXPECT_TRUE(mono && mono->isVisible());
}

TEST_F(Alteracao, SingleStoreKitEditorGetsUnitAndQuantityAndEndsRebuiltForTheFirstStore)
{
    abreMono(2000);
    ASSERT_TRUE(mono);
    // Columns 8 and 9 hold unit and quantity; the values are set here so they can be recognised in
    // the editor.
    mono->Grid_Kit->setCells(8, 1, "KG");
    mono->Grid_Kit->setCells(9, 1, "2,5");
    // Leaves the last store chosen, so the return to the first one after the editor can be seen.
    mono->cb_Lojas->setCurrentIndex(mono->cb_Lojas->count() - 1);
    QString noEditor;
    dialogs.answerModal([&](QDialog *d) {
        auto *k = qobject_cast<TfrmKitComposto *>(d);
        StringGrid *g = k ? k->StringGrid : nullptr;
        noEditor = g ? g->Cells(8, 1) + "|" + g->Cells(9, 1) : QString();
        // Empties the editor's grid before it closes. The window must show the items from the
        // tables again, not this empty list.
        if (g)
            TFuncGerais::LimpaGrid(*g, 2);
        return 0;
    });
    mono->btc_KitClick();
    EXPECT_EQ(noEditor, "KG|2,5");
    EXPECT_EQ(mono->cb_Lojas->currentIndex(), 0);
    EXPECT_EQ(mono->Grid_Kit->Cells(0, 1) + "|" + mono->Grid_Kit->Cells(0, 3), "1001|1003");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Alteracao, SingleStoreDatesOnEnter)
{
    abreMono(2000);
    ASSERT_TRUE(mono);
    // Six digits become a date with a four-digit year: 010225 gives 01/02/2025. An empty field is
    // refused as well, and so are four digits without a year.
    const struct
    {
        const char *digitado, *resultado, *mensagem;
    } casos[] = {{"010225", "01/02/2025", ""},   {"01/02/2025", "01/02/2025", ""}, {"3102", "", "Data Inválida"},
                 {"", "", "Data Inválida"},      {"310225", "", "Data Inválida"}};
    for (QLineEdit *e : {mono->edt_IniAbc, mono->edt_FimPromoEcommerce})
        for (const auto &c : casos)
        {
            dialogs.clear();
            // One of the fields may be locked for this product, and a locked field takes no key.
            e->setEnabled(true);
            e->setText(QString::fromUtf8(c.digitado));
            QTest::keyClick(e, Qt::Key_Return);
            EXPECT_EQ(e->text(), QString::fromUtf8(c.resultado)) << c.digitado;
            EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.mensagem)) << c.digitado;
        }
}

TEST_F(Alteracao, SingleStoreSaveWithoutStoreRowOrWebShopSaysSoAndSavesTheProduct)
{
    // Without a row for its store the window has no key to write to, which shows in the empty
    // lojaCarregada.
    exec("DELETE FROM prodext WHERE id_prod = 2000");
    abreMono(2000);
    ASSERT_TRUE(mono);
    fotoDoProduto(*mono, dm, 2000);
    EXPECT_EQ(mono->lojaCarregada, "");
    mono->Ck_eCommerce->setChecked(false);
    mono->edt_Gondola->setText("SEM LOJA");
    dialogs.clear();
    dialogs.answerYes();
    mono->btnSalvarClick();
    // The note about the web shop doesn't stop the save; the product is written and the success
    // message follows.
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Produto não Está Marcado para Exportação no eCommerce.", "Alterado com Sucesso"}));
    EXPECT_EQ(scalar("SELECT gondola || '|' || exporta_ecom FROM produtos WHERE id_produto = 2000"), "SEM LOJA|0");
    // The save updates a store's row but doesn't create one, and so it logs nothing beyond the
    // product.
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE id_prod = 2000"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes WHERE tabela <> 'Produtos'"), "0");
}

// Both windows: a store is needed, and a failed recalculation says so in a plain message box.
TEST_F(Alteracao, RecalculationAsksForAStoreAndSaysWhenTheServerFails)
{
    abre(2000);
    abreMono(2000);
    ASSERT_TRUE(alt && mono);
    for (TProdutosAltBase *w : {static_cast<TProdutosAltBase *>(alt.data()), static_cast<TProdutosAltBase *>(mono.data())})
    {
        SCOPED_TRACE(w->objectName().toStdString());
        w->cb_Lojas->setCurrentIndex(-1);
        dialogs.clear();
        w->btn_RecalculaClick();
        EXPECT_EQ(comTitulos(dialogs), QStringList{"Escolha uma Loja para Calcular os Compostos / Seleção de Loja"});
        // The argument list names the exact function, as PostgreSQL allows several with the same
        // name.
        exec("ALTER FUNCTION sel_produtos_005(bigint, integer) RENAME TO sel_produtos_005_fora");
        w->cb_Lojas->setCurrentIndex(0);
        // Kept to show that a failed recalculation leaves the composite on screen as it was.
        const QString item = w->Grid_Kit->Cells(0, 1);
        dialogs.clear();
        w->btn_RecalculaClick();
        EXPECT_EQ(comTitulos(dialogs), QStringList{"Erro de Conexão com Servidor/Internet na Consulta / ERP Velquor"});
        EXPECT_EQ(w->Grid_Kit->Cells(0, 1), item);
        // The second window needs the function to load its store again, and its own round takes it
        // away once more.
        exec("ALTER FUNCTION sel_produtos_005_fora(bigint, integer) RENAME TO sel_produtos_005");
    }
}

// The old picture's deletion and the new one's insertion fail with texts of their own.
TEST_F(Alteracao, PictureDeletionAndInsertionFailuresAreToldApart)
{
    struct Caso
    {
        const char *quando, *texto;
    };
    // The save deletes the old picture and then inserts the new one, so a trigger on either step
    // tells which message belongs to it.
    const Caso casos[] = {{"DELETE", "Erro de Conexão c/ Servidor/Internet Alt 1 "},
                          {"INSERT", "Erro de Conexão c/ Servidor/Internet 2 "}};
    exec("CREATE FUNCTION recusa_imagem() RETURNS trigger LANGUAGE plpgsql AS "
         "$$BEGIN RAISE EXCEPTION 'imagem recusada'; END$$");
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.quando);
        // Fires once per statement, so it refuses even a deletion that would find no rows.
        exec(QStringLiteral("CREATE TRIGGER recusa BEFORE %1 ON imagens FOR EACH STATEMENT EXECUTE FUNCTION "
                            "recusa_imagem()")
                 .arg(QLatin1String(c.quando)));
        abre(2000);
        ASSERT_TRUE(alt);
        const QString foto = arquivoDe(pasta, 1000);
        dialogs.clear();
        dialogs.answerFile(foto);
        alt->btc_ImagemClick();
        // Leaves out what choosing the file may have said, so that the first message comes from
        // the save.
        dialogs.clear();
        dialogs.answerYes();
        alt->btnSalvarClick();
        const QStringList vistas = comTitulos(dialogs);
        ASSERT_FALSE(vistas.isEmpty());
        // The text is followed by the full path of the chosen file.
        EXPECT_EQ(vistas.first(), QString::fromUtf8(c.texto) + foto + " / Acesso ao Banco de Dados")
            << vistas.join(u'\n').toStdString();
        EXPECT_TRUE(alt && alt->isVisible());
        // The next case opens a new window and creates a trigger of the same name, so both have to
        // go.
        delete alt.data();
        exec("DROP TRIGGER recusa ON imagens");
    }
}

TEST_F(Alteracao, FiscalIntegrationAnswersInBothWindows)
{
    // Profile 7 has the same CST and ICMS as the fixture's profile 5 but no FECP, so the match
    // must look at the FECP too.
    exec("INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, mod_bc)"
         " VALUES (6, 'SUBSTITUICAO', 0, '60', 0, 0, 0, 'ST', 3), (7, 'TRIBUTADO 18 SEM FECP', 18, '00', 0, 0, 1, 'T', 3)");
    abre(2000);
    abreMono(2000);
    ASSERT_TRUE(alt && mono);
    // The first digit of the three-digit CST is the origin and the other two are the CST: 200 is
    // origin 2 with CST 00.
    struct Caso
    {
        const char *cst, *icms, *cest, *beneficio;
        // profile id, ICMS, CEST, benefit shown and origin; or the two messages when no profile matches
        const char *perfil, *icmsMostrado, *cestMostrado, *beneficioMostrado;
        int origem;
        QStringList mensagens;
    };
    // 060 finds profile 6, whose ICMS of 0 shows as empty. 200 with 18.00 finds profile 7; its
    // CEST 1234 is too short and shows as a space, and the benefit is put in capitals. No profile
    // has 25 %, so the last case ends in two messages.
    const Caso casos[] = {
        {"060", "18", "1700100", "", "6", "", "1700100", "", 0, {}},
        {"200", "18.00", "1234", "sp810001", "7", "18", " ", "SP810001", 2, {}},
        {"000", "25", "1700100", "", "", "", "", "", 0,
         {"Não temos essa alíquota Cadastrada em Perfil Fiscal", "Cst 00, Icms 25, Fecp 0, Redução 0"}},
    };
    const QString hoje = QStringLiteral("31/12/26");
    for (TProdutosAltBase *w : std::initializer_list<TProdutosAltBase *>{alt.data(), mono.data()})
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(w->objectName().toStdString() + " " + c.cst);
            // Old values in the fields that an answer rewrites, so a refused answer can be seen to
            // leave them alone.
            w->edtUltFiscal->setText("01/01/25");
            w->edt_IdPerfil->setText("5");
            w->edt_Cest->setText("9999999");
            w->bPublic_AtualizacaoFiscal = false;
            dialogs.clear();
            inclusao::RespostaFiscal r;
            r.cstSaida = c.cst;
            r.icms = c.icms;
            r.cest = c.cest;
            r.beneficio = c.beneficio;
            r.cstPisCof = "01";
            // NCM and CFOP arrive with points, and the fields must end up without them.
            r.ncm = "1905.31.00";
            r.cfop = "5.102";
            w->aplicaIntegracao(r);
            EXPECT_EQ(dialogs.messages(), c.mensagens);
            if (!c.mensagens.isEmpty())
            {
                // nothing changes, not even the date of the last update
                EXPECT_FALSE(w->bPublic_AtualizacaoFiscal);
                EXPECT_EQ(w->edtUltFiscal->text(), "01/01/25");
                EXPECT_EQ(w->edt_IdPerfil->text(), "5");
                EXPECT_EQ(w->edt_Cest->text(), "9999999");
                continue;
            }
            EXPECT_TRUE(w->bPublic_AtualizacaoFiscal);
            EXPECT_EQ(w->edtUltFiscal->text(), hoje);
            EXPECT_EQ(w->edt_IdPerfil->text(), c.perfil);
            EXPECT_EQ(w->edt_ICMS->text(), c.icmsMostrado);
            EXPECT_EQ(w->edt_Cest->text(), c.cestMostrado);
            EXPECT_EQ(w->edt_Beneficio->text(), c.beneficioMostrado);
            EXPECT_EQ(w->cmb_Origem->currentIndex(), c.origem);
            EXPECT_EQ(w->edt_NCM->text(), "19053100");
            EXPECT_EQ(w->edt_Cfop->text(), "5102");
            EXPECT_EQ(w->Cmb_CstIpi->currentIndex(), 6);
            EXPECT_EQ(w->cmb_CstPisCof->currentIndex(), 0);
        }
    // another profile chosen in the list rewrites its fields at once
    alt->cmb_PerfilFiscal->setCurrentIndex(alt->cmb_PerfilFiscal->findText("TRIBUTADO 18"));
    alt->aplicaPerfilFiscal();
    EXPECT_EQ(alt->edt_IdPerfil->text(), "5");
    EXPECT_EQ(alt->edt_Fecp->text(), "2");
    EXPECT_TRUE(alt->Ck_Credito->isChecked());
}

TEST_F(Alteracao, GeneratorSearchesTheFamilyOfTheChosenBrand)
{
    // The key reads name 0000012, brand 0000035, unit 0000005 and quantity 1,00, so only a search
    // with the newly chosen brand can find this product.
    exec("INSERT INTO produtos (id_produto, descricao, familia, grupo_familia) VALUES "
         "(3001, 'BOLO OUTRA MARCA', '0000012000003500000051,00', '0')");
    abre(2000);
    ASSERT_TRUE(alt);
    // Adds a brand the session doesn't have. It goes to the end of the list, which is why the last
    // entry is chosen below.
    alt->Cb_Marca->addItem("OUTRA-35");
    alt->Cb_IdentProd->setCurrentIndex(0);
    alt->Cb_Marca->setCurrentIndex(alt->Cb_Marca->count() - 1);
    alt->Cb_IdentUnidade->setCurrentIndex(alt->Cb_IdentUnidade->findText("UNIDADE-UN-0000005"));
    alt->edt_QtdUnidade->setText("1");
    alt->public_GerouDescricao = false;
    dialogs.clear();
    alt->btn_GeraDescricaoClick();
    EXPECT_TRUE(alt->public_GerouDescricao);
    EXPECT_EQ(alt->edt_DescProd->text(), "BOLO OUTRA 1 UN RECHEIO TRUFADO");
    // Collects all the numbers in the grid, since the row on which the relative lands doesn't
    // matter.
    QStringList ids;
    for (int r = 1; r < alt->Grid_Vinculos->RowCount(); ++r)
        ids << alt->Grid_Vinculos->Cells(0, r);
    EXPECT_TRUE(ids.contains("3001")) << ids.join(' ').toStdString();
    // a stop leaves the flag down
    alt->public_GerouDescricao = false;
    alt->edt_QtdUnidade->clear();
    alt->btn_GeraDescricaoClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Descreva a Quantidade, por Favor"}));
    EXPECT_FALSE(alt->public_GerouDescricao);
}
} // namespace
