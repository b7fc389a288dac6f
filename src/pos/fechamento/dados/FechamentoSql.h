#pragma once

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace janelas
{
class Leituras;
}

// The cashier closing's statements: the cards, the closing itself and its receivables; the store a terminal's
// summary reads.
namespace fechamento::sql
{
struct Cartao
{
    // id_cartao, desc_cart, taxa, dia_semana, banco, agencia, conta, cod_receita, cc_credpr, cc_debipr,
    // cc_credef, cc_debief, vencimento, id_loja_fk, cartao: text, without surrounding blanks
    QStringList colunas;
    Money taxa;
    QString coluna(const char *nome) const;
};
// Every card by description. Throws db::DbError.
QList<Cartao> cartoes(db::DbConnection &conn);

using Binds = QList<std::pair<QString, QVariant>>;
// ins_fechaop_001 with its named values; its answer text (empty without a row).
QString fechaOperador(db::DbConnection &conn, const Binds &valores);

// The receivables of the closing, written a batch at a time on one prepared statement.
class Parcelas
{
public:
    explicit Parcelas(db::DbConnection &conn);
    // One batch: every row one JSON object of the receivable's columns.
    void grava(const QJsonArray &linhas);

private:
    db::DbQuery m_q;
};

// The closing and its receivables in one transaction: a refusal of ins_fechaop_001 or a failure anywhere leaves
// nothing written. Each batch is the JSON rows of Parcelas::grava; `gravadas` hears the rows written so far, 0 once
// the closing is accepted and before the first batch.
db::FunctionAnswer fecha(db::DbConnection &conn, const Binds &valores, const QList<QJsonArray> &lotes,
                         const std::function<void(qsizetype)> &gravadas);

// The reads below go through the central module's Acesso_Sql. A read that fails throws db::DbError with the
// facade's text; one the windows tell alike when it finds no row throws it with no text (SQLSTATE 02000).

// The store's CNPJ and its terminals' reading and recording folders (tag "Loja").
struct LojaPdv
{
    QString cnpj, leitura, gravacao;
};
LojaPdv lojaDoPdv(janelas::Leituras &leituras, int loja);
// The operators of a store numbered as the operators' registry numbers it (tag "Operador2"), by name; none
// throws.
struct Operador
{
    QString id, nome;
};
QList<Operador> operadores(janelas::Leituras &leituras, int lj);
// An operator's closing of a movement day ("yymmdd"), tag "OpeFecha": the day it was closed ("yymmdd") and by whom;
// none when still open.
struct Fechado
{
    QString data, usuario;
};
std::optional<Fechado> fechado(janelas::Leituras &leituras, int operador, const QString &dataMov);
} // namespace fechamento::sql
