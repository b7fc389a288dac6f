#include "support/Moldura.h"

#include <QDialog>
#include <memory>

namespace
{
// The desktop's title bar, borders and panel are what the frame check measures: a client area as tall as the screen
// less the panel has its bottom under the panel, and one as wide as the screen is shrunk by the window manager.
struct Caso
{
    const char *nome;
    QSize cliente;
    bool cabe;
};

TEST(Moldura, TheWindowManagersFrameCounts)
{
    const Caso casos[] = {
        {"small", QSize(800, 600), true},
        {"as large as its frame allows", QSize(1358, 694), true},
        {"client 1366 wide", QSize(1366, 600), false},
        {"client 728 high", QSize(800, 728), false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto janela = std::make_unique<QDialog>();
        janela->setWindowTitle(QString::fromLatin1(c.nome));
        janela->resize(c.cliente);
        const auto r = moldura::naTela(janela.get());
        EXPECT_EQ(bool(r), c.cabe) << r.message();
    }
}
} // namespace
