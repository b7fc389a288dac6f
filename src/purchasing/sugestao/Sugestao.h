#pragma once

#include "platform/sys/Money.h"

#include <QDate>
#include <QString>

namespace purchasing
{
// What a store should buy of a product: the average daily sale, the days the stock lasts, units and boxes.
struct Sugestao
{
    Money media;       // A
    Money diasEstoque;
    Money caixas;      // X
    Money unidades;    // U
};

// T units sold over D statistics days; G turnover days, L lead time; tipo 1 ignores the stock Q; B units per box.
Sugestao sugere(Money vendido, int dias, int giro, int prazo, int tipo, Money estoque, Money porCaixa);

// Truncated toward zero to two decimals.
Money trunca2(Money v);

// The days whose sales give the average: today minus D to yesterday (D days), as inverted dates yymmdd.
struct JanelaEstatistica
{
    QString inicio;
    QString fim;
};
JanelaEstatistica janelaEstatistica(int dias, const QDate &hoje);

// A grid value on its way to the server: thousands points dropped, the comma a point; empty gives "0".
QString numeroServidor(const QString &exibido);
// The shortest "." text of a value: 12.5, 0, 3.
QString textoCurto(Money v);
// The same with a decimal comma, as the order windows show it: 12, 2,5.
inline QString textoCurtoVirgula(Money v)
{
    return textoCurto(v).replace(u'.', u',');
}

// One line of the item grid as the order windows pack it.
struct LinhaPedido
{
    QString loja;       // grid text: "3" or "3-LOJA"
    QString produto;
    QString fator;      // units per box as shown
    QString diasEstoque, media, caixas, unidades, custo, distribuir;
    QString idItens;    // stored line id, "0" for a new line (alteration only)
};
struct CabecalhoPedido
{
    QString fornecedor; // 14 digits
    QString digitado;   // typing day yymmdd
    QString limite;     // latest receiving day yymmdd
    QString hora;       // hh:mm:ss
    QString crt;        // "1".."3"
};
// The 35 fields of a new order's line, joined by "|".
QString linhaInclusao(const CabecalhoPedido &c, const LinhaPedido &l);
// The 36 fields of an altered order's line: the first 34 of a new line, id_itens, then "A" (stored) or "I" (added).
QString linhaAlteracao(const CabecalhoPedido &c, const LinhaPedido &l);
} // namespace purchasing
