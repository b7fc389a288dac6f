// The sale window: header, items, installments and the send road to a stored, authorised note.

#include "VendasTeste.h"
#include "nfe/issuing/vendas/frm_NFePerda.h"
#include "nfe/issuing/vendas/frm_NFeVendas.h"
#include "platform/ui/StringGrid.h"

namespace
{
class Vendas : public VendasTeste
{
protected:
    // The sale window of the single store with the recipient confirmed and two items of 10 x 10,00 and 5 x 10,00.
    TfrmNFeVendas *vendaComItens()
    {
        // The recipient and the Btc1 click come before the items, and the tests rely on the window
        // being left open with both rows filled.
        auto *j = abre<TfrmNFeVendas>();
        destinatarioPorEnter(*j);
        j->Btc1->click();
        item(*j, QStringLiteral("1"), QStringLiteral("10"));
        item(*j, QStringLiteral("2"), QStringLiteral("5"));
        return j;
    }
};

TEST_F(Vendas, InstallmentSaleIsSentStoredAndPrinted)
{
    auto *j = vendaComItens();
    EXPECT_EQ(j->pLoja, QStringLiteral("01"));
    EXPECT_EQ(j->Grid_Item->Cells(0, 1) + u'|' + j->Grid_Item->Cells(0, 2), QStringLiteral("1|2"));
    // 10 x 10,00 plus 5 x 10,00 gives 150,00. The streamed messages are evaluated only when the
    // comparison fails.
    EXPECT_EQ(j->edt_TotalNota->text(), QStringLiteral("150,00")) << str(ditos());
    j->cb_Pg->setCurrentIndex(1);
    // The two amounts, 100 and 50, add up to the 150,00 of the note.
    parcelas(*j, {{30, QStringLiteral("100")}, {60, QStringLiteral("50")}});
    // The result is dropped on purpose: the exact list compared after the send must hold the
    // confirmation alone.
    ditos();
    autoriza(*j);
    QPointer<TfrmNFeVendas> guarda(j);

    envia(*j);

    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?")});
    // Passes when the window was destroyed, as QPointer then reads null, or when it is merely
    // hidden.
    EXPECT_FALSE(guarda && guarda->isVisible());
    const QString cnpj = testsefaz::certificados().cnpj;
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_nf || '|' || tipo_nf || '|' || natop || '|' || vltotal::numeric(10,2) "
                                    "FROM nota")),
              cnpj + QStringLiteral("000000124001|V|Venda|150.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota_items")), QStringLiteral("2"));
    // The ORDER BY inside the aggregate fixes the order of the joined text, and the cast fixes two
    // decimals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(tipo || ' ' || parcela || ' ' || valor::numeric(10,2), ', ' "
                                    "ORDER BY parcela) FROM parcelas")),
              QStringLiteral("R 001 100.00, R 002 50.00"));
    const QString xml = j->DOVaNFe1.NotasFiscais()[0].XMLOriginal();
    EXPECT_TRUE(xml.contains(QStringLiteral("<dup><nDup>001</nDup>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<nDup>002</nDup>")));
    EXPECT_EQ(errosEsquema(*j, xml), QString());
    EXPECT_TRUE(QFile::exists(pdf()));
}
} // namespace
