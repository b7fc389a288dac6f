#pragma once

#include "sales/orcamentos/OrcamentoBase.h"

class QToolButton;

// Customer quotations: typed, saved (header and items together), looked up, handed to the items editor, deleted
// and printed. Every store of the chain may be chosen.
class TfrmOrcamento : public TOrcamentoBase
{
    Q_OBJECT
public:
    explicit TfrmOrcamento(QWidget *parent = nullptr);
    ~TfrmOrcamento() override;

    QLineEdit *edtValidade;
    QToolButton *SpeedButton1; // "Consulta"
    QToolButton *SpeedButton2; // "Imprime"
    // The PDF a print writes instead of the preview (tests); empty: the preview.
    QString saidaPdf;

    void FormShow();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    void edtValidadeKeyPress(QObject *Sender, QChar &Key);
    void btn_IncItemClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The validity as typed, normalised ("31/12/26"); empty when it is no date. Eight digits read as ddmmyyyy.
    static QString validade(const QString &texto);
    // Prints quotation pId_Orca with the template; false when nothing was shown.
    bool imprime(const QString &modelo, bool atualiza);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void removeItem(int row) override;

private:
    // The quotation search and the load of the chosen one: the id (0 for none); `achado` is false after "Orçamento
    // não Encontrado" or without a choice.
    int escolheOrcamento(bool &achado);
    bool m_mostrada = false;
};
