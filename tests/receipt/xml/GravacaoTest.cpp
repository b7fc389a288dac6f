/*
 * Exercises saving a conferred supplier note from the TfrmNotaXMLEntra window into the database,
 * and checks both what is stored and what the clerk is told. The fixture seeds a supplier and two
 * products, abre fills a window as if the note had been read and conferred, and grava scripts the
 * answers and presses the save button. Assertions then compare the pipe-separated strings the
 * window builds, the texts shown in order, and the rows found afterwards. Answers must be queued
 * before the click, because the dialogs are answered while the click is still running. The cases
 * cover a stored note, changed prices, a bonus note, refusals that must leave nothing behind, and
 * the printed mirror.
 */
#include "core/janelas/ColorButton.h"
#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/xml/LeituraNota.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "platform/db/DbTransaction.h"
#include "support/Corrida.h"
#include "support/FalhasBanco.h"
#include "support/Logado.h"

#include "core/Data_Module1R.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QDate>
#include <QLineEdit>
#include <atomic>
#include <thread>
#include <memory>

using namespace receipt::xml;

namespace
{
const QString kFornecedorGravacao = QStringLiteral("12345678000195");

// One line of the note as typed text. The defaults describe product 2001 at its seeded sale price
// of 10; a test that uses 2002 sets venda to 8, the price seeded for that product, so that the
// line does not carry a different registered price.
struct ItemGravacao
{
    QString id = QStringLiteral("2001");
    QString qtd = QStringLiteral("10");
    QString total = QStringLiteral("100");
    QString custo = QStringLiteral("10");
    QString venda = QStringLiteral("10");
    QString cfop = QStringLiteral("5102");
};

// A filled conference of store 01 for the registered supplier, products 2001 and 2002 in the store.
class Gravacao : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        // The id_prodext key is the product padded to ten digits followed by the two-digit store,
        // so product 2001 in store 1 is 000000200101. The tests look prices up by that key, and
        // the seeded prices 10 and 8 are what a saved price is compared with.
        exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, estado) VALUES ('12345678000195', "
             "'244123457116', 'DISTRIBUIDORA EXEMPLO', 'SP');"
             "INSERT INTO produtos (id_produto, descricao) VALUES (2001, 'ARROZ'), (2002, 'FEIJAO');"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, ativo, venda, custunit) VALUES "
             "('000000200101', 2001, 1, 0, 10, 10), ('000000200201', 2002, 1, 0, 8, 4)");
        sessao().idUsuario = scalar(QStringLiteral("SELECT min(id_usuario) FROM usuarios")).toInt();
    }

    // Builds a window ready to save without reading any XML: header fields first, then one grid
    // row per item. The header total stays 1.150,00 whatever items are passed, so it is not the
    // sum of the lines. Payment index 2 is the bonus case.
    std::unique_ptr<TfrmNotaXMLEntra> abre(const QList<ItemGravacao> &itens,
                                           const QString &nota = QStringLiteral("456"), int pagamento = 0)
    {
        auto w = std::make_unique<TfrmNotaXMLEntra>(raiz(), meios());
        // Starts at 1, so the first entry of lojasRede is not added to the combo.
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            w->cmb_Loja->addItem(sessao().lojasRede[i]);
        w->pLoja = w->ppLoja = QStringLiteral("01");
        w->wwUF = w->pPublic_cUF = QStringLiteral("SP");
        w->wwRegime = QStringLiteral("3");
        w->pNatOp = QStringLiteral("VENDA MERC");
        w->pModFrete = QStringLiteral("0");
        w->pCRT = QStringLiteral("3");
        w->edt_CnpjFab->setText(kFornecedorGravacao);
        w->edt_RazaoFab->setText(QStringLiteral("DISTRIBUIDORA EXEMPLO "));
        w->edt_Nota->setText(nota);
        w->edt_Serie->setText(QStringLiteral("1"));
        w->edt_Modelo->setText(QStringLiteral("55"));
        w->edt_Emissao->setText(QStringLiteral("10/03/2026"));
        w->edt_Recebimento->setText(QStringLiteral("12/03/2026"));
        w->edt_TotalNota->setText(QStringLiteral("1.150,00"));
        w->cmb_Pg->setCurrentIndex(pagamento);
        // A bonus note gets no installment. The others get one, with the due date as yymmdd and
        // the value with a decimal comma, which GeraTripaParc later turns into a point.
        if (pagamento != 2)
            w->pMatriz_Parc = {{QStringLiteral("1"), QStringLiteral("260411"), QStringLiteral("1150,00")}};
        w->montaGrade(int(itens.size()));
        // Grid rows are counted from 1 while the list starts at 0, hence r - 1. montaGrade has to
        // come first, since it prepares the grid for this number of items.
        for (int r = 1; r <= itens.size(); ++r)
        {
            const ItemGravacao &i = itens[r - 1];
            // One quantity fills cQtdUnd, cQtdNfe and cQCom, so these notes never have a purchase
            // unit that differs from the stock unit. Only the cells taken from i vary between
            // items; the rest are the same in each row.
            const std::pair<int, QString> cels[] = {
                {cCodForn, "CX-" + i.id}, {cEanTrib, "0789" + i.id}, {cDescNfe, "ITEM " + i.id},
                {cQtdUnd, i.qtd},         {cQtdNfe, i.qtd},         {cQCom, i.qtd},
                {cCustNf, i.custo},       {cCustAnt, "10"},         {cTotal, i.total},
                {cVendaCad, i.venda},     {cCstNfe, "00"},          {cIcmsNf, "18"},
                {cCstPisCad, "01"},       {cCfopNf, i.cfop},        {cCredIcms, "1"},
                {cCstCad2, "00"},         {cIdProd, i.id},          {cValidade, "31/12/2027"},
                {31, "1"},                {39, "1"},                {53, "1"}};
            for (const auto &[c, v] : cels)
                w->StringGrid->setCells(c, r, v);
        }
        return w;
    }

    // Saves with the save question answered yes and the mirror declined.
    void grava(TfrmNotaXMLEntra &w)
    {
        dialogs.answerYes();
        dialogs.answerNo();
        w.Btc2Click();
    }

    // Texts of the messages and questions shown, in order; other dialogs are left out. A title is
    // appended after " | " unless it is one of the two usual ones, so an expected text without a
    // title also asserts that the title was a usual one.
    QStringList mensagens() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                out << (s.title == u"ERP Velquor" || s.title == u"Confirmação" ? s.text : s.text + QStringLiteral(" | ") + s.title);
        return out;
    }

    // Key of a stored note: the supplier's 14 digits, the number padded to nine, and series 1 as
    // 001. For note 456 this gives 12345678000195 000000456 001 without the spaces; an item's key
    // adds its three-digit sequence.
    static QString chave(const QString &nota) { return kFornecedorGravacao + nota.rightJustified(9, u'0') + "001"; }
};

