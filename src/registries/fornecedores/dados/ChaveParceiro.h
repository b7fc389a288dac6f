#pragma once

#include <QString>

namespace janelas
{
class Banco;
class RegistroErros;
struct MeiosJanela;
} // namespace janelas

namespace fornecedores
{
// The key the registry keeps a partner under (a CNPJ's 14 characters, a CPF's 11 digits) for a number given masked,
// zero-padded to 14 or bare (none: 14 zeros); the database's chave_parceiro decides, on the central connection.
// When the database cannot answer, the number without punctuation (the error is logged); the server functions
// resolve it again.
QString chaveParceiro(janelas::Banco &banco, janelas::RegistroErros &erros, const QString &documento);
// The same on a window's means.
QString chaveParceiro(const janelas::MeiosJanela &m, const QString &documento);

// The issuer's part of a note key (`Nota.id_nf`, and the `id_nfi` of its items): the partner's number in 14
// characters, a CPF zero-padded, so every note key keeps its 26 characters. Nota.cnpj keeps chaveParceiro.
QString emissorNota(const QString &documento);
} // namespace fornecedores
