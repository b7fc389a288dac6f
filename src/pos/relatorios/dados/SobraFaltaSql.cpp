/*
 * Reads and rewrites the single parameter row and looks codes up in the registers, each call with
 * a query of its own on the caller's connection. Colunas ties le and grava together: its names
 * serve as the field names of the select and as the bind names of the update, so a column added
 * there must enter both statements at the same time.
 */
#include "pos/relatorios/dados/SobraFaltaSql.h"

#include "platform/db/DbQuery.h"

namespace pos::relatorios::sobrafalta
{
namespace
{
const QString SqlLe = QStringLiteral("SELECT banco, agencia, conta, nomebco, nomeage, receita, despesa, descrec, "
                                     "descdes FROM par_sobrafalta WHERE id_par = '8'");
const QString SqlGrava =
    QStringLiteral("UPDATE par_sobrafalta SET banco = :banco, agencia = :agencia, conta = :conta, nomebco = :nomebco, "
                   "nomeage = :nomeage, receita = :receita, despesa = :despesa, descrec = :descrec, descdes = :descdes "
                   "WHERE id_par = '8'");
// Several rows of bancos can share a bank code, one per agency or account; the lowest id_banco
// decides which name is shown.
const QString SqlBanco =
    QStringLiteral("SELECT desc_banco FROM bancos WHERE cd_banco = :banco ORDER BY id_banco LIMIT 1");
const QString SqlAgencia = QStringLiteral("SELECT desc_agencia FROM bancos WHERE cd_banco = :banco AND cod_agencia = "
                                          ":agencia ORDER BY id_banco LIMIT 1");
const QString SqlConta = QStringLiteral("SELECT cod_conta FROM bancos WHERE cd_banco = :banco AND cod_agencia = "
                                        ":agencia AND cod_conta = :conta LIMIT 1");
const QString SqlReceita = QStringLiteral("SELECT desc_rece FROM receitas WHERE id_receita = :id");
const QString SqlDespesa = QStringLiteral("SELECT desc_desp FROM despesas WHERE id_despesa = :id");

const QString &comando(Cadastro c)
{
    switch (c)
    {
    case Cadastro::Despesa:
        return SqlDespesa;
    case Cadastro::Receita:
        return SqlReceita;
    case Cadastro::Banco:
        return SqlBanco;
    case Cadastro::Agencia:
        return SqlAgencia;
    case Cadastro::Conta:
        break;
    }
    return SqlConta;
}
} // namespace

std::optional<QStringList> le(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlLe);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    QStringList valores;
    for (const QString &c : Colunas)
        valores << q.FieldByName(c).AsString();
    return valores;
}

int grava(db::DbConnection &conexao, const QStringList &valores)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlGrava);
    // Values go by position in Colunas; value(i) gives an empty string past the end, so a short
    // list blanks the remaining columns instead of failing.
    for (qsizetype i = 0; i < Colunas.size(); ++i)
        q.ParamByName(Colunas[i]).setAsString(valores.value(i));
    q.ExecSQL();
    return q.RowsAffected();
}

std::optional<QString> busca(db::DbConnection &conexao, Cadastro c, const QList<std::pair<QString, QString>> &binds)
{
    db::DbQuery q(&conexao);
    q.setSql(comando(c));
    // The names in `binds` must be those of the chosen statement, without the colon: "banco" and
    // "agencia" for Cadastro::Agencia.
    for (const auto &[nome, valor] : binds)
        q.ParamByName(nome).setAsString(valor);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.Fields(0).AsString().trimmed();
}
} // namespace pos::relatorios::sobrafalta