TEST_F(Gravacao, CashNoteOfTwoItemsIsStoredWhole)
{
    ItemGravacao segundo;
    segundo.id = QStringLiteral("2002");
    segundo.venda = QStringLiteral("8");
    auto w = abre({ItemGravacao{}, segundo});
    w->pNatOp = QStringLiteral("COMPRA PARA COMERCIALIZACAO DE MERCADO"); // 38 characters
    w->pModFrete = QStringLiteral("9");
    const QStringList itens = w->GeraItens().split(u'|');
    // Each item takes 88 fields and two items give 176, so the second item's field n is found at
    // 88 + n.
    ASSERT_EQ(itens.size(), 176);
    EXPECT_EQ(itens[0], chave("456") + "001");
    EXPECT_EQ(itens[88], chave("456") + "002");
    EXPECT_EQ(itens[86], QStringLiteral("0"));
    // The single installment is normalised on the way out: number 1 becomes 01 and 1150,00 becomes
    // 1150.00, while the due date passes unchanged.
    const QStringList parcelas = w->GeraTripaParc().split(u'|');
    ASSERT_EQ(parcelas.size(), 19);
    EXPECT_EQ(parcelas[4], QStringLiteral("01"));
    EXPECT_EQ(parcelas[5], QStringLiteral("260411"));
    EXPECT_EQ(parcelas[6], QStringLiteral("1150.00"));

    grava(*w);
    EXPECT_EQ(mensagens(), (QStringList{"Podemos Gravar a Nota ?", "Gravação bem Sucedida",
                                        "Deseja Imprimir Espelho da Nota ?"}));
    // The natop column holds the 38 characters in full plus " F", 40 in all, so a cut in the text
    // would show here. The receipt date 12/03/2026 is kept as 260312.
    EXPECT_EQ(scalar("SELECT tipo_lanc || ' ' || loja || ' ' || vltotal || ' ' || natop || '|' || recebimento "
                     "FROM nota WHERE id_nf = '" + chave("456") + "'"),
              QStringLiteral("X 01 1150.0000 COMPRA PARA COMERCIALIZACAO DE MERCADO F|260312"));
    EXPECT_EQ(scalar("SELECT string_agg(id_prod || ':' || qtd_entrada, ',' ORDER BY sequencia) FROM nota_items "
                     "WHERE id_nfi LIKE '" + chave("456") + "%'"),
              QStringLiteral("2001:10.0000,2002:10.0000"));
    EXPECT_EQ(scalar("SELECT parcela || ' ' || vencto || ' ' || valor FROM parcelas WHERE nota = '000000456'"),
              QStringLiteral("01 260411 1150.0000"));
    EXPECT_FALSE(w->Btc2->isEnabled());
}

