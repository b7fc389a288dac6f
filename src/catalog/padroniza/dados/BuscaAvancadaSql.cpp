/*
 * Reads the catalogue for a table's columns, builds a quoted selection from them and runs the
 * finished statement, handing over product rows one at a time. Names enter the SQL as quoted
 * identifiers and values as bound parameters.
 */
#include "catalog/padroniza/dados/BuscaAvancadaSql.h"

#include "platform/db/DbQuery.h"

namespace busca::dados
{
const QString InicioSelecao = QStringLiteral("SELECT ");

namespace
{
const QString SqlColunas =
    QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                   "WHERE table_schema = :SCHE AND table_name = :TABE ORDER BY ordinal_position");

// clang-format off
const QStringList CamposProdutos{
    "id_produto",   "descricao",        "id_nomeproduto", "id_marca",          "id_unidade",     "qtd_unidade",
    "familia",      "grupo_familia",    "imp_gondola",    "controla_estoq",    "sazonal",        "sazo_ini",
    "sazo_fim",     "categoria",        "cnpj_fab",       "ini_fidel",         "fim_fidelizado", "venda_fidel",
    "venda_padrao", "tipo_produto",     "espec_produto",  "confirma_preco",    "desmembra_kit",  "validade_dias",
    "med_controlado", "registro_ms",    "solicita_vendedor", "tipo_comissao",  "comissao",       "multiplicacao",
    "permite_desconto", "minimo",       "tempo_reposicao", "mensagem",         "fab_mercadoria", "classificacao",
    "ncm",          "cest",             "origem",         "perfil_fiscal",     "benef_fiscal",   "cfop",
    "icms_fora",    "mod_bc",           "mod_bcst",       "icms",              "red_icms",       "icms_st",
    "red_st",       "mva"};
// clang-format on
} // namespace

QList<Coluna> colunas(db::DbConnection &conexao, const QString &tabela)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlColunas);
    q.ParamByName(QStringLiteral("SCHE")).setValue(QStringLiteral("public"));
    // The comparison with table_name is case-sensitive, so the name is lowered just as selecao
    // lowers it.
    q.ParamByName(QStringLiteral("TABE")).setValue(tabela.toLower());
    q.Open();
    QList<Coluna> lidas;
    for (; !q.Eof(); q.Next())
        lidas.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
    q.Close();
    return lidas;
}

QString selecao(const QStringList &colunas, const QString &tabela)
{
    QStringList nomes;
    // A quote inside a name is doubled to keep it within the identifier: a"b becomes "a""b".
    for (const QString &c : colunas)
        nomes << u'"' + QString(c).replace(u'"', QLatin1String("\"\"")) + u'"';
    return InicioSelecao + nomes.join(QStringLiteral(", ")) + QStringLiteral(" FROM \"") + tabela.toLower() + u'"';
}

void produtos(db::DbConnection &conexao, const QString &sql, const Valores &valores, int limite,
              const std::function<void(const QStringList &)> &linha)
{
    db::DbQuery q(&conexao);
    // The limit is added at the end, so the statement must arrive without a limit or closing
    // semicolon of its own.
    q.setSql(sql + QStringLiteral(" LIMIT %1").arg(limite));
    for (const auto &v : valores)
        q.ParamByName(v.first).setValue(v.second);
    q.Open();
    for (int n = 0; !q.Eof() && n < limite; q.Next(), ++n)
    {
        QStringList campos;
        // Fields are fetched by name, so the selection's order is free, but it must include each
        // of these columns.
        for (const QString &c : CamposProdutos)
            campos << q.FieldByName(c).AsString();
        linha(campos);
    }
    q.Close();
}
} // namespace busca::dados
