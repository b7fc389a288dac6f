// Reception of a day's sale lines over 10 terminals: coupon files read, CNPJ checked, sales zeroed and stored,
// coupon lines stored, terminals stamped, tenders stored. Built on request, run by hand against the test server
// (the VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/pos/recepcao/bench_recepcao_vendas [runs] [lines]
// Beside it, in turn with it, the floor: the same sale rows and coupon lines copied into staging tables by psql and
// stored with one set-based INSERT ... ON CONFLICT each. Each run, the reception's and the floor's, starts on a
// database of its own, fresh from the template, as a day's reception starts; the two are checked to store the same
// rows. The reception's memory: how far the process's peak resident memory rose over the run. Exits 1 when the
// median reception takes more than 1.3 times the median floor.
#include "core/Data_Modulo1.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/ui/ScriptedDialogs.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/Piso.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
const char *const Cnpj = "11222333000181";
constexpr int Terminais = 10;
constexpr int ItensPorCupom = 20;

QByteArray linha(const QString &s)
{
    return s.leftJustified(103, u' ').toLatin1() + "\r\n";
}

// The barcode of the sale's k-th product, with its check digit, as the terminal reads it.
QString codigo(int k)
{
    const QString corpo = QString::number(789100000000LL + k);
    return u'0' + corpo + QString::number(fiscal::digitoGtin(corpo));
}

QByteArray itemVenda(int i, int feitos)
{
    return linha(QString::number(i).rightJustified(4, u'0') + u'V' +
                 codigo(feitos % 1000) +
                 QStringLiteral("PRODUTO").leftJustified(40) + QStringLiteral("5,00").rightJustified(10) +
                 QStringLiteral("1,000").rightJustified(10) + QStringLiteral("5,00").rightJustified(10) +
                 QStringLiteral("000 18,0510201"));
}

// One coupon file: headers, sale lines of 1,000 barcodes, a tender and a change line per coupon; its sale rows
// ("terminal|barcode|quantity|value") go to `vendas`, as psql's copy reads them.
void cuponsDoTerminal(const QString &caminho, QFile &vendas, int pdv, int itens)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    const QString serie = QString::number(pdv).rightJustified(3, u'0');
    QByteArray out, rows;
    for (int feitos = 0, cupom = 1; feitos < itens; ++cupom)
    {
        const QString numero = QString::number(cupom).rightJustified(9, u'0');
        const QString corpo = QStringLiteral("332612") + QLatin1String(Cnpj) + QStringLiteral("65") + serie + numero +
                              QStringLiteral("142540505");
        const QString chave = corpo + QString::number(fiscal::digitoModulo11(corpo));
        out += linha(QStringLiteral("0000H") + numero + QStringLiteral("26121010:15:0010:16:30") + chave +
                     QStringLiteral("-nf-ATV") + QStringLiteral("100,00"));
        for (int i = 1; i <= ItensPorCupom && feitos < itens; ++i, ++feitos)
        {
            out += itemVenda(i, feitos);
            rows += serie.toLatin1() + '|' + codigo(feitos % 1000).toLatin1() +
                    "|1|5\n";
        }
        out += linha(QStringLiteral("9998F001Dinheiro              100,00"));
        out += linha(QStringLiteral("9999TTroco                     0,00") + numero);
        if (out.size() > (1 << 20))
        {
            f.write(out);
            vendas.write(rows);
            out.clear();
            rows.clear();
        }
    }
    f.write(out);
    vendas.write(rows);
}

// The coupon lines the reception stores ("key|line"), as psql's copy reads them, read a file at a time.
void escreveCupons(const QString &gravacao, const QString &cuponsCsv)
{
    QFile c(cuponsCsv);
    c.open(QIODevice::WriteOnly);
    QByteArray lote;
    for (int t = 1; t <= Terminais; ++t)
    {
        const QString pdv = QString::number(t).rightJustified(3, u'0');
        recepcao::LeitorLinhas arquivo;
        arquivo.abre(gravacao + QStringLiteral("/261210/Cupons_261210_") + pdv + QStringLiteral(".Log"));
        recepcao::LeitorCupons leitor(QStringLiteral("01"), QStringLiteral("261210"), pdv,
                                      [&](const QString &chave, const QString &reg)
                                      {
                                          lote += (chave + u'|' + reg + u'\n').toUtf8();
                                          if (lote.size() > (1 << 20))
                                          {
                                              c.write(lote);
                                              lote.clear();
                                          }
                                      });
        for (QString l; arquivo.proxima(l) && leitor.le(l);)
            ;
        (void)leitor.fim();
    }
    c.write(lote);
}

