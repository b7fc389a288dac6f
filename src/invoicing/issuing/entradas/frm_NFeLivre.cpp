#include "invoicing/issuing/entradas/frm_NFeLivre.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmNFeLivre::TfrmNFeLivre(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeLivre"));
    setWindowTitle(QStringLiteral("NFe CFOP Livre"));
    cb_Pg->addItem(QStringLiteral("2-Sem Recebimento"));
    cb_Pg->setCurrentIndex(2);
}

TfrmNFeLivre::~TfrmNFeLivre() = default;

TEmissaoSaida::Perfil TfrmNFeLivre::perfil() const
{
    return {QStringLiteral("L"), QStringLiteral("NFe Saída"), QStringLiteral("NFe Saida"), QStringLiteral("NFe de Saída"),
            QStringLiteral("< NFe de Saída CFOP Livre >"), 10, 82};
}

void TfrmNFeLivre::aoAbrir()
{
    for (QLineEdit *e : {edt_CstIPI, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setEnabled(true);
}

bool TfrmNFeLivre::conferePagamento()
{
    return confereSemRecebimento();
}
