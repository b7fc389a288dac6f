/*
 * Drives the orders grid window through its click handlers and checks the header, the refusals,
 * the opened windows and the stored closing date. The fixture saves four orders, one for each mix
 * of closed and received, then builds the window over them. A test picks an order with seleciona,
 * queues the answers to the questions it expects, calls the handler and reads the collected
 * messages. Answers and the preview target have to be set before the click that uses them, since
 * the handler runs to its end within the call.
 */
#include "Pedidos.h"
#include "core/FormRegistry.h"
#include "purchasing/Registro.h"
#include "purchasing/grade/frm_PedidosGrade.h"
#include "purchasing/pedidos/frm_AltPedidos.h"
#include "purchasing/pedidos/frm_ConsPedidos.h"
#include "support/Mostra.h"

#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// Orders: open, closed on 20/03/25, closed and received on 25/03/25, received on 25/03/25 without a closing date.
class Grade : public PedidosFixture
{
protected:
    // A blank dat_imp means open and a filled one holds the closing date as year, month, day, so
    // 250320 is 20/03/2025; dt_rec holds the receipt date in the same form. The window is built
    // after the updates so that its first list already shows these states.
    void SetUp() override
    {
        PedidosFixture::SetUp();
        aberto = guarda({"01:123:1:12:5.5"});
        fechado = guarda({"01:123:1:12:5.5"});
        recebido = guarda({"01:123:1:12:5.5"});
        semFechar = guarda({"01:123:1:12:5.5"});
        exec(QStringLiteral("UPDATE pedidos SET dat_imp = ' ' WHERE id_pedido_pk IN (%1, %4);"
                            "UPDATE pedidos SET dat_imp = '250320' WHERE id_pedido_pk IN (%2, %3);"
                            "UPDATE pedidos SET dt_rec = '250325' WHERE id_pedido_pk IN (%3, %4);")
                 .arg(aberto, fechado, recebido, semFechar));
        dialogs.clear();
        w = new TfrmPedidosGrade(raiz(), meios());
        testsupport::mostra(*w);
    }
    void TearDown() override
    {
        // The grid goes first, then the windows its handlers may have opened, all before the base
        // fixture is torn down. Where no such window is open the lookup gives null, which delete
        // ignores.
        delete w;
        for (const char *c : {"TfrmAltPedidos", "TfrmDelPedidos", "TfrmConsPedidosR"})
            delete forms::findOpenWindow(QLatin1String(c));
        PedidosFixture::TearDown();
    }
    // Finds the order by the first column and loads it into the header. linhas() counts from 0
    // while grid row 0 holds the titles, hence i + 1. JogaDados is called here so the header is
    // filled without relying on setRow to do it. An unknown number records a failure but does not
    // stop the test.
    void seleciona(const QString &pedido)
    {
        for (int i = 0; i < w->linhas().size(); ++i)
            if (w->linhas()[i][0] == pedido)
            {
                w->JvDBGrid1->setRow(i + 1);
                w->JogaDados();
                return;
            }
        ADD_FAILURE() << "pedido " << pedido.toStdString();
    }
    TfrmPedidosGrade *w = nullptr;
    QString aberto, fechado, recebido, semFechar;
};

TEST_F(Grade, HeaderOfTheSelectedOrder)
{
    EXPECT_EQ(w->linhas().size(), 4);
    EXPECT_EQ(w->linhas()[0].size(), 31);
    // Cells takes the column first and then the row, and row 0 is the title row.
    EXPECT_EQ(w->JvDBGrid1->Cells(1, 0), QStringLiteral("Comprador"));
    seleciona(recebido);
    EXPECT_EQ(w->lbl_Pedido->text(), QStringLiteral("Pedido Nº ") + recebido);
    EXPECT_EQ(w->lbl_Fechado->text(), QStringLiteral("Fechado em 20/03/2025"));
    EXPECT_EQ(w->edt_Comprador->text(), QStringLiteral("1 - JOAO"));
    EXPECT_EQ(w->edt_Crt->text(), QStringLiteral("2=Simples menos sublimite receita bruta"));
    EXPECT_EQ(w->edt_Recebido->text(), QStringLiteral("25/03/2025"));
    EXPECT_EQ(w->cb_TipoEntrega->currentText(), QStringLiteral("Entrega nas Lojas"));
    seleciona(aberto);
    EXPECT_EQ(w->lbl_Fechado->text(), QStringLiteral("Em Aberto"));
    EXPECT_TRUE(w->edt_Recebido->text().isEmpty());

    // the arrow keys carry the header along
    w->JvDBGrid1->setRow(1);
    // From row 1 the key moves to row 2, which is linhas()[1]; the header must follow without a
    // call to JogaDados.
    QTest::keyClick(w->JvDBGrid1, Qt::Key_Down);
    EXPECT_EQ(w->JvDBGrid1->Row(), 2);
    EXPECT_EQ(w->lbl_Pedido->text(), QStringLiteral("Pedido Nº ") + w->linhas()[1][0]);
}

