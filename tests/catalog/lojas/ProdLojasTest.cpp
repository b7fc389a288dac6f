/*
 * Drives the store-product window against a real database and checks the boxes it shows, the
 * dialogs it raises and the rows it writes. A test seeds rows, opens the window through the
 * fixture, fires the load timer by hand, types into the boxes, queues the answer to the coming
 * question and then reads the tables back with SQL. The clock is fixed, so period limits and
 * stored dates are exact. The dialog recorder, the database and the window pointer are shared
 * within a test, so answers must be queued before the click that asks, and the recorder is cleared
 * before a new step is checked.
 */
#include "catalog/Registro.h"
#include "catalog/lojas/dados/ProdLojasSql.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Controles.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Store 1 has a row for product 1000 (created as the linking creates rows, then given values); store 2 has none.
const char *const FixtureProdLojasTest = R"SQL(
UPDATE lojas SET regime = '1', uf = 'MG', fantasia = 'LOJA MATRIZ' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, cnpj, fantasia, razao_soc, regime, uf) VALUES (2, '11222333000181', 'LOJA CENTRO',
    'MERCADO CENTRO LTDA', '3', 'SP');
INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms)
    VALUES (5, 'TRIBUTADO 18', 18, '00', 0, 2, 0);
INSERT INTO produtos (id_produto, descricao, venda_padrao, perfil_fiscal, cst_piscofins)
    VALUES (1000, 'BISCOITO RECHEADO', 12.5, 5, 4), (1001, 'FARINHA TRIGO', 5, NULL, 0), (1002, 'ACUCAR', 4, NULL, 9);
INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('44555667000126', 'DISTRIBUIDORA NORTE', '0');
INSERT INTO nota_items (id_nfi, loja, id_prod, vbc, redbc, picms, vicms, fecpicms, origem, cst, cfop)
    VALUES ('44555667000126000012345001001', '01', 1000, 100, 10, 18, 16.2, 2, '0', '20', '1102');
SELECT ins_produto_loja_001('01', '261101', 'ADMINISTRADOR', '');
UPDATE prodext SET minimo = 6, venda = 12.5, custunit = 9, custmed = 9.1, custimpo = 9.2, custfisc = 8.8,
    custmfisc = 8.7, qtest = 40, rua = 'RUA 4', fragil = 0, localizacao = 2, comp_gond = 1.2, cgcu = '44555667000126',
    notau = '000012345', media_dia = 1.25, abc = 'A', alt_data = ' ', alt_hora = '08:00:00', ult_venda = '261201',
    ini_med = '261001', fim_med = '261010'
    WHERE id_prodext = '000000100001';
)SQL";

// Must stay equal to the date of the fixed clock in the fixture, 10/01/2027, written as the tables
// store dates: year, month and day in two digits each.
const QString Hoje = QStringLiteral("270110");

// Store 1 gets a row for products 1000, 1001 and 1002 from ins_produto_loja_001, but only the row
// of 1000 is filled in. Row keys are the product in ten digits followed by the store in two, so
// 1000 in store 1 is 000000100001.
class ProdLojas : public testsupport::Logado
{
protected:
    // the default period of 41 days crosses the year end
    const relogio::Fixo fixo{QDate(2027, 1, 10)};

    void SetUp() override
    {
        // The base goes first because the seed SQL updates store 1 without inserting it, so that
        // row must already be there.
        Logado::SetUp();
        exec(QString::fromUtf8(FixtureProdLojasTest));
    }
    void TearDown() override
    {
        // The window goes before the base is torn down. If the test has already closed it, the
        // QPointer is null and the delete does nothing.
        delete w.data();
        Logado::TearDown();
    }

