// The product export over 100,000 products with 130,000 barcodes and 1,000,000 store rows, all changed today.
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "stock/transferencia/frm_ExpProdutos.h"
#include "support/Bench.h"
#include "support/Logado.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class ExpProdutosBench : public testsupport::Logado
{
};

TEST_F(ExpProdutosBench, AMillionStoreRowsInUnderAMinute)
{
    const QString hoje = TFuncGerais::Dat_Car(QDate::currentDate());
    const QString produtos = QString::number(bench::tamanho(100000, 1000));
    const QString segundos = QString::number(bench::tamanho(30000, 300));
    exec("INSERT INTO produtos (id_produto, descricao, unidade, qtdcaixa, perfil_fiscal, categoria, ini_fidel, ncm, "
         "cst_piscofins, icms) SELECT g, 'PRODUTO ' || g, 'UN', 12, g % 30, '01.02.03.04', '" + hoje +
         "', '09012100', g % 11, 18 FROM generate_series(1, " + produtos +
         ") g;"
         "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("lpad(g::text, 12, '0')") ", g "
         "FROM generate_series(1, " + produtos +
         ") g;"
         "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("lpad((g + 200000)::text, 12, '0')") ", g "
         "FROM generate_series(1, " +
         segundos + ") g;"
         "INSERT INTO prodext (id_prodext, ativo, id_prod, id_loja, venda, custunit, qtest, dat_preco) "
         "SELECT lpad(p::text, 10, '0') || lpad(l::text, 2, '0'), 0, p, l, 10.5, 7.25, 100, '" + hoje +
         "' FROM generate_series(1, " + produtos + ") p, generate_series(1, 10) l;");
    QTemporaryDir pasta;
    auto *w = new TfrmExpProdutos(raiz(), meios());
    w->show();
    w->edtPasta->setText(pasta.path());
    QElapsedTimer t;
    t.start();
    w->btc_GeraClick();
    const qint64 ms = t.elapsed();
    std::printf("export: %lld ms, Produtos.Txt %lld bytes, ProdExt.Txt %lld bytes\n", ms,
                QFileInfo(pasta.path() + "/Produtos.Txt").size(), QFileInfo(pasta.path() + "/ProdExt.Txt").size());
    EXPECT_GT(QFileInfo(pasta.path() + "/Produtos.Txt").size(), 0);
    EXPECT_GT(QFileInfo(pasta.path() + "/ProdExt.Txt").size(), 0);
    if (!bench::curto())
    {
        EXPECT_LT(ms, 60000);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace
