#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

struct AntesAlteracao;
namespace db
{
class DbConnection;
}
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

namespace catalog
{
// The columns of prodext in table order: the change log pairs them by position with SqlRegistroProdExt.
extern const QStringList ColunasProdExt;
// The whole row in table order (:id, the 12-character key).
extern const QString SqlRegistroProdExt;

// The key of a product in a store: the id zero-filled to 10 digits and the two-character store code.
QString chaveProdExt(qint64 produto, const QString &loja);

struct LojaRegime
{
    QString regime, uf;
};

struct Fornecedor
{
    QString razaoSocial, tipoId;
};

// Taxes of the item of the last purchase.
struct ItemCompra
{
    QString vbc, redbc, picms, vicms, fecpicms, origem, cst, cfop;
};

// The product's own taxes and those of its fiscal profile.
struct ImpostosProduto
{
    QString credIcms, cst, cstPisCofins, redbc, icms, fecp;
};

// Named values of an insert or update of prodext.
using ValoresProdExt = QList<std::pair<QString, QVariant>>;

// Statements of the per-store product data, its statistics and the linking of a store, on their own query.
class ProdLojasSql
{
public:
    explicit ProdLojasSql(db::DbConnection &conexao);

    std::optional<LojaRegime> loja(int codigo);
    // Column name -> text (NULL as empty), in the order of the select; nullopt without a row.
    std::optional<QHash<QString, QString>> registro(const QString &chave);
    std::optional<Fornecedor> fornecedor(const QString &cnpj);
    // The first item of the note whose key begins with `prefixo` (taken literally) for the product and store.
    std::optional<ItemCompra> itemCompra(const QString &prefixo, qint64 produto, const QString &loja);
    std::optional<ImpostosProduto> impostos(qint64 produto);

    bool existe(const QString &chave);
    void insere(const ValoresProdExt &valores);
    // False when no row has the key.
    bool altera(const QString &chave, const ValoresProdExt &valores);
    // Writes only the columns named (names of the table; any other is left out) of the row with the key.
    void gravaColunas(const QString &chave, const ValoresProdExt &valores);

    // Units sold of a product in a store between two yymmdd dates, both included (0 without sales).
    Money unidadesVendidas(qint64 produto, int loja, const QString &inicio, const QString &fim);
    // Every product the store sold in the period gets its average and the period; answers the rows rewritten.
    qint64 recalculaMedias(int loja, const QString &inicio, const QString &fim, int dias);
    // Every product the store sold in the period gets its class by share of sales value and the period.
    qint64 recalculaAbc(int loja, const QString &inicio, const QString &fim);
    std::optional<QString> classeAbc(const QString &chave);

    // Linking a store.
    std::optional<QString> cnpjLoja(int codigo);
    bool lojaTemProdutos(int codigo);
    // ins_produto_loja_001's answer.
    QString geraProdutos(const QString &loja, const QString &data, const QString &usuario, const QString &cnpj);

private:
    db::DbConnection &m_conexao;
    db::DbQuery m_q;
};

// The store row (its key) as it stands when its alteration starts, for the change log.
ResultadoLog antesProdExt(janelas::Alteracoes &alteracoes, const QString &chave, AntesAlteracao &antes);
// The change-log rows of the store row's alteration against `antes`, in the caller's transaction.
ResultadoLog registraProdExt(janelas::Alteracoes &alteracoes, const AntesAlteracao &antes, const QString &chave,
                             const QString &complemento);
// The alteration of the store row and its change-log rows, kept together or not at all; nada() when no row has
// the key.
ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &chave,
                          const ValoresProdExt &valores, const AntesAlteracao &antes, const QString &complemento);
} // namespace catalog
