/*
 * Drives the quotation window, its editor and its search against a test database, and compares
 * what the windows show with what the tables orca and orca_itens hold. The fixture lays down
 * stores, customers, products and report layouts and fixes the day; most tests then type a
 * quotation with `preenche` and save it with `grava`. The saved id leads into the other windows,
 * either through the editor's constructor or through the scripted answer of the search. Answers
 * must be queued in `dialogs` before the click that asks for them, and tests clear the messages
 * before the step whose messages they check.
 */
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "sales/orcamentos/frm_OrcaCons.h"
#include "sales/orcamentos/frm_Orcamento.h"
#include "sales/orcamentos/frm_OrcamentoAlt.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orcamentos::totalItem;

namespace
{
// The result is dereferenced at once, so the text must be a number that Money can read, written
// with a decimal point and not the comma of the windows.
Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t));
}

// -layout keeps the columns of a row on one line, and simplified() turns each run of blanks and
// line breaks into one space. A printed row can then be looked up as plain text such as `101 ARROZ
// 5KG 3,33 2,99`.
QString textoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Counts from the fixed day of the fixture, in the form the search fields show: dia(-5) is
// 26/12/26.
QString dia(int deslocamento)
{
    return relogio::hoje().addDays(deslocamento).toString(QStringLiteral("dd/MM/yy"));
}

// GoogleTest builds a new object for each test, so the fixed clock, the temporary folder and the
// report module are not shared between tests. The clock is a member and therefore already holds
// when SetUp runs.
class Orcamentos : public testsupport::Logado
{
protected:
    // a quotation is dated today; the search opens on the last 30 days
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    // The base class goes first, since the inserts below need its database. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        Logado::SetUp();
        // Customers are keyed by 14 digits, so the CPF 111.222.333-96 is stored as 00011122233396.
        // Store 2 is left without a CNPJ, which the reprint test relies on. Product 103 has no
        // prodext row and so no store price; the tests that add it type one.
        exec("UPDATE lojas SET cnpj='11222333000181', razao_soc='LOJA UM LTDA' WHERE id_loja=1;"
             "INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'LOJA 02', 'LOJA DOIS LTDA');"
             "INSERT INTO fornecclientes (id_cnpj, razaosocial, endereco, numero, complemento) VALUES "
             "('00011122233396', 'JOSE DA SILVA', 'RUA A', '10', 'CASA'), "
             "('12345678000195', 'MERCADO BOM', 'AV B', '20', '');"
             "INSERT INTO produtos (id_produto, descricao) VALUES (101, 'ARROZ 5KG'), (102, 'FEIJAO 1KG'), "
             "(103, 'SAL 1KG');"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda) VALUES ('000000010101', 101, 1, 2.99), "
             "('000000010201', 102, 1, 10), ('000000010102', 101, 2, 3.5);");
        entra(usuarioLogado());
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir("Relatorios");
        const QString origem = qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/";
        for (const char *t : {"Rel_Orcamento.fr3", "Rel_Orcamento-2.fr3"})
            ASSERT_TRUE(QFile::copy(origem + t, pasta.path() + "/Relatorios/" + t));
        // The report module has a connection of its own, which must point to the same database as
        // the windows.
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
        // The print test looks for this version in the PDF as `Ver.2.4.1`.
        configuracao().versao = "2.4.1";
    }
    void TearDown() override
    {
        // The variable belongs to the process and not to the fixture, so it would otherwise still
        // name this test's folder in the next test.
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    // Sets the text and calls the key handler with character 13, as Enter would. The handler is
    // picked by comparing pointers; an edit outside these four would receive the text only.
    static void enter(TfrmOrcamento &w, QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        QChar k(13);
        if (e == w.entrada->edt_CnpjFab)
            w.edt_CnpjFabKeyPress(e, k);
        else if (e == w.edtValidade)
            w.edtValidadeKeyPress(e, k);
        else if (e == w.entrada->edt_IdProd)
            w.entrada->edt_IdProdKeyPress(e, k);
        else if (e == w.entrada->edtValor)
            w.entrada->edtValorKeyPress(e, k);
    }
    // The order matters: Enter on the product brings its name and store price, so quantity and
    // value are filled in afterwards. With `valor` left empty the loaded price stays, as with 101
    // at 2,99. The button then adds the row.
    static void item(orcamentos::EntradaOrcamento &w, const QString &id, const QString &qtde, const QString &valor = {})
    {
        w.edt_IdProd->setText(id);
        QChar k(13);
        w.edt_IdProdKeyPress(w.edt_IdProd, k);
        w.edt_Qtde->setText(qtde);
        if (!valor.isEmpty())
            w.edtValor->setText(valor);
        w.edtValorKeyPress(w.edtValor, k);
        w.btn_IncItem->click();
    }
    // A new quotation of JOSE DA SILVA at store 01 with two items, valid until 31/12/26.
    void preenche(TfrmOrcamento &w)
    {
        w.show();
        w.btnNovoClick();
        enter(w, w.entrada->edt_CnpjFab, "111.222.333-96");
        // Typed without Enter, so the field still holds the bare digits when the quotation is
        // saved, and saving has to read them as they are.
        w.edtValidade->setText("311226");
        // 3,33 x 2,99 gives 9,95 and 0,33 x 10,00 gives 3,30, the 13,25 that many of the tests
        // below expect.
        item(*w.entrada, "101", "3,33");
        item(*w.entrada, "102", "0,33");
    }
    // Queues the answers in the order the questions come: the confirmation, then whether to print.
    // Answers the highest id in orca, which is the new quotation as long as this save was the last
    // insert, and 0 when the table is empty.
    int grava(TfrmOrcamento &w, bool imprime = false)
    {
        dialogs.answerYes(); // "Confirma Gravação ?"
        imprime ? dialogs.answerYes() : dialogs.answerNo();
        w.btnSalvarClick();
        return scalar("SELECT coalesce(max(id_orca),0) FROM orca").toInt();
    }
    // The search answers `id` for the quotation window.
    void escolhe(int id)
    {
        // The choice travels in pId_Orcamento and not in the dialog's result, which is 0 even when
        // an id was chosen. The cast is unchecked, so the next modal dialog must be the search.
        dialogs.answerModal(
            [id](QDialog *d)
            {
                static_cast<TfrmOrcaCons *>(d)->pId_Orcamento = id;
                return 0;
            });
    }
    QTemporaryDir pasta;
    TDataModule1R relatorios;
};

