/*
 * Covers the two printed reports on received items, divergent and not delivered, and the window
 * that compares an order with its note. Both reports are one window class told apart by the enum
 * given to its constructor. The fixture saves three orders and writes receipt data into their
 * items, and imprime fills in store and date, confirms, and returns the printed lines as store and
 * product. Later suites derive from the same fixture to add a user with few rights or a failing
 * table. The last test needs no database, since it fills the comparison grid by hand.
 */
#include "Pedidos.h"
#include "core/janelas/ColorButton.h"
#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "purchasing/Registro.h"
#include "purchasing/grade/frm_PedRecebidos.h"
#include "receipt/xml/frm_PedidosXML.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Mostra.h"
#include "support/Reaberta.h"
#include "support/SemBanco.h"
#include "support/Snapshots.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPointer>

namespace
{
// Two orders of store 1 received on 20/03/25: the first with the cost of 123 one in the last decimal off and 456
// as ordered; the second with 123 marked received with nothing delivered, 456 never received, and a line of store
// 2 and one received before the date, both marked with nothing delivered.
class Recebidos : public PedidosFixture
{
protected:
    // The templates are copied into the test's own folder, so a test may remove one without
    // touching the originals.
    void SetUp() override
    {
        PedidosFixture::SetUp();
        for (const char *m : {"Rel_DivPedidos.fr3", "Rel_FaltaPedidos.fr3"})
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                        QStringLiteral("/../../resources/Relatorios/") + QLatin1String(m),
                                    pasta.path() + QStringLiteral("/Relatorios/") + QLatin1String(m)));
        ped1 = guarda({"01:123:1:12:5.5", "01:456:0:6:4"});
        ped2 = guarda({"01:123:1:12:5.5", "01:456:0:6:4", "02:123:1:12:5.5"});
        ped3 = guarda({"01:123:1:12:5.5"});
        // Receipt dates are kept as year, month, day, so 250101 comes before 250320 even when
        // compared as text. The update of the second order matches product 123 in both stores; its
        // 456 is left without a receipt date.
        exec(QStringLiteral("UPDATE pedidos_itens SET rec_unid = 12, rec_vl = 5.5001, dt_receb = '250320' "
                            "WHERE id_pedido_fk = %1 AND id_prod = 123;"
                            "UPDATE pedidos_itens SET rec_unid = 6, rec_vl = 4, dt_receb = '250320' "
                            "WHERE id_pedido_fk = %1 AND id_prod = 456;"
                            "UPDATE pedidos_itens SET rec_unid = 0, dt_receb = '250320' "
                            "WHERE id_pedido_fk = %2 AND id_prod = 123;"
                            "UPDATE pedidos_itens SET rec_unid = 0, dt_receb = '250101' WHERE id_pedido_fk = %3;")
                 .arg(ped1, ped2, ped3));
        dialogs.clear();
    }

    // Runs one print on a window that is already built, and may be called again on the same one
    // with another date. The Yes and the preview target are set before the click because the
    // handler asks and prints within it. Entry 0 of the store list is store 1. The titles put in
    // erros are those gathered since the last clear, so a caller that did something else before
    // should clear them first.
    template <class W> QStringList imprime(W &w, const QString &data, QStringList *erros = nullptr)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(0);
        w.edtReceb->setText(data);
        dialogs.answerYes();
        QStringList linhas;
        preview(pasta.path() + QStringLiteral("/rel.pdf"), &linhas);
        w.btcBaixaClick();
        if (erros)
            *erros = titulos();
        return linhas;
    }
    QString ped1, ped2, ped3;
};

TEST_F(Recebidos, DivergentItemsOfTheStoreFromTheDate)
{
    TfrmPedRecebidos w(raiz(), janelas::paraImprimir(meios()), purchasing::grade::Recebidos::Divergentes);
    QStringList erros;
    // Three lines of store 1 reach the report's date: 5.5001 against 5.5 ordered, 4 against 4, and
    // 123 with 0 units received. One line is expected in all, and it carries no order number.
    EXPECT_EQ(imprime(w, QStringLiteral("20/03/2025"), &erros), QStringList{"1:123"});
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo(pasta.path() + QStringLiteral("/rel.pdf")).size() > 0);
    report::Report &rel = relatorios.frxReport11;
    EXPECT_EQ(rel.variable(QStringLiteral("Loja")).toString(), QStringLiteral("MATRIZ"));
    // In this report the Fornec variable carries the starting date rather than a supplier.
    EXPECT_EQ(rel.variable(QStringLiteral("Fornec")).toString(), QStringLiteral("20/03/2025"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Imprime Pedidos com Divergência - PED001"));
}

// A user of store 02 alone, whose profile holds only the report's entry, prints store 01's from the main menu: the
// report checks no store right.
class RecebidosLimitado : public testsupport::ComLimitado<Recebidos>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // The menu opens the report by name, so the windows are registered once the base fixture
        // is up.
        purchasing::registraJanelas();
    }
};

