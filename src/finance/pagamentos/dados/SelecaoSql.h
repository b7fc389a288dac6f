#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

// The title pickers' read, on a query of its own: what a picker lists is a typed value, its statement composed here
// with every value bound.
namespace finance::pagamentos
{
// One title as the pickers read it (parcelas with its store's and supplier's names).
struct TituloLido
{
    int idLoja = 0;
    QString fantasia, cnpj, razao, nota, serie, parcela, vencto, doc, despRec, bco, ag, cc, datpag;
    QString obs; // parcelas_obs, empty when the title has none
    Money valor, vlpago;
    int idParc = 0;
    QStringList mais; // the list's further columns (its card operator's), as text
};

// The titles a picker lists, besides the period and the store.
enum class Lista
{
    AAutorizar,               // open payables not yet authorised
    APagar,                   // open payables
    Pagos,                    // settled payables
    ParaPagamento,            // open payables, latest due date first
    AutorizadosParaPagamento, // the same, authorised ones only
    Receber,                  // every receivable, open or received
    Recebidos,                // received receivables typed here
    ParaRecebimento,          // open receivables typed here or issued (never a card's)
    Cartoes,                  // open card receivables whose operator is neither cash nor other, by operator;
                              // further: description, bank, agency, account, operator id, fee
    CartoesDaConta,           // open receivables of one account's operators or of none, by operator; further:
                              // description, operator id, fee, tender type, event date
};

// The date the period applies to.
enum class Periodo
{
    Vencimento,
    Evento // the card title's event date (dat_alt)
};

struct Selecao
{
    Lista lista = Lista::APagar;
    QString ini = {}, fim = {}; // the period, as stored
    int loja = 0;               // 0: every store
    QString cnpj = {};          // one partner's titles only; empty: all
    Periodo periodo = Periodo::Vencimento;
    QString banco = {}, agencia = {}, conta = {}; // the account of CartoesDaConta
};

class SelecaoSql
{
public:
    explicit SelecaoSql(db::DbConnection &conexao);

    // The titles, in the order the list has (the enquiries and the authorisation have none).
    QList<TituloLido> titulos(const Selecao &s);

private:
    db::DbQuery m_q;
};
} // namespace finance::pagamentos
