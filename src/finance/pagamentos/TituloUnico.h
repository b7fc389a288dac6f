#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;

// What the windows over one title share, the settlement of a payable and the reversal of a settled one: the title,
// bank and settlement fields, their checks and emptying, the call to the server and the window's bottom row.
class TTituloUnico : public TFormBase
{
    Q_OBJECT
public:
    QLineEdit *edtLoja;
    QLineEdit *edtCnpj;
    QLineEdit *edtRazao;
    QLineEdit *edtNota;
    QLineEdit *edtSerie;
    QLineEdit *edtParcela;
    QLineEdit *edtVencimento;
    QLineEdit *edtValor;
    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    QLineEdit *edtDoc;
    QComboBox *cmbLanctos;
    QLineEdit *edtDespesa;
    QLineEdit *edtValorPago;
    QLineEdit *edtDataPagto;
    QLineEdit *edtObs;
    QToolButton *btcConsTitulos; // "Consulta Títulos"

    std::function<QDateTime()> agora = relogio::agora;

    void Limpa();
    void FormClose();

protected:
    explicit TTituloUnico(QWidget *parent);
    ~TTituloUnico() override;
    void closeEvent(QCloseEvent *event) override;

    // The form's grid over its bottom row, which holds the window's action button at the right.
    void montaJanela(QGridLayout *grade, QToolButton *acao);
    // The checks every settlement and reversal makes, in their order, with the expense of `despesa` characters at
    // least: the message of the last one that fails, empty when none does.
    QString checaTitulo(int despesa) const;
    // The server's call under `local`; on success "Gravação Bem Sucedida" (caption `titulo`) and the fields emptied.
    // Answers whether it succeeded; on failure every field keeps its value.
    bool grava(const QString &local, const QString &titulo, const std::function<db::FunctionAnswer()> &chama);
};
