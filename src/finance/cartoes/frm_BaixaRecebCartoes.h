#pragma once

#include "core/FormPadrao.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class StringGrid;

namespace finance::pagamentos
{
class EditorValor;
}

// "Baixa Títulos - Cartões": card receivables picked with TfrmSelecionaCartoes, each with the amount received,
// settled at once through ins_recebcar_001 with a history code, a receipt date, a document and the operator's fee
// of each title. The window lives for one batch.
class TfrmBaixaRecebCartoes : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBaixaRecebCartoes(QWidget *parent = nullptr);
    ~TfrmBaixaRecebCartoes() override;

    QLineEdit *edtDoc;
    QComboBox *cmbLanctos;
    QLineEdit *edtDataPagto;
    QToolButton *btcConsulta; // "Seleciona Títulos"
    QToolButton *btcBaixa;    // "Baixa Títulos"
    QLineEdit *edtTotal;      // "Total Recebido"
    QLineEdit *edtDevido;     // "Total a Receber"
    ::StringGrid *StringGrid;

    std::function<QDateTime()> agora = relogio::agora;

    void FormShow();
    void btcConsultaClick();
    // Takes the picker's marked rows that are not listed yet.
    void recebeSelecao(const ::StringGrid &picker);
    int BuscaGrid(const QString &chave) const;
    void SomaTitulos();
    bool StringGridKeyPress(QChar k);
    void StringGridDblClick(int row);
    bool Valida();
    QString GeraTripa() const;
    // Saves; true when the server settled the titles. The window closes after any attempt that passed the checks.
    bool btcBaixaClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    bool ehTitulo(int row) const;
    std::unique_ptr<finance::pagamentos::EditorValor> m_editor;
    bool m_mostrada = false;
};
