#pragma once

#include "platform/db/DbError.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <stdexcept>

namespace db
{
class DbConnection;
}

// What the price editors share: the price row, the markup arithmetic, the typing rules, the store-entry lookup
// and the one price write.
namespace precos
{
// Columns of the price row (28 columns; 29 with the store id).
enum Coluna
{
    ColId = 0,
    ColDescricao = 1,
    ColVenda = 2,
    ColCusto = 3,
    ColCustoImp = 4,
    ColPerc1 = 5,
    ColPerc2 = 6,
    ColPerc3 = 7,
    ColLoja = 8,
    ColVbc = 9,
    ColRedBcNf = 10,
    ColIcmsNf = 11,
    ColFecpNf = 12,
    ColQtd = 13,
    ColVlIcms = 14,
    ColVlProd = 15,
    ColRedBcCd = 16,
    ColIcmsCd = 17,
    ColFecpCd = 18,
    ColCstNf = 19,
    ColCfopNf = 20,
    ColCstCd = 21,
    ColCfopCd = 22,
    ColCredito = 23,
    ColUfNf = 24,
    ColCrtNf = 25,
    ColCstPis = 26,
    ColVendaBanco = 27,
    ColIdLoja = 28
};
inline constexpr int ColunasSemLoja = 28;
inline constexpr int ColunasComLoja = 29;

// Markup of a price over a cost and margin on the price, rounded to four decimals and truncated to two; 0 when
// either is zero.
Money markup(Money venda, Money custo);
Money margem(Money venda, Money custo);
// Shortest decimal form with the decimal comma and " %": "35,5 %", "0 %", "-8,12 %".
QString percentual(Money valor);
// A cost loaded with the category's operational cost percentage, four decimals.
Money custoOperacional(Money custo, Money percentual);
// A cell read as a number: digits, decimal comma, one minus sign; anything else reads as 0.
Money numero(const QString &texto);
// Sale prices as the grid shows them: 1.234,56 and 0,99.
QString venda(Money valor);

// Applies one typed key to the price text of the row being edited. A point becomes a comma; a second comma, a
// third decimal and any other key are refused (false). The first digit after entering the row (novoPreco)
// replaces the text and clears the flag.
bool digita(QString &texto, QChar tecla, bool &novoPreco);

// One entry of the all-stores list: "NN-name | UF Regime: R".
struct EntradaLoja
{
    QString nome;
    QString codigo;
    QString uf;
    QString regime;
};
// Finds the store in the all-stores list and stores its regime code as the current one. False (and nothing
// changed) when the store is not in the list.
bool buscaLoja(const QStringList &lojasRede, const QString &codigo, EntradaLoja &entrada);

// One row handed to the price write.
struct LinhaGravacao
{
    QString chave;  // product id padded to 10 digits + the two-digit store code
    qint64 produto = 0;
    Money anterior;
    Money nova;
    Money custoImp;
    QString loja;   // two-digit store code
};
LinhaGravacao linhaGravacao(qint64 produto, const QString &loja, Money anterior, Money nova, Money custoImp);

// The four editors: they differ in the order of the steps, the error-log tags and the closing count.
enum class Editor
{
    Loja,
    Todas,
    Produto,
    Iguais
};

struct PadraoProduto
{
    qint64 produto = 0;
    Money venda;
};

// Everything one save writes.
struct Gravacao
{
    QList<LinhaGravacao> linhas;   // store prices and their log rows
    QList<PadraoProduto> padroes;  // the products' default prices
    QList<qint64> ecommerce;       // products whose online-shop row is stamped
};
// One default price per product: the price whose "|id|price|" text sorts first.
QList<PadraoProduto> padroesDistintos(const QList<LinhaGravacao> &linhas);

// A step of the price write that failed (1 store prices, 2 log, 3 default prices, 4 online shop): the database's
// failure, with the step it failed in, so a window meets it in its passoBanco as any other.
struct FalhaGravacao : db::DbError
{
    FalhaGravacao(int passo, const db::DbError &e);
    int passo;
};

// A store price that someone else changed after the window read it: what the window read and what is stored.
struct PrecoMudado
{
    qint64 produto = 0;
    QString loja; // two-digit store code
    Money lido;
    Money atual;
};
// The price write found stored prices other than the ones the window read (LinhaGravacao::anterior, compared as the
// windows show prices); nothing was written.
struct PrecosMudaram : std::runtime_error
{
    PrecosMudaram(QList<PrecoMudado> m, QString t);
    QList<PrecoMudado> mudados;
    QString texto; // textoPrecosMudaram's message
};
// The message of a refused write: which prices changed, from what to what, and that nothing was written. The
// server words it (texto_precos_mudaram), as it words a note's refused price, so both say the same.
QString textoPrecosMudaram(db::DbConnection &conexao, const QList<PrecoMudado> &mudados);

// Rows each step touched, in step order 1..4.
struct ResultadoGravacao
{
    qint64 lotes[4] = {0, 0, 0, 0};
};

// The price write: its steps in the editor's order, one batch per table, all in one transaction. The store rows are
// locked first and a row whose price is no longer the line's `anterior` refuses the write (PrecosMudaram), so a
// change saved meanwhile by another workstation is never overwritten unseen. Throws FalhaGravacao and keeps nothing
// when a step fails.
ResultadoGravacao gravaPrecos(db::DbConnection &conexao, Editor editor, const Gravacao &g, int usuario,
                              const QDate &dia, const QTime &hora);

// Texts of a failed step and the error-log tag of the editor.
QString textoFalha(int passo);
QString tituloFalha(int passo);
QString tagFalha(Editor editor, int passo);
} // namespace precos
