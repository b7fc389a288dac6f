#include "core/janelas/Crud_PadraoGrid.h"
#include "core/janelas/Estado.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "support/SemBanco.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// Enabled buttons in the order New, Alter, Save, Delete, Undo, as "10011".
QString buttons(const TCrudPadrao &w)
{
    QString out;
    for (const QToolButton *b : {w.btnNovo, w.btnEditar, w.btnSalvar, w.btnDeletar, w.btnDesfaz})
        out += b->isEnabled() ? u'1' : u'0';
    return out;
}

// The registry windows here read nothing from the database.
class CrudPadrao : public ::testing::Test
{
protected:
    janelas::Meios meios() { return m_semBanco.meios(); }

private:
    testsupport::SemBanco m_semBanco;
};
using CrudPadraoGrid = CrudPadrao;

TEST_F(CrudPadrao, ButtonsFollowTheEditState)
{
    TCrudPadrao w(nullptr, meios());
    const struct
    {
        const char *state;
        const char *expected;
    } cases[] = {{"INC", "00101"}, {"NUL", "11010"}, {"ALT", "00101"}, {"EXC", "00011"}, {"GRV", "10001"},
                 {"nul", "11010"}, {"Inc", "00101"}, {"XYZ", "00101"}, {"", "00101"}};
    for (const auto &c : cases)
    {
        w.CoordenaBotoes(QString::fromLatin1(c.state));
        EXPECT_EQ(buttons(w), QString::fromLatin1(c.expected)) << c.state;
    }
}

TEST_F(CrudPadrao, HandlersMoveThroughTheStates)
{
    ui::ScriptedDialogs dialogs;
    TCrudPadrao w(nullptr, meios());
    w.CoordenaBotoes(QStringLiteral("NUL"));
    w.pLogin = QStringLiteral("x");
    w.btnNovo->click();
    EXPECT_EQ(w.pBotao, QStringLiteral("INC"));
    EXPECT_EQ(buttons(w), QStringLiteral("00101"));
    EXPECT_EQ(w.pLogin, QString());
    w.btnSalvar->click();
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_EQ(buttons(w), QStringLiteral("11010"));

    w.btnEditar->click();
    EXPECT_EQ(w.pBotao, QStringLiteral("ALT"));
    w.pLogin = QStringLiteral("x");
    w.btnDesfaz->click();
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_EQ(w.pLogin, QString());

    // the base Delete asks its question, whatever the answer, and ends at rest having deleted nothing
    dialogs.answerYes();
    w.btnDeletar->click();
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_EQ(buttons(w), QStringLiteral("11010"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Deseja Excluir o Registro :"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Confirmação"));
}

TEST_F(CrudPadrao, SaveStopsWhenTheValidationFails)
{
    class Janela : public TCrudPadrao
    {
    public:
        using TCrudPadrao::TCrudPadrao;
        bool ok = false;
        void salvar()
        {
            if (!ok)
                return;
            btnSalvarClick();
        }
    };
    Janela w(nullptr, meios());
    w.btnNovoClick();
    w.salvar();
    EXPECT_EQ(w.pBotao, QStringLiteral("INC"));
    w.ok = true;
    w.salvar();
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_TRUE(w.validacoes());
}

// A registry window as the kit means it: it overrides handlers and hooks and never touches the buttons' wiring.
class Registro : public TCrudPadrao
{
public:
    using TCrudPadrao::TCrudPadrao;
    QStringList chamadas;
    void btnNovoClick() override
    {
        chamadas << QStringLiteral("novo");
        TCrudPadrao::btnNovoClick();
    }
    void btnSalvarClick() override
    {
        chamadas << QStringLiteral("gravar");
        Repouso();
    }
    void Limpa() override { chamadas << QStringLiteral("limpa"); }
    void Habilita() override { chamadas << QStringLiteral("habilita"); }
    void Desabilita() override { chamadas << QStringLiteral("desabilita"); }
};

