// The note built from the window's state and the item grid: identification, emitter, recipient, totals,
// transport, billing, payment and additional information.

#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ValoresGrade.h"
#include "nfe/model/pcnNFe.h"
#include "platform/sys/Relogio.h"
#include "platform/sys/RoundABNT.h"
#include "platform/ui/StringGrid.h"

#include <QDateTime>
#include <QLineEdit>

namespace
{
// The system maker, written as the technical responsible of every note.
const char *const RespTecCNPJ = "98765432000198";
const char *const RespTecContato = "Suporte Velquor";
const char *const RespTecEmail = "suporte@velquor.com.br";
const char *const RespTecFone = "1140040000";

QString digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}
} // namespace

Money TBaseNFe::valor(const QLineEdit *edit)
{
    return grade::valor(edit->text());
}

int TBaseNFe::Gera_Ide_cNF()
{
    QString d;
    d += TFuncGerais::Dv_Ean(TFuncGerais::completaZerosEsquerda(QString::number(pnNota), 9));
    d += TFuncGerais::Dv_Ean(TFuncGerais::completaZerosEsquerda(QString::number(pnSerie), 3));
    d += TFuncGerais::Dv_Ean(pCNPJ);
    d += TFuncGerais::Dv_Ean(d.left(3));
    d += TFuncGerais::Dv_Ean(d.left(4));
    d += TFuncGerais::Dv_Ean(d.left(5));
    int cNF = d.toInt();
    if (cNF == pnNota)
        cNF += 808;
    return cNF;
}

bool TBaseNFe::ConfiguraDestinatario(TDOVaNFe &nfe, const StringGrid &Grid_Item)
{
    estado.TotalImpostoFederal = Money();
    estado.TotalImpostoEstadual = Money();
    m_ipiDevolvido = m_baseIbsCbs = m_vIBSUF = m_vIBSMun = m_vIBS = m_vCBS = Money();
    m_itensLei224.clear();
    const janelas::Falha falha =
        janelas::soAviso(QStringLiteral("Erro: %1"), QStringLiteral("Adição de Emissor/Emitente ao XML da NFe"));
    return janelas::passoFalivel(this, falha,
                                 [&]
                                 {
                                     TNFe &nota = nfe.NotasFiscais().Add().NFe();
                                     montaIdentificacao(nota);
                                     montaEmitente(nota);
                                     montaDestinatario(nota);
                                     nota.infRespTec.CNPJ = QLatin1String(RespTecCNPJ);
                                     nota.infRespTec.xContato = QLatin1String(RespTecContato);
                                     nota.infRespTec.email = QLatin1String(RespTecEmail);
                                     nota.infRespTec.fone = QLatin1String(RespTecFone);
                                     montaItens(nota, Grid_Item);
                                     montaTotais(nota);
                                     montaTransporte(nota);
                                     montaCobrancaPagamento(nota);
                                     QString adicional = pObservacao;
                                     if (!m_itensLei224.isEmpty())
                                         adicional = QStringLiteral("Itens ") + m_itensLei224.join(u',') +
                                                     QStringLiteral(", sujeito(s) a Lei 224 de 2025, ") + pObservacao;
                                     nota.InfAdic.infAdFisco = adicional;
                                 });
}

void TBaseNFe::montaIdentificacao(TNFe &nfe)
{
    TIde &ide = nfe.Ide;
    ide.cNF = Gera_Ide_cNF();
    ide.natOp = estado.natop;
    ide.indPag = ipOutras;
    ide.nNF = pnNota;
    ide.modelo = 55;
    ide.serie = pnSerie;
    ide.dEmi = relogio::agora();
    ide.dSaiEnt = relogio::agora();
    ide.hSaiEnt = relogio::agora();
    ide.tpNF = estado.tpnf == u"1" ? tnSaida : tnEntrada;
    ide.idDest = pDUF != estado.UF_Loja ? doInterestadual : doInterna;
    ide.tpEmis = teNormal;
    ide.cUF = grade::inteiro(Pcod_uf);
    ide.cMunFG = grade::inteiro(Pcod_uf + Pcod_mun);
    ide.tpImp = tiRetrato;
    ide.indFinal = pDTipoICMS == u"9" ? cfConsumidorFinal : cfNao;
    ide.indPres = estado.tipo_nf == u"I" ? pcNao : pcPresencial;
    ide.verProc = QStringLiteral("VelquorERP");

    const QString &tipo = estado.tipo_nf;
    if (tipo == u"D")
    {
        for (const QString &chave : estado.NfeRef)
            ide.NFref.New().refNFe = chave;
        ide.finNFe = fnDevolucao;
    }
    else if (tipo == u"E" || tipo == u"d")
    {
        ide.NFref.New().refNFe = edt_NFeReferenciada->text();
        ide.finNFe = tipo == u"E" ? fnNormal : fnDevolucao;
    }
    else if (tipo == u"I")
    {
        ide.NFref.New().refNFe = edt_NFeReferenciada->text();
        ide.finNFe = fnAjuste;
    }
    else
        ide.finNFe = fnNormal;
}

