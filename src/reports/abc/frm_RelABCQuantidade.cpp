#include "reports/abc/frm_RelABCQuantidade.h"

TfrmRelABCQuantidade::TfrmRelABCQuantidade(QWidget *parent) : TCurvaAbc(parent, QStringLiteral("ABC Produtos mais Vendidos p/Quantidade"), Por::Quantidade)
{
    setObjectName(QStringLiteral("frmRelABCQuantidade"));
}

TfrmRelABCQuantidade::~TfrmRelABCQuantidade() = default;
