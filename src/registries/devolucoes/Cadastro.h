#pragma once

#include "core/Meios.h"
#include "core/ResultadoLog.h"

#include <QString>
#include <functional>

class QLineEdit;
class TCrudPadrao;

namespace devolucoes
{
// The cycle the return reasons and destinations share, held by each window: the list locked while a record is
// included or altered, the alteration's start (the record read into the change log first) and the save that
// includes or alters. The window gives its words, where its record is read from and its two saves, and its
// registry handlers run the cycle's.
class Cadastro
{
public:
    struct Forma
    {
        QString semRegistro;  // what Alter says with no record picked
        QString tituloEdicao; // its caption
        QString local;        // where a failed read of the record is logged
        // the record `id` as it stands, read by the data unit for the change log
        std::function<ResultadoLog(qint64 id, AntesAlteracao &antes)> leRegistro;
        // The window's inclusion and alteration: whether the list goes back to rest.
        std::function<bool()> incluir;
        std::function<bool()> alterar;
    };

    Cadastro(TCrudPadrao &janela, Forma forma);

    // The window's id and description, once it has made them.
    void campos(QLineEdit *id, QLineEdit *descricao);

    // The registry's handlers and field hooks, each with the root's steps.
    void btnNovoClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void Habilita();
    void Desabilita();
    // The record in alteration as its alteration started (empty at rest), for the change log of its save.
    const AntesAlteracao &antes() const { return m_antes; }

private:
    TCrudPadrao &m_janela;
    Forma m_forma;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_descricao = nullptr;
    AntesAlteracao m_antes;
};
} // namespace devolucoes
