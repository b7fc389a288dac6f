#pragma once

#include "core/janelas/FormPadrao.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The line a detail is asked for: the owner's code, kind and text as the layout shows them, whether it is a title
// or a subtitle, the detail's kind ("C", "V" or "F") and, for a formula, the titles above it as operand entries.
struct DonoDetalhe
{
    QString codigo = {};
    QString tipo = {};
    QString titulo = {};
    QString tituloSub = {};
    QString tela = {};
    QStringList formulas = {};
};

// Asks one detail line of an income statement layout: a category of either chart (kind "C"), a system variable
// ("V") or a formula term over a title above ("F"). The layout hands it the line at construction, shows it
// modally and reads the answers.
class TfrmDreInfDet : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDreInfDet(QWidget *parent, const janelas::MeiosJanela &m);
    explicit TfrmDreInfDet(const DonoDetalhe &dono, QWidget *parent, const janelas::MeiosJanela &m);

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
    QString pTituloFormula; // "|" + title code + "|" + title text + "|"
    QString pOperador;      // "+" or "-"
    QString pCodDespRec;
    QString pTipoDescRec; // "D" expense chart, "R" revenue chart
    QString pDescDespRec;
    QString pVariavel; // "|" + variable code + "|" + caption + "|"

    // The variable codes and their dialog items, in order.
    static const QStringList &codigosVariaveis();
    static const QStringList &itensVariaveis();

    void FormShow() override;
    void Cb_VariavelChange();
    void edtDespesaKeyPress(QObject *Sender, QChar &Key);
    void edtDespesaKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btcConsDespClick();
    void btcGravaClick();
    void btcAbandonaClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString pTipoTela; // "C", "V" or "F"
    void setupUi();
    void limpaRespostas();
    // Looks the typed code up in the chosen chart; false when it is not there (or the read failed).
    bool confereCodigo();
    // A first- or second-level category cannot be related: the fields are emptied and the user told.
    bool recusaNivel();
};
