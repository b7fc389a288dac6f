#pragma once

#include "catalog/codigos/CodigoFornecBase.h"

// Supplier codes of an existing product: each inclusion and deletion is written to the table at once
// (deletions logged); codes are never altered. The caller sets lbl_idProd and lbl_DescProd and copies its
// supplier-code grid in and out around the modal show.
class TfrmCodigoFornecAlt : public TCodigoFornecBase
{
    Q_OBJECT
public:
    explicit TfrmCodigoFornecAlt(QWidget *parent = nullptr);
    ~TfrmCodigoFornecAlt() override;

    QLabel *lbl_idProd;
    QLabel *lbl_DescProd;

    void edt_CodFornKeyPress(QObject *Sender, QChar &Key) override;
    bool ChecaCnpjGrade();
    bool validacoes() override;
    void btnSalvarClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    // Includes or deletes the boxes' pair; "OK" or an answer beginning "ERR".
    QString GravaCodForBanco(janelas::Estado operacao);

protected:
    QString nomeJanela() const override { return QStringLiteral("frmCodigoFornecAlt"); }
    bool erroComTexto() const override { return false; }
    void closeEvent(QCloseEvent *event) override;
};
