/*
 * Searches the lists of block 0 for a code, so that a caller can tell whether a register is
 * already there or at which position it stands. Each method hands two local templates a lambda
 * that picks the field to compare. The scans are linear, change nothing and compare exactly, case
 * included; an empty list gives false or an empty string.
 */
#include "sped/efd/DOVaEFDBloco_0.h"


namespace efd
{
namespace
{
template <class List, class Match>
bool any(const List &list, Match match)
{
    for (const auto &r : list)
        if (match(r))
            return true;
    return false;
}

// Counts from 1 and stops at the first match, so with codes A, B, B the value B gives "2". The
// position follows the list's order and shifts if an earlier item is removed.
template <class List, class Field>
QString position(const List &list, const QString &value, Field field)
{
    int i = 0;
    for (const auto &r : list)
    {
        ++i;
        if (field(r) == value)
            return QString::number(i);
    }
    return {};
}
}

bool TRegistro0150List::LocalizaRegistro(const QString &Value) const
{
    return any(*this, [&](const TRegistro0150 &r) {
        // The length of Value alone picks the field, so documents must come without punctuation: a
        // CNPJ typed with its dots, slash and dash has 18 characters and would be compared with
        // COD_PART.
        if (Value.size() == 14)
            return r.CNPJ == Value;
        if (Value.size() == 11)
            return r.CPF == Value;
        return r.COD_PART == Value;
    });
}

bool TRegistro0190List::LocalizaRegistro(const QString &pUNID) const
{
    return any(*this, [&](const TRegistro0190 &r) { return r.UNID == pUNID; });
}

bool TRegistro0200List::LocalizaRegistro(const QString &pCOD_ITEM) const
{
    return any(*this, [&](const TRegistro0200 &r) { return r.COD_ITEM == pCOD_ITEM; });
}

bool TRegistro0206List::LocalizaRegistro(const QString &pCOD_COMB) const
{
    return any(*this, [&](const TRegistro0206 &r) { return r.COD_COMB == pCOD_COMB; });
}

bool TRegistro0300List::LocalizaRegistro(const QString &pCOD_IND_BEM) const
{
    return any(*this, [&](const TRegistro0300 &r) { return r.COD_IND_BEM == pCOD_IND_BEM; });
}

bool TRegistro0400List::LocalizaRegistro(const QString &pCOD_NAT) const
{
    return any(*this, [&](const TRegistro0400 &r) { return r.COD_NAT == pCOD_NAT; });
}

bool TRegistro0450List::LocalizaRegistro(const QString &pCOD_INF) const
{
    return any(*this, [&](const TRegistro0450 &r) { return r.COD_INF == pCOD_INF; });
}

QString TRegistro0450List::LocalizaRegistro(const QString &AValue, bool ABuscaTxt) const
{
    return position(*this, AValue, [ABuscaTxt](const TRegistro0450 &r) { return ABuscaTxt ? r.TXT : r.COD_INF; });
}

bool TRegistro0460List::LocalizaRegistro(const QString &pCOD_OBS) const
{
    return any(*this, [&](const TRegistro0460 &r) { return r.COD_OBS == pCOD_OBS; });
}

QString TRegistro0460List::LocalizaRegistro(const QString &AValue, bool ABuscaTxt) const
{
    return position(*this, AValue, [ABuscaTxt](const TRegistro0460 &r) { return ABuscaTxt ? r.TXT : r.COD_OBS; });
}
}
