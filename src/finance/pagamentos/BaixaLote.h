#pragma once

#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class StringGrid;
class TFormBase;

namespace extrato
{
class ContaBancaria;
}

// What the three settlements of many titles at once (payables, receivables, card receipts) do alike.
namespace finance::pagamentos
{
class EditorValor;

// The columns of a settlement grid: the amount typed, the category code (eight characters), the value due.
struct ColunasBaixa
{
    int pago;
    int categoria;
    int valor;
};

// The titles of a payables' or receivables' settlement grid from its first column on.
inline constexpr std::initializer_list<janelas::ColunaGrade> TitulosBaixa = {
    {" Loja", 140},      {" Cnpj", 125},      {" Fornecedor", 230}, {" Nota", 90},       {" Série", 40}, {" Pc", 40},
    {" Vencimento", 90}, {" Valor Pago", 90}, {" Despesa", 70},     {"      Valor", 90}, {" id Pc", 50}};

// A title row of a settlement grid: its key (column 1) has more than two characters.
bool ehTituloBaixa(const StringGrid &grade, int row);

// The date field of a settlement: digits only; Enter turns what was typed into dd/mm/yyyy.
void ligaDataBaixa(TFormBase *janela, QLineEdit *data);

// A new settlement: the typing state reset, the history codes read, the grid emptied to `linhas` title rows.
void iniciaBaixa(TFormBase *janela, EditorValor &editor, QComboBox *lanctos, const QString &local, StringGrid &grade,
                 int linhas);

// The totals' fields: read only, right-aligned, of one width.
void comoTotais(std::initializer_list<QLineEdit *> totais);

// The row under the grid: `antes` at the left (none: nullptr), then the two totals with their captions and the
// settle button at the right.
QHBoxLayout *rodapeBaixa(QWidget *janela, QWidget *antes, const QString &rotuloTotal, QLineEdit *total,
                         const QString &rotuloDevido, QLineEdit *devido, QToolButton *baixa);

// The two totals under the grid.
void mostraTotais(const StringGrid &grade, ColunasBaixa cols, QLineEdit *total, QLineEdit *devido);

// The checks after the window's first ones (`msg`, the message of the last that failed): the document number,
// then every title's amount and category (`semCategoria` says which is missing). The message of the last check
// that fails, `msg` when none does.
QString checaBaixa(const QLineEdit *doc, const StringGrid &grade, ColunasBaixa cols, const QString &semCategoria,
                   QString msg);

// A failed check shown under "Validações"; true when there was none.
bool semFalhas(TFormBase *janela, const QString &msg);

// The totals once the checks passed: none to settle is refused, more or less than due asked. The totals (paid,
// due) when the user goes on.
std::optional<std::pair<Money, Money>> confereTotais(TFormBase *janela, const StringGrid &grade, ColunasBaixa cols);

// The server call of a settlement: a failure logged under `local` and told as "Erro de Conexão c/Servidor".
janelas::Falha falhaBaixa(TFormBase *janela, const QString &local);

// The server's answer: "Gravação Bem Sucedida" only after success (true then). The window closes either way:
// a new settlement starts in a new window.
bool concluiBaixa(TFormBase *janela, bool rodou, const db::FunctionAnswer &resposta);

// The bank part of the form: bank, agency and account (the look-up button beside the bank, the F2 hint under
// the names), the document, the history code and the date captioned `rotuloData`, in rows 0 to 2.
QGridLayout *gradeConta(TFormBase *janela, const extrato::ContaBancaria &conta, QToolButton *consBanco,
                        QLineEdit *doc, QComboBox *lanctos, QLineEdit *data, const QString &rotuloData);
} // namespace finance::pagamentos
