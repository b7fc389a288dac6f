/*
 * Generates a store's full load: promotions, products and, when switched on, price-checker, scale
 * and customer files, followed by the markers that announce it to the terminals. envia checks the
 * folder and the CNPJ, takes the store's lock, runs promocoes, leFidelidade and produtos in that
 * order, releases the lock and records the load for the terminals that got their markers. The
 * steps share m_fidelidade, filled before the products are read, m_barras, the count from contaEan
 * that paces the progress bar, and the recebeu flag of the terminals. Data files are completed
 * before their markers and the count files come after them, and that order must be kept. Database
 * errors end up in m_erro or m_erros, with a message or log entry depending on the step.
 */
#include "pos/carga/CargaPdv.h"

#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/LinhasCopia.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/TextoSaida.h"
#include "platform/ui/Dialogs.h"
#include "pos/bloqueio/BloqueioProc.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/carga/LinhaFixa.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

namespace carga
{
namespace
{
const QString TituloPlu = QStringLiteral("Geração PLU");
const QString TituloBloqueio = QStringLiteral("Bloqueio de Procedimento");
const QString SqlLojasCarga = QStringLiteral("SELECT id_loja, cnpj, fantasia, regime FROM lojas ORDER BY id_loja");
// leLoja reads these columns by index, uf at 4, leitura at 5 and gravacao at 6, so a new column
// belongs at the end.
const QString SqlLoja = QStringLiteral("SELECT id_loja, cnpj, fantasia, regime, uf, leitura, gravacao FROM lojas "
                                       "WHERE id_loja = :loja");

QString semZerosEsquerda(const QString &s)
{
    // The last character is kept whatever it is: "0007" gives "7", "0000" gives "0". An empty text
    // makes the limit -1, so the loop does not run and the result is empty.
    qsizetype i = 0;
    while (i < s.size() - 1 && s[i] == u'0')
        ++i;
    return s.mid(i);
}

// Rows of the product statement taken per block.
constexpr int LinhasPorBloco = 1000;

// The bar of one step: a row costs a decrement; the bar is never full before the step's end, however far the rows
// pass the count it was given.
class BarraDoPasso
{
public:
    // Rows are grouped in about twenty intervals of 5 % each: 1000 rows give 1000 / 20 + 1 = 51
    // rows per notice. Without a callback, or with a count of zero or less, the interval is 0 and
    // only the start and the end are passed on.
    BarraDoPasso(const std::function<void(const QString &, int)> &aviso, const char *passo, qint64 linhas)
        : m_aviso(aviso), m_passo(QLatin1String(passo)), m_intervalo(aviso && linhas > 0 ? linhas / 20 + 1 : 0),
          m_faltam(m_intervalo)
    {
        avisa(0);
    }
    void linha()
    {
        // The test for zero comes first so that a bar without intervals never touches the counter.
        if (m_intervalo > 0 && --m_faltam == 0)
        {
            m_faltam = m_intervalo;
            // Stops at 95, so rows beyond the announced count cannot show 100 before fim is
            // called.
            if (m_porcento < 95)
                avisa(m_porcento + 5);
        }
    }
    void fim() { avisa(100); }

private:
    void avisa(int porcento)
    {
        m_porcento = porcento;
        if (m_aviso)
            m_aviso(m_passo, porcento);
    }
    // Held by reference, so the callback must outlive the bar.
    const std::function<void(const QString &, int)> &m_aviso;
    const QString m_passo;
    const qint64 m_intervalo;
    qint64 m_faltam;
    int m_porcento = 0;
};

// The texts of one row of a block of COPY rows, decoded into one buffer kept from row to row, each a view of it: no
// text is made per field. Bytes of plain ASCII are widened as they are; any other text is decoded from UTF-8.
class TextosDaLinha
{
public:
    explicit TextosDaLinha(int n) : m_vagas(std::size_t(n)), m_vistas(std::size_t(n)) {}

    void le(const db::LinhasCopia &bloco, int linha, const int *colunas)
    {
        // Emptying the buffer ends the views of the previous row: whatever was taken from it must
        // be used before the next call.
        m_buffer.truncate(0);
        for (std::size_t k = 0; k < m_vagas.size(); ++k)
        {
            const QByteArrayView b = bloco.bytes(linha, colunas[k]);
            const qsizetype inicio = m_buffer.size();
            // The ASCII test avoids a temporary string for the common case; a byte of 0x80 or
            // above sends the whole field through the UTF-8 decoder.
            if (std::all_of(b.begin(), b.end(), [](char ch) { return uchar(ch) < 0x80; }))
                m_buffer.append(QLatin1StringView(b.data(), b.size()));
            else
                m_buffer.append(QString::fromUtf8(b));
            // Only offset and length are noted at this point, because a later append may move the
            // buffer.
            m_vagas[k] = {inicio, m_buffer.size() - inicio};
        }
        // The views are made in a second pass, once the buffer no longer grows; made in the first
        // pass they could point into freed memory.
        for (std::size_t k = 0; k < m_vagas.size(); ++k)
            m_vistas[k] = QStringView(m_buffer).sliced(m_vagas[k].first, m_vagas[k].second);
    }
    QStringView operator[](int k) const { return m_vistas[std::size_t(k)]; }

    // The description as the file holds it (the rule of text leaving the program), its first 40 characters. Plain
    // characters are themselves.
    QStringView descricao(int k)
    {
        // The result views either the row buffer or m_descricao, so it lasts until the next row is
        // read or the next description is converted.
        const QStringView d = m_vistas[std::size_t(k)];
        if (std::all_of(d.begin(), d.end(), [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() < 0x7F; }))
            return d.left(40);
        // The conversion comes before the cut, so the 40 characters are counted on the text as the
        // file will hold it.
        m_descricao = convertido(d).left(40);
        return m_descricao;
    }

private:
    QString m_buffer;
    QString m_descricao;
    std::vector<std::pair<qsizetype, qsizetype>> m_vagas;
    std::vector<QStringView> m_vistas;
};

Money dinheiro(const db::DbQuery &q, int c)
{
    // A NULL amount counts as zero.
    return q.money(c).value_or(Money());
}
int inteiro(const db::DbQuery &q, int c, int padrao = 0)
{
    // padrao replaces only a NULL; a stored zero stays zero.
    return q.isNull(c) ? padrao : int(q.integer(c));
}
} // namespace

void conecta(janelas::Banco &banco)
{
    // An open connection is reused, which lets each step call this without caring which one ran
    // before.
    if (!banco.conexao().connected())
        banco.Conecta();
}

// Database errors are not caught here and reach the caller.
QList<QStringList> lojas(janelas::Banco &banco)
{
    db::DbQuery q(&banco.conexao());
    conecta(banco);
    q.Open(SqlLojasCarga);
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                              q.Fields(3).AsString()};
    return linhas;
}

