#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace janelas
{
class Alteracoes;
}

// Statements of the cheque windows: accounts, books and leaves.
namespace extrato
{
struct Talao
{
    QString id, banco, agencia, conta, primeiro, ultimo, folhas, nomeBanco;
};

class ChequesSql
{
public:
    explicit ChequesSql(db::DbConnection &conexao);

    // "id_Banco - desc_Banco" of every account.
    QStringList contas();
    // The ten grid columns of every leaf, as stored but the value ("150,00") and the date (dd/mm/yyyy, empty for a
    // leaf never written).
    QList<QStringList> folhas();
    QList<Talao> taloes();
    // Answers the number of rows changed.
    qint64 alteraFolha(qint64 id, Money valor, const QString &data, const QString &status, const QString &observa);
    // The leaf as it stands read for the change log, then changed and its log rows written, in one transaction:
    // nothing changed when no leaf has that id, nothing kept when the log refuses.
    ResultadoLog alteraFolha(janelas::Alteracoes &alteracoes, const QString &codigo, Money valor, const QString &data,
                             const QString &status, const QString &observa);

private:
    db::DbQuery m_q;
};

// The whole leaf row, as the change log reads it before and after a change.
extern const QString SqlFolhaCompleta;
} // namespace extrato
