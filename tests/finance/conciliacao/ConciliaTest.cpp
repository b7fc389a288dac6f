/*
 * Exercises the reconciliation of a bank's OFX file with our own statement, plus the enquiry on
 * saved lines and the settlement of card receivables. Tests insert entries by SQL, write an OFX
 * file, open a window and call its click handlers, then compare grid cells, recorded dialogs and
 * the rows of bco_extrato and extrato_ofx. Answers have to be queued in dialogs before the click
 * that asks for them, and the record is cleared between steps so that an assertion sees its own
 * step's messages. Our entries are read before the file is imported, and pairings stay on screen
 * until a save stores them.
 */
#include "../bancos/Contas.h"
#include "Ofx.h"
#include "finance/conciliacao/frm_BcoConcilia.h"
#include "finance/conciliacao/frm_BcoEntraExtrato.h"
#include "finance/conciliacao/frm_BcoExtratoImp.h"
#include "finance/Registro.h"
#include "finance/cartoes/frm_SelecionaReceber.h"
#include "platform/db/DbTransaction.h"
#include "support/Corrida.h"
#include "support/EntradaNaFila.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// Our entries of January 2024 on account 0001/00123/00000012345 and the bank's file of the same month.
class Concilia : public ContasFixture
{
protected:
    // Holds the OFX files and serves as VELQUOR_HOME. As a member it outlives TearDown, so the
    // files still exist while the base fixture cleans up.
    QTemporaryDir dir;

    // The variable is set before a test body builds its windows, so whatever they look up under
    // VELQUOR_HOME lands in this test's own directory.
    void SetUp() override
    {
        ContasFixture::SetUp();
        qputenv("VELQUOR_HOME", dir.path().toUtf8());
    }
    // Undone in the reverse order of SetUp; without the unset, a later test in the same process
    // would inherit a path to a deleted directory.
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        ContasFixture::TearDown();
    }

    // An entry of our statement; answers its id.
    QString lancto(const QString &data, const QString &valor, const QString &tp, const QString &codlan,
                   const QString &doc = "1")
    {
        // The amount goes in unquoted, as a number, and without sign: tp 'D' or 'C' carries the
        // direction, so 15 with 'D' shows as -15,00 in the grid. Dates are yymmdd text. conc
        // starts as a blank, which is the not yet reconciled state, and a save turns it into 'S'.
        // Note that doc, the last parameter, fills %1.
        return scalar(QString("INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, "
                              "desprec, codlan, cnpj, nota, serie, pc, codbco, conc, obs, idloja) VALUES ('0001', "
                              "'00123', '00000012345', '%1', '%2', %3, '%4', 'R', '01.01.01', '%5', "
                              "'00000000000000', '000000000', '000', '000', ' ', ' ', 'OBS', 1) RETURNING id_extrato")
                          .arg(doc, data, valor, tp, codlan));
    }

    // Writes an OFX file with the given transactions and answers its path. The default bank and
    // account match the fixture's account; other values serve to provoke a refusal. QFile closes
    // on leaving the method, so the content is on disk before the caller imports it.
    QString arquivo(const QStringList &transacoes, const QString &banco = "001", const QString &conta = "0123-12345")
    {
        // The counter gives a new name per call, extrato1.ofx, extrato2.ofx and so on, so one test
        // can keep several files.
        const QString nome = dir.filePath(QString("extrato%1.ofx").arg(++m_arquivos));
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(ofx::sgml(banco, conta, transacoes));
        return nome;
    }

    // The window with the account and January 2024 chosen, nothing read yet.
    std::unique_ptr<TfrmBcoConcilia> escolhida()
    {
        auto w = std::make_unique<TfrmBcoConcilia>(raiz(), meios());
        w->show();
        // Typed short on purpose: the rows hold '0001', '00123' and '00000012345', so the window
        // has to pad the three fields before it finds the entries of lancto.
        w->edtBanco->setText("1");
        w->edtAgencia->setText("123");
        w->edtConta->setText("12345");
        w->edtInicial->setText("01/01/2024");
        w->edtFinal->setText("31/01/2024");
        return w;
    }
    // The window with our entries read, ready for an import. The record of dialogs is emptied
    // last, so messages of the reading don't mix with those a test asserts.
    std::unique_ptr<TfrmBcoConcilia> janela()
    {
        auto w = escolhida();
        w->btcExtratoClick();
        dialogs.clear();
        return w;
    }

    // Every text shown, questions included.
    QStringList textos() const
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            t << s.text;
        return t;
    }

    // A view's column, row by row, down to the last filled row.
    static QStringList coluna(const StringGrid *g, int c)
    {
        // Row 0 is the heading. Column 3 decides where the data ends, not column c, so an empty
        // cell in c, such as the id of an unpaired line, still gives an "" at its place in the
        // list.
        QStringList l;
        for (int r = 1; r < g->RowCount() && !g->Cells(3, r).isEmpty(); ++r)
            l << g->Cells(c, r);
        return l;
    }

    // View row of the line with the file position (from 1).
    static int linhaDaVista(const TfrmBcoConcilia &w, int posicao)
    {
        for (int r = 1; r < w.grdBanco->RowCount(); ++r)
            if (w.grdBanco->Cells(7, r) == QString::number(posicao))
                return r;
        return -1;
    }
    // Same search in the view of our entries, where column 7 holds the entry's id_extrato. Answers
    // -1 for an entry that isn't in the view.
    static int lanctoDaVista(const TfrmBcoConcilia &w, const QString &id)
    {
        for (int r = 1; r < w.grdSistema->RowCount(); ++r)
            if (w.grdSistema->Cells(7, r) == id)
                return r;
        return -1;
    }

private:
    // Starts from 0 in each test, since gtest builds a new fixture object per test.
    int m_arquivos = 0;
};

const QStringList Mes = {
    "DEBIT|20240110|-15.00|20240110000000001ABC|901|OUTRA TARIFA",
    "DEBIT|20240110|-15.00|20240110000000002ABC|902|TAR PACOTE",
    "CREDIT|20240105|100.00|20240105000000003ABC|903|DEPOSITO",
    "CREDIT|20240105|100.00|20240105000000004ABC|904|DEPOSITO",
    "CREDIT|20240107|50.00|20240107000000005ABC|905|TED RECEBIDA",
    "DEBIT|20240112|-7.50|20240112000000006ABC|906|DOC ENVIADO",
};

