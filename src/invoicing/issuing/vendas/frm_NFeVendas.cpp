#include "invoicing/issuing/vendas/frm_NFeVendas.h"

#include <QLineEdit>

TfrmNFeVendas::TfrmNFeVendas(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeVendas"));
    setWindowTitle(QStringLiteral("Emissão NFe Vendas"));
}

TfrmNFeVendas::~TfrmNFeVendas() = default;

TEmissaoSaida::Perfil TfrmNFeVendas::perfil() const
{
    return {QStringLiteral("V"), QStringLiteral("Venda"), QStringLiteral("Venda"), QStringLiteral("NFe de Venda"),
            QStringLiteral("< NFe de Venda de Mercadorias >"), 12, 82};
}

void TfrmNFeVendas::aoAbrir()
{
    // The IPI edits stay open from the start: IPI is typed with CST "50" or "99".
    for (QLineEdit *e : {edt_CstIPI, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setEnabled(true);
}
