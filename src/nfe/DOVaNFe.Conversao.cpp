/*
 * Turns event-code text into its event type through the nfeEventCodes table.
 */
#include "nfe/DOVaNFe.Conversao.h"

#include "nfe/NFeEventCodes.h"

namespace DOVaNFe::Conversao
{
TDOVaTipoEvento StrToTpEventoNFe(bool &ok, const QString &s)
{
    return codetable::pairStrTo<TDOVaTipoEvento>(ok, s, nfeEventCodes(), codetable::Match::First);
}
}
