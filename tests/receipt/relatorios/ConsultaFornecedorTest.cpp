#include "Relatorios.h"
#include "receipt/relatorios/frm_UnicaNota.h"
#include "registries/Registro.h"
#include "support/ProcuraFornecedor.h"

#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
using ConsultaFornecedorEspelho = testsupport::Relatorios;

// The supplier's button opens the look-up by its class name and takes the row it hands back; closed with nothing
// listed, the fields stay empty.
TEST_F(ConsultaFornecedorEspelho, TheSupplierTakenFillsTheNoteKey)
{
    registries::registraJanelas();
    const struct
    {
        const char *busca, *esperado;
    } casos[] = {{"FORNECEDOR UM", "11222333000181|FORNECEDOR UM LTDA"}, {nullptr, "|"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.esperado);
        TfrmUnicaNota w;
        w.edt_CnpjFab->setText(QStringLiteral("99"));
        testsupport::procuraFornecedor(dialogs, c.busca);
        w.btnConsulta->click();
        EXPECT_EQ(w.edt_CnpjFab->text() + u'|' + w.edt_RazaoFab->text(), QString::fromUtf8(c.esperado));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
} // namespace
