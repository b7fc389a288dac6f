// The route orders as a limited user works them: the grid from the main menu with its own entry only, the order's
// alteration and return opened from it with no profile check of their own.

#include "Pedidos.h"
#include "sales/Registro.h"
#include "sales/pedidos/frm_PedidosVendaAlt.h"
#include "sales/pedidos/frm_PedidosVendaGrid.h"
#include "sales/pedidos/frm_PedidosVendaRet.h"
#include "support/Limitado.h"

#include <QApplication>
#include <QLineEdit>

namespace
{
class AcessoPedidos : public testsupport::ComLimitado<Pedidos>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        sales::registraJanelas();
    }
};

TEST_F(AcessoPedidos, AlterationAndReturnOpenFromTheGridEntryAlone)
{
    cria("123|4.50|10");
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmPedidosVendaGrid")});
    auto *grade = abrePeloMenu<TfrmPedidosVendaGrid>(QStringLiteral("TfrmPedidosVendaGrid"));
    ASSERT_NE(grade, nullptr);
    ASSERT_FALSE(grade->edtIdPedido->text().isEmpty());
    const auto abriu = [](QDialog *d)
    {
        d->show();
        QApplication::processEvents();
        EXPECT_TRUE(d->isVisible());
        return 0;
    };
    dialogs.clear();
    dialogs.answerModal(abriu);
    grade->btnEditarClick();
    dialogs.answerModal(abriu);
    grade->SpeedButton1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList());

    // the new order is checked under its own class before it opens: the grid's entry is not enough
    grade->btnNovoClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
}
} // namespace