std::optional<QStringList> loja(janelas::Banco &banco, int codigo)
{
    // Unlike lojas, this does not call conecta and works on the connection as the caller left it.
    // nullopt means that the store has no row; a database error is thrown.
    db::DbQuery q(&banco.conexao());
    q.setSql(SqlLoja);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    QStringList campos;
    // The values keep the column order of SqlLoja.
    for (int c = 0; c < q.FieldCount(); ++c)
        campos << q.Fields(c).AsString();
    return campos;
}

void mensagem(const QString &texto, const QString &titulo)
{
    ui::showMessage(texto, titulo.isEmpty() ? QStringLiteral("ERP Velquor") : titulo, ui::MsgKind::Information);
}

QString precoBr(Money valor)
{
    // Works on whole cents: 1234567 gives 12345 and 67, then "12.345,67". The sign is kept apart
    // because -5 / 100 is 0 and would lose it; -5 gives "-0,05".
    const qint64 c = centavos(valor);
    const qint64 absC = c < 0 ? -c : c;
    QString inteiro = QString::number(absC / 100);
    // The points go in from the right, every three digits. The test i > 0 avoids one in front of a
    // number whose length is a multiple of three, as "123".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (c < 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(absC % 100).rightJustified(2, u'0');
}

// The layout depends on the device type, and so does the number of lines per product: three for
// type 1, one for types 2 and 3, none for others.
QStringList linhasTiraTeima(int tipo, const QString &ean, const QString &descricao, Money venda)
{
    switch (tipo)
    {
    case 1:
        // Barcode, description and price each take a line of their own, so a reader must take the
        // lines in threes.
        return {semZerosEsquerda(ean), convertido(descricao).left(20), precoBr(venda)};
    case 2:
        // fields parted by ";": one in the description, typed or folded ("；"), is a blank
        return {semZerosEsquerda(ean) + u';' + saida::campo(descricao, saida::Repertorio::Windows1252, u";").left(24) +
                u';' + QString::number(centavos(venda))};
    case 3:
        // Position 0 of the barcode is left out: "07891234567895" gives "7891234567895". The
        // description follows in 20 characters and the price in cents in 12 digits, 12.34 as
        // 000000001234.
        return {ean.mid(1, 13) + texto(descricao, 20) + digitos(QString::number(centavos(venda)), 12)};
    default:
        return {};
    }
}

CargaPdv::CargaPdv(const janelas::Com<janelas::Leituras> &meios) : m_meios(meios) {}

QString CargaPdv::hoje() const
{
    // With the year first and fixed widths, comparing two such texts compares their days, which is
    // how the promotion and loyalty statements use it.
    return agora().toString(QStringLiteral("yyMMdd"));
}

QString CargaPdv::cabecalho(const QDateTime &quando, int chave, int registro) const
{
    // "20" completes the two-digit year. The two numbers are filled to four digits, so 14 and 282
    // end the line as "-0014-0282".
    return QStringLiteral("20") + quando.toString(QStringLiteral("yyMMdd-hh:mm:ss")) + u'-' +
           digitos(QString::number(chave), 4) + u'-' + digitos(QString::number(registro), 4);
}

// nullopt stands both for a store without a row and for a database error; only the error writes
// m_erro, and m_erro is not cleared here.
std::optional<Loja> CargaPdv::leLoja(const QString &codigo)
{
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(SqlLoja);
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.Open();
        if (q.Eof())
            return std::nullopt;
        Loja l;
        // The code is kept as the text received, because the lock and the loyalty statement use it
        // as text while the other statements convert it to a number.
        l.codigo = codigo;
        l.cnpj = q.Fields(1).AsString().trimmed();
        l.fantasia = q.Fields(2).AsString();
        l.regime = q.Fields(3).AsString().trimmed();
        l.uf = q.Fields(4).AsString();
        l.leitura = q.Fields(5).AsString().trimmed();
        l.gravacao = q.Fields(6).AsString().trimmed();
        return l;
    }
    catch (const db::DbError &e)
    {
        m_erro = e.message();
        return std::nullopt;
    }
}

std::optional<QList<Terminal>> CargaPdv::leTerminais(const QString &codigo)
{
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(QStringLiteral("SELECT numpdv, to_char(ultcomunica, 'DD/MM/YYYY HH24:MI:SS'), "
                                "to_char(datacarga, 'DD/MM/YYYY'), to_char(horacarga, 'HH24:MI:SS') "
                                "FROM pdv_loja WHERE id_loja = :loja ORDER BY numpdv"));
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.Open();
        QList<Terminal> out;
        for (; !q.Eof(); q.Next())
        {
            Terminal t;
            // The three-digit text becomes part of file names; gravaComu turns it back into a
            // number for the update.
            t.numero = digitos(q.Fields(0).AsString(), 3);
            t.ultComunica = q.Fields(1).AsString();
            t.dataCarga = q.Fields(2).AsString();
            t.horaCarga = q.Fields(3).AsString();
            out << t;
        }
        // A store without terminals gives nullopt, like an error, so a caller holding a list has
        // at least one terminal.
        if (out.isEmpty())
            return std::nullopt;
        return out;
    }
    catch (const db::DbError &e)
    {
        m_erro = e.message();
        return std::nullopt;
    }
}

// Counts the barcodes of the store so that the product step can show progress. It lacks two
// filters of sqlProdutos, the active flag and the filled cst_ibs_cbs, so the number is a measure
// for the bar and not the count of records to expect.
qint64 CargaPdv::contaEan(const QString &codigo)
{
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(QStringLiteral("SELECT count(*) FROM ean a LEFT JOIN prodext c ON a.id_prod = c.id_prod "
                                "WHERE c.id_loja = :loja AND a.tip_preco <> 2 AND c.venda <> 0"));
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.Open();
        m_barras = q.Fields(0).AsInteger();
        return m_barras;
    }
    catch (const db::DbError &e)
    {
        m_erro = e.message();
        // A count of -1 makes BarraDoPasso send no notices between the start and the end.
        m_barras = -1;
        return -1;
    }
}

// Reports one failure in three places: a message with the short tag, the m_erros list and the
// error log, the last two with the detail.
void CargaPdv::falha(const QString &tag, const QString &detalhe)
{
    mensagem(QStringLiteral("Erro de Leitura 2 ") + tag + QStringLiteral(" Cheque a Internet/Rede, por Favor"));
    m_erros << detalhe;
    m_meios.erros.GravaErro(QStringLiteral("Erro Carga PDV, Carga_PDV"), detalhe);
}