TEST_F(Gravacao, ChangedPriceIsSentWithItsFlag)
{
    auto w = abre({ItemGravacao{}, ItemGravacao{.id = QStringLiteral("2002"), .venda = QStringLiteral("8")}});
    // Each row is product, price shown, new price. Raw Money counts ten-thousandths, so 115000 is
    // 11.5. Product 2001 goes from 10 to 11.5 and gets flag 1; product 2002 stays at 8 and gets
    // flag 0.
    w->pMatriz_Precos = {{Money(2001), Money(10), Money::fromRaw(115000)}, {Money(2002), Money(8), Money(8)}};
    const QStringList itens = w->GeraItens().split(u'|');
    EXPECT_EQ(itens[79], QStringLiteral("11.5"));
    EXPECT_EQ(itens[86], QStringLiteral("1"));
    EXPECT_EQ(itens[87], QStringLiteral("10")); // the price the margin window showed
    EXPECT_EQ(itens[88 + 79], QStringLiteral("8"));
    EXPECT_EQ(itens[88 + 86], QStringLiteral("0"));
    grava(*w);
    EXPECT_EQ(scalar("SELECT venda FROM prodext WHERE id_prodext = '000000200101'"), QStringLiteral("11.5000"));
}

// While the note is conferred another workstation saves 12,00 for the product in the price window and still holds
// its transaction when the note is stored: the note waits, is refused with the price windows' message, stores
// nothing, and the price saved in the price window stays.
TEST_F(Gravacao, APriceSavedMeanwhileInThePriceWindowRefusesTheNotesPrice)
{
    auto w = abre({ItemGravacao{}});
    w->pMatriz_Precos = {{Money(2001), Money(10), Money::fromRaw(115000)}};
    // pronta holds the save back until the other transaction has its row lock; esperou records
    // whether the save really was blocked by it. Without the first, the note could be stored
    // before the price changed and the test would prove nothing.
    std::atomic<bool> pronta{false};
    std::atomic<bool> esperou{false};
    std::thread outra(
        [&]
        {
            // The thread opens a connection of its own, because only a separate session can hold a
            // lock that the note's save has to wait for.
            db::DbConnection c;
            c.setParams(database->params());
            c.open();
            db::DbTransaction tx(c);
            c.execScript("UPDATE prodext SET venda = 12, dat_exc = ' ' WHERE id_prodext = '000000200101';"
                         "INSERT INTO alt_precos (id_prod, id_loja, id_usuario, datpreco, hora, preco_ant, preco_atu, "
                         "cust_impo) VALUES (2001, 1, 9, '260312', '09:00:00', 10, 12, 8)");
            pronta = true;
            // The commit comes only after a blocked session has been seen, so the save meets the
            // lock first and then finds 12 where the clerk had been shown 10.
            esperou = testsupport::esperaBloqueio(database->params());
            tx.commit();
        });
    while (!pronta)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    grava(*w);
    // Joining before the checks makes sure that the other transaction has ended and that esperou
    // has its final value.
    outra.join();
    EXPECT_TRUE(esperou) << "the note never waited on the price window";
    EXPECT_EQ(mensagens(),
              (QStringList{"Podemos Gravar a Nota ?",
                           "Preço Alterado por Outro Usuário depois da Leitura: Produto 2001 Loja 01 de 10,00 para "
                           "12,00. A Nota não foi Gravada: Estoque, Custos, Preços e Parcelas sem Alteração. "
                           "Carregue a Nota Novamente e Confira os Preços | Alteração de Preços",
                           "Sem Sucesso na Gravação da Nota. Tente Novamente, por favor. | Gravação da Nota"}));
    EXPECT_EQ(scalar("SELECT venda FROM prodext WHERE id_prodext = '000000200101'"), QStringLiteral("12.0000"));
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), QStringLiteral("0"));
    // The one row is the other workstation's own price change; the refused note added none.
    EXPECT_EQ(scalar("SELECT count(*) FROM alt_precos"), QStringLiteral("1"));
    EXPECT_TRUE(w->Btc2->isEnabled());
}

