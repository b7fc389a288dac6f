#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringView>

// The terminal product record: one fixed-width line of 280 characters per barcode.
namespace carga
{
constexpr int TamanhoRegistro = 280;

// One row of the product statement. Its texts are views of texts the reader keeps (a load reads every row's texts
// into one buffer it fills again for the next row), so a record is built without a text per field.
struct LinhaProduto
{
    QStringView ean, descricao, cfop, registroMs, ncm, cest, mensagem, beneficio, cstIcms, cstIbsCbs, classIbsCbs;
    QStringView multiDiv, espec, medControlado, origem;
    qint64 idProduto = 0;
    int confirmaPreco = 0, permiteDesconto = 1, solicitaVendedor = 0, tipoComissao = 0, multiplicacao = 0;
    int fabMercadoria = 0, tipoProduto = 0, cstPisCofins = 0;
    Money venda, qtdEmb, qtdAtac, descAtac, perDesc, comissao;
    Money icms, redbc, fecp, impnac, impest, impimp;
    Money pcbs, predCbs, pibsMun, predIbsMun, pibsSuf, predIbsSuf;
};

// The day's loyalty price of a product.
struct Fidelidade
{
    Money venda;
    QString dataFim; // "yymmdd"
};

// What the record takes from the store: its regime ("1" Simples, "2" presumed, "3" real) and the PIS and COFINS
// rates of that regime.
struct RegimeLoja
{
    QString regime;
    Money pis;
    Money cofins;
};

struct Registro
{
    QString linha;
    Money venda; // the sale price after the barcode's discount, for the price checker
};

// PIS/COFINS CST code of an index of Produtos.cst_piscofins; empty outside the table.
QString cstPisCofins(int indice);
// Sale price of a barcode: package conversion, cut to cents, then the barcode's discount.
Money precoVenda(const LinhaProduto &p);
Registro registroProduto(const LinhaProduto &p, const RegimeLoja &loja, const Fidelidade *fidelidade);
} // namespace carga
