#include "Pedidos.h"

#include "platform/sys/Relogio.h"
#include "purchasing/pedidos/frm_AltPedidos.h"
#include "purchasing/pedidos/frm_ConsPedidos.h"
#include "purchasing/pedidos/frm_DelPedidos.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
class PedidosAlteracao : public PedidosFixture
{
protected:
    // Rice: 10 units at 20 in store 1 (200,00), 5 at 20 in store 2 (100,00).
    QString duasLojas()
    {
        const QString n = guarda({QStringLiteral("1:123:1:10:20"), QStringLiteral("2:123:0.5:5:20")});
        exec(QStringLiteral("UPDATE pedidos SET tot_pedido = 300 WHERE id_pedido_pk = ") + n);
        return n;
    }
    void prossegue(TfrmAltPedidos &a)
    {
        a.edt_Limite->setText(relogio::hoje().addDays(5).toString(QStringLiteral("ddMMyy")));
        dialogs.answerYes();
        a.Btc_IniciaPedidoClick();
        ASSERT_TRUE(a.Btc_GravaPedido->isEnabled());
        dialogs.clear();
    }
    // The deletion window shown for order n and its deletion confirmed, the boxes emptied first.
    void excluiConfirmado(TfrmDelPedidos &d, const QString &n)
    {
        d.definePedido({.pedido = n});
        testsupport::mostra(d);
        dialogs.clear();
        dialogs.answerYes();
        d.Btc_GravaPedidoClick();
    }
};

// A refused line deletion adds its own text to the statement's; a refused total says only the statement's. Either
// keeps the line and the total as they were.
TEST_F(PedidosAlteracao, ARefusedRemovalTellsTheLineFromTheTotal)
{
    const struct
    {
        const char *tabela, *evento;
        QStringList titulos;
    } casos[] = {
        {"pedidos_itens", "DELETE",
         {"Problemas de Conexão com Banco de Dados\nrecusado (Conexão com Banco)",
          "Problemas de Conexão c/Banco (Acesso ao Banco de Dados)"}},
        {"pedidos", "UPDATE", {"Problemas de Conexão com Banco de Dados\nrecusado (Conexão com Banco)"}},
    };
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.tabela);
        exec("DELETE FROM pedidos_itens; DELETE FROM pedidos");
        const QString n = duasLojas();
        exec(QStringLiteral("CREATE TRIGGER recusa BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION recusa()")
                 .arg(QLatin1String(c.evento), QLatin1String(c.tabela)));
        TfrmAltPedidos a(raiz(), meios());
        a.definePedido({.pedido = n});
        testsupport::mostra(a);
        prossegue(a);
        dialogs.answerYes();
        a.Grid_ItemDblClick(2);
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || ' ' || (SELECT tot_pedido::numeric(9,2) FROM pedidos) "
                                        "FROM pedidos_itens")),
                  QStringLiteral("2 300.00"));
        EXPECT_EQ(a.edt_TotalNota->text(), QStringLiteral("300,00"));
        exec(QStringLiteral("DROP TRIGGER recusa ON ") + QLatin1String(c.tabela));
    }
}

