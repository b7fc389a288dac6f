#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QString>
#include <optional>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
class Leituras;
} // namespace janelas

// The barcode (ean) and supplier-code (fornec_codigos) statements of the code editors, on a query of their own.
namespace codigos
{
// One barcode row as the editors write it.
struct LinhaEan
{
    qint64 idProd = 0;
    QString ean;
    double qtdEmb = 0, perDesc = 0, qtdAtac = 0, descAtac = 0;
    int multiDiv = 0, tamAtac = 0, ecommerce = 0, tipPreco = 0;
};

// The whole barcode row in table order, as the change log pairs it with the table's columns (:ean).
extern const QString SqlRegistroEan;
// The greatest internal code below `limite`, read as the central module's look-up reads it (its failure logged
// there); nullopt when there is none. Its failure raises db::DbError with the module's text.
std::optional<QString> maiorInterno(janelas::Leituras &leituras, const QString &limite);

// A registry number found in either key form, with its name and kind.
struct Fornecedor
{
    QString idCnpj, razao, tipoId;
};

class CodigosSql
{
public:
    explicit CodigosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    void insereEan(const LinhaEan &l);
    // Rows changed (0 when the code is no longer there).
    qint64 alteraEan(const LinhaEan &l);
    qint64 excluiEan(const QString &ean);
    // Web-shop change date of the product, "yymmdd".
    void carimbaEcommerce(qint64 idProd, const QString &data);

    // A supplier's code already names a product (the CNPJ in any of its stored forms).
    bool parExiste(const QString &cnpj, const QString &codigo);
    // Empty when written; otherwise the refusal of a product or supplier not registered (nothing written).
    QString insereFornec(qint64 idProd, const QString &cnpj, const QString &codigo);
    // The product's row of the pair (the CNPJ in any stored form).
    qint64 excluiFornec(qint64 idProd, const QString &cnpj, const QString &codigo);
    // The supplier/customer of a number typed or stored in either form; nullopt when none.
    std::optional<Fornecedor> fornecedor(const QString &digitos);

private:
    db::DbQuery m_q;
};

// The barcode row as it stands when its alteration starts, for the change log; a code no longer there fails.
ResultadoLog antesEan(janelas::Alteracoes &alteracoes, const QString &ean, AntesAlteracao &antes);
// The alteration and its change-log rows against `antes`, kept together or not at all; nada() when the code is
// no longer there.
ResultadoLog alteraEanComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const LinhaEan &l,
                             const AntesAlteracao &antes, const QString &complemento);
// The deletion and its change-log row (`descricao`) likewise.
ResultadoLog excluiEanComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &ean,
                             const QString &descricao);
// A supplier's code of the product (the CNPJ in any stored form) and its change-log row likewise.
ResultadoLog excluiFornecComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, qint64 idProd,
                                const QString &cnpj, const QString &codigo, const QString &descricao);
} // namespace codigos
