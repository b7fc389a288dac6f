/*
 * Saves the alteration of a product as a run of SQL statements followed by its change log, both
 * handed to GravaComLog as callbacks. A step marker moves ahead of the statements, so a database
 * error caught at the end can be reported with the step it stopped. The product's update is built
 * from colunasAlteradas, and the caller's values are bound to it by column name. dataGravada
 * stands apart from the save and turns a typed date into its stored form.
 */
#include "catalog/alteracao/GravaAlteracao.h"

#include "core/FuncoesGeraisBase.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QRegularExpression>

namespace catalog::alteracao
{
namespace
{
const QString SqlGrupoFamilia =
    QStringLiteral("UPDATE produtos SET grupo_familia = :grupo WHERE id_produto = :id");
// The picture name stays as stored when none was chosen in the window (:imagem empty).
const QString SqlEcommerce = QStringLiteral(
    "INSERT INTO ecommerce (id_prod_fk, desc_com, desc_img, desc_det, dat_alt_img, id_depsec, dat_alt, dat_exp, "
    "hora_exp) VALUES (:id, :desc_com, CASE WHEN :imagem = '' THEN ' ' ELSE :imagem END, :desc_det, :hoje, "
    ":id_depsec, :hoje, ' ', ' ') "
    "ON CONFLICT (id_prod_fk) DO UPDATE SET desc_com = excluded.desc_com, "
    "desc_img = CASE WHEN :imagem = '' THEN ecommerce.desc_img ELSE excluded.desc_img END, "
    "desc_det = excluded.desc_det, dat_alt_img = excluded.dat_alt_img, id_depsec = excluded.id_depsec, "
    "dat_alt = excluded.dat_alt, dat_exp = ' ', hora_exp = ' '");
// The picture is replaced by a delete and an insert, which works the same whether or not the
// product already had one.
const QString SqlApagaImagem = QStringLiteral("DELETE FROM imagens WHERE id_prod_fk = :id");
const QString SqlInsereImagem = QStringLiteral("INSERT INTO imagens (id_prod_fk, imagem) VALUES (:id, :imagem)");

// Blank text is stored as a single space, the same filler the web-shop statement uses for its
// empty columns. Other text comes back as it is, outer spaces included.
QString branco(const QString &t)
{
    return t.trimmed().isEmpty() ? QStringLiteral(" ") : t;
}

// Each column name also serves as its parameter name, as in "ativo = :ativo", so the caller's list
// must carry a value for every name in colunasAlteradas. The key has a parameter of its own,
// :id_chave.
QString sqlProduto()
{
    QStringList sets;
    for (const QString &c : colunasAlteradas())
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE produtos SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE id_produto = :id_chave");
}

// The before-image the change log compares with is this product's row, taken when its window opened.
bool temFoto(const AntesAlteracao &antes, qint64 id)
{
    // The column count is tested before the first column is read, so an empty before-image fails
    // here instead of being indexed. When any test fails the product is still saved, but its
    // change log is left out.
    return antes.tabela.compare(QStringLiteral("Produtos"), Qt::CaseInsensitive) == 0 &&
           int(antes.colunas.size()) == NumColunasProdutos && antes.colunas[0].first == u"id_produto" &&
           antes.colunas[0].second.trimmed() == QString::number(id);
}
} // namespace

const QStringList &colunasAlteradas()
{
    // Every column of the row but the key and those the alteration never writes.
    static const QStringList c = [] {
        // Built once, on the first call, and kept in the order of ColunasProdutos. Removing a name
        // that is not in the list does nothing and gives no error, so a renamed column would slip
        // back into the update unless its name is changed here too.
        QStringList l = ColunasProdutos;
        for (const char *fora : {"id_produto", "ativo", "u_venda", "u_compra", "custoper"})
            l.removeAll(QString::fromLatin1(fora));
        return l;
    }();
    return c;
}

std::optional<QString> dataGravada(const QString &campo, const QDate &hoje)
{
    const QString t = campo.trimmed();
    // An untouched "  /  /  " trims to "/  /", four characters, and so counts as no date. The
    // result is then an empty text, which the caller must tell apart from nullopt, the answer for
    // a date that can't be read.
    if (t.size() <= 4)
        return QString();
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})?$)"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // With today in 2025, "05/03/" is read as 2025, "05/03/24" as 2024 and "05/03/1999" as 1999.
    int ano = hoje.year();
    if (m.capturedLength(3) == 2)
        ano = 2000 + m.captured(3).toInt();
    else if (m.capturedLength(3) == 4)
        ano = m.captured(3).toInt();
    // The expression checks only the number of digits, so "31/02/24" gets this far and is turned
    // down by QDate.
    const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return TFuncGeraisBase::Dat_Car(d);
}