TEST_F(PedidosAlteracao, ARemovedLineAndTheNewTotalAreStoredAtOnceAndAdditionsAreMarkedI)
{
    const QString n = duasLojas();
    const QString idLoja1 = scalar(QStringLiteral("SELECT id_itens FROM pedidos_itens WHERE id_loja = 1"));
    TfrmAltPedidos a(raiz(), meios());
    a.definePedido({.pedido = n});
    testsupport::mostra(a);
    EXPECT_EQ(a.edt_TotalNota->text(), QStringLiteral("300,00"));
    // the receiving date stored has passed: a new one is needed
    a.edt_Limite->setText(QStringLiteral("020127"));
    a.Btc_IniciaPedidoClick();
    EXPECT_EQ(titulos(), QStringList{"Informe Corretamente a Data Limite p/Recebimento do Pedido (Data Limite "
                                     "Recebimento)"});
    prossegue(a);

    a.Grid_ItemDblClick(5);
    dialogs.answerYes();
    a.Grid_ItemDblClick(2);
    EXPECT_EQ(titulos(), (QStringList{"Selecione um Item Válido (Exclusão de Itens na Grade)",
                                      "Item Excluído do Pedido (Exclusão de Itens na Grade)"}));
    EXPECT_EQ(linhasGuardadas(n), QStringLiteral("1:123:1.00:10.00:20.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tot_pedido::numeric(9,2) FROM pedidos")), QStringLiteral("200.00"));
    EXPECT_EQ(a.edt_TotalNota->text(), QStringLiteral("200,00"));

    // the line again: rice of store 1 shows the order's quantities and is left at them; beans come in
    a.cb_GrupoProdutos->setCurrentIndex(0);
    QString arroz;
    dialogs.answerModal([&](QDialog *d) {
        auto *e = static_cast<TfrmDigitaPedido *>(d);
        arroz = linha(e->StringGrid, 1, {0, 9, 10, 11});
        e->StringGrid->setCells(9, 3, QStringLiteral("4"));
        e->StringGrid->setCells(10, 3, QStringLiteral("2"));
        e->RecalculaLinha(3);
        return 1;
    });
    a.Btc_LinhaClick();
    EXPECT_EQ(arroz, QStringLiteral("1-MATRIZ |20|1|10"));
    EXPECT_EQ(linha(a.Grid_Item, 1, {2, 15, 16}), QStringLiteral("123|") + idLoja1 + QStringLiteral("|A"));
    EXPECT_EQ(linha(a.Grid_Item, 2, {1, 2, 5, 6, 15, 16}), QStringLiteral("1-MATRIZ |456|2|2,000||I"));
    EXPECT_EQ(a.edt_TotalNota->text(), QStringLiteral("208,00"));

    dialogs.clear();
    dialogs.answerYes();
    a.Btc_GravaPedidoClick();
    EXPECT_EQ(titulos(), QStringList{"Pedido Gravado com Sucesso (Gravação de Pedidos)"});
    EXPECT_EQ(a.Public_ItensPedido, 2);
    EXPECT_EQ(linhasGuardadas(n), QStringLiteral("1:123:1.00:10.00:20.00 1:456:2.00:2.00:4.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tot_pedido::numeric(9,2) || '|' || cif_fob || '|' || "
                                    "frete_seguro::numeric(9,2) FROM pedidos")),
              QStringLiteral("208.00|1|12.50"));
}

TEST_F(PedidosAlteracao, AnOrderClosedMeanwhileIsRefusedInTheServersWords)
{
    const QString n = duasLojas();
    TfrmAltPedidos a(raiz(), meios());
    a.definePedido({.pedido = n});
    testsupport::mostra(a);
    prossegue(a);
    exec(QStringLiteral("UPDATE pedidos SET dat_imp = '250101'"));
    dialogs.answerYes();
    a.Btc_GravaPedidoClick();
    EXPECT_EQ(titulos(), QStringList{"Pedido Fechado em 01/01/25 Não podemos Alterar (Gravação de Pedidos)"});

    TfrmDelPedidos d(raiz(), meios());
    excluiConfirmado(d, n);
    EXPECT_EQ(titulos(), QStringList{"Pedido Fechado em 01/01/25 Não podemos Alterar (Gravação de Pedidos)"});
    EXPECT_EQ(linhasGuardadas(n), QStringLiteral("1:123:1.00:10.00:20.00 2:123:0.50:5.00:20.00"));
}

