#pragma once

#include "core/janelas/FormPadrao.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One filter condition of a list window: database column, column caption, operator, argument, type. The caller
// builds its filter from them with the argument as a bound value.
using CondicaoPesquisa = std::array<QString, 5>;

// The grid column a condition is asked on.
struct ColunaPesquisa
{
    QString campo = {};      // database column
    QString titulo = {};     // its caption
    QString tipo = {};       // "C" text, "N" number, "D" date, "A" numeric code
    int inteiros = 0;
    int decimais = 0;
    int tamanho = 0;    // the argument's length until the dialog shows it (0: none)
};

// Asks the operator and argument of one condition on a grid column; the caller hands its list of conditions in
// and takes it back (condicoes()) after the dialog closes.
class TfrmInfPesquisa : public TFormBase
{
    Q_OBJECT
public:
    TfrmInfPesquisa(const ColunaPesquisa &coluna, const QList<CondicaoPesquisa> &condicoes,
                    QWidget *parent = nullptr);
    ~TfrmInfPesquisa() override;

    const QList<CondicaoPesquisa> &condicoes() const { return m_condicoes; }

    QLineEdit *edt_Campo;
    QComboBox *Cb_Operador;
    QLineEdit *edt_Argumento;
    QPushButton *btn_Limpa;
    QPushButton *Btn_Grava;
    QPushButton *btn_Retorna;
    QPlainTextEdit *mmo_Pesquisa;

    void FormShow() override;
    void Btn_GravaClick();
    void btn_LimpaClick();
    void btn_RetornaClick();

protected:

private:
    void setupUi();

    ColunaPesquisa m_coluna;
    QList<CondicaoPesquisa> m_condicoes;
};
