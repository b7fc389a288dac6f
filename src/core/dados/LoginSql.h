#pragma once

#include "core/ResultadoBanco.h"

#include <QString>

// What the login reads after the user is let in.
namespace login
{
enum class Ofertas
{
    Entrando, // items whose offer starts by today and has not been started
    Saindo    // items whose offer ended before today and has not been ended
};

// The offer items to start or end today (yymmdd), counted on the central module's query as its steps read it: a
// failed statement answers its text; a failure reading the count throws db::DbError.
ResultadoBanco contaOfertas(Ofertas ofertas, const QString &hoje, int &itens);
} // namespace login