// What Alterar, Excluir and Cruza say for each state; nothing is opened for a refused order.
TEST_F(Grade, StateTable)
{
    const QString fechadoMsg = QStringLiteral("Pedido Fechado em 20/03/2025 Não podemos Alterar (Alteração de Pedidos)");
    struct Caso
    {
        QString pedido;
        // A pointer to the handler, so that one table can cover several buttons.
        void (TfrmPedidosGrade::*acao)();
        QStringList mensagens;
    };
    // The order of the checks shows in the order that is both closed and received: altering it is
    // refused for the closing, while crossing it is refused for the receipt. With a blank closing
    // date the receipt alone is enough to refuse both altering and deleting, and the two share the
    // same title.
    const QList<Caso> casos = {
        {fechado, &TfrmPedidosGrade::btnEditarClick, {fechadoMsg}},
        {fechado, &TfrmPedidosGrade::btnDeletarClick, {fechadoMsg}},
        {recebido, &TfrmPedidosGrade::btnEditarClick, {fechadoMsg}},
        {recebido, &TfrmPedidosGrade::sb_CruzaClick,
         {QStringLiteral("Pedido Recebido em 25/03/2025 (Cruzamento de Pedidos c/XML)")}},
        {semFechar, &TfrmPedidosGrade::btnEditarClick,
         {QStringLiteral("Pedido Recebido em 25/03/2025 (Alteração de Pedidos)")}},
        {semFechar, &TfrmPedidosGrade::btnDeletarClick,
         {QStringLiteral("Pedido Recebido em 25/03/2025 (Alteração de Pedidos)")}},
    };
    for (const Caso &c : casos)
    {
        // Messages pile up between rounds, so they are dropped before the comparison with this
        // row's list.
        dialogs.clear();
        seleciona(c.pedido);
        (w->*c.acao)();
        EXPECT_EQ(titulos(), c.mensagens) << c.pedido.toStdString();
    }
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmAltPedidos")), nullptr);
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmDelPedidos")), nullptr);
    // A refusal must not write a closing date as a side effect.
    EXPECT_EQ(scalar(QStringLiteral("SELECT dat_imp FROM pedidos WHERE id_pedido_pk = ") + semFechar), QStringLiteral(" "));
}

TEST_F(Grade, OpenOrderIsAlteredAndTheNumberIsHandedOverOnlyForTheOpening)
{
    // The windows are registered before the click, which is expected to open one that is then
    // found by its class name.
    purchasing::registraJanelas();
    seleciona(aberto);
    w->btnEditarClick();
    EXPECT_TRUE(titulos().isEmpty()) << titulos().join(u'\n').toStdString();
    auto *alteracao = qobject_cast<TfrmAltPedidos *>(forms::findOpenWindow(QStringLiteral("TfrmAltPedidos")));
    ASSERT_NE(alteracao, nullptr);
    EXPECT_EQ(alteracao->pedido(), aberto);
    EXPECT_EQ(alteracao->lbl_Pedido->text(), QStringLiteral("Pedido Nº ") + aberto);
}

// The view of a received order gets from the grid the order and the date it was received.
TEST_F(Grade, ReceivedOrderIsViewedWithItsReceiptDate)
{
    purchasing::registraJanelas();
    seleciona(recebido);
    const QString data = w->edt_Recebido->text();
    // An empty date would let the endsWith check below pass on the fixed words alone, so a date of
    // real length is required first.
    ASSERT_GE(data.size(), 7);
    w->SpeedButton2Click();
    auto *vista = qobject_cast<TfrmConsPedidosR *>(forms::findOpenWindow(QStringLiteral("TfrmConsPedidosR")));
    ASSERT_NE(vista, nullptr) << titulos().join(u'\n').toStdString();
    EXPECT_EQ(vista->pedido(), recebido);
    EXPECT_EQ(vista->lbl_Pedido->text(), QStringLiteral("Pedido Nº ") + recebido);
    EXPECT_TRUE(vista->edt_NFe->text().endsWith(QStringLiteral("  Recebido em ") + data))
        << vista->edt_NFe->text().toStdString();
}

TEST_F(Grade, ClosedOnPrintThenAlterationIsRefused)
{
    seleciona(aberto);
    // The answers are used up in the order they are queued: the closing question comes first, the
    // printing one second.
    dialogs.answerYes(); // close it
    dialogs.answerNo();  // do not print
    w->SpeedButton1Click();
    // Closing alone stamps the date, even though printing was declined: 270102 is shown as
    // 02/01/2027.
    EXPECT_EQ(scalar(QStringLiteral("SELECT dat_imp FROM pedidos WHERE id_pedido_pk = ") + aberto),
              QStringLiteral("270102"));
    EXPECT_EQ(w->lbl_Fechado->text(), QStringLiteral("Fechado em 02/01/2027"));
    dialogs.clear();
    // The order is not selected again, so the window itself has to know that it has just been
    // closed.
    w->btnEditarClick();
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Pedido Fechado em 02/01/2027 Não podemos Alterar (Alteração de "
                                                    "Pedidos)")});
}

