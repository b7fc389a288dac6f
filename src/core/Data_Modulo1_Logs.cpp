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
        q.ParamByName(QStringLiteral("id_usuario")).setAsInteger(PublicIdUsuario);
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

QString TDataModulo1::TransfCampos(const QString &table, QString *erro)
{
    PublicLogComplementar.clear();
    pTabela = table;
    const QString notFound = QStringLiteral("ERR.Fim de Arquivo ") + table;
    if (table.isEmpty())
        return notFound;
    connectDirect();
    Qry1.setSql(QStringLiteral("SELECT column_name, data_type, ordinal_position FROM information_schema.columns "
                               "WHERE table_schema = 'public' AND table_name = lower(:tabela) "
                               "ORDER BY ordinal_position"));
    Qry1.ParamByName(QStringLiteral("tabela")).setAsString(table);
    if (const ResultadoBanco aberta = OpenQry(); !aberta || Qry1.Eof())
    {
        if (erro)
            *erro = aberta.erro;
        return notFound;
    }
    Public_Matriz_Alt.clear();
    for (; !Qry1.Eof(); Qry1.Next())
        Public_Matriz_Alt.push_back({Qry1.Fields(0).AsString(), QString(), QString()});
    return QStringLiteral("OK");
}

QString TDataModulo1::TransfDados(const QString &sql, const QString &code, int operation, const Binds &binds,
                                  QString *erro)
{
    const auto falha = [erro](const ResultadoBanco &r, const QString &resposta)
    {
        if (erro)
            *erro = r.erro;
        return resposta;
    };
    const QString failure = QStringLiteral("Erro Gravação Log Alterações");
    auto insert = [&](const QString &dePara, const QString &campo, const QString &operacao, const QString &complemento)
    {
        prepareQry1(InsertLog, {{QStringLiteral("dat_alt"), TFuncGerais::Dat_Car(relogio::hoje())},
                                {QStringLiteral("hora"), agora()},
                                {QStringLiteral("tabela"), pTabela},
                                {QStringLiteral("usuario"), PublicNomeUsuario},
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
            return falha(falhou(errorText(e)), QStringLiteral("ERR.Fim de Arquivo Carregando Tabela Alt 1"));
        }
        if (const ResultadoBanco aberta = OpenQry(); !aberta || Qry1.Eof())
            return falha(aberta, QStringLiteral("ERR.Fim de Arquivo Carregando Tabela Alt 1"));
        // A select that is not the whole record would pair values with the wrong columns.
        if (Qry1.FieldCount() < int(Public_Matriz_Alt.size()))
            return QStringLiteral("ERR.Registro incompleto para o Log de Alterações");
        for (size_t i = 0; i < Public_Matriz_Alt.size(); ++i)
            Public_Matriz_Alt[i][operation] = Qry1.Fields(int(i)).AsString();
        if (operation == 1)
            return QStringLiteral("OK");

        for (const auto &row : Public_Matriz_Alt)
        {
            const QString before = row[1].trimmed();
            const QString after = row[2].trimmed();
            if (before == after)
                continue;
            if (const ResultadoBanco gravou = insert(QStringLiteral("De: ") + before + QStringLiteral(" p/ ") + after,
                                                     row[0], QStringLiteral("A"), PublicLogComplementar);
                !gravou)
            {
                GravaErro(QStringLiteral("TransfDados em DataModulo1 passo 3"), gravou.erro);
                return falha(gravou, failure);
            }
        }
        PublicLogComplementar.clear();
        return QStringLiteral("OK");
    }

    if (operation == 3)
    {
        if (sql.trimmed().size() < 2)
            PublicLogComplementar = sql;
        connectDirect();
        if (const ResultadoBanco gravou =
                insert(sql.left(108), QStringLiteral("Exclusão"), QStringLiteral("E"), PublicLogComplementar.left(200));
            !gravou)
        {
            GravaErro(QStringLiteral("TransfDados em DataModulo1 INSERT"), gravou.erro);
            return falha(gravou, failure);
        }
        PublicLogComplementar.clear();
    }
    return QStringLiteral("OK");
}

void TDataModulo1::SalvaMatriz()
{
    pTabelaTrab = pTabela;
    Public_Matriz_Trab = Public_Matriz_Alt;
}

void TDataModulo1::RetornaMatriz()
{
    pTabela = pTabelaTrab;
    Public_Matriz_Alt = Public_Matriz_Trab;
}

QString TDataModulo1::GravaComLog(const std::function<bool()> &change, const std::function<QString()> &log)
{
    connectDirect();
    db::DbTransaction tx(FDConnection1);
    const QString resultado = change() ? log() : QStringLiteral("NADA");
    if (resultado == u"OK")
        tx.commit();
    return resultado;
}
