// The cash flow of a year over 1,000,000 sales rows: from the click to the report prepared for the preview.
#include "core/VarGlobais.h"
#include "finance/relatorios/frm_RelFluxo.h"
#include "support/Bench.h"
#include "support/Logado.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class FluxoBench : public testsupport::Logado
{
};

TEST_F(FluxoBench, YearOverAMillionSalesUnderFiveSeconds)
{
    exec(QStringLiteral(
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, val_vend) "
        "SELECT g % 2 + 1, to_char(date '2025-01-01' + g % 365, 'YYMMDD'), '001', g, (g % 97) + 0.25 "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO nota (id_nf, loja, cnpj, nota, serie, emissao, recebimento, vltotal, tipo_nf) "
        "SELECT 'N' || g, '01', lpad((g % 50)::text, 14, '0'), g::text, '1', "
        "to_char(date '2025-01-01' + g % 365, 'YYMMDD'), to_char(date '2025-01-03' + g % 365, 'YYMMDD'), g % 500, "
        "(ARRAY['E', 'V', 'T', 'd'])[g % 4 + 1] FROM generate_series(1, 20000) g;"
        "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor) "
        "SELECT 'P', lpad((g % 50)::text, 14, '0'), g::text, '1', '001', "
        "to_char(date '2025-01-30' + g % 365, 'YYMMDD'), g % 300 FROM generate_series(1, 20000) g;"
        "ANALYZE vendas; ANALYZE nota; ANALYZE parcelas;")
             .arg(bench::tamanho(1000000, 3000))); // every day of the year still sells
    QTemporaryDir pasta;
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/Rel_Fluxo.fr3",
                            pasta.path() + "/Relatorios/Rel_Fluxo.fr3"));
    QList<qint64> tempos;
    const int rodadas = bench::tamanho(3, 1);
    for (int i = 0; i < rodadas; ++i)
    {
        TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::Fluxo);
        w.edt_Inicial->setText(QStringLiteral("01/01/2025"));
        w.edt_Final->setText(QStringLiteral("31/12/2025"));
        int linhas = 0;
        QElapsedTimer t;
        dialogs.answerYes();
        dialogs.answerModal(
            [&](QDialog *)
            {
                tempos << t.elapsed();
                linhas = w.frxDBDataset1.rowCount();
                return int(QDialog::Accepted);
            });
        t.start();
        w.btcIncluirClick();
        EXPECT_EQ(linhas, 365);
        EXPECT_EQ(dialogs.messages(), QStringList());
        dialogs.clear();
    }
    qunsetenv("VELQUOR_HOME");
    ASSERT_EQ(tempos.size(), rodadas);
    for (qint64 t : tempos)
        std::printf("cash flow of a year: %lld ms\n", t);
    if (!bench::curto())
    {
        EXPECT_LT(*std::max_element(tempos.begin(), tempos.end()), 5000);
    }
}
} // namespace