// Checks how the account written in the file is compared with the account chosen, and that a
// refused, unreadable or cancelled file leaves the window without lines.
TEST_F(Concilia, FileOfAnotherAccountOrBadFileLeavesNoLines)
{
    lancto("240105", "100", "C", "TRF1");
    struct Caso
    {
        QString banco, conta, mensagem;
        int linhas;
    };
    // The accepted forms are an agency of four digits with the account, or the account alone. Five
    // agency digits count as another account, and bank 341 is refused although its account number
    // is the one accepted in the second case.
    const Caso casos[] = {
        {"001", "0123-12345", "", 1},        // four agency digits, then the account
        {"0001", "12345", "", 1},            // the account alone
        {"001", "00123-12345", "Conta Lida difere da Conta do Extrato", 0},
        {"341", "12345", "Extrato Lido Difere de Banco do nosso Extrato", 0},
    };
    for (const Caso &c : casos)
    {
        // A new window per case, because a successful import disables btcConsulta and the next
        // case expects to find it enabled.
        auto w = janela();
        ASSERT_TRUE(w->btcConsulta->isEnabled());
        w->importa(arquivo({Mes[2]}, c.banco, c.conta));
        EXPECT_EQ(dialogs.messages(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.conta.toStdString();
        EXPECT_EQ(w->linhas().size(), c.linhas);
        EXPECT_EQ(w->btcConsulta->isEnabled(), c.linhas == 0); // the import stays open after a refusal
        dialogs.clear();
    }
    auto w = janela();
    QFile ruim(dir.filePath("ruim.ofx"));
    ruim.open(QIODevice::WriteOnly);
    // Month 13 is put into the last transaction. The replacement also hits the FITID, which begins
    // with the same digits, but the error names the date field. The five good lines before it are
    // dropped too: a file is taken whole or not at all.
    ruim.write(QByteArray(ofx::sgml("001", "0123-12345", Mes)).replace("20240112", "20241312"));
    ruim.close();
    EXPECT_FALSE(w->importa(ruim.fileName()));
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro: Arquivo OFX inválido: data inválida em <DTPOSTED>, linha 82"});
    EXPECT_TRUE(w->linhas().isEmpty());
    dialogs.clear();
    dialogs.answerFile(QString()); // cancelled
    // The empty file name queued above is what a cancelled choice gives; the window answers with
    // its not found message, under the title of the file dialog.
    w->btcConsultaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Arquivo OFX não Encontrado"});
    EXPECT_EQ(dialogs.lastTitle(), "Arquivo OFX");
}

// Checks which line the import picks for an entry when several would fit, and what both views show
// afterwards, with and without the filter.
TEST_F(Concilia, AutomaticPairingByAmountAndDateWithMemoPreference)
{
    const QString tarifa = lancto("240110", "15", "D", "TAR1", "11");
    const QString deposito = lancto("240105", "100", "C", "TRF1", "12");
    const QString ted = lancto("240106", "50", "C", "TRF1", "13");
    auto w = janela();
    ASSERT_TRUE(w->importa(arquivo(Mes)));
    EXPECT_FALSE(w->btcConsulta->isEnabled());
    // the line whose memo is the link's bank text, then the first of two equal lines; other dates stay apart
    EXPECT_EQ(coluna(w->grdBanco, 1), QStringList({"", tarifa, deposito, "", "", ""}));
    EXPECT_EQ(coluna(w->grdBanco, 4), QStringList({"-15,00", "-15,00", "100,00", "100,00", "50,00", "-7,50"}));
    // The nine digits come from the FITID: 20240110000000002ABC shows as 000000002. An id without
    // them, like A1 in a later test, shows as zeros.
    EXPECT_EQ(coluna(w->grdBanco, 6), QStringList({"000000001", "000000002", "000000003", "000000004", "000000005",
                                                   "000000006"}));
    // The paired entry's row now carries data of the bank's line: its number, its memo, and
    // document 902 in place of the 11 it was inserted with. This is on screen only; the database
    // changes at the save.
    const int r = lanctoDaVista(*w, tarifa);
    EXPECT_EQ(w->grdSistema->Cells(1, r), "OK");
    EXPECT_EQ(w->grdSistema->Cells(2, r), "000000002");
    EXPECT_EQ(w->grdSistema->Cells(5, r), "-15,00");
    EXPECT_EQ(w->grdSistema->Cells(6, r), "902"); // the bank's document taken
    EXPECT_EQ(w->grdSistema->Cells(8, r), "TAR PACOTE");
    EXPECT_TRUE(w->grdSistema->Cells(1, lanctoDaVista(*w, ted)).isEmpty());
    w->Rd_Filtro->setCurrentIndex(1);
    w->Rd_FiltroClick();
    EXPECT_EQ(coluna(w->grdBanco, 7), QStringList({"1", "4", "5", "6"}));
    EXPECT_EQ(coluna(w->grdSistema, 7), QStringList({ted}));
}

// Pairs by hand, clicking a line and then an entry, and covers refusals, declined questions, the
// choice of date and the undoing of a pairing.
TEST_F(Concilia, ManualPairingAsksAboutDatesAndRefusesWhatCannotPair)
{
    lancto("240105", "100", "C", "TRF1");
    const QString ted = lancto("240106", "50", "C", "TRF1", "13");
    const QString doc = lancto("240131", "7.5", "D", "TRF1", "14");
    auto w = janela();
    ASSERT_TRUE(w->importa(arquivo(Mes)));
    struct Caso
    {
        int linha;
        QString lancto;
        QList<bool> respostas;
        QStringList textos;
        QString idExtrat; // the line's cell afterwards
    };
    const Caso casos[] = {
        {4, ted, {}, {"Valores Incompatíveis"}, ""},
        {3, ted, {}, {"Lançamento do Banco já Conciliado"}, "x"},
        {5, ted, {false}, {"Datas Incompatíveis. Confirma Conciliação ?"}, ""},
        {5, ted, {true, true}, {"Datas Incompatíveis. Confirma Conciliação ?", "Grava a Data do Banco no nosso Extrato ?"}, ted},
        {6, doc, {true, false}, {"Datas Incompatíveis. Confirma Conciliação ?", "Grava a Data do Banco no nosso Extrato ?"}, doc},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        // Answers are queued in the order of the questions, and only as many as the case expects.
        for (bool b : c.respostas)
            b ? dialogs.answerYes() : dialogs.answerNo();
        const int linha = linhaDaVista(*w, c.linha);
        if (w->grdBanco->Cells(0, linha) != ".")
            w->grdBancoClick(linha);
        w->grdSistemaClick(lanctoDaVista(*w, c.lancto));
        // The record was cleared before both clicks, so this covers a message from either of them,
        // the line's or the entry's.
        EXPECT_EQ(textos(), c.textos);
        if (c.idExtrat != "x")
        {
            EXPECT_EQ(w->grdBanco->Cells(1, linha), c.idExtrat) << c.linha;
        }
        // After a refusal or a No the entry must not stay marked, or the next click on it would
        // start from the wrong state.
        if (c.idExtrat.isEmpty())
        {
            EXPECT_TRUE(w->grdSistema->Cells(0, lanctoDaVista(*w, c.lancto)).isEmpty());
        }
    }
    // The entry that answered Yes to the second question moved from the 6th to the 7th; the one
    // that answered No keeps the 31st although it is paired with a line of the 12th.
    EXPECT_EQ(w->grdSistema->Cells(3, lanctoDaVista(*w, ted)), "07/01/2024"); // the bank's date taken
    EXPECT_EQ(w->grdSistema->Cells(3, lanctoDaVista(*w, doc)), "31/01/2024");
    EXPECT_EQ(w->grdSistema->Cells(6, lanctoDaVista(*w, ted)), "905");
    // undone on the entry and on its own line
    dialogs.clear();
    dialogs.answerYes();
    w->grdSistemaClick(lanctoDaVista(*w, doc)); // the entry paired last is still marked
    EXPECT_EQ(textos(), QStringList{"Registro Conciliado, Deseja desmarcar ?"});
    EXPECT_TRUE(w->grdBanco->Cells(1, linhaDaVista(*w, 6)).isEmpty());
    EXPECT_TRUE(w->grdSistema->Cells(1, lanctoDaVista(*w, doc)).isEmpty());
    EXPECT_EQ(w->grdBanco->Cells(1, linhaDaVista(*w, 5)), ted);
}

// Follows one file through two saves: what the first stores, what a second window recovers from
// it, and what the second save changes.
TEST_F(Concilia, IgnoredAndPairedLinesSavedOnceAndNotBookedTwice)
{
    const QString tarifa = lancto("240110", "15", "D", "TAR1", "11");
    const QString deposito = lancto("240105", "100", "C", "TRF1", "12");
    const QString nome = arquivo(Mes);
    auto w = janela();
    ASSERT_TRUE(w->importa(nome));
    dialogs.answerNo();  // not booked
    dialogs.answerYes(); // ignored
    // A double click on an unpaired line asks twice: whether to book an entry from it and, after a
    // No, whether to ignore it. The answers queued above are taken in that order.
    w->grdBancoDblClick(linhaDaVista(*w, 6));
    EXPECT_EQ(w->grdBanco->Cells(1, linhaDaVista(*w, 6)), "Ignorado");
    // tripa2 lists id, document and date of each paired entry. The deposit of the 5th comes before
    // the fee of the 10th although it was inserted after it.
    EXPECT_EQ(w->tripa2(), deposito + "|903|240105|" + tarifa + "|902|240110"); // entries by date
    dialogs.clear();
    dialogs.answerYes();
    w->btcGravaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravação Bem Sucedida"});
    const QString Linhas = "SELECT concat_ws('|', id_chave, dtposted, vlr, checknum, id_extrato_fk, cp_memo) "
                           "FROM extrato_ofx";
    // The key is the bank in 4 digits, the account in 11 and the FITID in 20, 35 characters in
    // all. Lines without a pair are stored too, with entry 0, and an ignored line is recognised by
    // the prefix on its memo.
    const QStringList guardadas = {
        "00010000001234520240105000000003ABC|240105|100.0000|903|" + deposito + "|DEPOSITO",
        "00010000001234520240105000000004ABC|240105|100.0000|904|0|DEPOSITO",
        "00010000001234520240107000000005ABC|240107|50.0000|905|0|TED RECEBIDA",
        "00010000001234520240110000000001ABC|240110|-15.0000|901|0|OUTRA TARIFA",
        "00010000001234520240110000000002ABC|240110|-15.0000|902|" + tarifa + "|TAR PACOTE",
        "00010000001234520240112000000006ABC|240112|-7.5000|906|0|Ignorado-DOC ENVIADO",
    };
    EXPECT_EQ(linhas(Linhas), guardadas);
    // The save also writes to our side: the documents 11 and 12 give way to the bank's 902 and
    // 903, and conc becomes 'S'.
    EXPECT_EQ(linhas("SELECT concat_ws('|', id_extrato, doc, datamov, conc) FROM bco_extrato"),
              QStringList({tarifa + "|902|240110|S", deposito + "|903|240105|S"}));

    // the same file again: its paired lines show paired and cannot be booked again
    const QString ted = lancto("240107", "50", "C", "TRF1", "13");
    auto w2 = janela();
    ASSERT_TRUE(w2->importa(nome));
    EXPECT_EQ(coluna(w2->grdBanco, 1), QStringList({"", tarifa, deposito, "", ted, ""}));
    // A line already paired is refused at once, without the two questions that a free line brings.
    w2->grdBancoDblClick(linhaDaVista(*w2, 2));
    EXPECT_EQ(dialogs.messages(), QStringList{"Lançamento do Banco já Conciliado"});
    dialogs.clear();
    w2->grdSistemaClick(lanctoDaVista(*w2, tarifa)); // marks it
    dialogs.answerYes();
    // The question still comes, but a Yes can't undo a stored pairing. One that is merely on
    // screen is released by the same two clicks, as the tests around this one show.
    w2->grdSistemaClick(lanctoDaVista(*w2, tarifa));
    EXPECT_EQ(textos(), QStringList({"Registro Conciliado, Deseja desmarcar ?",
                                     "Conciliação já Gravada, não pode ser desfeita"}));
    dialogs.clear();
    dialogs.answerYes();
    w2->btcGravaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravação Bem Sucedida"});
    QStringList depois = guardadas;
    depois[2] = "00010000001234520240107000000005ABC|240107|50.0000|905|" + ted + "|TED RECEBIDA";
    EXPECT_EQ(linhas(Linhas), depois);
    // Two entries from the start and one inserted between the saves; saving lines adds none of its
    // own.
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "3");
}

// Two lines with one FITID can be paired and undone on screen separately, since the window tells
// them apart by position, but the key they would be stored under is the same and the save has to
// refuse them.
TEST_F(Concilia, LinesSharingTheirIdsKeepTheirOwnPairingAndAreNotSavedOverEachOther)
{
    const QString a = lancto("240105", "100", "C", "TRF1");
    const QString b = lancto("240105", "100", "C", "TRF1");
    auto w = janela();
    // The import warns and still accepts the file. Both lines and both entries agree in date and
    // amount, so they pair off in order, the first line with the first entry.
    ASSERT_TRUE(w->importa(arquivo({"CREDIT|20240105|100.00|A1||PRIMEIRO", "CREDIT|20240105|100.00|A1||SEGUNDO"})));
    EXPECT_EQ(dialogs.messages(), QStringList{"Identificação (FITID) repetida no arquivo: A1 (linhas 1 e 2). A "
                                              "gravação será recusada."});
    EXPECT_EQ(coluna(w->grdBanco, 6), QStringList({"000000000", "000000000"}));
    EXPECT_EQ(coluna(w->grdBanco, 1), QStringList({a, b}));
    dialogs.clear();
    w->grdSistemaClick(lanctoDaVista(*w, b)); // marks it
    dialogs.answerYes();
    w->grdSistemaClick(lanctoDaVista(*w, b)); // undone: its own line, not the first of that id
    EXPECT_EQ(coluna(w->grdBanco, 1), QStringList({a, ""}));
    EXPECT_EQ(w->grdSistema->Cells(1, lanctoDaVista(*w, a)), "OK");
    dialogs.clear();
    dialogs.answerYes();
    w->btcGravaClick();
    // The notice comes first and the reason from the server after it. The id is filled with dots
    // to the 20 places it has in the key, hence A1 and 18 dots.
    EXPECT_EQ(dialogs.messages(), QStringList({"Problemas na Gravação, tente mais tarde, por favor",
                                               "Identificação repetida no extrato (FITID): A1" + QString(18, '.')}));
    EXPECT_EQ(w->linhas().size(), 2); // nothing lost: the pairings stay for another try
    // The refusal covers the whole save: not even the pairing that had no conflict of its own was
    // written or marked.
    EXPECT_EQ(scalar("SELECT count(*) FROM extrato_ofx"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato WHERE conc = 'S'"), "0");
}

// Calls the database function directly, without the window, to show that the rules hold on the
// server whatever a client sends.
TEST_F(Concilia, TheServerRefusesWhatWouldOverwriteOrDoublePair)
{
    const QString a = lancto("240105", "100", "C", "TRF1");
    const QString b = lancto("240105", "100", "C", "TRF1");
    // Keys are built as the window builds them: bank 0001, account 00000012345, then the FITID
    // filled with dots up to 35 characters. The first 15 are bank and account, so mid(15) gives
    // the part quoted in the messages.
    const QString k = QString("000100000012345FIT1").leftJustified(35, '.');
    const QString k2 = QString("000100000012345FIT2").leftJustified(35, '.');
    // The first text holds six fields per line: key, date, amount, document, entry id or 0, and
    // memo. The second holds id, document and date of the paired entries. Bank, agency and account
    // are passed separately.
    const auto concilia = [this](const QString &t1, const QString &t2)
    {
        return scalar("SELECT ins_concilia_001('0001', '00123', '00000012345', '0', '" + t1 + "', '" + t2 + "')");
    };
    // The same key twice in one call is refused even though the second line has no entry.
    EXPECT_EQ(concilia(k + "|240105|100|1|" + a + "|M|" + k + "|240105|100|2|0|M", a + "|1|240105"),
              "Identificação repetida no extrato (FITID): " + k.mid(15));
    // The one accepted call. The next two depend on it: the stored line can't move to entry b, and
    // entry a can't be given to a second line.
    EXPECT_EQ(concilia(k + "|240105|100|1|" + a + "|M", a + "|1|240105"), "OK");
    EXPECT_EQ(concilia(k + "|240105|100|1|" + b + "|M", b + "|1|240105"),
              "Lançamento do Banco " + k.mid(15) + " já Conciliado com o Lançamento " + a);
    EXPECT_EQ(concilia(k2 + "|240105|100|1|" + a + "|M", a + "|1|240105"),
              "Lançamento " + a + " já Conciliado com outro Lançamento do Banco");
    // The key starts with bank 0341 while the call is for 0001; the server compares them and
    // refuses the line, even unpaired.
    const QString outra = QString("034100000012345FIT3").leftJustified(35, '.');
    EXPECT_EQ(concilia(outra + "|240105|100|1|0|M", ""), "Identificação inválida na linha 1: \"" + outra + "\"");
    // One line from the accepted call, and entry b still unmarked: the refused calls left nothing
    // behind.
    EXPECT_EQ(scalar("SELECT count(*) FROM extrato_ofx"), "1");
    EXPECT_EQ(scalar("SELECT conc FROM bco_extrato WHERE id_extrato = " + b), " ");
}

// Another workstation storing the same line at the same moment, paired with another entry: the save waits for it
// and is refused in Portuguese; nothing of this save is stored.
TEST_F(Concilia, TheSameLineStoredMeanwhileOnAnotherWorkstationIsRefused)
{
    const QString deposito = lancto("240105", "100", "C", "TRF1", "12");
    const QString outro = lancto("240201", "100", "C", "TRF1", "99"); // outside the window's period
    auto w = janela();
    ASSERT_TRUE(w->importa(arquivo(Mes)));
    ASSERT_TRUE(w->tripa2().startsWith(deposito + "|903|"));
    // A copy of the parameters, used for a second connection and by the waiting thread, so that
    // neither shares the window's own connection.
    const db::ConnectionParams params = dm.FDConnection1.params();
    db::DbConnection estacao;
    estacao.setParams(params);
    estacao.open();
    // The transaction stays open after the call below, so the stored line is held and the window's
    // save has to wait for its outcome.
    db::DbTransaction tx(estacao);
    ASSERT_EQ(testsupport::valorDe(estacao, "SELECT ins_concilia_001('0001', '00123', '00000012345', '0', "
                                            "'00010000001234520240105000000003ABC|240105|100|903|" +
                                                outro + "|DEPOSITO', '" + outro + "|903|240201')"),
              "OK");
    bool esperou = false;
    // The commit has to come from another thread: the test's own thread is stuck inside
    // btcGravaClick until the other transaction ends. The thread first waits until it sees a
    // session blocked, then commits.
    std::thread outra(
        [&]
        {
            esperou = testsupport::esperaBloqueio(params);
            tx.commit();
        });
    dialogs.answerYes(); // "Podemos Gravar em Nosso Banco de Dados ?"
    w->btcGravaClick();
    // Joined before esperou is read, so the flag has its final value. It proves that the save
    // really met the lock and didn't just run after the commit.
    outra.join();
    EXPECT_TRUE(esperou);
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Problemas na Gravação, tente mais tarde, por favor",
                           "O Lançamento do Banco 20240105000000003ABC já foi conciliado em outra estação. Nada foi "
                           "gravado; consulte novamente."}));
    // What remains is the other station's work: its line with its entry marked 'S', and our
    // deposit with conc still blank.
    EXPECT_EQ(linhas("SELECT concat_ws('|', id_chave, id_extrato_fk) FROM extrato_ofx"),
              QStringList({"00010000001234520240105000000003ABC|" + outro}));
    EXPECT_EQ(linhas("SELECT concat_ws('|', id_extrato, conc) FROM bco_extrato ORDER BY id_extrato"),
              QStringList({deposito + "| ", outro + "|S"}));
}

