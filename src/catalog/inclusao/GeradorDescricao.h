#pragma once

#include <QString>

// The description generator of the inclusion windows: from the chosen base-name, brand and unit entries, the
// quantity and the complement it builds the description, the unit label, the three codes and the family key.
namespace inclusao
{
struct Descricao
{
    enum Foco
    {
        Pronta,      // generated; the family may be listed
        Nome,        // no base name chosen
        Marca,       // no brand chosen
        Unidade,     // no unit chosen
        Complemento, // too long: abbreviate the complement
        Quantidade   // no quantity typed
    } foco = Pronta;
    QString mensagem, titulo; // the stop's message and caption (two messages when too long: see geraDescricao)
    QString texto;            // the description (also when too long)
    QString quantidade;       // the quantity field as cleaned
    QString rotulo;           // "em " and the unit word
    QString codNome, codMarca, codUnidade, sigla;
    QString chave;            // family key, only when Pronta

    bool ok() const { return foco == Pronta; }
};

// Entries: "name-code", "brand-code", "description-abbreviation-code"; an empty entry is no choice.
// Too long (more than 50 characters trimmed): foco Complemento, mensagem "Tamanho Máximo Descrição é 50
// Caracteres" (titulo "Abrevie a Descrição Complementar"), followed by "Abrevie a Descrição Complementar"
// (caption "Descrição").
// `quantidadeSempre` (the reduced registration): a quantity shown as nothing keeps its place, two blanks after the
// brand.
Descricao geraDescricao(const QString &nome, const QString &marca, const QString &unidade, const QString &quantidade,
                        const QString &complemento, bool quantidadeSempre = false);

// The quantity as the description shows it: decimals that are empty, "0" or "00" dropped; "0", "0,00" and
// "0.00" with a comma give nothing.
QString quantidadeMostrada(const QString &quantidade);
// The word of a unit abbreviation ("KG" "quilos"); any other abbreviation unchanged.
QString palavraUnidade(const QString &sigla);
} // namespace inclusao
