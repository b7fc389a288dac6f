// The sale window: header, items, installments and the send road to a stored, authorised note.

#include "VendasTeste.h"
#include "invoicing/issuing/vendas/frm_NFePerda.h"
#include "invoicing/issuing/vendas/frm_NFeVendas.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QApplication>

namespace
{
class Vendas : public VendasTeste
{
protected:
    // The sale window of the single store with the recipient confirmed and two items of 10 x 10,00 and 5 x 10,00.
    TfrmNFeVendas *vendaComItens()
    {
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
    EXPECT_EQ(j->edt_TotalNota->text(), QStringLiteral("150,00")) << str(ditos());
    j->cb_Pg->setCurrentIndex(1);
    parcelas(*j, {{30, QStringLiteral("100")}, {60, QStringLiteral("50")}});
    ditos();
    autoriza(*j);
    QPointer<TfrmNFeVendas> guarda(j);

    envia(*j);

    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?")});
    EXPECT_FALSE(guarda && guarda->isVisible());
    const QString cnpj = testsefaz::certificados().cnpj;
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_nf || '|' || tipo_nf || '|' || natop || '|' || vltotal::numeric(10,2) "
                                    "FROM nota")),
              cnpj + QStringLiteral("000000124001|V|Venda|150.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota_items")), QStringLiteral("2"));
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

namespace
{
// Installments that do not match the note, or none, stop the send before anything is numbered or written.
TEST_F(Vendas, InstallmentsMustMatchTheTotal)
{
    const QString menor = QStringLiteral("Dados Financeiros da NFe | ATENÇÃO: Valor Informado Menor que Total da Nota: R$ 0,01");
    const QString maior = QStringLiteral("Dados Financeiros da NFe | ATENÇÃO: Valor Informado Maior que Total da Nota: R$ 10,00");
    const QString acerto = QStringLiteral("Dados Financeiros da NFe | Acerte os Dados Financeiros da Nota, por favor");
    const QString informe = QStringLiteral("Dados Financeiros da NFe | ATENÇÃO: Informe os Dados Financeiros");
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<int, QString>> parcelas;
        QStringList textos;
        const char *foco;
    };
    const Caso casos[] = {
        {"um centavo a menos", {{30, QStringLiteral("100")}, {60, QStringLiteral("49,99")}}, {menor, acerto}, "Btc4"},
        {"dez a mais", {{30, QStringLiteral("100")}, {60, QStringLiteral("60")}}, {maior, acerto}, "Btc4"},
        {"venda à vista sem parcelas", {}, {informe}, "Btc4"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto *j = vendaComItens();
        if (!c.parcelas.empty())
        {
            j->cb_Pg->setCurrentIndex(1);
            parcelas(*j, c.parcelas);
        }
        ditos();
        j->Btc_EnviaReceita->click();
        EXPECT_EQ(ditos(), c.textos);
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), QLatin1String(c.foco));
        EXPECT_FALSE(j->enviando());
        EXPECT_TRUE(j->Btc_EnviaReceita->isEnabled());
        j->close();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(num_nfe) FROM nfe_lojas")), QStringLiteral("123"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota")), QStringLiteral("0"));
    EXPECT_TRUE(sefaz->pedidos().isEmpty());
}

TEST_F(Vendas, SimplesStoreIsRefusedAtProceedAndAtInclusion)
{
    lojas({{QStringLiteral("01"), QStringLiteral("1")}});
    auto *j = abre<TfrmNFeVendas>();
    destinatarioPorEnter(*j);
    ditos();
    const QStringList recusa = {
        QStringLiteral("Emissão NFe | ATENÇÃO: Essa Emissão é para Empresas do Lucro Real ou Presumido"),
        QStringLiteral("Emissão NFe | Utilize a Nota de Venda para Simples Nacional")};
    j->Btc1->click();
    EXPECT_EQ(ditos(), recusa);
    EXPECT_FALSE(j->edt_IdProd->isEnabled());
    j->Btc5->click();
    EXPECT_EQ(ditos(), recusa);
    EXPECT_EQ(j->Grid_Item->Cells(0, 1), QString());
}

