#include "sped/execucao/comum/LeituraNotas.h"

#include "platform/fiscal/Documentos.h"
#include "platform/sys/Texto.h"
#include "sped/execucao/comum/ConversaoCst.h"
#include "sped/execucao/comum/NfceSped.h"
#include "sped/execucao/comum/dados/LeituraSped.h"

#include <QDate>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace sped::geracao
{
namespace
{
// The run's side stopped taking notes: the reading thread stops.
struct Parada
{
};

Money dinheiroDeTexto(const QString &t)
{
    const QString n = texto::So_Numerosv(t).replace(u',', u'.');
    return Money::fromString(n).value_or(Money());
}
} // namespace

Money meioAcima(Money v)
{
    const int64_t passo = 100; // four decimals to two
    const int64_t r = v.raw();
    const int64_t base = r / passo * passo;
    const int64_t resto = r - base;
    if (resto >= passo / 2)
        return Money::fromRaw(base + passo);
    if (resto <= -passo / 2)
        return Money::fromRaw(base - passo);
    return Money::fromRaw(base);
}

QString dataDoc(const QString &yymmdd, const QString &campo)
{
    // read by hand: a note's two dates are taken on every note of the month
    const QStringView t = QStringView(yymmdd).trimmed();
    const bool digitos = t.size() == 6 && std::all_of(t.begin(), t.end(), [](QChar c)
                                                      { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
    auto par = [&t](int i) { return (t[i].unicode() - u'0') * 10 + (t[i + 1].unicode() - u'0'); };
    if (!digitos || !QDate(2000 + par(0), par(2), par(4)).isValid())
        throw LeituraInvalida(("Data inválida no campo " + campo + ": '" + yymmdd + "'").toStdString());
    const QChar ddmmyyyy[8] = {t[4], t[5], t[2], t[3], u'2', u'0', t[0], t[1]};
    return QString(ddmmyyyy, 8);
}

LeituraNotas::LeituraNotas(ExecucaoSped &run, GemeoSped gemeo) : run(run), gemeo(gemeo) {}

bool LeituraNotas::modeloDeConta(const QString &modelo) const
{
    if (umDe(modelo, {u"06", u"28", u"29"}))
        return true;
    return gemeo == GemeoSped::Fiscal && umDe(modelo, {u"21", u"22"});
}

namespace
{
// The fields the read takes, by their index in m_posicoes.
enum CampoNota : int
{
    CnNota,
    CnSerie,
    CnCnpj,
    CnIdProd,
    CnModelo,
    CnTipoNf,
    CnCstPis,
    CnTpnf,
    CnSequencia,
    CnInfAdic,
    CnFinfnfe,
    CnCnpjDest,
    CnChaveNfe,
    CnEmissao,
    CnRecebimento,
    CnVltotal,
    CnVlprod,
    CnSeguro,
    CnBaseIcms,
    CnVlIcms,
    CnBaseSt,
    CnVlSt,
    CnIpi,
    CnPis,
    CnCofins,
    CnQtdEntrada,
    CnVprod,
    CnEncargos,
    CnCst,
    CnCfop,
    CnPicms,
    CnPicmsst,
    CnVbcst,
    CnRedbc,
    CnVbc,
    CnVicms,
    CnVicmsst,
    CnCbenef,
    CnCstipi,
    CnVbcipi,
    CnPipi,
    CnVipi,
    CnOrigem,
    CnVbcpis,
    CnPpis,
    CnVpis,
    CnVbccofins,
    CnPcofins,
    CnVcofins,
    CnFecpicms,
    CnPfecp,
    CnQuantos
};
constexpr const char *NomesCamposNota[] = {
    "nota", "serie", "cnpj", "id_prod", "modelo", "tipo_nf", "cstpis", "tpnf", "sequencia", "inf_adic", "finfnfe",
    "cnpj_dest", "chave_nfe", "emissao", "recebimento", "vltotal", "vlprod", "seguro", "base_icms", "vl_icms",
    "base_st", "vl_st", "ipi", "pis", "cofins", "qtd_entrada", "vprod", "encargos", "cst", "cfop", "picms", "picmsst",
    "vbcst", "redbc", "vbc", "vicms", "vicmsst", "cbenef", "cstipi", "vbcipi", "pipi", "vipi", "origem", "vbcpis",
    "ppis", "vpis", "vbccofins", "pcofins", "vcofins", "fecpicms", "pfecp"};
static_assert(std::size(NomesCamposNota) == CnQuantos);
} // namespace

int LeituraNotas::posicao(int campo)
{
    static_assert(CnQuantos <= std::tuple_size_v<decltype(m_posicoes)>);
    int &p = m_posicoes[std::size_t(campo)];
    if (p < 0)
        p = m_q->posicao(NomesCamposNota[campo]);
    return p;
}

QString LeituraNotas::texto(int campo) { return m_q->textoEm(posicao(campo)); }

Money LeituraNotas::dinheiro(int campo) { return m_q->dinheiroEm(posicao(campo)); }

bool LeituraNotas::nulo(int campo) { return m_q->nuloEm(posicao(campo)); }

LeituraNotas::Codigo &LeituraNotas::codigoDe(const QString &id)
{
    if (m_ultimo && id == m_idLido)
        return *m_ultimo;
    auto c = m_codigos.find(id);
    if (c == m_codigos.end())
        c = m_codigos.insert(id, {texto::ZeroEsquerda(id, 14), {}, 0});
    m_idLido = id;
    m_ultimo = &*c;
    return *c;
}

const QString &LeituraNotas::textoAliquota(Money aliquota)
{
    auto t = m_aliquotas.constFind(aliquota.raw());
    if (t == m_aliquotas.cend())
    {
        if (m_aliquotas.size() >= 4096) // a month has a handful of rates: never more than a few texts kept
            m_aliquotas.clear();
        t = m_aliquotas.insert(aliquota.raw(), LeitorNfce::textoAliquota(aliquota));
    }
    return *t;
}

void LeituraNotas::leProduto(Codigo &c, const QString &modelo, const QString &tipoNf)
{
    const QString &codigo = c.codigo;
    // A bill's pseudo-product never reaches register 0200; a bill is a third party's entry that gives the credit
    // of its own codes.
    const bool servicoSemProduto = tipoNf == u"S" && nulo(CnIdProd);
    if (modeloDeConta(modelo) || servicoSemProduto)
    {
        ++m_geracao; // the table changes below
        if (modeloDeConta(modelo))
            run.cds1.remove(codigo);
        else if (!run.cds1.localiza(codigo))
        {
            // a service bill has no product: one service item stands for all of them
            ProdutoSped p;
            p.codigo = p.cod_item = codigo;
            p.descr_item = QStringLiteral("SERVICOS");
            p.unid_inv = QStringLiteral("UN");
            p.tipo_item = QStringLiteral("09");
            p.cstpis = texto(CnCstPis);
            p.cst = QStringLiteral("00");
            p.cred_icms = QStringLiteral("1");
            run.cds1.acrescenta(std::move(p));
        }
        m_produto = {QStringLiteral("UN"), texto(CnCstPis), QStringLiteral("00"),
                     QStringLiteral("00"), QStringLiteral("1"), Money(), false};
        m_atual = &m_produto;
        m_situacao = QStringLiteral("00");
        m_emitente = QStringLiteral("1");
        m_operacao = 0;
        m_tpnf = QString(); // an empty text's number: 0
        return;
    }
    // a product's values are worked out at its first item (the table holds every product before the read, and
    // the code finds the same row until the table changes)
    if (c.geracao != m_geracao)
    {
        const ProdutoSped *p = run.cds1.localiza(codigo);
        if (!p)
            throw std::out_of_range(codigo.toStdString());
        auto valor = [](const QString &t) { return dinheiroDeTexto(t); };
        Produto novo;
        novo.unid = p->unid_inv;
        novo.cstPis = p->cstpis;
        novo.cstSaida = p->cst;
        novo.tipoItem = p->tipo_item;
        novo.credIcms = p->cred_icms;
        const Money reducao = valor(p->redbc);
        Money efetiva = valor(p->aliq_icms) + p->fecp;
        if (!reducao.isZero())
            efetiva = corta(efetiva - efetiva * reducao / Money(100), 2);
        novo.aliquota = efetiva;
        novo.lido = true;
        c.produto = std::move(novo);
        c.geracao = m_geracao;
    }
    m_atual = &c.produto; // until the next id is looked up, which comes with the next row
    m_situacao = m_atual->tipoItem > u"06" ? QStringLiteral("08") : QStringLiteral("00");
    m_emitente = texto(CnCnpj) == m_cnpjLoja ? QStringLiteral("0") : QStringLiteral("1");
    const QString tpnf = texto(CnTpnf);
    if (tpnf != m_tpnf)
    {
        m_operacao = texto::So_NumerosT(tpnf).left(9).toInt();
        m_tpnf = tpnf;
    }
}

void LeituraNotas::novaNota()
{
    m_nota.infAdic = texto(CnInfAdic);
    m_nota.tipoNf = texto(CnTipoNf);
    m_nota.marca = texto::Le_Campo(3, m_nota.infAdic).trimmed();
    m_somaItens = Money();
    // an exit of purpose 4 (return) sends back goods the store received
    m_devolucao = m_operacao != 0 && texto(CnFinfnfe).trimmed() == u"4";
    TReg_C100 n;
    n.chave = texto(CnCnpj) + texto(CnNota) + texto(CnSerie);
    n.ind_oper = m_operacao;
    n.ind_emit = m_emitente;
    n.cod_par = texto(CnCnpj);
    n.cod_mod = texto(CnModelo);
    // a note the store issued names its recipient, as the number register keeps it, never the store itself; a note
    // the register has no recipient for is left without one and named among the findings
    if (m_emitente == u"0" && n.cod_mod != u"65")
    {
        n.cod_par = texto(CnCnpjDest);
        if (n.cod_par.isEmpty())
            run.participantesInvalidos.append(
                QStringLiteral("Grade de Notas Fiscais: a nota emitida %1 série %2 (chave %3) não tem destinatário no "
                               "registro das NF-e emitidas (registro C100, campo COD_PART, deixado vazio). Confira o "
                               "destinatário da nota no programa Grade de Notas Fiscais.")
                    .arg(texto(CnNota), texto(CnSerie), texto(CnChaveNfe).trimmed()));
    }
    n.cod_sit = m_situacao;
    n.ser = texto(CnSerie);
    n.num_doc = texto(CnNota);
    n.dt_doc = dataDoc(texto(CnEmissao), QStringLiteral("emissao"));
    n.dt_e_s = dataDoc(texto(CnRecebimento), QStringLiteral("recebimento"));
    n.vl_doc = dinheiro(CnVltotal);
    n.chv_nfe = texto(CnChaveNfe).trimmed();
    // the key holds a CPF issuer zero-padded to 14, the partner registry its 11 digits
    if (n.chv_nfe.size() > 8 && !fiscal::emitenteDaChave(n.chv_nfe, texto(CnCnpj)))
        n.cod_sit = QStringLiteral("08");
    if (n.ser >= u"890" && n.ser <= u"899")
        n.cod_sit = QStringLiteral("08");
    n.ind_pgto = QStringLiteral("2");
    n.vl_merc = dinheiro(CnVlprod);
    n.vl_seg = dinheiro(CnSeguro);
    n.vl_bc_icms = dinheiro(CnBaseIcms);
    n.vl_icms = dinheiro(CnVlIcms);
    n.vl_bc_icms_st = dinheiro(CnBaseSt);
    n.vl_icms_st = dinheiro(CnVlSt);
    n.vl_ipi = gemeo == GemeoSped::Fiscal ? dinheiro(CnIpi) : Money();
    n.vl_pis = dinheiro(CnPis);
    n.vl_cofins = dinheiro(CnCofins);
    n.modfrete = QStringLiteral("0");
    m_c100 = std::move(n);
    m_c170.clear();
}

void LeituraNotas::novoItem(const QString &codigo, const QString &sequencia)
{
    TReg_C100 &n = m_c100;
    const int pos = int(m_c170.size());
    // built in its place in the note's list
    TReg_C170 &it = m_c170.emplaceBack();
    it.ind_oper = m_operacao;
    it.ind_emit = m_emitente;
    it.NUM_ITEM = sequencia;
    it.COD_ITEM = codigo;
    it.QTD = dinheiro(CnQtdEntrada);
    it.UNID = m_atual->unid;
    // the item's value as the document holds it, never a quantity times a cost
    it.VL_ITEM = dinheiro(CnVprod);
    if (pos == 0)
    {
        m_maiorItem = it.VL_ITEM;
        m_posMaior = 0;
    }
    if (gemeo == GemeoSped::Contribuicoes && modeloDeConta(n.cod_mod))
        n.vl_merc = dinheiro(CnVltotal) - dinheiro(CnEncargos);
    if (it.VL_ITEM > m_maiorItem)
    {
        m_maiorItem = it.VL_ITEM;
        m_posMaior = pos;
    }
    m_somaItens += it.VL_ITEM;
    it.IND_MOV = m_situacao == u"08" ? QStringLiteral("1") : QStringLiteral("0");

    const QString cstLido = texto(CnCst);
    it.CST_ICMS = cstLido;
    it.CFOP = texto(CnCfop);
    it.ALIQ_ICMS = dinheiro(CnPicms);
    it.ALIQ_ST = dinheiro(CnPicmsst);
    it.VL_BC_ICMS_ST = dinheiro(CnVbcst);
    Money reducao = dinheiro(CnRedbc);
    if (it.CST_ICMS == u"20" || it.CST_ICMS == u"70")
    {
        if (!it.ALIQ_ICMS.isZero() && !reducao.isZero())
        {
            const Money a = (it.ALIQ_ICMS / Money(100)).rounded(4);
            const Money r = (reducao / Money(100)).rounded(4);
            reducao = r;
            it.VL_RED_BC = meioAcima(it.VL_ITEM * (Money(1) - (Money(1) - r) * a) / (Money(1) - a) - it.VL_ITEM);
        }
        else
        {
            it.CST_ICMS = QStringLiteral("40");
            it.VL_RED_BC = Money();
        }
    }
    it.VL_BC_ICMS = dinheiro(CnVbc);
    it.VL_ICMS = dinheiro(CnVicms);
    it.VL_ICMS_ST = dinheiro(CnVicmsst);
    it.CST_PIS = it.CST_COFINS = texto(CnCstPis);
    it.COD_BENEF = texto(CnCbenef).trimmed();
    const QString origem = texto(CnOrigem);
    if (gemeo == GemeoSped::Fiscal)
    {
        it.CST_IPI = texto(CnCstipi);
        it.VL_BC_IPI = dinheiro(CnVbcipi);
        it.ALIQ_IPI = dinheiro(CnPipi);
        it.VL_IPI = dinheiro(CnVipi);
    }
    else
    {
        it.ORIGEM = origem;
        it.CST_IPI = QStringLiteral("53");
        // the values the note stored (as issued or received), never recomputed
        it.VL_BC_PIS = dinheiro(CnVbcpis);
        it.ALIQ_PIS_PERC = dinheiro(CnPpis);
        it.VL_PIS = dinheiro(CnVpis);
        it.VL_BC_COFINS = dinheiro(CnVbccofins);
        it.ALIQ_COFINS_PERC = dinheiro(CnPcofins);
        it.VL_COFINS = dinheiro(CnVcofins);
    }
    if (m_operacao == 0)
    {
        Muda_Cst(gemeo, it, cstLido, m_atual->credIcms, m_atual->cstSaida);
        // the same CFOP and CST as the item before give the same recast CFOP
        if (m_cfopRefeito.isNull() || it.CFOP != m_cfopLido || cstLido != m_cstCfop)
        {
            m_cfopLido = it.CFOP;
            m_cstCfop = cstLido;
            m_cfopRefeito = fiscal::Refaz_CFOP(it.CFOP, cstLido);
        }
        it.CFOP = m_cfopRefeito;
        run.pTem_Cred_Pis = QStringLiteral("S");
        if (umDe(it.CFOP, {u"1949", u"2949"}) ||
            (gemeo == GemeoSped::Contribuicoes && umDe(it.CFOP, {u"1910", u"2910"})))
            run.pTem_Cred_Pis = QStringLiteral("N");
        Muda_Cst_Pis(gemeo, it, m_atual->cstPis, run.pTem_Cred_Pis,
                     {run.p_Regime, run.p_Pis, run.p_Cofins, n.cod_mod});
    }
    else if (gemeo == GemeoSped::Contribuicoes)
    {
        if (m_devolucao || devolucaoDeCompra(it.CFOP))
            devolucaoSemContribuicao(it);
        semContribuicao(it);
    }
    const Money fecp = dinheiro(CnFecpicms);
    if (it.CFOP < u"5000")
    {
        fecpEntradas += fecp;
        it.VL_ICMS += fecp;
        const Money pfecp = dinheiro(CnPfecp);
        it.ALIQ_ICMS += pfecp;
        if (fecp > Money() && pfecp.isZero())
            it.ALIQ_ICMS += run.fecpPadrao;
        const Money compra =
            reducao.isZero() ? it.ALIQ_ICMS : corta(it.ALIQ_ICMS - it.ALIQ_ICMS * reducao, 2);
        if (m_atual->lido && m_atual->aliquota < compra)
        {
            it.ALIQ_ICMS = m_atual->aliquota;
            it.VL_ICMS = meioAcima(it.VL_BC_ICMS * it.ALIQ_ICMS / Money(100));
        }
    }
    else
        fecpSaidas += fecp;
    // the origin-prefixed CST of the item before, when it comes from the same texts
    if (m_cstOrigem.isNull() || origem != m_origemLida || it.CST_ICMS != m_cstLido)
    {
        m_origemLida = origem;
        m_cstLido = it.CST_ICMS;
        m_cstOrigem = origem + it.CST_ICMS;
    }
    it.CST_ICMS = m_cstOrigem;
    const bool icms = gemeo == GemeoSped::Fiscal;
    const QString &cst = icms ? it.CST_ICMS : it.CST_PIS;
    const QString &aliquota = textoAliquota(icms ? it.ALIQ_ICMS : it.ALIQ_PIS_PERC);
    it.chave190.reserve(cst.size() + it.CFOP.size() + aliquota.size());
    it.chave190.append(cst).append(it.CFOP).append(aliquota);
}

// The notes read, handed from the reading thread to the run's in order: a complete note, a message or a progress
// step. At most Capacidade events wait (more than the documents block C writes ahead at once, so the reader goes on
// while they are written); the reader waits for room, and stops once the run's side has stopped. The run's side
// takes them a handful at a time, so neither thread is woken for every note.
class LeituraNotas::Fila
{
public:
    struct Evento
    {
        enum Tipo : quint8
        {
            Nota,
            Mensagem,
            Progresso
        } tipo = Nota;
        TReg_C100 c100;
        QList<TReg_C170> itens;
        NotaLida nota;
        QString notaAtual; // the reader's notaAtual when the event came
        QString texto, titulo;
        int progresso = 0;
    };

    // False when the run's side stopped: the reader then stops too. `vazia`, when given, takes an item list the
    // run's side is done with (emptied, its room kept), if there is one.
    bool poe(Evento &&e, QList<TReg_C170> *vazia = nullptr)
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_espaco.wait(trava, [this] { return m_parado || m_eventos.size() < Capacidade; });
        if (m_parado)
            return false;
        m_eventos.push_back(std::move(e));
        if (vazia && !m_vazias.empty())
        {
            *vazia = std::move(m_vazias.back());
            m_vazias.pop_back();
        }
        // the run's side is woken for a handful of events at once, not for each
        if (m_eventos.size() == Junta)
            m_chegada.notify_one();
        return true;
    }
    // The reader is done (the rows are over, it stopped or failed).
    void termina()
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        m_fim = true;
        m_chegada.notify_all();
    }
    // The run's side stops taking events.
    void para()
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        m_parado = true;
        m_espaco.notify_all();
    }
    // The events waiting, in order, into `eventos` (emptied first); false once the reader is done and every event
    // was taken. Waits for a handful of them, or a moment for fewer (a reader held up by the server).
    // The item lists of the events taken before come back in `vazias` (emptied, their room kept): the reader
    // builds the next notes in them.
    bool tira(std::deque<Evento> &eventos, std::vector<QList<TReg_C170>> &vazias)
    {
        eventos.clear();
        std::unique_lock<std::mutex> trava(m_mutex);
        for (QList<TReg_C170> &l : vazias)
            if (m_vazias.size() < MaisVazias)
                m_vazias.push_back(std::move(l));
        vazias.clear();
        while (!m_fim && m_eventos.size() < Junta)
            if (!m_chegada.wait_for(trava, std::chrono::milliseconds(50),
                                    [this] { return m_fim || m_eventos.size() >= Junta; }) &&
                !m_eventos.empty())
                break;
        if (m_eventos.empty())
            return false;
        eventos.swap(m_eventos);
        m_espaco.notify_one();
        return true;
    }

private:
    static constexpr std::size_t Capacidade = 1024;
    static constexpr std::size_t Junta = 32;
    // as many as the events held: the run's side takes them all at once and hands their lists back together
    static constexpr std::size_t MaisVazias = Capacidade;
    std::mutex m_mutex;
    std::condition_variable m_chegada, m_espaco;
    std::deque<Evento> m_eventos;
    std::vector<QList<TReg_C170>> m_vazias;
    bool m_fim = false;
    bool m_parado = false;
};

