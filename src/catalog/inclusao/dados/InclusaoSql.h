#pragma once

#include "core/ResultadoBanco.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
class DbQuery;
}

// The statements of the product inclusion window: its lists (sel_Produtos_004), the family and fiscal look-ups
// by a bound value, and the similar product (sel_Produtos_006).
namespace inclusao
{
struct Listas
{
    QString retNomeProdutos, retMarcas, retUnidades, retPerfilFiscal;
};

struct Similar
{
    QString retProduto, retNcm, retCategorias, retPerfil_Fiscal, retBeneficio, retForCli, retProdExt, retNatRec,
        retCFOP;
};

class InclusaoSql
{
public:
    explicit InclusaoSql(db::DbConnection &conexao) : m_conexao(conexao) {}

    Listas listas();
    // The same, its failure as a value: the windows say it in a plain box of their own.
    ResultadoBanco leListas(Listas &l);
    Similar similar(const QString &familia, qint64 codigo);
    // Puts the statement of a look-up kind ("Família", "NCM", "CFOP", "NatRec", "Benef", "Cbs", "Perfiscal") with
    // the value bound into `q`; with a CST, "NatRec" keeps the natures whose CST list holds it, by description.
    // False for an unknown kind.
    static bool prepara(db::DbQuery &q, const QString &tipo, const QString &valor, const QString &cst = {});

private:
    db::DbConnection &m_conexao;
};
} // namespace inclusao
