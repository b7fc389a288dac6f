#pragma once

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
    Similar similar(const QString &familia, qint64 codigo);
    // The rows of a look-up kind ("Família", "NCM", "CFOP", "NatRec", "Benef", "Cbs", "Perfiscal") for the value;
    // each row its columns as text (null as empty). An unknown kind answers nothing.
    QList<QStringList> consulta(const QString &tipo, const QString &valor);
    // The revenue nature's rows ("NatRec" columns) whose CST list holds the given CST, by description.
    QList<QStringList> naturezaDoCst(const QString &receita, const QString &cst);

private:
    static QList<QStringList> linhas(db::DbQuery &q);
    db::DbConnection &m_conexao;
};
} // namespace inclusao
