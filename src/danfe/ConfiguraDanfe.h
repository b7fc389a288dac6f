#pragma once

#include <QStringList>

class TDOVaDFeDANFeReport;
class TDOVaNFeDANFEFR;

namespace danfe
{
// The DANFE, event and voiding templates of the program's "Relatorios" folder, in the order they are checked.
QStringList modelosPrograma();
// The note preview's settings on those templates (their folder made when missing, PDFs kept there): stub on top,
// commercial unit value, referenced documents and EAN shown, no margins, quantities with 3 and unit values with 2
// places. `ligado` is the DANFE linked to the note component, when there is one.
void configuraVisualizacao(TDOVaNFeDANFEFR &danfe, TDOVaDFeDANFeReport *ligado, const QStringList &modelos);
} // namespace danfe
