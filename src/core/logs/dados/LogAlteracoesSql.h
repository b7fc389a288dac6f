#pragma once

#include <QList>
#include <QStringList>

namespace db
{
class DbConnection;
}

namespace logs
{
// The changes of a period (yymmdd), oldest first, rows of one second in the order they were written, at most
// `limite`; each as its ten values: id_log, dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo,
// complemento.
QList<QStringList> alteracoesDoPeriodo(db::DbConnection &conexao, const QString &ini, const QString &fim,
                                       qint64 limite);
} // namespace logs
