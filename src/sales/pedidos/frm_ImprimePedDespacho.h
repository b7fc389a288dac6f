#pragma once

#include "core/FormPadrao.h"

class QLabel;
class QToolButton;

// The dispatch manifest (1) or the return manifest (2) of one route order. The dispatch manifest of an order not
// yet blocked offers to block it once it was shown.
class TfrmImprimePedDespacho : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmImprimePedDespacho(QWidget *parent = nullptr);

    QString pId_Pedido;
    int pTipo_Relatorio = 1;
    bool pEstaBloqueado = false;
    QLabel *lblId;
    QLabel *lblDescRota;
    QLabel *lblVendedor;
    QToolButton *btnSalvar;
    QToolButton *btnDesfaz;

    void btnSalvarClick();
};
