/*
 * Reads and writes the certificate columns of public.lojas through one query object per instance.
 * A method puts its own statement on that query, reads or writes, and closes it, so two methods
 * can't have rows open at the same time. The certificate write exists in two forms: the plain one
 * runs the UPDATE alone, and the logged one passes that same UPDATE to the change-log helper,
 * together with a before-image that antes() must have filled first.
 */
#include "invoicing/gestao/dados/CertificadosSql.h"

#include "core/Meios.h"
#include "platform/db/DbError.h"

namespace gestao
{
namespace
{
// lojas() hands these columns out by position, so their order is part of its contract: a column
// put in the middle shifts every field after it for the callers.
const QString SqlLojasCertificados =
    QStringLiteral("SELECT id_loja,cnpj,fantasia,serie,senhacert,validade,caminho FROM public.lojas order by id_loja;");
// The store record the change log reads, the password's text left out.
const QString SqlLogLojaCertificado = QStringLiteral(
    "SELECT id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, fone, "
    "cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, serie, ''::text AS senhacert, validade, "
    "caminho, leitura, gravacao, serie_atual, cd FROM public.lojas WHERE cnpj = :cnpj;");
// Keyed by id_loja, while the change log finds the same store by CNPJ.
const QString SqlGravaCertificado =
    QStringLiteral("UPDATE public.lojas SET serie=:serie,senhacert=:senhacert,validade=:validade,caminho=:caminho "
                   "WHERE id_loja=:loja;");
// The log's store SELECT leaves the password's text out, so comparing before and after can't
// reveal a new password. This separate row tells of it, with a fixed 'Alterada' where the old and
// new values would go.
const QString SqlLogSenhaCertificado = QStringLiteral(
    "INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, complemento) "
    "VALUES (:dat, :hora, 'Lojas', :usuario, 'Alterada', 'senhacert', 'A', :codigo, :complemento)");
const QString SqlConfNFe = QStringLiteral("SELECT ssllib FROM public.conf_nfe ORDER BY tipreg limit 1;");
const QString SqlSenhaGuardada = QStringLiteral("SELECT senhacert FROM public.lojas WHERE id_loja = :loja");
} // namespace

QList<QStringList> CertificadosSql::lojas()
{
    QList<QStringList> out;
    m_q.Open(SqlLojasCertificados);
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        for (int i = 0; i < 7; ++i)
            l << m_q.Fields(i).AsString();
        out << l;
    }
    m_q.Close();
    return out;
}

bool CertificadosSql::temConfiguracao()
{
    m_q.Open(SqlConfNFe);
    const bool tem = !m_q.Eof();
    m_q.Close();
    return tem;
}

QString CertificadosSql::senhaGuardada(int loja)
{
    // an unreadable password reads as none: the window then shows an empty field
    try
    {
        m_q.setSql(SqlSenhaGuardada);
        m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
        m_q.Open();
        // An unknown store gives the same empty answer as a failed read, so callers can't tell the
        // two apart.
        const QString senha = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
        m_q.Close();
        return senha;
    }
    catch (const db::DbError &)
    {
        return {};
    }
}

void CertificadosSql::grava(int loja, const QString &serie, const QString &senhaCifrada, const QString &validade,
                            const QString &caminho)
{
    m_q.setSql(SqlGravaCertificado);
    m_q.ParamByName(QStringLiteral("serie")).setAsString(serie);
    m_q.ParamByName(QStringLiteral("senhacert")).setAsString(senhaCifrada);
    m_q.ParamByName(QStringLiteral("validade")).setAsString(validade);
    m_q.ParamByName(QStringLiteral("caminho")).setAsString(caminho);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ExecSQL();
    m_q.Close();
}

ResultadoLog CertificadosSql::antes(janelas::Alteracoes &alteracoes, const QString &cnpj, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Lojas"), SqlLogLojaCertificado, cnpj, {{QStringLiteral("cnpj"), cnpj}},
                              antes);
}

ResultadoLog CertificadosSql::grava(janelas::Alteracoes &alteracoes, const Certificado &c, const QString &cnpj,
                                    const AntesAlteracao &antes, const QString &complemento)
{
    // The UPDATE runs inside the helper's call, so that it shares the log's transaction. c.loja
    // and cnpj must name the same store, and cnpj must be the one `antes` was read with; otherwise
    // the log compares two different stores.
    return alteracoes.alteraRegistrando(
        [&]
        {
            grava(c.loja, c.serie, c.senhaCifrada, c.validade, c.caminho);
            return true;
        },
        antes, SqlLogLojaCertificado, {{QStringLiteral("cnpj"), cnpj}}, complemento);
}

void CertificadosSql::registraTrocaSenha(const TrocaSenha &t)
{
    m_q.setSql(SqlLogSenhaCertificado);
    m_q.ParamByName(QStringLiteral("dat")).setAsString(t.data);
    m_q.ParamByName(QStringLiteral("hora")).setAsString(t.hora);
    m_q.ParamByName(QStringLiteral("usuario")).setAsString(t.usuario);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(t.codigo);
    m_q.ParamByName(QStringLiteral("complemento")).setAsString(t.complemento);
    m_q.ExecSQL();
    m_q.Close();
}
} // namespace gestao
