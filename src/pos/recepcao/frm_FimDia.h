#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Relogio.h"
#include "pos/recepcao/FimDia.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StringGrid;

// Closes one business date of a store after its terminals were received. Lists every store of the chain and,
// like the product load, checks no right on the chosen store.
class TfrmFimDia : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmFimDia(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmFimDia() override;

    QComboBox *cb_Lojas;
    QLineEdit *edt_Inicial;
    QLabel *lblRotina;
    QLabel *lbl_Progresso;
    QProgressBar *ProgressBar1;
    QLineEdit *edtUltimoFimDia;
    QLineEdit *edtLidos;
    StringGrid *StringGrid1;
    QPushButton *ColorButton1;
    QPushButton *Btc1;
    QPushButton *Btc3;
    QLineEdit *edt_Loja;     // hidden
    QLineEdit *edt_Gravacao; // hidden

    std::function<QDateTime()> agora = relogio::agora;

    QString pNumLoja;
    QString pLoja;
    QString pDataEncerra;

    void FormShow() override;
    void FormClose();
    void edt_InicialKeyPress();
    void Btc1Click();
    void ColorButton1Click();
    void StringGrid1DblClick(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    const janelas::Com<janelas::Leituras> m_faces;
};
