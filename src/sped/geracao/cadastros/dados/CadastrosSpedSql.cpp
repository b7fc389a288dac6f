/*
 * Reads and writes two single-row tables: the accountant's and the SPED accounts'. The accountant
 * has fixed statements with named parameters, while the accounts' statements are built from the
 * column list the caller passes. The member functions share the one query object m_q, so a result
 * has to be copied out before the next statement is set. For the accounts, antesContas takes the
 * before-image and the logging gravaContas wraps the plain one, both reading the row through the
 * same log statement.
 */
#include "sped/geracao/cadastros/dados/CadastrosSpedSql.h"

#include "core/Meios.h"

namespace sped::geracao
{
namespace
{
const QString ComplementoContas = QStringLiteral("Registro Contas do Sped de Contribuições");
// the one row has no code of its own
const QString CodigoContas = QStringLiteral("1");

// The accounts row as the change log reads it.
QString sqlLogContas(const QStringList &colunas)
{
    return CadastrosSpedSql::sqlContas(colunas) + QStringLiteral(" LIMIT 1");
}

const QString SqlLeContador = QStringLiteral(
    "SELECT cnpj_cpf, tipo_id, nome, endereco, numero, complemento, bairro, cidade, estado, cep, cod_uf, cod_mun, "
    "fones, email, crc, id FROM public.contador WHERE id = 1");
// Uses the same parameter names as the insert below, so one block of bindings serves both; a
// column added to one must be added to the other.
const QString SqlAtualizaContador = QStringLiteral(
    "UPDATE public.contador SET cnpj_cpf = :cnpj_cpf, tipo_id = :tipo_id, nome = :nome, endereco = :endereco, "
    "numero = :numero, complemento = :complemento, bairro = :bairro, cidade = :cidade, estado = :estado, cep = :cep, "
    "cod_uf = :cod_uf, cod_mun = :cod_mun, fones = :fones, email = :email, crc = :crc, id = :id WHERE id = 1");
const QString SqlInsereContador = QStringLiteral(
    "INSERT INTO public.contador (cnpj_cpf, tipo_id, nome, endereco, numero, complemento, bairro, cidade, estado, cep, "
    "cod_uf, cod_mun, fones, email, crc, id) VALUES (:cnpj_cpf, :tipo_id, :nome, :endereco, :numero, :complemento, "
    ":bairro, :cidade, :estado, :cep, :cod_uf, :cod_mun, :fones, :email, :crc, :id)");
} // namespace

std::optional<Contador> CadastrosSpedSql::contador()
{
    m_q.setSql(SqlLeContador);
    m_q.Open();
    if (m_q.Eof())
        return std::nullopt;
    const auto f = [this](const char *c) { return m_q.FieldByName(QString::fromLatin1(c)).AsString(); };
    // Filled by position, in the order the struct declares its fields. Nearly all are strings, so
    // a swapped pair would compile and land in the wrong field.
    Contador c{f("tipo_id"), f("cnpj_cpf"),    f("nome"),   f("endereco"),
               f("numero"),  f("complemento"), f("bairro"), f("cidade"),
               f("estado"),  f("cep"),         f("cod_uf"), f("cod_mun"),
               f("fones"),   f("email"),       f("crc"),    int(m_q.FieldByName(QStringLiteral("id")).AsInteger())};
    m_q.Close();
    return c;
}

void CadastrosSpedSql::gravaContador(const Contador &c, int tipo, bool existe)
{
    // The caller must know from an earlier read whether row 1 exists; it is not checked here.
    m_q.setSql(existe ? SqlAtualizaContador : SqlInsereContador);
    const auto p = [this](const char *nome, const QString &valor)
    { m_q.ParamByName(QString::fromLatin1(nome)).setAsString(valor); };
    // The type comes from the argument, not from c.tipoId, and the id is bound as 1 further down
    // whatever c.id holds.
    m_q.ParamByName(QStringLiteral("tipo_id")).setAsInteger(tipo);
    p("cnpj_cpf", c.cnpjCpf);
    p("nome", c.nome);
    p("endereco", c.endereco);
    p("numero", c.numero);
    p("complemento", c.complemento);
    p("bairro", c.bairro);
    p("cidade", c.cidade);
    p("estado", c.estado);
    p("cep", c.cep);
    p("cod_uf", c.codUf);
    p("cod_mun", c.codMun);
    p("fones", c.fones);
    p("email", c.email);
    p("crc", c.crc);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(1);
    m_q.ExecSQL();
    m_q.Close();
}

QString CadastrosSpedSql::sqlContas(const QStringList &colunas)
{
    // Column names cannot be bound as parameters and go into the text as they are, so they must
    // come from a fixed list and not from typed input.
    return QStringLiteral("SELECT ") + colunas.join(u',') + QStringLiteral(" FROM public.contas_500");
}

QList<QStringList> CadastrosSpedSql::contas(const QStringList &colunas)
{
    QList<QStringList> out;
    m_q.Open(sqlContas(colunas));
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList linha;
        // Read by position, which matches because the statement selects the columns in this same
        // order.
        for (int i = 0; i < colunas.size(); ++i)
            linha << m_q.Fields(i).AsString();
        out << linha;
    }
    m_q.Close();
    return out;
}

qint64 CadastrosSpedSql::gravaContas(const QStringList &colunas, const QStringList &valores)
{
    QStringList sets;
    // Parameters are numbered by position: columns A and B give "A = :p0,B = :p1", and the loop
    // below binds p0 and p1 in step.
    for (int i = 0; i < colunas.size(); ++i)
        sets << colunas[i] + QStringLiteral(" = :p") + QString::number(i);
    // There is no WHERE, so the update reaches every row; this relies on the table holding one.
    m_q.setSql(QStringLiteral("UPDATE public.contas_500 SET ") + sets.join(u','));
    // value(i) gives an empty string when valores is shorter than colunas, so a missing value
    // blanks its column.
    for (int i = 0; i < colunas.size(); ++i)
        m_q.ParamByName(QStringLiteral("p") + QString::number(i)).setAsString(valores.value(i));
    m_q.ExecSQL();
    // Taken before Close, while the query still holds the outcome of the update.
    const qint64 linhas = m_q.RowsAffected();
    m_q.Close();
    return linhas;
}

ResultadoLog CadastrosSpedSql::antesContas(janelas::Alteracoes &alteracoes, const QStringList &colunas,
                                           AntesAlteracao &antes)
{
    // Pass the same columns here and to the later gravaContas, so that the two images can be
    // compared field by field.
    return alteracoes.leAntes(QStringLiteral("Contas_500"), sqlLogContas(colunas), CodigoContas, {}, antes);
}

ResultadoLog CadastrosSpedSql::gravaContas(janelas::Alteracoes &alteracoes, const QStringList &colunas,
                                           const QStringList &valores, const AntesAlteracao &antes)
{
    // The lambda reports false when no row was updated, which tells the change log that there was
    // nothing to alter.
    return alteracoes.alteraRegistrando([&] { return gravaContas(colunas, valores) > 0; }, antes, sqlLogContas(colunas),
                                        {}, ComplementoContas);
}
} // namespace sped::geracao
