#include "sped/execucao/comum/NfceSped.h"

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "platform/fiscal/Documentos.h"
#include "platform/sys/Relogio.h"
#include "platform/sys/Texto.h"
#include "sped/execucao/comum/ConversaoCst.h"
#include "sped/txt/SpedPasta.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTime>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace sped::geracao
{
namespace
{
QString agora() { return relogio::hora().toString(QStringLiteral("hh:mm:ss")); }

// A sub-folder of the root named one of `nomes`, regardless of case; empty when none exists.
QString subpasta(const QString &raiz, const QStringList &nomes)
{
    const QStringList pastas = QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &nome : nomes)
        for (const QString &p : pastas)
            if (p.compare(nome, Qt::CaseInsensitive) == 0)
                return raiz + p + u'/';
    return {};
}

// A PIS/COFINS value of a note item as the run declares it: the note's own when it is the base times the rate
// (a cent either way for the issuer's rounding), otherwise the base times the rate rounded once, as the NF-e
// figures it.
Money conferida(Money doXml, Money base, Money aliquota)
{
    const Money calculada = valorDoDocumento(base, aliquota);
    const Money diferenca = doXml - calculada;
    const Money centavo = Money::fromRaw(100);
    return diferenca > centavo || -diferenca > centavo ? calculada : doXml;
}
} // namespace

QString VarreduraNfce::mascara(const PastaNfce &p)
{
    return p.tipo_busca == u"0" ? p.pref_suf + u'*' : QStringLiteral("*.") + p.pref_suf;
}

QString VarreduraNfce::raiz(const PastaNfce &p)
{
    QString r = p.pasta_busca;
    r.replace(u'\\', u'/');
    if (!r.endsWith(u'/'))
        r += u'/';
    return r;
}

bool VarreduraNfce::ehCancelamento(const QString &caminho)
{
    return QFileInfo(caminho).fileName().contains(QStringLiteral("CAN"));
}

