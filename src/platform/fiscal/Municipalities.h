#pragma once

#include <QString>
#include <optional>
#include <vector>

class QByteArray;

// The municipality table of the statistics institute (IBGE): code, state and name of every municipality.
namespace fiscal
{
struct Municipio
{
    int codigo = 0;
    QString uf;
    QString nome;
};
using Municipios = std::vector<Municipio>;

// The official table shipped inside the program, sorted by code; read on first use.
const Municipios &municipios();
// A table in the shipped file's layout, UTF-8, one "code TAB state TAB name" line per municipality; nullopt when
// a line does not read that way.
std::optional<Municipios> lerMunicipios(const QByteArray &utf8);

// The first municipality of the table with the code, or nullptr.
const Municipio *municipioPorCodigo(int codigo, const Municipios &tabela = municipios());
// The first municipality of the state whose name matches, accents, blanks and letter case ignored: an equal name
// first, else the first name that contains the text. nullptr when none or when the name is empty.
const Municipio *municipioPorNome(const QString &nome, const QString &uf, const Municipios &tabela = municipios());
} // namespace fiscal