void LeituraNotas::fechaNota(Fila &fila)
{
    TReg_C100 &n = m_c100;
    n.vl_bc_icms = n.vl_icms = n.vl_bc_icms_st = n.vl_icms_st = n.vl_pis = n.vl_cofins = n.vl_desc = Money();
    for (const TReg_C170 &it : std::as_const(m_c170))
    {
        n.vl_bc_icms += it.VL_BC_ICMS;
        n.vl_icms += it.VL_ICMS;
        n.vl_bc_icms_st += it.VL_BC_ICMS_ST;
        n.vl_icms_st += it.VL_ICMS_ST;
        n.vl_pis += it.VL_PIS;
        n.vl_cofins += it.VL_COFINS;
        n.vl_desc += it.VL_DESC;
    }
    // the items keep their own values; what the total holds beyond them goes to the largest item's C190 group (the
    // groups add up to the note's total). VL_MERC is the items' sum, as the guide checks it against the C170, even
    // where the stored header differs by cents; a bill keeps its own base.
    if (m_somaItens != n.vl_doc && m_posMaior < m_c170.size())
        m_c170[m_posMaior].VL_OPR_ALEM = n.vl_doc - m_somaItens;
    if (m_nota.tipoNf != u"S" && !modeloDeConta(n.cod_mod) && !m_c170.isEmpty())
        n.vl_merc = m_somaItens;
    Fila::Evento e;
    e.tipo = Fila::Evento::Nota;
    e.c100 = std::move(m_c100);
    const qsizetype itens = m_c170.size();
    e.itens = std::move(m_c170);
    e.nota = m_nota;
    e.notaAtual = m_notaLida;
    m_c100 = TReg_C100();
    // the next note is built in a list the run's side is done with, when there is one; it most often has as
    // many items: its list is not grown (and its items moved) item by item
    m_c170 = QList<TReg_C170>();
    if (!fila.poe(std::move(e), &m_c170))
        throw Parada();
    if (m_c170.capacity() < itens)
        m_c170.reserve(itens);
}

