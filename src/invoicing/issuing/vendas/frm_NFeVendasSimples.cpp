#include "invoicing/issuing/vendas/frm_NFeVendasSimples.h"

#include "core/VarGlobais.h"
#include "invoicing/issuing/ContasItem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QString TituloEmissaoNFeVendasSimples = QStringLiteral("Emissão NFe");
}

TfrmNFeVendasSimples::TfrmNFeVendasSimples(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeVendasSimples"));
    setWindowTitle(QStringLiteral("NFe Venda Simples Nacional"));
    // The labels of the edits this window hides, and the CST one it renames.
    for (QLabel *r : findChildren<QLabel *>())
    {
        const QString t = r->text();
        if (t == u"CST" && r->parentWidget()->objectName() == u"grp_Item")
            r->setText(QStringLiteral("CsoSn"));
        else if (t == u"Vl. Deson." || t == u"% Fecp" || t == u"Valor Fecp" || t == u"% Fecp St" ||
                 t == u"Val.Fecp ST" || (t == u"Fecp St" && qobject_cast<QGroupBox *>(r->parentWidget())))
            r->hide();
    }
    for (QLineEdit *e : {edt_VlDeson, edt_FecpIcms, edt_ValFecpIcms, edt_PerFecpSt, edt_ValFecpSt})
        e->hide();
    cb_CstPisCof->setEnabled(false);
    cb_CstPisCof->setCurrentIndex(6);
    OnKeyPress(edt_Ncm, &TfrmNFeVendasSimples::edt_NcmKeyPress);
    OnKeyPress(edt_Bicms, &TfrmNFeVendasSimples::SoNumerosDecimais);
}

TfrmNFeVendasSimples::~TfrmNFeVendasSimples() = default;

TEmissaoSaida::Perfil TfrmNFeVendasSimples::perfil() const
{
    return {QStringLiteral("V"), QStringLiteral("Venda"), QStringLiteral("Venda"), QStringLiteral("NFe de Venda"),
            QStringLiteral("< NFe de Venda Simples >"), 10, 70};
}

void TfrmNFeVendasSimples::aoAbrir()
{
    for (QLineEdit *e : {edt_FecpIcms, edt_ValFecpIcms, edt_PerFecpSt, edt_ValFecpSt, edt_VlDeson, edt_RedBc})
        e->setText(QStringLiteral("0"));
    edt_CstIPI->setText(QStringLiteral("53"));
    for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setText(QStringLiteral("0"));
}

bool TfrmNFeVendasSimples::prossegue()
{
    tomaLoja();
    return TEmissaoSaida::prossegue();
}

bool TfrmNFeVendasSimples::regimeAceito()
{
    if (Public_Regime_Loja == u"1")
        return true;
    mensagens2(QStringLiteral("ATENÇÃO: Essa Emissão é para Empresas do Simples"),
               QStringLiteral("Utilize a Nota de Venda"), TituloEmissaoNFeVendasSimples);
    return false;
}

bool TfrmNFeVendasSimples::DesmembraRetorno(const QString &, const QString &)
{
    cb_CstPisCof->setCurrentIndex(8);
    return true;
}

void TfrmNFeVendasSimples::aposLeitura(const QString &resposta)
{
    DesmembraRetorno(resposta, QStringLiteral("Produtos"));
}

bool TfrmNFeVendasSimples::semIcms() const
{
    return contas::umDe(edt_Cst->text().trimmed(), {"400", "102", "103", "300", "500"});
}

void TfrmNFeVendasSimples::edt_NcmKeyPress(QObject *Sender, QChar &Key)
{
    TBaseNFe::edt_NcmKeyPress(Sender, Key);
    if (Public_Regime_Loja != u"1" || !semIcms())
        return;
    ZeraSt();
    ZeraIcms();
    cb_CstPisCof->setCurrentIndex(6);
    edt_CstIPI->setText(QStringLiteral("53"));
    for (QLineEdit *e : {edt_pIPI, edt_VlIPI, edt_BaseIPI})
        e->clear();
    Btc5->setFocus();
}

void TfrmNFeVendasSimples::SoNumerosDecimais(QObject *Sender, QChar &Key)
{
    TBaseNFe::SoNumerosDecimais(Sender, Key);
    if (Sender == edt_Bicms && semIcms())
        Btc5->setFocus();
}

bool TfrmNFeVendasSimples::confereItem()
{
    if (!regimeAceito())
        return false;
    if (!ChecaES())
    {
        edt_Cfop->setFocus();
        return false;
    }
    const QString csosn = edt_Cst->text().trimmed();
    if (contas::umDe(csosn, {"102", "103", "202", "203", "300", "400", "500"}))
    {
        ZeraIcms();
        ZeraSt();
    }
    else if (csosn == u"101")
    {
        // The credit rate travels alone: no ICMS base or value.
        const Money credito = contas::num(edt_PerIcms);
        ZeraIcms();
        ZeraSt();
        edt_PerIcms->setText(contas::texto(credito));
    }
    if (!contas::umDe(cb_CstPisCof->currentText().left(2), {"02", "04", "08", "46"}))
    {
        Mensagem(QStringLiteral("CUIDADO: Verifique o CST de Pis Cofins para Simples"), QStringLiteral("Cst Pis / Cofins"));
        if (!Confirma(QStringLiteral("Prossegue ainda assim ?")))
            return false;
    }
    return consistente({{edt_PerIcms, edt_Bicms, edt_VlIcms, "Informe Corretamente o ICMS", "Valor ICMS", edt_Bicms},
                        {edt_PerSt, edt_VlBcSt, edt_VlSt, "Informe Corretamente o ICMS ST", "Valor ICMS ST", edt_VlBcSt}});
}

bool TfrmNFeVendasSimples::conferePagamento()
{
    // The note never carries the billing group.
    Public_Recebimento = 0;
    if (!confereParcelas(Falta::MenorSimples, false, Btc4))
        return false;
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}

void TfrmNFeVendasSimples::aposAutorizada()
{
    imprimeDeNovo();
}