void TBaseNFe::montaEmitente(TNFe &nfe)
{
    TEmit &emitente = nfe.Emit;
    emitente.CNPJCPF = pCNPJ;
    emitente.IE = pInscricao;
    emitente.xNome = pRazao_Soc;
    emitente.xFant.clear();
    emitente.EnderEmit.fone = pFone;
    emitente.EnderEmit.CEP = grade::inteiro(Pcep);
    emitente.EnderEmit.xLgr = Pendereco;
    emitente.EnderEmit.nro = Pnumero;
    emitente.EnderEmit.xCpl = pComplemen;
    emitente.EnderEmit.xBairro = Pbairro;
    emitente.EnderEmit.cMun = grade::inteiro(Pcod_uf + Pcod_mun);
    emitente.EnderEmit.xMun = Pcidade;
    // Always the store's own state: an entry-return note is still issued by the store.
    emitente.EnderEmit.UF = estado.UF_Loja;
    emitente.EnderEmit.cPais = 1058;
    emitente.EnderEmit.xPais = QStringLiteral("BRASIL");
    emitente.IEST.clear();
    if (Public_Regime_Loja == u"1")
        emitente.CRT = crtSimplesNacional;
    else if (Public_Regime_Loja == u"2" || Public_Regime_Loja == u"3")
        emitente.CRT = crtRegimeNormal;
}

void TBaseNFe::montaDestinatario(TNFe &nfe)
{
    TDest &dest = nfe.Dest;
    // A person's CPF is the last 11 digits of the stored document; a company's CNPJ keeps its 14 digits, even one
    // that begins with zeros.
    QString documento = digitos(pDCNPJ);
    if (pDTipoCliente != u"0")
        documento = documento.right(11);
    pCNPJDestinatario = documento;
    dest.CNPJCPF = documento;
    dest.idEstrangeiro.clear();
    dest.xNome = PdRazao;
    dest.EnderDest.fone.clear();
    if (PDcep.trimmed().isEmpty())
        Mensagem(QStringLiteral("Informe o CEP do Destinatário"), QString());
    const QString cep = digitos(PDcep);
    dest.EnderDest.CEP = cep.isEmpty() ? 0 : grade::inteiro(cep);
    dest.EnderDest.xLgr = PDendereco;
    dest.EnderDest.nro = PDnumero;
    dest.EnderDest.xCpl = PDcomplemento;
    dest.EnderDest.xBairro = PDbairro;
    if ((PDcod_uf + PDcod_mun).trimmed().isEmpty())
        Mensagem(QStringLiteral("Informe o Código do Estado e Município do Destinatário"), QString());
    dest.EnderDest.cMun = grade::inteiro(PDcod_uf + PDcod_mun);
    dest.EnderDest.xMun = PDcidade;
    dest.EnderDest.UF = pDUF;
    dest.EnderDest.cPais = 1058;
    dest.EnderDest.xPais = QStringLiteral("BRASIL");
    if (pDIE.trimmed().size() < 3)
    {
        dest.indIEDest = inNaoContribuinte;
        pDIE.clear();
    }
    else
        dest.indIEDest = inContribuinte;
    dest.IE = pDIE;
}