bool LeituraNotas::executa(LeituraSped &q)
{
    run.Reg_C100.clear();
    run.Reg_C170.clear();
    Fila fila;
    bool leu = false;
    std::exception_ptr erro;
    std::thread leitor(
        [&]
        {
            try
            {
                leu = le(q, fila);
            }
            catch (const Parada &)
            {
            }
            catch (...)
            {
                erro = std::current_exception();
            }
            fila.termina();
        });
    try
    {
        std::deque<Fila::Evento> eventos;
        std::vector<QList<TReg_C170>> vazias;
        while (fila.tira(eventos, vazias))
            for (Fila::Evento &e : eventos)
            {
                notaAtual = e.notaAtual;
                switch (e.tipo)
                {
                case Fila::Evento::Mensagem:
                    mensagem(e.texto, e.titulo);
                    break;
                case Fila::Evento::Progresso:
                    if (progresso)
                        progresso(e.progresso);
                    break;
                case Fila::Evento::Nota:
                    run.Reg_C100 = {std::move(e.c100)};
                    run.Reg_C170 = std::move(e.itens);
                    finaliza(e.nota);
                    run.Reg_C100.clear();
                    // the items are freed here; their list goes back to the reader
                    run.Reg_C170.clear();
                    vazias.push_back(std::move(run.Reg_C170));
                    run.Reg_C170 = QList<TReg_C170>();
                    break;
                }
            }
    }
    catch (...)
    {
        fila.para();
        leitor.join();
        throw;
    }
    leitor.join();
    if (erro)
    {
        notaAtual = m_notaLida;
        std::rethrow_exception(erro);
    }
    notaAtual.clear();
    return leu;
}