// Runs the whole save and answers with the step reached on failure, or Gravado. Only a DbError is
// turned into a result; any other exception passes on to the caller.
ResultadoAlteracao gravaAlteracao(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Alteracao &a)
{
    ResultadoAlteracao r;
    // Declared outside the try block and changed through the callback's reference capture, so the
    // catch below still knows which step was running.
    ResultadoAlteracao::Etapa etapa = ResultadoAlteracao::Produto;
    db::DbConnection &conexao = banco.conexao();
    const bool log = a.registraLog && temFoto(a.antes, a.id);
    ResultadoLog resposta;
    try
    {
        resposta = alteracoes.GravaComLog(
            [&]
            {
                db::DbQuery q(&conexao);
                q.setSql(sqlProduto());
                for (const auto &[coluna, valor] : a.produto)
                    q.ParamByName(coluna).setValue(valor);
                q.ParamByName(QStringLiteral("id_chave")).setAsInteger(a.id);
                q.ExecSQL();

                etapa = ResultadoAlteracao::Ecommerce;
                if (a.ecommerce)
                {
                    q.setSql(SqlEcommerce);
                    q.ParamByName(QStringLiteral("id")).setAsInteger(a.id);
                    q.ParamByName(QStringLiteral("desc_com")).setAsString(branco(a.web.descricao.left(40)));
                    // An empty name is meaningful to the statement: it keeps the stored picture
                    // name on an update and writes a space on an insert.
                    q.ParamByName(QStringLiteral("imagem")).setAsString(a.web.imagem.trimmed());
                    q.ParamByName(QStringLiteral("desc_det")).setAsString(branco(a.web.detalhe));
                    q.ParamByName(QStringLiteral("hoje")).setAsString(a.hoje);
                    // A code shorter than six characters is stored as a space and a longer one is
                    // cut: "12345" gives " " and "12345678" gives "123456".
                    q.ParamByName(QStringLiteral("id_depsec"))
                        .setAsString(a.web.depSec.trimmed().size() < 6 ? QStringLiteral(" ")
                                                                        : a.web.depSec.trimmed().left(6));
                    q.ExecSQL();
                }

                etapa = ResultadoAlteracao::Familia;
                if (a.grupoFamilia)
                    for (const inclusao::MembroFamilia &m : a.membros)
                    {
                        q.setSql(SqlGrupoFamilia);
                        q.ParamByName(QStringLiteral("grupo"))
                            .setAsString(m.grupo ? QStringLiteral("1") : QStringLiteral("0"));
                        q.ParamByName(QStringLiteral("id")).setAsInteger(m.id);
                        q.ExecSQL();
                    }

                if (!a.imagem.isEmpty())
                {
                    etapa = ResultadoAlteracao::ApagaImagem;
                    q.setSql(SqlApagaImagem);
                    q.ParamByName(QStringLiteral("id")).setAsInteger(a.id);
                    q.ExecSQL();
                    etapa = ResultadoAlteracao::Imagem;
                    q.setSql(SqlInsereImagem);
                    q.ParamByName(QStringLiteral("id")).setAsInteger(a.id);
                    q.ParamByName(QStringLiteral("imagem")).setValue(a.imagem);
                    q.ExecSQL();
                }

                etapa = ResultadoAlteracao::Extra;
                for (size_t i = 0; i < a.extras.size(); ++i)
                {
                    // Set before the step runs, so a failure names the right one. After a full
                    // success it still holds the last index, so it has meaning only when the step
                    // reported is Extra.
                    r.extra = int(i);
                    a.extras[i].grava(conexao);
                }
                // Moved on before the callback returns, so a database error raised from here on is
                // reported as the log's and not as the last statement's.
                etapa = ResultadoAlteracao::Log;
                return true;
            },
            [&]
            {
                ResultadoLog resultado;
                if (log)
                    resultado = alteracoes.registraAlteracao(a.antes, SqlRegistroProduto, QString::number(a.id),
                                                             {{QStringLiteral("id"), a.id}}, a.complemento);
                // The extra logs follow the product's in list order, and the first one that fails
                // stops those after it.
                for (const PassoExtra &p : a.extras)
                    if (resultado && p.registra)
                        resultado = p.registra(alteracoes);
                return resultado;
            });
    }
    catch (const db::DbError &e)
    {
        r.etapa = etapa;
        r.erro = modulo::textoErro(e).trimmed();
        return r;
    }
    // A log can also fail by its answer, without an exception. That case is reported as the Log
    // step with the answer's own text.
    if (!resposta)
    {
        r.etapa = ResultadoAlteracao::Log;
        r.erro = resposta.texto;
    }
    return r;
}
} // namespace catalog::alteracao
