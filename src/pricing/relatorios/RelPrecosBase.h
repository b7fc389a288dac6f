#pragma once

#include "core/FormPadrao.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSeletorData;

namespace report
{
class Report;
}

namespace db
{
class DbQuery;
}

// What the last-changes and product-price reports share: store list, period, row limit, print and (hidden)
// export buttons, and the opening of the statement on the report module's query.
class TRelPrecosBase : public TFormBase
{
    Q_OBJECT
public:
    QComboBox *cmbLojas;
    QLabel *lblInicio;
    QLabel *lblFinal;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;
    QLineEdit *edtQuantLinhas;
    QPushButton *btnImprime;
    QPushButton *btnExporta;

    void FormShow();
    void cmbLojasChange();
    void dtpFinalChange();
    virtual void btnImprimeClick() = 0;

protected:
    struct Partes
    {
        bool loja;
        bool datas;
        bool legendas;
        bool linhas;
    };
    TRelPrecosBase(QWidget *parent, const QString &titulo, Partes partes);
    void showEvent(QShowEvent *event) override;
    // Opens the statement on the report module's query. False after "Erro de Conexão c/ Servidor/Internet" (logged
    // under `local`), or after "Não existem registros para esta pesquisa." with the module disconnected.
    bool abreConsulta(const std::function<void(db::DbQuery &)> &prepara, const QString &local);
    void fechaConsulta();
    // The chosen store entry up to its first " | ".
    QString lojaAtual() const;
    // Sets "Versao", prepares and previews the report (or shows why it cannot), then closes the statement.
    void mostra(report::Report &rel);
    int limite() const;
    QString dia(const TSeletorData *d) const;
};
