#pragma once

#include "core/Meios.h"
#include "core/ResultadoLog.h"
#include "core/janelas/PassoBanco.h"

#include <QString>

struct SessaoUsuario;

class QComboBox;
class QWidget;
class StringGrid;

// What the terminal-exchange windows share besides the window kit.
namespace pos
{
// Every store of the chain (the logged-in list of all stores, from its first real entry), none chosen. The
// entry's position is the store's position in the chain's list, counted from 0.
void preencheLojas(QComboBox *combo, const SessaoUsuario &sessao);
// Two-digit code of the chosen store; empty when none is chosen.
QString lojaEscolhida(const QComboBox *combo);
// Index of the entry whose code is the store id padded to two digits; -1 when none.
int indiceDaLoja(const QComboBox *combo, int idLoja);
// `Usu_Pdv.id_lj` of a store: the operators' registry numbers the stores by their position in its list from 0,
// which is the two-digit code minus one while the codes run 01, 02, ... without gaps (docs/decisions.md).
// Never below 0; a code that is no number gives 0.
int idLjUsuPdv(const QString &codigoLoja);
// The store line's regime text: "1-Simples", "2-Lucro Pres." or "3-Lucro Real" (any other code).
QString textoRegime(const QString &regime);
// "Usuário sem Permissão para Acessar a Loja " + code.
QString semPermissao(const QString &codigo);
// A closing window's read that failed: `texto` under `titulo` (empty: the program's name), then the database's own
// words under "Err"; nothing logged, the connection kept.
janelas::Falha semAcesso(const QString &texto, const QString &titulo = {});
// Shared title-row look and cell painter of the folder's grids.
void desenhaGrade(StringGrid *grid);
// What every window of the folder does on closing: the shared query's fetch block back to 2000 rows, the query
// closed, the connection dropped, the window released.
void fechaJanela(QWidget *janela, janelas::Banco &banco);
// Deletes one row by its integer id together with its change-log deletion row (table name, text, key), in one
// transaction. Answers the change log's result; a DbError propagates with nothing deleted.
ResultadoLog excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &sql, int id,
                          const QString &tabela, const QString &texto);
} // namespace pos