    // As the product view opens it: the product, the store and the product's fiscal-profile text.
    void abre(qint64 produto, const QString &descricao, const QString &loja)
    {
        // The last two fields are the fiscal-profile text and the operational cost percentage,
        // here 10, which the margin checks of the loading test depend on.
        w = TfrmProdLojas::abre(
            produto,
            {QString::number(produto), descricao, loja, QStringLiteral("|TRIBUTADO 18|18|00|0|2|1|x|x|4|"), Money(10)},
            raiz(), meios());
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->Timer1->isActive());
        EXPECT_EQ(w->Timer1->interval(), 800);
        // Loading is deferred to the timer, so the boxes are filled only after this call. Calling
        // the handler directly spares the test the 800 ms wait.
        w->Timer1Timer();
    }
    void fechado()
    {
        // A widget closed with deferred deletion lives until that event is delivered. No event
        // loop runs between the steps of a test, so the event is pushed through here before the
        // pointer is expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
        EXPECT_EQ(forms::aberta<TfrmProdLojas>(), nullptr);
    }
    // Simulates Enter in a box by calling the handler directly, without keyboard events. The
    // handler takes the key by reference, hence the local variable, and it runs on the currently
    // open window, so one must be open.
    static void enter(QLineEdit *e, const QString &texto, void (TfrmProdLojas::*handler)(QObject *, QChar &))
    {
        e->setText(texto);
        QChar key(13);
        (forms::aberta<TfrmProdLojas>()->*handler)(e, key);
    }
    void vendas(const QString &linhas)
    {
        // Each tuple follows this column order. qtd_vend and qtd_unid are separate figures, and
        // the average tests give them different values on purpose.
        exec(QStringLiteral("INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend) "
                            "VALUES ") +
             linhas);
    }
    // Counts back from the fixed clock: dia(0) is 10/01/2027, dia(40) is 01/12/2026, the first day
    // of the default period, and dia(41) is the day just before it.
    static QString dia(int atras) { return TFuncGerais::Dat_Car(relogio::hoje().addDays(-atras)); }

    QPointer<TfrmProdLojas> w;
};