// Returns false in every case, so a step can report and stop in a single return statement.
bool CargaPdv::naoGravou(const QString &caminho, const QString &erro)
{
    mensagem(QStringLiteral("Não Pude Gravar em ") + caminho);
    mensagem(QStringLiteral("Procedimento Abortado"));
    falha(QStringLiteral("Carga"), erro);
    return false;
}

// Confirms that the recording folder belongs to the chosen store by comparing its CNPJ with the
// one in a terminal's configuration file.
bool CargaPdv::leConfiguracao(const Loja &loja, const QList<Terminal> &terminais)
{
    // Stays without a value only when no terminal has a file. A file with a blank CNPJ is a
    // different case: it passes this test and is refused below, because a CNPJ without digits is
    // not accepted.
    std::optional<QString> cnpj;
    for (const Terminal &t : terminais)
    {
        // Searched regardless of case, since the terminals write these files themselves.
        const QStringList achados = achaArquivos(loja.gravacao, QStringLiteral("Config_Tarvela-") + t.numero +
                                                                    QStringLiteral(".Ini"));
        if (achados.isEmpty())
            continue;
        const IniFile ini(achados.first());
        cnpj = ini.readString(QStringLiteral("EMITENTE"), QStringLiteral("Emit_Cnpj"));
        // The first terminal with a file decides; the files of the later ones are not read.
        break;
    }
    if (!cnpj)
    {
        mensagem(QStringLiteral("Não foi Possível Ler Nenhuma Tabela de Configuração dos PDVs"));
        // names a file this load reads: the first terminal's, in the store's recording folder
        const QString numero = terminais.isEmpty() ? QStringLiteral("nnn") : terminais.first().numero;
        const QString pasta = junta(loja.gravacao, QString());
        mensagem(QStringLiteral("Provavelmente é uma nova Instalação. Copie um Config_Tarvela-") + numero +
                 QStringLiteral(".Ini para ") +
                 (pasta.isEmpty() ? QStringLiteral("a Pasta de Gravação da Loja") : pasta) +
                 QStringLiteral(" p/ Prosseguir"));
        mensagem(QStringLiteral("Não esqueça de Configurar Tira-Teima e Balanças para Evitar travamento do Carga"));
        return false;
    }
    // compared by digits: the terminal may keep the CNPJ with its punctuation
    if (soDigitos(*cnpj) != soDigitos(loja.cnpj) || soDigitos(*cnpj).isEmpty())
    {
        mensagem(QStringLiteral("Cnpj da Loja difere da Configuração Local. Cnpj Local ") + *cnpj,
                 QStringLiteral("Leitura de Tabela de Configuração PDV"));
        return false;
    }
    return true;
}

// Reads the settings of one device of the store, "tir" for the price checker, "bal" and "ba2" for
// the scales. A missing row and a database error both give nullopt, and only the error writes
// m_erro.
std::optional<Dispositivo> CargaPdv::leDispositivo(const QString &codigo, const QString &tipo)
{
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(QStringLiteral("SELECT ntipo, loc_tipo, loc2_tipo, tip_sec FROM tab_auxiliar "
                                "WHERE tip_reg = :tipo AND loja_fk = :loja"));
        q.ParamByName(QStringLiteral("tipo")).setAsString(tipo);
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.Open();
        if (q.Eof())
            return std::nullopt;
        Dispositivo d;
        // A NULL type becomes 0, which the callers treat as no device.
        d.tipo = inteiro(q, 0);
        d.pasta = q.Fields(1).AsString().trimmed();
        d.secao = q.Fields(2).AsString().trimmed();
        d.regra = inteiro(q, 3);
        return d;
    }
    catch (const db::DbError &e)
    {
        m_erro = e.message();
        return std::nullopt;
    }
}

// Runs the whole load and tells whether its steps succeeded. The checks come before the lock, so a
// refusal by them leaves the lock row untouched. A failure after a file was written does not bring
// the old file back; terminais comes back with the new times of those that got their markers.
bool CargaPdv::envia(const Loja &loja, QList<Terminal> &terminais)
{
    if (loja.leitura.isEmpty() || !QFileInfo(junta(loja.leitura, QString())).isDir())
    {
        mensagem(QStringLiteral("ATENÇÃO: Não Achei ") + loja.leitura, TituloPlu);
        return false;
    }
    if (!leConfiguracao(loja, terminais))
        return false;
    const std::optional<Dispositivo> tira = leDispositivo(loja.codigo, QStringLiteral("tir"));
    // A missing price-checker setting only warns: tira stays empty and the load goes on without
    // that file.
    if (!tira)
        mensagem(QStringLiteral("Não pude Acessar a Tabela Tira Teimas"), QStringLiteral("Leitura Tabela Tira Teima"));

    pos::BloqueioProc bloqueio(pos::Procedimento::Carga, loja.codigo, nullptr, m_meios);
    // The lock decides by date and minutes, so it is given the same clock as the load.
    bloqueio.agora = agora;
    if (!bloqueio.Inicia())
        return false;
    m_bloqueou = true;

    // Once taken, the lock is released on every path.
    bool ok = promocoes(loja);
    // Loyalty prices are read after the promotions are written and before the products, because
    // gravaProdutos looks each product up in them.
    if (ok)
    {
        leFidelidade(loja);
        ok = produtos(loja, terminais, tira);
    }
    // A failed release is shown but does not change the result: ok still tells only how the load
    // went.
    if (!bloqueio.Libera())
    {
        mensagem(QStringLiteral("Não Foi Possível Concluir Procedimento"), TituloBloqueio);
        mensagem(QStringLiteral("Tente Novamente em 10 segundos"), TituloBloqueio);
    }
    // Runs after a failed load too: terminals that got their markers before a later step failed,
    // such as the scales, are still recorded.
    gravaComu(loja, terminais);
    if (ok)
        mensagem(QStringLiteral("Procedimento Finalizado"));
    return ok;
}

