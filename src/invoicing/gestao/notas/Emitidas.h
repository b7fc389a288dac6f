#pragma once

#include "invoicing/gestao/dados/NotasEmitidasSql.h"

#include <QString>

// What each report of the stores' own NF-e declares: its log name, its template and its statements.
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
};

RelatorioEmitidas relatorioEmitidas(Emitidas e);
} // namespace gestao
