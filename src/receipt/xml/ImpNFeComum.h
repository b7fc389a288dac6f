#pragma once

#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "receipt/FalhaBanco.h"

#include <QString>
#include <functional>

// What more than one unit of the XML import window uses.
namespace impnfe
{
inline const QString TituloImportacao = QStringLiteral("Importação XML NFe");

// A failure of the import: one message, the database's text logged as it came, then what the window does after.
inline janelas::Falha falhaImportacao(janelas::RegistroErros &erros, const QString &texto, const QString &titulo,
                                      const QString &local, const db::DbError &e, const std::function<void()> &depois)
{
    return receipt::registraBruto(
        erros, {.local = {}, .texto = texto, .titulo = titulo, .depois = depois, .desconecta = false}, local, e);
}
} // namespace impnfe
