#pragma once

#include "core/janelas/FormPadrao.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class StringGrid;
class TColorButton;

// "Parcelamento de Títulos": the modal dialog in which the user types a note's installments, one line at a time,
// and the payment condition of its titles. The caller hands it the note (at construction, or through recebeNota),
// shows it, reads Linhas() and Condicao() and frees it; the dialog stores nothing.
class TfrmParcelamento : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmParcelamento(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmParcelamento() override;

    QLineEdit *edt_Loja;
    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QComboBox *cmb_Pg;
    QLabel *lblTipo;
    QLineEdit *edt_Parcelas;
    QLineEdit *edt_TotalNota;
    QComboBox *cbCondicao;
    QLineEdit *edtPrazos;
    QLineEdit *edt_Emissao;
    QLineEdit *edt_Recebimento;
    QLineEdit *edt_Parcela;
    QLineEdit *edt_Vencimento;
    QLineEdit *edt_Valor;
    TColorButton *Btn_Inclui;
    ::StringGrid *StringGrid;
    QLineEdit *edt_Digitado;
    QLineEdit *edt_DescBoleto;
    TColorButton *ColorButton1;
    TColorButton *Btn_Grava;
    TColorButton *ColorButton2;

    int pParcela = 1;
    bool Public_bParcelas = false;

    // One typed installment as the grid holds it: number "01", due date dd/mm/yyyy, value with a decimal comma.
    struct Linha
    {
        QString parcela;
        QString vencimento;
        QString valor;
        friend bool operator==(const Linha &, const Linha &) = default;
    };
    // The grid rows whose due date holds more than 5 characters, in row order.
    QList<Linha> Linhas() const;
    // The chosen condition 0 to 9; -1 when none was chosen.
    int Condicao() const;

    // The caller's note as the note windows hand it over: header texts and the payment list's entry.
    struct Nota
    {
        QString loja, cnpj, razao, nota, serie;
        int pagamento = 0;
        QString total, recebimento, emissao;
    };
    // The dialog filled from the note, as recebeNota(n) fills it.
    explicit TfrmParcelamento(const Nota &n, QWidget *parent, const janelas::MeiosJanela &m);
    // Fills the dialog from the note; one installment announced, typed more only when paid in installments, and
    // the dialog opens as "1-Parcelado" for such a note (without the flag it could hold one installment only).
    void recebeNota(const Nota &n);
    // The XML conference's: installments typed whatever the payment kind, the supplier's terms shown, and the
    // note's own installments placed in the grid (opened as "1-Parcelado" from two on).
    struct ParcelasDaNota
    {
        QString prazos;
        QList<Linha> parcelas;
    };
    void recebeNota(const Nota &n, const ParcelasDaNota &xml);

    void FormShow() override;
    void FormClose();
    void edt_VencimentoKeyPress(QObject *Sender, QChar &Key);
    void edt_ParcelasKeyPress(QObject *Sender, QChar &Key);
    void cbCondicaoKeyPress(QObject *Sender, QChar &Key);
    void Btn_IncluiClick();
    void Btn_GravaClick();
    void ColorButton1Click();
    void ColorButton2Click();
    bool TestaFechamento();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void limpaLancamentos();
};
