#include "invoicing/issuing/entradas/frm_NFeEntradaDDM.h"

#include "invoicing/issuing/entradas/ChaveReferenciada.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmNFeEntradaDDM::TfrmNFeEntradaDDM(QWidget *parent, const janelas::Meios &m) : TfrmNFeEntrada(parent, m)
{
    setObjectName(QStringLiteral("frmNFeEntradaDDM"));
    setWindowTitle(QStringLiteral("Nota de Devolução DDM"));
    edt_CnpjFab->setEnabled(true);
    btnConsulta->setEnabled(true);
    OnKeyPress(edt_CnpjFab, &TEmissaoSaida::edt_CnpjFabKeyPressCrt);
    cb_Pg->setEnabled(false);
    Btc1->setText(QStringLiteral("Prossegue c/ Nota Devolução"));
    Btc4->hide();
    Btc_Transp->hide();
}

TfrmNFeEntradaDDM::~TfrmNFeEntradaDDM() = default;

TEmissaoSaida::Perfil TfrmNFeEntradaDDM::perfil() const
{
    Perfil p{QStringLiteral("d"), QStringLiteral("NFe Entrada Devolução DDM"), QStringLiteral("NFe Entrada Devolução DDM"),
             QStringLiteral("NFe de Entrada, Devolução DDM"), QStringLiteral("< NFe de Entrada, Devolução DDM >"), 10, 82};
    p.tpnf = QStringLiteral("0");
    // The stored purpose follows the document's: return.
    p.infNfe = QStringLiteral("4");
    return p;
}

void TfrmNFeEntradaDDM::aoAbrir()
{
    TfrmNFeEntrada::aoAbrir();
    estado.UF_DDM.clear();
    edt_CstIPI->setText(QStringLiteral("53"));
}

// Step D.
bool TfrmNFeEntradaDDM::prossegue()
{
    if (!nfe::issuing::confereChaveReferenciada(*this, edt_Referenciada))
        return false;
    tomaLoja();
    return liberaItens();
}

// Step I: no installments, whatever another window left in the list.
bool TfrmNFeEntradaDDM::conferePagamento()
{
    Public_Recebimento = 0;
    if (!tomaChave())
        return false;
    pMatriz_Parc.clear();
    estado.Parc2.clear();
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}
