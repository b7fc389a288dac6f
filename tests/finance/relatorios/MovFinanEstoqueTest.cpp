/*
 * Tests the window that values a store's stock over a period. Its button checks the store and the
 * dates, works out eight figures from stock snapshots, received notes and sales, asks for
 * confirmation, stages the figures as one row in a local file and prints them, then prints the log
 * of end-of-day runs from the report module. The figures are compared in the window's fields, in
 * the staged row and in the PDF. Other tests check where a refusal, a failed statement or an empty
 * log ends the run, and whether the window stays open.
 */
#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "finance/Registro.h"
#include "finance/relatorios/frm_MovFinanEstoque.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/StagingLocal.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// figuras lists the window's fields in this same order, so that the screen and the staged row can
// be compared item by item. A change of order has to be made in both.
const QStringList Colunas = {"custoini", "entradas", "saidas",    "saldo",
                             "saidacusto", "positivos", "negativos", "saidamedio"};

// End-of-day snapshots of 31/01 and 28/02/2025, received notes and sales of February, end-of-day runs; a second
// store beside.
class MovFinanEstoque : public testsupport::Logado
{
protected:
    // Rows to be left out sit beside those that count: n2 has another tpnf, n3 belongs to store 2
    // and n4 falls in March. The day 28/02 was processed on 01/03, which sets the day closed apart
    // from the day of processing.
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("UPDATE lojas SET fantasia = 'CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'NORTE');"
             "INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed) VALUES "
             "('a', 1, '250131', 100, 10, 11), ('b', 1, '250131', 50, 5.5, 6), ('c', 1, '250131', -4, 2.5, 3), "
             "('d', 1, '250228', 80, 10, 11), ('e', 1, '250228', 200, 5.5, 6), ('f', 2, '250131', 1000, 1, 1);"
             "INSERT INTO nota (id_nf, tpnf, loja, recebimento, vltotal) VALUES ('n1', '0', '01', '250210', 2500.5), "
             "('n2', '1', '01', '250210', 99), ('n3', '0', '02', '250210', 777), ('n4', '0', '01', '250301', 5);"
             "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_unid, val_vend, custunit, custmed) VALUES "
             "(1, '250205', '001', 1, 10, 1500, 100, 90), (1, '250227', '001', 2, 2, 234.56, 50, 55), "
             "(2, '250205', '001', 1, 1, 50, 1, 1);"
             "INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) VALUES (77, 'MARIA', 'maria');"
             "INSERT INTO logfimdia (id_loja, id_usu, dat_fim, dat_proc, hora_proc) VALUES "
             "(1, 77, '250228', '250301', '08:15:00'), (1, 77, '250131', '250131', '22:10:00'), "
             "(2, 77, '250210', '250210', '21:00:00')");
        entra(usuarioLogado());
        configuracao().versaoIni = QStringLiteral("01.001.259");
        configuracao().versao = QStringLiteral("01.001.259");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *n : {"Rel_MovFinEstoque-4.fr3", "RelFimDia.fr3"})
            EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/" + n,
                                    pasta.path() + "/Relatorios/" + n));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        testsupport::Logado::TearDown();
    }
    // loja is an index in the list, not a store code: 0 is store 01 and -1 is no choice.
    static void prepara(TfrmMovFinanEstoque &w, int loja, const QString &ini, const QString &fim)
    {
        w.show();
        w.cmbLojas->setCurrentIndex(loja);
        w.edt_Inicial->setText(ini);
        w.edt_Final->setText(fim);
    }
    static QString texto(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // Each preview printed to its own PDF instead: MVE001 first, then the end-of-day log.
    void imprimePrevias(TfrmMovFinanEstoque &w)
    {
        // The answers are queued in the order in which the previews open. Each callback copies rel
        // and pdf because it runs later, inside Btc1Click, when the loop's variables are gone.
        for (report::Report *rel : {&w.frxReport11, &relatorios.frxReport11})
        {
            const QString pdf = pasta.filePath(rel == &w.frxReport11 ? "mve.pdf" : "fimdia.pdf");
            QFile::remove(pdf);
            dialogs.answerModal(
                [rel, pdf](QDialog *)
                {
                    rel->printOptions.outputFileName = pdf;
                    rel->printOptions.showDialog = false;
                    rel->print(nullptr);
                    return int(QDialog::Accepted);
                });
        }
    }
    // The row staged in estoque.db, read back from the file.
    QStringList linhaGravada()
    {
        // The columns are text because the row keeps the figures as formatted for the screen, such
        // as 1.265,00.
        QList<report::StagingLocal::Coluna> c;
        for (const QString &n : Colunas)
            c.append({n, QStringLiteral("VARCHAR(18)")});
        report::StagingLocal local(QStringLiteral("estoque.db"), QStringLiteral("movestoque"), c);
        report::TableDataset ds(QStringLiteral("x"), Colunas);
        EXPECT_EQ(local.le(ds), QString());
        EXPECT_EQ(ds.rowCount(), 1);
        QStringList l;
        ds.First();
        for (const QString &n : Colunas)
            l << ds.value(n).toString();
        return l;
    }
    static QStringList figuras(const TfrmMovFinanEstoque &w)
    {
        return {w.edtCustoIni->text(),   w.edtEntradas->text(),  w.edtSaidas->text(),
                w.edtSaldo->text(),      w.edtSaidaCusto->text(), w.edtPositivos->text(),
                w.edtNegativos->text(), w.edtSaidaCustoMedio->text()};
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};

// With two stores none is chosen at the start, and the list has no entry for all of them. With one
// store left, it is chosen at once and pLoja holds its code.
TEST_F(MovFinanEstoque, RegisteredAndShowsTheChainsStores)
{
    finance::registraJanelas();
    EXPECT_TRUE(forms::findClass(QStringLiteral("TfrmMovFinanEstoque")));
    TfrmMovFinanEstoque w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Movimentação Financeira - MVE001");
    EXPECT_EQ(w.cmbLojas->count(), 2);
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    EXPECT_EQ(figuras(w), (QStringList{"", "", "0", "", "0", "", "", "0"}));
    EXPECT_TRUE(w.edtSaldo->isReadOnly());

    exec("DELETE FROM lojas WHERE id_loja = 2");
    entra(usuarioLogado());
    TfrmMovFinanEstoque um(raiz(), janelas::paraImprimir(meios()));
    um.show();
    EXPECT_EQ(um.cmbLojas->currentText(), "01-CENTRO | x y");
    EXPECT_EQ(um.pLoja, "01");
}

// The initial cost on 31/01 is 100 x 10 + 50 x 5.50 - 4 x 2.50 = 1265, split into 1275 and -10.
// Sales are 1500 + 234.56 = 1734.56; they cost 10 x 100 + 2 x 50 = 1100 by unit cost and 10 x 90 +
// 2 x 55 = 1010 by average cost. The balance is the snapshot of 28/02, 80 x 10 + 200 x 5.50 =
// 1900, not a sum of the other figures.
TEST_F(MovFinanEstoque, FiguresStagedAndPrintedThenTheEndOfDayLog)
{
    TfrmMovFinanEstoque w(raiz(), janelas::paraImprimir(meios()));
    // six digits left without Enter are read as day, month and year, as Enter reads them
    prepara(w, 0, "310125", "280225");
    dialogs.answerYes();
    imprimePrevias(w);
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    // The three are the question and the two previews.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].text, "Podemos Imprimir ?");
    EXPECT_EQ(w.edt_Inicial->text(), "31/01/2025");
    // the balance shown is the final date's snapshot
    const QStringList esperadas = {"1.265,00", "2.500,50", "1.734,56", "1.900,00",
                                   "1.100,00", "1.275,00", "-10,00",   "1.010,00"};
    EXPECT_EQ(figuras(w), esperadas);
    EXPECT_EQ(linhaGravada(), esperadas);
    EXPECT_EQ(texto(pasta.filePath("mve.pdf")),
              "Movimentação Financeira Estoque MVE001 Loja: CENTRO V.01.001.259 Período: 31/01/2025 a 28/02/2025 - "
              "Posição Estática (Fim Dia) Estoque Inicial Custo 1.265,00 Estoque Inicial Custo, somente positivos "
              "1.275,00 Estoque Inicial Custo, somente negativos -10,00 Entradas 2.500,50 Saídas Vendas 1.734,56 "
              "Saídas Custo Unitário 1.100,00 Saídas Custo Médio 1.010,00 Saldo (Estoque Final Custo) 1.900,00 "
              "Página 1 de 1");
    EXPECT_EQ(texto(pasta.filePath("fimdia.pdf")),
              "Log de Fim de Dia Loja: CENTRO V.01.001.259 Período: 31/01/2025 a 28/02/2025 Fim do Dia Processado em "
              "Hora Usuário Nome 31/01/25 31/01/25 22:10:00 77 MARIA 28/02/25 01/03/25 08:15:00 77 MARIA "
              "Fins de dia: 2 Página 1 de 1");
    // The window closes itself once both reports have been shown.
    EXPECT_FALSE(w.isVisible());
}

// The 5,00 is note n4, received on 01/03, so the first day of the period is included. The run
// processed on 01/03 is not listed, because the log goes by the day closed, 28/02. The callback
// queued for the second preview stays unused, and so fimdia.pdf does not exist.
TEST_F(MovFinanEstoque, PeriodWithoutSnapshotsOrRunsPrintsZerosAndStaysOpen)
{
    TfrmMovFinanEstoque w(raiz(), janelas::paraImprimir(meios()));
    prepara(w, 0, "01/03/2025", "31/03/2025");
    dialogs.answerYes();
    imprimePrevias(w);
    w.Btc1Click();
    EXPECT_EQ(figuras(w), (QStringList{"0,00", "5,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    EXPECT_TRUE(QFile::exists(pasta.filePath("mve.pdf")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("fimdia.pdf")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.lblAguarde->isVisible());
}

// A null message means that no dialog is expected. Four digits and a day of 32 are both refused,
// and the refused text is cleared from the field.
TEST_F(MovFinanEstoque, EnterNormalisesTheDate)
{
    struct Caso
    {
        const char *digitado, *fica, *mensagem;
    };
    const Caso casos[] = {{"310125", "31/01/2025", nullptr}, {"3101", "", "Data Inválida"}, {"320125", "", "Data Inválida"}};
    TfrmMovFinanEstoque w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    for (const Caso &c : casos)
    {
        w.edt_Inicial->setText(c.digitado);
        QTest::keyClick(w.edt_Inicial, Qt::Key_Return);
        EXPECT_EQ(w.edt_Inicial->text(), c.fica) << c.digitado;
        EXPECT_EQ(dialogs.messages(), c.mensagem ? QStringList{c.mensagem} : QStringList()) << c.digitado;
        dialogs.clear();
    }
}

// The steps share one window, so each builds on the fields left by the one before.
TEST_F(MovFinanEstoque, RefusalsAndFailuresStopBeforeThePrint)
{
    TfrmMovFinanEstoque w(raiz(), janelas::paraImprimir(meios()));
    prepara(w, -1, "31/01/2025", "28/02/2025");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});
    dialogs.clear();

    w.cmbLojas->setCurrentIndex(0);
    w.edt_Final->setText("3102");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Data Inválida"});
    // The field is still empty because a bad date stops the run before the figures are worked out.
    EXPECT_EQ(w.edtCustoIni->text(), "");
    dialogs.clear();

    // "Podemos Imprimir ?" answered No: figures shown, nothing printed, the window stays
    w.edt_Final->setText("28/02/2025");
    dialogs.answerNo();
    w.Btc1Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Podemos Imprimir ?");
    EXPECT_EQ(w.edtSaldo->text(), "1.900,00");
    EXPECT_TRUE(w.isVisible());
    dialogs.clear();

    // a failed statement stops with its message: no figures of an earlier run are staged or printed
    exec("ALTER TABLE vendas RENAME TO vendas_antiga");
    // The fields still show the figures of the run answered with No, so a run that carried on
    // after the failure would have old numbers to print. No answer is queued, as the question must
    // not come up.
    w.Btc1Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.messages().value(0).startsWith("Problema na Gravação ")) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(dialogs.messages().value(0).contains("vendas")) << dialogs.lastMessage().toStdString();
    // The waiting label has to go away on the failure path as well, since the window stays open
    // for another try.
    EXPECT_FALSE(w.lblAguarde->isVisible());
    EXPECT_TRUE(w.isVisible());
}
} // namespace
