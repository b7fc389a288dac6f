#include "sped/execucao/comum/NfceSped.h"

#include "platform/fiscal/Documentos.h"
#include "platform/sys/Texto.h"
#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "platform/sys/Relogio.h"
#include "sped/execucao/comum/ConversaoCst.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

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
// (a cent either way for the issuer's rounding), otherwise the base times the rate cut to two decimals, as for
// the notes read, so the documents and block M agree.
Money conferida(Money doXml, Money base, Money aliquota)
{
    const Money calculada = corta(base * aliquota / Money(100), 2);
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

LeitorNfce::LeitorNfce() : m_nfe(std::make_unique<TDOVaNFe>()) {}
LeitorNfce::~LeitorNfce() = default;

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
    TEventoNFe &ev = m_nfe->EventoNFe();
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

QList<NotaNfce> LeitorNfce::notas(const QString &caminho, GemeoNfce gemeo, ExecucaoSped &execucao,
                                  const QString &codIbge)
{
    using namespace DOVaDFe::Conversao;
    TNotasFiscais &lista = m_nfe->NotasFiscais();
    lista.Clear();
    bool lido = false;
    try
    {
        lido = lista.LoadFromFile(caminho, false);
    }
    catch (const std::exception &e)
    {
        const std::string texto = e.what();
        lista.Clear();
        throw NfceInvalida(texto);
    }
    if (!lido || lista.Count() == 0)
        throw NfceInvalida("Nenhuma nota no arquivo " + caminho.toStdString());
    QList<NotaNfce> out;
    const QString cnpjLoja =
        execucao.p_Cnpj.trimmed().isEmpty() ? QString() : texto::So_NumerosT(execucao.p_Cnpj);
    for (int n = 0; n < lista.Count(); ++n)
    {
        const NotaFiscal &nota = lista[n];
        const TNFe &nfe = nota.NFe();
        // another store's terminal writing into the same folder: not a document of this file
        if (!cnpjLoja.isEmpty() && texto::So_NumerosT(nfe.Emit.CNPJCPF) != cnpjLoja)
            continue;
        if (nfe.Det.Count() == 0)
            throw NfceInvalida("Nota sem itens no arquivo " + caminho.toStdString());
        const TICMSTot &t = nfe.Total.ICMSTot;
        NotaNfce doc;
        TReg_C100 &c = doc.c100;
        c.ind_oper = 1;
        c.ind_emit = QStringLiteral("0");
        c.cod_mod = QString::number(nfe.Ide.modelo);
        c.cod_par = c.cod_mod == u"65" ? QString() : nfe.Dest.CNPJCPF;
        c.cod_sit = QStringLiteral("00");
        c.ser = texto::completaZerosEsquerda(QString::number(nfe.Ide.serie), 3);
        c.num_doc = texto::completaZerosEsquerda(QString::number(nfe.Ide.nNF), 9);
        const QDate emissao = nfe.Ide.dEmi.date();
        if (!emissao.isValid())
            throw NfceInvalida("Nota sem data de emissão no arquivo " + caminho.toStdString());
        c.dt_doc = c.dt_e_s = emissao.toString(QStringLiteral("ddMM")) + QStringLiteral("20") +
                              emissao.toString(QStringLiteral("yy"));
        c.vl_doc = t.vNF;
        c.chv_nfe = nfe.procNFe.chDFe.size() < 8 ? nota.NumID() : nfe.procNFe.chDFe;
        if (execucao.nfceCanceladas.contains(c.chv_nfe))
            continue;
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

        if (c.cod_par.size() > 8 && !execucao.cds.localiza(c.cod_par))
        {
            const TDest &d = nfe.Dest;
            Participante p;
            p.cod_part = c.cod_par;
            if (!documentoDoParticipante(p, c.cod_par, c.cod_par.size() == 11))
                execucao.participantesInvalidos.append(participanteInvalido(c.cod_par, d.xNome));
            const QString ie = texto::So_NumerosT(d.IE);
            if (ie.toULongLong() > 0)
                p.ie = texto::So_NumerosT(fiscal::mascaraInscricao(ie, d.EnderDest.UF));
            p.nome = d.xNome;
            p.cod_pais = d.EnderDest.cPais;
            const QString mun = QString::number(d.EnderDest.cMun);
            p.cod_mun = mun.size() >= 5 ? mun : codIbge;
            p.end = d.EnderDest.xLgr;
            p.num = d.EnderDest.nro;
            p.complemento = d.EnderDest.xCpl;
            p.bairro = d.EnderDest.xBairro;
            if (d.xNome.isEmpty())
                p.nome = p.end = QStringLiteral("Consumidor Não Identificado");
            execucao.cds.acrescenta(std::move(p));
        }

        for (int i = 0; i < nfe.Det.Count(); ++i)
        {
            const TDetCollectionItem &det = nfe.Det[i];
            const TProd &pr = det.Prod;
            const TICMS &icms = det.Imposto.ICMS;
            TReg_C170 it;
            it.ind_oper = 1;
            it.ind_emit = QStringLiteral("0");
            it.NUM_ITEM = texto::completaZerosEsquerda(QString::number(pr.nItem), 3);
            // the item's own product, whatever row of the table was read last
            const QString codigo = texto::ZeroEsquerda(pr.cProd, 14);
            if (const ProdutoSped *prod = execucao.cds1.localiza(codigo))
            {
                it.COD_ITEM = prod->cod_item;
                it.UNID = prod->unid_inv;
            }
            else
            {
                it.COD_ITEM = codigo;
                it.UNID = pr.uCom.toUpper();
            }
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
                it.chave190 = it.CST_ICMS + it.CFOP + textoAliquota(it.ALIQ_ICMS);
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
                it.COD_CTA = execucao.merc.cc;
                it.chave190 = it.CST_PIS + it.CFOP + textoAliquota(it.ALIQ_PIS_PERC);
            }
            doc.itens.append(std::move(it));
        }
        out.append(std::move(doc));
    }
    lista.Clear();
    return out;
}
} // namespace sped::geracao