TEST_F(RecebidosLimitado, DivergentItemsFromTheMenu)
{
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmPedDivergentes")});
    auto *w = abrePeloMenu<TfrmPedRecebidos>(QStringLiteral("TfrmPedDivergentes"));
    ASSERT_NE(w, nullptr);
    // No store is chosen beforehand, not even for a user who has just one; imprime then picks
    // store 1, which this user does not hold.
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    // Drops what signing in and opening the window may have left, so that erros shows the print
    // alone.
    dialogs.clear();
    QStringList erros;
    EXPECT_EQ(imprime(*w, QStringLiteral("20/03/2025"), &erros), QStringList{"1:123"});
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Each report opened twice from the menu is one window carrying its own name, and prints its own items.
TEST_F(RecebidosLimitado, EachReportFromTheMenuTwiceIsOneWindowUnderItsName)
{
    // The class is the same for both rows, so the name, the object name and the title are what
    // tell the two windows apart.
    const struct
    {
        const char *nome, *objeto, *titulo;
    } casos[] = {{"TfrmPedDivergentes", "frmPedDivergentes", "Imprime Pedidos com Divergência - PED001"},
                 {"TfrmPedNaoAtendidos", "frmPedNaoAtendidos", "Imprime Pedidos Não Atendidos - PED002"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const QString nome = QLatin1String(c.nome);
        entraLimitado({QStringLiteral("02")}, {nome});
        auto *w = abrePeloMenu<TfrmPedRecebidos>(nome);
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, nome);
        EXPECT_EQ(forms::nomeDe(w), nome);
        EXPECT_EQ(w->objectName(), QLatin1String(c.objeto));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        // The second opening goes through the same menu path as the first.
        testsupport::confereReaberta(w, nome, [this](const QString &n) { return abrePeloMenu(n); });
        dialogs.clear();
        QStringList erros;
        // Both reports give the same text here, though they choose their items by different rules.
        EXPECT_EQ(imprime(*w, QStringLiteral("20/03/2025"), &erros), QStringList{"1:123"});
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        w->close();
        // Closing leaves the deletion to the event loop, which does not run between rounds.
        // Delivering it by hand keeps the old window from still being there when the next report
        // opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Recebidos, ItemsReceivedWithNothingDeliveredFromTheDate)
{
    TfrmPedRecebidos w(raiz(), janelas::paraImprimir(meios()), purchasing::grade::Recebidos::NaoAtendidos);
    // From 20/03/2025 only the store 1 line of the second order fits. Starting at 01/01/2025 adds
    // the third order, whose receipt falls on that very day, so the starting date itself counts.
    EXPECT_EQ(imprime(w, QStringLiteral("20/03/2025")), QStringList{"1:123"});
    // the line received before the date shows from an earlier date; never a line without a receipt date
    EXPECT_EQ(imprime(w, QStringLiteral("01/01/2025")), (QStringList{"1:123", "1:123"}));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Imprime Pedidos Não Atendidos - PED002"));
}

TEST_F(Recebidos, StoreAndDateAreAskedForAndNothingIsPrinted)
{
    TfrmPedRecebidos w(raiz(), janelas::paraImprimir(meios()), purchasing::grade::Recebidos::Divergentes);
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    w.edtReceb->setText(QStringLiteral("20/03/2025"));
    // The first click has a date but no store. The second has a store but only four digits of a
    // date, so each click yields one message, and no Yes is queued because the question is never
    // reached.
    w.btcBaixaClick();
    w.cmbLojas->setCurrentIndex(0);
    w.edtReceb->setText(QStringLiteral("2003"));
    w.btcBaixaClick();
    EXPECT_EQ(titulos(), (QStringList{"Informe a Loja (Pedidos)", "Informe a Data (Pedidos)"}));
}

TEST_F(Recebidos, MissingTemplateIsReported)
{
    // Removes the copy made in SetUp, after which the confirmed print has nothing to load and must
    // say so.
    QFile::remove(pasta.path() + QStringLiteral("/Relatorios/Rel_FaltaPedidos.fr3"));
    TfrmPedRecebidos w(raiz(), janelas::paraImprimir(meios()), purchasing::grade::Recebidos::NaoAtendidos);
    testsupport::mostra(w);
    w.cmbLojas->setCurrentIndex(0);
    w.edtReceb->setText(QStringLiteral("20/03/2025"));
    dialogs.answerYes();
    w.btcBaixaClick();
    EXPECT_EQ(titulos(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte (Impressão Rel.Despesas)"});
}

// The items unreadable: the report module's notice under the print's title, logged under the report's place, and
// nothing printed.
class RecebidosFalhas : public testsupport::ComFalhas<Recebidos>
{
};

TEST_F(RecebidosFalhas, EachReportSaysWhatItAlwaysSaid)
{
    // Takes the window as a forwarding reference so that a temporary can be passed; it lives until
    // the call ends. Each case thus starts from a new window.
    const auto caso = [&](auto &&w)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(0);
        w.edtReceb->setText(QStringLiteral("20/03/2025"));
        dialogs.answerYes();
        w.btcBaixaClick();
    };
    // These entries hold title and text and include the confirming question, unlike the titles
    // compared elsewhere, so the order question first, notice second is checked too.
    const QStringList textos{"Confirmação | Deseja Imprimir ?",
                             "Impressão de Despesas | Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por "
                             "favor."};
    // A case gives its label, the table that fails, the action, the expected messages and the
    // expected log entry. The messages are the same for both reports, and only the log entry tells
    // which one failed.
    confere({{"divergent items", "pedidos_itens",
              [&] { caso(TfrmPedRecebidos(raiz(), janelas::paraImprimir(meios()), purchasing::grade::Recebidos::Divergentes)); }, textos,
              "Erro DataModulo1R, Select frmPedDivergentes"},
             {"items not delivered", "pedidos_itens",
              [&] { caso(TfrmPedRecebidos(raiz(), janelas::paraImprimir(meios()), purchasing::grade::Recebidos::NaoAtendidos)); }, textos,
              "Erro DataModulo1R, Select frmPedNaoAtendidos"}});
}

// The cross-check cells: each order cell against its note partner, numbers as numbers, the marks as text.
TEST_F(Recebidos, ComparisonWindowClosesTheSharedQueryOnClosing)
{
    // The test opens the shared query itself, so the window has to close it on Btc3 even though it
    // did not open it.
    dm.Qry1.setSql(QStringLiteral("SELECT 1"));
    dm.Qry1.Open();
    ASSERT_TRUE(dm.Qry1.Active());
    TfrmPedidosXML w(raiz(), meios());
    w.show();
    w.Btc3->click();
    EXPECT_FALSE(dm.Qry1.Active());
}

TEST(PedidosXML, DifferingCellsAreBoldRed)
{
    testsupport::SemBanco semBanco;
    TfrmPedidosXML w(nullptr, semBanco.meios());
    StringGrid &g = *w.StringGrid;
    g.setColCount(12);
    // One title row and seven rows for the cases below.
    g.setRowCount(8);
    struct Caso
    {
        const char *ped, *nfe;
        bool diverge;
    };
    // Numbers are compared by value, with point or comma as the decimal sign: 12 equals 12,0000
    // and 0.5 equals 0.50, while 5.5 and 5.5001 differ. A mark such as Não is not a number and
    // differs from any quantity beside it here.
    const Caso casos[] = {{"12", "12.0000", false}, {"12", "12,0000", false},  {"5.5", "5.5001", true},
                          {"12", "11", true},       {"      Não", "12", true}, {"        *", "5.5", true},
                          {"0.5", "0.50", false}};
    for (int r = 1; r <= 7; ++r)
    {
        const Caso &c = casos[r - 1];
        // Columns 3 and 4 form one pair and 5 and 6 another; both get the same values, so both
        // must be coloured alike.
        g.setCells(3, r, QString::fromUtf8(c.ped));
        g.setCells(4, r, QString::fromUtf8(c.nfe));
        g.setCells(5, r, QString::fromUtf8(c.ped));
        g.setCells(6, r, QString::fromUtf8(c.nfe));
        for (int col : {3, 4, 5, 6})
        {
            // The model does not count the title row, so grid row r is model row r - 1.
            const QModelIndex i = g.model()->index(r - 1, col);
            const QColor cor = i.data(Qt::ForegroundRole).value<QColor>();
            // In a differing pair the order cell, in the odd column, has the brighter red and the
            // note cell the darker one.
            const QColor esperada = !c.diverge ? QColor(Qt::black) : (col % 2 ? QColor(218, 0, 0) : QColor(196, 0, 0));
            EXPECT_EQ(cor, esperada) << c.ped << " / " << c.nfe << " col " << col;
            EXPECT_EQ(i.data(Qt::FontRole).value<QFont>().bold(), c.diverge) << c.ped << " col " << col;
        }
        // Column 0 takes no part in the comparison and shows the row banding, which alternates
        // between odd and even grid rows.
        EXPECT_EQ(g.model()->index(r - 1, 0).data(Qt::BackgroundRole).value<QColor>(),
                  r % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230));
    }
}
} // namespace
