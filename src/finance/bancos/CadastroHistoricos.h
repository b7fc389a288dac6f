#pragma once

#include "core/janelas/Crud_Padrao.h"

class StringGrid;

namespace db
{
class DbError;
}

// What the windows over the statement's history codes share (our codes, the bank's codes linked to them): the
// grid of the codes, locked while one is edited; the save through extrato::salvaHistorico; a write's failure.
class TCadastroHistoricos : public TCrudPadrao
{
    Q_OBJECT
public:
    ::StringGrid *StringGrid = nullptr; // the list's grid

    void btnNovoClick() override;
    void btnSalvarClick() override;
    void StringGridClick();
    void Habilita() override;
    void Desabilita() override;

    virtual bool Validacoes() = 0;
    // "OK", or a text beginning with "ERR".
    virtual QString Gravar(janelas::Estado operacao) = 0;
    // The list read again.
    virtual bool Carrega() = 0;

protected:
    explicit TCadastroHistoricos(QWidget *parent);
    ~TCadastroHistoricos() override;

    // The field a new record begins in.
    virtual QWidget *campoInicial() const = 0;
    // A write's failure: a code another workstation saved meanwhile is "already registered", logged nowhere; any
    // other error is logged under `local` with `texto`. `recusa` takes what Gravar answers.
    static janelas::Falha falhaGravacao(const db::DbError &erro, const QString &local, const QString &texto,
                                        QString &recusa);
    // What Gravar answers when it cannot connect.
    static QString semAcesso();
};
