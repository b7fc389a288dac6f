/*
 * Drives the transfer print window through searching, choosing what to print, previewing, printing
 * to PDF and exporting a spreadsheet. SetUp saves three transfers through the database's own
 * function, and results are read in two places: the boxes the window shows, and the report
 * module's query, which holds the rows given to the template. The preview is modal, so those rows
 * are read in a callback queued before the print click. The failure tests first bring the window
 * to the right state, then take away a table or the connection, and only then run the step. A last
 * fixture repeats the path for a user limited to one store.
 */
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "stock/Registro.h"
#include "stock/transferencia/frm_ImpTransferencia.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "ComRelatorios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace
{
// Adds the transfers and a few helpers to the report fixture. The tests rely on the numbers the
// transfers get: 1 and 2 belong to store 01, 3 to store 03.
class ImpTransferencias : public ComRelatorios
{
protected:
    // Matches the date in the saved transfers, so a freshly opened window finds them without its
    // period being changed.
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    // The data goes in first and the reports are prepared last, when the user is logged in and the
    // report module is pointed at the database.
    void SetUp() override
    {
        Logado::SetUp();
        const QString d = QStringLiteral("261231");
        exec("INSERT INTO lojas (id_loja, fantasia) VALUES (3, 'LOJA 03');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil) VALUES (4, 'TRIBUTADO 18');"
             "INSERT INTO produtos (id_produto, descricao, perfil_fiscal) VALUES (101, 'MILHO', 4), "
             "(102, 'ARROZ', 4);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest) VALUES ('000000010101', 101, 1, 100), "
             "('000000010201', 102, 1, 50), ('000000010103', 101, 3, 10);");
        // Transfers 1 and 2 hold the same two products in opposite order, MILHO then ARROZ and
        // ARROZ then MILHO. That is what lets the print tests tell the order of entry from the
        // order by product.
        for (const QString &t : {"'5', 'LIXO', 'ANA', '" + d + "', '10:00:00', '01', '101|1|1|" + d +
                                     "|10:00:00|4|1.00|01|102|1|2|" + d + "|10:00:00|4|2.00|01'",
                                 "'6', 'DOACAO', 'ANA', '" + d + "', '11:00:00', '01', '102|1|1|" + d +
                                     "|11:00:00|4|1.00|01|101|3|1|" + d + "|11:00:00|4|1.00|01'",
                                 "'5', 'LIXO', 'BIA', '" + d + "', '12:00:00', '03', '101|1|1|" + d +
                                     "|12:00:00|4|1.00|03'"})
            ASSERT_TRUE(scalar("SELECT ins_transferencia_001(" + t + ")").startsWith("Ok - "));
        // A line whose fiscal profile is not registered stays out of the prints.
        exec("INSERT INTO transferencias (id_header, id_produto, id_perf_fiscal, id_loja) VALUES (1, 101, 99, 1)");
        preparaRelatorios();
    }

    // Picks the store and runs the two handlers in the order a user would set them off. The change
    // handler is called by hand, so the helper does not depend on which signal the window listens
    // to.
    void busca(TfrmImpTransferencia &w, const QString &loja)
    {
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, loja));
        w.cmbLojasChange();
        w.btnBuscaClick();
    }
    // The rows handed to the template: transfer and product of each.
    QStringList linhas()
    {
        QStringList r;
        // Walks the module's own query and leaves it at the end, so call it while the preview is
        // open and the rows are still those of the print.
        db::DbQuery &q = relatorios.Qry1;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName("id_transf").AsString() + ":" + q.FieldByName("descricao").AsString();
        return r;
    }
    // Every box shown, as "title | text".
    QStringList vistos() const
    {
        QStringList t;
        for (const auto &m : dialogs.shown())
            t << m.title + " | " + m.text;
        return t;
    }
};