// Follows a bonus delivery back to the paid note it belongs to. The 20 units paid at 5,00 cost
// 100; with 5 free units there are 25, so the unit cost falls to 100 / 25 = 4. Saving the bonus
// note must also rewrite the cost on the earlier note's item.
TEST_F(Gravacao, BonusNoteCarriesTheEarlierNoteAndItsNewCost)
{
    // the earlier paid note: 20 units at 5,00
    auto paga =
        abre({ItemGravacao{.qtd = QStringLiteral("20"), .total = QStringLiteral("100"), .custo = QStringLiteral("5")}},
             QStringLiteral("100"));
    grava(*paga);
    // An assertion, not an expectation: the rest of the test needs note 100 to be in the database.
    ASSERT_TRUE(paga->notaGravada()) << mensagens().join(u'\n').toStdString();

    auto w = abre({ItemGravacao{.qtd = QStringLiteral("5"),
                                .total = QStringLiteral("0"),
                                .custo = QStringLiteral("0"),
                                .cfop = QStringLiteral("5910")}},
                  QStringLiteral("101"), 2);
    w->Public_NFe = QStringLiteral("000000100");
    // Product, quantity and cost of the earlier note, with the last value left for the new cost.
    // NovosCustosBonificacao has to run before GeraItens, whose field 65 carries the resulting 4.
    w->Reg_Bonificacao = {{QStringLiteral("2001"), Money(20), Money(5), Money()}};
    ASSERT_TRUE(w->NovosCustosBonificacao());
    const QStringList itens = w->GeraItens().split(u'|');
    EXPECT_EQ(itens[59], QStringLiteral("Bonif.000000100"));
    EXPECT_EQ(itens[65], QStringLiteral("4")); // a whole cost of one character is sent too
    EXPECT_EQ(w->GeraTripaParc(), QString());

    // Drops the first save's texts, so that a failure message lists only those of the bonus note.
    dialogs.clear();
    grava(*w);
    EXPECT_TRUE(w->notaGravada()) << mensagens().join(u'\n').toStdString();
    // The key is that of note 100, not 101: the item first saved at cost 5 now reads 4.
    EXPECT_EQ(scalar("SELECT custunit FROM nota_items WHERE id_nfi = '" + chave("100") + "001'"),
              QStringLiteral("4.0000"));
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE nota = '000000101'"), QStringLiteral("0"));
}