TEST_F(Grade, CrossOfAnOpenOrderAnsweredNoLeavesItOpen)
{
    seleciona(aberto);
    // Declining the closing question ends the crossing without a message and without a change to
    // the row.
    dialogs.answerNo();
    w->sb_CruzaClick();
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT dat_imp FROM pedidos WHERE id_pedido_pk = ") + aberto), QStringLiteral(" "));
    // received without a closing date: closed on the question, then refused as received
    seleciona(semFechar);
    dialogs.answerYes();
    w->sb_CruzaClick();
    EXPECT_EQ(titulos(), QStringList{"Pedido Recebido em 25/03/2025 (Cruzamento de Pedidos c/XML)"});
}

TEST_F(Grade, ClosedOrderPrintsToPdfWithoutTheClosingQuestion)
{
    seleciona(fechado);
    dialogs.answerYes(); // print
    dialogs.answerNo();  // not by store
    QStringList linhas;
    // Sends the report to a PDF and collects its printed lines in linhas, here store 1 with
    // product 123.
    preview(pasta.path() + QStringLiteral("/pedido.pdf"), &linhas);
    w->SpeedButton1Click();
    EXPECT_TRUE(titulos().isEmpty()) << titulos().join(u'\n').toStdString();
    EXPECT_EQ(linhas, QStringList{"1:123"});
    EXPECT_GT(QFileInfo(pasta.path() + QStringLiteral("/pedido.pdf")).size(), 0);
    // The report object keeps its variables after printing, which is how the heading can be
    // checked without reading the PDF.
    report::Report &rel = relatorios.frxReport11;
    EXPECT_EQ(rel.variable(QStringLiteral("Fornec")).toString(), QStringLiteral("11.222.333/0001-81 FORNECEDOR SA"));
    EXPECT_EQ(rel.variable(QStringLiteral("Comprador")).toString(), QStringLiteral("1 - JOAO / Entrega nas Lojas"));
    // Printing an order that is already closed keeps the earlier closing date.
    EXPECT_EQ(scalar(QStringLiteral("SELECT dat_imp FROM pedidos WHERE id_pedido_pk = ") + fechado), QStringLiteral("250320"));
}

TEST_F(Grade, EmptyListLeavesNoOrderToActOn)
{
    // Items go before the orders they refer to. The window still shows the old rows until
    // btn_LimpaClick reads the list again.
    exec(QStringLiteral("DELETE FROM pedidos_itens; DELETE FROM pedidos;"));
    w->btn_LimpaClick();
    EXPECT_TRUE(w->pId_Pedido.isEmpty());
    EXPECT_TRUE(w->lbl_Pedido->text().isEmpty());
    // With no order number held, both handlers must stop at their own request to select one.
    w->btnEditarClick();
    w->sb_CruzaClick();
    EXPECT_EQ(titulos(), (QStringList{"Selecione um Pedido na Grade. Dados serão exibidos no Cabeçano da Tela "
                                      "(Alteração de Pedidos)",
                                      "Selecione um Pedidos p/Cruzar com XML entrada (Cruzamento de Pedidos c/XML)"}));
}

TEST_F(Grade, TitleClicksSortUpDownUp)
{
    QStringList esperado = {aberto, fechado, recebido, semFechar};
    // Reads the rows afresh on each call, since a title click reorders them.
    const auto primeiro = [this] { return w->linhas()[0][0]; };
    // The list comes with the newest order first, so the first click has to turn it round and
    // bring up the lowest number, which is aberto.
    w->TitleClick(0);
    EXPECT_EQ(primeiro(), aberto);
    w->TitleClick(0);
    EXPECT_EQ(primeiro(), semFechar);
    w->TitleClick(0);
    EXPECT_EQ(primeiro(), aberto);
    EXPECT_EQ(w->JvDBGrid1->Cells(0, 1), aberto);
    // the grid fits its columns to the sorted rows
    w->JvDBGrid1->setColumnWidth(1, 5);
    w->TitleClick(0);
    EXPECT_GT(w->JvDBGrid1->columnWidth(1), 5);
}

TEST_F(Grade, ShortConditionTextListsTheLatest)
{
    // The condition stays in pMatriz_SQL during both searches, and the text in the edit decides
    // whether it is used. Two characters count as no condition and bring back all four orders; the
    // full text lets the condition through and leaves one.
    w->pMatriz_SQL = {{QStringLiteral("id_pedido_pk"), QStringLiteral("Pedido Nº"), QStringLiteral("="), aberto,
                       QStringLiteral("N")}};
    w->edt_Consulta->setText(QStringLiteral("ab"));
    w->btnDesfazClick();
    EXPECT_EQ(w->linhas().size(), 4);
    w->edt_Consulta->setText(QStringLiteral("Pedido Nº = \"") + aberto + QStringLiteral(" \" "));
    w->btnDesfazClick();
    ASSERT_EQ(w->linhas().size(), 1);
    EXPECT_EQ(w->pId_Pedido, aberto);
}
} // namespace
