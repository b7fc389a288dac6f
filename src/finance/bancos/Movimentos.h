#pragma once

#include "finance/bancos/dados/ExtratoSql.h"

#include <QString>
#include <functional>
#include <optional>

struct SessaoUsuario;

class QComboBox;
class QLineEdit;
class TFormBase;
namespace janelas
{
struct Falha;
}

// What the manual bank-entry windows share: the store list, the value, the date and the category checks.
namespace extrato
{
// Every store of the chain, without the entry for all stores; a chain of one store has it chosen (and `pLoja` set).
void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao, QString &pLoja);
// The chosen store's right: "Usuário sem Permissão para Acessar a Loja NN" (caption "Seleção de Loja") clears the
// choice and drops the list open.
bool checaLoja(TFormBase *janela, QComboBox *lista, QString &pLoja);
// The number formed by the digits of the entry's first two characters.
int numeroLoja(const QString &entrada);
// The typed date (ddmmyy, ddmmyyyy or dd/mm/yyyy) as "yymmdd"; empty when it is no date.
QString dataDigitadaInvertida(const QString &texto);
// The category's text in its chart; nullopt when it is not there or the database failed (the window said so).
std::optional<QString> textoCategoria(TFormBase *janela, Plano plano, const QString &id, const QString &local,
                                      bool *falhou = nullptr);
// The same, a failure said as `falha` gives it.
std::optional<QString> textoCategoria(TFormBase *janela, Plano plano, const QString &id, const janelas::Falha &falha,
                                      bool *falhou = nullptr);
// The movement's value (decimal key filter) and date (Enter formats it, leaving normalises it) fields.
void ligaValorData(TFormBase *janela, QLineEdit *valor, QLineEdit *data);
// A category field: Enter checks it, F2 opens its picker.
void ligaCategoria(TFormBase *janela, QLineEdit *categoria, const std::function<void()> &enter,
                   const std::function<void()> &picker);
// Every registered account as "id_Banco - desc_Banco", nothing chosen; false after the window's failure message.
bool preencheContas(TFormBase *janela, QComboBox *lista, const QString &local);
// The category picker of the chart, copied back into the two fields; the focus returns to the category.
void escolheCategoria(TFormBase *janela, Plano plano, QLineEdit *categoria, QLineEdit *descricao);
} // namespace extrato
