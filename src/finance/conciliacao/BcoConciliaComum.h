#pragma once

#include "core/janelas/PassoBanco.h"

#include <QDate>
#include <QString>

// What more than one unit of the bank reconciliation window uses.
namespace bcoconcilia
{
inline const QString LocalConcilia = QStringLiteral("Erro Select, Conciliação");
// A statement of the window that fails: the notice, then the database's own text, both under "Banco de Dados".
inline const janelas::Falha FalhaConcilia{.local = LocalConcilia,
                                          .titulo = QStringLiteral("Banco de Dados"),
                                          .tituloDetalhe = QStringLiteral("Banco de Dados")};

inline QString invertida(const QDate &d)
{
    return d.toString(QStringLiteral("yyMMdd"));
}
} // namespace bcoconcilia
