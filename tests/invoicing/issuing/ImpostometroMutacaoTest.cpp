// The approximate-tax table is a file from outside: mutated tables give a sound read, never a crash or a hang.

#include "BaseNFeTeste.h"

#include <QDateTime>
#include <random>

namespace
{
class ImpostometroMutacao : public BaseNFeTeste
{
};

TEST_F(ImpostometroMutacao, MutatedTablesReadSoundly)
{
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    const QString arquivo = home() + QStringLiteral("/Impostometro-SP.Csv");
    QFile original(fixture(QStringLiteral("Impostometro-SP.Csv")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray base = original.readAll();
    const QByteArray alfabeto = QByteArrayLiteral("0123456789;,.-\r\n\"codx\xe7\xff");
    std::mt19937 gerador(58);
    const QDateTime inicio = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 2000; ++i)
    {
        QByteArray t = base;
        const int mudancas = 1 + int(gerador() % 8);
        for (int m = 0; m < mudancas && !t.isEmpty(); ++m)
        {
            const int pos = int(gerador() % t.size());
            switch (gerador() % 4)
            {
            case 0:
                t[pos] = alfabeto[gerador() % alfabeto.size()];
                break;
            case 1:
                t.remove(pos, 1 + int(gerador() % 12));
                break;
            case 2:
                t.insert(pos, alfabeto[gerador() % alfabeto.size()]);
                break;
            default:
                t.truncate(pos);
            }
        }
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(t);
            // A distinct time for every version, so the table is read again.
            f.setFileTime(inicio.addSecs(i), QFileDevice::FileModificationTime);
        }
        for (const char *ncm : {"10063021", "19053100", "22030000", "1006", ""})
        {
            Money estadual, federal;
            EXPECT_TRUE(janela->BuscaImposto(QLatin1String(ncm), QStringLiteral("1"), estadual, federal));
        }
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
} // namespace
