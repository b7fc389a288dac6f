#include "reports/abc/frm_RelABCValor.h"

TfrmRelABCValor *frmRelABCValor = nullptr;

TfrmRelABCValor::TfrmRelABCValor(QWidget *parent) : TCurvaAbc(parent, QStringLiteral("ABC Produtos mais vendidos p/ Valor - RTR001"), Por::Valor)
{
    setObjectName(QStringLiteral("frmRelABCValor"));
}

TfrmRelABCValor::~TfrmRelABCValor()
{
    if (frmRelABCValor == this)
        frmRelABCValor = nullptr;
}
