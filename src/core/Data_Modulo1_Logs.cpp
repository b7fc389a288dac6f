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
// The columns of a table in their order, as the change log names them.
const QString SqlColunas = QStringLiteral("SELECT column_name FROM information_schema.columns "
                                          "WHERE table_schema = 'public' AND table_name = lower(:tabela) "
                                          "ORDER BY ordinal_position");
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

ResultadoBanco TDataModulo1::insereLog(const QString &tabela, const QString &codigo, const QString &dePara,
                                      const QString &campo, const QString &operacao, const QString &complemento)
{
    prepareQry1(InsertLog, {{QStringLiteral("dat_alt"), TFuncGerais::Dat_Car(relogio::hoje())},
                            {QStringLiteral("hora"), agora()},
                            {QStringLiteral("tabela"), tabela},
                            {QStringLiteral("usuario"), sessao().nomeUsuario},
                            {QStringLiteral("de_para"), dePara},
                            {QStringLiteral("campo"), campo},
                            {QStringLiteral("operacao"), operacao},
                            {QStringLiteral("codigo"), codigo},
                            {QStringLiteral("complemento"), complemento}});
    return QueryExecSQL();
}

ResultadoLog TDataModulo1::leAntes(const QString &tabela, const QString &sql, const QString &codigo,
                                   const Binds &binds, AntesAlteracao &antes)
{
    antes = {tabela, codigo, {}};
    const QString notFound = QStringLiteral("ERR.Fim de Arquivo ") + tabela;
    if (tabela.isEmpty())
        return ResultadoLog::falha(notFound);
    connectDirect();
    std::vector<std::pair<QString, QString>> colunas;
    Qry1.setSql(SqlColunas);
    Qry1.ParamByName(QStringLiteral("tabela")).setAsString(tabela);
    if (const ResultadoBanco aberta = OpenQry(); !aberta || Qry1.Eof())
        return ResultadoLog::falha(notFound, aberta.erro);
    for (; !Qry1.Eof(); Qry1.Next())
        colunas.emplace_back(Qry1.Fields(0).AsString(), QString());
    QStringList valores;
    if (const ResultadoLog lido = leRegistroLog(sql, binds, colunas.size(), valores); !lido)
        return lido;
    for (size_t i = 0; i < colunas.size(); ++i)
        colunas[i].second = valores[int(i)];
    antes.colunas = std::move(colunas);
    return {};
}

ResultadoLog TDataModulo1::leRegistroLog(const QString &sql, const Binds &binds, size_t colunas, QStringList &valores)
{
    const QString semRegistro = QStringLiteral("ERR.Fim de Arquivo Carregando Tabela Alt 1");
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
    if (Qry1.FieldCount() < int(colunas))
        return ResultadoLog::falha(QStringLiteral("ERR.Registro incompleto para o Log de Alterações"));
    // Read out first: the rows written next reuse the query.
    valores.clear();
    for (size_t i = 0; i < colunas; ++i)
        valores << Qry1.Fields(int(i)).AsString();
    return {};
}

ResultadoLog TDataModulo1::registraAlteracao(const AntesAlteracao &antes, const QString &sql, const QString &codigo,
                                             const Binds &binds, const QString &complemento)
{
    // An alteration whose start read nothing has nothing to compare with: said, never logged as empty.
    if (antes.vazio())
        return ResultadoLog::falha(QStringLiteral("ERR.Fim de Arquivo ") + antes.tabela);
    connectDirect();
    QStringList depois;
    if (const ResultadoLog lido = leRegistroLog(sql, binds, antes.colunas.size(), depois); !lido)
        return lido;
    for (size_t i = 0; i < antes.colunas.size(); ++i)
    {
        const QString before = antes.colunas[i].second.trimmed();
        const QString after = depois[int(i)].trimmed();
        if (before == after)
            continue;
        if (const ResultadoBanco gravou =
                insereLog(antes.tabela, codigo, QStringLiteral("De: ") + before + QStringLiteral(" p/ ") + after,
                          antes.colunas[i].first, QStringLiteral("A"), complemento);
            !gravou)
        {
            GravaErro(QStringLiteral("TransfDados em DataModulo1 passo 3"), gravou.erro);
            return ResultadoLog::falha(QStringLiteral("Erro Gravação Log Alterações"), gravou.erro);
        }
    }
    return {};
}

ResultadoLog TDataModulo1::registraExclusao(const QString &tabela, const QString &codigo, const QString &descricao,
                                            const QString &complemento)
{
    // a description of a character or less is the complement, as the deletions always wrote it
    const QString comp = descricao.trimmed().size() < 2 ? descricao : complemento;
    connectDirect();
    if (const ResultadoBanco gravou = insereLog(tabela, codigo, descricao.left(108), QStringLiteral("Exclusão"),
                                                QStringLiteral("E"), comp.left(200));
        !gravou)
    {
        GravaErro(QStringLiteral("TransfDados em DataModulo1 INSERT"), gravou.erro);
        return ResultadoLog::falha(QStringLiteral("Erro Gravação Log Alterações"), gravou.erro);
    }
    return {};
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