TEST_F(ProdLojas, AStoreWithoutARowOpensWithTheDefaultsAndGravarCreatesIt)
{
    abre(1001, QStringLiteral("FARINHA TRIGO"), QStringLiteral("02 - LOJA CENTRO"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Regime and state come from the row of store 2, found through the number that starts the text
    // "02 - LOJA CENTRO".
    EXPECT_EQ(w->regime, "3");
    EXPECT_EQ(w->Public_UF, "SP");
    EXPECT_EQ(w->lbl_Id->text(), "1001");
    EXPECT_EQ(w->lbl_descricao->text(), "FARINHA TRIGO");
    EXPECT_EQ(w->edt_PerfFiscal->text(), w->aberto.perfil);
    EXPECT_TRUE(w->ck_Compra->isChecked() && w->ck_Vende->isChecked() && w->ck_Perecivel->isChecked());
    EXPECT_FALSE(w->ck_Fragil->isChecked());
    EXPECT_EQ(w->rg_Localizacao->ItemIndex(), 7);
    EXPECT_EQ(w->rg_Lado->ItemIndex(), 1);
    EXPECT_EQ(w->edt_Venda->text(), "");
    EXPECT_FALSE(w->btnZeraEstoque->isVisible() || w->btnZeraEstoque->isEnabled());

    // decimal boxes in either notation, and empty
    w->edt_Minimo->setText("1.234,56");
    // A dot followed by a comma part groups thousands, while a lone dot is the decimal mark:
    // 1.234,56 is stored as 1234.5600 and 12.5 as 12.5000. The cleared box below is stored as
    // 0.0000 rather than refused.
    w->edt_Ideal->setText("12.5");
    w->edt_quebra->clear();
    w->edt_Rua->setText("RUA 1");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Inserido com Sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Criação Produtos / Loja");
    // concat_ws skips nulls, which would shift the columns after them. The two blank columns are
    // therefore quoted, which also tells the empty dat_exc from the single space in ini_med, and
    // serieu is tested for null explicitly.
    EXPECT_EQ(
        scalar("SELECT concat_ws('|', ativo, id_prod, id_loja, minimo, ideal, quebra_estimada, venda, custunit, "
               "custmed, qtest, custfisc, custmfisc, custadm, dat_cad, alt_data, dat_preco, quote_literal(dat_exc), "
               "flag_alt, usu_alt, compraloja, vendeloja, perecivel, fragil, localizacao, lado, rua, "
               "quote_literal(ini_med), serieu IS NULL) FROM prodext WHERE id_prodext = '000000100102'"),
        "0|1001|2|1234.5600|12.5000|0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|" + Hoje + '|' + Hoje +
            '|' + Hoje + "|''|1|ADMINISTRADOR|1|1|1|0|7|1|RUA 1|' '|t");
    // Creating a row leaves no change log, as there are no earlier values to record.
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    fechado();
}

// The row created on another workstation while the window showed none: with nothing to compare with, the window
// does not alter it without its change log.
TEST_F(ProdLojas, ARowCreatedElsewhereWhileTheWindowShowedNoneIsNotAlteredUnlogged)
{
    abre(1001, QStringLiteral("FARINHA TRIGO"), QStringLiteral("02 - LOJA CENTRO"));
    // Copying an existing row through a temporary table fills the remaining columns without naming
    // them. Only the key, product, store and minimum are changed, so the new row is exactly the
    // one the window believes is absent.
    exec("CREATE TEMP TABLE outra AS SELECT * FROM prodext WHERE id_prodext = '000000100001';"
         "UPDATE outra SET id_prodext = '000000100102', id_prod = 1001, id_loja = 2, minimo = 3;"
         "INSERT INTO prodext SELECT * FROM outra");
    w->edt_Minimo->setText("8");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ERR.Fim de Arquivo ProdExt. Registro não alterado."});
    EXPECT_EQ(dialogs.lastTitle(), "Erro Gravando Tabela ");
    // The other workstation's 3 survives, not the 8 typed here, and the window stays open so that
    // the typed values are not lost.
    EXPECT_EQ(scalar("SELECT minimo FROM prodext WHERE id_prodext = '000000100102'"), "3.0000");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ProdLojas, LoadingShowsTheRowTheMarginsTheLastPurchaseAndTheProductTaxes)
{
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    EXPECT_EQ(w->regime, "1");
    // Boxes drop trailing zeros and use the decimal comma: the stored 6.0000 shows as 6 and 1.2500
    // as 1,25.
    EXPECT_EQ(w->edt_Minimo->text(), "6");
    EXPECT_EQ(w->edt_VendaMedia->text(), "1,25");
    EXPECT_EQ(w->pMediaAnterior, "1,25");
    EXPECT_EQ(w->edt_Abc->text(), "A");
    EXPECT_EQ(w->edt_CompGond->text(), "1,2");
    EXPECT_EQ(w->rg_Localizacao->ItemIndex(), 2);
    EXPECT_EQ(w->rg_Lado->ItemIndex(), 0);
    EXPECT_FALSE(w->ck_Fragil->isChecked());
    // The registration date is the 261101 handed to ins_produto_loja_001 in the seed, not a value
    // set by the later update.
    EXPECT_EQ(w->edt_DatCad->text(), "01/11/2026");
    EXPECT_EQ(w->edt_UltVenda->text(), "01/12/2026");
    EXPECT_EQ(w->edt_AltData->text(), ""); // a blank date is not shown as 30/12/1899
    EXPECT_EQ(w->edt_IniAbc->text(), "01/10/2026");
    EXPECT_EQ(w->edt_FimAbc->text(), "10/10/2026");
    EXPECT_EQ(w->edt_AbcIni->text(), "");
    // The period boxes stay locked until one of the recalculation buttons is clicked.
    EXPECT_FALSE(w->edt_IniAbc->isEnabled() || w->edt_AbcFim->isEnabled());

    // sale 12,50 over unit cost 9, cost with taxes 9,20 and that plus 10 % operational cost (10,12)
    const QStringList margens = {w->edt_MarkupUnit->text(), w->edt_MargemUnit->text(), w->edt_MarkupImpo->text(),
                                 w->edt_MargemImpo->text(), w->edt_CustOper->text(),   w->edt_CustImpOper->text(),
                                 w->edt_MarkupOper->text(), w->edt_MargemOper->text()};
    // Markup is the gain over the cost and margin the gain over the sale price: 3.5 / 9 = 38.8889
    // % and 3.5 / 12.5 = 28 %. The third decimal is cut, not rounded, so 38,88 is expected and not
    // 38,89. With operational cost, 9.2 * 1.1 = 10.12 and 2.38 / 10.12 gives 23,51 %.
    EXPECT_EQ(margens,
              (QStringList{"38,88 %", "28 %", "35,86 %", "26,4 %", "10,00 %", "10,1200", "23,51 %", "19,04 %"}));

    const QStringList compra = {w->edt_Cgcu->text(),       w->edt_Fornecedor->text(), w->edt_Notau->text(),
                                w->edt_OrigemNf->text(),   w->edt_CstNf->text(),      w->edt_CfopNf->text(),
                                w->edt_BaseIcmsNf->text(), w->edt_RedBcNf->text(),    w->edt_PIcmsNf->text(),
                                w->edt_VIcmsNf->text(),    w->edt_FecpNf->text()};
    // The purchase is found by a key joined from supplier, note number and series: 44555667000126,
    // 000012345 and 001 begin the id_nfi of the seeded item, whose last three digits are left
    // over.
    EXPECT_EQ(compra, (QStringList{"44555667000126", "DISTRIBUIDORA NORTE", "000012345", "0", "20", "1102", "100", "10",
                                   "18", "16,2", "2"}));
    // the product's current taxes replace those of the profile text; the profile refuses the ICMS credit
    const QStringList impostos = {w->edt_IcmsProd->text(), w->edt_CstIcmsProd->text(), w->edt_RedBcProd->text(),
                                  w->edt_FecpProd->text(), w->edt_CstPisCofProd->text()};
    // The product stores 4 in cst_piscofins and the box shows 06, so what is displayed is a
    // translated code and not the stored number.
    EXPECT_EQ(impostos, (QStringList{"18", "00", "0", "2", "06"}));
    EXPECT_FALSE(w->ck_CredIcms->isChecked());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ProdLojas, TheLastPurchaseKeyIsMatchedLiterallyAndAnUnmatchedSupplierIsShownMasked)
{
    // "_" would match any character of the stored note number
    exec("UPDATE prodext SET notau = '0000123_5' WHERE id_prodext = '000000100001'");
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    // With no note item found, the supplier is still looked up by the CNPJ in the store row. The
    // name therefore appears, the CNPJ is shown with its punctuation, and the tax boxes stay
    // empty.
    EXPECT_EQ(w->edt_Cgcu->text(), "44.555.667/0001-26");
    EXPECT_EQ(w->edt_Fornecedor->text(), "DISTRIBUIDORA NORTE");
    EXPECT_EQ(w->edt_CfopNf->text() + w->edt_BaseIcmsNf->text() + w->edt_CstNf->text(), "");
}

// The last purchase from a producer registered by CPF: the store row keeps its key (11 digits), the note item its
// 26-character note key; the purchase's taxes and the producer's name are found.
TEST_F(ProdLojas, TheLastPurchaseFromAProducerRegisteredByCpf)
{
    // The item key holds the 11-digit CPF padded with zeros to 14, 00052998224725, while cgcu
    // keeps it bare. The lookup has to pad it before joining note 000000555 and the series.
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('52998224725', 'PRODUTOR RURAL', '1');"
         "INSERT INTO nota_items (id_nfi, loja, id_prod, vbc, redbc, picms, vicms, fecpicms, origem, cst, cfop) "
         "VALUES ('00052998224725000000555001001', '01', 1000, 50, 0, 12, 6, 0, '0', '00', '1102');"
         "UPDATE prodext SET cgcu = '52998224725', notau = '000000555' WHERE id_prodext = '000000100001'");
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    EXPECT_EQ(w->edt_Cgcu->text(), "52998224725");
    EXPECT_EQ(w->edt_Fornecedor->text(), "PRODUTOR RURAL");
    EXPECT_EQ(w->edt_CfopNf->text() + "|" + w->edt_BaseIcmsNf->text() + "|" + w->edt_PIcmsNf->text(), "1102|50|12");
}

TEST_F(ProdLojas, AnAlterationLogsOnlyTheChangedColumnsAndKeepsPriceCostsAndStock)
{
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    // another window starts an alteration of another store row while this one is open
    AntesAlteracao outra;
    // This begins an alteration of product 1002 in store 1. The log expected below must still
    // carry the key and old values of product 1000, so the two alterations may not share their
    // earlier values.
    ASSERT_TRUE(catalog::antesProdExt(dm, "000000100201", outra));

    w->edt_Minimo->setText("8");
    w->edt_Rua->setText("RUA 9");
    w->ck_Fragil->setChecked(true);
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Criação Produtos / Loja");
    // Entries are read in the order they were written, which is not the order of typing. The text
    // of alt_hora is blanked, so only its presence is checked, and a stored blank date is logged
    // as an empty old value.
    EXPECT_EQ(scalar("SELECT string_agg(campo || '=' || CASE WHEN campo = 'alt_hora' THEN '' ELSE de_para END, ';' "
                     "ORDER BY id_log) FROM log_alteracoes WHERE tabela = 'ProdExt' AND operacao = 'A' "
                     "AND codigo = '000000100001' AND usuario = 'ADMINISTRADOR' "
                     "AND complemento = ' Id Prod: 1000 BISCOITO RECHEADO Loja: 01 - LOJA MATRIZ'"),
              "minimo=De: 6.0000 p/ 8.0000;alt_data=De:  p/ " + Hoje +
                  ";alt_hora=;rua=De: RUA 4 p/ RUA 9;fragil=De: 0 p/ 1");
    // Of the columns read here only minimo was edited. Price, costs, stock, dates, series, average
    // and class must come out as seeded.
    EXPECT_EQ(
        scalar("SELECT concat_ws('|', venda, custunit, custmed, custimpo, custfisc, custmfisc, qtest, dat_cad, "
               "dat_preco, ativo, serieu, minimo, media_dia, abc) FROM prodext WHERE id_prodext = '000000100001'"),
        "12.5000|9.0000|9.1000|9.2000|8.8000|8.7000|40.0000|261101|261101|0|001|8.0000|1.2500|A");
    fechado();
}

// A change-log row the database refuses takes the alteration back, and says so; the window stays open.
using ProdLojasLog = testsupport::ComLogRecusado<ProdLojas>;

TEST_F(ProdLojasLog, AnAlterationWhoseLogIsRefusedKeepsTheRow)
{
    // The refusal is armed before the window opens, so the first log row the save tries to write
    // already fails.
    recusaLog();
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    confere({{"alteração",
              [&]
              {
                  w->edt_Minimo->setText("8");
                  dialogs.answerYes();
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado}},
            "Erro Gravando Tabela ");
    // The row update and its log stand or fall together: the 8 is rolled back to 6 once the log
    // cannot be written.
    EXPECT_EQ(scalar("SELECT minimo FROM prodext WHERE id_prodext = '000000100001'"), "6.0000");
    EXPECT_TRUE(w->isVisible());
}

// A note stored on another workstation while the window is open: the alteration keeps the note's costs and stock
// (the cost with taxes only shown in its box) and writes what was typed.
TEST_F(ProdLojas, ANoteStoredWhileTheWindowIsOpenKeepsItsCosts)
{
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    // Shows that the box holds the old 9,2 before the row changes underneath. Had the save written
    // this box back, the new 10.4 would be lost.
    ASSERT_EQ(w->edt_CustImpo->text(), "9,2");
    exec("UPDATE prodext SET custimpo = 10.4, custunit = 10, custmed = 9.6, qtest = 52 "
         "WHERE id_prodext = '000000100001'");
    w->edt_Minimo->setText("8");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(scalar("SELECT concat_ws('|', custimpo, custunit, custmed, qtest, minimo) FROM prodext "
                     "WHERE id_prodext = '000000100001'"),
              "10.4000|10.0000|9.6000|52.0000|8.0000");
}

TEST_F(ProdLojas, OpenedByClassNameTheAlterationIsLoggedAgainstItsOwnRow)
{
    // another product's store row in alteration meanwhile
    AntesAlteracao outra;
    ASSERT_TRUE(catalog::antesProdExt(dm, "000000100201", outra));
    // The window is created from its class name as text, so the registration has to come before
    // CriaForm.
    catalog::registraJanelas();
    TFuncGerais::CriaForm(QStringLiteral("TfrmProdLojas"), false, raiz(), meios(),
                          [](QWidget *j)
                          {
                              // This path does not go through TfrmProdLojas::abre, so the callback
                              // fills in the product and the opening data itself. It must do so
                              // before the timer handler runs, because loading reads them.
                              auto *lojas = qobject_cast<TfrmProdLojas *>(j);
                              lojas->codProduto = 1000;
                              lojas->aberto = {"1000", "BISCOITO RECHEADO", "01 - LOJA MATRIZ", {}, {}};
                          });
    w = forms::aberta<TfrmProdLojas>();
    ASSERT_TRUE(w);
    w->Timer1Timer();
    w->edt_Ideal->setText("24");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(scalar("SELECT string_agg(campo, ',' ORDER BY id_log) FROM log_alteracoes"), "ideal,alt_data,alt_hora");
}

TEST_F(ProdLojas, MarkupAndMarginAreRoundedToFourDecimalsThenCutToTwo)
{
    struct Caso
    {
        Money venda, custo, markup, margem;
    };
    // Raw values carry four decimals, so 333300 is 33.33. In the second case 87.6543 over 100 is
    // -12.3457, cut towards zero to -12.34, and the margin -12.3457 / 87.6543 becomes -14.08. A
    // zero price or a zero cost gives zero for both results, with no division.
    const Caso casos[] = {
        {Money(4), Money(3), Money::fromRaw(333300), Money::fromRaw(250000)},                   // 33.33333 -> 33.33
        {Money::fromRaw(876543), Money(100), Money::fromRaw(-123400), Money::fromRaw(-140800)}, // -12.34567
        {Money(0), Money(3), Money(), Money()},
        {Money(4), Money(0), Money(), Money()},
    };
    for (const Caso &c : casos)
    {
        EXPECT_EQ(catalog::markupCortado(c.venda, c.custo), c.markup) << qPrintable(c.venda.toString());
        EXPECT_EQ(catalog::margemCortada(c.venda, c.custo), c.margem) << qPrintable(c.venda.toString());
    }
    // 9.2 + 9.2 * 12.345 / 100 = 10.335740: rounded once
    EXPECT_EQ(catalog::custoComOperacional(Money::fromRaw(92000), Money::fromRaw(123450)), Money::fromRaw(103357));
}

TEST_F(ProdLojas, TypedDatesOfAPeriod)
{
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    // The first click calculates nothing: it locks the button, opens the two boxes and proposes a
    // period of 41 days ending today.
    w->btc_VendaMediaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe Data Inicial e Final p/ Estatística"});
    EXPECT_EQ(dialogs.lastTitle(), "Recalcular Venda Média");
    EXPECT_FALSE(w->btc_VendaMedia->isEnabled());
    EXPECT_TRUE(w->edt_IniAbc->isEnabled() && w->edt_FimAbc->isEnabled());
    EXPECT_EQ(w->edt_IniAbc->text(), "01/12/2026");
    EXPECT_EQ(w->edt_FimAbc->text(), "10/01/2027");

    // typed and entered: the date is read and the focus moves on
    w->edt_IniAbc->setFocus();
    w->edt_IniAbc->clear();
    // Real key events are used here, unlike in enter(), so the wiring from the box to its handler
    // is covered too. Six digits are read as day, month and two-digit year.
    QTest::keyClicks(w->edt_IniAbc, "150324");
    QTest::keyClick(w->edt_IniAbc, Qt::Key_Return);
    EXPECT_EQ(w->edt_IniAbc->text(), "15/03/2024");

    struct Caso
    {
        // The expected message is the dialog's text and title joined by a bar, or empty when no
        // dialog may appear.
        const char *digitado, *mostrado, *mensagem;
    };
    const char *const invalida = "Data Inválida|Entrada de Dados";
    // Four digits are too few, and 31 February has the right length but does not exist. Both clear
    // the box. The last case leaves 01/03/2024 as the start, which the checks on the end date
    // below rely on.
    const Caso casos[] = {{"010224", "01/02/2024", ""},
                          {"01022024", "01/02/2024", ""},
                          {"1224", "", invalida},
                          {"310224", "", invalida},
                          {"01/03/2024", "01/03/2024", ""}};
    for (const Caso &c : casos)
    {
        dialogs.clear();
        enter(w->edt_IniAbc, QString::fromUtf8(c.digitado), &TfrmProdLojas::Data2);
        EXPECT_EQ(w->edt_IniAbc->text(), QString::fromUtf8(c.mostrado)) << c.digitado;
        QStringList mostrados;
        for (const auto &m : dialogs.shown())
            mostrados << m.text + u'|' + m.title;
        EXPECT_EQ(mostrados.join(u';'), QString::fromUtf8(c.mensagem)) << c.digitado;
    }

    // an end before the start is refused; nothing is asked
    dialogs.clear();
    // 29/02/2024 is a real date in a leap year, so it is turned down only for falling one day
    // before the start.
    enter(w->edt_FimAbc, QStringLiteral("290224"), &TfrmProdLojas::Data2);
    EXPECT_EQ(dialogs.messages(), QStringList{"Data Final deve Ser Maior que Inicial"});
    EXPECT_EQ(dialogs.lastTitle(), "Datas");
    EXPECT_EQ(w->edt_FimAbc->text(), "");

    // a "no" to the question gives the button back and changes nothing
    dialogs.clear();
    dialogs.answerNo();
    // An end equal to the start is accepted as a one-day period. Entering a valid end date is what
    // brings up the question.
    enter(w->edt_FimAbc, QStringLiteral("01032024"), &TfrmProdLojas::Data2);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Gera Nova Estatística de Venda Média ?");
    EXPECT_TRUE(w->btc_VendaMedia->isEnabled());
    EXPECT_FALSE(w->edt_IniAbc->isEnabled() || w->edt_FimAbc->isEnabled());
    EXPECT_EQ(scalar("SELECT fim_med FROM prodext WHERE id_prodext = '000000100001'"), "261010");
}

TEST_F(ProdLojas, TheAverageOverOneDayAndOverTheDefaultPeriod)
{
    // Gives store 2 rows of its own, so that a recalculation reaching beyond store 1 would show up
    // in the last check.
    exec("SELECT ins_produto_loja_001('02', '261101', 'ADMINISTRADOR', '')");
    // Product 1002 sells nothing, so its old average and start date must survive both
    // recalculations.
    exec("UPDATE prodext SET media_dia = 9, ini_med = '250101' WHERE id_prod = 1002 AND id_loja = 1");
    // product 1000: units and quantities sold differ; 1001 sells on one day only; 1002 sells nothing; store 2's
    // sales stay out
    vendas("(1, '" + dia(0) + "', '001', 1000, 3, 7, 70), (1, '" + dia(0) + "', '002', 1000, 1, 1, 10), (1, '" +
           dia(40) + "', '001', 1000, 37, 74, 740), (1, '" + dia(41) + "', '001', 1000, 500, 500, 1), (1, '" + dia(3) +
           "', '001', 1001, 41, 41, 41), (2, '" + dia(0) + "', '001', 1000, 99, 99, 99)");
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    const QStringList recalculo = {"Venda Média do Item Recalculada", "Recalculando agora Todo Período",
                                   "Venda Média dos Itens Recalculada no Período"};

    // one day: today only
    w->btc_VendaMediaClick();
    enter(w->edt_IniAbc, br::formatDate(relogio::hoje()), &TfrmProdLojas::Data2);
    dialogs.clear();
    dialogs.answerYes();
    enter(w->edt_FimAbc, br::formatDate(relogio::hoje()), &TfrmProdLojas::Data2);
    EXPECT_EQ(w->edt_VendaMedia->text(), "8,0000"); // units: 7 + 1 over 1 day
    EXPECT_EQ(dialogs.messages(), recalculo);
    EXPECT_EQ(dialogs.lastTitle(), "Atualização de Venda Média");
    EXPECT_TRUE(w->btc_VendaMedia->isEnabled());
    // The box counts units, 8 over one day, but the column stores quantities, (3 + 1) / 1 = 4.
    // Product 1001 sold nothing today, so it keeps its zero average and blank dates.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', id_prod, media_dia, ini_med, fim_med), ';' ORDER BY id_prod) "
                     "FROM prodext WHERE id_loja = 1"),
              "1000|4.0000|" + dia(0) + '|' + dia(0) + ";1001|0.0000| | ;1002|9.0000|250101| ");

    // the default period: 41 days, today included
    w->btc_VendaMediaClick();
    // The second click has put the default dates back over the one-day period, so the boxes' own
    // text is entered again unchanged.
    enter(w->edt_IniAbc, w->edt_IniAbc->text(), &TfrmProdLojas::Data2);
    dialogs.clear();
    dialogs.answerYes();
    enter(w->edt_FimAbc, w->edt_FimAbc->text(), &TfrmProdLojas::Data2);
    EXPECT_EQ(w->edt_VendaMedia->text(), "2,0000"); // 82 units / 41
    EXPECT_EQ(dialogs.messages(), recalculo);
    // The quantity average is 41 / 41 = 1 for product 1000, and the same for 1001, whose 41 were
    // sold on a single day: the divisor is the length of the period, not the number of days with
    // sales.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', id_prod, media_dia, ini_med, fim_med), ';' ORDER BY id_prod) "
                     "FROM prodext WHERE id_loja = 1"),
              "1000|1.0000|" + dia(40) + '|' + dia(0) + ";1001|1.0000|" + dia(40) + '|' + dia(0) +
                  ";1002|9.0000|250101| ");
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE id_loja = 2 AND media_dia <> 0"), "0");
}

TEST_F(ProdLojas, AProductWithoutSalesShowsZeroAndKeepsItsStoredAverage)
{
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    w->btc_VendaMediaClick();
    dialogs.clear();
    dialogs.answerYes();
    enter(w->edt_FimAbc, w->edt_FimAbc->text(), &TfrmProdLojas::Data2);
    EXPECT_EQ(w->edt_VendaMedia->text(), "0,0000");
    EXPECT_EQ(dialogs.messages(), (QStringList{"Produto sem Movimento no Período", "Recalculando agora Todo Período",
                                               "Venda Média dos Itens Recalculada no Período"}));
    EXPECT_EQ(dialogs.shown()[1].title, "ERP Velquor");
    // The box falls to zero, but the row keeps 1.2500 and its start date 261001, read here as one
    // joined text.
    EXPECT_EQ(scalar("SELECT media_dia || ini_med FROM prodext WHERE id_prodext = '000000100001'"), "1.2500261001");
}

TEST_F(ProdLojas, AbcClassesAndTheClassBoxFollowsTheRecalculation)
{
    struct Caso
    {
        int v1000, v1001, v1002;
        const char *classes;
    };
    // Out of a total of 100, the first case runs up to 50, 80 and 100, giving A, A and C. In the
    // second, the two products tied at 45 reach 90 together and both get B, while the 10 that
    // completes the total gets C.
    const Caso casos[] = {{50, 30, 20, "A,A,C"}, {45, 10, 45, "B,C,B"}};
    for (const Caso &c : casos)
    {
        exec("DELETE FROM vendas");
        // The sale of 1000 in store 2 would swamp the shares if it were counted, turning the
        // expected classes around.
        vendas(QStringLiteral("(1, '%1', '001', 1000, 1, 1, %2), (1, '%1', '001', 1001, 1, 1, %3), "
                              "(1, '%1', '001', 1002, 1, 1, %4), (2, '%1', '001', 1000, 1, 1, 1000)")
                   .arg(dia(1))
                   .arg(c.v1000)
                   .arg(c.v1001)
                   .arg(c.v1002));
        abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
        w->btc_AbcClick();
        EXPECT_FALSE(w->btc_Abc->isEnabled());
        enter(w->edt_AbcIni, w->edt_AbcIni->text(), &TfrmProdLojas::Data2);
        dialogs.clear();
        dialogs.answerYes();
        // The end box of the ABC period has its own handler, Data3. The start box shares Data2
        // with the average period.
        enter(w->edt_AbcFim, w->edt_AbcFim->text(), &TfrmProdLojas::Data3);
        EXPECT_EQ(dialogs.messages(), QStringList{"ABC dos Itens Recalculado no Período"});
        EXPECT_EQ(dialogs.lastTitle(), "Atualização de Venda ABC");
        EXPECT_EQ(scalar("SELECT string_agg(abc, ',' ORDER BY id_prod) FROM prodext WHERE id_loja = 1"), c.classes);
        EXPECT_EQ(w->edt_Abc->text(), QString::fromLatin1(c.classes).left(1));

        // saving afterwards keeps the new class with the new period
        dialogs.clear();
        dialogs.answerYes();
        w->btnSalvarClick();
        // The window loaded its row before the recalculation, so a save could write back the old
        // class and blank dates. The row must instead hold the new class with the default period.
        EXPECT_EQ(scalar("SELECT abc || ini_abc || fim_abc FROM prodext WHERE id_prodext = '000000100001'"),
                  QString::fromLatin1(c.classes).left(1) + dia(40) + dia(0));
        // Saving closes the window. It has to be really gone before the next round, since opening
        // again would otherwise return the same window.
        fechado();
    }
}

