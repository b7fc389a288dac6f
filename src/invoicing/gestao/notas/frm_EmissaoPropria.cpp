#include "invoicing/gestao/notas/frm_EmissaoPropria.h"

#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/NotasEmitidasSql.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

TfrmEmissaoPropria::TfrmEmissaoPropria(QWidget *parent) : TRelNFeEmitidas(parent)
{
    setObjectName(QStringLiteral("frmEmissaoPropria"));
    setWindowTitle(QStringLiteral("Relatório NFe Emitidas -  RNF002"));
    rgTipo = new QGroupBox(QStringLiteral(" Tipo de Entrada"), this);
    grupoTipo = nfe::gestao::grupoRadio(
        rgTipo, {QStringLiteral("A - Todas as Notas de Emissão Própria"), QStringLiteral("E - Entrada "),
                 QStringLiteral("V - Vendas  "), QStringLiteral("W - Venda Grupo"),
                 QStringLiteral("D - Devolução Saída "), QStringLiteral("d - Dev.Entrada "),
                 QStringLiteral("T - Transferência  "), QStringLiteral("P - Produtor Rural")});
    m_corpo->addWidget(rgTipo);
    resize(560, 520);
}

TfrmEmissaoPropria::~TfrmEmissaoPropria() = default;

QString TfrmEmissaoPropria::tipo() const
{
    const int i = grupoTipo->checkedId();
    return i <= 0 ? QString() : grupoTipo->button(i)->text().left(1);
}

void TfrmEmissaoPropria::existencia(db::DbQuery &q, const Periodo &p) const
{
    gestao::existenciaEmissaoPropria(q, {p.ini, p.fim, tipo(), p.loja});
}

void TfrmEmissaoPropria::relatorio(db::DbQuery &q, const Periodo &p) const
{
    gestao::relatorioEmissaoPropria(q, {p.ini, p.fim, tipo(), p.loja});
}