bool CargaPdv::promocoes(const Loja &loja)
{
    // Both lists are completed in memory before the first write, so a database error leaves the
    // two promotion files as they were.
    QStringList cabecalhos, itens;
    QSet<int> foraDaCarga;
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(QStringLiteral("SELECT id_promox, inicio, fim, qt_comp, qt_leva, per_desc, desc_promo FROM paguexlevey "
                                "WHERE (inicio >= :hoje OR fim >= :hoje) AND (id_lj = 0 OR id_lj = :loja) "
                                "ORDER BY id_promox"));
        q.ParamByName(QStringLiteral("hoje")).setAsString(hoje());
        q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
        q.Open();
        BarraDoPasso barraCab(progresso, "Header-Promo", q.RecordCount());
        for (; !q.Eof(); q.Next())
        {
            barraCab.linha();
            const int id = inteiro(q, 0);
            // The field has five digits for the discount times 10000: 9.99 gives 99900 and fits,
            // 10 gives 100000, six digits, and does not.
            const QString desconto = vezes(dinheiro(q, 5), 10000, true);
            if (desconto.size() > 5)
            {
                // the terminal's field holds below 10 %; a larger discount cannot be written
                foraDaCarga.insert(id);
                mensagem(QStringLiteral("Promoção ") + QString::number(id) + QStringLiteral(" - ") +
                             q.text(6).trimmed() +
                             QStringLiteral(" não Enviada: Desconto de 10% ou mais não cabe na Carga"),
                         QStringLiteral("Header Promoção"));
                continue;
            }
            // Each quantity takes six digits followed by three fixed zeros, so 3 is written as
            // 000003000.
            cabecalhos << digitos(QString::number(id), 9) + q.text(1) + q.text(2) +
                              digitos(vezes(dinheiro(q, 3), 1, true), 6) + QStringLiteral("000") +
                              digitos(vezes(dinheiro(q, 4), 1, true), 6) + QStringLiteral("000") + u'S' +
                              digitos(desconto, 5) + texto(q.text(6), 40);
        }
        // The same query object gets a new statement, so both parameters are bound again before it
        // is opened.
        q.setSql(QStringLiteral("SELECT ean, id_promo_fk, tipo FROM pagueleveitens "
                                "WHERE (inicio >= :hoje OR fim >= :hoje) AND (id_lj = 0 OR id_lj = :loja) "
                                "ORDER BY id_promo_it"));
        q.ParamByName(QStringLiteral("hoje")).setAsString(hoje());
        q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
        barraCab.fim();
        q.Open();
        BarraDoPasso barra(progresso, "Itens-Promo", q.RecordCount());
        for (; !q.Eof(); q.Next())
        {
            barra.linha();
            // The items of a promotion left out above are left out as well; otherwise they would
            // refer to a header the terminals do not receive.
            if (!foraDaCarga.contains(inteiro(q, 1)))
                itens << digitos(q.text(0), 14) + digitos(q.text(1), 9) + q.text(2);
        }
        barra.fim();
    }
    catch (const db::DbError &e)
    {
        falha(QStringLiteral("Header-Promo"), e.message());
        return false;
    }
    // written even when empty, so a finished promotion does not stay in the terminals' folder
    QString erro;
    // The header file goes first, and a failure there returns before the items file is touched.
    for (const auto &[nome, linhas] : {std::pair{QStringLiteral("Header_Promo.Log"), cabecalhos},
                                       std::pair{QStringLiteral("Itens_Promo.Log"), itens}})
        if (!grava(loja.leitura, nome, linhas, &erro))
        {
            mensagem(QStringLiteral("Não Pude Gravar em ") + junta(loja.leitura, nome));
            mensagem(QStringLiteral("Procedimento Abortado"));
            falha(QStringLiteral("Header-Promo"), erro);
            return false;
        }
    return true;
}

void CargaPdv::leFidelidade(const Loja &loja)
{
    // Cleared before reading, so that the prices of a store loaded earlier with the same object
    // are not applied to this one.
    m_fidelidade.clear();
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(QStringLiteral("SELECT i.id_produto, i.venda_promo, i.data_fim FROM itensoferta i "
                                "JOIN grupoofertas o ON i.id_grupooferta_fk = o.id_oferta "
                                "WHERE :hoje >= i.data_ini AND :hoje <= i.data_fim AND o.tipo = 6 "
                                "AND (i.loja = '00' OR i.loja = :loja) ORDER BY i.id_itensoferta"));
        // Bound as text and compared with i.loja, where '00' stands beside the store's own code;
        // "1" would not match '01', so the code must have the stored form.
        q.ParamByName(QStringLiteral("hoje")).setAsString(hoje());
        q.ParamByName(QStringLiteral("loja")).setAsString(loja.codigo);
        q.Open();
        BarraDoPasso barra(progresso, "Fidelizado", q.RecordCount());
        for (; !q.Eof(); q.Next())
        {
            barra.linha();
            const qint64 id = q.Fields(0).AsInteger();
            // Rows come ordered by id_itensoferta, so for a product in several offers the lowest
            // identifier wins.
            if (!m_fidelidade.contains(id)) // the first entry of a product counts
                m_fidelidade.insert(id, {dinheiro(q, 1), q.Fields(2).AsString()});
        }
    }
    catch (const db::DbError &e)
    {
        m_erro = e.message();
    }
    // the load goes on without loyalty prices
    if (progresso)
        progresso(QStringLiteral("Fidelizado"), 100);
}

QString CargaPdv::sqlProdutos()
{
    // The conditions on c and f discard barcodes without a prodext or ibs_cbs row, although both
    // are left joins. A missing tax profile or ibpt row does not exclude the product; its columns
    // come as NULL. gravaProdutos finds the columns by name, so the aliases and names matter and
    // their order does not.
    return QStringLiteral(
        "SELECT b.id_produto, a.ean, b.cfop, a.multi_div, a.qtd_atac, a.desc_atac, a.per_desc, b.descricao, c.venda, "
        "b.espec_produto, b.confirma_preco, b.med_controlado, b.registro_ms, b.solicita_vendedor, b.tipo_comissao, "
        "b.comissao, b.permite_desconto, b.multiplicacao, b.origem, b.fab_mercadoria, b.ncm, b.cest, d.icms, d.cst, "
        "d.redbc, d.fecp, b.benef_fiscal, b.cst_piscofins, a.qtd_emb, b.tipo_produto, b.mensagem, e.impnac, "
        "e.impest, e.impimp, f.cst_ibs_cbs, f.class_ibs_cbs, f.pcbs, f.pred_cbs, f.pibs_mun, f.pred_ibs_mun, "
        "f.pibs_suf, f.pred_ibs_suf "
        "FROM ean a LEFT JOIN produtos b ON a.id_prod = b.id_produto "
        "LEFT JOIN prodext c ON a.id_prod = c.id_prod "
        "LEFT JOIN perfil_fiscal d ON b.perfil_fiscal = d.id_perfil_fiscal "
        "LEFT JOIN ibpt e ON b.ncm = e.ncm "
        "LEFT JOIN ibs_cbs f ON b.id_cbsibs = f.id_ibs_cbs "
        "WHERE c.id_loja = :loja AND a.tip_preco <> 2 AND c.venda <> 0 AND (c.ativo <> 2 OR c.ativo IS NULL) "
        "AND f.cst_ibs_cbs IS NOT NULL ORDER BY a.ean");
}

