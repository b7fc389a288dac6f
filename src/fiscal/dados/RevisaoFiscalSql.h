#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

// The statements of the fiscal revision on a query of its own.
namespace revisao
{
// One row of IntegracaoFiscal.
struct TReg_Fiscal
{
    int id = 0;
    QString Id_Integrador;
    QString Id_Url;
    QString Id_Cliente;
    QString Id_Token;
    QString Id_Reservado1;
    QString Id_Reservado2;
    qint64 Id_Reservado3 = 0; // 0 when null
};

// The rates of a CBS/IBS profile as the answer gives them.
struct PerfilCbs
{
    QString cst, classe;
    QString pcbs, pred_cbs, pefet_cbs, pis, pibs_mun, pred_ibs_mun, pefet_ibs_mun, pibs_suf, pred_ibs_suf,
        pefet_ibs_suf;
};

class RevisaoFiscalSql
{
public:
    explicit RevisaoFiscalSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // Every integration, the first (lowest id) first.
    QList<TReg_Fiscal> integracoes();
    // The row of one integration; false when there is none.
    bool integracao(const QString &nome, TReg_Fiscal &reg);
    // Saves a row's settings and makes it the integration in use (on the first row); one transaction.
    // False when either row is gone.
    bool gravaIntegracao(const TReg_Fiscal &reg, int idPrimeira, int &passoFalho);
    // Replaces the rates of the (CST, class) profile, inserting it when the CST has at least 2 and the class
    // at least 3 characters; the profile's own description and IS codes are kept. 0 when none was written.
    int gravaPerfilCbs(const PerfilCbs &p);
    // The fiscal profiles by description, each as "|id|description|icms|cst|redbc|fecp|cred_icms|exporta|mod_bc|".
    QStringList perfisFiscais();
    // Products never revised (the stamp still a single blank) changed since the last day of 2023, one row per
    // barcode: id, barcode, sector, description, NCM.
    QList<QStringList> faltantes();

private:
    db::DbQuery m_q;
};
} // namespace revisao
