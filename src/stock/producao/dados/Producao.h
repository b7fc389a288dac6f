#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class TDataModule1R;

namespace db
{
class DbConnection;
}

// Production order arithmetic and its server call. Values are fixed-point with four decimals, kept as whole
// numbers of ten-thousandths so that nothing is lost to floating point.
namespace producao
{
using Decimos = qint64; // ten-thousandths

// The two colours the grids' rows alternate between.
inline const QColor CorLinhaA{200, 228, 230};
inline const QColor CorLinhaB{220, 238, 239};

// A grid or edit value as shown (decimal comma, "." as thousands separator): "1.234" is 1234, "0,3333" is 0.3333.
Decimos le(const QString &texto);
// The shortest decimal text with "." as separator: 0.75, 3.6, 0, 12.
QString texto(Decimos v);
// a x b rounded to the nearest fourth decimal; truncated when asked.
Decimos vezes(Decimos a, Decimos b, bool trunca = false);
// Batch weight after loss (kind 0) or gain (kind 1) of p percent, rounded to the fourth decimal; kind 2 keeps it;
// any other kind gives 0.
Decimos pesoFinal(Decimos peso, int tipoPerda, Decimos percentual);
// An item falls short when its stock in units is below its need (quantity per unit x batch).
bool falta(const QString &estoque, const QString &quantidade, Decimos lote);

// One item row of the order grid as the window shows it.
struct Item
{
    QString id;         // column 0
    QString quantidade; // column 2, per unit of the composite
    QString peso;       // column 5, per unit of the composite
    QString custo;      // column 6, per unit of the composite
    QString tipo;       // column 4, its first character the type digit
};
// The packed item lines: eight fields per item, "|" between every field and item.
QString tripa(const QList<Item> &itens, Decimos lote, int loja);

struct Ordem
{
    qint64 produto = 0;
    QString descricao;
    QTime tempo;
    QString ganhoPerda;
    QString data;   // yymmdd
    QString hora;
    int usuario = 0;
    Decimos custo = 0, peso = 0, custoTotal = 0, pesoTotal = 0;
    QString obs;
    int loja = 0;
    Decimos quantidade = 0;
    QString itens;  // tripa()
};
// The composite's own columns as read (id_produto, descricao, tipo_produto, espec_produto, tipo_perda,
// perda_ganho, tempo_prod); nullopt without the product. Throws db::DbError.
std::optional<QStringList> produto(db::DbConnection &conn, qint64 id);
// An item's net weight and the store's unit cost (peso_liq, custunit); nullopt without the product.
std::optional<QStringList> pesoCusto(db::DbConnection &conn, int loja, qint64 item);
// The composite's items as sel_produtos_005 packs them.
QString composicao(db::DbConnection &conn, qint64 produto, int loja);
// Production orders newest first, at most `limite`, each the named columns as text. `condicoes` (may be empty)
// is made of the order columns only, every value bound by name in `binds`.
// The conditions of an order search, joined by " and ", every value bound by name.
struct Filtro
{
    QString condicoes;
    QList<std::pair<QString, QVariant>> binds;
};
// The conditions of a criteria list (column, caption, operator, value): only columns whose type `tipoDoCampo`
// gives ('N' a number, 'D' a date dd/mm/yyyy, any other a text; a null QChar leaves the column out), only the
// six comparisons.
Filtro filtro(const QList<std::array<QString, 5>> &criterios, const std::function<QChar(const QString &)> &tipoDoCampo);
QList<QStringList> ordens(db::DbConnection &conn, const QStringList &campos, const Filtro &filtro, int limite);
// The order's rows with its items, opened on the report module's query (the template's dataset); answers the
// order's store code (0 without a row).
int abreOrdem(TDataModule1R &relatorio, int ordem);
// That query closed and the report module disconnected, after the preview.
void fechaOrdem(TDataModule1R &relatorio);

// The items' stock at the store, their rows locked to the end of the caller's transaction (in product order, as
// every writer of stock takes them), so an order stored in it finds the stock as read here. Throws db::DbError.
QMap<qint64, Decimos> estoquesTravados(db::DbConnection &conn, int loja, const QList<qint64> &itens);
// Records the order (grava) in one transaction with the items' stock read under the lock of their rows
// (estoquesTravados): when `confere` refuses that stock, nothing is stored and nullopt comes back. Throws
// db::DbError.
std::optional<QString> gravaConferida(db::DbConnection &conn, const Ordem &o, const QList<qint64> &itens,
                                      const std::function<bool(const QMap<qint64, Decimos> &)> &confere);
// Records the order through ins_Producao_001; answers its text ("0" when refused). Throws db::DbError.
QString grava(db::DbConnection &conn, const Ordem &o);
// What the user is told when no order number came back: the composite gone or no longer one (another workstation
// deleted or changed it), or the save's own failure text.
QString semOrdem(db::DbConnection &conn, qint64 produto);
} // namespace producao
