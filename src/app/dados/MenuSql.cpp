#include "app/dados/MenuSql.h"

#include "core/Data_Modulo1.h"
#include "core/Lembretes.h"
#include "core/ResultadoDe.h"
#include "platform/db/SqlParams.h"

#include <QScopeGuard>

namespace menu
{
namespace
{
const QString SqlRevisaoFiscal =
    QStringLiteral("SELECT id, id_integrador, id_url, id_cliente, id_token, "
                   "id_reservado1, id_reservado2, id_reservado3 FROM integracaofiscal ORDER BY id");
const QString SqlComponentes = QStringLiteral("SELECT id_componente, nome_componente, numero_ordem, classe_componente, "
                                              "caption_componente FROM componentes WHERE UPPER(caption_componente) "
                                              "LIKE UPPER(:PESQ) ESCAPE '\\' AND classe_componente <> :CLCO "
                                              "AND classe_componente <> :TPCO");

void conecta(TDataModulo1 &dm)
{
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
}
} // namespace

void leRevisaoFiscal(TDataModulo1 &dm)
{
    resultadoDe([&dm] { dm.BuscaBanco(SqlRevisaoFiscal, QStringLiteral("RevFis")); });
}

ResultadoBanco contaLembretes(TDataModulo1 &dm, const QDate &dia, int idUsuario, std::optional<int> &quantos)
{
    quantos.reset();
    db::DbQuery &q = dm.Qry1;
    ResultadoBanco r = resultadoDe(
        [&]
        {
            conecta(dm);
            q.setSql(lembretes::sqlDoDia());
            for (const auto &[nome, valor] : lembretes::parametrosDoDia(dia))
                q.ParamByName(nome).setValue(valor);
        });
    if (r)
        r = dm.OpenQry();
    if (!r)
        return r;
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    if (!q.Eof())
        quantos = int(lembretes::leVisiveis(q, idUsuario).size());
    return r;
}

QStringList buscaComponentes(TDataModulo1 &dm, const QString &texto, bool porClasse)
{
    db::DbQuery &q = dm.Qry1;
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    conecta(dm);
    // The typed text is matched literally: its wildcards are escaped.
    q.setSql(porClasse ? SqlComponentes + QStringLiteral(" ORDER BY classe_componente") : SqlComponentes);
    q.ParamByName(QStringLiteral("PESQ")).setAsString(db::likeContaining(texto));
    q.ParamByName(QStringLiteral("CLCO")).setAsString(QStringLiteral("TSpeedButton"));
    q.ParamByName(QStringLiteral("TPCO")).setAsString(QStringLiteral("Tcomponente"));
    q.Open();
    QStringList entradas;
    for (; !q.Eof(); q.Next())
        entradas.append(q.FieldByName(QStringLiteral("caption_componente")).AsString() + QStringLiteral(" - ") +
                        q.FieldByName(QStringLiteral("classe_componente")).AsString());
    return entradas;
}
} // namespace menu
