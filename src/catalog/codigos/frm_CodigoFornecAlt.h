#pragma once

#include "catalog/codigos/CodigoFornecBase.h"
#include "catalog/codigos/CodigosComum.h"

// Supplier codes of an existing product: each inclusion and deletion is written to the table at once
// (deletions logged); codes are never altered. The caller hands over the product and copies its
// supplier-code grid in and out around the modal show.
class TfrmCodigoFornecAlt : public TCodigoFornecBase
{
    Q_OBJECT
public:
    explicit TfrmCodigoFornecAlt(QWidget *parent = nullptr, const codigos::ProdutoDosCodigos &produto = {});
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