// A statement of the window the database fails (the reading of our entries, the save): the notice and the
// database's own text, both under "Banco de Dados"; a failed save then says so, stores nothing and keeps the
// pairings on screen.
TEST_F(Concilia, AFailedStatementTellsTheDatabasesTextUnderBancoDeDados)
{
    const QString deposito = lancto("240105", "100", "C", "TRF1", "12");
    // Title and text of the messages shown so far, in order. Questions are left out, so the
    // confirmation of the save doesn't shift the positions compared below.
    const auto vistos = [this]
    {
        QList<std::pair<QString, QString>> l;
        for (const auto &m : dialogs.shown())
            if (m.what == ui::ScriptedDialogs::Shown::Message)
                l.append({m.title, m.text});
        return l;
    };
    // Checks the two messages common to both failures. A failed ASSERT inside a lambda leaves the
    // lambda, not the test, which is why the number of messages is checked again after the calls.
    const auto falhou = [](const QList<std::pair<QString, QString>> &l, const char *texto)
    {
        ASSERT_GE(l.size(), 2);
        EXPECT_EQ(l[0], std::make_pair(QString("Banco de Dados"), QString("Erro de Conexão c/ Servidor/Internet")));
        EXPECT_EQ(l[1].first, "Banco de Dados");
        EXPECT_TRUE(l[1].second.contains(QString::fromUtf8(texto))) << l[1].second.toStdString();
    };
    // With the table renamed the reading fails in the database itself, and its error text carries
    // the missing name, which is what falhou looks for.
    exec("ALTER TABLE bco_extrato RENAME TO bco_extrato_fora");
    auto w = escolhida();
    dialogs.clear();
    w->btcExtratoClick();
    const auto leitura = vistos();
    falhou(leitura, "bco_extrato");
    EXPECT_EQ(leitura.size(), 2);
    // The button stays enabled after a failure, so the same window can read again once the table
    // is back, as it does two lines further on.
    EXPECT_TRUE(w->btcExtrato->isEnabled());
    exec("ALTER TABLE bco_extrato_fora RENAME TO bco_extrato");
    w->btcExtratoClick();
    ASSERT_TRUE(w->importa(arquivo(Mes)));

    // Renaming the function makes the save fail while the tables stay readable, so the checks on
    // their rows still work.
    exec("ALTER FUNCTION ins_concilia_001(text, text, text, text, text, text) RENAME TO ins_concilia_fora");
    dialogs.clear();
    dialogs.answerYes(); // "Podemos Gravar em Nosso Banco de Dados ?"
    w->btcGravaClick();
    const auto l = vistos();
    falhou(l, "ins_concilia_001");
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2],
              std::make_pair(QString("Conciliação"), QString("Problemas na Gravação, tente mais tarde, por favor")));
    EXPECT_EQ(scalar("SELECT count(*) FROM extrato_ofx"), "0");
    EXPECT_EQ(scalar("SELECT conc FROM bco_extrato WHERE id_extrato = " + deposito), " ");
    // The pairing is still in the list to be saved, so the user can try again without importing
    // the file anew.
    EXPECT_TRUE(w->tripa2().startsWith(deposito + "|903|"));
}