TEST_F(Orcamentos, ItemTotalRoundsToTheTenThousandthThenCutsToTheCent)
{
    struct Caso
    {
        const char *preco, *qtde, *total;
    };
    // 2.99 x 3.33 is 9.9567, which rounding to the cent would make 9.96 and cutting makes 9.95.
    // 1.25 x 1.2345 is 1.543125, then 1.5431, then 1.54. Half a unit at 0.01 is 0.005 and falls to
    // zero.
    for (const Caso &c : {Caso{"2.99", "3.33", "9.95"}, Caso{"10", "0.33", "3.30"}, Caso{"0.01", "0.5", "0.00"},
                          Caso{"1.25", "1.2345", "1.54"}})
        EXPECT_EQ(totalItem(m(c.preco), m(c.qtde)), m(c.total)) << c.preco << " x " << c.qtde;
}

TEST_F(Orcamentos, ItemsFillTheGridAndOnlyZeroTotalsAreAnEmptyQuotation)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    // The last column is for the id of the stored item and stays empty until the quotation is read
    // from the database.
    EXPECT_EQ(w.StringGrid->Rows(1), (QStringList{"101", "ARROZ 5KG", "3,33", "2,99", "9,95", ""}));
    EXPECT_EQ(w.StringGrid->Rows(2), (QStringList{"102", "FEIJAO 1KG", "0,33", "10,00", "3,30", ""}));
    EXPECT_EQ(w.entrada->edt_TotalNota->text(), "13,25");
    // the same product again replaces its row
    dialogs.clear();
    item(*w.entrada, "101", "1");
    EXPECT_EQ(dialogs.messages(), QStringList{"Item já Cadastrado, será alterado"});
    EXPECT_EQ(w.StringGrid->Rows(1).mid(2, 3), (QStringList{"1", "2,99", "2,99"}));
    // The replaced row counts once: 2,99 + 3,30. Had the old 9,95 stayed in the sum, the total
    // would be 16,24.
    EXPECT_EQ(w.entrada->edt_TotalNota->text(), "6,29");

    TfrmOrcamento v(raiz(), meios());
    v.show();
    v.btnNovoClick();
    enter(v, v.entrada->edt_CnpjFab, "11122233396");
    // 0,5 x 0,01 cuts to 0,00, so the grid has a row and the quotation still counts as empty.
    item(*v.entrada, "101", "0,5", "0,01");
    dialogs.clear();
    v.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Orçamento Vazio"});
    EXPECT_EQ(scalar("SELECT count(*) FROM orca"), "0");
}