QStringList VarreduraNfce::lista(const QString &pasta, const QString &mascara)
{
    QDir dir(pasta);
    if (pasta.isEmpty() || !dir.exists())
        return {};
    QStringList out;
    const QStringList nomes =
        dir.entryList({mascara}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    out.reserve(nomes.size());
    for (const QString &n : nomes)
        out.append(pasta + n);
    return out;
}

QString VarreduraNfce::pastaDoDia(const PastaNfce &p, const QDate &dia)
{
    if (p.tipo_pasta == u"1")
    {
        const QString ddmmyy = dia.toString(QStringLiteral("ddMMyy"));
        return subpasta(raiz(p), {ddmmyy, QStringLiteral("Cp") + ddmmyy});
    }
    return subpasta(raiz(p), {texto::Dat_Car(dia)});
}

QList<VarreduraNfce::Listagem> VarreduraNfce::listagens(const PastaNfce &p, const QDate &ini, const QDate &fim) const
{
    const QString m = mascara(p);
    QList<Listagem> out;
    // no folder set: no NFC-e files (the root would stand for it and list whatever lies there)
    if (p.pasta_busca.trimmed().isEmpty())
        return out;
    if (p.tipo_pasta == u"0")
    {
        const QStringList a = lista(raiz(p), m);
        out.append({QStringLiteral("Processando NFCe Emitidas Pasta ") + QString::number(a.size()), a});
        return out;
    }
    for (QDate d = ini; d.isValid() && d <= fim; d = d.addDays(1))
    {
        const QStringList a = lista(pastaDoDia(p, d), m);
        out.append({QStringLiteral("Processando NFCe Emitidas dia ") + d.toString(QStringLiteral("dd/MM/yyyy")) +
                        u' ' + QString::number(a.size()),
                    a});
    }
    return out;
}

bool VarreduraNfce::executa(const PastaNfce &p, const QDate &ini, const QDate &fim)
{
    parou.clear();
    status(QStringLiteral("Processando o XML NFCe Emitidas"));
    status(QStringLiteral("Lendo XML Emitidos ") + agora());
    const QList<Listagem> todas = listagens(p, ini, fim);
    for (const Listagem &l : todas)
        for (const QString &a : l.arquivos)
            if (ehCancelamento(a) && !cancelamento(a))
                return parou = a, false;
    for (const Listagem &l : todas)
    {
        status(l.status);
        if (!processa(l.arquivos))
            return false;
    }
    status(QStringLiteral("Fim de Leitura XML ") + agora());
    return true;
}

bool VarreduraNfce::processa(const QStringList &arquivos)
{
    int barra = 0;
    progresso(barra);
    // one per cent of the listing per move, so large folders do not redraw the bar for every file
    const int passo = int(arquivos.size() / 100.0 + 0.05);
    int contador = 0;
    for (const QString &a : arquivos)
    {
        ++contador;
        if (!entrada(a))
            return parou = a, false;
        if (contador >= passo)
        {
            contador = 0;
            if (barra < 100)
                progresso(++barra);
        }
    }
    return true;
}

// ---- the intake's shared part

struct LeitorNfce::Lida
{
    // A note with what the run's tables decide left open: whether it was cancelled, whether its destination is a
    // new participant, which product each item names.
    struct Nota
    {
        NotaNfce nota;                // each item with the file's code (14 digits) in COD_ITEM and its unit in UNID
        bool comParticipante = false; // a destination that goes to `cds` when it is not there yet
        Participante participante;    // cod_mun empty when the note's municipality is shorter than 5 digits
        bool documentoValido = true;
        QString nomeDestinatario;
    };
    QString chave;                   // a cancellation file's key
    QList<Nota> notas;               // a note file's notes up to the first fault
    std::optional<std::string> erro; // why the file (after those notes) could not be read
};

namespace
{
QString cnpjDaLojaNfce(const QString &pCnpj)
{
    return pCnpj.trimmed().isEmpty() ? QString() : texto::So_NumerosT(pCnpj);
}

QString leChaveNfce(TDOVaNFe &nfe, const QString &caminho)
{
    TEventoNFe &ev = nfe.EventoNFe();
    ev.Evento.Clear();
    bool lido = false;
    try
    {
        lido = ev.LerXML(caminho);
    }
    catch (const std::exception &e)
    {
        throw NfceInvalida(e.what());
    }
    if (!lido || ev.Evento.Count() == 0)
        throw NfceInvalida("Evento ilegível: " + caminho.toStdString());
    const TInfEvento &inf = ev.Evento[0].InfEvento;
    if (inf.tpEvento != teCancelamento && inf.tpEvento != teCancSubst)
        throw NfceInvalida("O arquivo não traz um evento de cancelamento: " + caminho.toStdString());
    static const QRegularExpression chave(QStringLiteral("^[0-9]{44}$"));
    if (!chave.match(inf.chNFe).hasMatch())
        throw NfceInvalida("Chave de acesso inválida no evento: " + caminho.toStdString());
    return inf.chNFe;
}

LeitorNfce::Lida leCancelamentoNfce(TDOVaNFe &nfe, const QString &caminho)
{
    LeitorNfce::Lida l;
    try
    {
        l.chave = leChaveNfce(nfe, caminho);
    }
    catch (const NfceInvalida &e)
    {
        l.erro = e.what();
    }
    return l;
}

// The record of a note; false when it has no date of issue.
bool c100Nfce(const NotaFiscal &nota, TReg_C100 &c)
{
    const TNFe &nfe = nota.NFe();
    const TICMSTot &t = nfe.Total.ICMSTot;
    c.ind_oper = 1;
    c.ind_emit = QStringLiteral("0");
    c.cod_mod = QString::number(nfe.Ide.modelo);
    c.cod_par = c.cod_mod == u"65" ? QString() : nfe.Dest.CNPJCPF;
    c.cod_sit = QStringLiteral("00");
    c.ser = texto::completaZerosEsquerda(QString::number(nfe.Ide.serie), 3);
    c.num_doc = texto::completaZerosEsquerda(QString::number(nfe.Ide.nNF), 9);
    const QDate emissao = nfe.Ide.dEmi.date();
    if (!emissao.isValid())
        return false;
    c.dt_doc = c.dt_e_s = emissao.toString(QStringLiteral("ddMM")) + QStringLiteral("20") +
                          emissao.toString(QStringLiteral("yy"));
    c.vl_doc = t.vNF;
    c.chv_nfe = nfe.procNFe.chDFe.size() < 8 ? nota.NumID() : nfe.procNFe.chDFe;
    c.ind_pgto = QStringLiteral("0");
    c.vl_desc = t.vDesc;
    c.vl_merc = t.vProd;
    c.vl_seg = t.vSeg;
    c.vl_out_da = t.vOutro;
    c.vl_bc_icms = t.vBC;
    c.vl_icms = t.vICMS;
    c.vl_bc_icms_st = t.vBCST;
    c.vl_icms_st = t.vST;
    c.vl_ipi = t.vIPI;
    c.modfrete = QStringLiteral("9");
    return true;
}

// The recipient of a note with a document.
void participanteNfce(const TNFe &nfe, LeitorNfce::Lida::Nota &lida)
{
    const TReg_C100 &c = lida.nota.c100;
    const TDest &d = nfe.Dest;
    Participante &p = lida.participante;
    lida.comParticipante = true;
    p.cod_part = c.cod_par;
    lida.documentoValido = documentoDoParticipante(p, c.cod_par, c.cod_par.size() == 11);
    const QString ie = texto::So_NumerosT(d.IE);
    if (ie.toULongLong() > 0)
        p.ie = texto::So_NumerosT(fiscal::mascaraInscricao(ie, d.EnderDest.UF));
    p.nome = lida.nomeDestinatario = d.xNome;
    p.cod_pais = d.EnderDest.cPais;
    const QString mun = QString::number(d.EnderDest.cMun);
    if (mun.size() >= 5)
        p.cod_mun = mun;
    p.end = d.EnderDest.xLgr;
    p.num = d.EnderDest.nro;
    p.complemento = d.EnderDest.xCpl;
    p.bairro = d.EnderDest.xBairro;
    if (d.xNome.isEmpty())
        p.nome = p.end = QStringLiteral("Consumidor Não Identificado");
}

TReg_C170 itemNfce(const TDetCollectionItem &det, GemeoNfce gemeo, NotaNfce &doc)
{
    using namespace DOVaDFe::Conversao;
    const TProd &pr = det.Prod;
    const TICMS &icms = det.Imposto.ICMS;
    TReg_C170 it;
    it.ind_oper = 1;
    it.ind_emit = QStringLiteral("0");
    it.NUM_ITEM = texto::completaZerosEsquerda(QString::number(pr.nItem), 3);
    it.COD_ITEM = texto::ZeroEsquerda(pr.cProd, 14);
    it.UNID = pr.uCom.toUpper();
    it.QTD = pr.qCom;
    it.VL_ITEM = pr.vProd;
    it.VL_DESC = pr.vDesc;
    it.IND_MOV = QStringLiteral("1");
    it.CFOP = pr.CFOP;
    it.COD_BENEF = pr.cBenef;
    const QString cst = CSTICMSToStr(icms.CST);
    if (gemeo == GemeoNfce::Fiscal)
        it.CST_ICMS = OrigToStr(icms.orig) + cst.leftJustified(2, u' ');
    else
    {
        it.CST_ICMS = cst.leftJustified(3, u' ');
        it.ORIGEM = OrigToStr(icms.orig);
    }
    it.VL_BC_ICMS = icms.vBC;
    it.ALIQ_ICMS = icms.pICMS;
    it.VL_ICMS = icms.vICMS;
    if (icms.vFCP > Money())
    {
        it.ALIQ_ICMS += icms.pFCP;
        it.VL_ICMS += icms.vFCP;
    }
    it.FECP = icms.vFCP;
    doc.fcp += icms.vFCP;
    it.VL_BC_ICMS_ST = icms.vBCST;
    it.ALIQ_ST = icms.pICMSST;
    it.VL_ICMS_ST = icms.vICMSST;
    it.VL_RED_BC = icms.vICMSDeson;
    if (gemeo == GemeoNfce::Fiscal)
    {
        it.CST_PIS = it.CST_COFINS = QStringLiteral("08");
        it.chave190 = it.CST_ICMS + it.CFOP + LeitorNfce::textoAliquota(it.ALIQ_ICMS);
    }
    else
    {
        const TImposto &im = det.Imposto;
        it.CST_PIS = CSTPISToStr(im.PIS.CST);
        it.VL_BC_PIS = im.PIS.vBC;
        it.ALIQ_PIS_PERC = im.PIS.pPIS;
        it.VL_PIS = conferida(im.PIS.vPIS, it.VL_BC_PIS, it.ALIQ_PIS_PERC);
        it.CST_COFINS = CSTCOFINSToStr(im.COFINS.CST);
        it.VL_BC_COFINS = im.COFINS.vBC;
        it.ALIQ_COFINS_PERC = im.COFINS.pCOFINS;
        it.VL_COFINS = conferida(im.COFINS.vCOFINS, it.VL_BC_COFINS, it.ALIQ_COFINS_PERC);
        semContribuicao(it);
        it.chave190 = it.CST_PIS + it.CFOP + LeitorNfce::textoAliquota(it.ALIQ_PIS_PERC);
    }
    return it;
}

// The notes of a note file issued by the store (`cnpjLoja`, any when empty), as the file gives them.
LeitorNfce::Lida leNotasNfce(TDOVaNFe &componente, const QString &caminho, GemeoNfce gemeo, const QString &cnpjLoja)
{
    LeitorNfce::Lida out;
    TNotasFiscais &lista = componente.NotasFiscais();
    lista.Clear();
    bool lido = false;
    try
    {
        lido = lista.LoadFromFile(caminho, false);
    }
    catch (const std::exception &e)
    {
        out.erro = e.what();
        lista.Clear();
        return out;
    }
    if (!lido || lista.Count() == 0)
    {
        out.erro = "Nenhuma nota no arquivo " + caminho.toStdString();
        return out;
    }
    for (int n = 0; n < lista.Count(); ++n)
    {
        const NotaFiscal &nota = lista[n];
        const TNFe &nfe = nota.NFe();
        // another store's terminal writing into the same folder: not a document of this file
        if (!cnpjLoja.isEmpty() && texto::So_NumerosT(nfe.Emit.CNPJCPF) != cnpjLoja)
            continue;
        if (nfe.Det.Count() == 0)
        {
            out.erro = "Nota sem itens no arquivo " + caminho.toStdString();
            break;
        }
        LeitorNfce::Lida::Nota lida;
        NotaNfce &doc = lida.nota;
        if (!c100Nfce(nota, doc.c100))
        {
            out.erro = "Nota sem data de emissão no arquivo " + caminho.toStdString();
            break;
        }
        if (doc.c100.cod_par.size() > 8)
            participanteNfce(nfe, lida);
        doc.itens.reserve(nfe.Det.Count());
        for (int i = 0; i < nfe.Det.Count(); ++i)
            doc.itens.append(itemNfce(nfe.Det[i], gemeo, doc));
        out.notas.append(std::move(lida));
    }
    lista.Clear();
    return out;
}

// The notes of a file's reading with the run's tables: the cancelled left out, new destinations added to `cds`,
// each item's product and account; throws NfceInvalida after them when the file could not be read further.
QList<NotaNfce> completaNfce(LeitorNfce::Lida &&lida, GemeoNfce gemeo, ExecucaoSped &execucao, const QString &codIbge)
{
    QList<NotaNfce> out;
    out.reserve(lida.notas.size());
    for (LeitorNfce::Lida::Nota &n : lida.notas)
    {
        TReg_C100 &c = n.nota.c100;
        if (execucao.nfceCanceladas.contains(c.chv_nfe))
            continue;
        if (n.comParticipante && !execucao.cds.localiza(c.cod_par))
        {
            Participante &p = n.participante;
            if (!n.documentoValido)
                execucao.participantesInvalidos.append(participanteInvalido(c.cod_par, n.nomeDestinatario));
            if (p.cod_mun.isEmpty())
                p.cod_mun = codIbge;
            execucao.cds.acrescenta(std::move(p));
        }
        for (TReg_C170 &it : n.nota.itens)
        {
            // the item's own product, whatever row of the table was read last
            if (const ProdutoSped *prod = execucao.cds1.localiza(it.COD_ITEM))
            {
                it.COD_ITEM = prod->cod_item;
                it.UNID = prod->unid_inv;
            }
            if (gemeo != GemeoNfce::Fiscal)
                it.COD_CTA = execucao.merc.cc;
        }
        out.append(std::move(n.nota));
    }
    if (lida.erro)
        throw NfceInvalida(*lida.erro);
    return out;
}
} // namespace

namespace
{
// The fields of a reading, one list for both ways of a reading set aside on disk (Guardadas): `f` is called on
// each, to write it or to read it back.
template <class F> void campos(TReg_C100 &c, F &f)
{
    f(c.chave), f(c.ind_oper), f(c.ind_emit), f(c.cod_par), f(c.cod_mod), f(c.cod_sit), f(c.ser), f(c.num_doc);
    f(c.dt_doc), f(c.dt_e_s), f(c.vl_doc), f(c.chv_nfe), f(c.ind_pgto), f(c.vl_desc), f(c.vl_merc), f(c.ind_frt);
    f(c.vl_seg), f(c.vl_out_da), f(c.vl_bc_icms), f(c.vl_icms), f(c.vl_bc_icms_st), f(c.vl_icms_st), f(c.vl_ipi);
    f(c.vl_pis), f(c.vl_cofins), f(c.modfrete);
}
template <class F> void campos(TReg_C170 &i, F &f)
{
    f(i.chave190), f(i.ind_oper), f(i.ind_emit), f(i.NUM_ITEM), f(i.COD_ITEM), f(i.QTD), f(i.UNID), f(i.VL_ITEM);
    f(i.VL_DESC), f(i.IND_MOV), f(i.CST_ICMS), f(i.CFOP), f(i.VL_BC_ICMS), f(i.ALIQ_ICMS), f(i.VL_ICMS);
    f(i.VL_BC_ICMS_ST), f(i.ALIQ_ST), f(i.VL_ICMS_ST), f(i.CST_IPI), f(i.VL_BC_IPI), f(i.ALIQ_IPI), f(i.VL_IPI);
    f(i.CST_PIS), f(i.VL_BC_PIS), f(i.ALIQ_PIS_PERC), f(i.VL_PIS), f(i.CST_COFINS), f(i.VL_BC_COFINS);
    f(i.ALIQ_COFINS_PERC), f(i.VL_COFINS), f(i.COD_BENEF), f(i.VL_RED_BC), f(i.COD_CTA), f(i.ORIGEM), f(i.FECP);
    f(i.VL_OPR_ALEM), f(i.DEVOLUCAO), f(i.PIS_DEVOLVIDO), f(i.COFINS_DEVOLVIDO);
}
template <class F> void campos(Participante &p, F &f)
{
    f(p.cod_part), f(p.nome), f(p.cod_pais), f(p.cnpj), f(p.cpf), f(p.ie), f(p.cod_mun), f(p.end), f(p.num);
    f(p.complemento), f(p.bairro);
}
// A field added to one of them goes into its list above too.
static_assert(sizeof(TReg_C100) == 13 * sizeof(QString) + 12 * sizeof(Money) + sizeof(void *),
              "TReg_C100 changed: update campos()");
static_assert(sizeof(TReg_C170) == 14 * sizeof(QString) + 23 * sizeof(Money) + 2 * sizeof(void *),
              "TReg_C170 changed: update campos()");
static_assert(sizeof(Participante) == 10 * sizeof(QString) + sizeof(void *),
              "Participante changed: update campos()");

struct Escrita
{
    QDataStream &out;
    void operator()(const QString &v) { out << v; }
    void operator()(int v) { out << qint32(v); }
    void operator()(bool v) { out << v; }
    void operator()(Money v) { out << qint64(v.raw()); }
};
struct Leitura
{
    QDataStream &in;
    void operator()(QString &v) { in >> v; }
    void operator()(int &v)
    {
        qint32 n = 0;
        in >> n;
        v = n;
    }
    void operator()(bool &v) { in >> v; }
    void operator()(Money &v)
    {
        qint64 n = 0;
        in >> n;
        v = Money::fromRaw(n);
    }
};

QByteArray serializa(LeitorNfce::Lida &l)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    Escrita f{out};
    f(l.chave);
    f(bool(l.erro));
    if (l.erro)
        out << QByteArray::fromStdString(*l.erro);
    out << qint32(l.notas.size());
    for (LeitorNfce::Lida::Nota &n : l.notas)
    {
        campos(n.nota.c100, f);
        out << qint32(n.nota.itens.size());
        for (TReg_C170 &i : n.nota.itens)
            campos(i, f);
        f(n.nota.fcp), f(n.comParticipante), f(n.documentoValido), f(n.nomeDestinatario);
        campos(n.participante, f);
    }
    return bytes;
}

// None when the bytes do not give a whole reading back.
std::optional<LeitorNfce::Lida> desserializa(const QByteArray &bytes)
{
    LeitorNfce::Lida l;
    QDataStream in(bytes);
    Leitura f{in};
    f(l.chave);
    bool erro = false;
    f(erro);
    if (erro)
    {
        QByteArray texto;
        in >> texto;
        l.erro = texto.toStdString();
    }
    qint32 notas = 0;
    in >> notas;
    for (qint32 k = 0; k < notas && in.status() == QDataStream::Ok; ++k)
    {
        LeitorNfce::Lida::Nota &n = l.notas.emplace_back();
        campos(n.nota.c100, f);
        qint32 itens = 0;
        in >> itens;
        for (qint32 j = 0; j < itens && in.status() == QDataStream::Ok; ++j)
            campos(n.nota.itens.emplace_back(), f);
        f(n.nota.fcp), f(n.comParticipante), f(n.documentoValido), f(n.nomeDestinatario);
        campos(n.participante, f);
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return l;
}
} // namespace

// The folder read by a thread of its own; each file's reading waits in `prontas` until the run takes it.
class LeitorNfce::Adiantamento
{
public:
    Adiantamento(const PastaNfce &p, const QDate &ini, const QDate &fim, GemeoNfce gemeo, const QString &cnpjLoja,
                 qsizetype retidos)
        : gemeo(gemeo), cnpjLoja(cnpjLoja), m_retidos(retidos), m_pastaDisco(sped::pastaSped()),
          m_thread([this, p, ini, fim] { corre(p, ini, fim); })
    {
    }
    ~Adiantamento()
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_parar = true;
        }
        m_pronta.notify_all();
        m_thread.join();
    }

    // The file's reading once the thread has it; none when the thread does not read that file (the folder
    // changed meanwhile). A cancellation's reading stays (the scan asks for it twice), a note file's is handed over.
    std::optional<Lida> toma(const QString &caminho, bool fica)
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        for (;;)
        {
            const auto it = m_prontas.find(caminho);
            if (it != m_prontas.end())
            {
                if (fica)
                    return *it;
                Lida l = std::move(*it);
                m_prontas.erase(it);
                m_itens -= itens(l);
                m_pronta.notify_all();
                return l;
            }
            const auto fora = m_guardadas.find(caminho);
            if (fora != m_guardadas.end())
            {
                const Guardada g = *fora;
                m_guardadas.erase(fora);
                // read outside the lock, so the thread goes on reading and writing meanwhile; only this thread
                // lets the file go, and only once the other is done with it
                trava.unlock();
                const QByteArray bytes = releGuardada(g);
                trava.lock();
                // the last one taken: the disk's room goes back now, not with the next run
                if (m_fim && m_guardadas.isEmpty())
                    m_disco.reset();
                trava.unlock();
                // bytes the disk did not give back whole: the file is read when asked
                return bytes.isEmpty() ? std::nullopt : desserializa(bytes);
            }
            // a thread that is done, or waits for room (it cannot be reading this file): read it when asked
            if (m_fim || (m_itens >= m_retidos && m_semDisco))
                return std::nullopt;
            // the run takes the readings: what does not fit goes to disk from now on
            if (!m_aoDisco)
            {
                m_aoDisco = true;
                m_pronta.notify_all();
            }
            m_pronta.wait(trava);
        }
    }

    // The run waits on the server: the readings beyond those held may go to disk.
    void aoDisco()
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_aoDisco = true;
        }
        m_pronta.notify_all();
    }

    const GemeoNfce gemeo;
    const QString cnpjLoja;