// Books a new entry from an unpaired line: the form comes filled from the line, refuses missing
// data, and on success the window pairs the entry with the line.
TEST_F(Concilia, EntryFromALineIsWrittenAndPaired)
{
    lancto("240105", "100", "C", "TRF1");
    auto w = janela();
    ASSERT_TRUE(w->importa(arquivo(Mes)));
    QString mostrado;
    dialogs.answerYes(); // book it
    // The function runs while the form is open, in place of the user; it has to be queued before
    // the double click, which doesn't return until the form ends.
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *e = dynamic_cast<TfrmBcoSaiExtrato *>(d);
            EXPECT_NE(e, nullptr);
            e->show();
            // Taken on opening, before anything is typed. The line's -7.50 appears as 7,50, since
            // the form is already one for payments, and the memo serves as the observation.
            mostrado = QStringList({e->windowTitle(), e->edtBanco->text(), e->edtConta->text(), e->edtDoc->text(),
                                    e->edtValorPago->text(), e->edtDataPagto->text(), e->edtObs->text(),
                                    e->cmbLojas->currentText().left(2)})
                           .join(u'|');
            EXPECT_TRUE(e->edtValorPago->isReadOnly());
            EXPECT_FALSE(e->btnConsulta->isEnabled());
            // A Yes is queued ahead of each attempt, also for the two that end in a refusal.
            dialogs.answerYes();
            e->Grava();
            EXPECT_EQ(dialogs.lastMessage(), "Informe a Despesa");
            e->edtDespesa->setText("02.01.01");
            // Three characters aren't enough: the field isn't empty, yet the form asks for an
            // observation.
            e->edtObs->setText("DOC");
            e->cmbLanctos->setCurrentIndex(e->cmbLanctos->findText("TAR1 - TARIFA BANCARIA"));
            dialogs.answerYes();
            e->Grava();
            EXPECT_EQ(dialogs.lastMessage(), "Informe Observação");
            // past the 45 typed, within the 65 the column keeps: stored whole
            e->edtObs->setText("DOC ENVIADO PARA FORNECEDOR DE MATERIAL DE LIMPEZA E ESCRITORIO");
            dialogs.answerYes();
            e->Grava();
            EXPECT_EQ(dialogs.lastMessage(), "Lançamento Gravado");
            EXPECT_TRUE(e->pRetorno);
            return 1;
        });
    w->grdBancoDblClick(linhaDaVista(*w, 6));
    EXPECT_EQ(mostrado, "Movimentação de Saída via Extrato Bancário OFX|0001|00000012345|906|7,50|12/01/2024|"
                        "DOC ENVIADO|01");
    // The window keeps the id of the entry written by the form; it stays the link to the new row
    // for the checks that follow.
    const QString id = w->pidextrato;
    ASSERT_FALSE(id.isEmpty());
    // The debit is stored as 7.5000 with tp 'D' and tipo 'P'. conc is still blank: the entry
    // exists in the database, but its pairing with the line waits for the save.
    EXPECT_EQ(scalar("SELECT concat_ws('|', banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, "
                     "conc, obs, idloja) FROM bco_extrato WHERE id_extrato = " + id),
              "0001|00123|00000012345|906|240112|7.5000|D|P|02.01.01|TAR1| |DOC ENVIADO PARA FORNECEDOR DE MATERIAL "
              "DE LIMPEZA E ESCRITORIO|1");
    const int r = lanctoDaVista(*w, id);
    // The new entry joins the view without another reading, already paired. The columns are mark,
    // OK, line number, date, description, signed amount, document, id, bank memo and link code.
    EXPECT_EQ(w->grdSistema->Rows(r), QStringList({"", "OK", "000000006", "12/01/2024", "TARIFA BANCARIA", "-7,50",
                                                   "906", id, "DOC ENVIADO", "TAR1"}));
    EXPECT_EQ(w->grdBanco->Cells(1, linhaDaVista(*w, 6)), id);
}