TEST_F(CrudPadrao, TheButtonsReachTheWindowsOwnHandlersOnce)
{
    ui::ScriptedDialogs dialogs;
    Registro w(nullptr, meios());
    w.Repouso();
    EXPECT_EQ(w.chamadas, QStringList{QStringLiteral("desabilita")});
    w.chamadas.clear();
    // the base steps run the base's own empty hooks: the window's hooks only where the window calls them
    w.btnNovo->click();
    EXPECT_EQ(w.chamadas, QStringList{QStringLiteral("novo")});
    EXPECT_EQ(w.pBotao, QStringLiteral("INC"));
    EXPECT_EQ(buttons(w), QStringLiteral("00101"));
    w.btnSalvar->click();
    EXPECT_EQ(w.chamadas, (QStringList{QStringLiteral("novo"), QStringLiteral("gravar"), QStringLiteral("desabilita")}));
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_EQ(buttons(w), QStringLiteral("11010"));
    // a handler the window leaves alone is the base's
    w.btnEditar->click();
    EXPECT_EQ(w.pBotao, QStringLiteral("ALT"));
    EXPECT_EQ(w.chamadas.size(), 3);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(CrudPadrao, MudaEstadoKeepsTheButtonsAndTheStateTogether)
{
    TCrudPadrao w(nullptr, meios());
    w.MudaEstado(QStringLiteral("EXC"));
    EXPECT_EQ(w.pBotao, QStringLiteral("EXC"));
    EXPECT_EQ(buttons(w), QStringLiteral("00011"));
    // a state of the window's own (as the users window's "SEN") leaves the buttons to the window
    w.MudaEstado(QStringLiteral("SEN"));
    EXPECT_EQ(w.pBotao, QStringLiteral("SEN"));
    EXPECT_EQ(buttons(w), QStringLiteral("00011"));
    EXPECT_EQ(w.btnNovo->objectName(), QStringLiteral("btnNovo"));
    EXPECT_EQ(w.btnDesfaz->objectName(), QStringLiteral("btnDesfaz"));
}

TEST_F(CrudPadraoGrid, DeletingARowMovesTheRowsBelowUp)
{
    TCrudPadraoGrid w(nullptr, meios());
    EXPECT_EQ(w.StringGrid->ColCount(), 6);
    ::StringGrid &g = *w.StringGrid;
    g.setRowCount(6);
    for (int r = 0; r < 6; ++r)
        g.setCells(0, r, QString::number(r));
    w.GridDeleteRow(1, &g);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("0"));
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(g.Cells(0, r), QString::number(r + 1));
    w.GridDeleteRow(4, &g);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(0, 3), QStringLiteral("4"));
}

// Each state has one code, read back whatever its case; no other code is a state.
TEST_F(CrudPadrao, EachStateHasItsCode)
{
    using janelas::Estado;
    const struct
    {
        Estado estado;
        const char *codigo;
    } cases[] = {{Estado::Nenhum, ""},    {Estado::Repouso, "NUL"}, {Estado::Inclui, "INC"},
                 {Estado::Altera, "ALT"}, {Estado::Exclui, "EXC"},  {Estado::Gravado, "GRV"},
                 {Estado::Senha, "SEN"},  {Estado::Clona, "CLO"},   {Estado::Gravando, "GRAV"}};
    for (const auto &c : cases)
    {
        EXPECT_EQ(janelas::codigo(c.estado), QLatin1String(c.codigo));
        EXPECT_EQ(janelas::estadoDoCodigo(QString::fromLatin1(c.codigo)), c.estado) << c.codigo;
        EXPECT_EQ(janelas::estadoDoCodigo(QString::fromLatin1(c.codigo).toLower()), c.estado) << c.codigo;
        EXPECT_EQ(c.estado, c.codigo);
    }
    EXPECT_EQ(janelas::estadoDoCodigo(u"XYZ"), std::nullopt);
    EXPECT_EQ(janelas::estadoDoCodigo(u"DEL"), std::nullopt);
    EXPECT_NE(Estado::Inclui, "ALT");
}

// A code no window uses leaves the state and the buttons as they were.
TEST_F(CrudPadrao, AnUnknownCodeChangesNothing)
{
    TCrudPadrao w(nullptr, meios());
    w.MudaEstado(janelas::Estado::Altera);
    w.MudaEstado(QStringLiteral("XYZ"));
    EXPECT_EQ(w.pBotao, janelas::Estado::Altera);
    EXPECT_EQ(buttons(w), QStringLiteral("00101"));
}
} // namespace
