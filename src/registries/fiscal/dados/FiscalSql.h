#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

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

// The change log of an NCM: its record as its alteration starts; the update and its rows (`complemento` with them)
// in one transaction, nothing kept when a row cannot be written (the log's failure answered; no row updated answers
// nothing); the deletion and its row (`descricao`) likewise.
ResultadoLog antesNcm(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes);
ResultadoLog alteraNcmComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const AntesAlteracao &antes,
                             const QString &descricao, const QString &complemento);
ResultadoLog excluiNcmComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &codigo,
                             const QString &descricao);
// The deletion of a fiscal profile through its server function (`retorno` its answer: only "Ok" deletes) and its
// change-log row, kept together or not at all.
ResultadoLog excluiPerfilComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &id,
                                const QString &descricao, QString &retorno);
} // namespace fiscal