void TBaseNFe::montaTotais(TNFe &nfe)
{
    TICMSTot &t = nfe.Total.ICMSTot;
    const QString &tipo = estado.tipo_nf;
    t.vBC = valor(edt_BaseIcms);
    t.vICMS = valor(edt_ValIcms);
    t.vICMSDeson = valor(edt_totDeson);
    t.vFCP = valor(edt_TotFecp);
    t.vBCST = valor(edt_BaseSt);
    t.vST = valor(edt_ValorSt);
    t.vFCPST = valor(edt_TotFecpST);
    t.vProd = valor(edt_TotProd);
    t.vFrete = valor(edt_Frete);
    t.vSeg = valor(edt_Seguro);
    t.vDesc = valor(edt_Desconto);
    t.vII = Money();
    t.vIPI = (tipo == u"D" || tipo == u"d") ? Money() : valor(edt_Ipi);
    t.vIPIDevol = m_ipiDevolvido;
    t.vPIS = valor(edt_TotPis);
    t.vCOFINS = valor(edt_TotCofins);
    t.vOutro = valor(edt_Encargos);
    t.vNF = valor(edt_TotalNota);
    t.vTotTrib = estado.TotalImpostoFederal + estado.TotalImpostoEstadual;
    t.vFCPUFDest = t.vICMSUFDest = t.vICMSUFRemet = Money();
    if (tipo == u"D" && Public_Regime_Loja == u"1")
        t.vICMSDeson = Money();
    if (tipo == u"I")
        t.vProd = t.vNF = Money();

    TIBSCBSTot &ibs = nfe.Total.IBSCBSTot;
    ibs.vBCIBSCBS = m_baseIbsCbs.toDouble();
    ibs.gIBS.vIBS = m_vIBS.toDouble();
    ibs.gIBS.gIBSUFTot.vIBSUF = m_vIBSUF.toDouble();
    ibs.gIBS.gIBSMunTot.vIBSMun = m_vIBSMun.toDouble();
    ibs.gCBS.vCBS = m_vCBS.toDouble();
}

void TBaseNFe::montaTransporte(TNFe &nfe)
{
    TTransp &transp = nfe.Transp;
    if (edt_CnpjTransp->text().trimmed().size() <= 8)
        transp.modFrete = mfSemFrete;
    else
    {
        transp.modFrete = digitos(edt_CnpjTransp->text()) == digitos(pCNPJ) ? mfContaEmitente : mfContaTerceiros;
        transp.Transporta.CNPJCPF = edt_CnpjTransp->text();
        transp.Transporta.xNome = edt_RazaoTransp->text();
        transp.Transporta.IE = edt_InscrTransp->text();
        transp.Transporta.xEnder = edt_EndeTransp->text();
        transp.Transporta.xMun = edt_MunTransp->text();
        transp.Transporta.UF = edt_UfTransp->text();
        const QString volumes = digitos(edt_QtdVol->text());
        if (!volumes.isEmpty() && volumes.toLongLong() != 0)
        {
            TVolCollectionItem &vol = transp.Vol.New();
            vol.qVol = grade::inteiro(volumes);
            vol.esp = edt_especie->text();
            vol.pesoL = valor(edt_Liq);
            vol.pesoB = valor(edt_Bruto);
        }
    }
    if (estado.tipo_nf == u"I")
        transp.modFrete = mfSemFrete;
}

void TBaseNFe::montaCobrancaPagamento(TNFe &nfe)
{
    const Money total = valor(edt_TotalNota);
    if (Public_Recebimento == 1)
        for (const auto &parcela : estado.Parc2)
        {
            nfe.Cobr.Fat.nFat = QString::number(pnNota);
            nfe.Cobr.Fat.vOrig = total;
            nfe.Cobr.Fat.vLiq = total;
            nfe.Cobr.Fat.vDesc = Money();
            TDupCollectionItem &dup = nfe.Cobr.Dup.New();
            dup.nDup = u'0' + parcela[0];
            dup.dVenc = QDateTime(TFuncGerais::Car_Dat(parcela[1]), QTime(0, 0));
            dup.vDup = grade::valor(parcela[2]);
        }

    TpagCollectionItem &pag = nfe.pag.New();
    const QString &tipo = estado.tipo_nf;
    if (tipo == u"D" || tipo == u"d" || tipo == u"p" || tipo == u"I" || estado.Parc2.empty())
    {
        pag.tPag = fpSemPagamento;
        pag.vPag = Money();
    }
    else
    {
        pag.tPag = fpCreditoLoja;
        pag.vPag = RoundABNT(total, 2);
    }
}
