#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

struct ResultadoBanco;
class TDataModulo1;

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

// The store's CNPJ and its terminals' reading and recording folders through the central module's Acesso_Sql (tag
// "Loja"): its answer "id_loja|cnpj|leitura|gravacao".
ResultadoBanco lojaDoPdv(TDataModulo1 &dados, int loja);
} // namespace fechamento::sql
