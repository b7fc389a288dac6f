#pragma once

#include "core/ResultadoLog.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
}
struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
}

namespace purchasing
{
struct Comprador
{
    QString id, nome, codUsuario, email;
    Money limite;
};
// An id with its description: a product line, or a product of a line.
struct ItemLista
{
    QString id, descricao;
};

// The buyers registry's statements, every value bound.
class CompradoresSql
{
public:
    explicit CompradoresSql(db::DbConnection &conn) : m_conn(conn) {}

    QList<Comprador> lista();
    // A buyer already holds the user code or the e-mail (exact texts).
    bool codigoOuEmailUsado(const QString &codigo, const QString &email);
    // False when another workstation took the code or the e-mail meanwhile (a unique key).
    bool inclui(const QString &nome, const QString &codigo, const QString &senha, Money limite,
                const QString &email);
    qint64 altera(qint64 id, const QString &nome, Money limite, const QString &email);
    // `senha` is the stored form (senhausuario::gera).
    qint64 alteraSenha(qint64 id, const QString &senha);
    // The buyer as it stands: the before-image its alteration or password change logs against.
    static ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &id, AntesAlteracao &antes);
    // altera / alteraSenha and the change-log rows against `antes`, in one transaction: nothing() when the buyer
    // is gone, nothing kept when the log refuses. A password change logs a stand-in, never the digest.
    ResultadoLog altera(janelas::Alteracoes &alteracoes, const QString &id, const QString &nome, Money limite,
                        const QString &email, const AntesAlteracao &antes, const QString &complemento);
    ResultadoLog alteraSenha(janelas::Alteracoes &alteracoes, const QString &id, const QString &senha,
                             const AntesAlteracao &antes, const QString &complemento);
    // Deletes through the server function; its answer ("Ok" when deleted).
    QString exclui(const QString &id);

    QList<ItemLista> linhas();
    QList<ItemLista> linhasDoComprador(qint64 comprador);
    QList<ItemLista> produtosDaLinha(qint64 linha);
    bool vinculoExiste(qint64 linha, qint64 comprador);
    // False when the link exists already (made meanwhile by another workstation).
    bool vincula(qint64 linha, qint64 comprador);
    void desvincula(qint64 linha, qint64 comprador);

    // The row as the change log reads it, the password column replaced by `senha` so no digest reaches the log.
    static const QString SqlLog;

private:
    db::DbConnection &m_conn;
};
} // namespace purchasing
