#pragma once

#include "invoicing/gestao/dados/NotasEmitidasSql.h"

#include <QString>

// What each report of the stores' own NF-e declares: its log name, its template, its statements and its window.
namespace gestao
{
enum class Emitidas
{
    Propria, // the items of the own notes, by type
    Status   // the numbers reserved or issued with their authority status
};

struct RelatorioEmitidas
{
    QString tag;         // error-log name
    QString modelo;      // template file
    bool atualizaModelo; // a missing template fetched from the update folder
    void (*existencia)(db::DbQuery &q, const FiltroEmitidas &f);
    void (*relatorio)(db::DbQuery &q, const FiltroEmitidas &f);
    QString nome;   // the window's registered name
    QString titulo; // its caption
    bool porTipo;   // the type of note chosen
};

RelatorioEmitidas relatorioEmitidas(Emitidas e);
} // namespace gestao
