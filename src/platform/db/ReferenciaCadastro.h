#pragma once

#include <QString>

namespace db
{
// The user's text for a foreign key's refusal (SQLSTATE 23503), from the server's message and detail: a row that
// names a registry row which does not exist is refused as the writers refuse it ("Produto não cadastrado: 100"),
// a registry row still named by a document as its deletion refuses it ("Produto não pode ser Excluído, está em uso
// em: Notas Fiscais"). The server words the refusals of its own functions alike (texto_referencia); a key of a
// registry not known here answers the message as it came.
QString textoReferencia(const QString &mensagem, const QString &detalhe);
} // namespace db
