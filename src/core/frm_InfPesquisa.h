#pragma once

#include "core/FormPadrao.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One filter condition of a list window: database column, column caption, operator, argument, type. The caller
// builds its filter from them with the argument as a bound value.
using CondicaoPesquisa = std::array<QString, 5>;

// Asks the operator and argument of one condition on a grid column; the caller hands its list of conditions in
// and takes it back after the dialog closes.
class TfrmInfPesquisa : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmInfPesquisa(QWidget *parent = nullptr);
    ~TfrmInfPesquisa() override;

    QString Public_CampoBanco;
    QString Public_Tipo; // "C" text, "N" number, "D" date, "A" numeric code
    int Public_Inteiros = 0;
    int Public_Decimais = 0;
    QList<CondicaoPesquisa> pMatriz_SQL2;

    QLineEdit *edt_Campo;
    QComboBox *Cb_Operador;
    QLineEdit *edt_Argumento;
    QPushButton *btn_Limpa;
    QPushButton *Btn_Grava;
    QPushButton *btn_Retorna;
    QPlainTextEdit *mmo_Pesquisa;

    void FormShow();
    void Btn_GravaClick();
    void btn_LimpaClick();
    void btn_RetornaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
};
