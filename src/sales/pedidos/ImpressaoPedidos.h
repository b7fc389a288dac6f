#pragma once

#include <QString>
#include <functional>

class TDataModule1R;
class TFormBase;

namespace db
{
class DbQuery;
}

namespace pedidos
{
enum class Impressao
{
    Mostrada,  // the preview was shown
    SemLinhas, // nothing to print: said, the window stays
    SemModelo, // the template did not load: said
    Falhou,    // a database failure: said and logged, the central connection dropped
};

// The order prints' shared way: the report module's (`relatorios`) query given its statement by `monta` and opened, the template
// loaded and previewed; the query is closed and the report module disconnected afterwards.
Impressao imprime(TFormBase &janela, TDataModule1R &relatorios, const std::function<void(db::DbQuery &)> &monta, const QString &modelo,
                  const QString &semModelo, const QString &localErro);
} // namespace pedidos
