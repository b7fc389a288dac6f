// The terminal product file of a store with 100,000 priced barcodes (or as many as given): from the product statement
// to the file renamed into place, as the load runs it. Beside it, in the same run, the floor: the load's own statement
// copied by psql into a file (`\copy (SELECT ...) TO`). Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/pos/carga/bench_carga_produtos [runs] [barcodes]
// (1,000 barcodes in the small-size run). The load's memory: how far the process's peak resident memory rose over
// the load. Exits 1 when the median load takes more than 1.2 times the median floor.

#include "core/Data_Modulo1.h"
#include "pos/carga/CargaPdv.h"
#include "support/Bench.h"
#include "support/TestFiles.h"
#include "support/DataModuloDb.h"
#include "support/Piso.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double Teto = 1.2;
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 5);
    const int Barras = bench::curto() ? 1000 : argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;
    testdb::FreshDatabase banco;
    TDataModulo1 dm;
    useServer(dm, banco.params());
    if (!dm.Conecta())
        return 2;
    dm.FDConnection1.execScript(QStringLiteral(
        "UPDATE lojas SET regime = '3' WHERE id_loja = 1;"
        "INSERT INTO perfil_fiscal (id_perfil_fiscal, icms, cst, redbc, fecp) VALUES (1, 18, '00', 0, 2);"
        "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pibs_mun, pred_ibs_mun, "
        "pibs_suf, pred_ibs_suf) VALUES (1, '000', '000001', 0.9, 0, 0, 0, 0.1, 0);"
        "INSERT INTO ibpt (ncm, impnac, impest, impimp) VALUES ('10063021', 13.45, 20.5, 15.2);"
        "INSERT INTO produtos (id_produto, descricao, espec_produto, tipo_produto, cfop, perfil_fiscal, "
        "cst_piscofins, ncm, origem, id_cbsibs, permite_desconto, comissao, multiplicacao, mensagem, cest) "
        "SELECT g, 'PRODUTO DE TESTE ' || g, g % 2, g % 4, '5102', 1, g % 10, '10063021', 0, 1, 1, 0, 0, "
        "'MENSAGEM', '1700100' FROM generate_series(1, %1) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, ativo) "
        "SELECT g || '-1', g, 1, 1 + (g % 997) / 10.0, 1 FROM generate_series(1, %1) g;"
        "INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, qtd_atac, desc_atac, tip_preco) "
        "SELECT '0' || " VELQUOR_GTIN_SQL("(789000000000 + g)::text") ", g, 1 + g % 6, g % 2, g % 3, 0, 0, 0 "
        "FROM generate_series(1, %1) g;"
        "ANALYZE")
                                    .arg(Barras));

    QTemporaryDir pasta;
    carga::CargaPdv c(janelas::meiosDe(dm, nullptr));
    std::optional<carga::Loja> loja = c.leLoja(QStringLiteral("01"));
    if (!loja)
        return 3;
    loja->leitura = pasta.path();
    // the bar's notices, as the window gets them: counted on the barcodes the window counts first
    if (c.contaEan(QStringLiteral("01")) != Barras)
        return 7;
    QList<int> barra;
    c.progresso = [&barra](const QString &, int porcento) { barra << porcento; };
    // 5 more after every Barras / 20 + 1 rows: 5 to 95 at 100,000
    QList<int> barraCerta{0};
    for (int k = 1; k <= Barras / (Barras / 20 + 1); ++k)
        barraCerta << 5 * k;
    barraCerta << 100;
    // psql reads ":name" as one of its variables: the store's number goes into the text
    const QString copia = QStringLiteral("\\copy (") +
                         carga::CargaPdv::sqlProdutos().replace(QLatin1String(":loja"), QLatin1String("1")) +
                         QStringLiteral(") TO '") + pasta.filePath(QStringLiteral("piso.txt")) + QStringLiteral("'\n");
    // load and floor in turn, so both see the same machine
    std::vector<double> tempos, pisos, picos;
    for (int i = 0; i < runs; ++i)
    {
        const qint64 antes = piso::memoriaKb("VmRSS:");
        piso::zeraPico();
        barra.clear();
        QElapsedTimer t;
        t.start();
        const carga::CargaPdv::Produtos prod = c.gravaProdutos(*loja, 0, QString());
        tempos.push_back(double(t.nsecsElapsed()) / 1e9);
        picos.push_back(double(piso::memoriaKb("VmHWM:") - antes) / 1024);
        if (!prod.erro.isEmpty() || prod.registros != Barras || prod.falhouArquivo)
        {
            std::fprintf(stderr, "load failed: %lld records %s %s\n", prod.registros, qPrintable(prod.erro),
                         qPrintable(prod.erroGravacao));
            return 4;
        }
        if (barra != barraCerta)
        {
            std::fprintf(stderr, "the bar moved %lld times, not from 0 by 5 and then to 100\n",
                         static_cast<long long>(barra.size()));
            return 8;
        }
        pisos.push_back(piso::psql(banco.name(), copia));
        if (pisos.back() < 0)
            return 5;
        std::printf("run %d: floor %.2f s, load %.2f s, ratio %.2f, peak memory +%.1f MB\n", i + 1, pisos.back(),
                    tempos.back(), tempos.back() / pisos.back(), picos.back());
    }
    // The file read back: a record of 280 characters and its line end per barcode, in the statement's order (the
    // floor's rows, barcode second), each beginning with its barcode.
    {
        const QByteArray arquivo = testfiles::readBytes(pasta.filePath(QStringLiteral("Tarvela_Prod.Txt")));
        const QList<QByteArray> linhas = testfiles::readBytes(pasta.filePath(QStringLiteral("piso.txt"))).split('\n');
        bool certo = arquivo.size() == qsizetype(Barras) * (carga::TamanhoRegistro + 2) && linhas.size() == Barras + 1;
        for (qsizetype i = 0; certo && i < Barras; ++i)
        {
            const QByteArray registro = arquivo.mid(i * (carga::TamanhoRegistro + 2), carga::TamanhoRegistro + 2);
            certo = registro.endsWith("\r\n") && registro.indexOf('\n') == carga::TamanhoRegistro + 1 &&
                    registro.startsWith(linhas[i].split('\t').value(1));
        }
        std::printf("file: %lld bytes, MD5 %s\n", static_cast<long long>(arquivo.size()),
                    QCryptographicHash::hash(arquivo, QCryptographicHash::Md5).toHex().constData());
        if (!certo)
        {
            std::fprintf(stderr, "the file is not a record per barcode in the statement's order\n");
            return 6;
        }
    }
    const double carga = piso::mediana(tempos), chao = piso::mediana(pisos);
    std::printf("product file, %d barcodes, %d runs: load best %.2f s, median %.2f s, worst %.2f s; "
                "floor (psql \\copy of the statement) best %.2f s, median %.2f s, worst %.2f s\n",
                Barras, runs, *std::min_element(tempos.begin(), tempos.end()), carga,
                *std::max_element(tempos.begin(), tempos.end()), *std::min_element(pisos.begin(), pisos.end()), chao,
                *std::max_element(pisos.begin(), pisos.end()));
    std::printf("floor %.2f s, load %.2f s, ratio %.2f (ceiling %.1f); load's peak memory +%.1f MB\n", chao, carga,
                carga / chao, Teto, *std::max_element(picos.begin(), picos.end()));
    return bench::acimaDoTeto(carga / chao > Teto) ? 1 : 0;
}