TEST_F(ProdLojas, AbcOverSalesWorthNothingFailsAndIsLogged)
{
    // The only sale is worth 0, so the total is 0 and no share of it can be worked out.
    vendas("(1, '" + dia(1) + "', '001', 1000, 1, 1, 0)");
    abre(1000, QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("01 - LOJA MATRIZ"));
    w->btc_AbcClick();
    dialogs.clear();
    dialogs.answerYes();
    enter(w->edt_AbcFim, w->edt_AbcFim->text(), &TfrmProdLojas::Data3);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Sem Conexão com Banco de Dados", "Tente Novamente"}));
    EXPECT_EQ(dialogs.lastTitle(), "Leitura Vendas");
    EXPECT_TRUE(w->btc_Abc->isEnabled());
    // The user sees only a general message, while the table erros receives the calling step and
    // the operation that failed.
    EXPECT_EQ(scalar("SELECT chamada || '|' || erro FROM erros"),
              "Erro Gravação ABC Vendas, ProdLojas|UpDate ABC de Vendas");
    // The class A and the blank start date are as seeded, so the failed recalculation left nothing
    // half written.
    EXPECT_EQ(scalar("SELECT abc || ini_abc FROM prodext WHERE id_prodext = '000000100001'"), "A ");
}

TEST_F(ProdLojas, AMissingStoreIsReportedAndOnlyOneWindowIsOpen)
{
    abre(1001, QStringLiteral("FARINHA TRIGO"), QStringLiteral("07 - LOJA FECHADA"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Loja Não Encontrada"});
    EXPECT_EQ(dialogs.lastTitle(), "Erro Lendo Tabela");
    // A store that cannot be found does not stop the window from opening: the regime falls back to
    // 0.
    EXPECT_EQ(w->regime, "0");
    // Asking for another product while the window is open returns the existing window instead of
    // creating a second one.
    EXPECT_EQ(TfrmProdLojas::abre(1000, {}, raiz(), meios()), w.data());
}
} // namespace