TEST_F(Orcamentos, CustomerCheckPadsACpfAndRefusesAnUnknownOne)
{
    TfrmOrcamento w(raiz(), meios());
    w.show();
    w.btnNovoClick();
    enter(w, w.entrada->edt_CnpjFab, "111.222.333-96");
    // The 11 digits were padded with zeros to 14 and are shown in the CNPJ mask; the customer is
    // found under the padded number.
    EXPECT_EQ(w.entrada->edt_CnpjFab->text(), "00.011.122/2333-96");
    EXPECT_EQ(w.entrada->edt_RazaoFab->text(), "JOSE DA SILVA");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    enter(w, w.entrada->edt_CnpjFab, "99988877714");
    EXPECT_EQ(dialogs.messages(), (QStringList{"Fornecedor não Cadastrado", "Informe Corretamente o Fornecedor"}));
    EXPECT_EQ(dialogs.lastTitle(), "Cnpj Fornecedor");
    // a number registered nowhere keeps a CPF's 11 digits
    EXPECT_EQ(w.entrada->edt_CnpjFab->text(), "999.888.777-14");
    EXPECT_TRUE(w.entrada->edt_RazaoFab->text().isEmpty());

    // saving with that customer is refused
    w.edtValidade->setText("311226");
    item(*w.entrada, "101", "1");
    // Drops the two messages of the Enter above, so the ones compared next can only come from the
    // save.
    dialogs.clear();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Fornecedor não Cadastrado", "Informe Corretamente o Fornecedor"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM orca"), "0");
}

TEST_F(Orcamentos, SavedQuotationComesBackWholeAndIsNotSavedTwice)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    const int id = grava(w);
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravado com Sucesso"});
    // The change of pBotao to NUL and the disabled product field show that the window no longer
    // takes input for this quotation.
    EXPECT_EQ(w.pBotao, "NUL");
    EXPECT_EQ(w.entrada->pId_Orca, id);
    EXPECT_FALSE(w.entrada->edt_IdProd->isEnabled());
    // Dates are stored as YYMMDD and the total with four decimals, unlike the 31/12/26 and 13,25
    // on the screen.
    EXPECT_EQ(scalar("SELECT id_loja||'|'||cnpj_cli||'|'||data_orca||'|'||vl_total||'|'||dat_limite FROM orca"),
              "1|00011122233396|261231|13.2500|261231");
    EXPECT_EQ(scalar("SELECT string_agg(id_orca_fk||'/'||id_loja||'/'||id_prod||'/'||venda||'/'||qtde, ' ' "
                     "ORDER BY id_prod) FROM orca_itens"),
              QString("%1/1/101/2.9900/3.3300 %1/1/102/10.0000/0.3300").arg(id));
    // "Gravar" again stores nothing more
    w.btnSalvarClick();
    EXPECT_EQ(scalar("SELECT count(*) FROM orca"), "1");

    // A second window starts without the first one's state, so what it shows must have come from
    // the database.
    TfrmOrcamento c(raiz(), meios());
    c.show();
    escolhe(id);
    c.SpeedButton1Click();
    EXPECT_EQ(c.entrada->pId_Orca, id);
    EXPECT_EQ(c.entrada->cmb_Loja->currentText().left(2), "01");
    EXPECT_EQ(c.entrada->edt_CnpjFab->text(), "00.011.122/2333-96");
    EXPECT_EQ(c.entrada->edt_RazaoFab->text(), "JOSE DA SILVA");
    EXPECT_EQ(c.entrada->edt_TotalNota->text(), "13,25");
    // The table holds only the two items of this quotation, so the lowest and highest ids are
    // those of the first and second row.
    const QString it1 = scalar("SELECT min(id_orca_it) FROM orca_itens");
    const QString it2 = scalar("SELECT max(id_orca_it) FROM orca_itens");
    EXPECT_EQ(c.StringGrid->Rows(1), (QStringList{"101", "ARROZ 5KG", "3,33", "2,99", "9,95", it1}));
    EXPECT_EQ(c.StringGrid->Rows(2), (QStringList{"102", "FEIJAO 1KG", "0,33", "10,00", "3,30", it2}));
    EXPECT_EQ(c.pBotao, "NUL");
}