// A failed write of the entry shows the notice and then the database's own text (caption "Dados"), leaves the window
// open with its fields, and a second try saves.
TEST_F(Concilia, EntryFromALineWhoseWriteFailsTellsTheDatabasesText)
{
    lancto("240105", "100", "C", "TRF1");
    // The trigger refuses any insert into bco_extrato, so it is created after the entry above,
    // which it would otherwise have refused as well.
    exec("CREATE FUNCTION recusa_extrato() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
         "'lançamento recusado'; END $$; CREATE TRIGGER recusa_extrato BEFORE INSERT ON bco_extrato FOR EACH ROW "
         "EXECUTE FUNCTION recusa_extrato();");
    auto w = janela();
    ASSERT_TRUE(w->importa(arquivo(Mes)));
    QList<std::pair<QString, QString>> falha;
    dialogs.answerYes(); // book it
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *e = qobject_cast<TfrmBcoSaiExtrato *>(d);
            if (!e)
                return 0;
            e->show();
            e->edtDespesa->setText("02.01.01");
            e->cmbLanctos->setCurrentIndex(e->cmbLanctos->findText("TAR1 - TARIFA BANCARIA"));
            // Drops the question about booking the line from the record, so that falha holds just
            // what this attempt shows.
            dialogs.clear();
            dialogs.answerYes(); // "Confirma Lançamento ?"
            e->Grava();
            for (const auto &m : dialogs.shown())
                if (m.what == ui::ScriptedDialogs::Shown::Message)
                    falha.append({m.text, m.title});
            // The form reports no success and keeps document 906, so the user doesn't have to type
            // everything again.
            EXPECT_FALSE(e->pRetorno);
            EXPECT_EQ(e->edtDoc->text(), "906");
            // Removed while the form is still open, so the second Grava works on the same fields
            // and shows that the failure left the form and the connection usable.
            exec("DROP TRIGGER recusa_extrato ON bco_extrato");
            dialogs.answerYes();
            e->Grava();
            EXPECT_EQ(dialogs.lastMessage(), "Lançamento Gravado");
            return 1;
        });
    w->grdBancoDblClick(linhaDaVista(*w, 6));
    ASSERT_EQ(falha.size(), 2);
    EXPECT_EQ(falha[0],
              std::make_pair(QString("Erro de Conexão c/ Servidor/Internet"), QString("Acesso ao Banco de Dados")));
    EXPECT_TRUE(falha[1].first.contains("lançamento recusado")) << falha[1].first.toStdString();
    EXPECT_EQ(falha[1].second, "Dados");
    EXPECT_FALSE(w->pidextrato.isEmpty());
}

