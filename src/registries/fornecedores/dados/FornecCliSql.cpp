#include "registries/fornecedores/dados/FornecCliSql.h"

#include "core/Meios.h"
#include "core/ResultadoDe.h"
#include "registries/comum/Exclusao.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlParams.h"
#include "platform/sys/BrFormat.h"

#include <QDate>

namespace fornecedores
{
namespace
{
const QString Colunas = QStringLiteral(
    "id_cnpj, inscricao, razaosocial, fantasia, contato, tip_icms, email, endereco, numero, complemento, bairro, "
    "cidade, estado, cep, cod_uf, cod_mun, fones, observacoes, pr1, pr2, pr3, pr4, pr5, cc_cr_efe, cc_db_efe, "
    "cc_cr_aqui, cc_db_aqui, cd_despesa, tipo_id, data_cad, data_alt, crt, ddd, celular, clifunc, limite, "
    "consumido, conv1, conv2, conv3, tipcli");

QString parametros(bool comChave)
{
    QStringList out;
    for (const QString &c : Colunas.split(QStringLiteral(", ")))
        if (comChave || (c != u"id_cnpj" && c != u"data_cad"))
            out << (comChave ? QStringLiteral(":") + c : c + QStringLiteral(" = :") + c);
    return out.join(QStringLiteral(", "));
}

const QString SqlInsere =
    QStringLiteral("INSERT INTO fornecclientes (") + Colunas + QStringLiteral(") VALUES (") + parametros(true) + u')';
const QString SqlAltera =
    QStringLiteral("UPDATE fornecclientes SET ") + parametros(false) + QStringLiteral(" WHERE id_cnpj = :idli");
const QString SqlExiste = QStringLiteral("SELECT id_cnpj FROM fornecclientes WHERE id_cnpj = :chave");
// A CPF is stored under its 11 digits; other readers pad it to 14.
// A CPF is stored under its 11 digits; other readers pad it to 14: a number matches in either form.
const QString FormasDoNumero = QStringLiteral(
    "id_cnpj IN (SELECT f FROM (SELECT CAST(:digitos AS text) AS t, ltrim(CAST(:digitos AS text), '0') AS d) n, "
    "LATERAL (VALUES (n.t), (lpad(n.d, 14, '0')), (CASE WHEN length(n.d) <= 11 THEN lpad(n.d, 11, '0') END)) v(f))");
const QString SqlConvenio = QStringLiteral("SELECT id_convenio, desc_conv FROM convenios WHERE id_convenio = :id");
const QString SqlNumero = QStringLiteral("SELECT id_cnpj FROM fornecclientes WHERE ") + FormasDoNumero;
const QString SqlResumo =
    QStringLiteral("SELECT id_cnpj, razaosocial, fantasia, endereco, tipo_id FROM fornecclientes WHERE ");
const QString SqlResumoNumero = SqlResumo + FormasDoNumero;
const QString SqlResumoNome = SqlResumo + QStringLiteral("upper(razaosocial) LIKE :padrao ESCAPE '\\'");

const QString FormatoValor = QStringLiteral("###,###,##0.00");
} // namespace

const QString SqlRegistro =
    QStringLiteral("SELECT ") + Colunas + QStringLiteral(" FROM fornecclientes WHERE id_cnpj = :chave");
const QString SqlUltimos = QStringLiteral("SELECT * FROM fornecclientes ORDER BY data_alt DESC LIMIT :quantos");

QList<QStringList> FornecCliSql::ultimos(int quantos)
{
    return linhas(SqlUltimos, {{QStringLiteral("quantos"), quantos}});
}

QList<QStringList> FornecCliSql::linhas(const QString &sql, const Binds &binds, int maximo)
{
    m_q.setSql(sql);
    for (const auto &[nome, valor] : binds)
        m_q.ParamByName(nome).setValue(valor);
    m_q.Open();
    QList<QStringList> out;
    for (; !m_q.Eof() && out.size() < maximo; m_q.Next())
    {
        QStringList linha;
        for (int c = 0; c < NumColunas && c < m_q.FieldCount(); ++c)
        {
            const db::DbField f = m_q.Fields(c);
            if (c == 29 || c == 30)
                linha << (f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
            else if (c == 31)
                linha << QString::number(f.IsNull() ? 0 : f.AsInteger());
            else if (c == 35 || c == 36)
                linha << br::formatFloat(FormatoValor, f.IsNull() ? Money() : f.AsCurrency());
            else
                linha << f.AsString();
        }
        out << linha;
    }
    m_q.Close();
    return out;
}

QStringList FornecCliSql::registro(const QString &chave)
{
    const QList<QStringList> l = linhas(SqlRegistro, {{QStringLiteral("chave"), chave}}, 1);
    return l.isEmpty() ? QStringList() : l.first();
}

bool FornecCliSql::existe(const QString &chave)
{
    m_q.setSql(SqlExiste);
    m_q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    m_q.Open();
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

bool FornecCliSql::numeroCadastrado(const QString &digitos)
{
    m_q.setSql(SqlNumero);
    m_q.ParamByName(QStringLiteral("digitos")).setAsString(digitos);
    m_q.Open();
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

std::optional<QString> FornecCliSql::convenio(int id)
{
    m_q.setSql(SqlConvenio);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    std::optional<QString> nome;
    if (!m_q.Eof())
        nome = m_q.Fields(1).AsString();
    m_q.Close();
    return nome;
}

void FornecCliSql::insere(const Binds &valores)
{
    m_q.setSql(SqlInsere);
    for (const auto &[nome, valor] : valores)
        m_q.ParamByName(nome).setValue(valor);
    m_q.ExecSQL();
}

qint64 FornecCliSql::altera(const Binds &valores, const QString &chave)
{
    m_q.setSql(SqlAltera);
    for (const auto &[nome, valor] : valores)
        if (nome != u"id_cnpj" && nome != u"data_cad")
            m_q.ParamByName(nome).setValue(valor);
    m_q.ParamByName(QStringLiteral("idli")).setAsString(chave);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

db::FunctionAnswer FornecCliSql::exclui(const QString &chave)
{
    return registros::excluiCadastro(*m_q.connection(), QStringLiteral("fornecclientes"), chave);
}

QList<Resumo> FornecCliSql::resumos()
{
    QList<Resumo> out;
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
    {
        const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
        out.append({f(0), f(1), f(2), f(3), f(4)});
    }
    m_q.Close();
    return out;
}

QList<Resumo> FornecCliSql::procuraNumero(const QString &digitos)
{
    m_q.setSql(SqlResumoNumero);
    m_q.ParamByName(QStringLiteral("digitos")).setAsString(digitos);
    return resumos();
}

QList<Resumo> FornecCliSql::procuraNome(const QString &maiusculas)
{
    m_q.setSql(SqlResumoNome);
    m_q.ParamByName(QStringLiteral("padrao")).setAsString(db::likeContaining(maiusculas));
    return resumos();
}

ResultadoBanco FornecCliSql::leExiste(const QString &chave, bool &existe)
{
    return resultadoDe([&] { existe = this->existe(chave); });
}

ResultadoBanco FornecCliSql::leNumeroCadastrado(const QString &digitos, bool &cadastrado)
{
    return resultadoDe([&] { cadastrado = numeroCadastrado(digitos); });
}

ResultadoBanco FornecCliSql::leConvenio(int id, std::optional<QString> &nome)
{
    return resultadoDe([&] { nome = convenio(id); });
}
ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &chave, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("FornecClientes"), SqlRegistro, chave, {{QStringLiteral("chave"), chave}},
                              antes);
}

ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Binds &valores,
                          const QString &chave, const AntesAlteracao &antes, const QString &complemento)
{
    return alteracoes.alteraRegistrando(
        [&]
        {
            // logged whatever the count of rows it wrote
            FornecCliSql(banco.conexao()).altera(valores, chave);
            return true;
        },
        antes, SqlRegistro, {{QStringLiteral("chave"), chave}}, complemento);
}

db::FunctionAnswer excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &chave,
                                const QString &mostrado, const QString &descricao, ResultadoLog &log)
{
    db::FunctionAnswer recusa;
    log = alteracoes.excluiRegistrando([&] { return bool(recusa = FornecCliSql(banco.conexao()).exclui(chave)); },
                                       QStringLiteral("FornecClientes"), mostrado, descricao);
    return recusa;
}
} // namespace fornecedores