QString scriptDoPiso(const QString &vendasCsv, const QString &cuponsCsv)
{
    return QStringLiteral(
               "BEGIN;\n"
               "CREATE TEMP TABLE sv (pdv text, codigo text, qtd numeric, val numeric);\n"
               "CREATE TEMP TABLE sc (id_pk text, reg text);\n"
               "\\copy sv FROM '%1' WITH (DELIMITER '|')\n"
               "\\copy sc FROM '%2' WITH (DELIMITER '|')\n"
               "UPDATE vendas SET qtd_vend = 0, qtd_unid = 0, val_vend = 0 "
               "WHERE dat_vend = '261210' AND id_loja = 1;\n"
               "INSERT INTO vendas AS v (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, custunit, "
               "custmed, dat_atu, ean) "
               "SELECT 1, '261210', sv.pdv, e.id_prod, sum(sv.qtd), sum(sv.qtd * coalesce(nullif(e.qtd_emb, 0), 1)), "
               "sum(sv.val), x.custunit, x.custmed, ' ', min(e.ean) FROM sv "
               "JOIN ean e ON e.ean = lpad(sv.codigo, 14, '0') "
               "LEFT JOIN prodext x ON x.id_prod = e.id_prod AND x.id_loja = 1 "
               "GROUP BY sv.pdv, e.id_prod, x.custunit, x.custmed "
               "ON CONFLICT (id_loja, dat_vend, serie, id_prod) DO UPDATE SET qtd_vend = v.qtd_vend + "
               "excluded.qtd_vend, "
               "qtd_unid = v.qtd_unid + excluded.qtd_unid, val_vend = v.val_vend + excluded.val_vend;\n"
               "INSERT INTO cupons (id_pk, reg) SELECT DISTINCT ON (id_pk) id_pk, reg FROM sc ORDER BY id_pk "
               "ON CONFLICT (id_pk) DO UPDATE SET reg = excluded.reg;\n"
               "COMMIT;\n")
        .arg(vendasCsv, cuponsCsv);
}

// The store, its terminals and the barcodes, on a fresh database.
void prepara(db::DbConnection &c, const QString &gravacao)
{
    c.execScript(QStringLiteral("UPDATE lojas SET cnpj = '%1', gravacao = '%2' WHERE id_loja = 1;"
                                "INSERT INTO pdv_loja (id_loja, numpdv) SELECT 1, g FROM generate_series(1, %3) g;"
                                "INSERT INTO ean (ean, id_prod, qtd_emb) SELECT '0' || " VELQUOR_GTIN_SQL(
                                    "(789100000000 + g)::text") ", g + 1, 1 FROM generate_series(0, 999) g;"
                                "ANALYZE")
                     .arg(QLatin1String(Cnpj), gravacao)
                     .arg(Terminais));
}

// The sales and coupon rows stored (the sales row's generated number aside), for comparing two databases.
QString guardado(db::DbConnection &c)
{
    c.open(); // the reception ends disconnected
    db::DbQuery q(&c);
    q.setSql(QStringLiteral("SELECT (SELECT count(*) || ' ' || md5(string_agg(t::text, ';' ORDER BY t::text)) FROM "
                            "(SELECT id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, custunit, "
                            "custmed, dat_atu, ean FROM vendas) t) || ' / ' || (SELECT count(*) || ' ' || md5(string_agg(t::text, ';' ORDER BY "
                            "t::text)) FROM cupons t)"));
    q.Open();
    return q.Fields(0).AsString();
}