TEST_F(ImpTransferencias, SearchListsTheStoreAndShowsTheHintEveryOtherTime)
{
    TfrmImpTransferencia w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a loja, o período e clique em \"BUSCA\"."});
    EXPECT_EQ(w.cmbLojas->itemText(0), "00-Multilojas");
    dialogs.clear();
    // Searching with no store chosen is refused with a message, before any store has been selected
    // in this window.
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a loja na lista ao lado."});
    EXPECT_EQ(dialogs.lastTitle(), "Impressão transferências");

    dialogs.clear();
    busca(w, "01");
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a forma de impressão"});
    const QString hoje = QStringLiteral("31/12/2026");
    EXPECT_EQ(w.stgTransferencia->Rows(1), (QStringList{"1", "LOJA 01", "LIXO", "ANA", hoje, "10:00:00"}));
    EXPECT_EQ(w.stgTransferencia->Rows(2), (QStringList{"2", "LOJA 01", "DOACAO", "ANA", hoje, "11:00:00"}));
    // Of the two transfers listed, the id box holds the last one, 2.
    EXPECT_EQ(w.edtId->text(), "2");
    EXPECT_EQ(w.lbl26->text(), "Total de transferências cadastradas: 2");
    EXPECT_EQ(w.cmbDestinos->count(), 2);
    EXPECT_TRUE(w.Panel1->isEnabled());

    dialogs.clear();
    busca(w, "00");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The all-stores entry adds store 03's single transfer to the two of store 01.
    EXPECT_EQ(w.lbl26->text(), "Total de transferências cadastradas: 3");
    // The third search in a row: the hint came on the first, stayed away on the second and comes
    // back here.
    busca(w, "00");
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a forma de impressão"});

    dialogs.clear();
    // The start would pass the end, still 31/12/2026, so the window refuses it and puts the old
    // date back.
    w.dtpInicio->setDate(QDate(2027, 1, 1));
    EXPECT_EQ(dialogs.messages(), QStringList{"A data inicial não pode ser maior que a data final."});
    EXPECT_EQ(w.dtpInicio->date(), QDate(2026, 12, 31));
    dialogs.clear();
    // The end has to move first; moving the start first would be refused as above. The new period,
    // 1 to 2 January 2027, holds no transfers.
    w.dtpFinal->setDate(QDate(2027, 1, 2));
    w.dtpInicio->setDate(QDate(2027, 1, 1));
    busca(w, "01");
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existe movimento para esta loja e período."});
    EXPECT_EQ(dialogs.lastTitle(), "Impressão de transferências");
}

// Goes through the combinations of scope and order, each in a new window, and checks where the
// output went: either a preview whose rows are compared, or a PDF written with no dialog.
TEST_F(ImpTransferencias, ThePrintTable)
{
    struct Caso
    {
        const char *nome;
        bool porDestino;
        int todos, ordem;
        QStringList linhas;  // empty: printed directly
    };
    // By destination, DOACAO comes before LIXO, so transfer 2 precedes 1 and each keeps its lines
    // as entered. By product, the transfers run 1, 2 and the lines inside each are sorted, ARROZ
    // before MILHO.
    const QList<Caso> casos{
        {"por destino", true, 0, 0, {}},
        {"um, destinos", false, 0, 0, {}},
        {"um, produtos", false, 0, 1, {"2:ARROZ", "2:MILHO"}},
        {"todos, destinos", false, 1, 0, {"2:ARROZ", "2:MILHO", "1:MILHO", "1:ARROZ"}},
        {"todos, produtos", false, 1, 1, {"1:ARROZ", "1:MILHO", "2:ARROZ", "2:MILHO"}},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        TfrmImpTransferencia w(raiz(), janelas::paraImprimir(meios()));
        w.show();
        busca(w, "01");
        const QString pdf = pasta.path() + "/" + c.nome + ".pdf";
        // A separate PDF per case, so a file left by an earlier case cannot satisfy the check of a
        // later one.
        w.saidaPdf = pdf;
        if (c.porDestino)
        {
            w.chk1Click();
            w.cmbDestinos->setCurrentIndex(w.cmbDestinos->findText("DOACAO"));
        }
        w.rgTodos->setItemIndex(c.todos);
        w.rgTodosClick();
        // Typed after the radio handler has run, because that handler can blank the id box.
        if (c.todos == 0)
            w.edtId->setText("2");
        w.rgDestProd->setItemIndex(c.ordem);
        w.rgDestProdClick();
        QStringList vistas;
        QStringList campos;
        // An answer is queued only where a preview is expected; a preview that never opened would
        // leave it unused and fail the check after the click.
        if (!c.linhas.isEmpty())
            dialogs.answerModal([&](QDialog *) {
                // Rows and field names are taken here, during the preview, as the window returns
                // to its browsing state once printing is over.
                vistas = linhas();
                campos = relatorios.Qry1.FieldNames();
                return 0;
            });
        w.btnImprimeClick();
        EXPECT_TRUE(dialogs.allAnswersUsed()) << c.nome;
        EXPECT_EQ(vistas, c.linhas) << c.nome;
        // The PDF must exist for the direct prints and must not for the previewed ones.
        EXPECT_EQ(QFile::exists(pdf), c.linhas.isEmpty()) << c.nome;
        // Fixes the position of three columns, the fifth to the seventh, and not just their
        // presence.
        if (!c.linhas.isEmpty())
            EXPECT_EQ(campos.mid(4, 3), (QStringList{"usu_cad", "concat", "hora_tran"})) << c.nome;
        else
            EXPECT_EQ(relatorios.frxReport11.printOptions.copies, 1) << c.nome;
        EXPECT_EQ(w.cmbLojas->currentIndex(), -1) << c.nome;  // back to the browsing state
        EXPECT_TRUE(w.isVisible());
    }
}

