#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Relogio.h"

#include <QTime>

namespace
{
QString agora()
{
    return relogio::hora().toString(QStringLiteral("HH:mm:ss"));
}

const QString InsertLog = QStringLiteral(
    "INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, complemento) "
    "VALUES (:dat_alt, :hora, :tabela, :usuario, :de_para, :campo, :operacao, :codigo, :complemento)");
} // namespace

void TDataModulo1::GravaErro(const QString &place, const QString &message)
{
    // Inside a transaction the row goes through the second connection, so a rollback does not take it along.
    const bool emTransacao = FDConnection1.inTransaction();
    if (!emTransacao && !Conecta())
        return;
    // Its own statement: the caller's query in Qry1 stays as it was.
    db::DbQuery q(emTransacao ? &FDConnection2 : &FDConnection1);
    try
    {
        if (emTransacao && !FDConnection2.connected())
            FDConnection2.open();
        q.setSql(QStringLiteral("INSERT INTO erros (data_erro, id_usuario, hora_erro, chamada, erro) "
                                "VALUES (:data_erro, :id_usuario, :hora_erro, :chamada, :erro)"));
        q.ParamByName(QStringLiteral("data_erro")).setAsString(TFuncGerais::Dat_Car(relogio::hoje()));
        q.ParamByName(QStringLiteral("id_usuario")).setAsInteger(sessao().idUsuario);
        q.ParamByName(QStringLiteral("hora_erro")).setAsString(agora());
        q.ParamByName(QStringLiteral("chamada")).setAsString(place);
        q.ParamByName(QStringLiteral("erro")).setAsString(message.left(80));
        q.ExecSQL();
    }
    catch (const db::DbError &)
    {
        // the error log never reports its own failures
    }
}

ResultadoLog TDataModulo1::TransfCampos(const QString &table)
{
    logAlt.complemento.clear();
    logAlt.tabela = table;
    const QString notFound = QStringLiteral("ERR.Fim de Arquivo ") + table;
    if (table.isEmpty())
        return ResultadoLog::falha(notFound);
    connectDirect();
    Qry1.setSql(QStringLiteral("SELECT column_name, data_type, ordinal_position FROM information_schema.columns "
                               "WHERE table_schema = 'public' AND table_name = lower(:tabela) "
                               "ORDER BY ordinal_position"));
    Qry1.ParamByName(QStringLiteral("tabela")).setAsString(table);
    if (const ResultadoBanco aberta = OpenQry(); !aberta || Qry1.Eof())
        return ResultadoLog::falha(notFound, aberta.erro);
    logAlt.matriz.clear();
    for (; !Qry1.Eof(); Qry1.Next())
        logAlt.matriz.push_back({Qry1.Fields(0).AsString(), QString(), QString()});
    return {};
}

ResultadoLog TDataModulo1::TransfDados(const QString &sql, const QString &code, int operation, const Binds &binds)
{
    const QString failure = QStringLiteral("Erro Gravação Log Alterações");
    const QString semRegistro = QStringLiteral("ERR.Fim de Arquivo Carregando Tabela Alt 1");
    auto insert = [&](const QString &dePara, const QString &campo, const QString &operacao, const QString &complemento)
    {
        prepareQry1(InsertLog, {{QStringLiteral("dat_alt"), TFuncGerais::Dat_Car(relogio::hoje())},
                                {QStringLiteral("hora"), agora()},
                                {QStringLiteral("tabela"), logAlt.tabela},
                                {QStringLiteral("usuario"), sessao().nomeUsuario},
                                {QStringLiteral("de_para"), dePara},
                                {QStringLiteral("campo"), campo},
                                {QStringLiteral("operacao"), operacao},
                                {QStringLiteral("codigo"), code},
                                {QStringLiteral("complemento"), complemento}});
        return QueryExecSQL();
    };

    if (operation == 1 || operation == 2)
    {
        connectDirect();
        try
        {
            prepareQry1(sql, binds);
        }
        catch (const db::DbError &e)
        {
            return ResultadoLog::falha(semRegistro, errorText(e));
        }
        if (const ResultadoBanco aberta = OpenQry(); !aberta || Qry1.Eof())
            return ResultadoLog::falha(semRegistro, aberta.erro);
        // A select that is not the whole record would pair values with the wrong columns.
        if (Qry1.FieldCount() < int(logAlt.matriz.size()))
            return ResultadoLog::falha(QStringLiteral("ERR.Registro incompleto para o Log de Alterações"));
        for (size_t i = 0; i < logAlt.matriz.size(); ++i)
            logAlt.matriz[i][operation] = Qry1.Fields(int(i)).AsString();
        if (operation == 1)
            return {};

        for (const auto &row : logAlt.matriz)
        {
            const QString before = row[1].trimmed();
            const QString after = row[2].trimmed();
            if (before == after)
                continue;
            if (const ResultadoBanco gravou = insert(QStringLiteral("De: ") + before + QStringLiteral(" p/ ") + after,
                                                     row[0], QStringLiteral("A"), logAlt.complemento);
                !gravou)
            {
                GravaErro(QStringLiteral("TransfDados em DataModulo1 passo 3"), gravou.erro);
                return ResultadoLog::falha(failure, gravou.erro);
            }
        }
        logAlt.complemento.clear();
        return {};
    }

    if (operation == 3)
    {
        if (sql.trimmed().size() < 2)
            logAlt.complemento = sql;
        connectDirect();
        if (const ResultadoBanco gravou =
                insert(sql.left(108), QStringLiteral("Exclusão"), QStringLiteral("E"), logAlt.complemento.left(200));
            !gravou)
        {
            GravaErro(QStringLiteral("TransfDados em DataModulo1 INSERT"), gravou.erro);
            return ResultadoLog::falha(failure, gravou.erro);
        }
        logAlt.complemento.clear();
    }
    return {};
}

void TDataModulo1::SalvaMatriz()
{
    m_logGuardado.tabela = logAlt.tabela;
    m_logGuardado.matriz = logAlt.matriz;
}

void TDataModulo1::RetornaMatriz()
{
    logAlt.tabela = m_logGuardado.tabela;
    logAlt.matriz = m_logGuardado.matriz;
}

ResultadoLog TDataModulo1::GravaComLog(const std::function<bool()> &change, const std::function<ResultadoLog()> &log)
{
    connectDirect();
    db::DbTransaction tx(FDConnection1);
    const ResultadoLog resultado = change() ? log() : ResultadoLog::semMudanca();
    if (resultado)
        tx.commit();
    return resultado;
}
