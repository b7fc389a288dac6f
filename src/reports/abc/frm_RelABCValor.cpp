#include "reports/abc/frm_RelABCValor.h"

#include "reports/abc/CurvaAbc.h"

TfrmRelABCValor::TfrmRelABCValor(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("ABC Produtos mais vendidos p/ Valor - RTR001"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelABCValor"));
    montaUmPasso();
    resize(600, 190);
}

TfrmRelABCValor::~TfrmRelABCValor() = default;

void TfrmRelABCValor::btnImprimeClick()
{
    if (checaLojaEPeriodo())
        imprime(abc::curva(abc::Por::Valor, codigoLoja(), dia(dtpInicio), dia(dtpFinal), limite()));
}