// The enquiry works from stored rows alone, without a file: it lists the lines of one account and
// period and opens the entry behind a paired one.
TEST_F(Concilia, EnquiryListsTheSavedLinesAndOpensThePairedEntry)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('11222333000181', 'ATACADO SUL')");
    const QString pago = scalar(
        "INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota, "
        "serie, pc, codbco, conc, obs, idloja) VALUES ('0001', '00123', '00000012345', '902', '240110', 15, 'D', 'P', "
        "'02.01.01', 'TAR1', '11222333000181', '000004567', '001', '002', ' ', 'S', 'PAGTO', 1) RETURNING id_extrato");
    const QString recebido = lancto("240105", "100", "C", "TRF1", "903");
    // Inserted out of date order to show that the list sorts them. The last row belongs to another
    // account, 00000999992 in the key, and must not appear.
    exec("INSERT INTO extrato_ofx VALUES "
         "('00010000001234520240110000000002ABC', '240110', -15, '902', " + pago + ", 'TAR PACOTE'), "
         "('00010000001234520240105000000003ABC', '240105', 100, '903', " + recebido + ", 'DEPOSITO'), "
         "('00010000001234520240107000000005ABC', '240107', 50, '905', 0, 'TED RECEBIDA'), "
         "('00010000009999920240107000000005ABC', '240107', 50, '905', 0, 'OUTRA CONTA')");
    TfrmBcoExtratoImp w(raiz(), meios());
    w.show();
    w.edtBanco->setText("1");
    w.edtAgencia->setText("123");
    w.edtConta->setText("12345");
    // The end lies before the start, so the enquiry refuses the period with a message.
    w.edtInicial->setText("10/01/2024");
    w.edtFinal->setText("01/01/2024");
    w.btcExtratoClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe Corretamente o Período"});
    w.edtInicial->setText("01/01/2024");
    w.edtFinal->setText("31/01/2024");
    w.btcExtratoClick();
    // The last column shows 19 of the id's 20 characters, without the final C. "Sim" marks a
    // paired line; an unpaired one has that cell empty and 0 for the entry, as in the next row.
    EXPECT_EQ(w.StringGrid1->Rows(1), QStringList({"Sim", recebido, "05/01/2024", "DEPOSITO", "100,00", "903",
                                                   "20240105000000003AB"}));
    EXPECT_EQ(w.StringGrid1->Rows(2).mid(0, 5), QStringList({"", "0", "07/01/2024", "TED RECEBIDA", "50,00"}));
    EXPECT_EQ(w.StringGrid1->Rows(3).mid(0, 5), QStringList({"Sim", pago, "10/01/2024", "TAR PACOTE", "-15,00"}));
    EXPECT_TRUE(w.StringGrid1->Cells(0, 4).isEmpty());
    w.StringGrid1DblClick(2); // unpaired: nothing opens
    QStringList detalhes;
    // One function is queued per window expected. The unpaired row was clicked before them, so it
    // had none to consume.
    for (int i = 0; i < 2; ++i)
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *c = static_cast<TfrmBcoExtratoImpCons *>(d);
                c->show();
                detalhes << QStringList({c->lblPagRec->text(), c->edtCnpj->text(), c->edtRazao->text(),
                                         c->edtNota->text(), c->edtDoc->text(), c->edtCodLan->text(),
                                         c->edtDescLan->text(), c->edtDespesa->text(), c->edtDescDesp->text(),
                                         c->edtValorPago->text(), c->edtDataPagto->text(), c->edtHistBco->text()})
                                .join(u'|');
                return 0;
            });
    // The payment is opened first and the receipt second, and detalhes follows this order, not
    // that of the list.
    w.StringGrid1DblClick(3);
    w.StringGrid1DblClick(1);
    // The label changes with the kind of entry, payment or receipt. The receipt, inserted by
    // lancto, has supplier and invoice fields blank, and the amount appears without the sign that
    // the list gives it.
    EXPECT_EQ(detalhes,
              QStringList({"Data de Pagamento|11222333000181|ATACADO SUL|000004567|902|TAR1|TARIFA BANCARIA|"
                           "02.01.01|ALUGUEL|15,00|10/01/2024|TAR PACOTE",
                           "Data de Recebimento||||903|TRF1|TRANSFERENCIA|01.01.01|VENDAS A VISTA|100,00|05/01/2024|"
                           "DEPOSITO"}));
}
// The central connection out of reach when a paired line is opened: the module's notice, then the enquiry's;
// nothing is logged.
TEST_F(Concilia, EnquiryWithTheServerOutOfReachOpensNothing)
{
    const QString recebido = lancto("240105", "100", "C", "TRF1", "903");
    exec("INSERT INTO extrato_ofx VALUES "
         "('00010000001234520240105000000003ABC', '240105', 100, '903', " + recebido + ", 'DEPOSITO')");
    TfrmBcoExtratoImp w(raiz(), meios());
    w.show();
    w.edtBanco->setText("1");
    w.edtAgencia->setText("123");
    w.edtConta->setText("12345");
    w.edtInicial->setText("01/01/2024");
    w.edtFinal->setText("31/01/2024");
    w.btcExtratoClick();
    // The list has to be there before the connection is cut, because the double click under test
    // needs a paired row.
    ASSERT_EQ(w.StringGrid1->Cells(1, 1), recebido);
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    // Emptied after the readings above, so that the zero at the end speaks for this double click.
    exec("DELETE FROM erros");
    dialogs.clear();
    dialogs.answerModal(
        [](QDialog *d)
        {
            d->show();
            return 0;
        });
    w.StringGrid1DblClick(1);
    // The working parameters go back as soon as the click returns, so the checks and the teardown
    // find the server again.
    dm.FDConnection1.setParams(certo);
    QStringList textos;
    for (const auto &s : dialogs.shown())
        if (s.what == ui::ScriptedDialogs::Shown::Message)
            textos << s.title + " | " + s.text;
    EXPECT_EQ(textos, QStringList({"Velquor | Parâmetros de conexão com o Banco de Dados incorretos.",
                                   "Consulta | Problemas no Acesso, tente mais tarde, por favor."}));
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
}

