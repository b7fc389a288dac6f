#include "registries/lojas/dados/LojasSql.h"

#include "core/Meios.h"


namespace lojas
{
namespace
{
const QString SqlLista = QStringLiteral(
    "SELECT id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, fone, "
    "cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, leitura, gravacao, "
    "coalesce(serie_atual, '000'), coalesce(cd, '0') FROM lojas ORDER BY id_loja");
// Stored forms with punctuation (typed before digits were kept) still count as the same number.
const QString SqlCnpj = QStringLiteral("SELECT cnpj FROM lojas WHERE regexp_replace(cnpj, '[^0-9A-Za-z]', '', 'g') = "
                                       ":valor AND id_loja <> :exceto");
const QString SqlInscricao = QStringLiteral("SELECT inscricao FROM lojas WHERE regexp_replace(inscricao, "
                                            "'[^0-9A-Za-z]', '', 'g') = :valor AND id_loja <> :exceto");
const QString SqlInclui = QStringLiteral(
    "SELECT * FROM ins_loja_usuario_001(:CNPJ, :INSC, :RAZS, :FANT, :ENDE, :NUMW, :COMP, :BAIR, :CIDA, :UFED, :CEPP, "
    ":TELE, :CODU, :CODM, :NUFU, :NUCH, :METR, :REGI, :EMAI, :GERE, :SERI, :SENH, :VALI, :CAMI, :LEIT, :GRAV, :USUA)");
const QString SqlAltera = QStringLiteral(
    "UPDATE lojas SET razao_soc = :RAZA, fantasia = :FANT, endereco = :ENDE, numero = :NUME, complemen = :COMP, "
    "bairro = :BAIR, cidade = :CIDA, uf = :UNIF, cep = :CEPP, fone = :FONE, cod_uf = :CODU, cod_mun = :CODM, "
    "num_func = :NUMF, num_check = :NUMC, metros = :METR, regime = :REGI, email = :EMAI, gerente = :GERE, "
    "leitura = :LEIT, gravacao = :GRAV, serie_atual = :serie_at, cd = :eCD WHERE id_loja = :CODI");
const QString SqlAlteraDocumentos =
    QStringLiteral("UPDATE lojas SET cnpj = :CNPJ, inscricao = :INSC WHERE id_loja = :CODI");
const QString SqlAlteraLinks = QStringLiteral("UPDATE usu_lojas SET cnpj_loja = :CNPJ WHERE id_lojas_fk = :CODI");
const QString SqlDados = QStringLiteral(
    "SELECT id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, fone, "
    "cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, leitura, gravacao FROM lojas "
    "WHERE id_loja = :LOJA");
const QString SqlPastas =
    QStringLiteral("UPDATE lojas SET leitura = :leitura, gravacao = :gravacao WHERE id_loja = :loja");
} // namespace

QString semPontuacao(const QString &texto)
{
    QString out;
    for (QChar c : texto)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            out += c;
    return out;
}

QString normalizaPasta(const QString &pasta)
{
    const QString t = pasta.trimmed();
    return t.isEmpty() || t.endsWith(u'/') ? t : t + u'/';
}

QString LojasSql::sqlRegistro()
{
    return QStringLiteral(
        "SELECT id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, "
        "fone, cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, serie, senhacert, validade, "
        "caminho, leitura, gravacao, serie_atual, cd FROM lojas WHERE id_loja = :id");
}

QList<QStringList> LojasSql::lista()
{
    m_q.setSql(SqlLista);
    m_q.Open();
    QList<QStringList> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList linha;
        for (int c = 0; c < ColunasGrade; ++c)
            linha << m_q.Fields(c).AsString();
        out << linha;
    }
    m_q.Close();
    return out;
}

