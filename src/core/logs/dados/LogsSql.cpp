#include "core/logs/dados/LogsSql.h"

namespace logs
{
const ConsultasLog &consultasErros()
{
    // Errors logged before login carry user 0, who has no row in usuarios: they are listed with an empty name.
    static const ConsultasLog consultas{
        QStringLiteral("SELECT e.id_erro, e.data_erro, e.id_usuario, u.nome_usuario, e.hora_erro "
                       "FROM erros e LEFT JOIN usuarios u ON u.id_usuario = e.id_usuario "
                       "ORDER BY e.id_erro DESC LIMIT 50"),
        QStringLiteral("SELECT e.id_erro, e.data_erro, e.id_usuario, u.nome_usuario, e.hora_erro "
                       "FROM erros e LEFT JOIN usuarios u ON u.id_usuario = e.id_usuario "
                       "WHERE e.data_erro BETWEEN :ini AND :fim "
                       "ORDER BY e.id_erro DESC LIMIT 1000"),
        QStringLiteral("SELECT chamada, erro FROM erros WHERE id_erro = :id")};
    return consultas;
}

const ConsultasLog &consultasAlteracoes()
{
    // Newest first; rows of one second keep the order they were written in.
    static const ConsultasLog consultas{
        QStringLiteral("SELECT id_log, dat_alt, hora, usuario, tabela, campo, operacao FROM log_alteracoes "
                       "ORDER BY dat_alt DESC, hora DESC, id_log DESC LIMIT 50"),
        QStringLiteral("SELECT id_log, dat_alt, hora, usuario, tabela, campo, operacao FROM log_alteracoes "
                       "WHERE dat_alt BETWEEN :ini AND :fim "
                       "ORDER BY dat_alt DESC, hora DESC, id_log DESC LIMIT 2000"),
        QStringLiteral("SELECT codigo, de_para, complemento FROM log_alteracoes WHERE id_log = :id")};
    return consultas;
}
} // namespace logs
