#pragma once

#include <QString>

// Process-wide state of goods receipt.
// The state (two letters) of the store a receipt window works on; each window sets it when a store is chosen.
inline QString Public_UF_Loja;