// Writes the product file and, when a type is given, the price-checker file in the same pass over
// the rows. The result separates three endings: erro for a record of the wrong length, registros
// at 0 when nothing was written, and the two falhou flags for files that could not be put in
// place. Database errors pass through to produtos, and the unfinished files are then discarded.
CargaPdv::Produtos CargaPdv::gravaProdutos(const Loja &loja, int tipoTiraTeima, const QString &pastaTiraTeima)
{
    Produtos out;
    RegimeLoja regime{loja.regime.left(1), Money(), Money()};
    // Only the first character of the regime counts: "2" takes the presumed-profit rates, and any
    // other value, an empty one included, takes the real-profit rates.
    if (regime.regime == QLatin1String("2"))
    {
        regime.pis = m_meios.configuracao.pisPresumido;
        regime.cofins = m_meios.configuracao.cofPresumido;
    }
    else
    {
        regime.pis = m_meios.configuracao.pisReal;
        regime.cofins = m_meios.configuracao.cofReal;
    }
    conecta(m_meios.banco);
    db::DbConnection &conexao = m_meios.banco.conexao();
    // The rows as the server sends them, each block decoded in place and filled again (no answer built value by
    // value); the store's number written into the text as a literal.
    QString sql = sqlProdutos();
    // COPY accepts no bound parameters, so the number goes into the text; toInt and number reduce
    // the code to a plain integer first.
    sql.replace(QLatin1String(":loja"), conexao.literal(QByteArray::number(loja.codigo.toInt())));
    // The returned value identifies this answer and must accompany each later request for its
    // rows.
    const quint64 leitura = conexao.sendCopyRows(sql);
    db::LinhasCopia bloco;
    // The first block is fetched before the column positions are looked up, because indice reads
    // them from the block.
    conexao.nextCopyRows(leitura, bloco, LinhasPorBloco);
    // column positions once, so the long read does not look names up per row
    const auto c = [&bloco](const char *nome) { return bloco.indice(QString::fromLatin1(nome)); };
    const int cId = c("id_produto"), cEan = c("ean"), cCfop = c("cfop"), cMulti = c("multi_div"),
              cQtdAtac = c("qtd_atac"), cDescAtac = c("desc_atac"), cPerDesc = c("per_desc"),
              cDesc = c("descricao"), cVenda = c("venda"), cEspec = c("espec_produto"),
              cConfirma = c("confirma_preco"), cMed = c("med_controlado"), cMs = c("registro_ms"),
              cSolicita = c("solicita_vendedor"), cTipoCom = c("tipo_comissao"), cCom = c("comissao"),
              cPermite = c("permite_desconto"), cMult = c("multiplicacao"), cOrigem = c("origem"),
              cFab = c("fab_mercadoria"), cNcm = c("ncm"), cCest = c("cest"), cIcms = c("icms"), cCst = c("cst"),
              cRed = c("redbc"), cFecp = c("fecp"), cBenef = c("benef_fiscal"), cPisCof = c("cst_piscofins"),
              cEmb = c("qtd_emb"), cTipo = c("tipo_produto"), cMsg = c("mensagem"), cNac = c("impnac"),
              cEst = c("impest"), cImp = c("impimp"), cCstIbs = c("cst_ibs_cbs"), cClass = c("class_ibs_cbs"),
              cPcbs = c("pcbs"), cPredCbs = c("pred_cbs"), cPibsMun = c("pibs_mun"), cPredMun = c("pred_ibs_mun"),
              cPibsSuf = c("pibs_suf"), cPredSuf = c("pred_ibs_suf");
    // the texts of a row, in this order, go into one buffer of the reader's
    enum Texto
    {
        TEan,
        TDesc,
        TCfop,
        TMulti,
        TEspec,
        TMed,
        TMs,
        TOrigem,
        TNcm,
        TCest,
        TCst,
        TBenef,
        TMsg,
        TCstIbs,
        TClass,
        Textos
    };
    // Must list the columns in the order of the Texto enum. The array takes its size from Textos,
    // so an entry left out would silently become column 0.
    const int colunasTexto[Textos] = {cEan, cDesc, cCfop, cMulti, cEspec, cMed, cMs, cOrigem,
                                      cNcm, cCest, cCst, cBenef, cMsg, cCstIbs, cClass};
    TextosDaLinha textos(Textos);
    // Stays empty when no price checker is wanted, so its file is not even opened.
    std::optional<ArquivoCarga> tiraTeima;
    if (tipoTiraTeima > 0)
        tiraTeima.emplace(pastaTiraTeima, QStringLiteral("Produtos.Txt"));
    ArquivoCarga arquivo(loja.leitura, QStringLiteral("Tarvela_Prod.Txt"));
    BarraDoPasso barra(progresso, "Carga", m_barras);
    // The first block is already loaded; the loop asks for the next after using one and ends at a
    // block without rows.
    for (; bloco.linhas() > 0; conexao.nextCopyRows(leitura, bloco, LinhasPorBloco))
        for (int i = 0; i < bloco.linhas(); ++i)
        {
            barra.linha();
            // The text fields of p are views into textos, valid for this row only; what outlives
            // the row must be copied, as the error text does with toString.
            textos.le(bloco, i, colunasTexto);
            LinhaProduto p;
            p.descricao = textos.descricao(TDesc);
            // A product without a description, or whose description converts to nothing, is
            // skipped and not counted in registros.
            if (p.descricao.isEmpty())
                continue;
            const auto dinheiro = [&](int col) { return bloco.dinheiro(i, col).value_or(Money()); };
            const auto inteiro = [&](int col, int padrao = 0)
            { return bloco.nulo(i, col) ? padrao : int(bloco.inteiro(i, col)); };
            p.idProduto = bloco.inteiro(i, cId);
            p.ean = textos[TEan];
            p.cfop = textos[TCfop];
            p.multiDiv = textos[TMulti];
            p.qtdAtac = dinheiro(cQtdAtac);
            p.descAtac = dinheiro(cDescAtac);
            p.perDesc = dinheiro(cPerDesc);
            p.venda = dinheiro(cVenda);
            p.espec = textos[TEspec];
            p.confirmaPreco = inteiro(cConfirma);
            p.medControlado = textos[TMed];
            p.registroMs = textos[TMs];
            p.solicitaVendedor = inteiro(cSolicita);
            p.tipoComissao = inteiro(cTipoCom);
            p.comissao = dinheiro(cCom);
            // The default here is 1, unlike the other integers: a NULL does not forbid the
            // discount.
            p.permiteDesconto = inteiro(cPermite, 1);
            p.multiplicacao = inteiro(cMult);
            p.origem = textos[TOrigem];
            p.fabMercadoria = inteiro(cFab);
            p.ncm = textos[TNcm];
            p.cest = textos[TCest];
            p.icms = dinheiro(cIcms);
            p.cstIcms = textos[TCst];
            p.redbc = dinheiro(cRed);
            p.fecp = dinheiro(cFecp);
            p.beneficio = textos[TBenef];
            p.cstPisCofins = inteiro(cPisCof);
            p.qtdEmb = dinheiro(cEmb);
            p.tipoProduto = inteiro(cTipo);
            p.mensagem = textos[TMsg];
            p.impnac = dinheiro(cNac);
            p.impest = dinheiro(cEst);
            p.impimp = dinheiro(cImp);
            p.cstIbsCbs = textos[TCstIbs];
            p.classIbsCbs = textos[TClass];
            p.pcbs = dinheiro(cPcbs);
            p.predCbs = dinheiro(cPredCbs);
            p.pibsMun = dinheiro(cPibsMun);
            p.predIbsMun = dinheiro(cPredMun);
            p.pibsSuf = dinheiro(cPibsSuf);
            p.predIbsSuf = dinheiro(cPredSuf);

            // A product without a loyalty price passes a null pointer to registroProduto.
            const auto fid = m_fidelidade.constFind(p.idProduto);
            const Registro r = registroProduto(p, regime, fid == m_fidelidade.cend() ? nullptr : &*fid);
            // The records have a fixed length, so one of another size ends the whole load. The
            // rest of the answer is closed with endRows to free the connection, and since neither
            // file is concluded, the previous ones stay in place.
            if (r.linha.size() != TamanhoRegistro)
            {
                out.erro = QStringLiteral("Erro Item ") + p.ean.toString() + QStringLiteral(" - ") + p.descricao.toString();
                conexao.endRows(leitura);
                return out;
            }
            arquivo.linha(r.linha);
            // Uses the price returned with the record, r.venda, and not p.venda, so the price
            // checker and the product file come from the same result.
            if (tiraTeima)
                for (const QString &l :
                     linhasTiraTeima(tipoTiraTeima, p.ean.toString(), p.descricao.toString(), r.venda))
                    tiraTeima->linha(l);
            ++out.registros;
        }
    barra.fim();
    // With no records neither file is concluded, so an empty result does not replace the files of
    // the previous load.
    if (out.registros == 0)
        return out;
    // The price-checker file is put in place first, and the product file only if that worked. When
    // the first fails, the terminals' product file is still the old one.
    out.falhouTiraTeima = tiraTeima && !tiraTeima->conclui(&out.erroGravacao);
    out.falhouArquivo = !out.falhouTiraTeima && !arquivo.conclui(&out.erroGravacao);
    return out;
}

