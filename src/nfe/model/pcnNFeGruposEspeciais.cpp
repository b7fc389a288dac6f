/*
 * Turns a vehicle's fuel code text into a fixed description.
 */
#include "nfe/model/pcnNFeGruposEspeciais.h"

#include <array>

namespace
{
// The entry for a code sits at code minus one, so entries cannot be reordered.
const std::array<const char *, 18> CombustivelDescricao = {
    "01 - ALCOOL",
    "02 - GASOLINA",
    "03 - DIESEL",
    "04 - GASOGENIO",
    "05 - GAS METANO",
    "06 - ELETRICO/FONTE INTERNA",
    "07 - ELETRICO/FONTE EXTERNA",
    "08 - GASOL/GAS NATURAL COMBUSTIVEL",
    "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
    "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
    "11 - VIDE/CAMPO/OBSERVACAO",
    "12 - ALCOOL/GAS NATURAL VEICULAR",
    "13 - GASOLINA/GAS NATURAL VEICULAR",
    "14 - DIESEL/GAS NATURAL VEICULAR",
    "15 - GAS NATURAL VEICULAR",
    "16 - ALCOOL/GASOLINA",
    "17 - GASOLINA/ALCOOL/GAS NATURAL",
    "18 - GASOLINA/ELETRICO",
};
}

QString TveicProd::CombDescricao() const
{
    bool ok = false;
    // Blanks are trimmed only for the number: " 16 " reads index 15, "16 - ALCOOL/GASOLINA", while
    // "19" is out of range and returns as passed.
    const int code = tpComb.trimmed().toInt(&ok);
    if (ok && code >= 1 && code <= int(CombustivelDescricao.size()))
        return QString::fromLatin1(CombustivelDescricao[std::size_t(code - 1)]);
    return tpComb;
}
