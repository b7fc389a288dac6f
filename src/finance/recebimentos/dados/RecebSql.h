#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
}

// The reads and writes of the receivable windows, on a query of their own. Every value is bound; the server functions
// answer "OK" or the reason.
namespace finance::recebimentos
{
// A new receivable title as ins_titreceber_001 takes it.
struct NovoTitulo
{
    QString cnpj, nota, serie, parcela, vencto, receita, dataAlt, hora, usuario, obs;
    Money valor;
    int loja = 0;
};

// What the alteration of a title changes.
struct AlteraTitulo
{
    int id = 0;
    QString vencto, receita, dataAlt, hora, usuario, obs;
    Money valor;
};

class RecebSql
{
public:
    explicit RecebSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The 18 grid cells of the 25 newest receivable titles, newest first; with `id` > 0, of that title alone.
    QList<QStringList> titulos(int id = 0);
    // "code - text" of every revenue category.
    QStringList receitas();
    // Whether any title, payable or receivable, has the key.
    bool chaveUsada(const QString &cnpj, const QString &nota, const QString &serie, const QString &parcela);
    db::FunctionAnswer insere(const NovoTitulo &t); // ins_titreceber_001: saved on "OK", otherwise its reason
    // The title and its note, only while it is an open hand-typed receivable without a receipt; false when the
    // title is not (any more) such a title, and nothing changed.
    bool altera(const AlteraTitulo &t);
    // The title `codigo` as it stands: the before-image its alteration's change log compares with.
    static ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes);
    // altera(t) and the change-log rows against `antes`, under `codigo`, in one transaction: nothing() when the
    // title is not such a title any more, nothing kept when the log refuses.
    ResultadoLog altera(janelas::Alteracoes &alteracoes, const AlteraTitulo &t, const QString &codigo,
                        const AntesAlteracao &antes, const QString &complemento);
    // Deletes the title and its note on the same terms, inside the caller's transaction.
    bool exclui(int id);
    // The same in a transaction of its own: both go, or neither.
    bool excluiTitulo(int id);

    // ins_recebdiv_001's ten, ins_rececli_001's sixteen and ins_estorno_002's seven arguments, in their order (the
    // last of a reversal: the amount received as the window read it).
    db::FunctionAnswer recebeLote(const QStringList &args);
    db::FunctionAnswer recebeCliente(const QStringList &args);
    db::FunctionAnswer estorna(const QStringList &args);

private:
    db::DbQuery m_q;
};

// The statement the change log reads a title with (every column, in table order), id bound as :id.
extern const QString SqlRegistroParcela;
} // namespace finance::recebimentos
