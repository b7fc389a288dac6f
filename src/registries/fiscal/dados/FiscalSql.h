#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The tax tables' statements and typed rows (NCM, ICMS and CBS/IBS profiles, revenue natures, ICMS benefits),
// on a query of their own over the given connection.
namespace fiscal
{
struct Ncm
{
    QString codigo; // eight digits
    QString descricao;
};

struct PerfilFiscal
{
    QString id;
    QString descricao;
    Money icms;
    QString cst;
    Money redbc;
    Money fecp;
    int credIcms = 1;
    QString exporta;
    int modBc = 3;
};

// A CBS/IBS profile as the database's texts, in table order.
struct IbsCbs
{
    QString id, cst, classe, pcbs, predCbs, pefetCbs, cstIs, classIs, pis, pibsMun, predIbsMun, pefetIbsMun, pibsSuf,
        predIbsSuf, pefetIbsSuf, descr;

    // The grid's fourteen columns (the selective tax's CST and classification are not shown).
    QStringList linha() const
    {
        return {id,      cst,         classe,      pcbs,    predCbs,    pefetCbs,    pis,
                pibsMun, predIbsMun, pefetIbsMun, pibsSuf, predIbsSuf, pefetIbsSuf, descr};
    }
};

// What a CBS/IBS profile's save writes.
struct IbsCbsValores
{
    QString cst, classe;
    Money pcbs, predCbs, pefetCbs, pis, pibsMun, predIbsMun, pefetIbsMun, pibsSuf, predIbsSuf, pefetIbsSuf;
    QString descr;
};

// The two-digit ICMS CSTs for which a benefit can be declared, each with its flag column.
std::optional<QString> colunaBeneficio(const QString &cst);

class FiscalSql
{
public:
    explicit FiscalSql(db::DbConnection &conexao) : m_q(&conexao) {}

    QList<Ncm> ncms(); // through sel_ncm_001, in its order
    std::optional<Ncm> ncm(const QString &codigo);
    QList<Ncm> ncmsPorDescricao(const QString &trecho, bool ordenado); // description contains the text
    void incluiNcm(const QString &codigo, const QString &descricao);
    qint64 alteraNcm(const QString &codigo, const QString &descricao);
    qint64 excluiNcm(const QString &codigo);
    static QString sqlRegistroNcm(); // the whole row by :id, for the change log

    QList<PerfilFiscal> perfis(); // by id
    std::optional<PerfilFiscal> perfil(qint64 id);
    void incluiPerfil(const PerfilFiscal &p);
    QString excluiPerfil(const QString &id); // the server function's answer

    QList<IbsCbs> ibsCbs(); // by CST and classification
    bool ibsCbsExiste(const QString &cst, const QString &classe);
    void incluiIbsCbs(const IbsCbsValores &v);
    qint64 alteraIbsCbs(qint64 id, const IbsCbsValores &v);
    qint64 excluiIbsCbs(qint64 id);

    QList<QStringList> naturezas(const QString &cst); // as texts: receita, aliq_pis, aliq_cof, desc by description
    QList<QStringList> beneficios(const QString &cst); // as texts: codigo, desc flagged "S" for the CST; none for others

private:
    QList<Ncm> ncmsDe();
    void ligaIbsCbs(const IbsCbsValores &v);
    db::DbQuery m_q;
};
} // namespace fiscal
