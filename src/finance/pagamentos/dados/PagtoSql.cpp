/*
 * Runs the payment functions of the server and two small reads, all on the one query m_q. Each
 * method sets the statement, binds, opens, copies what it needs from the first row and closes,
 * which leaves m_q free for the next call. paga, pagaLote and estorna only supply a function name
 * and its parameter names to chama; autoriza has its own statement because it binds the user as an
 * integer.
 */
#include "finance/pagamentos/dados/PagtoSql.h"

namespace finance::pagamentos
{
db::FunctionAnswer PagtoSql::chama(const QString &funcao, const QStringList &nomes, const QStringList &valores)
{
    QStringList args;
    for (const QString &n : nomes)
        args << n + QStringLiteral(" => :") + n;
    // Names idparc and docp for ins_estorno_001 give "SELECT ins_estorno_001(idparc => :idparc,
    // docp => :docp) AS retorno". The function and parameter names become SQL text, so they must
    // be constants of the program; only the values are bound.
    m_q.setSql(QStringLiteral("SELECT %1(%2) AS retorno").arg(funcao, args.join(QStringLiteral(", "))));
    // Names and values pair by position. A list of values that is too short binds empty text for
    // the rest, and surplus values are ignored.
    for (int i = 0; i < nomes.size(); ++i)
        m_q.ParamByName(nomes[i]).setAsString(valores.value(i));
    m_q.Open();
    const QString r = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
    m_q.Close();
    return db::wholeAnswerOf(r, u"OK");
}

db::FunctionAnswer PagtoSql::autoriza(const QString &data, int idUsuario, const QString &tripa)
{
    m_q.setSql(QStringLiteral("SELECT ins_autorizapg_001(:data_auto, :id_auto, :tripa_itens) AS retorno"));
    m_q.ParamByName(QStringLiteral("data_auto")).setAsString(data);
    m_q.ParamByName(QStringLiteral("id_auto")).setAsInteger(idUsuario);
    m_q.ParamByName(QStringLiteral("tripa_itens")).setAsString(tripa);
    m_q.Open();
    const QString r = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
    m_q.Close();
    return db::wholeAnswerOf(r, u"OK");
}

db::FunctionAnswer PagtoSql::paga(const QStringList &args)
{
    return chama(QStringLiteral("ins_pagto_001"),
                 {"cnpjp", "notap", "seriep", "parcelap", "bcop", "agp", "ccp", "docp", "datpagp", "vlpagop",
                  "desp_recp", "obsp", "codlanp", "idusup", "idlojap", "vltitulop"},
                 args);
}

db::FunctionAnswer PagtoSql::pagaLote(const QStringList &args)
{
    return chama(QStringLiteral("ins_pagtodiv_001"),
                 {"bcop", "agp", "ccp", "docp", "datpagp", "vlpagop", "obsp", "codlanp", "idusup", "tripa"}, args);
}

db::FunctionAnswer PagtoSql::estorna(const QStringList &args)
{
    return chama(QStringLiteral("ins_estorno_001"),
                 {"idparc", "docp", "datpagp", "obsp", "codlanp", "idusup", "vlpagop"}, args);
}

std::optional<TituloChave> PagtoSql::titulo(const QString &cnpj, const QString &nota, const QString &serie,
                                            const QString &parcela)
{
    // a payable first, so that a receivable sharing the key does not hide it
    m_q.setSql(QStringLiteral("SELECT tipo, vencto, valor, vlpago, desp_rec, doc, id_loja FROM parcelas "
                              "WHERE cnpj = :cnpj AND nota = :nota AND serie = :serie AND parcela = :parcela "
                              "ORDER BY tipo <> 'P', id_parc LIMIT 1"));
    // In the order clause tipo <> 'P' is false for a payable, and false sorts before true; among
    // equals the lowest id_parc wins.
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.ParamByName(QStringLiteral("nota")).setAsString(nota);
    m_q.ParamByName(QStringLiteral("serie")).setAsString(serie);
    m_q.ParamByName(QStringLiteral("parcela")).setAsString(parcela);
    m_q.Open();
    std::optional<TituloChave> t;
    if (!m_q.Eof())
    {
        // TituloChave declares doc before despRec, the reverse of the SELECT, hence field 5 ahead
        // of field 4. Both are text, so a swap would still compile.
        t = TituloChave{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(),  m_q.Fields(5).AsString(),
                        m_q.Fields(4).AsString(), m_q.Fields(2).AsCurrency(), m_q.Fields(3).AsCurrency(),
                        int(m_q.Fields(6).AsInteger())};
    }
    m_q.Close();
    return t;
}

std::optional<QString> PagtoSql::razaoSocial(const QString &cnpj)
{
    m_q.setSql(QStringLiteral("SELECT razaosocial FROM fornecclientes WHERE id_cnpj = :cnpj"));
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.Open();
    std::optional<QString> r;
    // No value means that no row has this cnpj; a row with a blank name still gives a value.
    if (!m_q.Eof())
        r = m_q.Fields(0).AsString();
    m_q.Close();
    return r;
}
} // namespace finance::pagamentos
