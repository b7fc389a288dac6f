#pragma once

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
        QString tabela;       // the change log's table
        QString sql;          // the whole row by :id, for the change log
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

private:
    TCrudPadrao &m_janela;
    Forma m_forma;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_descricao = nullptr;
};
} // namespace devolucoes
