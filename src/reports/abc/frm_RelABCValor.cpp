#include "reports/abc/frm_RelABCValor.h"

#include "reports/abc/CurvaAbc.h"

TfrmRelABCValor::TfrmRelABCValor(QWidget *parent)
    : TRelatorioBase(parent, QStringLiteral("ABC Produtos mais vendidos p/ Valor - RTR001"))
{
    setObjectName(QStringLiteral("frmRelABCValor"));
    montaJanela();
    resize(600, 190);
}

TfrmRelABCValor::~TfrmRelABCValor() = default;

void TfrmRelABCValor::btnImprimeClick()
{
    if (checaLojaEPeriodo())
        imprime(abc::curva(abc::Por::Valor, codigoLoja(), dia(dtpInicio), dia(dtpFinal), limite()));
}
