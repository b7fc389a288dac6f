// A product line of 500 products in 30 stores (15,000 entry rows, each with sales for its suggestion) laid into
// the item entry of a new order.
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"
#include "purchasing/pedidos/frm_PedidosNovo.h"
#include "support/Bench.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
// Adds nothing to Logado; the separate name gives the benchmark a suite of its own, so a test
// filter can pick it or leave it out.
class EntradaLinhaBench : public testsupport::Logado
{
};

TEST_F(EntradaLinhaBench, FifteenThousandEntryRowsInUnderTwoSeconds)
{
    // 500 products in 30 stores give 15,000 prodext rows, and ten days of sales for each make
    // 150,000 vendas rows. Sale dates count back from current_date, so they stay recent whenever
    // the benchmark runs. Only stores 2 to 30 are inserted although the other rows start at store
    // 1, which therefore has to come from the fixture.
    exec(QStringLiteral(
        "INSERT INTO lojas (id_loja, cnpj, fantasia) SELECT l, '', 'LOJA ' || l FROM generate_series(2, 30) l;"
        "INSERT INTO produtos (id_produto, descricao, unidade, qtdcaixa, ativo) "
        "SELECT g, 'PRODUTO ' || g, 'UN', 12, 0 FROM generate_series(1, 500) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, ult_compra, ult_venda, venda, custunit) "
        "SELECT lpad(p::text, 10, '0') || lpad(l::text, 2, '0'), p, l, 24, '250301', '250310', 9.9, 5.5 "
        "FROM generate_series(1, 500) p, generate_series(1, 30) l;"
        "INSERT INTO grlinhas (id_grlinha, descricao) VALUES (1, 'MERCEARIA');"
        "INSERT INTO grlinhaitens (id_grlinha_fk, id_produto_fk) SELECT 1, g FROM generate_series(1, 500) g;"
        "INSERT INTO compradores (id_comprador, nome, cod_usuario, senha) VALUES (1, 'JOAO', 'joao', md5('s'));"
        "INSERT INTO linha_compradores (id_grlinha_fk, id_comprador_fk) VALUES (1, 1);"
        "INSERT INTO fornecclientes (id_cnpj, razaosocial, estado, tipo_id, crt) "
        "VALUES ('11222333000181', 'FORNECEDOR SA', 'SP', '0', 1);"
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend) "
        "SELECT l, to_char(current_date - d, 'YYMMDD'), '001', p, 3 "
        "FROM generate_series(1, 500) p, generate_series(1, 30) l, generate_series(1, 10) d;"));
    Usuario u{QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR")};
    u.lojas.clear();
    // Codes 01 to 30, padded to two digits like the store part of id_prodext above.
    for (int l = 1; l <= 30; ++l)
        u.lojas << QString::number(l).rightJustified(2, u'0');
    entra(u);

    TfrmPedidosNovo w(raiz(), meios());
    testsupport::mostra(w);
    w.cb_Comprador->setCurrentIndex(0);
    w.edt_Senha->setText(QStringLiteral("s"));
    w.btnProssegueClick();
    w.edt_Cnpj->setText(QStringLiteral("11222333000181"));
    w.edt_Parcelas->setText(QStringLiteral("1"));
    // setText moves no focus, so the Enter handler is called by hand before the first term is
    // filled in.
    w.edt_ParcelasEnter();
    w.edt_Pr[0]->setText(QStringLiteral("30"));
    w.edt_Limite->setText(QDate::currentDate().addDays(10).toString(QStringLiteral("ddMMyy")));
    w.edt_PrazoEntrega->setText(QStringLiteral("8"));
    w.edt_ComprasDias->setText(QStringLiteral("20"));
    w.edt_DiasGiro->setText(QStringLiteral("30"));
    dialogs.answerYes();
    w.Btc_IniciaPedidoClick();
    ASSERT_TRUE(w.Btc_Linha->isEnabled());

    qint64 ms = 0;
    int linhas = 0;
    QString sugestao;
    QElapsedTimer t;
    // Runs inside Btc_LinhaClick, when the entry dialog waits for its answer. The time is read
    // first so that looking into the grid is not counted; t is captured by reference and started
    // only after this is registered. RowCount includes the heading row, hence the minus one.
    dialogs.answerModal([&](QDialog *d) {
        ms = t.elapsed();
        auto *e = static_cast<TfrmDigitaPedido *>(d);
        linhas = e->StringGrid->RowCount() - 1;
        sugestao = e->StringGrid->Cells(10, 1);
        e->IgnoraRetorno = true;
        return 0;
    });
    t.start();
    w.Btc_LinhaClick();
    std::printf("entry grid: %d rows in %lld ms (first suggestion %s boxes)\n", linhas, ms, qPrintable(sugestao));
    EXPECT_EQ(linhas, 15000);
    EXPECT_FALSE(sugestao.isEmpty());
    // The time limit holds only when bench::curto() is false; the row count and the suggestion are
    // checked either way.
    if (!bench::curto())
    {
        EXPECT_LT(ms, 2000);
    }
}
} // namespace
