#pragma once

#include <QString>

class TDOVaXmlDocument;

// The sums the authority recomputes from a note before it accepts it: the ICMSTot totals against the items, the
// note total against its parts, the payments against the note total and the installments against the invoice.
namespace NFeConferenciaTotais
{
// The first disagreement, as the user reads it ("Total do ICMS (vICMS) não confere com os itens: nota 18,00,
// itens 16,20"); empty when everything agrees. `xml`: the written note (NFe, or a document holding one).
QString Divergencia(const QString &xml);
// The same over a note already parsed.
QString Divergencia(const TDOVaXmlDocument &doc);
} // namespace NFeConferenciaTotais
