#include "reports/abc/frm_RelABCValor.h"

TfrmRelABCValor::TfrmRelABCValor(QWidget *parent) : TCurvaAbc(parent, QStringLiteral("ABC Produtos mais vendidos p/ Valor - RTR001"), Por::Valor)
{
    setObjectName(QStringLiteral("frmRelABCValor"));
}

TfrmRelABCValor::~TfrmRelABCValor() = default;
