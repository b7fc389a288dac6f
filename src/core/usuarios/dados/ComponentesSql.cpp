/*
 * Reads the componentes table and updates its captions. The methods of ComponentesSql share the
 * one query m_q, so each sets its own SQL and parameters, and the reads copy their values out
 * before closing it. ordemExiste stands apart and works on the shared query of the database means.
 */
#include "core/usuarios/dados/ComponentesSql.h"

#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"

namespace usuarios
{
namespace
{
// Index 0 sorts by order number, index 1 by class, with the id settling ties. Both list the same
// five columns in the same order, which arvore relies on.
const QString SqlArvore[] = {
    QStringLiteral("SELECT id_componente, nome_componente, numero_ordem, classe_componente, caption_componente "
                   "FROM componentes ORDER BY numero_ordem, id_componente"),
    QStringLiteral("SELECT id_componente, nome_componente, numero_ordem, classe_componente, caption_componente "
                   "FROM componentes ORDER BY classe_componente, id_componente"),
};
// Only order numbers ending in ".00" qualify: "03.00" does, "03.01" does not. The lowest one wins,
// and the class matches in any letter case.
const QString SqlDaClasse = QStringLiteral(
    "SELECT numero_ordem, nome_componente, classe_componente, caption_componente FROM componentes "
    "WHERE upper(classe_componente) = upper(:classe) AND right(numero_ordem, 3) = '.00' ORDER BY numero_ordem "
    "LIMIT 1");
const QString SqlOrdemExiste = QStringLiteral("SELECT 1 FROM componentes WHERE numero_ordem = :ordem");
// Only the stored side is trimmed, so a parameter with outer spaces finds nothing.
const QString SqlExiste = QStringLiteral(
    "SELECT 1 FROM componentes WHERE btrim(nome_componente) = :nome AND btrim(classe_componente) = :classe "
    "AND btrim(caption_componente) = :caption");
const QString SqlNomeDaOrdem = QStringLiteral("SELECT nome_componente FROM componentes WHERE numero_ordem = :ordem");
const QString SqlAlteraCaption = QStringLiteral(
    "UPDATE componentes SET caption_componente = :caption WHERE numero_ordem = :ordem AND classe_componente = :classe");
} // namespace

QList<QStringList> ComponentesSql::arvore(bool porClasse)
{
    m_q.Open(SqlArvore[porClasse ? 1 : 0]);
    QList<QStringList> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList linha;
        for (int c = 0; c < 5; ++c)
            linha << m_q.Fields(c).AsString();
        out << linha;
    }
    m_q.Close();
    return out;
}

// Gives order number, name, class and caption, without the id that leads the rows of arvore;
// nullopt when no row qualifies.
std::optional<QStringList> ComponentesSql::daClasse(const QString &classe)
{
    m_q.setSql(SqlDaClasse);
    m_q.ParamByName(QStringLiteral("classe")).setAsString(classe);
    m_q.Open();
    std::optional<QStringList> out;
    if (!m_q.Eof())
        out = QStringList{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                          m_q.Fields(3).AsString()};
    m_q.Close();
    return out;
}

bool ComponentesSql::existe(const QString &nome, const QString &classe, const QString &caption)
{
    m_q.setSql(SqlExiste);
    m_q.ParamByName(QStringLiteral("nome")).setAsString(nome);
    m_q.ParamByName(QStringLiteral("classe")).setAsString(classe);
    m_q.ParamByName(QStringLiteral("caption")).setAsString(caption);
    m_q.Open();
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

std::pair<bool, QString> ComponentesSql::nomeDaOrdem(const QString &ordem)
{
    m_q.setSql(SqlNomeDaOrdem);
    m_q.ParamByName(QStringLiteral("ordem")).setAsString(ordem);
    m_q.Open();
    const bool achou = !m_q.Eof();
    const QString nome = m_q.Fields(0).AsString();
    m_q.Close();
    // The flag tells a missing row from one whose name is blank.
    return {achou, nome};
}

qint64 ComponentesSql::alteraCaption(const QString &caption, const QString &ordem, const QString &classe)
{
    m_q.setSql(SqlAlteraCaption);
    m_q.ParamByName(QStringLiteral("caption")).setAsString(caption);
    m_q.ParamByName(QStringLiteral("ordem")).setAsString(ordem);
    m_q.ParamByName(QStringLiteral("classe")).setAsString(classe);
    m_q.ExecSQL();
    // Zero means no row had both this order and this class, here compared exactly, unlike in
    // daClasse.
    return m_q.RowsAffected();
}

bool ordemExiste(janelas::Banco &banco, janelas::Leituras &leituras, const QString &ordem)
{
    // Replaces whatever SQL the shared query held and closes it afterwards, so a caller must not
    // be partway through reading from it.
    db::DbQuery &q = banco.compartilhada();
    q.setSql(SqlOrdemExiste);
    q.ParamByName(QStringLiteral("ordem")).setAsString(ordem);
    modulo::abreCompartilhada(leituras);
    const bool existe = !q.Eof();
    q.Close();
    return existe;
}
} // namespace usuarios