bool LeituraNotas::le(LeituraSped &q, Fila &fila)
{
    const int passo = qMax(1, run.pnRegs / 100);
    int lidos = 0;
    m_atual = &m_produto;
    m_cnpjLoja = texto::So_NumerosT(run.p_Cnpj);
    m_tpnf = QString();
    m_operacao = 0;
    m_notaLida.clear();
    // the fields' positions are the statement's: looked up again at their first read
    m_q = &q;
    m_posicoes.fill(-1);
    m_codigos.clear();
    m_ultimo = nullptr;
    m_idLido = QString();
    m_cfopRefeito = m_cstOrigem = QString();
    auto avisa = [&](const QString &texto, const QString &titulo)
    {
        Fila::Evento e;
        e.tipo = Fila::Evento::Mensagem;
        e.texto = texto;
        e.titulo = titulo;
        e.notaAtual = m_notaLida;
        if (!fila.poe(std::move(e)))
            throw Parada();
    };
    QString chave, notaLida, serieLida;
    bool aberta = false;
    // the row's note key (partner, number, series) compared with the open note's without being put together
    auto mesmaChave = [&chave](const QString &cnpj, const QString &nota, const QString &serie)
    {
        const QStringView c(chave);
        return c.size() == cnpj.size() + nota.size() + serie.size() && c.first(cnpj.size()) == cnpj &&
               c.sliced(cnpj.size(), nota.size()) == nota && c.last(serie.size()) == serie;
    };
    for (; !q.eof(); q.proxima())
    {
        const QString nota = texto(CnNota);
        const QString serie = texto(CnSerie);
        if (nota != notaLida || serie != serieLida || m_notaLida.isEmpty())
        {
            m_notaLida = QStringLiteral("Nota ") + nota + QStringLiteral(" Serie ") + serie;
            notaLida = nota;
            serieLida = serie;
        }
        const QString cnpjLinha = texto(CnCnpj);
        if (aberta && !mesmaChave(cnpjLinha, nota, serie))
        {
            fechaNota(fila);
            aberta = false;
        }
        Codigo &produto = codigoDe(texto(CnIdProd));
        const QString codigo = produto.codigo;
        try
        {
            leProduto(produto, texto(CnModelo), texto(CnTipoNf));
        }
        catch (const std::out_of_range &)
        {
            avisa(QStringLiteral("Item Não Encontrado, Código ") + codigo + QStringLiteral(" Lendo C100, C170"),
                  QStringLiteral("C100"));
            return false;
        }
        if (++lidos % passo == 0)
        {
            Fila::Evento e;
            e.tipo = Fila::Evento::Progresso;
            e.progresso = qMin(100, lidos * 100 / qMax(1, run.pnRegs));
            e.notaAtual = m_notaLida;
            if (!fila.poe(std::move(e)))
                throw Parada();
        }
        const QString sequencia = texto(CnSequencia);
        if (sequencia.isEmpty())
        {
            const QString &cnpj = cnpjLinha;
            avisa(QStringLiteral("ATENÇÃO: NF ") + nota + QStringLiteral(" Série ") + serie +
                      QStringLiteral(", Cnpj ") + cnpj,
                  {});
            avisa(QStringLiteral("Nota Corrompida, Avise a Manutenção. NF ") + nota + QStringLiteral(" Cnpj") + cnpj,
                  {});
        }
        // a note starts at its first row, whatever its first sequence
        if (!aberta)
        {
            novaNota();
            chave = cnpjLinha + nota + serie;
            aberta = true;
        }
        novoItem(codigo, sequencia);
    }
    if (aberta)
        fechaNota(fila);
    m_notaLida.clear();
    return true;
}
} // namespace sped::geracao
