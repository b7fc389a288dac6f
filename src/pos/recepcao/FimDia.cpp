/*
 * Closes one business date of a store: checks first, then a lock, then the database work. The
 * checks compare the terminals' configuration with the store's registration and look for inventory
 * counts, later closings and earlier open days that forbid the run. Only when they all pass is the
 * lock taken and the closing written, with its static data and log row, in a single transaction.
 * Each refusal shows its own message where it is found, so callers just act on the result.
 */
#include "pos/recepcao/FimDia.h"

#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbLike.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/IniFile.h"
#include "pos/bloqueio/BloqueioProc.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/carga/LinhaFixa.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/RecepcaoPdv.h"

namespace recepcao
{
namespace
{
const QString TituloFim = QStringLiteral("Fim de Dia");
const QString ErroConexaoFimDia = QStringLiteral("Erro de Conexão c/Banco de Dados, Reinicie o Processo por Gentileza");

// Tender keys begin with store, date and terminal, so the prefix 01261210002 adds up every tender
// of terminal 002 of store 01 on that date.
const QString SqlTotal =
    QStringLiteral("SELECT sum(vl_tot) FROM finalizadoraspdv WHERE id_finaliza LIKE :prefixo ESCAPE '\\'");
const QString SqlUltimo =
    QStringLiteral("SELECT dat_fim, hora_fim FROM logfimdia WHERE id_loja = :loja ORDER BY dat_fim DESC LIMIT 1");
// The comparison operator cannot be a bound value, so it is put in through %1; it comes from the
// fixed rules of verificaInventario, not from input.
const QString SqlInventario = QStringLiteral(
    "SELECT count(*)::integer FROM prodext WHERE fl_inv = '1' AND situacao = :situacao AND id_loja = :loja "
    "AND dataimp %1 :data");
const QString SqlPosterior =
    QStringLiteral("SELECT dat_fim, dat_proc, hora_proc FROM logfimdia WHERE id_loja = :loja AND dat_fim > :data "
                   "ORDER BY dat_fim LIMIT 1");
// A single blank in dat_atu marks the sales still open. The comparison is strict, so the open
// sales of the day being closed do not hold it back.
const QString SqlPendente =
    QStringLiteral("SELECT dat_vend FROM vendas WHERE dat_atu = ' ' AND dat_vend < :data AND id_loja = :loja "
                   "ORDER BY dat_vend LIMIT 1");
const QString SqlContaFimDia = QStringLiteral("SELECT count(*) FROM vendas WHERE dat_vend = :data AND id_loja = :loja");
const QString SqlFimDia = QStringLiteral("SELECT ins_fimdia_0011(:datamov, :datreal, :horareal, :loja) AS retorno");
const QString SqlEstatico = QStringLiteral("SELECT ins_estatico(:idljp, :dfimdiap, :dencerrap) AS retorno");
const QString SqlLogFimDia = QStringLiteral("SELECT id_log, vezes FROM logfimdia WHERE id_loja = :loja AND dat_fim = :data");
const QString SqlAtualizaLog = QStringLiteral(
    "UPDATE logfimdia SET id_usu = :usuario, dat_proc = :hoje, hora_proc = :hora, vezes = coalesce(vezes, 0) + 1 "
    "WHERE id_log = :id");
// The first closing stores the same time in hora_fim and hora_proc. A repeat goes through
// SqlAtualizaLog, which changes hora_proc and keeps hora_fim.
const QString SqlCriaLog =
    QStringLiteral("INSERT INTO logfimdia (id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, vezes) "
                   "VALUES (:loja, :usuario, :data, :hora, :hoje, :hora, 1)");

// Thrown inside grava to leave the transaction block with the message that belongs to the step
// that failed.
struct FalhaFimDia
{
    QString texto;
    QString titulo;
};

// Binds the values by name and returns the query already opened, ready to be read. Database errors
// pass through to the caller.
db::DbQuery abre(janelas::Banco &banco, const QString &sql, const QList<std::pair<QString, QVariant>> &binds)
{
    db::DbQuery q(&banco.conexao());
    q.setSql(sql);
    for (const auto &[nome, valor] : binds)
        q.ParamByName(nome).setValue(valor);
    q.Open();
    return q;
}
} // namespace

FimDia::FimDia(const janelas::Com<janelas::Leituras> &meios) : m_meios(meios) {}

// Fills the Z mark and the total of each terminal and, on the way, takes the CNPJ from the first
// terminal whose configuration file is found. A missing Z is only reported in the list; it does
// not refuse the closing.
bool FimDia::verificaConfiguracao(const carga::Loja &loja, QList<TerminalFim> &terminais, const QString &data)
{
    std::optional<QString> cnpj;
    const QString pasta = pastaDoDia(loja.gravacao, data);
    for (TerminalFim &t : terminais)
    {
        t.z = carga::existe(pasta, nomeZ(data, t.numero)) ? QStringLiteral("Z Efetuado") : QStringLiteral("NÃO");
        progresso(5, QString());
        db::DbQuery q = abre(m_meios.banco, SqlTotal,
                             {{QStringLiteral("prefixo"), db::prefixoLike(loja.codigo + data + t.numero)}});
        // A sum over no rows is NULL, not zero, so a terminal without tenders needs this case.
        t.total = q.Fields(0).IsNull() ? Money() : q.Fields(0).AsCurrency();
        // The rest of the loop only looks for the CNPJ; the Z mark and total above must stay
        // before this jump or later terminals would lack them.
        if (cnpj)
            continue;
        const QStringList achados =
            carga::achaArquivos(loja.gravacao, QStringLiteral("Config_Tarvela-") + t.numero + QStringLiteral(".Ini"));
        if (!achados.isEmpty())
            cnpj = IniFile(achados.first()).readString(QStringLiteral("EMITENTE"), QStringLiteral("Emit_Cnpj"));
    }
    // No value means that no file was found. A file without the CNPJ still sets it, possibly
    // empty, and is refused by the next check instead.
    if (!cnpj)
    {
        mensagem(QStringLiteral("Não foi Possível Ler Nenhuma Tabela de Configuração dos PDVs"), TituloConfig);
        return false;
    }
    // Only digits are compared, so punctuation on one side does not matter. The empty case is
    // refused first, because two blank numbers would otherwise count as equal.
    if (carga::soDigitos(*cnpj).isEmpty() || carga::soDigitos(*cnpj) != carga::soDigitos(loja.cnpj))
    {
        mensagem(QStringLiteral("Cnpj Loja Difere Cnpj Banco ") + *cnpj + QStringLiteral(" e ") + loja.cnpj,
                 TituloConfig);
        return false;
    }
    return true;
}

// Counts the store's items in one inventory situation against the last closed date, so encerra
// must have read m_ultimaData before. Returns -1 on a database error, a value no count can have,
// which lets the caller show its own message.
qint64 FimDia::inventariados(const QString &codigo, const QString &situacao, const QString &comparacao)
{
    try
    {
        db::DbQuery q = abre(m_meios.banco, SqlInventario.arg(comparacao),
                             {{QStringLiteral("situacao"), situacao},
                              {QStringLiteral("loja"), codigo.toInt()},
                              {QStringLiteral("data"), m_ultimaData}});
        return q.Fields(0).AsInteger();
    }
    catch (const db::DbError &)
    {
        return -1;
    }
}

// Applies the rules in order and stops at the first that finds items: situation 1 counted on the
// last closed date, then situation 2 counted before it. With three such items the operator sees
// the warning, the count of 3 and the cancellation.
bool FimDia::verificaInventario(const QString &codigo)
{
    const struct
    {
        const char *situacao, *comparacao, *quando, *apos;
    } regras[] = {
        {"1", "=", "ATENÇÃO: Contagem Realizada antes do Expediente", " Itens inventariados antes do Fim de Dia"},
        {"2", "<", "ATENÇÃO: Contagem Realizada depois do último Fim de Dia",
         " Itens inventariados depois do Fim de Dia"}};
    for (const auto &r : regras)
    {
        const qint64 n = inventariados(codigo, QString::fromLatin1(r.situacao), QString::fromLatin1(r.comparacao));
        if (n < 0)
        {
            mensagem(ErroConexaoFimDia);
            return false;
        }
        if (n > 0)
        {
            // The texts with accents are UTF-8 literals and must be decoded as such; fromLatin1
            // serves for the plain ASCII codes above.
            mensagem(QString::fromUtf8(r.quando));
            mensagem(QStringLiteral("Existe ") + QString::number(n) + QString::fromUtf8(r.apos));
            mensagem(QStringLiteral("Verifique os Itens através de Relatório. Processo Cancelado"));
            return false;
        }
    }
    return true;
}

// True means that a later closing exists and the operator has been told. It names the nearest one:
// closing 261210 with 261211 and 261212 already closed shows 261211.
bool FimDia::posterior(const QString &codigo, const QString &data)
{
    db::DbQuery q =
        abre(m_meios.banco, SqlPosterior, {{QStringLiteral("loja"), codigo.toInt()}, {QStringLiteral("data"), data}});
    if (q.Eof())
        return false;
    mensagem(QStringLiteral("CUIDADO: Existe Fim de dia Posterior ") + dataCurta(q.Fields(0).AsString()) +
                 QStringLiteral(" Feito em ") + dataCurta(q.Fields(1).AsString()) + QStringLiteral(" as ") +
                 q.Fields(2).AsString(),
             TituloFim);
    return true;
}

// True means refusal, with the oldest open day named: if 261208 and 261209 are both open, closing
// 261210 points to 261208, the one to close first.
bool FimDia::pendente(const QString &codigo, const QString &data)
{
    // this store's own earlier dates only: another store's open day does not hold this one
    db::DbQuery q = abre(m_meios.banco, SqlPendente,
                         {{QStringLiteral("loja"), codigo.toInt()}, {QStringLiteral("data"), data}});
    if (q.Eof())
        return false;
    mensagem(QStringLiteral("CUIDADO: Existe Fim de dia Anterior em ") + dataCurta(q.Fields(0).AsString()) +
                 QStringLiteral(" Pendente de Atualização"),
             TituloFim);
    return true;
}

// Recusado means that a check failed before the lock was requested; Parou means that the lock was
// not obtained or the writing failed. The terminal list is replaced only after the store and its
// terminals have been read.
FimDia::Resultado FimDia::encerra(const QString &codigo, const QString &data, QList<TerminalFim> &terminais)
{
    // Reset first, so a refused run does not keep the last closing or the sales count of an
    // earlier one.
    m_ultimo.clear();
    m_ultimaData.clear();
    m_lidos = 0;
    RecepcaoPdv leitura(m_meios);
    const std::optional<carga::Loja> loja = leitura.leLoja(codigo);
    const auto lidos = loja ? leitura.leTerminais(codigo) : std::nullopt;
    if (!loja || !lidos)
    {
        if (!loja)
            mensagem(janelas::SemConexao, janelas::TituloConexao);
        return Resultado::Recusado;
    }
    m_loja = carga::digitos(codigo, 2);
    terminais.clear();
    for (const Terminal &t : *lidos)
    {
        TerminalFim f;
        f.numero = t.numero;
        f.data = t.data;
        f.hora = t.hora;
        terminais << f;
    }
    // Building the object does not yet start the lock: Inicia does that, after the checks. It gets
    // this object's clock before its first use, so both go by the same time.
    pos::BloqueioProc trava(pos::Procedimento::FimDia, m_loja, nullptr, m_meios);
    trava.agora = agora;
    try
    {
        if (!verificaConfiguracao(*loja, terminais, data) || !trava.RecepcaoLiberada())
            return Resultado::Recusado;
        // Must come before verificaInventario, whose counts are compared with this date.
        db::DbQuery u = abre(m_meios.banco, SqlUltimo, {{QStringLiteral("loja"), codigo.toInt()}});
        if (!u.Eof())
            m_ultimaData = u.Fields(0).AsString();
        m_ultimo = dataCurta(m_ultimaData) + QStringLiteral(" - ") + (u.Eof() ? QString() : u.Fields(1).AsString());
        u.Close();
        // The chain stops at the first refusal, so the operator gets the messages of one problem,
        // not of all three.
        if (!verificaInventario(codigo) || posterior(codigo, data) || pendente(codigo, data))
            return Resultado::Recusado;
    }
    catch (const db::DbError &)
    {
        mensagem(QStringLiteral("Erro de Leitura 2 Fim Cheque a Internet/Firewall, por Favor"),
                 QStringLiteral("Erro Lendo Tabela"));
        return Resultado::Recusado;
    }
    if (!trava.Inicia())
        return Resultado::Parou;
    progresso(10, QString());
    // grava turns its database errors and refusals into false with the message already shown, so
    // those outcomes still reach the release below.
    const bool ok = grava(codigo, data);
    // the lock never outlives the run, whatever its outcome
    trava.Libera();
    if (!ok)
        return Resultado::Parou;
    progresso(100, QString());
    mensagem(QStringLiteral("Movimento Finalilzado com Sucesso"));
    progresso(0, QStringLiteral("Fim de Dia"));
    return Resultado::Concluido;
}

bool FimDia::grava(const QString &codigo, const QString &data)
{
    // The clock is read once, so date and time belong together; two readings around midnight could
    // pair 261210 with 00:00:01 of the next day.
    const QDateTime instante = agora();
    const QString hoje = instante.toString(QStringLiteral("yyMMdd"));
    const QString hora = instante.time().toString(QStringLiteral("hh:mm:ss"));
    try
    {
        carga::conecta(m_meios.banco);
        db::DbQuery c = abre(m_meios.banco, SqlContaFimDia,
                             {{QStringLiteral("data"), data}, {QStringLiteral("loja"), codigo.toInt()}});
        // A date without sales is refused here, before the transaction begins and anything is
        // written.
        m_lidos = c.Fields(0).AsInteger();
        if (m_lidos == 0)
        {
            mensagem(QStringLiteral("Não Achei Movimento de Vendas na Data"), TituloFim);
            return false;
        }
    }
    catch (const db::DbError &)
    {
        mensagem(QStringLiteral("Erro de Leitura 2 ContaRegs Cheque a Internet/Firewall, por Favor"),
                 QStringLiteral("Erro Lendo Tabela"));
        return false;
    }
    progresso(15, QStringLiteral("Encerrando Dia ..."));
    // Holds the message of the step in progress, for its refusals and for database errors alike.
    // Each step replaces it; a new step that did not would report its failure under the previous
    // one's text.
    FalhaFimDia falha{QStringLiteral("Problema de Geração do Fim de Dia, Refaça o processo, por gentileza"), TituloFim};
    try
    {
        // The closing, the static data and the log row are committed together at the end. Any
        // throw leaves this block first, so the transaction object is gone before a message waits
        // for the operator.
        db::DbTransaction tx(m_meios.banco.conexao());
        db::DbQuery f = abre(m_meios.banco, SqlFimDia,
                             {{QStringLiteral("datamov"), data},
                              {QStringLiteral("datreal"), hoje},
                              {QStringLiteral("horareal"), hora},
                              {QStringLiteral("loja"), carga::digitos(codigo, 2)}});
        const QString resposta = f.Eof() ? QString() : f.Fields(0).AsString();
        // the window's own refusals, repeated under the store's lock: another workstation received or closed a
        // day of the store since the window looked
        if (resposta.startsWith(QLatin1String("CUIDADO: ")))
            throw FalhaFimDia{resposta, TituloFim};
        if (!db::answerOf(resposta))
            throw falha;
        progresso(80, QStringLiteral("Encerrando Dia ..."));
        falha = {QStringLiteral("Problema de Geração Arquivo Estático, Refaça o processo, por gentileza"),
                 QStringLiteral("Encerramento")};
        // Takes both dates: the business day being closed and the day on which the closing is run,
        // which differ when a day is closed late.
        db::DbQuery e = abre(m_meios.banco, SqlEstatico,
                             {{QStringLiteral("idljp"), codigo.toInt()},
                              {QStringLiteral("dfimdiap"), data},
                              {QStringLiteral("dencerrap"), hoje}});
        if (e.Eof() || !db::answerOf(e.Fields(0).AsString()))
            throw falha;
        progresso(95, QStringLiteral("Encerrando Dia ..."));
        db::DbQuery l = abre(m_meios.banco, SqlLogFimDia,
                             {{QStringLiteral("loja"), codigo.toInt()}, {QStringLiteral("data"), data}});
        db::DbQuery w(&m_meios.banco.conexao());
        // A logged date means the day is being closed again: the row is updated and its count
        // raised, for example from 1 to 2. Otherwise a new row starts at 1.
        if (!l.Eof())
        {
            falha = {QStringLiteral("Não Foi Possível Atualizar o Log de Fim de Dia"),
                     QStringLiteral("Log de Fim de Dia")};
            w.setSql(SqlAtualizaLog);
            w.ParamByName(QStringLiteral("id")).setAsInteger(l.Fields(0).AsInteger());
        }
        else
        {
            falha = {QStringLiteral("Não Foi Possível Criar o Log de Fim de Dia"), QStringLiteral("Log de Fim de Dia")};
            w.setSql(SqlCriaLog);
            w.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
            w.ParamByName(QStringLiteral("data")).setAsString(data);
        }
        // These three parameters exist in both statements; the ones that differ were bound in the
        // branches above.
        w.ParamByName(QStringLiteral("usuario")).setAsInteger(m_meios.sessao.idUsuario);
        w.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
        w.ParamByName(QStringLiteral("hora")).setAsString(hora);
        w.ExecSQL();
        // Exactly one row must change. If the log row found above were gone by now, the update
        // would touch none, and the whole closing is given up rather than left without its log.
        if (w.RowsAffected() != 1)
            throw falha;
        tx.commit();
        return true;
    }
    catch (const db::DbError &)
    {
        // The operator sees the text of the step that was running, not the database's own error.
        mensagem(falha.texto, falha.titulo);
    }
    catch (const FalhaFimDia &f)
    {
        mensagem(f.texto, f.titulo);
    }
    return false;
}
} // namespace recepcao
