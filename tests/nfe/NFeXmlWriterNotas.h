#pragma once

// Representative notes for the NF-e writer tests, the writer run, and the schema check of a written note.

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <functional>

class TNFe;
class TNFeXmlWriter;
class TNFeXmlWriterOptions;

namespace notas
{
Money m(const char *text);

// A plain sale of the normal regime: references, delivery place, authorised downloaders, items of ICMS 00, 10, 20
// and 60 with medicine and batch groups, texts that need escaping, carrier, invoice with installments, payment slip.
void Normal(TNFe &nfe);
// An NFC-e of the Simples Nacional in homologation with a consumer CPF, cash and card with change, and a QR code.
void NFCeSimples(TNFe &nfe);
// An export: vehicle, fuel and arms groups, a foreign recipient, a pick-up place, trailer, sealed container,
// place of shipment, purchase references and the process of the special regime.
void ProdutosEspeciais(TNFe &nfe);
// One plain item of the normal regime, for the ICMS table; the version is set by the caller.
void UmItem(TNFe &nfe);
// An interstate sale of a manufacturer: IPI by rate, by unit and not taxed, ICMS ST, PIS and COFINS ST, freight
// with ICMS retention, installments.
void IPIeST(TNFe &nfe);
// An internet sale of 2026 with the IBS and CBS groups (full, reduced, immune), the selective tax, their totals
// and the intermediary.
void IBSCBS(TNFe &nfe);
// The sale of 2026 with the export's items and every group the 2025 layout adds or the issuing windows leave to
// notes that are read: simplified-note and packaging details, the specific IS rate, withheld taxes, sugar cane and
// farm inputs.
void GruposDe2025(TNFe &nfe);
// A fuel sale of 2026 whose IBS and CBS are charged once, in the 2025 layout's single monophase groups: standard
// charge with a deferral, a charge withheld for resale, and one retained earlier; their totals.
void Monofasia2025(TNFe &nfe);
// An authorised return to the supplier: referenced note, returned IPI, item observations and the protocol.
void Devolucao(TNFe &nfe);
// The technical responsible's security code, as the note component hands it to the writer.
void ResponsavelComCSRT(TNFeXmlWriter &writer);

struct Escrita
{
    QString xml;
    QStringList alertas;
};
// Runs the writer as the note component does and answers the text and the alerts.
Escrita Escrever(TNFe &nfe, const std::function<void(TNFeXmlWriterOptions &)> &opcoes = {});
Escrita EscreverCom(TNFe &nfe, const std::function<void(TNFeXmlWriter &)> &ajuste);

// An alert line in the default format, and the count alert of a group past its maximum.
QString alerta(const char *id, const char *tag, const char *descricao, const char *mensagem);
QString ocorrencias(const char *id, const char *tag, const char *descricao, int maximo);
// The first element of that name with everything inside it (elements of one name are not nested here).
QString grupo(const QString &xml, const QString &tag);

// The golden file's path (tests/fixtures/nfe/<name>).
QString Fixture(const QString &name);

// The schema's complaints about a note or an authorised note, empty when it is valid (the official package;
// schemas/nfeProc_v4.00.xsd declares the authorised note over its types).
QString ErrosEsquema(const QString &xml);
} // namespace notas
