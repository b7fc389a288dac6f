#pragma once

#include "core/FuncoesGeraisDoc.h"

// The general helpers every window calls, reached as TFuncGerais::Name. Never instantiated: class-wide routines
// in two layers, text/dates/packed texts/grids (FuncoesGeraisBase.h) and documents/check digits/files/fiscal/
// composites (FuncoesGeraisDoc.h).
class TFuncGerais : public TFuncGeraisDoc
{
public:
    TFuncGerais() = delete;
};
