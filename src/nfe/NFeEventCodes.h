#pragma once

#include "nfe/CodeTable.h"
#include "nfe/DOVaDFe.Conversao.h"

// The 51 event codes of the NF-e family, in list order; shared by both NF-e event converters.
const std::array<codetable::Entry<TDOVaTipoEvento>, 51> &nfeEventCodes();
