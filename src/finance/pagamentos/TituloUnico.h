#pragma once

#include "platform/db/FunctionAnswer.h"

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class TFormBase;

namespace finance::pagamentos
{
// The one title that the settlement of a payable and the reversal of a settled one (and the receivables' reversal
// on it) work on, held by each window: the title, bank and settlement fields, which the window makes each its own
// way, their first checks and their emptying, the call to the server and the window's bottom row.
class TituloUnico
{
public:
    explicit TituloUnico(TFormBase &janela);

    QLineEdit *edtLoja = nullptr;
    QLineEdit *edtCnpj = nullptr;
    QLineEdit *edtRazao = nullptr;
    QLineEdit *edtNota = nullptr;
    QLineEdit *edtSerie = nullptr;
    QLineEdit *edtParcela = nullptr;
    QLineEdit *edtVencimento = nullptr;
    QLineEdit *edtValor = nullptr;
    QLineEdit *edtBanco = nullptr;
    QLineEdit *edtAgencia = nullptr;
    QLineEdit *edtConta = nullptr;
    QLineEdit *edtNomeBanco = nullptr;
    QLineEdit *edtNomeAgencia = nullptr;
    QLineEdit *edtDoc = nullptr;
    QComboBox *cmbLanctos = nullptr;
    QLineEdit *edtDespesa = nullptr;
    QLineEdit *edtValorPago = nullptr;
    QLineEdit *edtDataPagto = nullptr;
    QLineEdit *edtObs = nullptr;
    QToolButton *btcConsTitulos = nullptr; // "Consulta Títulos"

    // Every field emptied, the history code unchosen (the store stays).
    void Limpa();
    // The window's closing: the shared query let go.
    void FormClose();
    // The form's grid over its bottom row, which holds the window's action button at the right.
    void montaJanela(QGridLayout *grade, QToolButton *acao);
    // The checks every settlement and reversal makes, in their order, with the expense of `despesa` characters at
    // least: the message of the last one that fails, empty when none does.
    QString checaTitulo(int despesa) const;
    // The server's call under `local`; on success "Gravação Bem Sucedida" (caption `titulo`) and the fields emptied.
    // Answers whether it succeeded; on failure every field keeps its value. With `detalhe`, a call the database
    // fails also shows the database's own text under that caption, after the notice.
    bool grava(const QString &local, const QString &titulo, const std::function<db::FunctionAnswer()> &chama,
               const std::optional<QString> &detalhe = std::nullopt);

private:
    TFormBase &m_janela;
};
} // namespace finance::pagamentos
