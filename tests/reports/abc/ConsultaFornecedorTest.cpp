#include "Abc.h"
#include "registries/Registro.h"
#include "reports/abc/frm_AbcClientes.h"
#include "support/ProcuraFornecedor.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
class ConsultaFornecedorAbc : public testsupport::Abc
{
protected:
    void SetUp() override
    {
        Abc::SetUp();
        exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('00012345678909', 'JOSE DA SILVA')");
        registries::registraJanelas();
    }
};

// The customer's button opens the look-up and takes the row it hands back; closed with nothing
// listed, the fields are emptied.
TEST_F(ConsultaFornecedorAbc, TheCustomerTakenFillsTheFilter)
{
    const struct
    {
        const char *busca, *esperado;
    } casos[] = {{"JOSE", "00012345678909|JOSE DA SILVA"}, {nullptr, "|"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.esperado);
        QPointer<TfrmAbcClientes> w = new TfrmAbcClientes(raiz(), meios(), TfrmAbcClientes::ClientesProdutos);
        w->edt_CnpjFab->setText(QStringLiteral("99"));
        testsupport::procuraFornecedor(dialogs, c.busca);
        w->btnConsulta->click();
        EXPECT_EQ(w->edt_CnpjFab->text() + u'|' + w->edt_RazaoFab->text(), QString::fromUtf8(c.esperado));
        delete w.data();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
} // namespace
