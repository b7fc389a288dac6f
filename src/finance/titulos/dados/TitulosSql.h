#pragma once

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The reads and server calls of the hand-typed payables and the installment alteration. Every value is bound.
namespace finance::titulos
{
struct Fornecedor
{
    QString cnpj, razaoSocial, despesa; // despesa: the supplier's default expense category
};

// One hand-typed expense note as its look-up lists it.
struct NotaConta
{
    QString idNf, cnpj, loja, nota, serie, emissao, recebimento, dtdg;
    Money vlTotal;
    QString observacao;
};

// One stored installment of a document.
struct Parcela
{
    int id = 0;
    QString tipo, parcela, vencto, datpag;
    Money valor, vlpago;
    QString despRec;
    int idLoja = 0;
    int condicao = -1; // -1 when empty
};

// The installments as a window read them, for alt_parcelas_001 to find them unchanged: id, value, due date each.
QString parcelasLidas(const QList<Parcela> &parcelas);

// The arguments of ins_notacontas_001, all as text.
struct NovaNotaConta
{
    QString idNf, loja, cnpj, nota, serie, emissao, recebimento, dtdg, horaDg, idUsu, vlTotal, observacao, parcelas;
};

class TitulosSql
{
public:
    explicit TitulosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    std::optional<Fornecedor> fornecedor(const QString &cnpj);
    std::optional<QString> despesa(const QString &id);         // the description
    std::optional<QString> dataNotaConta(const QString &idNf); // dtdg of the stored note
    QList<NotaConta> notasDoFornecedor(const QString &cnpj);   // newest typing date first
    QList<Parcela> parcelas(const QString &cnpj, const QString &nota, const QString &serie);
    bool temParcelaPaga(const QString &cnpj, const QString &nota, const QString &serie);

    // The server functions' answers: done on "OK", otherwise their reason.
    db::FunctionAnswer insNotaContas(const NovaNotaConta &n);
    db::FunctionAnswer delContasDiv(const QString &cnpj, const QString &nota, const QString &serie);
    // lidas: parcelasLidas() of what the window read
    db::FunctionAnswer altParcelas(const QString &cnpj, const QString &nota, const QString &serie, const QString &texto,
                                   const QString &lidas);

private:
    QString resposta();
    // The first row of a statement with one parameter, every column as text.
    std::optional<QStringList> linha(const QString &sql, const QString &parametro, const QString &valor);

    db::DbQuery m_q;
};
} // namespace finance::titulos
