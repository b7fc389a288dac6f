/*
 * Writes the menu picture and the program folder into one existing configuration row, with a
 * single UPDATE whose values are bound as parameters.
 */
#include "core/dados/AparenciaSql.h"

#include "platform/db/DbQuery.h"

namespace aparencia
{
namespace
{
const QString SqlAtualiza = QStringLiteral("UPDATE configuracao_sistema SET caminho_img = :caminho_img, "
                                           "imagem_fundo = :imagem_fundo, caminho_sistema = :caminho_sistema "
                                           "WHERE id_configuracao_sistema = :id");
} // namespace

qint64 grava(db::DbConnection &conexao, int id, const QString &caminho, const QByteArray &imagem,
             const QString &pastaSistema)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlAtualiza);
    q.ParamByName(QStringLiteral("caminho_img")).setAsString(caminho);
    // Bound as a byte array, so the picture does not pass through a text conversion.
    q.ParamByName(QStringLiteral("imagem_fundo")).setValue(imagem);
    q.ParamByName(QStringLiteral("caminho_sistema")).setAsString(pastaSistema);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.ExecSQL();
    // An UPDATE adds no row, so an unknown id shows up here as 0 and not as an error.
    return q.RowsAffected();
}
} // namespace aparencia