// The payment is marked as bonus, but the line keeps the ordinary CFOP 5102 and no earlier note is
// related. The save stops before it asks whether to store the note, so one answer is enough.
TEST_F(Gravacao, BonusNoteWithoutBonusLinesIsNotSaved)
{
    auto w = abre({ItemGravacao{}}, QStringLiteral("456"), 2);
    dialogs.answerNo(); // no earlier note to relate
    w->Btc2Click();
    EXPECT_EQ(mensagens(), (QStringList{"ATENÇÃO: Deseja Relacionar a Nota Bonificada ?",
                                        "ATENÇÃO: Nota Marcada como Bonificação mas sem Itens Bonificados"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), QStringLiteral("0"));
}

TEST_F(Gravacao, FailedOrderReceiptLeavesNothingAndTheWindowOpen)
{
    auto w = abre({ItemGravacao{}});
    // Ties the note to a purchase order, so the order's receipt becomes part of the save and its
    // refusal has to undo the note as well.
    w->Public_Pedidos = true;
    w->Public_NumPedido = QStringLiteral("1234"); // no such order: alt_pedidos_001 refuses
    const QStringList pedido = w->GeraItensP().split(u'|');
    ASSERT_EQ(pedido.size(), 13);
    EXPECT_EQ(pedido[0], QStringLiteral("260312"));
    // Fields 8 and 9 are the note's number padded to nine digits and its series padded to three,
    // joined here to check both at once.
    EXPECT_EQ(pedido[8] + pedido[9], QStringLiteral("000000456001"));
    EXPECT_EQ(pedido[10], QStringLiteral("260310"));
    EXPECT_EQ(pedido[12], QStringLiteral("2001"));
    // The window is shown first because isVisible is false for a window never shown, and the later
    // check that it stayed open would then fail whatever the save did.
    w->show();
    dialogs.answerYes();
    w->Btc2Click();
    EXPECT_EQ(mensagens(), (QStringList{"Podemos Gravar a Nota ?", "Erro de Conexão com Banco de Dados",
                                        "Pedido não encontrado: 1234",
                                        "Sem Sucesso na Gravação da Nota. Tente Novamente, por favor. | Gravação da Nota"}));
    // Header and items are counted separately, so that a rollback leaving either of them behind is
    // caught.
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), QStringLiteral("0"));
    EXPECT_EQ(scalar("SELECT count(*) FROM nota_items"), QStringLiteral("0"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Btc2->isEnabled());
}

// With the server out of reach: the module's notice, then the window's words (the save's logged, which asks for
// the connection once more); nothing stored.
TEST_F(Gravacao, ServerOutOfReachTellsTheNoticeAndTheWindowsWords)
{
    auto w = abre({ItemGravacao{}});
    w->Public_NumPedido = QStringLiteral("1234");
    const QString parametros = QStringLiteral("Parâmetros de conexão com o Banco de Dados incorretos. | Velquor");
    // A step run with the server unreachable and the exact texts it must produce. The lambdas run
    // inside the loop, after the connection has been broken, not when the table is built.
    struct Caso
    {
        const char *nome;
        std::function<void()> passo;
        QStringList textos;
    };
    const Caso casos[] = {
        {"a gravação",
         [&] { EXPECT_FALSE(w->GravaNota()); },
         {parametros, parametros, parametros, parametros,
          "Erro de Gravação Nota Entrada, Cheque Internet/Firewall, por Favor", parametros}},
        {"as divergências do pedido", [&] { w->MostraDivergencias(); }, {parametros}},
    };
    // Keeps a copy of the working settings before semServidor spoils them. They are put back after
    // each case, so that every case starts from the same state.
    const db::ConnectionParams certo = dm.FDConnection1.params();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        testsupport::semServidor(dm.FDConnection1);
        dialogs.clear();
        c.passo();
        EXPECT_EQ(mensagens(), c.textos);
        dm.FDConnection1.setParams(certo);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), QStringLiteral("0"));
    // The failed save tried to log its error over the same broken connection, so no row may appear
    // here either.
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), QStringLiteral("0"));
}

