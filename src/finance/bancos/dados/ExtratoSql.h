#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <optional>

namespace janelas
{
class Alteracoes;
}

// Statements of the bank-movement windows: history codes, bank links, account and category checks, manual
// movements, cheque books and leaves.
namespace extrato
{
struct Lancto
{
    QString id;
    QString descricao;
};

struct Link
{
    QString banco, nomeBanco, idLanctoBc, descBco, idLanctoFk, descLancto, tipo;
};

// A manual movement: one row of bco_extrato that settles no title.
struct Movimento
{
    QString banco, agencia, conta, doc, datamov;
    Money valor;
    QString desprec, tp, tipo, codlan, obs;
    int idloja = 0;
};

// The names of a registered account's bank and agency.
struct NomesConta
{
    QString banco, agencia;
};

// A movement from one account to another, both sides written by one server function.
// A movement written: its id, or why nothing was (the account not registered).
struct Lancado
{
    QString id;
    QString recusa;
};

struct MovimentoPar
{
    QString banco1, agencia1, conta1, datamov1, doc1;
    Money valor1;
    QString desprec1, codlan1, obs1;
    int idloja1 = 0;
    QString banco2, agencia2, conta2, desprec2, codlan2, obs2;
};

// Category charts the entry windows check a typed category against.
enum class Plano
{
    Receitas,
    Despesas
};

class ExtratoSql
{
public:
    explicit ExtratoSql(db::DbConnection &conexao);

    QList<Lancto> lanctosPorDescricao();
    QList<Lancto> lanctosPorCodigo();
    std::optional<QString> lancto(const QString &id);
    void incluiLancto(const QString &id, const QString &descricao);
    void alteraLancto(const QString &id, const QString &descricao);

    QList<Link> links();
    // One bank's links by their description, as the link look-up lists them (banco, nomeBanco left empty).
    QList<Link> linksDoBanco(const QString &banco);
    bool linkExiste(const QString &idLink);
    void incluiLink(const Link &l);
    void alteraLink(const Link &l);
    void excluiLink(const QString &idLink);
    // The link deleted and its change-log row written, in one transaction; nothing kept when the log refuses.
    ResultadoLog excluiLink(janelas::Alteracoes &alteracoes, const Link &l);
    bool bancoTemLink(const QString &banco);

    std::optional<QString> nomeBanco(const QString &banco);
    std::optional<QString> nomeAgencia(const QString &banco, const QString &agencia);
    std::optional<NomesConta> nomesConta(const QString &banco, const QString &agencia, const QString &conta);
    std::optional<QString> categoria(Plano plano, const QString &id);

    // Writes the movement, its account locked by the same statement; answers its id_extrato, or the refusal of
    // an account not registered (nothing written).
    Lancado insereMovimento(const Movimento &m);

private:
    db::DbQuery m_q;
};

// Runs `funcao`, the window's own server function for the pair; done when it answers "OK" (blanks around it
// allowed), otherwise its reason as it came (a null text when it answered none).
db::FunctionAnswer lancaPar(db::DbConnection &conexao, const QString &funcao, const MovimentoPar &m);
} // namespace extrato