private:
    void corre(const PastaNfce &p, const QDate &ini, const QDate &fim)
    {
        try
        {
            leTudo(p, ini, fim);
        }
        catch (...)
        {
            // whatever was not read ahead is read when asked, and fails there in its own words
        }
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_fim = true;
        }
        m_pronta.notify_all();
    }
    void leTudo(const PastaNfce &p, const QDate &ini, const QDate &fim)
    {
        // a component of its own: the run's stays free for what is read when asked
        TDOVaNFe nfe;
        const QList<VarreduraNfce::Listagem> todas = VarreduraNfce().listagens(p, ini, fim);
        // the cancellations first, as the scan takes them; the first unreadable file stops it
        for (const bool cancelamentos : {true, false})
            for (const VarreduraNfce::Listagem &l : todas)
                for (const QString &a : l.arquivos)
                {
                    if (VarreduraNfce::ehCancelamento(a) != cancelamentos)
                        continue;
                    Lida lida = cancelamentos ? leCancelamentoNfce(nfe, a) : leNotasNfce(nfe, a, gemeo, cnpjLoja);
                    const bool falhou = lida.erro.has_value();
                    if (!guarda(a, std::move(lida), cancelamentos) || falhou)
                        return;
                }
    }
    static qsizetype itens(const Lida &l)
    {
        qsizetype n = 0;
        for (const Lida::Nota &nota : l.notas)
            n += nota.nota.itens.size() + 1;
        return n;
    }
    // false when the run no longer wants the readings. While the readings not taken hold enough items, a note
    // file's waits for room, or, once the run waits on the server (aoDisco), goes to disk (beside the SPED file)
    // until the run asks for it.
    bool guarda(const QString &caminho, Lida &&lida, bool cancelamento)
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        for (;;)
        {
            if (m_parar)
                return false;
            // a cancellation holds only a key and is asked for twice: never held back
            if (cancelamento || m_itens < m_retidos)
            {
                m_itens += itens(lida);
                m_prontas.insert(caminho, std::move(lida));
                trava.unlock();
                m_pronta.notify_all();
                return true;
            }
            if (m_aoDisco && podeGuardar())
            {
                trava.unlock();
                const QByteArray bytes = serializa(lida);
                trava.lock();
                if (m_parar)
                    return false;
                // its room reserved under the lock, written outside it: the run takes the readings meanwhile
                const Guardada g{m_fimDisco, bytes.size()};
                m_fimDisco += g.tamanho;
                trava.unlock();
                const bool guardou = escreve(g, bytes);
                trava.lock();
                if (guardou)
                    m_guardadas.insert(caminho, g);
                else
                    m_semDisco = true; // the disk refused it: the readings wait for room in memory from now on
                trava.unlock();
                m_pronta.notify_all();
                if (guardou)
                    return true;
                trava.lock();
                continue;
            }
            m_pronta.wait(trava);
        }
    }

    // A reading set aside on disk: where its bytes lie in the file.
    struct Guardada
    {
        qint64 inicio = 0;
        qint64 tamanho = 0;
    };
    // With the mutex held. The file is made at the first reading that goes to disk.
    bool podeGuardar()
    {
        if (!m_disco && !m_semDisco)
        {
            // beside the file, as block C's lines: a temporary folder in memory would hold them there
            QDir().mkpath(m_pastaDisco);
            auto f = std::make_unique<QTemporaryFile>(m_pastaDisco + QStringLiteral("velquor-nfce-XXXXXX"));
            if (f->open())
                m_disco = std::move(f);
            else
                m_semDisco = true;
        }
        return !m_semDisco;
    }
    // Without the mutex: each reading has a place of its own in the file, written and read at it (pwrite, pread:
    // no shared position), the file kept until both threads are done with it.
    bool escreve(const Guardada &g, const QByteArray &bytes) const
    {
        const int fd = int(m_disco->handle());
        for (qint64 feitos = 0; feitos < g.tamanho;)
        {
            const ssize_t n =
                ::pwrite(fd, bytes.constData() + feitos, size_t(g.tamanho - feitos), off_t(g.inicio + feitos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            feitos += n;
        }
        return true;
    }
    // Empty when the disk does not give the bytes back whole.
    QByteArray releGuardada(const Guardada &g) const
    {
        if (!m_disco)
            return {};
        const int fd = int(m_disco->handle());
        QByteArray bytes(g.tamanho, Qt::Uninitialized);
        for (qint64 lidos = 0; lidos < g.tamanho;)
        {
            const ssize_t n = ::pread(fd, bytes.data() + lidos, size_t(g.tamanho - lidos), off_t(g.inicio + lidos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return {};
            lidos += n;
        }
        return bytes;
    }

    const qsizetype m_retidos;
    const QString m_pastaDisco;

    std::mutex m_mutex;
    std::condition_variable m_pronta;
    QHash<QString, Lida> m_prontas;
    qsizetype m_itens = 0; // the notes and items of the readings not taken
    // Beyond those held, the readings wait on disk: a month of many NFC-e is read whole while the server sorts the
    // notes, in the memory of a smaller one.
    std::unique_ptr<QTemporaryFile> m_disco;
    bool m_semDisco = false; // the file could not be made or written
    // Until the run waits on the server for its notes, its other reads need the processors: the thread waits for
    // room rather than reading on.
    bool m_aoDisco = false;
    QHash<QString, Guardada> m_guardadas;
    qint64 m_fimDisco = 0;
    bool m_fim = false, m_parar = false;
    std::thread m_thread; // last: it starts once the rest is built
};

LeitorNfce::LeitorNfce() : m_nfe(std::make_unique<TDOVaNFe>()) {}
LeitorNfce::~LeitorNfce() = default;

void LeitorNfce::adianta(const PastaNfce &p, const QString &inicio, const QString &fim, GemeoNfce gemeo,
                         const QString &cnpj, qsizetype retidos)
{
    m_adiantada.reset();
    m_adiantada = std::make_unique<Adiantamento>(p, QDate::fromString(inicio, QStringLiteral("dd/MM/yyyy")),
                                                 QDate::fromString(fim, QStringLiteral("dd/MM/yyyy")), gemeo,
                                                 cnpjDaLojaNfce(cnpj), retidos);
}

void LeitorNfce::aguardaServidor()
{
    if (m_adiantada)
        m_adiantada->aoDisco();
}

QString LeitorNfce::textoAliquota(Money aliquota)
{
    return textoCurto(aliquota).left(7).leftJustified(7, u' ');
}

TReg_C100 LeitorNfce::c100Cancelado(const QString &chave)
{
    TReg_C100 c;
    c.ind_oper = 1;
    c.ind_emit = QStringLiteral("0");
    c.cod_mod = chave.mid(20, 2);
    c.cod_sit = QStringLiteral("02");
    c.ser = chave.mid(22, 3);
    c.num_doc = chave.mid(25, 9);
    c.chv_nfe = chave;
    c.ind_pgto = QStringLiteral("0");
    c.modfrete = QStringLiteral("9");
    return c;
}

QString LeitorNfce::chaveCancelada(const QString &caminho)
{
    if (m_adiantada)
        if (std::optional<Lida> l = m_adiantada->toma(caminho, true))
        {
            if (l->erro)
                throw NfceInvalida(*l->erro);
            return l->chave;
        }
    return leChaveNfce(*m_nfe, caminho);
}

QList<NotaNfce> LeitorNfce::notas(const QString &caminho, GemeoNfce gemeo, ExecucaoSped &execucao,
                                  const QString &codIbge)
{
    const QString cnpjLoja = cnpjDaLojaNfce(execucao.p_Cnpj);
    if (m_adiantada && m_adiantada->gemeo == gemeo && m_adiantada->cnpjLoja == cnpjLoja)
        if (std::optional<Lida> l = m_adiantada->toma(caminho, false))
            return completaNfce(std::move(*l), gemeo, execucao, codIbge);
    return completaNfce(leNotasNfce(*m_nfe, caminho, gemeo, cnpjLoja), gemeo, execucao, codIbge);
}
} // namespace sped::geracao
