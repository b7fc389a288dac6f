#pragma once

class QLineEdit;
class QString;
class TFormBase;

namespace nfe::issuing
{
// Whether a text is the access key of an NF-e: 44 digits, not starting with eight zeros, the last one the check
// digit of the first 43.
bool chaveNFeValida(const QString &chave);

// The referenced-key check of the notes that reference one NF-e: the field's text is padded with zeros to 44 and
// written back; a refused key says "Informa a Chave da NFe Referenciada" and takes the focus back to the field.
// The key is checked as it stands, never looked up.
bool confereChaveReferenciada(TFormBase &janela, QLineEdit *campo);
} // namespace nfe::issuing
