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

// The supplier's button opens the look-up and takes the row it hands back; closed with nothing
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
        TfrmUnicaNota w(raiz(), meios());
        w.edt_CnpjFab->setText(QStringLiteral("99"));
        testsupport::procuraFornecedor(dialogs, c.busca);
        w.btnConsulta->click();
        EXPECT_EQ(w.edt_CnpjFab->text() + u'|' + w.edt_RazaoFab->text(), QString::fromUtf8(c.esperado));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// A producer registered by CPF, taken in the look-up (its 11 digits): the mirror finds the note, whose key keeps
// the CPF padded to 14.
TEST_F(ConsultaFornecedorEspelho, AProducerTakenInTheLookUpFindsItsNote)
{
    registries::registraJanelas();
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('52998224725', 'PRODUTOR RURAL', '1')");
    nota("00052998224725000000555001", "01", "52998224725", "000000555", "COMPRA DE PRODUTOR", "0", "E", "240508",
         "240509", "240510", "80");
    itemNota("00052998224725000000555001", "001", 1001, "1102", "8", "10", "8.5");
    TfrmUnicaNota w(raiz(), meios());
    testsupport::procuraFornecedor(dialogs, "PRODUTOR RURAL");
    w.btnConsulta->click();
    ASSERT_EQ(w.edt_CnpjFab->text(), QStringLiteral("52998224725"));
    w.edt_Nota->setText(QStringLiteral("000000555"));
    w.edt_Serie->setText(QStringLiteral("001"));
    QStringList linhas;
    dialogs.answerYes();
    linhasDoRelatorio({"nota", "razaosocial"}, linhas);
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(linhas, QStringList{"000000555|PRODUTOR RURAL"});
}
} // namespace