// The process's own processor time, user and system, in seconds.
double cpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const int Linhas = bench::curto() ? 2000 : argc > 2 ? std::max(Terminais, std::atoi(argv[2])) : 300000;
    ui::ScriptedDialogs dialogs;
    QTemporaryDir pasta;
    const QString gravacao = pasta.path();
    QDir(gravacao).mkdir(QStringLiteral("261210"));
    testfiles::writeBytes(gravacao + QStringLiteral("/Config_Tarvela-001.Ini"),
                          QByteArray("[EMITENTE]\r\nEmit_Cnpj=") + Cnpj + "\r\n[TEF]\r\nTemTEF=0\r\n");
    const QString vendasCsv = pasta.filePath(QStringLiteral("vendas.csv"));
    const QString cuponsCsv = pasta.filePath(QStringLiteral("cupons.csv"));
    {
        QFile vendas(vendasCsv);
        vendas.open(QIODevice::WriteOnly);
        for (int t = 1; t <= Terminais; ++t)
            cuponsDoTerminal(gravacao + QStringLiteral("/261210/Cupons_261210_") +
                                 QString::number(t).rightJustified(3, u'0') + QStringLiteral(".Log"),
                             vendas, t, Linhas / Terminais);
    }
    escreveCupons(gravacao, cuponsCsv);

    // program and floor in turn, each on a fresh database, so both see the same machine and the same start
    std::vector<double> tempos, pisos, picos;
    QString guardadoPrograma, guardadoPiso;
    for (int i = 0; i < runs; ++i)
    {
        for (int vez = 0; vez < 2; ++vez)
        {
            testdb::FreshDatabase banco;
            TDataModulo1 dm;
            useServer(dm, banco.params());
            dm.failureDelayMs = 0;
            if (!dm.Conecta())
                return 2;
            prepara(dm.FDConnection1, gravacao);
            if ((vez == 0) == (i % 2 == 0))
            {
                recepcao::RecepcaoPdv r(janelas::meiosDe(dm, nullptr));
                std::optional<recepcao::Loja> loja;
                QList<recepcao::Terminal> terminais;
                const qint64 antes = piso::memoriaKb("VmRSS:");
                piso::zeraPico();
                const double cpuAntes = cpu();
                QElapsedTimer t;
                t.start();
                const auto resultado = r.recebe(QStringLiteral("01"), QStringLiteral("261210"),
                                                QStringLiteral("10/12/2026"), false, loja, terminais);
                tempos.push_back(double(t.nsecsElapsed()) / 1e9);
                picos.push_back(double(piso::memoriaKb("VmHWM:") - antes) / 1024);
                const double cpuPrograma = cpu() - cpuAntes;
                if (resultado != recepcao::RecepcaoPdv::Resultado::Concluido)
                {
                    std::fprintf(stderr, "reception failed: %s\n",
                                 qPrintable(dialogs.messages().join(QStringLiteral(" / "))));
                    return 4;
                }
                guardadoPrograma = guardado(dm.FDConnection1);
                std::printf("run %d: reception %.2f s (its own processor time %.2f s), peak memory +%.0f MB\n", i + 1,
                            tempos.back(), cpuPrograma, picos.back());
            }
            else
            {
                pisos.push_back(piso::psql(banco.name(), scriptDoPiso(vendasCsv, cuponsCsv)));
                if (pisos.back() < 0)
                    return 5;
                guardadoPiso = guardado(dm.FDConnection1);
                std::printf("run %d: floor %.2f s\n", i + 1, pisos.back());
            }
            std::fflush(stdout);
        }
        if (guardadoPrograma != guardadoPiso)
        {
            std::fprintf(stderr, "the reception and the floor stored different rows: %s against %s\n",
                         qPrintable(guardadoPrograma), qPrintable(guardadoPiso));
            return 6;
        }
    }
    const double mediana = piso::mediana(tempos), pisoMediana = piso::mediana(pisos);
    std::printf("reception of %d sale lines over %d terminals: median %.2f s, best %.2f s (%d runs); floor (psql "
                "copy + set-based insert, fresh database) median %.2f s; ratio %.2f; peak memory +%.0f MB\n",
                Linhas, Terminais, mediana, *std::min_element(tempos.begin(), tempos.end()), runs, pisoMediana,
                mediana / pisoMediana, *std::max_element(picos.begin(), picos.end()));
    return bench::acimaDoTeto(mediana / pisoMediana > 1.3) ? 1 : 0;
}
