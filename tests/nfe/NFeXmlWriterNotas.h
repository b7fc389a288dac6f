#pragma once

// Representative notes for the NF-e writer tests, the writer run, and the schema check of a written note.

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <functional>

class TNFe;
class TNFeXmlWriterOptions;

namespace notas
{
Money m(const char *text);

// A sale of the normal regime: references, delivery place, authorised downloaders, items of ICMS 00, 10, 20 and
// 60 with medicine and batch groups, texts that need escaping.
void Normal(TNFe &nfe);
// An NFC-e of the Simples Nacional in homologation with a consumer CPF and a QR code.
void NFCeSimples(TNFe &nfe);
// Imports, vehicle, fuel and arms groups, a foreign recipient and a pick-up place.
void ProdutosEspeciais(TNFe &nfe);
// One plain item of the normal regime, for the ICMS table; the version is set by the caller.
void UmItem(TNFe &nfe);

struct Escrita
{
    QString xml;
    QStringList alertas;
};
// Runs the writer as the note component does and answers the text and the alerts.
Escrita Escrever(TNFe &nfe, const std::function<void(TNFeXmlWriterOptions &)> &opcoes = {});

// The golden file's path (tests/fixtures/nfe/<name>).
QString Fixture(const QString &name);

// The schema requires groups that other code writes (totals, transport, payment); a note missing them gets
// minimal stand-ins after its last item, so the rest of it can be validated.
QString ComGruposMinimos(const QString &xml);
// The schema's complaints about a note, empty when it is valid (nfe_v4.00.xsd of the official package).
QString ErrosEsquema(const QString &xml);
} // namespace notas
