#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <QList>
#include <QString>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

// The bank accounts' statements (table bancos) on a query of their own.
namespace bancos
{
struct Conta
{
    QString id; // bank (4) "." agency (5) "." account (11)
    QString banco;
    QString nomeBanco;
    QString agencia;
    QString nomeAgencia;
    QString conta;
    QString debito;
    QString credito;
    QString tipoDoc;
};

// The 22-character key of an account from its three codes, each left-padded with zeros.
QString chave(const QString &banco, const QString &agencia, const QString &conta);

class BancosSql
{
public:
    explicit BancosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    QList<Conta> lista();                      // every account by key
    QList<Conta> doBanco(const QString &banco); // rows of one bank code
    QList<Conta> daAgencia(const QString &banco, const QString &agencia);
    QList<Conta> daConta(const QString &conta); // an account number under any bank and agency
    QList<Conta> porNome(const QString &nome);  // bank name holds the text (upper case), by agency and account
    bool le(const QString &id, Conta &c);
    bool existe(const QString &id);
    void inclui(const Conta &c);
    qint64 altera(const Conta &c);
    // Deletes the account unless a title, statement, cheque book or cheque uses it; the refusal says where.
    db::FunctionAnswer exclui(const QString &id);
    static QString sqlRegistro(); // the whole row by :id, for the change log

private:
    QList<Conta> linhas();
    db::DbQuery m_q;
};

// The change log of an account, under its bank code `banco`: the record as its alteration starts; the update and
// its rows (`complemento` with them) in one transaction, nothing kept when a row cannot be written (the log's
// failure answered; a refused update raises; no row updated answers nothing); the deletion and its row likewise
// (`recusa` the deletion's refusal, which changes nothing).
ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &id, const QString &banco, AntesAlteracao &antes);
ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Conta &c,
                          const AntesAlteracao &antes, const QString &complemento);
ResultadoLog excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &id,
                          const QString &codigo, const QString &descricao, db::FunctionAnswer &recusa);
} // namespace bancos
