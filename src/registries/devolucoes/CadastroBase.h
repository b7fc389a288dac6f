#pragma once

#include "core/janelas/Crud_Padrao.h"

class QLineEdit;

// What the return reasons and destinations windows share: the id and description fields, the list locked while a
// record is included or altered, the record read into the change log before an alteration, and the save.
class TCadastroDevolucoes : public TCrudPadrao
{
    Q_OBJECT
public:
    QLineEdit *edtId = nullptr;
    QLineEdit *edtDescricao = nullptr;

    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;

protected:
    explicit TCadastroDevolucoes(QWidget *parent);
    ~TCadastroDevolucoes() override;

    // How a window starts an alteration: what it says with no record picked, and where its record is read from.
    struct Edicao
    {
        QString semRegistro;
        QString titulo;
        QString local;
        QString tabela;
        QString sql;
    };
    // The alteration of the record picked in the list, its row read first for the change log.
    void edita(const Edicao &edicao);

    virtual bool incluir() = 0;
    virtual bool alterar() = 0;
};
