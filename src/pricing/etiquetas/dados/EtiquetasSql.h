#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <optional>

// Statements of the label windows and of the invoice chooser, on a query of their own.
namespace etiquetas
{
// One row of the label list: barcode (14 digits, or one blank), description, price text, category (or one blank).
struct Etiqueta
{
    QString ean;
    QString descricao;
    QString valor;
    QString categoria;
    QString id; // the product id (the invoice chooser shows it)
};

struct Promocao
{
    QString id;
    QString descricao;
    QString inicio; // yymmdd
    QString fim;
};

// The product of a barcode in a store.
struct ProdutoEan
{
    QString id;
    QString descricao;
};

struct Fornecedor
{
    QString cnpj;
    QString razao;
};

class EtiquetasSql
{
public:
    explicit EtiquetasSql(db::DbConnection &conexao);

    // The 35 offer groups of highest id, highest first.
    QList<Promocao> promocoes();
    std::optional<ProdutoEan> porEan(const QString &ean14, int loja);
    // The product in the store with its highest barcode; nullopt when the store has no row of it.
    std::optional<Etiqueta> produto(qint64 id, int loja);
    // One row per product whose price changed in the period (yymmdd): by the stamp of the store's rows, leaving out
    // those already labelled, or by the price-change log with the store's current price.
    QList<Etiqueta> alterados(int loja, const QString &inicio, const QString &fim);
    QList<Etiqueta> alteradosNoLog(int loja, const QString &inicio, const QString &fim);
    // One row per product of the offer group, with its promotional or its return price.
    QList<Etiqueta> promocao(int grupo, bool retorno);
    // Marks the store's rows whose price stamp lies in the period as labelled: a product with barcodes only when the
    // list holds it (by barcode) at the price still stored, so a price written after the list was read keeps its
    // row unmarked and its label is asked for again; a product without barcodes, which the list cannot name, as
    // the period gives it. Answers the rows marked.
    qint64 marcaEtiquetados(int loja, const QString &inicio, const QString &fim, const QList<Etiqueta> &lista);

    std::optional<Fornecedor> fornecedor(const QString &cnpj);
    // The products of a received note (its 26-character key) once each, with the highest barcode and the store's
    // price; products without barcode, category or row in the store are left out.
    QList<Etiqueta> itensNota(const QString &idNf, int loja);

private:
    QList<Etiqueta> etiquetas();
    db::DbQuery m_q;
};

// Longest texts the label dataset keeps.
inline constexpr int TamDescricao = 45;
inline constexpr int TamValor = 10;
inline constexpr int TamEan = 14;
inline constexpr int TamCategoria = 35;

// How a 14-digit barcode prints: an EAN-13 from a code with one leading zero, an EAN-8 from a code with six (its
// seven digits; the symbol adds the same check digit), and as plain text anything that is no valid GTIN (or a
// GTIN-14).
struct Simbolo
{
    enum Tipo
    {
        Texto,
        Ean13,
        Ean8
    };
    Tipo tipo = Texto;
    QString dados;
};
Simbolo simboloDoEan(const QString &ean);
} // namespace etiquetas
