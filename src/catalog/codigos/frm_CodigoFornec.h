#pragma once

#include "catalog/codigos/CodigoFornecBase.h"

// Supplier codes of a product not yet saved: edits the caller's supplier-code grid (copied in before the modal
// show and back after) and writes no table; a code is refused when the grid or, for that supplier, the table
// already holds it.
class TfrmCodigoFornec : public TCodigoFornecBase
{
    Q_OBJECT
public:
    explicit TfrmCodigoFornec(QWidget *parent = nullptr);
    ~TfrmCodigoFornec() override;

    void edt_CodFornKeyPress(QObject *Sender, QChar &Key) override;
    bool ChecaCnpjGrade();
    bool validacoes() override;
    void btnSalvarClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;

protected:
    QString nomeJanela() const override { return QStringLiteral("frmCodigoFornec"); }
    bool erroComTexto() const override { return true; }
};