// A user of store 01 whose profile holds only the reconciliation opens it from the main menu: the receivables'
// choice opens on the reconciliation's account, period and store.
class ConciliaLimitado : public testsupport::ComLimitado<Concilia>
{
protected:
    void SetUp() override
    {
        // The windows are registered after the base is ready, because these tests open the
        // reconciliation by its name through the menu and don't construct it themselves.
        ComLimitado::SetUp();
        finance::registraJanelas();
    }
};

TEST_F(ConciliaLimitado, TheReceivablesChoiceOpensOnTheAccountPeriodAndStore)
{
    entraLimitado({"01"}, {"TfrmBcoConcilia"});
    auto *w = abrePeloMenu<TfrmBcoConcilia>("TfrmBcoConcilia");
    ASSERT_NE(w, nullptr);
    w->edtBanco->setText("1");
    w->edtAgencia->setText("123");
    w->edtConta->setText("12345");
    w->edtInicial->setText("01/01/2024");
    w->edtFinal->setText("31/01/2024");
    w->btcExtratoClick();
    w->cmb_Loja->setCurrentIndex(0);
    dialogs.clear();
    QStringList visto;
    dialogs.answerModal(
        [&visto](QDialog *d)
        {
            // Another dialog would give a null pointer here; visto then stays empty and the
            // comparison below fails, with no crash.
            auto *s = qobject_cast<TfrmSelecionaReceber *>(d);
            if (!s)
                return 0;
            s->show();
            visto << s->lblBanco->text() << s->lblNomeBanco->text() << s->lblAgencia->text()
                  << s->lblNomeAgencia->text() << s->lblConta->text() << s->edtDataIni->text()
                  << s->edtDataFim->text() << s->cmbLojas->currentText();
            s->close();
            return 0;
        });
    w->ColorButton2Click();
    // The choice has to repeat the padded bank, agency and account with their names. The store is
    // compared up to the " |", since the reconciliation's list carries more text after it.
    EXPECT_EQ(visto, (QStringList{"0001", "BANCO DO BRASIL", "00123", "CENTRO", "00000012345", "01/01/2024",
                                  "31/01/2024", w->cmb_Loja->currentText().section(" |", 0, 0).trimmed()}));
    // The single item on record is the dialog itself, so a limited user met no notice or refusal
    // on the way.
    EXPECT_EQ(textos(), QStringList{"TfrmSelecionaReceber"});
}
// A second click on the settlement's button and a close, made while the settlement writes, wait for its end: each
// title settled once, with one statement row, one question asked, and the choice closes after.
TEST_F(ConciliaLimitado, InputDuringTheSettlementWaitsForItsEnd)
{
    const QString cartao = scalar(
        "INSERT INTO cartoes (desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, tipo, observacao, "
        "cod_receita, cc_credpr, cc_debipr, cc_credef, cc_debief, id_loja_fk, cartao, tipo_cartao) VALUES ('VISA', "
        "0, 30, 'Respeita prazo em DIAS', '0001', '00123', '00000012345', '1', 'OBS', '01.01.01', '1.1', '1.2', "
        "'1.3', '1.4', 1, 'VISA', '2') RETURNING id_cartao");
    // Two instalments of 100 on the card, due inside the window's period. The last three digits of
    // the due date become the instalment number, so 240110 gives 110 and 240120 gives 120; the
    // final check uses these numbers.
    for (const char *vencto : {"240110", "240120"})
        exec(QString("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, desp_rec, dat_alt, "
                     "hora_alt, usuario, id_loja, origem_receita, id_cartao) VALUES ('R', lpad('%1', 14, '0'), "
                     "'012401050', '001', right('%2', 3), '%2', 100, '01.01.01', '240105', '09:00:00', 'ANA', 1, "
                     "'C', %1)")
                 .arg(cartao, vencto));
    entraLimitado({"01"}, {"TfrmBcoConcilia"});
    auto *w = abrePeloMenu<TfrmBcoConcilia>("TfrmBcoConcilia");
    ASSERT_NE(w, nullptr);
    w->edtBanco->setText("1");
    w->edtAgencia->setText("123");
    w->edtConta->setText("12345");
    w->edtInicial->setText("01/01/2024");
    w->edtFinal->setText("31/01/2024");
    w->btcExtratoClick();
    w->cmb_Loja->setCurrentIndex(0);
    dialogs.clear();
    // A QPointer turns null if the dialog is destroyed, so it can still be tested after the call
    // that opened it has returned.
    QPointer<TfrmSelecionaReceber> escolha;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            escolha = qobject_cast<TfrmSelecionaReceber *>(d);
            if (!escolha)
                return 0;
            escolha->show();
            QCoreApplication::processEvents();
            escolha->Btc1->click();
            escolha->marcaTodos(true);
            // The extra click and the close are queued before the real click, so they are already
            // waiting while the settlement runs. Queued after it, they would arrive when the work
            // is done and test nothing.
            testsupport::cliqueNaFila(escolha->Btc2);
            testsupport::fechaNaFila(escolha);
            // One Yes for one question: a second settlement would have to ask again, and the count
            // below would show it.
            dialogs.answerYes();
            escolha->Btc2->click();
            // Delivers what is still in the queue, so that the delayed click and close take effect
            // before the function returns.
            QCoreApplication::processEvents();
            return 0;
        });
    w->ColorButton2Click();
    EXPECT_TRUE(escolha.isNull() || !escolha->isVisible());
    int perguntas = 0;
    for (const auto &s : dialogs.shown())
        perguntas += s.what == ui::ScriptedDialogs::Shown::Question;
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(dialogs.messages(), QStringList{});
    // Each instalment is paid with exactly its 100,00; a settlement that ran twice would show in
    // the amounts here or in the count of statement rows below.
    EXPECT_EQ(scalar("SELECT string_agg(parcela || ':' || vlpago::numeric(18,2), ',' ORDER BY parcela) FROM parcelas"),
              QString("110:100.00,120:100.00"));
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato WHERE obs LIKE 'Baixa VISA%'"), QString("2"));
}
} // namespace
