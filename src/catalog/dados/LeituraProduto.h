#pragma once

#include "catalog/dados/ProdutosSql.h"
#include "platform/sys/Money.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// The whole-product read turned into the values the product windows show. Nothing here stops on a value that
// does not convert: it reads as 0, empty or "no choice".
namespace catalog::leitura
{
// Bar record (retProduto): the text before the first " * ", positions from 1 (index 0), trimmed; empty
// without " * ".
QStringList registroBarra(const QString &saida);
// Leading-bar record: position n is the text between the n-th and the next "|", untrimmed.
QString campoBarra(const QString &registro, int posicao);
// Spaced rows of `campos` fields: " | " after every field but the last, " * " after the last. A missing
// separator gives an empty field and three characters are still dropped, so a damaged text always ends.
QList<QStringList> linhasEspacadas(const QString &saida, int campos);
// Rows of the multi-store retProdExt: each row's text before its " * ", with a leading "|" added.
QStringList linhasLojas(const QString &saida);

// Conversions.
QString quantia(const QString &campo);            // amount text: digits, one decimal comma, "0" when empty
Money valor(const QString &campo);                // the amount's value; 0 when it does not read
int indice(const QString &campo);                 // the number its digits form; -1 beyond the int range
bool marcado(const QString &campo);               // flag "1"
QString data(const QString &campo);               // yymmdd -> dd/mm/yy; empty for 5 characters or fewer
QString dataLonga(const QString &campo);          // yymmdd -> dd/mm/yyyy; empty for 5 characters or fewer
QTime hora(const QString &campo);                 // hh:mm:ss; 00:00:00 when it is no time
QString curto(Money v);                           // "8", "1,5", "16,6667"
// A number as the database gives it ("84.0000") as the user reads it ("84"); empty and other text unchanged.
QString curtoDoBanco(const QString &campo);
QString quantidadeTexto(const QString &campo);    // "1", "0,5", "1,000"

struct Situacao
{
    QString texto;
    QColor cor;
};
Situacao situacaoProduto(const QString &ativo); // "Produto Ativo" / "Produto Desativado" / "Produto EXCLUÍDO"
QString situacaoLoja(const QString &ativo);     // " DES", " EXC" or empty

// Prices of a barcode from the base price P: the package (P - P*p/100)*Q and the wholesale package (the same
// with d, 0 when the wholesale quantity W is not above 0), each rounded to four decimals and cut to cents.
Money precoEmbalagem(Money base, Money percentual, Money quantidade);
Money precoAtacado(Money base, Money percentual, Money quantidade, Money qtdAtacado);
// Markup V*100/C - 100 and margin (V-C)*100/V, rounded to four decimals; 0 when V or C is 0.
Money markup(Money venda, Money custo);
Money margem(Money venda, Money custo);
// Stock in purchase units: stock / factor rounded to four decimals; 0 for a factor of 0.
Money estoqueCompra(Money estoque, Money fator);

// The whole product as the views show it.
struct Produto
{
    QStringList campos;        // retProduto positions 1..78 (index 0 = position 1)
    QString campo(int posicao) const { return campos.value(posicao - 1); }

    QString descNcm;
    QList<QStringList> fornecedores; // " Cnpj", " Razão Social", " Código Fornecedor"
    QString cnpjFab;                 // the masked manufacturer's number, or position 14 when none
    QString razaoFab;
    QString descCategoria;
    QString custoOperacionalTexto;   // "5 %"; empty without a category
    Money custoOperacional;
    QStringList perfil;              // the seven fields of the last profile row; empty when none
    QList<QStringList> familia;      // id, description, "OK" or "  "; the product itself left out
    QList<QStringList> eans;         // the eleven columns of the barcode grid
    QList<QStringList> lojas;        // the eleven columns of the store grid (several stores)
    QStringList loja;                // positions 1..41 of the single store's record (index 0 = position 1)
    QString composto;                // retComposto as it came (the kit grid reads it)
    QString descEcommerce, detalheEcommerce, deptoEcommerce;

    QString quantidade() const { return quantidadeTexto(campo(71)); }
    Situacao situacao() const { return situacaoProduto(campo(77)); }
    int tipoProduto() const { return indice(campo(19)); }
    bool kitOuComposto() const;
};

Produto le(const SaidasProduto &s, Leitura leitura);
} // namespace catalog::leitura
