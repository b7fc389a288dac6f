#pragma once

#include <QString>
#include <QStringList>

// The check every NF-e under the fixtures passes, for the notes a test builds as well: what the authority would
// refuse in the document, never a crash.
namespace testsupport
{
// "NFe", "nfeProc" or "procEventoNFe": the document's root; empty for anything else.
QString raizNFe(const QString &xml);

// What the authority would refuse in an NF-e, an authorised note or an authorised event: the layout's schema, the
// signature, the totals (the signing's own check), the access key's check digit and its parts those of the note, the
// numeric code, the tax numbers' check digits, and, when authorised, the protocol naming the note and its digest.
// Empty when nothing. A note a test builds wrong on purpose is checked to be refused (and says why).
QStringList recusasNFe(const QString &xml);

// A note as a register keeps it (the `nota` table, the number register) against its access key: the key's check
// digit, and its issuer, model, series and number those the register holds.
QStringList recusasDoRegistro(const QString &chave, const QString &emitente, const QString &modelo,
                              const QString &serie, const QString &numero);

// The document signed again with the tests' certificate, its text kept (an authorised note's protocol takes the new
// digest): a note a test changed from a fixture, or built, before it is handed to the program.
QString assinadaDeNovo(const QString &xml);

// An NF-e (its <NFe> element, unsigned or not) signed with the tests' certificate and wrapped with its authorisation
// as the authority answers it and the issuer keeps it (nfeProc).
QString autorizada(const QString &nfe, const QString &chave, const QString &tpAmb, const QString &verAplic,
                   const QString &dhRecbto, const QString &nProt);

// An NFC-e the key names (its state, month, issuer, series, number and code; states SP and RJ) of one exempt item
// worth `vNF` ("65.00"), paid in cash, signed and authorised: a terminal's coupon where only its total matters.
QString nfceAutorizada(const QString &chave, const QString &vNF);
} // namespace testsupport
