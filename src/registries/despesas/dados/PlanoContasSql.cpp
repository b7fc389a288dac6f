/*
 * Reads one of two charts of the same shape, the plan given at construction choosing the table.
 * The tree is filled by the shared loader in categorias, while contas runs its own query; both use
 * the caller's connection, which must outlive the object.
 */
#include "registries/despesas/dados/PlanoContasSql.h"

#include "registries/despesas/ArvoreCategorias.h"

namespace despesas
{
namespace
{
const QString SqlArvoreDespesas = QStringLiteral("SELECT id_despesa, desc_desp FROM despesas ORDER BY id_despesa");
const QString SqlContasDespesas =
    QStringLiteral("SELECT id_despesa, prov_debito, prov_credito, efet_debito, efet_credito FROM despesas "
                   "WHERE id_despesa = :IDLI");
const QString SqlArvoreReceitas = QStringLiteral("SELECT id_receita, desc_rece FROM receitas ORDER BY id_receita");
const QString SqlContasReceitas =
    QStringLiteral("SELECT id_receita, prov_debito, prov_credito, efet_debito, efet_credito FROM receitas "
                   "WHERE id_receita = :IDLI");
} // namespace

int PlanoContasSql::carregaArvore(QTreeWidget *arvore)
{
    return categorias::carregaArvore(arvore, m_conexao,
                                     m_plano == PlanoContas::Despesas ? SqlArvoreDespesas : SqlArvoreReceitas);
}

QStringList PlanoContasSql::contas(const QString &codigo)
{
    // Four empty strings from the start, so a caller can index 0 to 3 even when no row is found.
    QStringList contas(4);
    db::DbQuery q(&m_conexao);
    q.setSql(m_plano == PlanoContas::Despesas ? SqlContasDespesas : SqlContasReceitas);
    q.ParamByName(QStringLiteral("IDLI")).setAsString(codigo);
    q.Open();
    // Field 0 is the code, so account i sits in field i + 1; both statements must keep that column
    // order.
    if (!q.Eof())
        for (int i = 0; i < 4; ++i)
            contas[i] = q.Fields(i + 1).AsString();
    return contas;
}
} // namespace despesas