bool CargaPdv::produtos(const Loja &loja, QList<Terminal> &terminais, const std::optional<Dispositivo> &tira)
{
    // Becomes 0, meaning no price-checker file, unless the option is on, the device was read and
    // its type is 1, 2 or 3.
    const int tipoTira = (tiraTeima && tira && tira->tipo >= 1 && tira->tipo <= 3) ? tira->tipo : 0;
    Produtos p;
    try
    {
        // The folder is read from tira only when tipoTira is above 0, which also guarantees that
        // tira has a value.
        p = gravaProdutos(loja, tipoTira, tipoTira > 0 ? tira->pasta : QString());
    }
    catch (const db::DbError &e)
    {
        mensagem(janelas::SemConexao, janelas::TituloConexao);
        m_erros << e.message();
        return false;
    }
    if (!p.erro.isEmpty())
    {
        mensagem(p.erro);
        mensagem(QStringLiteral("CUIDADO: Avise a Manutenção. PLU com Registro fora do Padrão"), QStringLiteral("PLU"));
        return false;
    }
    // Reached only without a record error, so zero here means that no row had a usable description
    // or that there were no rows.
    if (p.registros == 0)
    {
        mensagem(QStringLiteral("Nenhum Produto para Carga nessa Loja"), TituloPlu);
        return false;
    }
    if (p.falhouTiraTeima)
    {
        mensagem(QStringLiteral("Erro ao Renomear Arquivo TiraTeima para Carga"), QStringLiteral("Renomeando TiraTeima"));
        m_erros << p.erroGravacao;
        return false;
    }
    if (p.falhouArquivo)
        return naoGravou(junta(loja.leitura, QStringLiteral("Tarvela_Prod.Txt")), p.erroGravacao);

    QString erro;
    remove(loja.leitura, QStringLiteral("Tarvela_Prod.Tmp"));

    // the new product file is complete: the old markers go, the new ones follow, the count file last
    if (!removeContendo(loja.leitura, {QStringLiteral("PLU-CAIXA"), QStringLiteral("PROMOH-CAIXA"),
                                       QStringLiteral("PROMO-CAIXA")}))
        return naoGravou(junta(loja.leitura, QStringLiteral("PLU-Caixa.")), QStringLiteral("marcador antigo"));
    // One moment for all terminals: the markers, the recorded times and the texts shown for each
    // terminal agree.
    const QDateTime quando = agora();
    const QString marca = cabecalho(quando, 14, 282);
    for (Terminal &t : terminais)
    {
        if (!t.marcado)
            continue;
        // The product marker is written last of the three, after the two promotion markers.
        for (const char *prefixo : {"PromoH-Caixa.", "Promo-Caixa.", "PLU-Caixa."})
        {
            const QString nome = QString::fromLatin1(prefixo) + t.numero;
            if (!grava(loja.leitura, nome, {marca}, &erro))
                return naoGravou(junta(loja.leitura, nome), erro);
        }
        // Set only after all three markers were written; gravaComu updates the terminals with this
        // flag and no others.
        t.recebeu = true;
        t.carga = quando;
        // These texts follow the formats that leTerminais asks of the database, so a list on
        // screen looks the same without being read again.
        t.ultComunica = quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        t.dataCarga = quando.toString(QStringLiteral("dd/MM/yyyy"));
        t.horaCarga = quando.toString(QStringLiteral("hh:mm:ss"));
    }
    // The count takes seven digits, 1234 as 0001234, between the time and the two closing numbers.
    const QString conta = QStringLiteral("20") + agora().toString(QStringLiteral("yyMMdd-hh:mm:ss")) + u'-' +
                          digitos(QString::number(p.registros), 7) + QStringLiteral("-0014-0282");
    if (!grava(loja.leitura, QStringLiteral("Tarvela_Prod.OK"), {conta}, &erro))
        return naoGravou(junta(loja.leitura, QStringLiteral("Tarvela_Prod.OK")), erro);

    // From here on the products are already delivered: a failure in scales or customers makes the
    // result false but does not withdraw the files or the markers.
    if (balanca && !balancas(loja))
        return false;
    if (clientes && !geraClientes(loja, terminais))
        return false;
    return true;
}

