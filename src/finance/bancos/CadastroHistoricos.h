#pragma once

#include "core/janelas/Estado.h"
#include "core/janelas/PassoBanco.h"

#include <QString>
#include <functional>

class QWidget;
class StringGrid;
class TCrudPadrao;

namespace db
{
class DbError;
}

namespace extrato
{
// What the windows over the statement's history codes share (our codes, the bank's codes linked to them), held by
// each: the grid of the codes, locked while one is edited; New; the save through salvaHistorico. The window gives
// its checks, its write and its list's read, and its registry handlers run the part's.
class CadastroHistoricos
{
public:
    struct Forma
    {
        std::function<bool()> validacoes;
        // "OK", or a text beginning with "ERR".
        std::function<QString(janelas::Estado operacao)> gravar;
        // The list read again.
        std::function<bool()> carrega;
    };

    CadastroHistoricos(TCrudPadrao &janela, Forma forma);

    // The window's grid and the field a new record begins in, once it has made them.
    void campos(::StringGrid *grade, QWidget *inicial);

    // The registry's handlers and field hooks, each with the root's steps.
    void btnNovoClick();
    void btnSalvarClick();
    void StringGridClick();
    void Habilita();
    void Desabilita();

private:
    TCrudPadrao &m_janela;
    Forma m_forma;
    ::StringGrid *m_grade = nullptr;
    QWidget *m_inicial = nullptr;
};

// A write's failure: a code another workstation saved meanwhile is "already registered", logged nowhere; any other
// error is logged under `local` with `texto`. `recusa` takes what the window's write answers.
janelas::Falha falhaGravacaoHistorico(const db::DbError &erro, const QString &local, const QString &texto,
                                      QString &recusa);
// What a history code's write answers when it cannot connect.
QString semAcessoHistoricos();
} // namespace extrato
