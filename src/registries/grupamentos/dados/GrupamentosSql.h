#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

// The special groupings' and product lines' statements and server functions on a query of their own.
namespace grupamentos
{
struct LinhaArvore
{
    QString grupo, nomeGrupo, produto, descricao;
};

struct Item
{
    QString produto, descricao;
};

enum class Tipo
{
    Especial, // GrEspec / GrEspecItens
    Linha     // GrLinhas / GrLinhaItens
};

class GrupamentosSql
{
public:
    GrupamentosSql(db::DbConnection &conexao, Tipo tipo) : m_q(&conexao), m_tipo(tipo) {}

    QList<LinhaArvore> arvore();       // by group, groups without items left out
    QList<Item> itens(qint64 grupo);   // the items of one group
    // The server functions; each answers its text ("Ok..." on success). A list that does not split into whole
    // items raises a DbError.
    QString inclui(const QString &nome, const QString &data, const QString &usuario, const QString &lista);
    QString altera(const QString &codigo, const QString &lista);
    QString exclui(qint64 codigo);

    // The change log's record query of the group's items (by :id).
    static QString sqlItensLog(Tipo tipo);

private:
    QString chama();
    db::DbQuery m_q;
    Tipo m_tipo;
};

// A group's alteration and deletion with the change log, each through its server function (`resposta` its answer:
// only "Ok..." changes) and its log rows in one transaction, kept together or not at all (a refusal answers
// nothing; a log row that cannot be written answers the log's failure).
class GrupamentosComLog
{
public:
    GrupamentosComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, Tipo tipo)
        : m_banco(banco), m_alteracoes(alteracoes), m_tipo(tipo)
    {
    }

    // The group `chave`'s items as its alteration starts, logged under `tabelaItens`.
    ResultadoLog antes(const QString &tabelaItens, const QString &chave, AntesAlteracao &antes);
    // The new item list of the group: the items' rows against `antes` (`complemento` with them), then a deletion
    // row of `tabelaGrupo` for each of `removidos`, the items the list no longer holds (group `nome`).
    ResultadoLog altera(const AntesAlteracao &antes, const QString &codigo, const QString &lista,
                        const QString &complemento, const QString &tabelaGrupo, const QString &nome,
                        const QList<Item> &removidos, QString &resposta);
    // The group's deletion and its row of `tabelaGrupo`, `descricao` of the group `chave`.
    ResultadoLog exclui(qint64 codigo, const QString &tabelaGrupo, const QString &chave, const QString &descricao,
                        QString &resposta);

private:
    janelas::Banco &m_banco;
    janelas::Alteracoes &m_alteracoes;
    Tipo m_tipo;
};
} // namespace grupamentos
