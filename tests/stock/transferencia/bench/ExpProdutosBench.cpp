// The product export over 100,000 products with 130,000 barcodes and 1,000,000 store rows, all changed today.
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "stock/transferencia/frm_ExpProdutos.h"
#include "support/Bench.h"
#include "support/Logado.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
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
    // the files read back: a line per product and per store row, each product's own lines in it
    const auto linhas = [&](const char *nome) {
        QFile f(pasta.path() + u'/' + QLatin1String(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll().split('\n');
    };
    const QList<QByteArray> prod = linhas("Produtos.Txt"), loja = linhas("ProdExt.Txt");
    const int nProdutos = produtos.toInt(), nSegundos = segundos.toInt();
    ASSERT_EQ(prod.size(), nProdutos + nSegundos + 1); // a line per barcode, and the end of the last line
    ASSERT_EQ(loja.size(), nProdutos * 10 + 1);
    EXPECT_TRUE(prod.last().isEmpty() && loja.last().isEmpty());
    QList<int> porProduto(nProdutos + 1), porLoja(nProdutos + 1);
    for (qsizetype i = 0; i + 1 < prod.size(); ++i)
    {
        const int id = prod[i].split('|').value(1).toInt();
        ASSERT_TRUE(id >= 1 && id <= nProdutos) << prod[i].constData();
        ++porProduto[id];
    }
    for (qsizetype i = 0; i + 1 < loja.size(); ++i)
    {
        const QList<QByteArray> campos = loja[i].split('|');
        const int id = campos.value(1).toInt();
        ASSERT_TRUE(id >= 1 && id <= nProdutos) << loja[i].constData();
        ++porLoja[id];
        EXPECT_EQ(campos.value(7), "10,5000") << loja[i].constData();
    }
    for (int id = 1; id <= nProdutos; ++id)
    {
        ASSERT_EQ(porProduto[id], id <= nSegundos ? 2 : 1) << id;
        ASSERT_EQ(porLoja[id], 10) << id;
    }
    if (!bench::curto())
    {
        EXPECT_LT(ms, 60000);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace
