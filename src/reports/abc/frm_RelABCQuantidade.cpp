#include "reports/abc/frm_RelABCQuantidade.h"

#include "reports/abc/CurvaAbc.h"

TfrmRelABCQuantidade::TfrmRelABCQuantidade(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("ABC Produtos mais Vendidos p/Quantidade"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelABCQuantidade"));
    montaUmPasso();
    resize(600, 190);
}

TfrmRelABCQuantidade::~TfrmRelABCQuantidade() = default;

void TfrmRelABCQuantidade::btnImprimeClick()
{
    if (checaLojaEPeriodo())
        imprime(abc::curva(abc::Por::Quantidade, codigoLoja(), dia(dtpInicio), dia(dtpFinal), limite()));
}
