/*
 * Keeps one row of tab_proc per store and procedure as a lock between workstations. Inicia reads
 * the row, judges it by date and age, then inserts it or takes it over with a conditional write,
 * so of two stations that read the same row one wins. A caller that got true must call Libera,
 * which puts the free mark back; otherwise the row blocks until its age limit or its date lets
 * another run in. FimDia also holds a PostgreSQL advisory lock on a connection of its own.
 * Database errors end as false, not as exceptions.
 */
#include "pos/bloqueio/BloqueioProc.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"

namespace pos
{
namespace
{
// Date text of a free row. SqlLibera writes the same value as a literal, so both must change
// together.
const QString Liberado = QStringLiteral("000000");
const QString TituloBloqueio = QStringLiteral("Bloqueio de Procedimento");

// The constant side of a procedure. The name becomes part of the row key, so changing it leaves
// rows already stored unmatched.
struct Regra
{
    const char *nome;
    const char *descricao;
    int limite;          // minutes a lock dated today counts as running
    bool posteriorAvisa; // a lock dated later than today is treated like today's
    const char *tituloAviso;
    QStringList operacoesExtra;
    bool sessao = false; // a running one also holds a lock of its session
};

// The rules are built on the first call and live until the program ends, so the reference may be
// kept. FimDia leaves the switch by break, which gives the function a return after it.
const Regra &regra(Procedimento p)
{
    static const Regra carga{"Carga_PLU", "Carga de PLU,Promoções,Balança,etc", 18, false, "Recepção de Vendas", {}};
    static const Regra recepcao{"Recebe_PDV", "Recebe Vendas,Promoções,etc", 25,
                                true,         "Recepção de Vendas",          {QStringLiteral("Zera")}};
    static const Regra fimDia{
        "Fim_Dia",    "Recebe Vendas,Promoções,etc",
        30,           true,
        "Fim de Dia", {QStringLiteral("Zera"), QStringLiteral("UpLogFim"), QStringLiteral("InsLogFim")},
        true};
    static const Regra fechaFin{"FechaFin", "Recebe Vendas,Promoções,etc", 25, false, "Recepção de Vendas", {}};
    switch (p)
    {
    case Procedimento::Carga:
        return carga;
    case Procedimento::FechaFin:
        return fechaFin;
    case Procedimento::Recepcao:
        return recepcao;
    case Procedimento::FimDia:
        break;
    }
    return fimDia;
}

const QString SqlLe =
    QStringLiteral("SELECT hora_ini, data_ini, nome_usu, id_usu FROM tab_proc WHERE cod_proc = :chave");
const QString SqlInsere =
    QStringLiteral("INSERT INTO tab_proc (cod_proc, desc_proc, hora_ini, data_ini, id_usu, nome_usu) "
                   "VALUES (:chave, :descricao, :hora, :data, :usuario, :nome) ON CONFLICT (cod_proc) DO NOTHING");
// Only while the row still holds what was read: a second workstation that read the same row takes nothing.
const QString SqlToma = QStringLiteral(
    "UPDATE tab_proc SET hora_ini = :hora, data_ini = :data, id_usu = :usuario, nome_usu = :nome "
    "WHERE cod_proc = :chave AND hora_ini IS NOT DISTINCT FROM :horaLida AND data_ini IS NOT DISTINCT FROM :dataLida "
    "AND id_usu IS NOT DISTINCT FROM :idLido");
// Only the date is cleared; the last start time and user stay in the row.
const QString SqlLibera = QStringLiteral("UPDATE tab_proc SET data_ini = '000000' WHERE cod_proc = :chave");
// Held by the session of the running procedure, so it ends with the session however the run ends.
const QString SqlSessao = QStringLiteral("SELECT pg_try_advisory_lock(hashtext('tab_proc'), hashtext(:chave))");
// PostgreSQL releases an advisory lock only from the session that took it, so this runs on
// m_sessao with the same key.
const QString SqlSoltaSessao = QStringLiteral("SELECT pg_advisory_unlock(hashtext('tab_proc'), hashtext(:chave))");
} // namespace

BloqueioProc::BloqueioProc(Procedimento proc, const QString &loja, TFormBase *janela,
                           const janelas::Com<janelas::Leituras> &meios)
    : m_proc(proc), m_loja(loja), m_janela(janela), m_meios(meios)
{
}

// Destruction writes nothing to tab_proc: a row taken by Inicia stays taken unless Libera ran.
BloqueioProc::~BloqueioProc() = default;
BloqueioProc::BloqueioProc(BloqueioProc &&) noexcept = default;

// The answer tells only whether the row was freed; the outcome of the advisory unlock does not
// change it.
bool BloqueioProc::Libera()
{
    const bool ok = GravaProc(QStringLiteral("L"));
    if (m_sessao)
    {
        // released before the session closes (its end on the server comes later), so a start right after finds it
        try
        {
            db::DbQuery q(m_sessao.get());
            q.setSql(SqlSoltaSessao);
            q.ParamByName(QStringLiteral("chave")).setValue(chave());
            q.Open();
            q.Close();
        }
        catch (const db::DbError &)
        {
            // the session is gone, and the lock with it
        }
        m_sessao.reset();
    }
    return ok;
}

// Tries the advisory lock without waiting and keeps the connection only if it was granted. The
// connection is separate because executa disconnects the shared one after each statement, and that
// would end the lock. False means either that another session holds it or that the database
// failed.
bool BloqueioProc::seguraSessao()
{
    m_sessao.reset();
    try
    {
        auto sessao = std::make_unique<db::DbConnection>();
        sessao->setParams(m_meios.banco.conexao().params());
        sessao->open();
        db::DbQuery q(sessao.get());
        q.setSql(SqlSessao);
        q.ParamByName(QStringLiteral("chave")).setValue(chave());
        q.Open();
        const bool tomada = q.Fields(0).AsBoolean();
        q.Close();
        if (tomada)
            m_sessao = std::move(sessao);
        return tomada;
    }
    catch (const db::DbError &)
    {
        return false;
    }
}

// Store text followed by the rule's name: store "01" with Carga gives "01Carga_PLU".
QString BloqueioProc::chave() const
{
    return m_loja + QLatin1String(regra(m_proc).nome);
}

int BloqueioProc::limite() const
{
    return regra(m_proc).limite;
}

QString BloqueioProc::hora() const
{
    return agora().time().toString(QStringLiteral("hh:mm:ss"));
}

QString BloqueioProc::hoje() const
{
    return TFuncGerais::Dat_Car(agora().date());
}

// Takes the hour from positions 0-1 and the minute from 3-4, ignoring seconds: "08:45:10" gives 8
// * 60 + 45 = 525.
int BloqueioProc::minutoDoDia(const QString &hora)
{
    const int horas = TFuncGerais::So_NumerosT(hora.mid(0, 2)).toInt();
    const int minutos = TFuncGerais::So_NumerosT(hora.mid(3, 2)).toInt();
    return horas * 60 + minutos;
}

void BloqueioProc::mensagem(const QString &texto, const QString &titulo) const
{
    if (m_janela)
        m_janela->Mensagem(texto, titulo);
    else
        ui::showMessage(texto, titulo.isEmpty() ? QStringLiteral("ERP Velquor") : titulo, ui::MsgKind::Information);
}

// Runs one write on the shared query, connecting first if needed and disconnecting after success.
// True means that the statement ran, not that it changed a row; callers that care pass linhas and
// check the count.
bool BloqueioProc::executa(const QString &sql, const janelas::Leituras::Binds &binds, qint64 *linhas)
{
    janelas::Banco &banco = m_meios.banco;
    if (!banco.conexao().connected() && !banco.Conecta())
        return false;
    db::DbQuery &q = banco.compartilhada();
    bool ok = false;
    try
    {
        q.setSql(sql);
        for (const auto &[nome, valor] : binds)
            q.ParamByName(nome).setValue(valor);
        ok = m_meios.leituras.QueryExecSQL();
    }
    catch (const db::DbError &)
    {
        ok = false;
    }
    if (!ok)
    {
        mensagem(janelas::SemConexao, janelas::TituloConexao);
        return false;
    }
    // The count is read before the query is closed and the connection dropped.
    if (linhas)
        *linhas = q.RowsAffected();
    q.Close();
    banco.Desconecta();
    return true;
}

// Maps a one-letter or named operation to its statement. Unlike insere and toma, "I" and "U" do
// not check the affected rows, so true from them does not prove that the lock was won.
bool BloqueioProc::GravaProc(const QString &operacao)
{
    const janelas::Leituras::Binds usuario{{QStringLiteral("chave"), chave()},
                                           {QStringLiteral("hora"), hora()},
                                           {QStringLiteral("data"), hoje()},
                                           {QStringLiteral("usuario"), m_meios.sessao.idUsuario},
                                           {QStringLiteral("nome"), m_meios.sessao.nomeUsuario}};
    if (operacao == u"I")
    {
        janelas::Leituras::Binds b = usuario;
        b.append({QStringLiteral("descricao"), QString::fromUtf8(regra(m_proc).descricao)});
        return executa(SqlInsere, b);
    }
    if (operacao == u"L")
        return executa(SqlLibera, {{QStringLiteral("chave"), chave()}});
    if (operacao == u"U")
    {
        // The plain take-over, whatever the row holds.
        return executa(QStringLiteral("UPDATE tab_proc SET hora_ini = :hora, data_ini = :data, id_usu = :usuario, "
                                      "nome_usu = :nome WHERE cod_proc = :chave"),
                       usuario);
    }
    // An extra operation runs the caller's pSql with pBinds, and only if the procedure's rule
    // lists it: "Zera" passes for Recepcao but gives false for Carga.
    if (regra(m_proc).operacoesExtra.contains(operacao) && !pSql.isEmpty())
        return executa(pSql, pBinds);
    return false;
}

std::optional<BloqueioProc::Linha> BloqueioProc::le(const QString &chaveLida) const
{
    try
    {
        m_meios.banco.abre();
        db::DbConnection &conexao = m_meios.banco.conexao();
        db::DbQuery q(&conexao);
        q.setSql(SqlLe);
        q.ParamByName(QStringLiteral("chave")).setValue(chaveLida);
        q.Open();
        if (q.Eof())
            return std::nullopt;
        return Linha{
            q.FieldByName(QStringLiteral("hora_ini")).AsString(), q.FieldByName(QStringLiteral("data_ini")).AsString(),
            q.FieldByName(QStringLiteral("nome_usu")).AsString(), q.FieldByName(QStringLiteral("id_usu")).AsInteger()};
    }
    catch (const db::DbError &)
    {
        // a failed read counts as a missing row: the insert that follows fails too and nothing starts
        return std::nullopt;
    }
}

// If another station inserted the key after our read, ON CONFLICT leaves its row alone and the
// count is 0, which counts as failure here.
bool BloqueioProc::insere()
{
    janelas::Leituras::Binds b{{QStringLiteral("chave"), chave()},
                               {QStringLiteral("descricao"), QString::fromUtf8(regra(m_proc).descricao)},
                               {QStringLiteral("hora"), hora()},
                               {QStringLiteral("data"), hoje()},
                               {QStringLiteral("usuario"), m_meios.sessao.idUsuario},
                               {QStringLiteral("nome"), m_meios.sessao.nomeUsuario}};
    qint64 linhas = 0;
    return executa(SqlInsere, b, &linhas) && linhas == 1;
}

// The values read go back as conditions. If someone else took the row meanwhile, its time, date or
// user differs, no row matches and the count is 0.
bool BloqueioProc::toma(const Linha &lida)
{
    janelas::Leituras::Binds b{{QStringLiteral("chave"), chave()},
                               {QStringLiteral("hora"), hora()},
                               {QStringLiteral("data"), hoje()},
                               {QStringLiteral("usuario"), m_meios.sessao.idUsuario},
                               {QStringLiteral("nome"), m_meios.sessao.nomeUsuario},
                               {QStringLiteral("horaLida"), lida.hora},
                               {QStringLiteral("dataLida"), lida.data},
                               {QStringLiteral("idLido"), lida.idUsu}};
    qint64 linhas = 0;
    return executa(SqlToma, b, &linhas) && linhas == 1;
}

// Dates are compared as text, so this relies on Dat_Car giving text that sorts in date order. A
// free or earlier row is taken at once and one of today gets the warning; a later one is warned
// about for Recepcao and FimDia but taken for Carga and FechaFin.
BloqueioProc::Decisao BloqueioProc::decide(const QString &dataIni, const QString &hojeTexto) const
{
    if (dataIni == Liberado || dataIni < hojeTexto)
        return Decisao::Toma;
    if (dataIni == hojeTexto)
        return Decisao::Avisa;
    return regra(m_proc).posteriorAvisa ? Decisao::Avisa : Decisao::Toma;
}

// Shows two messages whose titles depend on the procedure and on how the start failed. A title
// left empty is passed on as it is; without a window, mensagem replaces it with the program's
// name.
void BloqueioProc::falhaAoIniciar(bool rowWasFree, bool tomada) const
{
    QString primeiro;
    QString segundo;
    switch (m_proc)
    {
    case Procedimento::Carga:
        segundo = TituloBloqueio;
        break;
    case Procedimento::Recepcao:
        if (rowWasFree)
            primeiro = segundo = TituloBloqueio;
        break;
    case Procedimento::FimDia:
        primeiro = segundo = TituloBloqueio;
        break;
    case Procedimento::FechaFin:
        // a failed insert says nothing of the lock; a failed take-over does
        if (tomada)
            primeiro = segundo = TituloBloqueio;
        break;
    }
    mensagem(QStringLiteral("Não Foi Possível Iniciar Procedimento"), primeiro);
    mensagem(QStringLiteral("Tente Novamente em 10 segundos"), segundo);
}

void BloqueioProc::avisa(const Linha &l, const QString &titulo) const
{
    mensagem(QStringLiteral("CUIDADO: Procedimento sendo efetuado por ") + l.nome + QStringLiteral(" Início em ") +
                 l.hora,
             titulo);
}

// True means that the row now carries this user and start time. The advisory lock is tried before
// the row is judged, even when the row is missing, so that a first FimDia run holds it too. Each
// failed write drops it again, leaving the next attempt free to take it.
bool BloqueioProc::Inicia()
{
    const std::optional<Linha> lida = le(chave());
    // the session lock free: no run of the procedure is alive, whatever the row says
    const bool sozinho = regra(m_proc).sessao && seguraSessao();
    if (!lida)
    {
        if (insere())
            return true;
        m_sessao.reset();
        falhaAoIniciar(false);
        return false;
    }
    // Holding the session lock overrides the row: a FimDia that died minutes ago is taken over
    // without warning or wait.
    const Decisao d = sozinho ? Decisao::Toma : decide(lida->data, hoje());
    if (d == Decisao::Avisa)
    {
        avisa(*lida, QString::fromUtf8(regra(m_proc).tituloAviso));
        // a start time later than now gives a negative difference, which refuses too
        if (minutoDoDia(hora()) - minutoDoDia(lida->hora) <= limite())
            return false;
    }
    if (toma(*lida))
        return true;
    m_sessao.reset();
    falhaAoIniciar(d == Decisao::Toma, true);
    return false;
}

// Checks the reception row of the same store, whatever procedure this object stands for, and takes
// nothing. No age limit applies: a row not marked free refuses even if it dates from an earlier
// day. A missing row or a failed read refuses too.
bool BloqueioProc::RecepcaoLiberada()
{
    const std::optional<Linha> recepcao = le(m_loja + QLatin1String(regra(Procedimento::Recepcao).nome));
    if (!recepcao)
    {
        falhaAoIniciar(true);
        return false;
    }
    if (recepcao->data != Liberado)
    {
        avisa(*recepcao, QString::fromUtf8(regra(Procedimento::Recepcao).tituloAviso));
        mensagem(QStringLiteral("Para Evitar Conflito, aguarde o término da Repecção, por gentileza"), QString());
        return false;
    }
    return true;
}
} // namespace pos
