#pragma once

#include "stock/relatorios/dados/RelBalancoSql.h"

#include <QString>

// What each count report declares: its window's parts and the template of each print order.
namespace relbalanco
{
// The window of one report.
struct Janela
{
    QString nome; // the registered name
    QString titulo;
    bool checaLoja;          // the user's right on the chosen store checked
    QString rotuloIntervalo; // the range order's caption
    bool comCategorias;      // the category order offered
    bool comPlanilha;        // the spreadsheet button
};

// The template of one print.
struct Modelo
{
    QString arquivo;
    bool atualiza;     // fetched from the update folder when missing
    bool lojaPorNome;  // LojaAtual is the store name, else the entry up to " | "
    QString semModelo; // the missing-template message
    QString tagErro;
    bool fecha;        // the window closes after the print
};

Janela janela(Relatorio r);
Modelo modelo(Relatorio r, Ordem o);
// Where a template still missing after the update-folder fetch may come from: the count by date's name order keeps
// its older template in the update folder `pastaVersao` under its first name.
void ultimoRecurso(Relatorio r, Ordem o, const QString &pastaVersao);
} // namespace relbalanco