TEST_F(PedidosAlteracao, DeletionShowsTheOrderAndLeavesNoLine)
{
    // the beans have no row in store 2: the line is shown all the same
    const QString n = guarda({QStringLiteral("1:123:1:10:20"), QStringLiteral("2:456:2:2:4")}, QStringLiteral("00"), 2);
    TfrmDelPedidos d(raiz(), meios());
    d.definePedido({.pedido = n});
    testsupport::mostra(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Exclusão de Pedidos a Fornecedor"));
    EXPECT_EQ(d.cb_TipoEntrega->currentText(), QStringLiteral("Entrega no CD e Distribui nas Lojas"));
    EXPECT_EQ(linha(d.Grid_Item, 2, {1, 2, 3, 9, 10, 16}), QStringLiteral("2-LOJA DOIS |456|FEIJAO 1KG|||A"));
    EXPECT_EQ(d.Grid_Item->RowCount(), 11);
    EXPECT_FALSE(d.edt_Observacao->isEnabled());
    dialogs.answerNo();
    d.Btc_GravaPedidoClick();
    EXPECT_EQ(linhasGuardadas(n).count(u' '), 1);
    dialogs.answerYes();
    d.Btc_GravaPedidoClick();
    EXPECT_EQ(titulos(), QStringList{"Pedido Excluído com Sucesso (Gravação de Pedidos)"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pedidos_itens")) +
                  scalar(QStringLiteral("SELECT count(*) FROM pedidos")),
              QStringLiteral("00"));
}

// A deletion the database cannot make (a lock another workstation holds) is the call's failure, not the order's
// refusal: its texts, logged, nothing deleted.
TEST_F(PedidosAlteracao, ADeletionTheDatabaseCannotMakeSaysTheCallsFailure)
{
    const QString n = duasLojas();
    exec(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "RAISE EXCEPTION 'recusado' USING ERRCODE = 'lock_not_available'; END $$;"
                        "CREATE TRIGGER recusa BEFORE DELETE ON pedidos FOR EACH ROW EXECUTE FUNCTION recusa();"
                        "DELETE FROM erros"));
    TfrmDelPedidos d(raiz(), meios());
    excluiConfirmado(d, n);
    EXPECT_EQ(titulos(), (QStringList{"Problema de Conexão com Banco de Dados (Conexão com Banco)",
                                      "Conflito com outra estação ao mesmo tempo. Nada foi gravado; tente "
                                      "novamente. (Inclusão Pedidos)"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada, ';') FROM erros")),
              QStringLiteral("Erro del_pedidos_001, Pedidos"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pedidos_itens")) +
                  scalar(QStringLiteral("SELECT count(*) FROM pedidos")),
              QStringLiteral("21"));
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PedidosAlteracao, ViewsCutTheTotalAndShowTheReceipt)
{
    exec(QStringLiteral("UPDATE prodext SET qtest = 2.5 WHERE id_prodext = '000000012301'"));
    const QString n = guarda({QStringLiteral("1:123:0.25:3:0.335")}, QStringLiteral("01"));
    TfrmConsPedidos c(raiz(), meios());
    c.definePedido({.pedido = n});
    testsupport::mostra(c);
    EXPECT_EQ(c.Grid_Item->ColCount(), 18);
    EXPECT_EQ(linha(c.Grid_Item, 1, {1, 5, 6, 7, 8, 9, 10, 11, 15, 16}).section(u'|', 0, 7),
              QStringLiteral("1-MATRIZ |0,25|3|0,335|1|2,5|30|10/03/2025"));

    exec(QStringLiteral("UPDATE pedidos_itens SET rec_unid = 3, rec_vl = 0.3, icms = 18, icms_rec = 12, "
                        "cnpj_rec = '11222333000181', nota_rec = '000001234'"));
    TfrmConsPedidosR r(raiz(), meios());
    r.definePedido({.pedido = n, .recebido = QStringLiteral("20/03/2025")});
    testsupport::mostra(r);
    EXPECT_EQ(r.edt_NFe->text(), QStringLiteral("11222333000181 FORNECEDOR SA Nf N. 000001234  Recebido em 20/03/2025"));
    EXPECT_EQ(r.Grid_Item->ColCount(), 22);
    EXPECT_EQ(linha(r.Grid_Item, 1, {8, 9, 10, 11, 12, 13, 14, 20}), QStringLiteral("1|3|0,3|18|12|2,5|30|A"));
    EXPECT_EQ(r.Grid_Item->Cells(9, 0) + u'|' + r.Grid_Item->Cells(13, 0), QStringLiteral(" Rec.Unid.| Estoque"));
}
TEST_F(PedidosAlteracao, TheReceivedViewHasItsOwnTextsWhenTheOrderCannotBeRead)
{
    const QString n = guarda({QStringLiteral("1:123:1:10:20")});
    exec(QStringLiteral("ALTER TABLE compradores RENAME TO compradores_fora"));
    TfrmConsPedidosR r(raiz(), meios());
    r.definePedido({.pedido = n, .recebido = QStringLiteral("20/03/2025")});
    testsupport::mostra(r);
    exec(QStringLiteral("ALTER TABLE compradores_fora RENAME TO compradores"));
    const QStringList t = titulos();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], QStringLiteral("Erro Conexão com Banco de Dados (Conexão com Banco)"));
    EXPECT_TRUE(t[1].contains(QStringLiteral("compradores"))) << t[1].toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada FROM erros")), QStringLiteral("Erro Query ConsPedidosR"));
    EXPECT_EQ(r.edt_Comprador->text(), QString());

    // the plain view keeps the shared reading texts
    exec(QStringLiteral("DELETE FROM erros; ALTER TABLE compradores RENAME TO compradores_fora"));
    dialogs.clear();
    TfrmConsPedidos c(raiz(), meios());
    c.definePedido({.pedido = n});
    testsupport::mostra(c);
    exec(QStringLiteral("ALTER TABLE compradores_fora RENAME TO compradores"));
    EXPECT_EQ(titulos().value(1), QStringLiteral("Erro de Leitura 2 Pedidos Cheque a Internet/Firewall, por Favor "
                                                 "(Erro Lendo Tabela)"));
}
} // namespace
