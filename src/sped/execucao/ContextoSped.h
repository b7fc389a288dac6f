#pragma once

#include "platform/sys/Money.h"

#include <QString>

namespace db
{
class DbConnection;
}

// What a SPED run needs from the program it runs in, handed to it at construction: the connection it reads on,
// the logged-in user's store rights, the error log and the configuration's tax rates. The generation windows hand
// the program's session; a run needs nothing else from outside.
namespace sped::execucao
{
// The configuration's rates in percent.
struct TaxasSped
{
    Money pisPresumido, cofPresumido; // a store of presumed profit
    Money pisReal, cofReal;           // a store of real profit
    Money fecp;                       // a received item's FCP when its note gives the value but not the rate
};

class ContextoSped
{
public:
    virtual ~ContextoSped() = default;

    virtual db::DbConnection &conexao() = 0;
    // The user may work on the store ("00" only for a user of every store).
    virtual bool usuarioNaLoja(const QString &loja) = 0;
    // Writes a failure to the program's error log.
    virtual void gravaErro(const QString &onde, const QString &texto) = 0;
    virtual TaxasSped taxas() = 0;
};
} // namespace sped::execucao
