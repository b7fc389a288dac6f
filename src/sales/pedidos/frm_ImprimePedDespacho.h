#pragma once

#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"

class QLabel;
class QToolButton;

// The dispatch manifest (1) or the return manifest (2) of one route order. The dispatch manifest of an order not
// yet blocked offers to block it once it was shown.
// The order the manifest prints, with its route and salesman as the order window shows them.
struct ManifestoPedido
{
    QString pedido = {}; // its digits
    QString rota = {};
    QString vendedor = {};
    int tipo = 1; // 1 dispatch, 2 return
    bool bloqueado = false;
};

class TfrmImprimePedDespacho : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmImprimePedDespacho(const ManifestoPedido &manifesto, QWidget *parent, const janelas::MeiosRelatorio &m);

    QLabel *lblId;
    QLabel *lblDescRota;
    QLabel *lblVendedor;
    QToolButton *btnSalvar;
    QToolButton *btnDesfaz;

    void btnSalvarClick();

private:
    ManifestoPedido m_manifesto;
    TDataModule1R &m_relatorio;
};
