#include "reports/abc/frm_RelABCQuantidade.h"

TfrmRelABCQuantidade *frmRelABCQuantidade = nullptr;

TfrmRelABCQuantidade::TfrmRelABCQuantidade(QWidget *parent) : TCurvaAbc(parent, QStringLiteral("ABC Produtos mais Vendidos p/Quantidade"), Por::Quantidade)
{
    setObjectName(QStringLiteral("frmRelABCQuantidade"));
}

TfrmRelABCQuantidade::~TfrmRelABCQuantidade()
{
    if (frmRelABCQuantidade == this)
        frmRelABCQuantidade = nullptr;
}
