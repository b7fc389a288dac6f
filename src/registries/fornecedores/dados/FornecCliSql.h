#pragma once

#include "core/ResultadoBanco.h"
#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

// The suppliers/customers statements (table fornecclientes) on a query of their own.
namespace fornecedores
{
using Binds = QList<std::pair<QString, QVariant>>;

// Upper case for the letters a to z only: accented letters stay as typed (the names are searched so).
inline QString maiusculasAz(QString t)
{
    for (QChar &c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return t;
}

inline constexpr int NumColunas = 41; // the record's columns in table order

// The whole record in table order (the grid's columns and the change log's snapshot).
extern const QString SqlRegistro; // :chave

// One row of the look-up list.
struct Resumo
{
    QString cnpj, razao, fantasia, endereco, tipo;
    QStringList linha() const { return {cnpj, razao, fantasia, endereco, tipo}; }
};

class FornecCliSql
{
public:
    explicit FornecCliSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The rows of a select of the 41 columns as the grid shows them (at most `maximo`).
    QList<QStringList> linhas(const QString &sql, const Binds &binds = {}, int maximo = 200);
    // The latest altered records, as the grid shows them: 30 at show, 20 after a save or deletion.
    QList<QStringList> ultimos(int quantos);
    // The record of a key, as grid texts; empty when none.
    QStringList registro(const QString &chave);
    bool existe(const QString &chave);
    // A number registered under either key form: 11-digit CPF or the 14-character padded form.
    bool numeroCadastrado(const QString &digitos);
    // The name of an agreement (table convenios); nullopt when there is none of that id.
    std::optional<QString> convenio(int id);
    // The three reads above answering their failure as a value, for the window says it in a plain box or not at all.
    ResultadoBanco leExiste(const QString &chave, bool &existe);
    ResultadoBanco leNumeroCadastrado(const QString &digitos, bool &cadastrado);
    ResultadoBanco leConvenio(int id, std::optional<QString> &nome);

    // Insert and update take the values by the insert's parameter names.
    void insere(const Binds &valores);
    qint64 altera(const Binds &valores, const QString &chave);
    // Deletes the partner unless a document or registry row uses it; the refusal says where (del_cadastro_001).
    db::FunctionAnswer exclui(const QString &chave);

    QList<Resumo> procuraNumero(const QString &digitos); // either key form
    QList<Resumo> procuraNome(const QString &maiusculas); // names containing the text

private:
    QList<Resumo> resumos();
    db::DbQuery m_q;
};

// The partner `chave` as its alteration starts, for the change log of its save.
ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &chave, AntesAlteracao &antes);
// The update and its change-log rows (against `antes`, `complemento` written with them) in one transaction on the
// central module's connection: kept together or not at all. A refused update raises; a log row that cannot be
// written is answered (the log's text) and nothing is kept.
ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Binds &valores,
                          const QString &chave, const AntesAlteracao &antes, const QString &complemento);
// The deletion and its change-log row (`descricao` of the record `mostrado`) likewise; a refusal answered changes
// nothing, and so does a log row that cannot be written (`log` then holds the log's failure).
db::FunctionAnswer excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &chave,
                                const QString &mostrado, const QString &descricao, ResultadoLog &log);
} // namespace fornecedores