TEST_F(Gravacao, RefusedNoteKeepsTheWindowOpenAndAStoredOneIsNotSentTwice)
{
    // A header row with the same key is enough to make the note a duplicate; it needs no items.
    exec("INSERT INTO nota (id_nf) VALUES ('" + chave("456") + "')");
    auto w = abre({ItemGravacao{}});
    w->show();
    dialogs.answerYes();
    w->Btc2Click();
    EXPECT_EQ(mensagens(), (QStringList{"Podemos Gravar a Nota ?", "Problemas c/ Banco de Dados",
                                        "Nota já cadastrada: " + chave("456") + " | Conexão com Banco",
                                        "Tente Novamente, Por Favor",
                                        "Sem Sucesso na Gravação da Nota. Tente Novamente, por favor. | Gravação da Nota"}));
    EXPECT_TRUE(w->Btc2->isEnabled());

    // the mirror cannot reach the report module: the clerk keeps the window, the note is stored once
    exec("DELETE FROM nota");
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerYes(); // print the mirror
    dialogs.answerYes(); // try again later: the window stays
    w->Btc2Click();
    EXPECT_EQ(mensagens(), (QStringList{"Podemos Gravar a Nota ?", "Gravação bem Sucedida",
                                        "Deseja Imprimir Espelho da Nota ?",
                                        "Sem Conexão com Banco de Dados | Impressão da Nota",
                                        "Tenta Novamente, do Contrário Programa será fechado."}));
    EXPECT_TRUE(w->isVisible());
    // The failed print does not undo the save: the window stays open, but its save button is off.
    EXPECT_FALSE(w->Btc2->isEnabled());
    dialogs.clear();
    // The handler is called directly, past the disabled button, so it must itself return without
    // asking or storing anything. The count of 1 below confirms it.
    w->Btc2Click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), QStringLiteral("1"));
}

// The mirror after saving, from the shipped template, on the report module's own connection.
class GravacaoEspelho : public Gravacao
{
protected:
    // Points VELQUOR_HOME at a temporary folder holding only the copied template, so the printing
    // does not depend on an installed copy. If the copy fails, the fatal assertion ends this
    // set-up and GoogleTest skips the test body, though TearDown still runs.
    void SetUp() override
    {
        Gravacao::SetUp();
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir("Relatorios");
        const QString origem = qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/";
        ASSERT_TRUE(QFile::copy(origem + "Rel_NFe_Entrada_2.fr3", pasta.path() + "/Relatorios/Rel_NFe_Entrada_2.fr3"));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the variable is removed before later
        // tests can pick up a folder that is about to be deleted.
        qunsetenv("VELQUOR_HOME");
        Gravacao::TearDown();
    }
    QTemporaryDir pasta;
    TDataModule1R relatorios;
};

// Prints through the real preview: the scripted modal answer exports the open report to PDF, reads
// its text and accepts the dialog, after which the window must close itself.
TEST_F(GravacaoEspelho, PrintsTheStoredNoteAndCloses)
{
    auto w = abre({ItemGravacao{}});
    w->show();
    QString texto;
    dialogs.answerYes(); // "Podemos Gravar a Nota ?"
    dialogs.answerYes(); // "Deseja Imprimir Espelho da Nota ?"
    dialogs.answerModal(
        [this, &texto](QDialog *)
        {
            const QString pdf = pasta.path() + "/espelho.pdf";
            EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
            QProcess p;
            // The "-" sends the extracted text to standard output. The program pdftotext must be
            // installed; without it the text stays empty and the checks below fail.
            p.start("pdftotext", {"-layout", pdf, "-"});
            p.waitForFinished(30000);
            // simplified turns runs of spaces and line breaks into single spaces, so the phrases
            // below match whatever the column spacing on the page.
            texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
            return int(QDialog::Accepted);
        });
    w->Btc2Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_FALSE(w->isVisible());
    // Each phrase joins neighbouring fields of the page. ARROZ is the product's registered
    // description, whereas the grid row said ITEM 2001, so this also shows which of the two is
    // printed.
    for (const char *parte : {"Espelho da Nota Fiscal de Entrada", "Fornecedor: 12345678000195 DISTRIBUIDORA EXEMPLO",
                              "Nota: 000000456 Série: 001 Modelo: 55", "2001 ARROZ"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // the note's dates as dates, not as they are kept
    static const QRegularExpression datas(
        QStringLiteral("Emissão: \\d\\d/\\d\\d/20\\d\\d Recebimento: \\d\\d/\\d\\d/20\\d\\d"));
    EXPECT_TRUE(datas.match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Digitada em \\d\\d/\\d\\d/20\\d\\d")).match(texto).hasMatch())
        << texto.toStdString();
}
} // namespace
