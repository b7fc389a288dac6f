#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QString>
#include <QStringList>
#include <optional>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
}
class QTreeWidget;

// The statements of the expense and revenue charts: one table with a key, a description and four accounts
// (prov_debito, prov_credito, efet_debito, efet_credito). Every value is bound; the table and its two columns are
// the chart's own.
namespace finance::dre
{
struct Categoria
{
    QString descricao;
    QStringList contas; // the four accounts in column order
};

class PlanoSql
{
public:
    PlanoSql(db::DbConnection &conexao, const QString &tabela, const QString &colId, const QString &colDesc)
        : m_q(&conexao), m_nome(tabela), m_tabela(tabela.toLower()), m_colId(colId), m_colDesc(colDesc)
    {
    }

    // The chart into `arvore` (categorias::carregaArvore); the rows read.
    int carregaArvore(QTreeWidget *arvore);
    QString sqlRegistro() const; // the whole row by `:id`, as the change log reads it

    std::optional<Categoria> categoria(const QString &codigo);
    std::optional<QString> descricao(const QString &codigo);
    // Throws the unique violation when another workstation saved the code meanwhile.
    void insere(const QString &codigo, const Categoria &c);
    bool altera(const QString &codigo, const Categoria &c); // false: no row had the code
    bool exclui(const QString &codigo);                     // false: no row had the code

    // The row as it stands: the before-image its alteration's change log compares with.
    ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes);
    // The row changed and its change-log rows written against `antes`, in one transaction: nothing() when no row
    // had the code, nothing kept when the log refuses.
    ResultadoLog altera(janelas::Alteracoes &alteracoes, const QString &codigo, const Categoria &c,
                        const AntesAlteracao &antes, const QString &complemento);
    // The row deleted and its change-log row written, in one transaction; nothing() when no row had the code.
    ResultadoLog exclui(janelas::Alteracoes &alteracoes, const QString &codigo, const QString &descricao);

private:
    void ligaContas(const Categoria &c);
    db::DbQuery m_q;
    QString m_nome; // as the change log names the table
    QString m_tabela, m_colId, m_colDesc;
};

// The two charts as the DRE lines name them.
PlanoSql despesas(db::DbConnection &conexao);
PlanoSql receitas(db::DbConnection &conexao);
} // namespace finance::dre
