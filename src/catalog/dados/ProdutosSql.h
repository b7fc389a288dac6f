#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/db/FunctionAnswer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
// The columns of produtos in table order, id_produto to custoper: the change log pairs them by position with
// the values of SqlRegistroProduto, so both follow this one list.
extern const QStringList ColunasProdutos;
inline constexpr int NumColunasProdutos = 81;
// The whole product row in table order (:id).
extern const QString SqlRegistroProduto;

// The eleven answers of the whole-product read, as the server gives them.
struct SaidasProduto
{
    QString retProduto, retNcm, retFornec_Codigos, retFabricante, retCategorias, retPerfil_Fiscal, retFamilia,
        retEan, retProdExt, retComposto, retecommerce;
};

// Whole-product read: the function for a chain of several stores or of one.
enum class Leitura
{
    VariasLojas, // sel_Produtos_002
    UmaLoja      // sel_Produtos_0022
};

// Web-shop data of a product (one row per product).
struct Ecommerce
{
    QString descricao;  // desc_com
    QString imagem;     // desc_img, the picture's file name
    QString detalhe;    // desc_det
    QString depSec;     // id_depsec
};

// One row of the product look-up.
struct LinhaConsulta
{
    QString id, descricao, vendaPadrao, ean, qtdEmb, uVenda, uCompra, estoque, ativo;
    bool uVendaNula = true, uCompraNula = true, estoqueNulo = true, ativoNulo = true;
};

// How the look-up searches: by description (leading "%" = anywhere), id or barcode.
struct BuscaConsulta
{
    enum Tipo
    {
        Descricao,
        Id,
        Ean
    } tipo = Descricao;
    QString valor;          // upper-cased description, digits of the id, 14-digit barcode
    bool excluidos = false; // also inactive and deleted (description and barcode)
    bool umaLoja = false;   // the chain has at most one store: stock column
};

// A LIKE pattern for the look-up's description: a leading "%" keeps its meaning (anywhere), every other "%" or
// "_" is taken literally; the pattern ends in "%" (the description begins with the rest).
QString padraoDescricao(const QString &digitado);

// Statements of the product record on their own query.
class ProdutosSql
{
public:
    explicit ProdutosSql(db::DbConnection &conexao);

    SaidasProduto leProduto(qint64 codigo, Leitura leitura);
    // Kit or composite items priced at one store (retComposto of sel_Produtos_005).
    QString leComposto(qint64 codigo, int loja);
    // The row in table order, one text per column (SqlRegistroProduto); empty when the product does not exist.
    QStringList registro(qint64 codigo);

    // The picture: a new one replaces the old (delete, then insert, in one transaction).
    void gravaImagem(qint64 codigo, const QByteArray &jpeg);
    std::optional<QByteArray> leImagem(qint64 codigo);
    // The web-shop row: created on the first save, updated afterwards; every save blanks the export stamp.
    void gravaEcommerce(qint64 codigo, const Ecommerce &e, const QString &hoje);

    QList<LinhaConsulta> consulta(const BuscaConsulta &busca);

private:
    db::DbConnection &m_conexao;
    db::DbQuery m_q;
};

// The product row as it stands when its alteration starts, for the change log of the save.
ResultadoLog antesProduto(janelas::Alteracoes &alteracoes, qint64 codigo, AntesAlteracao &antes);
// The product's deletion (del_Produtos_Where_001, with its archive row) and its change-log row (`descricao`, under
// `id` as shown) by `usuario`, kept together or not at all: nada() when the function refused (its answer in
// `resposta`).
ResultadoLog excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, qint64 codigo, const QString &id,
                          const QString &descricao, const QString &usuario, db::FunctionAnswer &resposta);
} // namespace catalog
