#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <QStringList>

// The changed-products export: its statements and the lines of its two text files.
namespace expprodutos
{
// The export's rows, on a query of its own.
class Consulta
{
public:
    explicit Consulta(db::DbConnection &conexao) : m_q(&conexao) {}
    // The products (`produtos`) or their store rows changed on or after the cut-off ("yymmdd"), open;
    // throws db::DbError.
    db::DbQuery &abre(bool produtos, const QString &corte);

private:
    db::DbQuery m_q;
};

// Products changed on or after the cut-off ("yymmdd"), one row per barcode.
void produtos(db::DbQuery &q, const QString &corte);
// Store rows of those products, or whose own price changed on or after the cut-off.
void lojas(db::DbQuery &q, const QString &corte);

// The line of the current row, without its line end; `ultima` marks the file's last line.
QString linhaProduto(const db::DbQuery &q, bool ultima);
QString linhaLoja(const db::DbQuery &q);

// Codes of the fixed tables; a position outside a table gives an empty code.
QString codigoPdv(qint64 perfil);
QString cstPisCofins(qint64 cst);
QString cstIpi(qint64 cst);
} // namespace expprodutos