bool LojasSql::existe(const QString &sql, const QString &valor, int excetoLoja)
{
    m_q.setSql(sql);
    m_q.ParamByName(QStringLiteral("valor")).setAsString(valor);
    m_q.ParamByName(QStringLiteral("exceto")).setAsInteger(excetoLoja);
    m_q.Open();
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

bool LojasSql::cnpjExiste(const QString &cnpj, int excetoLoja)
{
    return existe(SqlCnpj, cnpj, excetoLoja);
}

bool LojasSql::inscricaoExiste(const QString &inscricao, int excetoLoja)
{
    return existe(SqlInscricao, inscricao, excetoLoja);
}

QString LojasSql::inclui(const Loja &l, int usuario)
{
    m_q.setSql(SqlInclui);
    const std::pair<const char *, QString> textos[] = {
        {"CNPJ", l.cnpj},   {"INSC", l.inscricao}, {"RAZS", l.razaoSoc},  {"FANT", l.fantasia}, {"ENDE", l.endereco},
        {"NUMW", l.numero}, {"COMP", l.complemen}, {"BAIR", l.bairro},    {"CIDA", l.cidade},   {"UFED", l.uf},
        {"CEPP", l.cep},    {"TELE", l.fone},      {"CODU", l.codUf},     {"CODM", l.codMun},   {"REGI", l.regime},
        {"EMAI", l.email},  {"GERE", l.gerente},   {"SERI", QString()},   {"SENH", QString()},  {"VALI", QString()},
        {"CAMI", QString()}, {"LEIT", l.leitura},  {"GRAV", l.gravacao}};
    for (const auto &[nome, valor] : textos)
        m_q.ParamByName(QString::fromLatin1(nome)).setAsString(valor);
    m_q.ParamByName(QStringLiteral("NUFU")).setAsInteger(l.numFunc);
    m_q.ParamByName(QStringLiteral("NUCH")).setAsInteger(l.numCheck);
    m_q.ParamByName(QStringLiteral("METR")).setAsInteger(l.metros);
    m_q.ParamByName(QStringLiteral("USUA")).setAsInteger(usuario);
    m_q.Open();
    const QString retorno = m_q.Eof() ? QString() : m_q.FieldByName(QStringLiteral("retorno")).AsString();
    m_q.Close();
    return retorno;
}

qint64 LojasSql::altera(int id, const Loja &l, bool comDocumentos)
{
    m_q.setSql(SqlAltera);
    const std::pair<const char *, QString> textos[] = {
        {"RAZA", l.razaoSoc}, {"FANT", l.fantasia},  {"ENDE", l.endereco}, {"NUME", l.numero},
        {"COMP", l.complemen}, {"BAIR", l.bairro},   {"CIDA", l.cidade},   {"UNIF", l.uf},
        {"CEPP", l.cep},      {"FONE", l.fone},      {"CODU", l.codUf},    {"CODM", l.codMun},
        {"REGI", l.regime},   {"EMAI", l.email},     {"GERE", l.gerente},  {"LEIT", l.leitura},
        {"GRAV", l.gravacao}, {"serie_at", l.serieAtual}, {"eCD", l.cd}};
    for (const auto &[nome, valor] : textos)
        m_q.ParamByName(QString::fromLatin1(nome)).setAsString(valor);
    m_q.ParamByName(QStringLiteral("NUMF")).setAsInteger(l.numFunc);
    m_q.ParamByName(QStringLiteral("NUMC")).setAsInteger(l.numCheck);
    m_q.ParamByName(QStringLiteral("METR")).setAsInteger(l.metros);
    m_q.ParamByName(QStringLiteral("CODI")).setAsInteger(id);
    m_q.ExecSQL();
    const qint64 linhas = m_q.RowsAffected();
    if (!comDocumentos || linhas == 0)
        return linhas;
    for (const QString &sql : {SqlAlteraDocumentos, SqlAlteraLinks})
    {
        m_q.setSql(sql);
        m_q.ParamByName(QStringLiteral("CNPJ")).setAsString(l.cnpj);
        if (sql == SqlAlteraDocumentos)
            m_q.ParamByName(QStringLiteral("INSC")).setAsString(l.inscricao);
        m_q.ParamByName(QStringLiteral("CODI")).setAsInteger(id);
        m_q.ExecSQL();
    }
    return linhas;
}

QStringList LojasSql::dados(int id)
{
    m_q.setSql(SqlDados);
    m_q.ParamByName(QStringLiteral("LOJA")).setAsInteger(id);
    m_q.Open();
    QStringList linha;
    if (!m_q.Eof())
        for (int c = 0; c < m_q.FieldCount(); ++c)
            linha << m_q.Fields(c).AsString();
    m_q.Close();
    return linha;
}

qint64 LojasSql::gravaPastas(int id, const QString &leitura, const QString &gravacao)
{
    m_q.setSql(SqlPastas);
    m_q.ParamByName(QStringLiteral("leitura")).setAsString(leitura);
    m_q.ParamByName(QStringLiteral("gravacao")).setAsString(gravacao);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

ResultadoLog antes(janelas::Alteracoes &alteracoes, int id, const QString &cnpj, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Lojas"), LojasSql::sqlRegistro(), cnpj, {{QStringLiteral("id"), id}},
                              antes);
}

ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, int id, const Loja &l,
                          bool comDocumentos, const AntesAlteracao &antes, const QString &complemento)
{
    return alteracoes.GravaComLog([&] { return LojasSql(banco.conexao()).altera(id, l, comDocumentos) > 0; },
                                  [&]
                                  {
                                      return alteracoes.registraAlteracao(antes, LojasSql::sqlRegistro(), l.cnpj,
                                                                          {{QStringLiteral("id"), id}}, complemento);
                                  });
}
} // namespace lojas
