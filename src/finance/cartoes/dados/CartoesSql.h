#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace janelas
{
class Alteracoes;
class Banco;
class Leituras;
} // namespace janelas

// The statements of the card windows: the operators' registry, the settlement of card titles and the closing of
// a register's day. Every value is bound; the server functions answer "OK" or the reason.
namespace finance::cartoes
{
using Valores = QList<std::pair<QString, QVariant>>;

// The operator's whole row by `:id`, as the change log reads it.
extern const QString SqlRegistroCartao;
// The operator columns the registry window writes, in order.
extern const QStringList ColunasCartoes;

struct CartaoExclusao
{
    QString descricao;
    bool temTitulos = false; // titles keep the operator's id
};

// The account a selection of titles is settled into.
struct ContaBaixa
{
    QString banco, agencia, conta;
};

// One selected title: its settlement and its line in the bank statement.
struct TituloBaixa
{
    int idParc = 0;
    QString doc, data, despRec, cnpj, nota, serie, codlan, obs;
    Money liquido;
    Money valor; // the title's value as the window read it: a title changed since is not settled
    int idLoja = 0;
};

// The settlement account of the day's leftovers and shortages (par_sobrafalta, parameter 8).
struct ContaSobraFalta
{
    QString banco, agencia, conta, nomeBanco, nomeAgencia, receita, despesa;
};

struct Finalizadora
{
    QString descricao, qtde;
    Money total;
};

struct CartaoFechamento
{
    QString id, descricao, diaSemana;
    Money taxa;
    QStringList resto; // banco .. cartao: the eleven columns after dia_semana in the statement's order
};

class CartoesSql
{
public:
    explicit CartoesSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The registry's list: 18 columns each, by description.
    QList<QStringList> lista();
    QString observacao(int id);
    bool descricaoExiste(const QString &descricao);
    void insere(const Valores &valores);
    bool altera(int id, const Valores &valores); // false: no row had the id
    std::optional<CartaoExclusao> paraExclusao(int id);
    bool exclui(int id); // false: gone, or titles name it
    // The operator's row read for the change log, then changed and its log rows written, in one transaction:
    // nothing() when no row had the id, nothing kept when the log refuses. A row that cannot be read raises a
    // DbError, nothing changed.
    ResultadoLog altera(janelas::Alteracoes &alteracoes, const QString &id, const Valores &valores);
    // The operator deleted and its change-log row written, in one transaction; nothing() as exclui(id).
    ResultadoLog exclui(janelas::Alteracoes &alteracoes, const QString &id, const QString &descricao);

    // ins_recebcar_001's five arguments, in their order.
    db::FunctionAnswer recebe(const QStringList &args);

    // Lote titles at a time in one transaction; `feitos` hears the count after each lot. False, nothing kept,
    // when a title was settled, or its value changed, meanwhile by another workstation.
    bool baixa(const ContaBaixa &conta, const QList<TituloBaixa> &titulos, const std::function<void(int)> &feitos);

    std::optional<ContaSobraFalta> contaSobraFalta();
    QList<Finalizadora> finalizadoras(const QString &chave); // id_finaliza LIKE chave
    bool caixaFechado(const QString &chave, const QString &pdv);
    QList<CartaoFechamento> cartoes();
    QList<std::pair<QString, Money>> tef(int loja, const QString &data, const QString &pdv);
    std::optional<Money> venda(int loja, const QString &data, const QString &pdv);
    bool lojaExiste(int loja);

private:
    db::DbQuery m_q;
};

// ins_fechafim_001 with its sixteen named arguments, on the central module's query: the function's answer, "OK"
// when the day was registered. A failure to open raises a DbError worded as OpenQry words it.
db::FunctionAnswer fechaDia(janelas::Banco &banco, janelas::Leituras &leituras, const Valores &argumentos);
} // namespace finance::cartoes
