/*
 * Brings a store's day of sales from the files its terminals leave in the day's folder into the
 * database. recebe drives it all: it checks the store, its configuration and later ends of day,
 * asks for confirmation, takes the procedure lock and then stores sales, reception stamps,
 * tenders, card payments and customers, in that order. Sales, tenders, cards and customers each
 * have a transaction of their own, so a step that fails leaves the earlier ones stored. Texts
 * gathered in m_falhas turn the end into Incompleto, and m_fechar tells a failure that closes the
 * window from one that only stops. configuracao must run before the card step, as it sets the
 * m_temTef that decides whether cards and customers are read.
 */
#include "pos/recepcao/RecepcaoPdv.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbLike.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "pos/bloqueio/BloqueioProc.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/carga/LinhaFixa.h"
#include "pos/recepcao/XmlNfce.h"

#include <QDir>
#include <QRegularExpression>
#include <charconv>

namespace recepcao
{
namespace
{
const QString TagRecepcao = QStringLiteral("Recepção de Vendas");
const QString TituloLeitura = QStringLiteral("Leitura de Vendas");
const QString Persistindo = QStringLiteral("Tente Novamente, persistindo, avise ao Suporte");
const QString SemConexaoRecepcao = QStringLiteral("Problema de Conexão com Banco de Dados");
// Entries of the packed sales list in one call of ins_vendas_001.
constexpr int LoteVendas = 800;
// Card payments in one call of ins_tef_001; at six fields a payment, a full batch carries 606
// fields.
constexpr int LoteTef = 101;
// Customer rows gathered in memory before an array insert sends them.
constexpr int LoteClientes = 50000;

// Date and time come back as text in the very formats gravaRecepcao parses again, "dd/MM/yyyy" and
// "hh:mm:ss"; a change here without one there would stamp nulls.
const QString SqlTerminais = QStringLiteral(
    "SELECT numpdv, to_char(datasolicita, 'DD/MM/YYYY'), to_char(horasolicita, 'HH24:MI:SS') FROM pdv_loja "
    "WHERE id_loja = :loja ORDER BY numpdv");
// Dates are compared as "yymmdd", whose order is that of the calendar: "240305" comes before
// "240401". The comparison is strict, so an end of day of the date itself does not match, and of
// several later ones the earliest is told.
const QString SqlFimPosterior =
    QStringLiteral("SELECT dat_fim, dat_proc, hora_proc FROM logfimdia WHERE id_loja = :loja AND dat_fim > :data "
                   "ORDER BY dat_fim LIMIT 1");
// The rows stay and only their figures go to zero, since the sales function adds to what it finds.
const QString SqlZera = QStringLiteral("UPDATE vendas SET qtd_vend = 0, qtd_unid = 0, val_vend = 0 "
                                       "WHERE dat_vend = :data AND id_loja = :loja AND serie = :pdv");
const QString SqlTravaDia = QStringLiteral(
    "SELECT trava_dia('recepcao', :loja, :data, false), trava_dia('vendas', :loja, :data, false)");
// Then the store, shared with its other receptions: an end of day of any of its days holds it alone, and once taken
// a later day closed before is seen by the check that follows.
const QString SqlTravaLoja = QStringLiteral("SELECT trava_loja(:loja, false, false)");
const QString SqlVendas = QStringLiteral("SELECT ins_vendas_001(:loja, :pdv, :datav, :tripa) AS retorno");
// Every line of a terminal's coupon file, copied in as the file is read, then stored at once: one row per key, a
// key already stored (by this reception's earlier terminals too) taking the line read now, so a date received again
// keeps one row per line. A terminal at a time, the staging table stays small enough for the session's buffers and
// its sort for the session's memory, where the day's lines at once went to disk twice.
const QString SqlTempCupons = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS tmp_cupons_recepcao (n bigint, id_pk text, reg text) ON COMMIT DROP");
// The column order is the one copiaLinhaCupom writes: number, key, record.
const QString SqlCopiaCupons = QStringLiteral("COPY tmp_cupons_recepcao (n, id_pk, reg) FROM STDIN");
const QString SqlGravaCupons =
    QStringLiteral("INSERT INTO cupons (id_pk, reg) SELECT DISTINCT ON (id_pk) id_pk, reg FROM tmp_cupons_recepcao "
                   "ORDER BY id_pk, n DESC ON CONFLICT (id_pk) DO UPDATE SET reg = excluded.reg;"
                   "TRUNCATE tmp_cupons_recepcao");
// Bytes of encoded rows gathered before they are sent to the server, so a large file is never held
// whole in this buffer.
constexpr qsizetype LoteCopia = 256 * 1024;
const QString SqlFinalizadoras = QStringLiteral("SELECT ins_finalizadoras_001(:tripa) AS retorno");
const QString SqlTef = QStringLiteral("SELECT ins_tef_001(:datav, :loja, :tripa) AS retorno");
const QString SqlSomaCartoes =
    QStringLiteral("SELECT cartao, sum(valor) FROM cartaoanalitico WHERE id_lj = :loja AND data_efe = :data "
                   "GROUP BY cartao ORDER BY cartao");
const QString SqlTefTaxas = QStringLiteral("SELECT ins_teftaxas_001(:tipoarq, :loja, :dataefe, :tripa) AS retorno");
const QString SqlEstampa = QStringLiteral("UPDATE pdv_loja SET datasolicita = :datasolicita, "
                                          "horasolicita = :horasolicita WHERE id_loja = :loja AND numpdv = :numpdv");
// The escape character goes with the pattern db::prefixoLike builds, so that a wildcard in the
// prefix is matched as itself.
const QString SqlCupomCliente =
    QStringLiteral("SELECT id_pk, reg FROM cupons WHERE id_pk LIKE :prefixo ESCAPE '\\' ORDER BY id_pk");
// A customer line already stored by an earlier reception of the date is left as it is; repeating
// the reception adds only the missing ones.
const QString SqlCliente =
    QStringLiteral("INSERT INTO cli_fidelizado (chave, cpf, ean, qtde, valtot, datvend, id_loja) "
                   "VALUES (:chave, :cpf, :ean, :qtde, :valtot, :datvend, :id_loja) ON CONFLICT (chave) DO NOTHING");

// A coupon file that could not be read while it was stored.
struct Ilegivel
{
    // The reader's own text; cupomIlegivel puts it in the error log, not on the screen.
    QString motivo;
};
// A coupon file whose first header is another store's (or that has none).
struct Estranho
{
    // Empty when the header has no CNPJ or when no header was found at all.
    QString cnpj;
};

// A text in COPY's text format, UTF-8: the backslash, tab and line ends escaped.
void copiaTexto(QByteArray &out, const QString &texto)
{
    // The text is appended: out may already hold earlier rows and columns, so writing starts at
    // its present end.
    const qsizetype n = texto.size(), inicio = out.size();
    out.resize(inicio + 3 * n); // at most three bytes a character (a surrogate pair: four for two)
    // Taken after the resize, which may move the buffer.
    char *d = out.data() + inicio;
    const QChar *p = texto.constData();
    for (qsizetype i = 0; i < n; ++i)
    {
        const char16_t u = p[i].unicode();
        if (u < 0x80)
        {
            // Zero means the character needs no escape. A raw tab would open a new column and a
            // raw line end a new row. The escaped pair takes two bytes, within the three reserved
            // for each character.
            const char e = u == u'\\' ? '\\' : u == u'\t' ? 't' : u == u'\n' ? 'n' : u == u'\r' ? 'r' : 0;
            if (e)
            {
                *d++ = '\\';
                *d++ = e;
            }
            else
                *d++ = char(u);
        }
        else if (u < 0x800)
        {
            *d++ = char(0xC0 | (u >> 6));
            *d++ = char(0x80 | (u & 0x3F));
        }
        else if (QChar::isHighSurrogate(u) && i + 1 < n && p[i + 1].isLowSurrogate())
        {
            // The low half is consumed here by ++i, so the loop does not meet it again as a lone
            // surrogate. For example D83D DE00 is U+1F600 and gives the bytes F0 9F 98 80.
            const char32_t c = QChar::surrogateToUcs4(u, p[++i].unicode());
            *d++ = char(0xF0 | (c >> 18));
            *d++ = char(0x80 | ((c >> 12) & 0x3F));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
        else
        {
            // Half a surrogate pair has no valid UTF-8 form and the server would refuse the whole
            // copy for it, so it goes as the replacement character, EF BF BD.
            const char16_t c = QChar::isSurrogate(u) ? char16_t(0xFFFD) : u;
            *d++ = char(0xE0 | (c >> 12));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
    }
    // Cuts the reserve down to what was written: "a", tab, "b" reserves nine bytes and leaves
    // four.
    out.resize(d - out.constData());
}

// The statement's error text, or the function's refusal.
struct FalhaRecepcao
{
    QString texto;
    bool banco = true; // a database error, not a refusal
};
} // namespace

// Turns what was typed into "dd/mm/yyyy", or nullopt when it is no date. Separators are dropped,
// so day and month need both digits: "05/03/24" gives 05/03/2024, while "5/3/24" leaves four
// digits and is refused. An empty text passes the first test and is refused by the last one.
std::optional<QString> dataDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() >= 1 && t.size() <= 5)
        return std::nullopt;
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    // A two-digit year is taken in this century: "050324" becomes "05032024".
    if (d.size() == 6)
        d.insert(4, QStringLiteral("20"));
    // Only the first eight digits are parsed, so the size is tested as well; otherwise a ninth
    // digit would go unnoticed. An impossible day such as 31/02 fails isValid.
    const QDate data = QDate::fromString(d.left(8), QStringLiteral("ddMMyyyy"));
    if (d.size() != 8 || !data.isValid())
        return std::nullopt;
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// "05/03/2024" gives "240305". The positions are fixed, so the text must already be in the form
// dataDigitada returns.
QString yymmdd(const QString &ddmmyyyy)
{
    return ddmmyyyy.mid(8, 2) + ddmmyyyy.mid(3, 2) + ddmmyyyy.left(2);
}

void mensagem(const QString &texto, const QString &titulo)
{
    carga::mensagem(texto, titulo);
}

// The way back from yymmdd, with the century fixed at 20: "240305" gives "05/03/2024". Any other
// length gives an empty text rather than a wrong date.
QString dataDeYymmdd(const QString &yymmdd)
{
    if (yymmdd.size() != 6)
        return {};
    return yymmdd.mid(4, 2) + u'/' + yymmdd.mid(2, 2) + QStringLiteral("/20") + yymmdd.left(2);
}

// As dataDeYymmdd but with the year in two digits: "240305" gives "05/03/24".
QString dataCurta(const QString &yymmdd)
{
    if (yymmdd.size() != 6)
        return {};
    return yymmdd.mid(4, 2) + u'/' + yymmdd.mid(2, 2) + u'/' + yymmdd.left(2);
}

QString contagem(qint64 n)
{
    return br::formatFloat(QStringLiteral("###,###,###0"), Money(int(n)));
}

QString valorBr(Money v)
{
    return br::formatFloat(QStringLiteral("###,###,##0.00"), v);
}

RecepcaoPdv::RecepcaoPdv(const janelas::Com<janelas::Leituras> &meios) : m_meios(meios) {}

// Records a failure without showing it, both in m_erros and in the error log; whoever calls it
// shows its own message when the user must know.
void RecepcaoPdv::erro(const QString &tag, const QString &texto)
{
    m_erros << texto;
    m_meios.erros.GravaErro(tag, texto);
}

// Calls a database function and returns its answer as text, empty when no row came. It opens no
// transaction: it runs in the one the caller has open on the shared connection, which is what lets
// a refused batch undo the earlier ones. A DbError goes through to the caller, and a refusal is
// only text here, so callers must test it with db::answerOf.
QString RecepcaoPdv::funcao(const QString &sql, const QList<std::pair<QString, QVariant>> &binds)
{
    db::DbQuery q(&m_meios.banco.conexao());
    q.setSql(sql);
    for (const auto &[nome, valor] : binds)
        q.ParamByName(nome).setValue(valor);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

std::optional<Loja> RecepcaoPdv::leLoja(const QString &codigo)
{
    carga::CargaPdv c(m_meios);
    return c.leLoja(codigo);
}

// Nullopt means the query failed and the user was told; an empty list means the store has no
// terminals. Callers must not take one for the other.
std::optional<QList<Terminal>> RecepcaoPdv::leTerminais(const QString &codigo)
{
    try
    {
        carga::conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(SqlTerminais);
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.Open();
        QList<Terminal> out;
        for (; !q.Eof(); q.Next())
        {
            Terminal t;
            // From here on the number is a text used in file names, in patterns and in the failure
            // messages, so its width matters.
            t.numero = carga::digitos(q.Fields(0).AsString(), 3);
            t.data = q.Fields(1).AsString();
            t.hora = q.Fields(2).AsString();
            out << t;
        }
        return out;
    }
    catch (const db::DbError &)
    {
        mensagem(janelas::SemConexao, janelas::TituloConexao);
        return std::nullopt;
    }
}

// Goes through the terminals in order and lets the first one with a configuration file decide for
// the store: its CNPJ and its TEF flag hold for every terminal, and the files of the others are
// not opened. A damaged first file refuses the reception instead of trying the next terminal.
bool RecepcaoPdv::configuracao(const Loja &loja, const QList<Terminal> &terminais)
{
    bool achou = false;
    for (const Terminal &t : terminais)
    {
        const QStringList achados =
            carga::achaArquivos(loja.gravacao, QStringLiteral("Config_Tarvela-") + t.numero + QStringLiteral(".Ini"));
        if (achados.isEmpty())
            continue;
        const IniFile ini(achados.first());
        // a damaged file is refused rather than read in part
        if (!ini.erro().isEmpty())
        {
            mensagem(ini.erro(), TituloConfig);
            return false;
        }
        m_cnpjConfig = ini.readString(QStringLiteral("EMITENTE"), QStringLiteral("Emit_Cnpj"));
        // A file without the key counts as no TEF, and recebe then skips the card step.
        m_temTef = ini.readBool(QStringLiteral("TEF"), QStringLiteral("TemTEF"), false);
        achou = true;
        break;
    }
    if (!achou)
    {
        mensagem(QStringLiteral("Não foi Possível Ler Nenhuma Tabela de Configuração dos PDVs"), TituloConfig);
        return false;
    }
    // compared by digits, as the load does: the terminal may keep the CNPJ with its punctuation
    if (carga::soDigitos(m_cnpjConfig).isEmpty() || carga::soDigitos(m_cnpjConfig) != carga::soDigitos(loja.cnpj))
    {
        // A configuration without digits in its CNPJ lands here too, so two empty CNPJs never pass
        // as equal.
        mensagem(QStringLiteral("Cnpj da Loja difere da Configuração Local. Local = ") + m_cnpjConfig +
                     QStringLiteral(" Cupom ") + loja.cnpj,
                 TituloConfig);
        return false;
    }
    return true;
}

// True means stop, and the user has been told why. A query that failed answers true as well: when
// it is not known whether a later day was closed, the date is not received. The error is caught
// here, so even inside gravaVendas it ends as a plain refusal and not through that method's
// handlers.
bool RecepcaoPdv::fimDiaPosterior(const QString &codigo, const QString &data)
{
    try
    {
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(SqlFimPosterior);
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.ParamByName(QStringLiteral("data")).setAsString(data);
        q.Open();
        if (q.Eof())
            return false;
        mensagem(QStringLiteral("CUIDADO: Existe Fim de dia Posterior ") + dataCurta(q.Fields(0).AsString()) +
                     QStringLiteral(" Feito em ") + dataCurta(q.Fields(1).AsString()) + QStringLiteral(" as ") +
                     q.Fields(2).AsString(),
                 QStringLiteral("Fim de Dia"));
    }
    catch (const db::DbError &)
    {
        mensagem(janelas::SemConexao, janelas::TituloConexao);
    }
    return true;
}

// Up to the confirmation any way out is Recusado and nothing has been written. After it, Parou and
// Fechar tell a run that stopped at a step, Incompleto one that reached the end with something
// left out, and Concluido one with nothing to report. loja and terminais are filled as they are
// read, so the caller can show them after a refusal too.
RecepcaoPdv::Resultado RecepcaoPdv::recebe(const QString &codigo, const QString &data, const QString &dataTexto,
                                           bool consulta, std::optional<Loja> &loja, QList<Terminal> &terminais)
{
    // The object can run more than once: the state of an earlier run must go before the checks, or
    // its failures would mark this run as incomplete.
    m_totais = {};
    m_temTef = false;
    m_fechar = false;
    m_recebeu = false;
    m_falhas.clear();
    m_cnpjConfig.clear();
    loja = leLoja(codigo);
    if (!loja)
    {
        mensagem(janelas::SemConexao, janelas::TituloConexao);
        return Resultado::Recusado;
    }
    const auto lidos = leTerminais(codigo);
    if (!lidos)
        return Resultado::Recusado;
    terminais = *lidos;
    if (!configuracao(*loja, terminais) || fimDiaPosterior(codigo, data))
        return Resultado::Recusado;
    if (terminais.isEmpty())
    {
        mensagem(QStringLiteral("Não Temos Caixas Configurados nessa Loja"), QStringLiteral("Recepção Vendas"));
        return Resultado::Recusado;
    }
    // An enquiry ends here on purpose, with the store and terminals already filled and without the
    // question being asked.
    if (consulta || !confirma())
        return Resultado::Recusado;

    pos::BloqueioProc trava(pos::Procedimento::Recepcao, codigo, nullptr, m_meios);
    trava.agora = agora;
    if (!trava.Inicia())
        return Resultado::Parou;

    // Held until the last step: a second reception of the store waits, so card transactions are never stored
    // twice by two at once.
    const struct Solta
    {
        // A reference, so the lock must outlive the guard; it does, being declared before it. The
        // guard itself is created only after Inicia succeeded, so every later return releases the
        // lock and a lock that was not obtained is not released by it.
        pos::BloqueioProc &trava;
        ~Solta() { trava.Libera(); }
    } solta{trava};
    progresso(10, QStringLiteral("Zerando Vendas..."));
    if (!gravaVendas(*loja, terminais, data, dataTexto))
        return m_fechar ? Resultado::Fechar : Resultado::Parou;
    // Comes after the sales are committed and returns nothing: a stamp that fails is logged and
    // does not undo them.
    gravaRecepcao(codigo, terminais);

    progresso(0, QStringLiteral("Resumo por Finalizadoras ..."));
    for (const Terminal &t : terminais)
    {
        // A difference only warns. With 120 coupons and 118 NFC-e files the sales are stored all
        // the same, and the log keeps the terminal and the date.
        if (t.cupons != t.nfce)
        {
            mensagem(QStringLiteral("CUIDADO: Qtde.Cupons Difere de NFCe no Caixa ") + t.numero,
                     QStringLiteral("Leitura Movimento Vendas"));
            mensagem(QStringLiteral("Alguns XMLs de Venda Estão Pendentes p/ Subir ao Servidor"),
                     QStringLiteral("Movimento de XML NFCe"));
            erro(TagRecepcao, QStringLiteral("Falta XML no Caixa ") + t.numero + u' ' + dataTexto);
            if (m_temTef)
            {
                mensagem(QStringLiteral("Se houver Venda TEF no Caixa, esses Cartões não serão Lidos"),
                         QStringLiteral("XMLs de Vendas"));
                erro(TagRecepcao,
                     QStringLiteral("Algumas Transações TEF não serão lidas ") + t.numero + u' ' + dataTexto);
            }
        }
        m_totais.cupons += t.cupons;
        m_totais.nfce += t.nfce;
        m_totais.total += t.total;
        m_totais.cancelados += t.cancelados;
    }
    // Set once the sales are committed and summed, so it stays true when a later step ends the run
    // with Parou.
    m_recebeu = true;

    progresso(0, QStringLiteral("Lendo Finalizadoras ..."));
    if (!finalizadoras(*loja, terminais, data, dataTexto))
        return Resultado::Parou;
    // Filled by cartoes while it reads the XML files. Without TEF it stays empty, and clientes
    // then has nothing to do and succeeds.
    QList<Cliente> lista;
    if (m_temTef)
    {
        progresso(0, QStringLiteral("Lendo XML p/ Gerar Transações TEF ..."));
        // Has no result to test: what it could not do goes to m_falhas, and the customers it found
        // are stored even when the card payments were not.
        cartoes(*loja, data, lista);
        progresso(100, QStringLiteral("Lendo XML p/ Gerar Transações TEF ..."));
    }
    if (!clientes(*loja, data, dataTexto, lista))
        return Resultado::Parou;
    progresso(0, QStringLiteral("Recepçao de Vendas PDV / Servidor"));
    // what was stored stays; the end says what was not, never that everything was
    if (!m_falhas.isEmpty())
    {
        const QString texto = QStringLiteral("ATENÇÃO: Recepção Incompleta. ") + m_falhas.join(QStringLiteral(". ")) +
                              QStringLiteral(". Repita o Procedimento e Avise ao Suporte");
        mensagem(texto, TagRecepcao);
        erro(TagRecepcao, texto + u' ' + dataTexto);
        return Resultado::Incompleto;
    }
    mensagem(QStringLiteral("Movimento Recebido com Sucesso"));
    return Resultado::Concluido;
}

namespace
{
// The coupon file of each terminal; empty where the terminal has none.
QStringList arquivosDeCupons(const QString &pasta, const QList<Terminal> &terminais, const QString &data)
{
    // One entry for each terminal, in the same order: zeraVendas and gravaVendas pair the two
    // lists by index, so a terminal without a file must leave an empty text and not be left out.
    QStringList arquivos;
    for (const Terminal &t : terminais)
        arquivos << (carga::existe(pasta, nomeCupons(data, t.numero))
                         ? carga::achaArquivo(pasta, nomeCupons(data, t.numero))
                         : QString());
    return arquivos;
}

// One line for the staging table in COPY's text format: its order, key and record.
void copiaLinhaCupom(QByteArray &lote, qint64 numero, const QString &chave, const QString &reg)
{
    // The longest 64-bit number takes twenty characters with its sign. to_chars writes no
    // terminator, so the length comes from the pointer it returns.
    char digitos[24];
    lote.append(digitos, std::to_chars(digitos, digitos + sizeof digitos, numero).ptr - digitos);
    lote += '\t';
    copiaTexto(lote, chave);
    lote += '\t';
    copiaTexto(lote, reg);
    lote += '\n';
}

// The file's lines to the reader. The CNPJ of the first coupon header is looked for past a line that stopped the
// reading: a foreign file is told as such before its faults.
std::optional<QString> leLinhasCupons(LeitorLinhas &arquivo, LeitorCupons &leitor, const QString &cnpjLoja)
{
    std::optional<QString> cnpj;
    bool lendo = true;
    for (QString l; arquivo.proxima(l);)
    {
        if (!cnpj)
        {
            // Looked at before the line goes to the reader, so a foreign header is never handed
            // on. A header with an empty CNPJ is foreign too.
            cnpj = cnpjDaLinha(l);
            if (cnpj && (cnpj->isEmpty() || carga::soDigitos(*cnpj) != carga::soDigitos(cnpjLoja)))
                throw Estranho{*cnpj};
        }
        if (lendo)
            lendo = leitor.le(l);
        else if (cnpj)
            break;
    }
    return cnpj;
}

// The terminal's NFC-e files of the day; a cancellation takes its sale back.
int contaNfceTerminal(const QString &pasta, const QString &pdv)
{
    // The terminal must stand between two hyphens, as in "...-003-....xml"; the hyphens keep "003"
    // from matching inside a longer number.
    const QRegularExpression nome(QStringLiteral("^.*-") + pdv + QStringLiteral("-.*\\.xml$"),
                                  QRegularExpression::CaseInsensitiveOption);
    // Net count: five sales and one cancellation give 4. recebe compares it with the coupons read
    // from the terminal's file.
    int nfce = 0;
    for (const QString &f : QDir(pasta).entryList(QDir::Files))
        if (nome.match(f).hasMatch())
            nfce += f.toUpper().contains(QLatin1String("CAN")) ? -1 : 1;
    return nfce;
}
} // namespace

bool RecepcaoPdv::gravaVendas(const Loja &loja, QList<Terminal> &terminais, const QString &data,
                              const QString &dataTexto)
{
    // each coupon file is read once, in the transaction: its CNPJ is checked on the lines that are stored, and a
    // foreign or unreadable file at any terminal rolls back everything
    const QStringList arquivos = arquivosDeCupons(pastaDoDia(loja.gravacao, data), terminais, data);
    // Read once, so all terminals of one reception carry the same time.
    const QString agoraHora = agora().time().toString(QStringLiteral("hh:mm:ss"));
    // The work goes on in a copy: the caller's list must not show figures of a transaction that
    // was not committed.
    QList<Terminal> novos = terminais;
    // Passed down by reference and moved on by the steps themselves, so the handler below knows
    // where a database error struck. It stays at Zera during the locks and the zeroing.
    PassoVendas passo = PassoVendas::Zera;
    try
    {
        carga::conecta(m_meios.banco);
        db::DbTransaction tx(m_meios.banco.conexao());
        // a later date closed since the first look (the confirmation may have stayed open): a day received under
        // it would stay pending for ever
        if (!travaDia(loja, data) || fimDiaPosterior(loja.codigo, data))
            return false;
        zeraVendas(loja, novos, arquivos, data);
        progresso(10, QStringLiteral("Lendo PDVs ..."));
        // Counts on through all the terminals and is not restarted for each one; copiaCupons also
        // takes zero as the sign that the staging table may not exist yet.
        qint64 numero = 0; // order of the lines: a key repeated keeps its last line
        for (int i = 0; i < novos.size(); ++i)
        {
            if (arquivos[i].isEmpty())
                continue;
            if (!gravaTerminal(loja, novos[i], arquivos[i], data, dataTexto, agoraHora, numero, passo))
                return false;
            // The files take the range from 10 to 100: after the second of four terminals, 10 + 90
            // * 2 / 4 = 55.
            progresso(10 + 90 * (i + 1) / int(novos.size()), QStringLiteral("Lendo PDVs ..."));
        }
        tx.commit();
    }
    catch (const Ilegivel &e)
    {
        return cupomIlegivel(dataTexto, e.motivo);
    }
    catch (const Estranho &e)
    {
        mensagem(QStringLiteral("O Cupom de Cnpj ") + e.cnpj + QStringLiteral(" Não Pertence a Essa Loja"), TituloLeitura);
        return false;
    }
    catch (const db::DbError &e)
    {
        return falhaBancoVendas(passo, e.message().trimmed(), dataTexto);
    }
    catch (const FalhaRecepcao &f)
    {
        return falhaFuncaoVendas(f.texto, dataTexto);
    }
    // Only after the commit do the new dates, times and totals reach the caller.
    terminais = novos;
    return true;
}

// One reception of a store's day at a time, and none while an end of day of the store runs: taken before the
// zeroing and held to the commit, so a second workstation never adds the day's sales on top of the first's.
bool RecepcaoPdv::travaDia(const Loja &loja, const QString &data)
{
    const QString aguarde = QStringLiteral(" em Outra Estação. Aguarde o Término e Repita o Procedimento");
    db::DbQuery trava(&m_meios.banco.conexao());
    trava.setSql(SqlTravaDia);
    trava.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
    trava.ParamByName(QStringLiteral("data")).setAsString(data);
    trava.Open();
    // The first answer is the reception's lock and the second the sales' one. If the first was
    // refused, the day is being received elsewhere; if only the second was, it is being closed.
    // The text below is chosen on the first answer alone.
    if (!trava.Fields(0).AsBoolean() || !trava.Fields(1).AsBoolean())
    {
        mensagem(QStringLiteral("Movimento de ") + dataDeYymmdd(data) + QStringLiteral(" da Loja ") + loja.codigo +
                     (trava.Fields(0).AsBoolean() ? QStringLiteral(" sendo Encerrado (Fim de Dia)")
                                                  : QStringLiteral(" sendo Recebido")) +
                     aguarde,
                 TagRecepcao);
        return false;
    }
    // The query object is used again, so its first result is closed before the new statement.
    trava.Close();
    trava.setSql(SqlTravaLoja);
    trava.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
    trava.Open();
    if (trava.Fields(0).AsBoolean())
        return true;
    // another day of the store being closed: received now, this day would stay pending behind it
    mensagem(QStringLiteral("Movimento da Loja ") + loja.codigo + QStringLiteral(" sendo Encerrado (Fim de Dia)") +
                 aguarde,
             TagRecepcao);
    return false;
}

// The day's sales of every terminal with a coupon file back to zero.
void RecepcaoPdv::zeraVendas(const Loja &loja, const QList<Terminal> &terminais, const QStringList &arquivos,
                             const QString &data)
{
    db::DbConnection &conexao = m_meios.banco.conexao();
    for (int i = 0; i < terminais.size(); ++i)
    {
        // A terminal without a file keeps the sales stored before: nothing would be put in their
        // place.
        if (arquivos[i].isEmpty())
            continue;
        db::DbQuery z(&conexao);
        z.setSql(SqlZera);
        z.ParamByName(QStringLiteral("data")).setAsString(data);
        z.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
        // The sales table takes the terminal as text, while gravaRecepcao sends the same number to
        // pdv_loja as an integer.
        z.ParamByName(QStringLiteral("pdv")).setAsString(terminais[i].numero);
        z.ExecSQL();
    }
}

// One terminal's coupon file: its lines to the coupon table, its sales to the sales table, what it read to t.
// False when a line of the file stopped the reading (told already).
bool RecepcaoPdv::gravaTerminal(const Loja &loja, Terminal &t, const QString &arquivo, const QString &data,
                                const QString &dataTexto, const QString &hora, qint64 &numero, PassoVendas &passo)
{
    // The coupon lines go first: this call also reads and checks the file, and the sums in somadas
    // exist only when it was read to the end.
    const std::optional<LeituraCupons> c = copiaCupons(loja, data, t.numero, arquivo, dataTexto, numero, passo);
    if (!c)
        return false;
    // From here a database error is told as one of the sales, without the warning about an
    // unreadable coupon.
    passo = PassoVendas::Vendas;
    insereVendas(loja, t.numero, data, c->somadas);
    t.lido = true;
    t.data = dataTexto;
    t.hora = hora;
    // The presence of the terminal's Z file is all that is looked at; its content is not read.
    t.z = carga::existe(pastaDoDia(loja.gravacao, data), nomeZ(data, t.numero)) ? QStringLiteral("Z Efetuado")
                                                                                : QStringLiteral("NÃO");
    t.cupons = c->cupons;
    t.total = c->total;
    t.cancelados = c->cancelados;
    t.descontos = c->descontos;
    t.nfce = contaNfceTerminal(pastaDoDia(loja.gravacao, data), t.numero);
    return true;
}

// The coupon file read into the coupon table, its lines going to the server as the file is read. Nullopt when a
// line of the file stopped the reading (told already).
std::optional<LeituraCupons> RecepcaoPdv::copiaCupons(const Loja &loja, const QString &data, const QString &pdv,
                                                      const QString &caminho, const QString &dataTexto,
                                                      qint64 &numero, PassoVendas &passo)
{
    LeitorLinhas arquivo;
    // In strict reading the reader can refuse a line; recusou() tells that case from an ordinary
    // reading error further down.
    arquivo.estrito = true;
    QString motivo;
    if (!arquivo.abre(caminho, &motivo))
        throw Ilegivel{motivo};
    passo = PassoVendas::Cupons;
    db::DbConnection &conexao = m_meios.banco.conexao();
    // Normally true for the first terminal with a file only. If that file gave no lines the number
    // is still zero at the next one, and IF NOT EXISTS lets the statement run again.
    if (numero == 0)
        conexao.execScript(SqlTempCupons);
    // Until copyEnd the connection is in the middle of a COPY and accepts only its data, so
    // nothing called while the file is read may run a query on it.
    conexao.copyIn(SqlCopiaCupons);
    QByteArray lote;
    // The size is tested after a row is added, so the buffer goes a little over the limit; the
    // spare room is for that last row.
    lote.reserve(LoteCopia + 1024);
    LeitorCupons leitor(loja.codigo, data, pdv,
                        [&](const QString &chave, const QString &reg)
                        {
                            // Incremented before use: the first line is number 1, and later lines
                            // always have higher numbers, which SqlGravaCupons relies on to pick
                            // the last.
                            copiaLinhaCupom(lote, ++numero, chave, reg);
                            if (lote.size() >= LoteCopia)
                            {
                                conexao.copyData(lote);
                                // resize(0) rather than clear keeps the memory for the next batch.
                                lote.resize(0);
                            }
                        });
    const std::optional<QString> cnpj = leLinhasCupons(arquivo, leitor, loja.cnpj);
    // The order of these tests decides what the user is told: a refused line, then a file that
    // could not be read on, then a missing header, and only then lines that leitor did not accept.
    if (arquivo.recusou())
        return leituraRecusada(dataTexto, {arquivo.erro()});
    if (!arquivo.erro().isEmpty())
        throw Ilegivel{arquivo.erro()};
    if (!cnpj)
        throw Estranho{QString()};
    LeituraCupons c = leitor.fim();
    if (!c.completo)
    {
        // The place of the problem goes last in the list, because leituraRecusada shows all the
        // texts but logs only the last one.
        QStringList textos;
        if (!c.erro.isEmpty())
            textos << c.erro;
        return leituraRecusada(dataTexto, textos << localDoProblema(caminho, c.linha));
    }
    // The remainder, below one full batch. Only after copyEnd are the rows in the staging table,
    // so the statement that stores them must follow it.
    conexao.copyData(lote);
    conexao.copyEnd();
    conexao.execScript(SqlGravaCupons);
    return c;
}

// The terminal's sales summed per barcode, through the sales function a batch at a time.
void RecepcaoPdv::insereVendas(const Loja &loja, const QString &pdv, const QString &data, const QStringList &vendas)
{
    // 2000 entries make three calls, of 800, 800 and 400. With no entries no call is made and the
    // terminal's sales stay at the zeros zeraVendas left.
    for (qsizetype k = 0; k < vendas.size(); k += LoteVendas)
    {
        const QString r = funcao(SqlVendas, {{QStringLiteral("loja"), loja.codigo},
                                             {QStringLiteral("pdv"), pdv},
                                             {QStringLiteral("datav"), data},
                                             {QStringLiteral("tripa"), vendas.mid(k, LoteVendas).join(u'|')}});
        // Thrown and not returned, so the calls already accepted are left without a commit along
        // with the rest of the transaction.
        if (!db::answerOf(r))
            throw FalhaRecepcao{r, false};
    }
}

// The end of every failure of the sales' second step: the window closes, the error log names the date.
bool RecepcaoPdv::passo2Falhou(const QString &dataTexto, const QString &tituloPersistindo, const QString &detalhe)
{
    // Always false, so that callers can return its result directly. m_fechar makes recebe answer
    // Fechar instead of Parou. detalhe goes only to the log and is joined straight after the date,
    // hence the leading space in the texts passed.
    mensagem(QStringLiteral("Erro Atualização de Vendas passo 2"));
    mensagem(Persistindo, tituloPersistindo);
    m_fechar = true;
    erro(TagRecepcao, QStringLiteral("Não Finalizou Atualização de Vendas passo 2 ") + dataTexto + detalhe);
    return false;
}

bool RecepcaoPdv::cupomIlegivel(const QString &dataTexto, const QString &motivo)
{
    mensagem(QStringLiteral("CUIDADO: Avise a Manutenção. Cupom não pode ser Lido"));
    return passo2Falhou(dataTexto, QString(), QStringLiteral(" ") + motivo);
}

// A reading stopped by a line of the file: where, then the step's failure.
std::nullopt_t RecepcaoPdv::leituraRecusada(const QString &dataTexto, const QStringList &textos)
{
    // textos must not be empty, as its last text is the one logged. The nullopt goes through
    // copiaCupons and gravaTerminal, and gravaVendas leaves without committing.
    for (const QString &t : textos)
        mensagem(t);
    passo2Falhou(dataTexto, TituloLeitura, QStringLiteral(" ") + textos.last());
    return std::nullopt;
}

bool RecepcaoPdv::falhaBancoVendas(PassoVendas passo, const QString &texto, const QString &dataTexto)
{
    // Nothing of any file had been handled yet: the run ends as Parou, without the closing of the
    // window and the log entry that passo2Falhou brings.
    if (passo == PassoVendas::Zera)
    {
        mensagem(QStringLiteral("Não Foi Possível Iniciar Procedimento de Atualização de Vendas passo 1"),
                 QStringLiteral("Zerando Vendas"));
        mensagem(Persistindo, TituloLeitura);
        return false;
    }
    mensagem(SemConexaoRecepcao, janelas::TituloConexao);
    mensagem(texto, QStringLiteral("Atualização Vendas"));
    // the coupon lines' failure says so before the step's
    if (passo == PassoVendas::Cupons)
        mensagem(QStringLiteral("CUIDADO: Avise a Manutenção. Cupom não pode ser Lido"));
    return passo2Falhou(dataTexto, TituloLeitura, QString());
}

// The sales function refused a batch.
bool RecepcaoPdv::falhaFuncaoVendas(const QString &texto, const QString &dataTexto)
{
    // The log gets two entries: the function's own answer here and then the failed step with its
    // date.
    mensagem(QStringLiteral("Erro de Gravação Vendas, persistindo, avise ao Suporte"));
    mensagem(texto, QStringLiteral("Erro Gravando Tabela "));
    erro(QStringLiteral("Erro ins_vendas_001, Lê Vendas"), texto);
    return passo2Falhou(dataTexto, TituloLeitura, QString());
}

void RecepcaoPdv::gravaRecepcao(const QString &codigo, const QList<Terminal> &terminais)
{
    // Pointers into terminais, which must stay unchanged until the statement has run.
    QList<const Terminal *> linhas;
    for (const Terminal &t : terminais)
        if (t.numero.trimmed().size() > 1)
            linhas << &t;
    if (linhas.isEmpty())
        return;
    try
    {
        carga::conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(SqlEstampa);
        // One statement carries a set of values for each terminal; the index i in the calls below
        // is the terminal's place in linhas.
        q.setArraySize(int(linhas.size()));
        for (int i = 0; i < linhas.size(); ++i)
        {
            // A terminal without a coupon file still has the date read by leTerminais, so it is
            // stamped with what it had. A terminal never received has an empty text, which does
            // not parse and goes as null.
            const QDate d = QDate::fromString(linhas[i]->data, QStringLiteral("dd/MM/yyyy"));
            const QTime h = QTime::fromString(linhas[i]->hora, QStringLiteral("hh:mm:ss"));
            q.ParamByName(QStringLiteral("datasolicita")).setValue(i, d.isValid() ? QVariant(d) : QVariant());
            // The parsed time only proves the text valid; the text itself is what is sent.
            q.ParamByName(QStringLiteral("horasolicita"))
                .setValue(i, h.isValid() ? QVariant(linhas[i]->hora) : QVariant());
            q.ParamByName(QStringLiteral("loja")).setValue(i, codigo.toInt());
            q.ParamByName(QStringLiteral("numpdv")).setValue(i, linhas[i]->numero.toInt());
        }
        q.Execute(int(linhas.size()));
    }
    catch (const db::DbError &e)
    {
        // Logged and nothing more: the sales are already committed, and the reception goes on.
        erro(QStringLiteral("Erro Insert Pdv_Loja, Recebe Vendas"), e.message().trimmed());
    }
}

bool RecepcaoPdv::finalizadoras(const Loja &loja, const QList<Terminal> &terminais, const QString &data,
                                const QString &dataTexto)
{
    const QString pasta = pastaDoDia(loja.gravacao, data);
    // All files are read and packed before the transaction opens, so a file that cannot be read
    // stops the step with nothing written.
    QList<std::pair<QString, QString>> tripas; // terminal, packed text
    for (const Terminal &t : terminais)
    {
        if (!carga::existe(pasta, nomeFlash(data, t.numero)))
            continue;
        const auto linhas = leLinhas(carga::achaArquivo(pasta, nomeFlash(data, t.numero)));
        // An unreadable file and one whose content leFlash does not accept both end as nullopt and
        // stop the step; a valid file without tenders gives an empty list and is merely left out.
        const auto lista = linhas ? leFlash(*linhas) : std::nullopt;
        if (!lista)
        {
            mensagem(QStringLiteral("Não Foi Possível Finalizar Procedimento de Atualização de Vendas passo 3"),
                     QStringLiteral("Gravando Registros"));
            mensagem(Persistindo, TituloLeitura);
            erro(TagRecepcao, QStringLiteral("Lê Flahs, Vendas passo 3 ") + dataTexto);
            return false;
        }
        if (!lista->isEmpty())
            tripas << std::pair{t.numero, tripaFinalizadoras(*lista, loja.codigo, data, t.numero)};
    }
    // Names the terminal in the failure messages below; still empty when the connection failed
    // before the first one.
    QString pdv;
    try
    {
        carga::conecta(m_meios.banco);
        db::DbTransaction tx(m_meios.banco.conexao());
        for (const auto &[numero, tripa] : tripas)
        {
            pdv = numero;
            const QString r = funcao(SqlFinalizadoras, {{QStringLiteral("tripa"), tripa}});
            if (!db::answerOf(r))
                throw FalhaRecepcao{r, false};
        }
        // One commit for all the terminals: a refusal at the third also leaves out the tenders of
        // the first two.
        tx.commit();
        return true;
    }
    catch (const db::DbError &e)
    {
        mensagem(SemConexaoRecepcao, janelas::TituloConexao);
        mensagem(e.message().trimmed(), QStringLiteral("Atualização Finalizadoras"));
    }
    catch (const FalhaRecepcao &f)
    {
        mensagem(QStringLiteral("Erro de Gravação Finalizadoras, persistindo, avise ao Suporte"));
        mensagem(f.texto, QStringLiteral("Erro Gravando Tabela "));
        erro(QStringLiteral("Erro ins_finalizadora_001, Grava Finalizadoras"), f.texto);
    }
    // Both handlers come down to here; success has already returned.
    mensagem(QStringLiteral("ATENÇÃO: Problemas ao Gravar Finalizadoras Caixa ") + pdv,
             QStringLiteral("Gravação Finalizadoras"));
    mensagem(QStringLiteral("Reinicie o Procedimento por Gentileza"), TagRecepcao);
    erro(TagRecepcao, QStringLiteral("Gravar Finalizadoras ") + dataTexto + u' ' + pdv);
    return false;
}

// Reads the day's NFC-e files, adds the identified customers to clientes and stores the card
// payments and then the rates. It never stops the reception: an XML that cannot be read is skipped
// and a failed transaction is dropped, each leaving a text in m_falhas.
void RecepcaoPdv::cartoes(const Loja &loja, const QString &data, QList<Cliente> &clientes)
{
    const QString pasta = pastaDoDia(loja.gravacao, data);
    const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList linhas;
    QStringList caixas; // terminals with card payments, for the failure's text
    for (const QString &nome : nomes)
    {
        if (!nome.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) || nome.toUpper().contains(QLatin1String("CAN")))
            continue;
        QString motivo;
        // The customer's terminal and note number come from the file name, not from the XML:
        // characters 22 to 24 and 25 to 33, where an NFC-e access key holds the series and the
        // number. The name must therefore begin with the key.
        const auto nfce = leNfceArquivo(QDir(pasta).filePath(nome), &motivo);
        if (!nfce)
        {
            erro(TagRecepcao, QStringLiteral("XML não Lido ") + nome + QStringLiteral(": ") + motivo);
            m_falhas << QStringLiteral("XML não Lido: ") + nome;
            continue;
        }
        // a recipient without a document is no identified customer
        if (!nfce->documento.isEmpty())
            clientes << Cliente{nfce->documento.left(14), nome.mid(25, 9), nome.mid(22, 3)};
        // For the card payments the terminal is taken from the three characters after the first
        // hyphen: "...-003-....xml" gives "003". A name without a hyphen leaves it empty.
        const qsizetype traco = nome.indexOf(u'-');
        const QString pdv = traco < 0 ? QString() : nome.mid(traco + 1, 3);
        if (!nfce->cartoes.isEmpty() && !caixas.contains(pdv))
            caixas << pdv;
        // Six fields a payment: terminal, network, NSU, authorization, note number and value.
        // Payments are later joined with the same separator, so the function gets one flat run of
        // fields and two payments make twelve; a field left out would shift all that follow.
        for (const Cartao &c : nfce->cartoes)
            linhas << pdv + u'|' + c.rede + u'|' + c.nsu + u'|' + c.autorizacao + u'|' + nome.mid(25, 9) + u'|' +
                          numeroPonto(valorDoCampo(c.valor));
    }
    // Tells the handlers which of the two steps was running when the error came.
    QString etapa = QStringLiteral("TEF");
    try
    {
        carga::conecta(m_meios.banco);
        db::DbTransaction tx(m_meios.banco.conexao());
        for (qsizetype k = 0; k < linhas.size(); k += LoteTef)
        {
            const QString r = funcao(SqlTef, {{QStringLiteral("datav"), data},
                                              {QStringLiteral("loja"), loja.codigo},
                                              {QStringLiteral("tripa"), linhas.mid(k, LoteTef).join(u'|')}});
            if (!db::answerOf(r))
                throw FalhaRecepcao{r, false};
        }
        etapa = QStringLiteral("Taxas");
        // Read on the same connection and inside the transaction, so the sums include the payments
        // just stored as well as those the date already had.
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(SqlSomaCartoes);
        q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
        q.ParamByName(QStringLiteral("data")).setAsString(data);
        q.Open();
        QStringList somas;
        // Names and sums alternate in the list. A separator inside a card's name would split it
        // into two fields, so it becomes a space.
        for (; !q.Eof(); q.Next())
            somas << q.Fields(0).AsString().replace(u'|', u' ') << numeroPonto(q.Fields(1).AsCurrency());
        q.Close();
        // The same sums are sent twice, once for each type; both calls must be accepted or neither
        // stays.
        if (!somas.isEmpty())
            for (const char *tipo : {"1", "2"})
            {
                const QString r = funcao(SqlTefTaxas, {{QStringLiteral("tipoarq"), QString::fromLatin1(tipo)},
                                                       {QStringLiteral("loja"), loja.codigo},
                                                       {QStringLiteral("dataefe"), data},
                                                       {QStringLiteral("tripa"), somas.join(u'|')}});
                if (!db::answerOf(r))
                    throw FalhaRecepcao{r, false};
            }
        tx.commit();
        // Leaves before the failure text below, which is meant for the two handlers.
        return;
    }
    catch (const db::DbError &e)
    {
        mensagem(SemConexaoRecepcao, janelas::TituloConexao);
        mensagem(e.message().trimmed(), etapa == QLatin1String("TEF") ? QStringLiteral("Atualização Finalizadoras")
                                                                      : QStringLiteral("Atualização Taxas TEF"));
    }
    catch (const FalhaRecepcao &f)
    {
        if (etapa == QLatin1String("TEF"))
        {
            mensagem(QStringLiteral("Erro de Gravação TEF, persistindo, avise ao Suporte"));
            mensagem(f.texto, QStringLiteral("Erro Gravando"));
        }
        else
        {
            mensagem(QStringLiteral("Erro de Gravação TEF Taxas, persistindo, avise ao Suporte"));
            mensagem(f.texto);
            erro(QStringLiteral("Erro ins_teftaxas_001, Grava TEF"), f.texto);
        }
    }
    // one transaction: a failure of either step leaves no card transaction of the date stored by this reception
    QString falha = etapa == QLatin1String("TEF") ? QStringLiteral("Transações TEF não Gravadas")
                                                  : QStringLiteral("Transações e Taxas TEF não Gravadas");
    // Names the terminals that had card payments, as in " (Caixa 003)" or " (Caixas 003, 005)".
    if (!caixas.isEmpty())
        falha += (caixas.size() == 1 ? QStringLiteral(" (Caixa ") : QStringLiteral(" (Caixas ")) +
                 caixas.join(QStringLiteral(", ")) + u')';
    m_falhas << falha;
}

// Stores one row for each sale line of the identified customers. The lines come from the coupons
// table, so gravaVendas must have committed the date first. False stops the reception, but the
// sales, tenders and cards already committed stay.
bool RecepcaoPdv::clientes(const Loja &loja, const QString &data, const QString &dataTexto, const QList<Cliente> &lista)
{
    if (lista.isEmpty())
        return true;
    struct Item
    {
        QString chave, cpf, ean;
        Money qtde, valtot;
    };
    // Follows the customer being handled, for the log; it starts at the first one so that a failed
    // connection has a terminal to name as well.
    QString pdv = lista.first().pdv;
    try
    {
        carga::conecta(m_meios.banco);
        db::DbConnection &conexao = m_meios.banco.conexao();
        db::DbTransaction tx(conexao);
        QList<Item> itens;
        // Sends the rows gathered so far as one array statement and empties the list. It is called
        // once more at the end, possibly with nothing left, hence the test for an empty list.
        auto grava = [&]
        {
            if (itens.isEmpty())
                return;
            db::DbQuery ins(&conexao);
            ins.setSql(SqlCliente);
            ins.setArraySize(int(itens.size()));
            for (int i = 0; i < itens.size(); ++i)
            {
                ins.ParamByName(QStringLiteral("chave")).setValue(i, itens[i].chave);
                ins.ParamByName(QStringLiteral("cpf")).setValue(i, itens[i].cpf);
                ins.ParamByName(QStringLiteral("ean")).setValue(i, itens[i].ean);
                ins.ParamByName(QStringLiteral("qtde")).setValue(i, QVariant::fromValue(itens[i].qtde));
                ins.ParamByName(QStringLiteral("valtot")).setValue(i, QVariant::fromValue(itens[i].valtot));
                ins.ParamByName(QStringLiteral("datvend")).setValue(i, data);
                ins.ParamByName(QStringLiteral("id_loja")).setValue(i, carga::soDigitos(loja.codigo).toInt());
            }
            ins.Execute(int(itens.size()));
            itens.clear();
        };
        db::DbQuery q(&conexao);
        q.setSql(SqlCupomCliente);
        for (const Cliente &c : lista)
        {
            pdv = c.pdv;
            // Every coupon record of the note starts with store, date, terminal and note number.
            // The fixed positions used below, from 22 on, follow this prefix when the store's code
            // has four characters: 4 + 6 + 3 + 9 = 22.
            q.ParamByName(QStringLiteral("prefixo")).setAsString(db::prefixoLike(loja.codigo + data + c.pdv + c.nota));
            q.Open();
            for (; !q.Eof(); q.Next())
            {
                const QString chave = q.Fields(0).AsString();
                const QString reg = q.Fields(1).AsString();
                // Only records marked "V" at position 26 become customer rows; the note's other
                // records share the prefix and are passed over.
                if (chave.mid(26, 1) != QLatin1String("V"))
                    continue;
                // The key is made only of the note, the terminal, the four characters after the
                // prefix and the store, so a repeated reception builds the same key and SqlCliente
                // skips it. Quantity and value are neighbouring ten-character fields of the
                // record, at 64 and 74.
                itens << Item{c.nota + c.pdv + chave.mid(22, 4) + loja.codigo, c.cpf, reg.left(14),
                              valorDoCampo(reg.mid(64, 10)), valorDoCampo(reg.mid(74, 10))};
                // more than one array statement holds: sent in batches
                if (itens.size() >= LoteClientes)
                    grava();
            }
            // Closed before the next customer's prefix is bound to the same query.
            q.Close();
        }
        // The last batch, below the limit, must go before the commit.
        grava();
        tx.commit();
        return true;
    }
    catch (const db::DbError &e)
    {
        mensagem(QStringLiteral("Erro Atualização. Banco de Dados Clientes Fidelizados"));
        mensagem(e.message().trimmed());
        mensagem(QStringLiteral("ATENÇÃO: Não Conseguimos Atualizar Clientes Fidelizados"));
        mensagem(QStringLiteral("Repita o Procedimento e Avise ao Suporte"));
        erro(TagRecepcao, QStringLiteral("Grava Clientes ") + dataTexto + u' ' + pdv);
        return false;
    }
}
} // namespace recepcao