// Going to all records and back to one empties the id box, so both the print and the export have
// to ask for a transfer. The second click is checked by the message count reaching 2.
TEST_F(ImpTransferencias, OneRecordNeedsAChosenTransfer)
{
    TfrmImpTransferencia w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    busca(w, "01");
    dialogs.clear();
    w.rgTodos->setItemIndex(1);
    w.rgTodosClick();
    w.rgTodos->setItemIndex(0);
    w.rgTodosClick();
    EXPECT_TRUE(w.edtId->text().isEmpty());
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma transferência na lista abaixo."});
    EXPECT_EQ(dialogs.lastTitle(), "Transferências");
    w.btnExcelClick();
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(ImpTransferencias, ExportWritesTheSpreadsheetAndAMissingTemplateIsSaid)
{
    TfrmImpTransferencia w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    busca(w, "01");
    dialogs.clear();
    w.rgTodos->setItemIndex(1);
    w.rgTodosClick();
    const QString ods = pasta.path() + "/transf.ods";
    // The file name is queued before the click, which asks for it while it runs.
    dialogs.answerFile(ods);
    w.btnExcelClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Planilha Calc(Open Office) exportada com sucesso!"});
    EXPECT_GT(QFile(ods).size(), 0);

    dialogs.clear();
    // The hint appears again on this second search, unlike two searches in a row, because the
    // export came in between.
    busca(w, "01");
    // Removes the copy in the test's temporary folder, not the template in the sources.
    QFile::remove(pasta.path() + "/Relatorios/Transferencia.fr3");
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Selecione a forma de impressão",
                                               "ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"}));
    EXPECT_EQ(dialogs.lastTitle(), "Impressão de transferência");
}
// The header or the line table gone: the search and the print say so and log the step that failed.
TEST_F(ImpTransferencias, ADatabaseFailureIsSaidAndLogged)
{
    struct Caso
    {
        const char *nome, *tabela;
        bool imprime; // the search runs before the table goes, then the print
        QString registro;
    };
    const Caso casos[] = {
        {"search", "transf_header", false, "Erro Select frm_ImpTransferencia, Transf_Header"},
        {"print", "transferencias", true,
         "Erro Select frm_ImpTransferencia, Transf_Header, Lojas, Transferencias e Produtos"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TfrmImpTransferencia w(raiz(), janelas::paraImprimir(meios()));
        w.show();
        // The print needs a search that worked, so it is done while both tables still exist.
        if (c.imprime)
        {
            busca(w, "01");
            w.rgTodos->setItemIndex(1);
            w.rgTodosClick();
        }
        dialogs.clear();
        // The failing step is passed as a callback, to run while the table is away. The table must
        // be back afterwards, as the print case starts with a search of its own.
        semTabela(QString::fromLatin1(c.tabela),
                  [&]
                  {
                      if (c.imprime)
                          w.btnImprimeClick();
                      else
                          busca(w, "01");
                  });
        EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
        EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco de Dados");
        // The log entries are joined into one string, so an extra entry would show up after a
        // slash and fail the comparison.
        EXPECT_EQ(scalar("SELECT string_agg(chamada, ' / ') FROM erros"), c.registro);
        // Empties the log so that the next case reads only its own entry.
        exec("DELETE FROM erros");
    }
}

// The report module out of reach: the search, the saved transfer's listing and the print say it under the
// database's title, log nothing and go no further.
TEST_F(ImpTransferencias, WithoutTheReportModuleEachStepSaysSo)
{
    // A case with a saved transfer opens the window through the other constructor. antes runs with
    // the connection up and passo after it is cut, which is why the saved case shows its window
    // only in passo: showing it is what makes it list.
    struct Caso
    {
        const char *nome;
        std::optional<TfrmImpTransferencia::Gravada> gravada;
        std::function<void(TfrmImpTransferencia &)> antes, passo;
    };
    const Caso casos[] = {
        {"search", {}, [](TfrmImpTransferencia &w) { w.show(); }, [this](TfrmImpTransferencia &w) { busca(w, "01"); }},
        {"saved transfer",
         TfrmImpTransferencia::Gravada{.codigo = "1", .loja = "01", .vias = 0},
         [](TfrmImpTransferencia &) {},
         [](TfrmImpTransferencia &w) { w.show(); }},
        {"print",
         {},
         [this](TfrmImpTransferencia &w)
         {
             w.show();
             busca(w, "01");
             w.rgTodos->setItemIndex(1);
             w.rgTodosClick();
         },
         [](TfrmImpTransferencia &w) { w.btnImprimeClick(); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The previous pass left this connection cut, so each case begins by restoring its
        // parameters.
        relatorios.FDConnection1.setParams(database->params());
        const auto janela = c.gravada ? std::make_unique<TfrmImpTransferencia>(*c.gravada, raiz(), janelas::paraImprimir(meios()))
                                      : std::make_unique<TfrmImpTransferencia>(raiz(), janelas::paraImprimir(meios()));
        TfrmImpTransferencia &w = *janela;
        c.antes(w);
        // Drops the hints shown while preparing, leaving only what the step says without the
        // server.
        dialogs.clear();
        testsupport::semServidor(relatorios.FDConnection1);
        c.passo(w);
        EXPECT_EQ(vistos(), QStringList{"Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet"});
        EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
        EXPECT_TRUE(w.isVisible());
    }
}

// A user of store 01 alone, whose profile holds only the print's entry, opens it from the main menu: another
// store is refused where it is chosen, and the store's transfers are prepared for the preview.
class ImpTransferenciasLimitado : public testsupport::ComLimitado<ImpTransferencias>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // Registers the stock windows, so that the test can open this one by its name from the
        // menu.
        stock::registraJanelas();
    }
};

TEST_F(ImpTransferenciasLimitado, FromTheMenuTheStoreIsCheckedAndTheTransfersArePrepared)
{
    entraLimitado({"01"}, {"TfrmImpTransferencia"});
    dialogs.clear();
    auto *j = abrePeloMenu<TfrmImpTransferencia>("TfrmImpTransferencia");
    ASSERT_NE(j, nullptr);
    testsupport::fotografa(j, "TfrmImpTransferencia");
    EXPECT_EQ(vistos(), QStringList{"Impressão transferências | Selecione a loja, o período e clique em \"BUSCA\"."});
    // no "00-Multilojas" for a user of some stores
    EXPECT_EQ(j->cmbLojas->itemText(0).left(2), "01");
    QList<QWidget *> ordem;
    // The focus chain is circular and also holds widgets that Tab skips, so only those accepting
    // Tab are collected. With fewer than seven, the walk would come round to the first again and
    // the comparison would fail.
    for (QWidget *f = j->cmbLojas; ordem.size() < 7; f = f->nextInFocusChain())
        if (f->focusPolicy() & Qt::TabFocus)
            ordem << f;
    EXPECT_EQ(ordem, (QList<QWidget *>{j->cmbLojas, j->dtpInicio, j->dtpFinal, j->btnBusca, j->btnExcel,
                                       j->btnImprime, j->btnFecha}));

    dialogs.clear();
    const int outra = item(j->cmbLojas, "03");
    j->cmbLojas->setCurrentIndex(outra);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand to set off the store check.
    emit j->cmbLojas->activated(outra);
    EXPECT_EQ(vistos(), QStringList{"Seleção de Loja | Usuário sem Permissão para Acessar a Loja 03"});
    // A refused store is also deselected, so a search cannot go on with it.
    EXPECT_EQ(j->cmbLojas->currentIndex(), -1);

    dialogs.clear();
    const int propria = item(j->cmbLojas, "01");
    j->cmbLojas->setCurrentIndex(propria);
    emit j->cmbLojas->activated(propria);
    j->btnBusca->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a forma de impressão"});
    testsupport::fotografa(j, "TfrmImpTransferencia-busca");
    j->rgTodos->setItemIndex(1);
    j->rgTodosClick();
    j->rgDestProd->setItemIndex(1);
    j->rgDestProdClick();
    QStringList vistas;
    dialogs.clear();
    // Queued after the clear and before the click; the rows have to be read while the preview is
    // open, and returning 0 closes it.
    dialogs.answerModal(
        [&](QDialog *)
        {
            vistas = linhas();
            return 0;
        });
    j->btnImprime->click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList{});
    // The same rows an unrestricted user gets for store 01 by product, with nothing of store 03's
    // transfer.
    EXPECT_EQ(vistas, (QStringList{"1:ARROZ", "1:MILHO", "2:ARROZ", "2:MILHO"}));
}
} // namespace
