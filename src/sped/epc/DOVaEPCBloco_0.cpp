/*
 * Tells whether a code is already in one of block 0's tables, by a linear scan that stops at the
 * first match; an empty list gives false.
 */
#include "sped/epc/DOVaEPCBloco_0.h"

namespace epc
{
namespace
{
template <class List, class Match>
bool algum(const List &list, Match match)
{
    for (const auto &r : list)
        if (match(r))
            return true;
    return false;
}
}

bool TRegistro0150List::LocalizaRegistro(const QString &Value) const
{
    return algum(*this, [&](const TRegistro0150 &r) {
        // Length alone picks the field and the text is compared as it stands: 14 bare digits go to
        // CNPJ, while the same number with its punctuation has 18 characters and is compared with
        // COD_PART.
        if (Value.size() == 14)
            return r.CNPJ == Value;
        if (Value.size() == 11)
            return r.CPF == Value;
        return r.COD_PART == Value;
    });
}

bool TRegistro0190List::LocalizaRegistro(const QString &UNID) const
{
    return algum(*this, [&](const TRegistro0190 &r) { return r.UNID == UNID; });
}

bool TRegistro0200List::LocalizaRegistro(const QString &COD_ITEM) const
{
    return algum(*this, [&](const TRegistro0200 &r) { return r.COD_ITEM == COD_ITEM; });
}

bool TRegistro0400List::LocalizaRegistro(const QString &COD_NAT) const
{
    return algum(*this, [&](const TRegistro0400 &r) { return r.COD_NAT == COD_NAT; });
}

bool TRegistro0500List::LocalizaRegistro(const QString &COD_CTA) const
{
    return algum(*this, [&](const TRegistro0500 &r) { return r.COD_CTA == COD_CTA; });
}
}
