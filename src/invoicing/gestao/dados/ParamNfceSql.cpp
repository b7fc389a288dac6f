/*
 * Reads, inserts and updates the rows of param_nfce through one query object, whose statement each
 * method replaces, so rows are copied out before it is closed. A logged change takes two calls:
 * antes captures the row first, and the three-argument altera then receives that capture, runs the
 * plain update and has the log read the row again. Both use the same SELECT, which keeps the two
 * images comparable column by column.
 */
#include "invoicing/gestao/dados/ParamNfceSql.h"

#include "core/Meios.h"

namespace gestao
{
namespace
{
// the one row has no code of its own
const QString CodigoLogParamNfce = QStringLiteral("Não informado");
const QString SqlLeituraParamNfce =
    QStringLiteral("SELECT tipo_busca,pref_suf,fuso_horario,tipo_pasta,pasta_busca,pasta_versao FROM public.param_nfce "
                   "ORDER BY id_param;");
// Carries id_param besides the edited columns, and only the row with the lowest id is compared.
const QString SqlLogParamNfce = QStringLiteral(
    "SELECT tipo_busca,pref_suf,fuso_horario,tipo_pasta,pasta_busca,pasta_versao,id_param FROM public.param_nfce "
    "ORDER BY id_param LIMIT 1;");
const QString SqlInsereParamNfce = QStringLiteral(
    "INSERT INTO public.param_nfce(tipo_busca,pref_suf,fuso_horario,tipo_pasta,pasta_busca,pasta_versao,id_param) "
    "VALUES (:PA01,:PA02,:PA03,:PA04,:PA05,:pasta_versao,:id_param);");
// On an empty table this update matches nothing and changes nothing, so the first save has to go
// through insere; vazia tells the two cases apart.
const QString SqlAlteraParamNfce = QStringLiteral(
    "UPDATE public.param_nfce SET tipo_busca = :BUSC, pref_suf = :PRSU, fuso_horario=:FUSO,tipo_pasta=:TIPA,"
    "pasta_busca=:PABU,pasta_versao=:pasta_versao;");
} // namespace

QList<ParamNfce> ParamNfceSql::linhas()
{
    QList<ParamNfce> out;
    m_q.Open(SqlLeituraParamNfce);
    // Reads from whichever row the query stands on, so the same lambda serves each pass of the
    // loop.
    const auto f = [this](const char *c) { return m_q.FieldByName(QString::fromLatin1(c)); };
    // The values are given by position and must follow the field order of ParamNfce; swapping two
    // of the same type would still compile.
    for (; !m_q.Eof(); m_q.Next())
        out << ParamNfce{int(f("tipo_busca").AsInteger()),   f("pref_suf").AsString(),
                         int(f("fuso_horario").AsInteger()), int(f("tipo_pasta").AsInteger()),
                         f("pasta_busca").AsString(),        f("pasta_versao").AsString()};
    m_q.Close();
    return out;
}

bool ParamNfceSql::vazia()
{
    m_q.Open(SqlLeituraParamNfce);
    // Being at the end right after opening means there is no row at all.
    const bool vazia = m_q.Eof();
    m_q.Close();
    return vazia;
}

void ParamNfceSql::insere(const ParamNfce &p)
{
    m_q.setSql(SqlInsereParamNfce);
    m_q.ParamByName(QStringLiteral("PA01")).setAsInteger(p.tipoBusca);
    m_q.ParamByName(QStringLiteral("PA02")).setAsString(p.prefSuf);
    m_q.ParamByName(QStringLiteral("PA03")).setAsInteger(p.fuso);
    m_q.ParamByName(QStringLiteral("PA04")).setAsInteger(p.tipoPasta);
    m_q.ParamByName(QStringLiteral("PA05")).setAsString(p.pastaBusca);
    m_q.ParamByName(QStringLiteral("pasta_versao")).setAsString(p.pastaVersao);
    // The id is fixed and not taken from the caller, since the table is meant to hold a single
    // row.
    m_q.ParamByName(QStringLiteral("id_param")).setAsInteger(1);
    m_q.ExecSQL();
    m_q.Close();
}

void ParamNfceSql::altera(const ParamNfce &p)
{
    m_q.setSql(SqlAlteraParamNfce);
    m_q.ParamByName(QStringLiteral("BUSC")).setAsInteger(p.tipoBusca);
    m_q.ParamByName(QStringLiteral("PRSU")).setAsString(p.prefSuf);
    m_q.ParamByName(QStringLiteral("FUSO")).setAsInteger(p.fuso);
    m_q.ParamByName(QStringLiteral("TIPA")).setAsInteger(p.tipoPasta);
    m_q.ParamByName(QStringLiteral("PABU")).setAsString(p.pastaBusca);
    m_q.ParamByName(QStringLiteral("pasta_versao")).setAsString(p.pastaVersao);
    m_q.ExecSQL();
    m_q.Close();
}

ResultadoLog ParamNfceSql::antes(janelas::Alteracoes &alteracoes, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Param_NFCe"), SqlLogParamNfce, CodigoLogParamNfce, {}, antes);
}

ResultadoLog ParamNfceSql::altera(janelas::Alteracoes &alteracoes, const ParamNfce &p, const AntesAlteracao &antes)
{
    // The inner altera(p) is the one-argument overload, not a recursion. The lambda returns true
    // whenever that call comes back, so a failed update can only be signalled by an exception.
    return alteracoes.alteraRegistrando(
        [&]
        {
            altera(p);
            return true;
        },
        antes, SqlLogParamNfce, {}, QStringLiteral(" Cód.ParamNFCeFuso:   Descrição: "));
}
} // namespace gestao
