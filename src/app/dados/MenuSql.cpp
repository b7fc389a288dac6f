#include "app/dados/MenuSql.h"

#include "core/Lembretes.h"
#include "core/Meios.h"
#include "core/ResultadoDe.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QScopeGuard>

#include <algorithm>

namespace menu
{
namespace
{
const QString SqlRevisaoFiscal =
    QStringLiteral("SELECT id, id_integrador, id_url, id_cliente, id_token, "
                   "id_reservado1, id_reservado2, id_reservado3 FROM integracaofiscal ORDER BY id");
const QString SqlComponentes = QStringLiteral("SELECT id_componente, nome_componente, numero_ordem, classe_componente, "
                                              "caption_componente FROM componentes WHERE classe_componente <> :CLCO "
                                              "AND classe_componente <> :TPCO");

// Letter case and accents aside: "Água" reads as "agua".
QString semAcentos(const QString &texto)
{
    QString out;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            out += c;
    return out.toCaseFolded();
}
} // namespace

void leRevisaoFiscal(janelas::Leituras &leituras)
{
    resultadoDe([&leituras] { leituras.BuscaBanco(SqlRevisaoFiscal, QStringLiteral("RevFis")); });
}

void abreLembretes(janelas::Banco &banco, janelas::Leituras &leituras, const QDate &dia)
{
    db::DbQuery &q = banco.compartilhada();
    banco.abre();
    q.setSql(lembretes::sqlDoDia());
    for (const auto &[nome, valor] : lembretes::parametrosDoDia(dia))
        q.ParamByName(nome).setValue(valor);
    // the module's read, with its pause after a failure
    if (const ResultadoBanco aberta = leituras.OpenQry(); !aberta)
        throw modulo::erroSemConexao(aberta.erro);
}

std::optional<int> contaAbertos(janelas::Banco &banco, int idUsuario)
{
    db::DbQuery &q = banco.compartilhada();
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    if (q.Eof())
        return std::nullopt;
    return int(lembretes::leVisiveis(q, idUsuario).size());
}

bool casaBusca(const QString &texto, const QString &legenda)
{
    const QString onde = semAcentos(legenda);
    const QStringList palavras = semAcentos(texto).split(u' ', Qt::SkipEmptyParts);
    return std::all_of(palavras.cbegin(), palavras.cend(), [&onde](const QString &p) { return onde.contains(p); });
}

QList<Rotina> buscaComponentes(janelas::Banco &banco, const QString &texto, bool porClasse)
{
    db::DbQuery &q = banco.compartilhada();
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    banco.abre();
    // a few hundred rows: matched here, word by word, as no LIKE matches them
    q.setSql(porClasse ? SqlComponentes + QStringLiteral(" ORDER BY classe_componente") : SqlComponentes);
    q.ParamByName(QStringLiteral("CLCO")).setAsString(QStringLiteral("TSpeedButton"));
    q.ParamByName(QStringLiteral("TPCO")).setAsString(QStringLiteral("Tcomponente"));
    q.Open();
    QList<Rotina> entradas;
    for (; !q.Eof(); q.Next())
    {
        const QString legenda = q.FieldByName(QStringLiteral("caption_componente")).AsString();
        if (casaBusca(texto, legenda))
            entradas.append({legenda, q.FieldByName(QStringLiteral("classe_componente")).AsString(), {}});
    }
    return entradas;
}
} // namespace menu