TEST_F(Vendas, RecipientLookUpAndRefusedRecipient)
{
    auto *j = abre<TfrmNFeVendas>();
    EXPECT_EQ(j->pLoja, QStringLiteral("01"));
    EXPECT_EQ(j->lbl_MensagemNFe->text(), QStringLiteral("< NFe de Venda de Mercadorias >"));
    // An empty recipient becomes fourteen zeros and is refused.
    destinatarioPorEnter(*j, QString());
    EXPECT_EQ(j->edt_CnpjFab->text(), QStringLiteral("00000000000000"));
    EXPECT_EQ(ditos(), QStringList({QStringLiteral("Acesso ao Banco Fornecedores | Acerte o Cadastro de Fornecedores"),
                                    QStringLiteral("Cnpj Fornecedor | Informe Corretamente o Fornecedor")}));
    // The look-up fills the field and the name; proceed tests what it holds.
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsFornec *>(d);
            c->edtCnpjCpf->setText(QStringLiteral("98765432000198"));
            c->edtRazaoSocial->setText(QStringLiteral("CLIENTE EXEMPLO LTDA"));
            return int(QDialog::Accepted);
        });
    j->btnConsulta->click();
    EXPECT_EQ(j->edt_RazaoFab->text(), QStringLiteral("CLIENTE EXEMPLO LTDA"));
    j->Btc1->click();
    EXPECT_EQ(ditos(), QStringList());
    EXPECT_TRUE(j->edt_IdProd->isEnabled());
    EXPECT_FALSE(j->cb_Loja->isEnabled());
    EXPECT_EQ(j->pDCNPJ, QStringLiteral("98765432000198"));
}

// A customer registered by CPF (its 11 digits) is the recipient whichever form the number is typed in; the titles
// of the sale then carry the registry's key.
TEST_F(Vendas, RecipientRegisteredByCpfFoundFromAnyForm)
{
    destinatario({{QStringLiteral("id_cnpj"), QStringLiteral("'52998224725'")},
                  {QStringLiteral("tipo_id"), QStringLiteral("'1'")},
                  {QStringLiteral("tip_icms"), QStringLiteral("'2'")}});
    auto *j = abre<TfrmNFeVendas>();
    for (const QString &numero : {QStringLiteral("00052998224725"), QStringLiteral("529.982.247-25")})
    {
        SCOPED_TRACE(numero.toStdString());
        dialogs.clear();
        destinatarioPorEnter(*j, numero);
        EXPECT_EQ(ditos(), QStringList());
        EXPECT_EQ(j->edt_CnpjFab->text(), QStringLiteral("52998224725"));
        EXPECT_EQ(j->pCNPJDestinatario, QStringLiteral("52998224725"));
    }
}

// A loss window opened while a sale is being sent leaves the sale its type, nature and installments.
TEST_F(Vendas, SaleSentWhileALossWindowOpensKeepsItsOwnState)
{
    auto *j = vendaComItens();
    j->cb_Pg->setCurrentIndex(1);
    parcelas(*j, {{30, QStringLiteral("100")}, {60, QStringLiteral("50")}});
    autoriza(*j);
    TfrmNFePerda *perda = nullptr;
    auto anterior = j->DOVaNFe1.OnStatusChange;
    j->DOVaNFe1.OnStatusChange = [&, anterior]
    {
        if (!perda)
            perda = abre<TfrmNFePerda>();
        anterior();
    };
    envia(*j);
    ASSERT_NE(perda, nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop || '|' || inf_adic FROM nota")),
              QStringLiteral("V|Venda|NFe de Venda Cnpj Dest.: 98765432000198 CLIENTE EXEMPLO LTDA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("2"));
    EXPECT_EQ(perda->estado.tipo_nf, QStringLiteral("p"));
}
} // namespace
