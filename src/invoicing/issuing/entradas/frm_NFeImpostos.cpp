#include "invoicing/issuing/entradas/frm_NFeImpostos.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "invoicing/issuing/ContasItem.h"
#include "invoicing/issuing/entradas/ChaveReferenciada.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmNFeImpostos::TfrmNFeImpostos(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeImpostos"));
    setWindowTitle(QStringLiteral(" Emissão de NFe Complementar de Impostos"));
    edt_Referenciada = campoChaveReferenciada();
    pagamentoFixo({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Pagamento Parcelado")}, 0);
    Btc4->hide();
    Btc_Transp->hide();
    for (QLabel *r : findChildren<QLabel *>())
        if (r->text() == u"Cust.Unit." && r->parentWidget()->objectName() == u"grp_Item")
            r->setText(QStringLiteral("Cust.Tributo"));
    OnKeyPress(edt_Cst, &TfrmNFeImpostos::edt_CstKeyPress);
    OnKeyPress(edt_Cest, &TfrmNFeImpostos::edt_CestKeyPress);
}

TfrmNFeImpostos::~TfrmNFeImpostos() = default;

TEmissaoSaida::Perfil TfrmNFeImpostos::perfil() const
{
    Perfil p{QStringLiteral("I"), QStringLiteral("Complementar Impostos"), QStringLiteral("Complementar Impostos"),
             QStringLiteral("Complementar Impostos"), QStringLiteral("< NFe de Ajuste de Impostos >"), 10, 59};
    // The stored purpose follows the document's: adjustment.
    p.infNfe = QStringLiteral("3");
    return p;
}

void TfrmNFeImpostos::aoAbrir()
{
    estado.Parc2.clear();
    edt_Cst->setText(QStringLiteral("90"));
    for (QLineEdit *e : {edt_CstIPI, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setEnabled(true);
}

QWidget *TfrmNFeImpostos::focoUmaLoja() const
{
    return cb_Loja;
}

// Step D: the key, the recipient, then the tax fields; no regime is refused here.
bool TfrmNFeImpostos::prossegue()
{
    tomaLoja();
    if (!nfe::issuing::confereChaveReferenciada(*this, edt_Referenciada))
        return false;
    if (!validaDestinatario())
        return false;
    HabilitaLocal();
    return true;
}

void TfrmNFeImpostos::HabilitaLocal()
{
    for (QLineEdit *e : {edt_IdProd, edt_Origem, edt_Cst, edt_Cfop, edt_Ncm, edt_Cest, edt_Bicms, edt_PerIcms,
                         edt_CustUnit, edt_RedBc, edt_FecpIcms, edt_ModBcSt, edt_VlBcSt, edt_PerSt, edt_Mva, edt_RedSt,
                         edt_PerFecpSt})
        e->setEnabled(true);
    for (QLineEdit *e : {edt_QtdEmb, edt_Qtde, edt_QtdUnid, edt_BaseIPI, edt_pIPI})
        e->setText(QStringLiteral("1"));
    for (QLineEdit *e : {edt_VlFrete, edt_VlSeguro, edt_VlDesconto, edt_VlOutros})
        e->setText(QStringLiteral("0"));
}

// Step E.
void TfrmNFeImpostos::aposLeitura(const QString &resposta)
{
    DesmembraRetorno(resposta, QStringLiteral("Produtos"));
}

bool TfrmNFeImpostos::DesmembraRetorno(const QString &registro, const QString &tabela)
{
    if (tabela != u"Produtos")
        return false;
    m_produto.clear();
    for (int n = 1; n <= 35; ++n)
        m_produto << TFuncGerais::Le_Campo(n, registro);
    return true;
}

void TfrmNFeImpostos::fimLeitura()
{
    edt_Cst->setText(QStringLiteral("90"));
    for (QLineEdit *e : {edt_Qtde, edt_QtdEmb, edt_QtdUnid})
        e->setText(QStringLiteral("1"));
    edt_Qtde->setEnabled(false);
    edt_QtdUnid->setEnabled(false);
    edt_CustUnit->setText(QStringLiteral("0"));
    edt_CustUnit->setEnabled(false);
}

// The CST rules act on the text before the key pressed is added to it.
void TfrmNFeImpostos::edt_CstKeyPress(QObject *Sender, QChar &Key)
{
    TBaseNFe::edt_CstKeyPress(Sender, Key);
    QString cst = edt_Cst->text().trimmed();
    if (contas::umDe(cst, {"60", "40", "41"}))
    {
        Mensagem(QStringLiteral("Cst Não Permitido para essa Nota"), QStringLiteral("CST Item"));
        edt_Cst->setText(QStringLiteral("00"));
        cst = QStringLiteral("00");
    }
    if (!contas::umDe(cst, {"90", "20", "00"}))
        return;
    for (QLineEdit *e : {edt_RedBc, edt_Mva, edt_VlSt, edt_ModBcSt, edt_ModBc, edt_VlBcSt, edt_PerSt, edt_RedSt})
        e->setEnabled(false);
    edt_CstIPI->setText(QStringLiteral("53"));
    edt_CstIPI->setEnabled(false);
    edt_ModBc->setEnabled(true);
    for (QLineEdit *e : {edt_pDif, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setEnabled(false);
    for (QLineEdit *e : {edt_Bicms, edt_PerIcms, edt_VlIcms})
        e->clear();
    cb_CstPisCof->setCurrentIndex(cb_CstPisCof->findText(QStringLiteral("08-Sem Incidência de Contribuição")));
    cb_CstPisCof->setEnabled(false);
    edt_PerFecpSt->setEnabled(false);
    edt_Cfop->setText(QStringLiteral("5111"));
}

void TfrmNFeImpostos::edt_CestKeyPress(QObject *Sender, QChar &Key)
{
    TBaseNFe::edt_CestKeyPress(Sender, Key);
    edt_ModBc->setEnabled(false);
    edt_Bicms->clear();
}

// Step F: no direction test; an item of zero value is accepted.
bool TfrmNFeImpostos::confereItem()
{
    if (!regimeAceito())
        return false;
    const QString cst = edt_Cst->text().trimmed();
    if (cst == u"40" || cst == u"60")
    {
        ZeraIcms();
        ZeraSt();
    }
    else if (contas::umDe(cst, {"20", "00", "90"}))
        ZeraSt();
    return consistente(
        {{edt_PerIcms, edt_Bicms, edt_VlIcms, "Informe Corretamente o ICMS", "Valor ICMS", edt_Bicms},
         {edt_FecpIcms, edt_Bicms, edt_ValFecpIcms, "Informe Corretamente o Fecp", "Valor ICMS", edt_FecpIcms},
         {edt_PerSt, edt_VlBcSt, edt_VlSt, "Informe Corretamente o ICMS ST", "Valor ICMS ST", edt_VlBcSt},
         {edt_PerFecpSt, edt_VlBcSt, edt_ValFecpSt, "Informe Corretamente o Fecp ST", "Valor ICMS ST", edt_PerFecpSt}});
}

// Step I: the key as it stands becomes the reference; no installments.
bool TfrmNFeImpostos::conferePagamento()
{
    Public_Recebimento = 0;
    if (!nfe::issuing::confereChaveReferenciada(*this, edt_Referenciada))
        return false;
    edt_NFeReferenciada->setText(edt_Referenciada->text());
    m_refNfe = edt_Referenciada->text();
    estado.Parc2.clear();
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}

// The DANFE printed once more; neither failure keeps the window open.
void TfrmNFeImpostos::aposAutorizada()
{
    imprimeDeNovo();
}
