#pragma once

#include "nfe/CodeTable.h"
#include "nfe/DOVaDFe.Conversao.h"

#include <vector>

// The 51 event codes of the NF-e family, in list order; shared by both NF-e event converters.
const std::array<codetable::Entry<TDOVaTipoEvento>, 51> &nfeEventCodes();

// Adds a family's converter under the upper-cased name unless that name is already registered.
void registerEventConverter(std::vector<TStrToTpEventoDFe> &list, TStrToTpEventoMethod method, const QString &nome);