bool CargaPdv::balancas(const Loja &loja)
{
    const std::optional<Dispositivo> principal = leDispositivo(loja.codigo, QStringLiteral("bal"));
    // Without a main scale nothing is generated and the result is true; the additional one is not
    // looked up. A main row of type 0 is different: it is skipped and the additional scale is
    // still tried.
    if (!principal)
        return true;
    if (principal->tipo > 0 && !geraBalanca(loja, *principal, false))
        return false;
    const std::optional<Dispositivo> adicional = leDispositivo(loja.codigo, QStringLiteral("ba2"));
    if (adicional && adicional->tipo > 0 && !geraBalanca(loja, *adicional, true))
        return false;
    return true;
}

namespace
{
// The Toledo MGV item line after the first fields, all fixed.
const QString RestoMgv = QString(25, u' ') + QStringLiteral("000000") + QStringLiteral("0000") +
                         QStringLiteral("000000") + QStringLiteral("1") + QStringLiteral("0") +
                         QStringLiteral("0000") + QString(12, u'0') + QString(11, u'0') + QStringLiteral("1") +
                         QString(24, u'0') + QString(12, u'0') + QString(6, u'0') + QStringLiteral("00") +
                         QString(70, u' ') + QString(8, u'0') + QString(6, u'0') + QString(6, u'0') +
                         QStringLiteral("0") + QString(8, u'0');
} // namespace

// Writes the weighed or counted items of the store in the layout of one scale. Types 1 and 2 need
// two files, items and sectors, while types 3 and 4 need one. Any other type returns true without
// writing.
bool CargaPdv::geraBalanca(const Loja &loja, const Dispositivo &d, bool adicional)
{
    QString sql = QStringLiteral("SELECT a.ean, b.descricao, b.validade_dias, b.categoria, c.venda, b.espec_produto, %1 "
                                 "FROM ean a LEFT JOIN produtos b ON a.id_prod = b.id_produto "
                                 "LEFT JOIN prodext c ON a.id_prod = c.id_prod %2"
                                 "WHERE c.id_loja = :loja AND a.tip_preco <> 2 AND c.venda <> 0 "
                                 "AND b.espec_produto <> 0 AND (c.ativo <> 2 OR c.ativo IS NULL) ORDER BY a.ean%3");
    // The rule fills three places: the seventh column, its join and the sort direction. Without
    // rule 1 or 2 the column is a NULL text, so the row still has seven columns and index 6 stays
    // valid.
    if (d.regra == 1)
        sql = sql.arg(QStringLiteral("d.descricao"),
                      QStringLiteral("LEFT JOIN categorias d ON d.id_categoria = b.categoria "), QString());
    else if (d.regra == 2)
        // the third level's own category; its items listed from the highest barcode
        sql = sql.arg(QStringLiteral("d.descricao"),
                      QStringLiteral("LEFT JOIN categorias d ON d.id_categoria = substring(b.categoria, 1, 8) "),
                      QStringLiteral(" DESC"));
    else
        sql = sql.arg(QStringLiteral("NULL::text"), QString(), QString());

    const bool filizola = d.tipo == 1 || d.tipo == 2;
    QString nome;
    if (d.tipo == 4)
        nome = QStringLiteral("ITENSMGV.TXT");
    else if (d.tipo == 3)
        nome = adicional ? QStringLiteral("TxItens.TXT") : QStringLiteral("TxItens.Txt");
    else if (filizola)
        nome = QStringLiteral("CadTxt.TXT");
    else
        return true;

    QStringList itens, setores;
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(sql);
        q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
        q.Open();
        BarraDoPasso barra(progresso, "Balanca", q.RecordCount());
        int seq = 0;
        for (; !q.Eof(); q.Next())
        {
            barra.linha();
            const QString ean = q.text(0);
            // The scale code is the last six digits of a 14-digit barcode: "00000000001234" gives
            // "001234".
            const QString codigo = ean.mid(8, 6);
            const QString descricao = q.text(1);
            const QString validade = digitos(q.text(2).trimmed(), 3);
            const QString categoria = q.text(3);
            const qint64 preco = centavos(dinheiro(q, 4));
            // The value 2 gives the marks U or 1, any other value P or 0; products with 0 were
            // already excluded by the statement.
            const bool unidade = inteiro(q, 5) == 2;
            if (filizola)
            {
                // With rule 0 the sector is the fixed one of the device; otherwise it is the
                // category description from the seventh column.
                const QString secao = d.regra == 0 ? d.secao : q.text(6);
                itens << codigo + (unidade ? u'U' : u'P') + texto(descricao, d.tipo == 1 ? 12 : 22) +
                             digitos(QString::number(preco), 7) + validade;
                // One sector line per item line, in the same order, with a running number starting
                // at 0001.
                setores << texto(secao, 12) + codigo + digitos(QString::number(++seq), 4) +
                               (d.tipo == 1 ? QStringLiteral("00") : QStringLiteral("000"));
                continue;
            }
            QString secao = d.tipo == 4 ? QStringLiteral("00") : QStringLiteral("01");
            if (d.regra == 1)
                secao = categoria.mid(9, 2);
            else if (d.regra == 2)
                secao = categoria.mid(6, 2);
            // Cents in six digits, so 12.34 becomes 001234; the Filizola line above uses seven.
            const QString preco6 = digitos(QString::number(preco), 6);
            if (d.tipo == 3)
                itens << secao + QStringLiteral("04") + (unidade ? u'1' : u'0') + codigo + preco6 + validade +
                             texto(descricao, 25) + QString(275, u' ');
            else
                itens << secao + (unidade ? u'1' : u'0') + codigo + preco6 + validade + texto(descricao, 25) +
                             RestoMgv;
        }
        barra.fim();
    }
    catch (const db::DbError &e)
    {
        falha(QStringLiteral("Balanca"), e.message());
        return false;
    }

    QString erro;
    // Captures erro by reference and returns false, so each failing step below reports its latest
    // reason and stops.
    const auto naoGravouBalanca = [&](const QString &arquivo)
    {
        mensagem(QStringLiteral("Não Pude Gravar Balança em ") + arquivo);
        mensagem(QStringLiteral("Recorra a Configuração de Balanças p/Acertar Local da Balança"));
        mensagem(QStringLiteral("Procedimento Abortado"));
        falha(QStringLiteral("Balanca"), erro);
        return false;
    };
    // Checked before writing so that a wrong folder gets a clear reason.
    if (!QFileInfo(junta(d.pasta, QString())).isDir())
    {
        erro = QStringLiteral("pasta inexistente");
        return naoGravouBalanca(junta(d.pasta, nome));
    }
    // With no items the old file is removed instead of being replaced by an empty one, so the
    // scale does not go on reading items that no longer apply. For Filizola the sector file is
    // still written, with no lines.
    if (itens.isEmpty())
    {
        if (!remove(d.pasta, nome))
            return naoGravouBalanca(junta(d.pasta, nome));
    }
    else if (!grava(d.pasta, nome, itens, &erro))
        return naoGravouBalanca(junta(d.pasta, nome));
    if (filizola && !grava(d.pasta, QStringLiteral("SetorTxt.TXT"), setores, &erro))
        return naoGravouBalanca(junta(d.pasta, QStringLiteral("SetorTxt.TXT")));
    return true;
}

