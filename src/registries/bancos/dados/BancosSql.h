#pragma once

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <QList>
#include <QString>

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
} // namespace bancos
