#pragma once

#include "core/FormPadrao.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Asks one detail line of an income statement layout: a category of either chart (kind "C"), a system variable
// ("V") or a formula term over a title above ("F"). The caller sets the owner's code, text and kind, and for a
// formula the operand entries, shows it modally and reads the answers.
class TfrmDreInfDet : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDreInfDet(QWidget *parent = nullptr);

    QLineEdit *edtCodigo;
    QLineEdit *edtTitulo;
    QLineEdit *edtTipo;
    QLabel *lblTituloSub;
    QComboBox *Cb_Variavel;
    QLabel *lbl_VarDespRec;
    QToolButton *btcConsDesp;
    QLabel *lblConsulta;
    QLabel *lblRecDesp;
    QLineEdit *edtDespesa;
    QLineEdit *edtDescDesp;
    QComboBox *Cb_Formula;
    QLabel *lblFormula;
    QLabel *lblNota;
    QPushButton *btcGrava;
    QPushButton *btcAbandona;

    QStringList pVetVar;    // the variable codes in the order of the dialog's items
    QString pTipoTela;      // "C", "V" or "F", set by the caller
    QString pTituloFormula; // "|" + title code + "|" + title text + "|"
    QString pOperador;      // "+" or "-"
    QString pCodDespRec;
    QString pTipoDescRec; // "D" expense chart, "R" revenue chart
    QString pDescDespRec;
    QString pVariavel; // "|" + variable code + "|" + caption + "|"

    // The variable codes and their dialog items, in order.
    static const QStringList &codigosVariaveis();
    static const QStringList &itensVariaveis();

    void FormShow();
    void Cb_VariavelChange();
    void edtDespesaKeyPress(QObject *Sender, QChar &Key);
    void edtDespesaKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btcConsDespClick();
    void btcGravaClick();
    void btcAbandonaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void limpaRespostas();
    // Looks the typed code up in the chosen chart; false when it is not there (or the read failed).
    bool confereCodigo();
    // A first- or second-level category cannot be related: the fields are emptied and the user told.
    bool recusaNivel();
    bool m_mostrado = false;
};
