#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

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

private:
    db::DbQuery m_q;
};

// The whole leaf row, as the change log reads it before and after a change.
extern const QString SqlFolhaCompleta;
} // namespace extrato
