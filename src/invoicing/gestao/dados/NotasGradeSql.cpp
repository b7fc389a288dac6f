#include "invoicing/gestao/dados/NotasGradeSql.h"

#include "platform/db/DbQuery.h"

namespace gestao
{
namespace
{
// A note whose store text is no number joins no store instead of failing the whole list.
const QString SqlListaNotas = QStringLiteral(
    "SELECT tpnf, c.fantasia, a.cnpj, b.razaosocial, a.nota, a.serie, a.modelo, a.vltotal, a.emissao, natop, "
    "chave_nfe, a.crt, tipo_nf, b.endereco, a.loja FROM nota a "
    "LEFT JOIN fornecclientes b ON b.id_cnpj = a.cnpj "
    "LEFT JOIN lojas c ON c.id_loja::text = ltrim(trim(a.loja), '0') ");
const QString SqlOrdemNotas = QStringLiteral("ORDER BY a.dtdg DESC LIMIT 54");
} // namespace

QList<QStringList> notasDaGrade(db::DbConnection &conexao, const QString &condicoes,
                                const QList<std::pair<QString, QVariant>> &binds, const QStringList &colunas)
{
    QList<QStringList> linhas;
    if (!conexao.connected())
        conexao.open();
    db::DbQuery q(&conexao);
    QString sql = SqlListaNotas;
    if (!condicoes.isEmpty())
        sql += QStringLiteral("WHERE (") + condicoes + QStringLiteral(") ");
    q.setSql(sql + SqlOrdemNotas);
    for (const auto &[nome, valor] : binds)
        q.ParamByName(nome).setValue(valor);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        QStringList l;
        for (const QString &c : colunas)
            l << q.FieldByName(c).AsString();
        linhas << l;
    }
    return linhas;
}
} // namespace gestao