// Refused items are logged and say "Erro InsOrca ..."; a refused header says only its words after "Sem Conexão ".
// Either stores nothing and keeps the typing.
TEST_F(Orcamentos, ItemsRefusedByTheDatabaseLeaveNoHeader)
{
    // One function serves both cases: TG_TABLE_NAME puts the refusing table into the text, so the
    // header's refusal reads `orca recusado`.
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION '% recusado', TG_TABLE_NAME; END $$");
    const struct
    {
        const char *tabela, *mensagem, *registros;
    } casos[] = {
        {"orca_itens", "Erro InsOrca Cheque Internet/Firewall", "1"},
        {"orca", "Sem Conexão orca recusado", "0"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.tabela);
        // The log is emptied in each round so its count belongs to this case alone, and the
        // trigger is dropped at the end of the round so the next case meets only its own.
        exec(QStringLiteral("DELETE FROM erros; CREATE TRIGGER recusa BEFORE INSERT ON %1 FOR EACH ROW "
                            "EXECUTE FUNCTION recusa()")
                 .arg(QLatin1String(c.tabela)));
        TfrmOrcamento w(raiz(), meios());
        preenche(w);
        dialogs.clear();
        // One answer is enough: the save is confirmed, and it fails before the question about
        // printing.
        dialogs.answerYes();
        w.btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
        // In the first case orca itself accepts the insert, so a count of 0 means the header was
        // undone together with the refused items.
        EXPECT_EQ(scalar("SELECT count(*) FROM orca"), "0");
        EXPECT_EQ(w.pBotao, "INC");
        EXPECT_EQ(scalar("SELECT count(*) FROM erros WHERE chamada LIKE 'Erro Orcamento InsOrca%'"), c.registros);
        exec(QStringLiteral("DROP TRIGGER recusa ON ") + QLatin1String(c.tabela));
    }
}

TEST_F(Orcamentos, ValidityOfSixOrEightDigitsIsTheSameDay)
{
    // StrToDataInv turns the accepted date into YYMMDD, so the four ways of typing it can be
    // compared with one value.
    for (const QString t : {"311226", "31122026", "31/12/2026", "31/12/26"})
        EXPECT_EQ(TFuncGerais::StrToDataInv(TfrmOrcamento::validade(t)), "261231") << qPrintable(t);
    // February has no day 31: eight well-formed digits still give an empty text when the day does
    // not exist.
    EXPECT_EQ(TfrmOrcamento::validade("31022026"), "");
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    enter(w, w.edtValidade, "31122026");
    // Enter rewrites the field in the short form, whichever length was typed.
    EXPECT_EQ(w.edtValidade->text(), "31/12/26");
    grava(w);
    EXPECT_EQ(scalar("SELECT dat_limite FROM orca"), "261231");
    enter(w, w.edtValidade, "320126");
    EXPECT_EQ(dialogs.lastMessage(), "Data Inválida");
}

