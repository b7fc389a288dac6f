#pragma once

#include <QStringView>

// State registrations (inscrição estadual). The number comes without punctuation: digits, or for a São Paulo
// rural producer "P" and twelve digits; the state is its two upper-case letters. An unknown state, "ISENTO" and an
// empty number are not valid: callers decide what those mean to them.
namespace fiscal
{
// The state's whole rule: the lengths it issues, the prefixes and kinds its numbers carry, and the check digits.
bool inscricaoEstadualValida(QStringView ie, QStringView uf);
// Only the check digits of the state's rule, for a number of one of the state's lengths: prefixes, kinds and the
// Amazonas base of zeros are not looked at.
bool digitosInscricaoConferem(QStringView ie, QStringView uf);
} // namespace fiscal
