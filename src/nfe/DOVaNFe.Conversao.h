#pragma once

#include "nfe/DOVaDFe.Conversao.h"

namespace DOVaNFe::Conversao
{
// The NF-e family's event-code converter: the first equal pair (letter case ignored) wins; no pair gives ok
// false and teNaoMapeado.
TDOVaTipoEvento StrToTpEventoNFe(bool &ok, const QString &s);
}