// Writes the customer file, then the markers of the chosen terminals, then the count file. The
// records are all built before the first write, so a database error leaves the old customer file
// in place.
bool CargaPdv::geraClientes(const Loja &loja, const QList<Terminal> &terminais)
{
    QStringList registros;
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(QStringLiteral("SELECT id_cnpj, inscricao, razaosocial, endereco, numero, bairro, cidade, cep, ddd, "
                                "celular, limite, consumido, observacoes FROM fornecclientes "
                                "WHERE tipo_id = '1' OR tip_icms = '9' ORDER BY id_cnpj"));
        q.Open();
        BarraDoPasso barra(progresso, "Cliente", q.RecordCount());
        for (; !q.Eof(); q.Next())
        {
            // Always one zero plus 14 digits: an 11-digit CPF gets three more zeros in front.
            barra.linha();
            // a CPF is zero-filled like a CNPJ, so every record keeps its length
            const QString chave = u'0' + digitos(q.text(0).trimmed(), 14);
            // The address is cut to 30 characters so that the comma and up to four characters of
            // the number still fit in the 35 of the field.
            QString endereco = convertido(q.text(3));
            if (endereco.size() > 30)
                endereco = endereco.left(30);
            const QString cep = q.text(7);
            const QString fone = q.text(9) + (q.Fields(8).IsNull() ? QString() : QStringLiteral("ddd ") +
                                                                                             q.text(8));
            // cut over two fields: cut where the file's characters are
            const QString obs = convertido(q.text(12));
            // The credit left is the limit minus what was used, in cents. It can be negative, and
            // the sign then takes one of the ten places, which are filled with blanks and not
            // zeros.
            const qint64 credito = centavos(dinheiro(q, 10) - dinheiro(q, 11));
            // The postal code is punctuated to ten characters, "01234567" as "01.234-567". The
            // first 40 characters of the notes have a field of their own; the next 25 share one
            // with the state registration.
            registros << chave + QStringLiteral("0000000000") + texto(q.text(2), 35) +
                             texto(endereco + u',' + q.text(4), 35) + texto(q.text(6), 20) +
                             texto(q.text(5), 20) +
                             texto(cep.mid(0, 2) + u'.' + cep.mid(2, 3) + u'-' + cep.mid(5, 3), 10) +
                             texto(fone, 31) + QStringLiteral("00000") + chave + texto(obs.left(40), 40) +
                             texto(q.text(1) + u'-' + obs.mid(40, 25), 40) +
                             QString::number(credito).rightJustified(10, u' ') + QStringLiteral("PR");
        }
        barra.fim();
    }
    catch (const db::DbError &e)
    {
        falha(QStringLiteral("Cliente"), e.message());
        return false;
    }
    QString erro;
    const QString arquivo = QStringLiteral("ArqCli.Txt");
    if (!grava(loja.leitura, arquivo, registros, &erro))
    {
        mensagem(QStringLiteral("Não Pude Gravar Clientes em ") + junta(loja.leitura, arquivo));
        mensagem(QStringLiteral("Procedimento Abortado"));
        falha(QStringLiteral("Cliente"), erro);
        return false;
    }
    // Taken after the customer file is in place, so the markers do not announce a file that could
    // not be written.
    const QDateTime quando = agora();
    const QString marca = cabecalho(quando, 15, 290);
    for (const Terminal &t : terminais)
    {
        if (!t.marcado)
            continue;
        const QString nome = QStringLiteral("CLI-Caixa.") + t.numero;
        if (!grava(loja.leitura, nome, {marca}, &erro))
            return naoGravou(junta(loja.leitura, nome), erro);
    }
    const QString conta = QStringLiteral("20") + agora().toString(QStringLiteral("yyMMdd-hh:mm:ss")) + u'-' +
                          digitos(QString::number(registros.size()), 7) + QStringLiteral("-0015-0290");
    if (!grava(loja.leitura, QStringLiteral("ArqCli.OK"), {conta}, &erro))
        return naoGravou(junta(loja.leitura, QStringLiteral("ArqCli.OK")), erro);
    return true;
}

// Records date and time of the load in pdv_loja for the terminals that received it. A failure here
// is logged and added to m_erros but returns nothing, so the result of envia does not depend on
// it.
void CargaPdv::gravaComu(const Loja &loja, const QList<Terminal> &terminais)
{
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        for (const Terminal &t : terminais)
        {
            if (!t.recebeu)
                continue;
            q.setSql(QStringLiteral("UPDATE pdv_loja SET ultcomunica = :ultcomunica, datacarga = :datacarga, "
                                    "horacarga = :horacarga WHERE id_loja = :loja AND numpdv = :numpdv"));
            // Uses the moment written in the markers, not the current one, so the table and the
            // terminal files agree.
            q.ParamByName(QStringLiteral("ultcomunica")).setAsDateTime(t.carga);
            q.ParamByName(QStringLiteral("datacarga")).setAsDate(t.carga.date());
            q.ParamByName(QStringLiteral("horacarga")).setAsString(t.carga.time().toString(QStringLiteral("hh:mm:ss")));
            q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.codigo.toInt());
            q.ParamByName(QStringLiteral("numpdv")).setAsInteger(t.numero.toInt());
            q.ExecSQL();
        }
    }
    catch (const db::DbError &e)
    {
        m_erros << e.message();
        m_meios.erros.GravaErro(QStringLiteral("Erro Insert Pdv_Loja, Carga PLU"), e.message());
        // The connection is dropped after an error; the next step that calls conecta then opens a
        // new one.
        m_meios.banco.Desconecta();
    }
}
} // namespace carga
