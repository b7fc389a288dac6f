#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>

class TDataModule1R;

namespace db
{
class DbConnection;
}

// The card (TEF) windows' statements. Every call throws db::DbError.
namespace tef
{
struct Taxa
{
    QString cartao, dias;
    Money taxa;
};
// Every card's rate and days to payment, by card.
QList<Taxa> taxas(db::DbConnection &conn);
// ins_taxas_001 over the packed rates; its answer text.
QString gravaTaxas(db::DbConnection &conn, const QString &tripa);

struct VendaCartao
{
    QString cartao;
    Money total;
};
// The store's card sales closed on `data` ("yymmdd"), one total per card, by card.
QList<VendaCartao> vendasPorCartao(db::DbConnection &conn, int loja, const QString &data);
// The same totals opened on the report module's query (the template's dataset), the module connected first (a
// connection that fails fails the read); false without a row.
bool abreVendasPorCartao(TDataModule1R &relatorio, int loja, const QString &data);
// That query closed and the report module disconnected.
void fechaRelatorio(TDataModule1R &relatorio);

// One card's transactions of the store on `data`: pdv, cartao, autorizacao, data_efe, data_vencto, nota, nsu as
// text, the value apart.
struct Transacao
{
    QString pdv, cartao, autorizacao, dataEfe, dataVencto, nota, nsu;
    Money valor;
};
QList<Transacao> transacoes(db::DbConnection &conn, int loja, const QString &cartao, const QString &data);
// The same with the store's CNPJ (empty without a row).
QList<Transacao> transacoesDaLoja(db::DbConnection &conn, int loja, const QString &cartao, const QString &data,
                                  QString &cnpj);
} // namespace tef
