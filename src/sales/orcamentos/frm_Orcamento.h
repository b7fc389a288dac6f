#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "sales/orcamentos/EntradaOrcamento.h"

#include <memory>

class QToolButton;

// Customer quotations: typed, saved (header and items together), looked up, handed to the items editor, deleted
// and printed. Every store of the chain may be chosen.
class TfrmOrcamento : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmOrcamento(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmOrcamento() override;

    // The store, customer and item entry over the grid.
    std::unique_ptr<orcamentos::EntradaOrcamento> entrada;

    QLineEdit *edtValidade;
    QToolButton *SpeedButton1; // "Consulta"
    QToolButton *SpeedButton2; // "Imprime"
    // The PDF a print writes instead of the preview (tests); empty: the preview.
    QString saidaPdf;

    void FormShow() override;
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
    // Prints quotation entrada->pId_Orca with the template; false when nothing was shown.
    bool imprime(const QString &modelo, bool atualiza);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // A grid row double-clicked: removed while typing a quotation, after the question.
    void removeItem(int row);
    // The quotation search and the load of the chosen one: the id (0 for none); `achado` is false after "Orçamento
    // não Encontrado" or without a choice.
    int escolheOrcamento(bool &achado);

    TDataModule1R &m_relatorio; // the quotation prints
    const janelas::MeiosTodosRelatorio m_faces;
};