// The product look-up of the quotation and of its editor: the product taken there fills the item's id and name.
TEST_F(Orcamentos, TheProductLookUpFillsTheItem)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    const int id = grava(w);
    TfrmOrcamentoAlt e(id, raiz(), meios());
    e.show();
    // After the save the window's product field is disabled, so a new quotation is begun to make
    // the look-up available again. The editor needed that saved quotation to open.
    w.btnNovoClick();
    for (orcamentos::EntradaOrcamento *entrada : {w.entrada.get(), e.entrada.get()})
    {
        dialogs.clear();
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *c = qobject_cast<TfrmConsProd *>(d);
                EXPECT_NE(c, nullptr);
                // qobject_cast gives null when some other dialog opened. The EXPECT reports it and
                // the test goes on without touching the pointer.
                if (c)
                {
                    c->edt_RetornaId->setText(QStringLiteral("103"));
                    c->edt_Id->setText(QStringLiteral("103"));
                    c->edt_Desc->setText(QStringLiteral("SAL 1KG"));
                }
                return int(QDialog::Accepted);
            });
        // click() on a disabled button does nothing, so the look-up would never open; the ASSERT
        // stops the test there.
        ASSERT_TRUE(entrada->btn_ConsProd->isEnabled());
        entrada->btn_ConsProd->click();
        EXPECT_EQ(entrada->edt_IdProd->text() + u'|' + entrada->edt_DescProd->text(), "103|SAL 1KG");
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(Orcamentos, EditorWritesEachItemAndTheTotalAtOnce)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    const int id = grava(w);
    dialogs.clear();

    TfrmOrcamentoAlt e(id, raiz(), meios());
    e.show();
    EXPECT_EQ(e.edt_IdOrcamento->text(), QString::number(id));
    EXPECT_FALSE(e.entrada->edt_CnpjFab->isEnabled());
    EXPECT_EQ(e.pBotao, "ALT");
    item(*e.entrada, "101", "2");
    // The editor does not replace a stored item as the quotation window does: it asks for the item
    // to be removed first, and the table keeps its two rows.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Item já Cadastrado, será alterado", "Item já Cadastrado, Exclua p/ Reincluir"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM orca_itens"), "2");

    dialogs.clear();
    item(*e.entrada, "103", "2", "1,50");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const QString novo = scalar("SELECT id_orca_it FROM orca_itens WHERE id_prod=103");
    EXPECT_EQ(e.StringGrid->Rows(3), (QStringList{"103", "SAL 1KG", "2", "1,50", "3,00", novo}));
    // 13.25 + 2 x 1.50 is already stored, although no save button was pressed.
    EXPECT_EQ(scalar("SELECT vl_total FROM orca"), "16.2500");

    // the new row removed again leaves no item behind
    e.StringGrid->setRow(3);
    dialogs.answerYes();
    e.entrada->StringGridDblClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Item Excluído"});
    EXPECT_EQ(scalar("SELECT count(*) FROM orca_itens WHERE id_prod=103"), "0");

    // a loaded item removed, then "Sair" writes the total
    e.StringGrid->setRow(2);
    dialogs.answerYes();
    e.entrada->StringGridDblClick();
    e.btnDesfazClick();
    // With 103 and 102 gone only 101 remains, and the stored total matches its 9,95.
    EXPECT_EQ(scalar("SELECT string_agg(id_prod::text, ',') FROM orca_itens"), "101");
    EXPECT_EQ(scalar("SELECT vl_total FROM orca"), "9.9500");
    EXPECT_EQ(e.entrada->edt_TotalNota->text(), "9,95");
}

// The new total kept with an item, refused: the total's own text ("Update"), the item not stored.
TEST_F(Orcamentos, EditorTellsARefusedTotalFromARefusedItem)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    const int id = grava(w);
    // Created after the save and only for updates of orca, so the quotation can still be saved and
    // loaded, and the first thing refused is the total written with the new item.
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'total recusado'; END $$;"
         "CREATE TRIGGER recusa BEFORE UPDATE ON orca FOR EACH ROW EXECUTE FUNCTION recusa()");
    dialogs.clear();
    TfrmOrcamentoAlt e(id, raiz(), meios());
    e.show();
    item(*e.entrada, "103", "2", "1,50");
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro Update Cheque Internet/Firewall"});
    // Still two items and the old total: the insert of the item was undone along with the refused
    // update.
    EXPECT_EQ(scalar("SELECT count(*) || ' ' || (SELECT vl_total FROM orca) FROM orca_itens"), "2 13.2500");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros WHERE chamada LIKE 'Erro OrcamentoAlt Update%'"),
              "1");
    // Row 3 would have been the new item; the grid must not show one that was not stored.
    EXPECT_EQ(e.StringGrid->Cells(0, 3), "");
}

// A product deleted by another workstation after the editor read it: the item is refused with the server's text,
// nothing stored, the total as it was.
TEST_F(Orcamentos, EditorRefusesAnItemWhoseProductWasDeletedMeanwhile)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    const int id = grava(w);
    dialogs.clear();

    TfrmOrcamentoAlt e(id, raiz(), meios());
    e.show();
    // The steps of `item` are written out here because the deletion has to fall between the Enter
    // that reads the product and the click that stores the item.
    e.entrada->edt_IdProd->setText("103");
    QChar k(13);
    e.entrada->edt_IdProdKeyPress(e.entrada->edt_IdProd, k);
    exec("DELETE FROM produtos WHERE id_produto = 103");
    e.entrada->edt_Qtde->setText("2");
    e.entrada->edtValor->setText("1,50");
    e.entrada->edtValorKeyPress(e.entrada->edtValor, k);
    e.entrada->btn_IncItem->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto não cadastrado: 103"});
    EXPECT_EQ(scalar("SELECT count(*) || '|' || (SELECT vl_total FROM orca) FROM orca_itens"), "2|13.2500");
    EXPECT_EQ(e.StringGrid->Cells(0, 3), "");
}

