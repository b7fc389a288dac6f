/*
 * Fixes the series a store issues under and plants the row its numbering continues from. The two
 * lookups serve as checks beforehand: cnpjLoja tells whether the store exists and supplies the
 * CNPJ that fixa stores, and notaPosterior tells whether the series already has a higher number.
 * fixa then writes to lojas and nfe_lojas in one transaction.
 */
#include "invoicing/gestao/dados/SeriesSql.h"

#include "platform/db/DbLike.h"
#include "platform/db/DbTransaction.h"

#include <QVariant>
#include <utility>

namespace gestao
{
namespace
{
const QString SqlLojaSerie = QStringLiteral("SELECT cnpj FROM public.lojas where id_loja = :loja;");
// There is no ORDER BY, so the row returned is some later note, not necessarily the next or the
// last.
const QString SqlNotaPosterior = QStringLiteral(
    "SELECT id_nfe, id_loja, num_nfe, serie_nfe FROM public.nfe_lojas where id_nfe like :prefixo escape '\\' "
    "And num_nfe > :numero limit 1;");
const QString SqlSerieLoja = QStringLiteral("UPDATE public.lojas SET serie_atual = :serie WHERE id_loja = :loja;");
const QString SqlSementeNFe = QStringLiteral(
    "INSERT INTO public.nfe_lojas(id_nfe,id_loja,num_nfe,cnpj_loja,cnpj_dest,data_ocor,hora_ocor,mensagem,serie_nfe,"
    "prot_aut,status) VALUES (:id_nfe,:id_loja,:num_nfe,:cnpj_loja,:cnpj_dest,:data_ocor,:hora_ocor,:mensagem,"
    ":serie_nfe,:prot_aut,:status);");
} // namespace

std::optional<QString> SeriesSql::cnpjLoja(int loja)
{
    m_q.setSql(SqlLojaSerie);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.Open();
    std::optional<QString> cnpj;
    // A store with a blank CNPJ gives an empty string; only a missing store leaves the optional
    // unset.
    if (!m_q.Eof())
        cnpj = m_q.Fields(0).AsString();
    m_q.Close();
    return cnpj;
}

std::optional<QString> SeriesSql::notaPosterior(const QString &loja, const QString &serie, const QString &nota)
{
    m_q.setSql(SqlNotaPosterior);
    // id_nfe starts with store and series, so "01" and "001" select the ids beginning with 01001.
    // Both must come zero-padded as they are in the id.
    m_q.ParamByName(QStringLiteral("prefixo")).setAsString(db::prefixoLike(loja + serie));
    // Compared as a number: "000000123" becomes 123, and text that is no number becomes 0.
    m_q.ParamByName(QStringLiteral("numero")).setAsInteger(nota.toLongLong());
    m_q.Open();
    std::optional<QString> posterior;
    if (!m_q.Eof())
        posterior = m_q.FieldByName(QStringLiteral("num_nfe")).AsString();
    m_q.Close();
    return posterior;
}

void SeriesSql::fixa(const QString &loja, const QString &serie, const QString &nota, const QString &cnpj,
                     const QString &data, const QString &hora, bool *serieGravada)
{
    // Leaving before the commit, by an exception for instance, undoes both statements.
    db::DbTransaction tx(*m_q.connection());
    m_q.setSql(SqlSerieLoja);
    m_q.ParamByName(QStringLiteral("serie")).setAsString(serie);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.toInt());
    m_q.ExecSQL();
    // Set before the seed is inserted and before the commit, so true says that the update ran, not
    // that the series was kept.
    if (serieGravada)
        *serieGravada = true;
    m_q.setSql(SqlSementeNFe);
    // The id joins the texts with their zeros while the columns below hold plain numbers: "01",
    // "001" and "000000123" give the id 01001000000123 and the values 1, 1 and 123.
    const QList<std::pair<QString, QVariant>> valores = {
        {QStringLiteral("id_nfe"), loja + serie + nota},
        {QStringLiteral("id_loja"), loja.toInt()},
        {QStringLiteral("num_nfe"), nota.toInt()},
        {QStringLiteral("cnpj_loja"), cnpj},
        {QStringLiteral("cnpj_dest"), QStringLiteral(" ")},
        {QStringLiteral("data_ocor"), data},
        {QStringLiteral("hora_ocor"), hora},
        {QStringLiteral("mensagem"), QStringLiteral("Gravação Inicial, Parametrização")},
        {QStringLiteral("serie_nfe"), serie.toInt()},
        {QStringLiteral("prot_aut"), QStringLiteral(" ")},
        {QStringLiteral("status"), QStringLiteral(" ")}};
    for (const auto &[nome, valor] : valores)
        m_q.ParamByName(nome).setValue(valor);
    m_q.ExecSQL();
    m_q.Close();
    // Last on purpose: the new series counts only once its seed row is in.
    tx.commit();
}
} // namespace gestao
