/*
 * Checks that the report windows can be created from their registered names, and that damaged
 * report templates are either loaded or refused with a reason. The first test goes through the
 * form registry and removes the entries it used. The second makes small random edits to the
 * template files and feeds them to the report engine; it needs VELQUOR_FIXTURES to find them.
 */
#include "Relatorios.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "platform/report/Report.h"
#include "receipt/relatorios/Registro.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace
{
TEST(RelatoriosRegistro, EveryWindowOpensByItsClassName)
{
    receipt::relatorios::registraJanelas();
    // Both modules are declared ahead of the windows, so they outlive each window created in the
    // loop.
    TDataModulo1 dados;
    TDataModule1R relatorios;
    for (const char *classe : {"TfrmUnicaNota", "TfrmEspelhoNotas", "TConsCompVend", "TfrmRelEnt_Sai",
                               "TfrmRelEnt_SaiCat", "TfrmRelEntResumido"})
    {
        const auto registrada = forms::findClass(QLatin1String(classe));
        ASSERT_TRUE(registrada) << classe;
        std::unique_ptr<QWidget> w(registrada->create(nullptr, janelas::meiosDe(dados, &relatorios)));
        // The meta object gives the real class. A window registered under another's name, or one
        // without its own Q_OBJECT, would show up here.
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), QLatin1String(classe));
        forms::unregisterClass(QLatin1String(classe));
    }
}

// The four templates, mutated byte by byte with a fixed seed: each one loads and prepares, or says why.
TEST(RelatoriosModelos, MutatedTemplatesFailCleanly)
{
    // The fixed seed repeats the same edits on each run, so a failure can be reproduced.
    QRandomGenerator gen(4848);
    const char *const nomes[] = {"Rel_NFe_Entrada_3.fr3", "Rel_EntSai2.fr3", "Rel_EntSaiCat.fr3",
                                 "Rel_EntResumido2.fr3"};
    const QByteArray trocas = "<>/\"'&=[]#0 x";
    int falhas = 0, lidas = 0;
    for (const char *nome : nomes)
    {
        QFile f(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/") +
                QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const QByteArray original = f.readAll();
        report::Report limpo;
        // The untouched template has to load first, otherwise a refusal of the edited one would
        // prove nothing.
        ASSERT_TRUE(limpo.loadFromText(original)) << nome << limpo.errorString().toStdString();
        for (int i = 0; i < 750; ++i)
        {
            QByteArray m = original;
            // One to three edits per copy, since bounded(3) gives 0 to 2. Each overwrites a byte,
            // removes up to 8 or inserts a copied piece of up to 16.
            for (int n = 1 + int(gen.bounded(3)); n > 0; --n)
            {
                const int pos = int(gen.bounded(m.size()));
                switch (gen.bounded(3))
                {
                case 0:
                    m[pos] = trocas[int(gen.bounded(trocas.size()))];
                    break;
                case 1:
                    m.remove(pos, 1 + int(gen.bounded(8)));
                    break;
                default:
                    m.insert(pos, m.mid(int(gen.bounded(m.size())), 1 + int(gen.bounded(16))));
                }
            }
            report::Report r;
            report::TableDataset vazio(QStringLiteral("frxDBDataset1"), {});
            report::UserDataset usuario(QStringLiteral("frxUserDataSet1"));
            r.addDataset(&vazio);
            r.addDataset(&usuario);
            if (!r.loadFromText(m))
            {
                // A refusal without a text counts as a failure of the test, as does a failed
                // prepare() without one.
                EXPECT_FALSE(r.errorString().isEmpty());
                ++falhas;
                continue;
            }
            ++lidas;
            if (!r.prepare())
            {
                EXPECT_FALSE(r.errorString().isEmpty());
            }
        }
    }
    // Both outcomes must occur, or the edits were too mild or too harsh to exercise both paths.
    EXPECT_GT(falhas, 0);
    EXPECT_GT(lidas, 0);
}
} // namespace
