#pragma once

#include "finance/consultas/Consultas.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <optional>

class TDataModule1R;

namespace db
{
class DbConnection;
}

// The statements of the title and bank statement enquiries.
namespace finance::consultas
{
// The payment state the receivable enquiries choose, in their lists' order.
enum class Pagamento
{
    Todos,
    Pendentes,
    Recebidos,    // in part too
    RecebidoMenor // received in part
};

// A customer's receivable titles due in the period (yymmdd), paid or not as `pagamento` chooses, by due date.
Comando extratoCliente(const QString &ini, const QString &fim, const QString &cnpj, Pagamento pagamento);

// What both receivable-title listings choose: the due-date period (yymmdd), the operator and the store.
struct FiltroReceber
{
    QString ini, fim;
    std::optional<int> cartao = {}; // none: every operator
    std::optional<int> loja = {};   // none: every store
};
// The card and ticket operators' titles, by operator; cash and other tenders, and an operator missing from the
// registry, left out.
Comando titulosCartao(const FiltroReceber &f, Pagamento pagamento);
// The origin of a receivable title, in the customer enquiry's list order.
enum class Origem
{
    Titulos,
    Cartoes,
    Todas
};
// The receivable titles by due date; `cnpj` (14 digits) empty: every customer.
Comando titulosReceber(const FiltroReceber &f, const QString &cnpj, Origem origem);
// An operator of the receivable enquiries' list.
struct Operadora
{
    int id = 0;
    QString descricao;
};
// Every operator by description.
QList<Operadora> operadoras(db::DbConnection &conexao);

// The payable titles due in the period (yymmdd), with their store, supplier, expense and note.
struct FiltroContasPagar
{
    QString ini, fim;
    std::optional<int> loja; // none: every store
    int situacao = 0;        // 1 open, 2 paid, 3 open with a document, 4 without a document; else all
    QString cnpj;            // taken when longer than 10
    QString despesa;         // taken when longer than 4
    int condicao = -1;
    bool porFornecedor = false; // by supplier name, then due date
};
Comando contasPagar(const FiltroContasPagar &f);
// One payable title as the listing reads it.
struct ContaPagar
{
    int loja = 0;
    QString fantasia, cnpj;
    std::optional<QString> razaoSocial; // none: not in the registry
    QString nota, serie, parcela, vencto;
    Money valor;
    QString pagamento;
    Money pago;
    QString despesa, banco, agencia, conta, documento;
};
QList<ContaPagar> leContasPagar(db::DbConnection &conexao, const Comando &comando);
// The statement's rows opened on the report module's query; false when there is none.
bool abreImpressao(TDataModule1R &relatorio, const Comando &comando);

// A bank account of the statement.
struct ContaExtrato
{
    QString banco, agencia, conta;
};
// Credits and debits before the start date (yymmdd), every store.
struct SaldoExtrato
{
    Money credito, debito;
};
SaldoExtrato saldoAnterior(db::DbConnection &conexao, const ContaExtrato &conta, const QString &ini);
// The account's movements of the period (yymmdd) opened on the report module's query.
void abreMovimentos(TDataModule1R &relatorio, const ContaExtrato &conta, const QString &ini, const QString &fim);
} // namespace finance::consultas
