// The order grid over 200,000 orders of 100 suppliers: the default list and a supplier-name search.
#include "purchasing/grade/frm_PedidosGrade.h"
#include "support/Bench.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
class PedidosGradeBench : public testsupport::Logado
{
};

qint64 mediana(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST_F(PedidosGradeBench, DefaultListAndSupplierSearchUnderTwoHundredMs)
{
    exec(QStringLiteral(
        "INSERT INTO compradores (id_comprador, nome, cod_usuario, senha) VALUES (1, 'JOAO', 'joao', md5('s'));"
        "INSERT INTO fornecclientes (id_cnpj, razaosocial, estado, tipo_id, crt) "
        "SELECT lpad(g::text, 14, '0'), 'FORNECEDOR ' || g, 'SP', '0', 1 FROM generate_series(1, 100) g;"
        "INSERT INTO pedidos (id_comprador, cnpj_forn, tot_pedido, dat_imp, dt_limite, obs1) "
        "SELECT 1, lpad((g % 100 + 1)::text, 14, '0'), g, '250320', '250401', 'PEDIDO ' || g "
        "FROM generate_series(1, %1) g; ANALYZE pedidos;")
             .arg(bench::tamanho(200000, 2000)));
    TfrmPedidosGrade w(raiz(), meios());
    testsupport::mostra(w);
    QList<qint64> padrao, busca;
    for (int i = 0, rodadas = bench::tamanho(5, 1); i < rodadas; ++i)
    {
        QElapsedTimer t;
        t.start();
        w.btn_LimpaClick();
        padrao << t.elapsed();
        EXPECT_EQ(w.linhas().size(), 20);
        w.pMatriz_SQL = {{QStringLiteral("razaosocial"), QStringLiteral("Fornecedor"), QStringLiteral("="),
                          QStringLiteral("FORNECEDOR 7"), QStringLiteral("C")}};
        w.edt_Consulta->setText(QStringLiteral("Fornecedor = \"FORNECEDOR 7 \" "));
        t.restart();
        w.btnDesfazClick();
        busca << t.elapsed();
        EXPECT_EQ(w.linhas().size(), 30);
    }
    std::printf("default list median %lld ms; supplier-name search median %lld ms\n", mediana(padrao),
                mediana(busca));
    if (bench::curto())
        return;
    EXPECT_LT(mediana(padrao), 200);
    EXPECT_LT(mediana(busca), 200);
}
} // namespace
