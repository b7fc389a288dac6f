#include "reports/abc/frm_RelABCQuantidade.h"

#include "reports/abc/CurvaAbc.h"

TfrmRelABCQuantidade::TfrmRelABCQuantidade(QWidget *parent)
    : TRelatorioBase(parent, QStringLiteral("ABC Produtos mais Vendidos p/Quantidade"))
{
    setObjectName(QStringLiteral("frmRelABCQuantidade"));
    montaJanela();
    resize(600, 190);
}

TfrmRelABCQuantidade::~TfrmRelABCQuantidade() = default;

void TfrmRelABCQuantidade::btnImprimeClick()
{
    if (checaLojaEPeriodo())
        imprime(abc::curva(abc::Por::Quantidade, codigoLoja(), dia(dtpInicio), dia(dtpFinal), limite()));
}
