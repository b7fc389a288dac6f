#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
class TCrudPadrao;
class TFormBase;
namespace janelas
{
struct Falha;
struct Meios;
}

// The history-code list of the settlement and bank-entry windows, and the history look-up by bank.
namespace extrato
{
// The checks' caption and the duplicate-code refusal of the history-code and link registries.
inline const QString TituloValidacoes = QStringLiteral("Validações");
inline const QString HistoricoJaCadastrado = QStringLiteral("Código de Hístórico Já Cadastrado");

// Entry of the list for one code: "| code | text |", kept as the item's data and handed on as such; the list
// shows "code - text".
QString entradaLancto(const QString &id, const QString &descricao);
// The code of an entry: the text between its first two bars, trimmed.
QString codigoDaEntrada(const QString &entrada);
// The chosen item's entry "| code | text |"; empty when none is chosen.
QString entradaEscolhida(const QComboBox *lista);
// The code chosen in the list; empty when none is chosen.
QString codigoLancto(const QComboBox *lista);
// Chooses the first entry of the code; false (the choice as it was) when none has it.
bool selecionaLancto(QComboBox *lista, const QString &codigo);
// Empties the list and fills it from the history codes ordered by their text, nothing chosen. False after the
// window's database-failure message.
bool preencheLanctos(TFormBase *janela, QComboBox *lista, const QString &local);
// The same, a failure said as `falha` gives it.
bool preencheLanctos(TFormBase *janela, QComboBox *lista, const janelas::Falha &falha);

// The history look-up by bank: checks the bank field, shows the bank's links and chooses in the list the code
// picked there (opened on `meios`); the focus then goes to `foco`. Every refusal empties the bank field.
void consultaHistoricoBanco(TFormBase *janela, const janelas::Meios &meios, QLineEdit *banco, QLineEdit *nomeBanco,
                            QComboBox *lista, QWidget *foco, const QString &local);
void consultaHistoricoBanco(TFormBase *janela, const janelas::Meios &meios, QLineEdit *banco, QLineEdit *nomeBanco,
                            QComboBox *lista, QWidget *foco, const janelas::Falha &falha);

// The save of the history-code and link registries: the question, the checks ("Verifique os Dados Digitados" after
// a refusal), the write (an answer beginning "ERR" keeps the state), then rest with the grid reloaded.
void salvaHistorico(TCrudPadrao *janela, QWidget *grade, const std::function<bool()> &valida,
                    const std::function<QString()> &grava, const std::function<void()> &recarrega);
} // namespace extrato
