/*
 * Sets up the report window for the stores' own notes: the constructor hands the base form the
 * Propria kind and adds a radio group of note types to the base's layout, and tipo() turns the
 * checked radio into the filter code.
 */
#include "invoicing/gestao/notas/frm_EmissaoPropria.h"

#include "invoicing/gestao/Comum.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

TfrmEmissaoPropria::TfrmEmissaoPropria(QWidget *parent) : TRelNFeEmitidas(parent, gestao::Emitidas::Propria)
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
    // The code is the caption's first letter, and case counts: "D - Devolução Saída " gives "D",
    // "d - Dev.Entrada " gives "d". Id 0, or -1 when nothing is checked, means no filter.
    return i <= 0 ? QString() : grupoTipo->button(i)->text().left(1);
}
