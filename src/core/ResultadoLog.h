#pragma once

#include <QString>

// What a change-log step of the central module answers: done; nothing changed (a change that touched no row, so
// nothing was logged); or failed, with the text the windows show and the database's own text of the statement
// that failed, when one did.
struct ResultadoLog
{
    enum class Estado
    {
        Feito,
        Nada,
        Falhou
    };
    Estado estado = Estado::Feito;
    QString texto; // the failure as shown ("ERR.Fim de Arquivo <tabela>", "Erro Gravação Log Alterações", ...)
    QString erro;  // the database's text

    explicit operator bool() const { return estado == Estado::Feito; }
    bool nada() const { return estado == Estado::Nada; }
    static ResultadoLog falha(const QString &texto, const QString &erro = {}) { return {Estado::Falhou, texto, erro}; }
    static ResultadoLog semMudanca() { return {Estado::Nada, {}, {}}; }
};