TEST_F(Orcamentos, AlterOpensTheEditorAndShowsTheNewTotal)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    const int id = grava(w);
    // The whole script is queued before the one click that uses it: the search answers the id, the
    // change is confirmed, the editor opens, and the last yes is taken inside the editor by the
    // double click that removes the row.
    escolhe(id);
    dialogs.answerYes(); // "Deseja Alterar ?"
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *e = static_cast<TfrmOrcamentoAlt *>(d);
            e->show();
            e->resize(1366, 768);
            testsupport::fotografa(e, QStringLiteral("TfrmOrcamentoAlt"));
            // Row 1 is product 101 at 9,95; without it the quotation is worth 3,30.
            e->StringGrid->setRow(1);
            e->entrada->StringGridDblClick();
            e->btnSalvarClick();
            return 0;
        });
    dialogs.answerYes(); // "Deseja Realmente Excluir o Item ?"
    w.btnEditarClick();
    // The editor's answer was 0, and the quotation window shows the new items and total all the
    // same.
    EXPECT_EQ(w.entrada->edt_TotalNota->text(), "3,30");
    EXPECT_EQ(w.StringGrid->Rows(1).first(), "102");
    EXPECT_EQ(scalar("SELECT vl_total FROM orca"), "3.3000");
}

TEST_F(Orcamentos, SearchByDatesAndCustomer)
{
    // Writes a header directly, without items, and answers its id as text for comparison with the
    // grid. Dat_Car supplies the date in the stored form.
    auto orca = [&](int dias, const QString &cnpj, const QString &total)
    {
        exec(QString("INSERT INTO orca (id_loja, cnpj_cli, data_orca, vl_total, dat_limite) VALUES (1, '%1', '%2', %3, "
                     "'991231')")
                 .arg(cnpj, TFuncGerais::Dat_Car(relogio::hoje().addDays(dias)), total));
        return scalar("SELECT max(id_orca) FROM orca");
    };
    // With the day fixed at 31/12/26 these fall on 26/12, 21/11 and 31/12. Only the second lies
    // outside the default search, which begins on 01/12/26.
    const QString q1 = orca(-5, "00011122233396", "10.5");
    const QString q2 = orca(-40, "12345678000195", "7");
    const QString q3 = orca(0, "12345678000195", "1");
    struct Caso
    {
        QString ini, fim, cliente, mensagem;
        QStringList ids;
    };
    // In order: no dates means the default period; a start after the end is refused; a start alone
    // searches that one day; a CPF of 11 digits finds the customer stored with 14; and dates and
    // customer narrow the result together.
    const QList<Caso> casos{
        {"", "", "", "", {q1, q3}},
        {dia(-5), dia(-40), "", "Informe as Datas Corretamente", {}},
        {dia(-40), "", "", "", {q2}},
        {"", "", "11122233396", "", {q1}},
        {dia(-60), dia(0), "12345678000195", "", {q2, q3}},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        TfrmOrcaCons s(raiz(), meios());
        s.show();
        s.edtDtIni->setText(c.ini);
        s.edtDtFim->setText(c.fim);
        s.edt_CnpjFab->setText(c.cliente);
        s.btn_IncItemClick();
        QStringList ids;
        // Row 0 holds the headings. An empty first cell ends the list, since a search without
        // results still leaves rows in the grid.
        for (int r = 1; r < s.StringGrid->RowCount() && !s.StringGrid->Cells(0, r).isEmpty(); ++r)
            ids << s.StringGrid->Cells(0, r);
        EXPECT_EQ(ids, c.ids) << qPrintable(c.ini + "|" + c.fim + "|" + c.cliente);
        EXPECT_EQ(dialogs.messages(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        if (c.ini.isEmpty())
        {
            EXPECT_EQ(s.edtDtIni->text() + " " + s.edtDtFim->text(), "01/12/26 31/12/26");
        }
        if (c.fim.isEmpty() && !c.ini.isEmpty())
        {
            EXPECT_EQ(s.edtDtFim->text(), c.ini);
        }
    }
    TfrmOrcaCons s(raiz(), meios());
    s.show();
    s.btn_IncItemClick();
    EXPECT_EQ(s.StringGrid->Rows(1), (QStringList{q1, "1", "00011122233396", "JOSE DA SILVA", dia(-5), "10.5000"}));
    // A finished search chooses nothing by itself: the id stays 0 until a row is selected.
    EXPECT_EQ(s.pId_Orcamento, 0);
    s.StringGrid->setRow(2);
    EXPECT_EQ(s.pId_Orcamento, q3.toInt());
    // a new search forgets the row of the grid it replaced
    s.edtDtIni->setText(dia(-40));
    s.edtDtFim->setText(dia(-40));
    s.btn_IncItemClick();
    EXPECT_EQ(s.pId_Orcamento, 0);
    // eleven zeros and Enter empty the customer
    s.edt_CnpjFab->setText("00000000000");
    QChar k(13);
    s.edt_CnpjFabKeyPress(s.edt_CnpjFab, k);
    EXPECT_TRUE(s.edt_CnpjFab->text().isEmpty());
    // a search closed without a choice gives nothing to the quotation window
    TfrmOrcamento w(raiz(), meios());
    w.show();
    escolhe(0);
    dialogs.clear();
    w.SpeedButton1Click();
    EXPECT_EQ(w.entrada->pId_Orca, 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Orcamentos, DeletionRemovesItemsAndHeaderTogether)
{
    TfrmOrcamento w(raiz(), meios());
    preenche(w);
    const int id = grava(w);
    // A second quotation of another customer, which must survive and so shows that the deletion is
    // limited to the selected one.
    exec("INSERT INTO orca (id_loja, cnpj_cli, data_orca, vl_total, dat_limite) VALUES (1, '12345678000195', "
         "'260101', 1, '260101')");
    dialogs.clear();
    dialogs.answerYes(); // "Deseja Excluir o Registro :"
    dialogs.answerYes(); // "Confirma Exclusão ?"
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Orçamento Excluído"});
    EXPECT_EQ(scalar(QString("SELECT count(*) FROM orca WHERE id_orca=%1").arg(id)), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM orca_itens"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM orca"), "1");
    EXPECT_TRUE(w.entrada->edt_CnpjFab->text().isEmpty());
    EXPECT_EQ(w.StringGrid->Cells(0, 1), "");

    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerYes();
    // The deletion emptied the window, so there is no quotation to act on and the request to
    // consult one is the only message.
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Consulte p/Selecionar um Orçamento"});
}

TEST_F(Orcamentos, BothPrintsCarryTheStoreTheChainAndTheVersion)
{
    TfrmOrcamento w(raiz(), meios());
    w.saidaPdf = pasta.path() + "/apos.pdf";
    w.show();
    // Nothing has been typed or loaded yet, so printing is refused and asks for a quotation to be
    // selected.
    w.SpeedButton2Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Consulte p/Selecionar um Orçamento"});
    dialogs.clear();

    preenche(w);
    // The second answer is yes this time, so the save itself prints to `saidaPdf`.
    const int id = grava(w, true);
    const QString apos = textoPdf(w.saidaPdf);
    for (const QString &t :
         {QString("LOJA 01"), QString("Orçamento Nº %1").arg(id), QString("11222333000181 - LOJA UM LTDA"),
          QString("Ver.2.4.1"), QString("00011122233396 - JOSE DA SILVA"), QString("RUA A, 10 CASA"),
          QString("101 ARROZ 5KG 3,33 2,99"), QString("102 FEIJAO 1KG 0,33 10,00"),
          QString("Total do Orçamento: 13,25")})
        EXPECT_TRUE(apos.contains(t)) << qPrintable(t) << "\n" << qPrintable(apos);

    // the reprint of the store chosen now: store 02 has no CNPJ
    w.saidaPdf = pasta.path() + "/reimpressao.pdf";
    // Index 1 is store 02. Only the store's heading follows this choice; the quotation and its
    // total of 13,25 remain those saved for store 01.
    w.entrada->cmb_Loja->setCurrentIndex(1);
    dialogs.answerYes();
    w.SpeedButton2Click();
    const QString reimp = textoPdf(w.saidaPdf);
    for (const QString &t :
         {QString("Orçamento - Reimpressão"), QString(" - LOJA DOIS LTDA"), QString("Total do Orçamento: 13,25")})
        EXPECT_TRUE(reimp.contains(t)) << qPrintable(t) << "\n" << qPrintable(reimp);
}
} // namespace
