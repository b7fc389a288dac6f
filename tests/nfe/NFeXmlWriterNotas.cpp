#include "NFeXmlWriterNotas.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace notas
{
namespace
{
const QString CnpjEmitente = QStringLiteral("12345678000195");
const QString CnpjCliente = QStringLiteral("11222333000181");
const QString Cpf = QStringLiteral("12345678909");
const QString GtinA = QStringLiteral("7891000315507");
const QString GtinB = QStringLiteral("7894900011517");

QDateTime quando(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

void identificacao(TNFe &nfe, int modelo, int nNF)
{
    TIde &ide = nfe.Ide;
    nfe.infNFe.Versao = 4.00;
    ide.cUF = 35;
    ide.cNF = 42540505;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = nNF;
    ide.dEmi = quando(2025, 3, 10, 14, 30);
    ide.tpNF = tnSaida;
    ide.idDest = doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
    ide.tpEmis = teNormal;
    ide.tpAmb = taProducao;
    ide.finNFe = fnNormal;
    ide.indFinal = cfConsumidorFinal;
    ide.indPres = pcPresencial;
    ide.indIntermed = iiOperacaoSemIntermediador;
    ide.procEmi = peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Velquor 1.0");
}

void emitente(TNFe &nfe, TpcnCRT crt)
{
    TEmit &e = nfe.Emit;
    e.CNPJCPF = QStringLiteral("12.345.678/0001-95");
    e.xNome = QStringLiteral("Mercado Exemplo Ltda");
    e.xFant = QStringLiteral("Mercado Exemplo");
    e.EnderEmit.xLgr = QStringLiteral("Rua das Flores");
    e.EnderEmit.nro = QStringLiteral("120");
    e.EnderEmit.xBairro = QStringLiteral("Centro");
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = QStringLiteral("São Paulo");
    e.EnderEmit.UF = QStringLiteral("SP");
    e.EnderEmit.CEP = 1310100;
    e.EnderEmit.fone = QStringLiteral("(11) 3333-4444");
    e.IE = QStringLiteral("110.042.490.114");
    e.CRT = crt;
}

TDetCollectionItem &item(TNFe &nfe, const QString &codigo, const QString &descricao, const char *quantidade,
                         double unitario, const char *total)
{
    TDetCollectionItem &det = nfe.Det.New();
    TProd &p = det.Prod;
    p.nItem = nfe.Det.Count();
    p.cProd = codigo;
    p.cEAN = GtinA;
    p.cEANTrib = GtinA;
    p.xProd = descricao;
    p.NCM = QStringLiteral("22021000");
    p.CFOP = QStringLiteral("5.102");
    p.uCom = QStringLiteral("UN");
    p.uTrib = QStringLiteral("UN");
    p.qCom = m(quantidade);
    p.qTrib = m(quantidade);
    p.vUnCom = unitario;
    p.vUnTrib = unitario;
    p.vProd = m(total);
    det.Imposto.ICMS.orig = oeNacional;
    return det;
}

void assinaturaFicticia(TNFe &nfe)
{
    nfe.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    nfe.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    nfe.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
}

void pisCofins(TDetCollectionItem &det, TCSTPis cst, TCSTCofins cstCofins, const char *base = "0")
{
    TPIS &pis = det.Imposto.PIS;
    TCOFINS &cofins = det.Imposto.COFINS;
    pis.CST = cst;
    cofins.CST = cstCofins;
    if (cst == pis01)
    {
        pis.vBC = cofins.vBC = m(base);
        pis.pPIS = m("1.65");
        pis.vPIS = (pis.vBC * m("0.0165")).rounded(2);
        cofins.pCOFINS = m("7.6");
        cofins.vCOFINS = (cofins.vBC * m("0.076")).rounded(2);
    }
}

// The ICMS totals as the issuing window adds them up from the items.
void somarTotais(TNFe &nfe)
{
    TICMSTot &t = nfe.Total.ICMSTot;
    t = TICMSTot();
    for (int i = 0; i < nfe.Det.Count(); ++i)
    {
        const TDetCollectionItem &det = nfe.Det[i];
        const TProd &p = det.Prod;
        const TImposto &imp = det.Imposto;
        const TICMS &c = imp.ICMS;
        t.vBC += c.vBC;
        t.vICMS += c.vICMS;
        t.vICMSDeson += c.vICMSDeson;
        t.vFCP += c.vFCP;
        t.vBCST += c.vBCST;
        t.vST += c.vICMSST;
        t.vFCPST += c.vFCPST;
        t.vFCPSTRet += c.vFCPSTRet;
        t.qBCMonoRet += c.qBCMonoRet;
        t.vICMSMonoRet += c.vICMSMonoRet;
        t.vFCPUFDest += imp.ICMSUFDest.vFCPUFDest;
        t.vICMSUFDest += imp.ICMSUFDest.vICMSUFDest;
        t.vICMSUFRemet += imp.ICMSUFDest.vICMSUFRemet;
        if (p.IndTot == itSomaTotalNFe)
            t.vProd += p.vProd;
        t.vFrete += p.vFrete;
        t.vSeg += p.vSeg;
        t.vDesc += p.vDesc;
        t.vOutro += p.vOutro;
        t.vII += imp.II.vII;
        t.vIPI += imp.IPI.vIPI;
        t.vIPIDevol += det.vIPIDevol;
        t.vPIS += imp.PIS.vPIS;
        t.vCOFINS += imp.COFINS.vCOFINS;
        t.vTotTrib += imp.vTotTrib;
    }
    t.vNF = t.vProd - t.vDesc + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI + t.vIPIDevol;
}

void pagamento(TNFe &nfe, TpcnFormaPagamento forma, Money valor, TpcnIndicadorPagamento ind = ipVista)
{
    TpagCollectionItem &p = nfe.pag.New();
    p.indPag = ind;
    p.tPag = forma;
    p.vPag = valor;
}

void responsavelTecnico(TNFe &nfe)
{
    TinfRespTec &r = nfe.infRespTec;
    r.CNPJ = QStringLiteral("55.666.777/0001-81");
    r.xContato = QStringLiteral("Suporte Velquor");
    r.email = QStringLiteral("suporte@velquor.com.br");
    r.fone = QStringLiteral("1140028922");
}
} // namespace

Money m(const char *text)
{
    return *Money::fromString(QString::fromLatin1(text));
}

void Normal(TNFe &nfe)
{
    identificacao(nfe, 55, 1234);
    nfe.Ide.natOp = QStringLiteral("VENDA <ATACADO> & VAREJO");
    nfe.Ide.dSaiEnt = quando(2025, 3, 10, 16, 0);
    nfe.Ide.dPrevEntrega = quando(2025, 3, 12);
    TNFrefCollectionItem &ref = nfe.Ide.NFref.New();
    ref.refNFe = DOVaDFeUtil::GerarChaveAcesso(35, quando(2025, 2, 1), CnpjCliente, 1, 77, 1, 87654321, 55);
    nfe.Ide.NFref.New().RefECF = {ECFModRef2D, QStringLiteral("1"), QStringLiteral("4567")};
    emitente(nfe, crtRegimeNormal);
    nfe.Emit.IM = QStringLiteral("12345");
    nfe.Emit.CNAE = QStringLiteral("4711302");

    TDest &d = nfe.Dest;
    d.CNPJCPF = CnpjCliente;
    d.xNome = QStringLiteral("Cliente & Filhos <Atacado> \"Sul\"");
    d.EnderDest.xLgr = QStringLiteral("Av. Brasil");
    d.EnderDest.nro = QStringLiteral("1000");
    d.EnderDest.xCpl = QStringLiteral("Bloco B");
    d.EnderDest.xBairro = QStringLiteral("Jardim América");
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = QStringLiteral("São Paulo");
    d.EnderDest.UF = QStringLiteral("SP");
    d.EnderDest.CEP = 1430000;
    d.EnderDest.fone = QStringLiteral("11 98888-7777");
    d.indIEDest = inContribuinte;
    d.IE = QStringLiteral("110042490114");
    d.Email = QStringLiteral("compras@cliente.com.br");

    TEntrega &ent = nfe.Entrega;
    ent.CNPJCPF = Cpf;
    ent.xNome = QStringLiteral("Maria da Silva");
    ent.xLgr = QStringLiteral("Rua do Porto");
    ent.nro = QStringLiteral("5");
    ent.xBairro = QStringLiteral("Vila Nova");
    ent.cMun = 3304557;
    ent.xMun = QStringLiteral("Rio de Janeiro");
    ent.UF = QStringLiteral("RJ");
    ent.CEP = 20000000;
    ent.cPais = 1058;
    ent.xPais = QStringLiteral("BRASIL");

    nfe.autXML.New().CNPJCPF = QStringLiteral("99887766000105");
    nfe.autXML.New().CNPJCPF = QStringLiteral("987.654.321-00");

    {
        TDetCollectionItem &det = item(nfe, QStringLiteral("001"), QStringLiteral("Refrigerante 2L"), "2", 5.5, "11");
        det.Prod.CEST = QStringLiteral("03.007.00");
        det.Prod.indEscala = ieRelevante;
        det.Prod.vDesc = m("1");
        det.Prod.xPed = QStringLiteral("PED-77");
        det.Prod.nItemPed = QStringLiteral("1");
        det.infAdProd = QStringLiteral("Garrafa retornável\r\nTroca no balcão");
        det.Imposto.vTotTrib = m("3.25");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst00;
        c.modBC = dbiValorOperacao;
        c.vBC = m("10");
        c.pICMS = m("18");
        c.vICMS = m("1.8");
        c.pFCP = m("2");
        c.vFCP = m("0.2");
    }
    {
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("002"), QStringLiteral("Cerveja lata 350ml"), "12", 3.199, "38.39");
        det.Prod.cEAN = GtinB;
        det.Prod.cEANTrib = GtinB;
        det.Prod.NCM = QStringLiteral("22030000");
        det.Prod.CFOP = QStringLiteral("5401");
        TICMS &c = det.Imposto.ICMS;
        c.orig = oeEstrangeiraAdquiridaBrasil;
        c.CST = cst10;
        c.modBC = dbiValorOperacao;
        c.vBC = m("38.39");
        c.pICMS = m("18");
        c.vICMS = m("6.91");
        c.modBCST = dbisMargemValorAgregado;
        c.pMVAST = m("70");
        c.vBCST = m("65.26");
        c.pICMSST = m("18");
        c.vICMSST = m("4.84");
        c.vBCFCPST = m("65.26");
        c.pFCPST = m("2");
        c.vFCPST = m("1.31");
    }
    {
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("003"), QStringLiteral("Dipirona 500mg"), "1", 12.9, "12.90");
        det.Prod.cEAN = QString();
        det.Prod.cEANTrib = QString();
        det.Prod.NCM = QStringLiteral("30049099");
        det.Prod.CFOP = QStringLiteral("5405");
        TRastroCollectionItem &r = det.Prod.rastro.New();
        r.nLote = QStringLiteral("L2025-03");
        r.qLote = m("10");
        r.dFab = quando(2025, 1, 15);
        r.dVal = quando(2027, 1, 15);
        TMedCollectionItem &med = det.Prod.med.New();
        med.cProdANVISA = QStringLiteral("1234567890123");
        med.vPMC = m("15.99");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst60;
        c.vBCSTRet = m("10.5");
        c.pST = m("18");
        c.vICMSSubstituto = m("1.1");
        c.vICMSSTRet = m("0.79");
    }
    {
        TDetCollectionItem &det = item(nfe, QStringLiteral("004"), QStringLiteral("Arroz tipo 1 5kg"), "3", 22.0, "66");
        det.Prod.NCM = QStringLiteral("10063021");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst20;
        c.modBC = dbiValorOperacao;
        c.pRedBC = m("61.11");
        c.vBC = m("25.67");
        c.pICMS = m("18");
        c.vICMS = m("4.62");
        c.vICMSDeson = m("7.26");
        c.motDesICMS = mdiOutros;
        c.indDeduzDeson = tieNao;
    }
    pisCofins(nfe.Det[0], pis01, cof01, "10");
    pisCofins(nfe.Det[1], pis04, cof04);
    pisCofins(nfe.Det[2], pis04, cof04);
    pisCofins(nfe.Det[3], pis06, cof06);
    somarTotais(nfe);

    TTransp &t = nfe.Transp;
    t.modFrete = mfContaEmitente;
    t.Transporta.CNPJCPF = QStringLiteral("33444555000181");
    t.Transporta.xNome = QStringLiteral("Transportes Rápidos Ltda");
    t.Transporta.IE = QStringLiteral("110.042.490.114");
    t.Transporta.xEnder = QStringLiteral("Rua do Frete, 50");
    t.Transporta.xMun = QStringLiteral("São Paulo");
    t.Transporta.UF = QStringLiteral("SP");
    t.veicTransp = {QStringLiteral("ABC1D23"), QStringLiteral("SP"), QStringLiteral("12345678")};
    TVolCollectionItem &vol = t.Vol.New();
    vol.qVol = 2;
    vol.esp = QStringLiteral("CAIXA");
    vol.marca = QStringLiteral("EXEMPLO");
    vol.pesoL = m("31.5");
    vol.pesoB = m("33.125");

    const Money total = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat = {QStringLiteral("1234"), total, Money(), total};
    const Money metade = (total * m("0.5")).rounded(2);
    nfe.Cobr.Dup.New() = {QStringLiteral("001"), quando(2025, 4, 9), metade};
    nfe.Cobr.Dup.New() = {QStringLiteral("002"), quando(2025, 5, 9), total - metade};
    pagamento(nfe, fpBoletoBancario, total, ipPrazo);

    nfe.InfAdic.infCpl = QStringLiteral("Pedido PED-77. Entrega agendada.");
    TobsContCollectionItem &obs = nfe.InfAdic.obsCont.New();
    obs.xCampo = QStringLiteral("Vendedor");
    obs.xTexto = QStringLiteral("Carlos");
    responsavelTecnico(nfe);
    assinaturaFicticia(nfe);
}

void NFCeSimples(TNFe &nfe)
{
    identificacao(nfe, 65, 501);
    nfe.Ide.tpAmb = taHomologacao;
    emitente(nfe, crtSimplesNacional);
    nfe.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
    nfe.Dest.indIEDest = inNaoContribuinte;
    {
        TDetCollectionItem &det = item(nfe, QStringLiteral("10"), QStringLiteral("Pão francês"), "0.512", 14.9, "7.63");
        det.Prod.uCom = QStringLiteral("KG");
        det.Prod.uTrib = QStringLiteral("KG");
        det.Prod.cEAN = QStringLiteral("SEM GTIN");
        det.Prod.cEANTrib = QStringLiteral("SEM GTIN");
        det.Prod.NCM = QStringLiteral("19059090");
        det.Imposto.ICMS.CSOSN = csosn102;
    }
    {
        TDetCollectionItem &det = item(nfe, QStringLiteral("11"), QStringLiteral("Água mineral"), "6", 2.5, "15");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst60; // ignored: the Simples Nacional form follows the CSOSN
        c.CSOSN = csosn500;
        c.vBCSTRet = m("15.6");
        c.pST = m("18");
        c.vICMSSubstituto = m("1.2");
        c.vICMSSTRet = m("1.61");
    }
    // An NFC-e leaves out a zero PIS of CST 01 but writes one of CST 49.
    pisCofins(nfe.Det[1], pis49, cof49);
    somarTotais(nfe);
    nfe.Transp.modFrete = mfSemFrete;
    pagamento(nfe, fpDinheiro, m("20"));
    TpagCollectionItem &cartao = nfe.pag.New();
    cartao.tPag = fpCartaoDebito;
    cartao.vPag = m("10");
    cartao.tpIntegra = tiPagNaoIntegrado;
    cartao.tBand = bcMasterCard;
    cartao.cAut = QStringLiteral("A1B2C3");
    nfe.pag.vTroco = m("7.37");
    nfe.InfAdic.infCpl = QStringLiteral("Trib aprox R$ 2,10 Federal e R$ 3,05 Estadual");
    responsavelTecnico(nfe);
    // The first QR-code form, whose text is written as a CDATA section.
    nfe.infNFeSupl.qrCode = QStringLiteral(
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?chNFe=35250312345678000195650010000005011425405051"
        "&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi=323032352d30332d31305431343a33303a30302d30333a3030"
        "&vNF=22.63&vICMS=0.00&digVal=6f4a2b3c6f4a2b3c6f4a2b3c6f4a2b3c6f4a2b3c6f4a2b3c6f4a2b3c"
        "&cIdToken=000001&cHashQRCode=0123456789abcdef0123456789abcdef01234567");
    nfe.infNFeSupl.urlChave = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    assinaturaFicticia(nfe);
}

void ProdutosEspeciais(TNFe &nfe)
{
    identificacao(nfe, 55, 90210);
    nfe.Ide.natOp = QStringLiteral("VENDA PARA O EXTERIOR");
    nfe.Ide.idDest = doExterior;
    nfe.Ide.indFinal = cfNao;
    nfe.Ide.indPres = pcNao;
    emitente(nfe, crtRegimeNormal);

    TDest &d = nfe.Dest;
    d.idEstrangeiro = QStringLiteral("AR-30712345");
    d.xNome = QStringLiteral("Importadora del Sur S.A.");
    d.EnderDest.xLgr = QStringLiteral("Avenida Corrientes");
    d.EnderDest.nro = QStringLiteral("1500");
    d.EnderDest.xBairro = QStringLiteral("San Nicolas");
    d.EnderDest.cMun = 0;
    d.EnderDest.xMun = QStringLiteral("Buenos Aires");
    d.EnderDest.UF = QStringLiteral("BA");
    d.EnderDest.cPais = 639;
    d.EnderDest.xPais = QStringLiteral("ARGENTINA");
    d.indIEDest = inNaoContribuinte;

    TRetirada &ret = nfe.Retirada;
    ret.CNPJCPF = CnpjEmitente;
    ret.xLgr = QStringLiteral("Rodovia dos Bandeirantes km 20");
    ret.nro = QStringLiteral("S/N");
    ret.xBairro = QStringLiteral("Distrito Industrial");
    ret.cMun = 3509502;
    ret.xMun = QStringLiteral("Campinas");
    ret.UF = QStringLiteral("SP");

    {
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("V1"), QStringLiteral("Automóvel 1.0 flex"), "1", 65000.0, "65000");
        det.Prod.NCM = QStringLiteral("87032100");
        det.Prod.CFOP = QStringLiteral("7101");
        det.Prod.NVE.New().NVE = QStringLiteral("AA0001");
        TDICollectionItem &di = det.Prod.DI.New();
        di.nDi = QStringLiteral("2512345678");
        di.dDi = quando(2025, 2, 20);
        di.xLocDesemb = QStringLiteral("Porto de Santos");
        di.UFDesemb = QStringLiteral("SP");
        di.dDesemb = quando(2025, 2, 22);
        di.tpViaTransp = tvMaritima;
        di.tpIntermedio = tiContaPropria;
        di.cExportador = QStringLiteral("EXP-01");
        TAdiCollectionItem &adi = di.adi.New();
        adi.nAdicao = 1;
        adi.nSeqAdi = 1;
        adi.cFabricante = QStringLiteral("FAB-9");
        TveicProd &v = det.Prod.veicProd;
        v.tpOP = toVendaConcessionaria;
        v.chassi = QStringLiteral("9BWZZZ377VT004251");
        v.cCor = QStringLiteral("01");
        v.xCor = QStringLiteral("PRATA");
        v.pot = QStringLiteral("77");
        v.Cilin = QStringLiteral("0999");
        v.pesoL = QStringLiteral("1.0000");
        v.pesoB = QStringLiteral("1.4000");
        v.nSerie = QStringLiteral("123");
        v.tpComb = QStringLiteral("16");
        v.nMotor = QStringLiteral("MTR123");
        v.CMT = QStringLiteral("1.5000000");
        v.dist = QStringLiteral("2.50");
        v.anoMod = 2025;
        v.anoFab = 2024;
        v.tpPint = QStringLiteral("M");
        v.tpVeic = 6;
        v.espVeic = 1;
        v.VIN = QStringLiteral("N");
        v.condVeic = cvAcabado;
        v.cMod = QStringLiteral("123456");
        v.cCorDENATRAN = QStringLiteral("10");
        v.lota = 5;
        v.tpRest = 0;
        det.Imposto.ICMS.CST = cst41;
    }
    {
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("C1"), QStringLiteral("Gasolina comum"), "40", 6.19, "247.6");
        det.Prod.cEAN = QStringLiteral("SEM GTIN");
        det.Prod.cEANTrib = QStringLiteral("SEM GTIN");
        det.Prod.NCM = QStringLiteral("27101259");
        det.Prod.uCom = QStringLiteral("L");
        det.Prod.uTrib = QStringLiteral("L");
        det.Prod.CFOP = QStringLiteral("7102");
        TComb &comb = det.Prod.comb;
        comb.cProdANP = 320102001;
        comb.descANP = QStringLiteral("GASOLINA C COMUM");
        comb.UFcons = QStringLiteral("SP");
        comb.encerrante = {3, 1, 2, m("1000.5"), m("1040.5")};
        comb.pBio = m("27");
        TorigCombCollectionItem &o = comb.origComb.New();
        o.indImport = iiNacional;
        o.cUFOrig = 35;
        o.pOrig = m("100");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst61;
        c.qBCMonoRet = m("40");
        c.adRemICMSRet = m("1.47");
        c.vICMSMonoRet = m("58.8");
    }
    {
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("A1"), QStringLiteral("Pistola de sinalização"), "1", 890.0, "890");
        det.Prod.NCM = QStringLiteral("93040000");
        det.Prod.CFOP = QStringLiteral("7101");
        TArmaCollectionItem &a = det.Prod.arma.New();
        a.tpArma = taUsoPermitido;
        a.nSerie = QStringLiteral("SN-443");
        a.nCano = QStringLiteral("CN-443");
        a.descr = QStringLiteral("Pistola de sinalização náutica, calibre 12");
        det.Imposto.ICMS.CST = cst41;
    }
    for (int i = 0; i < nfe.Det.Count(); ++i)
        pisCofins(nfe.Det[i], pis08, cof08);
    somarTotais(nfe);

    TTransp &t = nfe.Transp;
    t.modFrete = mfContaEmitente;
    t.Transporta.CNPJCPF = QStringLiteral("33444555000181");
    t.Transporta.xNome = QStringLiteral("Transportes Rápidos Ltda");
    t.Transporta.IE = QStringLiteral("ISENTO");
    t.Transporta.UF = QStringLiteral("SP");
    t.veicTransp = {QStringLiteral("CAR2E45"), QStringLiteral("SP"), QString()};
    t.Reboque.New() = {QStringLiteral("REB3F67"), QStringLiteral("SP"), QStringLiteral("99887766")};
    TVolCollectionItem &vol = t.Vol.New();
    vol.qVol = 1;
    vol.esp = QStringLiteral("CONTEINER");
    vol.nVol = QStringLiteral("MSCU1234567");
    vol.pesoB = m("1650.5");
    vol.Lacres.New().nLacre = QStringLiteral("LAC-0001");
    vol.Lacres.New().nLacre = QStringLiteral("LAC-0002");

    pagamento(nfe, fpSemPagamento, Money());
    nfe.exporta.UFSaidaPais = QStringLiteral("SP");
    nfe.exporta.xLocExporta = QStringLiteral("Porto de Santos");
    nfe.exporta.xLocDespacho = QStringLiteral("Recinto Alfandegado Santos");
    nfe.compra.xPed = QStringLiteral("PO-2025-118");
    nfe.compra.xCont = QStringLiteral("CT-77");
    nfe.InfAdic.infAdFisco = QStringLiteral("Exportação direta; RE dispensado.");
    TobsFiscoCollectionItem &obs = nfe.InfAdic.obsFisco.New();
    obs.xCampo = QStringLiteral("DU-E");
    obs.xTexto = QStringLiteral("25BR0001234567");
    TprocRefCollectionItem &proc = nfe.InfAdic.procRef.New();
    proc.nProc = QStringLiteral("2025/000123-4");
    proc.indProc = ipSecexRFB;
    proc.tpAto = taRegimeEspecial;
    responsavelTecnico(nfe);
    assinaturaFicticia(nfe);
}

void UmItem(TNFe &nfe)
{
    identificacao(nfe, 55, 1);
    emitente(nfe, crtRegimeNormal);
    TDest &d = nfe.Dest;
    d.CNPJCPF = CnpjCliente;
    d.xNome = QStringLiteral("Cliente");
    d.EnderDest.xLgr = QStringLiteral("Rua B");
    d.EnderDest.nro = QStringLiteral("10");
    d.EnderDest.xBairro = QStringLiteral("Centro");
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = QStringLiteral("Sao Paulo");
    d.EnderDest.UF = QStringLiteral("SP");
    d.indIEDest = inNaoContribuinte;
    item(nfe, QStringLiteral("1"), QStringLiteral("Produto"), "1", 10.0, "10").Imposto.ICMS.CST = cst41;
}

void IPIeST(TNFe &nfe)
{
    identificacao(nfe, 55, 5501);
    nfe.Ide.natOp = QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO");
    nfe.Ide.idDest = doInterestadual;
    nfe.Ide.indFinal = cfNao;
    nfe.Ide.indPres = pcTeleatendimento;
    nfe.Ide.dSaiEnt = quando(2025, 3, 11, 8, 0);
    emitente(nfe, crtRegimeNormal);
    nfe.Emit.IEST = QStringLiteral("81234574");

    TDest &d = nfe.Dest;
    d.CNPJCPF = CnpjCliente;
    d.xNome = QStringLiteral("Depósito Carioca Ltda");
    d.EnderDest.xLgr = QStringLiteral("Rua da Alfândega");
    d.EnderDest.nro = QStringLiteral("88");
    d.EnderDest.xBairro = QStringLiteral("Centro");
    d.EnderDest.cMun = 3304557;
    d.EnderDest.xMun = QStringLiteral("Rio de Janeiro");
    d.EnderDest.UF = QStringLiteral("RJ");
    d.EnderDest.CEP = 20010000;
    d.indIEDest = inContribuinte;
    d.IE = QStringLiteral("81234566");

    const auto comST = [](TICMS &c, const char *vBC, const char *vICMS, const char *vBCST, const char *vICMSST)
    {
        c.CST = cst10;
        c.modBC = dbiValorOperacao;
        c.vBC = m(vBC);
        c.pICMS = m("12");
        c.vICMS = m(vICMS);
        c.modBCST = dbisMargemValorAgregado;
        c.pMVAST = m("35");
        c.vBCST = m(vBCST);
        c.pICMSST = m("20");
        c.vICMSST = m(vICMSST);
    };
    {
        // Taxed by rate; the ST base includes the IPI.
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("T18"), QStringLiteral("Tinta acrílica 18L"), "2", 150.0, "300");
        det.Prod.NCM = QStringLiteral("32091010");
        det.Prod.CFOP = QStringLiteral("6401");
        det.Prod.CEST = QStringLiteral("2400200");
        TIPI &ipi = det.Imposto.IPI;
        ipi.cEnq = QStringLiteral("999");
        ipi.CST = ipi50;
        ipi.vBC = m("300");
        ipi.pIPI = m("5");
        ipi.vIPI = m("15");
        comST(det.Imposto.ICMS, "300", "36", "425.25", "49.05");
        pisCofins(det, pis01, cof01, "300");
    }
    {
        // Taxed by unit, with the legal code left for the writer to fill.
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("C600"), QStringLiteral("Cerveja garrafa 600ml"), "24", 6.5, "156");
        det.Prod.cEAN = GtinB;
        det.Prod.cEANTrib = GtinB;
        det.Prod.NCM = QStringLiteral("22030000");
        det.Prod.CFOP = QStringLiteral("6401");
        det.Prod.CEST = QStringLiteral("0302100");
        TIPI &ipi = det.Imposto.IPI;
        ipi.CST = ipi50;
        ipi.qUnid = m("14.4");
        ipi.vUnid = m("0.2");
        ipi.vIPI = m("2.88");
        comST(det.Imposto.ICMS, "156", "18.72", "214.49", "24.18");
        det.Imposto.PIS.CST = pis04;
        det.Imposto.COFINS.CST = cof04;
        det.Imposto.PISST = {m("156"), m("1.65"), Money(), Money(), m("2.57"), ispPISSTNaoCompoe};
        det.Imposto.COFINSST.vBC = m("156");
        det.Imposto.COFINSST.pCOFINS = m("7.6");
        det.Imposto.COFINSST.vCOFINS = m("11.86");
        det.Imposto.COFINSST.indSomaCOFINSST = iscCOFINSSTNaoCompoe;
    }
    {
        // Not taxed by IPI: only the situation code.
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("P10"), QStringLiteral("Parafuso sextavado 10mm"), "500", 0.18, "90");
        det.Prod.NCM = QStringLiteral("73181500");
        det.Prod.CFOP = QStringLiteral("6101");
        det.Prod.uCom = QStringLiteral("PC");
        det.Prod.uTrib = QStringLiteral("PC");
        det.Imposto.IPI.cEnq = QStringLiteral("301");
        det.Imposto.IPI.CST = ipi53;
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst00;
        c.modBC = dbiValorOperacao;
        c.vBC = m("90");
        c.pICMS = m("12");
        c.vICMS = m("10.8");
        pisCofins(det, pis01, cof01, "90");
    }
    somarTotais(nfe);

    TTransp &t = nfe.Transp;
    t.modFrete = mfContaDestinatario;
    t.Transporta.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Transporta.xNome = QStringLiteral("José Motorista Autônomo");
    t.Transporta.IE = QStringLiteral("ISENTO");
    t.Transporta.xMun = QStringLiteral("Campinas");
    t.Transporta.UF = QStringLiteral("SP");
    t.retTransp = {m("120"), m("120"), m("12"), m("14.4"), QStringLiteral("5.353"), 3509502};
    t.veicTransp = {QStringLiteral("DEF4G56"), QStringLiteral("SP"), QString()};
    TVolCollectionItem &vol = t.Vol.New();
    vol.qVol = 27;
    vol.esp = QStringLiteral("VOLUMES");
    vol.pesoL = m("402.5");
    vol.pesoB = m("420");
    vol.Lacres.New().nLacre = QStringLiteral("000123");

    const Money total = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat = {QStringLiteral("5501"), total, Money(), total};
    nfe.Cobr.Dup.New() = {QStringLiteral("001"), quando(2025, 4, 10), m("200")};
    nfe.Cobr.Dup.New() = {QStringLiteral("002"), quando(2025, 5, 10), m("200")};
    nfe.Cobr.Dup.New() = {QStringLiteral("003"), quando(2025, 6, 9), total - m("400")};
    pagamento(nfe, fpDuplicataMercantil, total, ipPrazo);
    nfe.InfAdic.infAdFisco = QStringLiteral("ICMS ST recolhido conforme Protocolo ICMS 11/91.");
    responsavelTecnico(nfe);
    assinaturaFicticia(nfe);
}

void IBSCBS(TNFe &nfe)
{
    identificacao(nfe, 55, 2026);
    nfe.Ide.natOp = QStringLiteral("VENDA PELA INTERNET");
    nfe.Ide.dEmi = quando(2026, 1, 15, 10, 0);
    nfe.Ide.indPres = pcInternet;
    nfe.Ide.indIntermed = iiOperacaoComIntermediador;
    nfe.Ide.cMunFGIBS = 3550308;
    emitente(nfe, crtRegimeNormal);
    nfe.Dest.CNPJCPF = Cpf;
    nfe.Dest.xNome = QStringLiteral("Ana Consumidora");
    nfe.Dest.EnderDest.xLgr = QStringLiteral("Rua Azul");
    nfe.Dest.EnderDest.nro = QStringLiteral("7");
    nfe.Dest.EnderDest.xBairro = QStringLiteral("Moema");
    nfe.Dest.EnderDest.cMun = 3550308;
    nfe.Dest.EnderDest.xMun = QStringLiteral("São Paulo");
    nfe.Dest.EnderDest.UF = QStringLiteral("SP");
    nfe.Dest.indIEDest = inNaoContribuinte;

    const auto icms = [](TDetCollectionItem &det, const char *base)
    {
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst00;
        c.modBC = dbiValorOperacao;
        c.vBC = m(base);
        c.pICMS = m("18");
        c.vICMS = (c.vBC * m("0.18")).rounded(2);
        pisCofins(det, pis01, cof01, base);
    };
    const auto ibscbs = [](TIBSCBS &g, TCSTIBSCBS cst, const char *classe, double base)
    {
        g.CST = cst;
        g.cClassTrib = QString::fromLatin1(classe);
        g.gIBSCBS.vBC = base;
        g.gIBSCBS.gIBSUF.pIBSUF = 0.1;
        g.gIBSCBS.gIBSUF.vIBSUF = base * 0.001;
        g.gIBSCBS.gIBSMun.pIBSMun = 0;
        g.gIBSCBS.vIBS = base * 0.001;
        g.gIBSCBS.gCBS.pCBS = 0.9;
        g.gIBSCBS.gCBS.vCBS = base * 0.009;
    };
    {
        TDetCollectionItem &det = item(nfe, QStringLiteral("F1"), QStringLiteral("Fone de ouvido"), "2", 150.0, "300");
        det.Prod.NCM = QStringLiteral("85183000");
        icms(det, "300");
        ibscbs(det.Imposto.IBSCBS, cst000, "000001", 300);
        det.vItem = m("300");
    }
    {
        // A reduced rate: 60% off both taxes.
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("H2"), QStringLiteral("Sabonete hipoalergênico"), "10", 4.0, "40");
        det.Prod.NCM = QStringLiteral("34011190");
        icms(det, "40");
        TIBSCBS &g = det.Imposto.IBSCBS;
        ibscbs(g, cst200, "200034", 40);
        g.gIBSCBS.gIBSUF.gRed = {60, 0.04};
        g.gIBSCBS.gIBSUF.vIBSUF = 0.02;
        g.gIBSCBS.gIBSMun.gRed = {60, 0};
        g.gIBSCBS.vIBS = 0.02;
        g.gIBSCBS.gCBS.gRed = {60, 0.36};
        g.gIBSCBS.gCBS.vCBS = 0.14;
        det.vItem = m("40");
    }
    {
        // A drink with the selective tax.
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("R3"), QStringLiteral("Refrigerante lata 350ml"), "12", 4.5, "54");
        icms(det, "54");
        TgIS &is = det.Imposto.ISel;
        is = {QStringLiteral("000"), QStringLiteral("000001"), 54, 10, 0, QString(), 0, 5.4};
        ibscbs(det.Imposto.IBSCBS, cst000, "000001", 54);
        det.vItem = m("59.4");
    }
    {
        // Immune: only the code and the class.
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("L4"), QStringLiteral("Livro de receitas"), "1", 89.9, "89.9");
        det.Prod.NCM = QStringLiteral("49019900");
        det.Imposto.ICMS.CST = cst40;
        pisCofins(det, pis06, cof06);
        det.Imposto.IBSCBS.CST = cst410;
        det.Imposto.IBSCBS.cClassTrib = QStringLiteral("410004");
        det.vItem = m("89.9");
    }
    somarTotais(nfe);
    TIBSCBSTot &tot = nfe.Total.IBSCBSTot;
    tot.vBCIBSCBS = 394;
    tot.gIBS.gIBSUFTot.vIBSUF = 0.37;
    tot.gIBS.vIBS = 0.37;
    tot.gCBS.vCBS = 3.33;
    nfe.Total.ISTot.vIS = 5.4;
    nfe.Total.vNFTot = nfe.Total.ICMSTot.vNF.toDouble() + 5.4;

    nfe.Transp.modFrete = mfContaEmitente;
    TpagCollectionItem &pix = nfe.pag.New();
    pix.indPag = ipVista;
    pix.tPag = fpPagamentoInstantaneo;
    // the payments add up to vNF; vNFTot (with the taxes charged apart) is no amount paid
    pix.vPag = nfe.Total.ICMSTot.vNF;
    pix.tpIntegra = tiPagIntegrado;
    pix.CNPJ = QStringLiteral("77888999000181");
    pix.tBand = bcOutros;
    pix.cAut = QStringLiteral("E2E00000000202601151000ABCDEF");
    nfe.infIntermed.CNPJ = QStringLiteral("77888999000181");
    nfe.infIntermed.idCadIntTran = QStringLiteral("loja-exemplo");
    responsavelTecnico(nfe);
    assinaturaFicticia(nfe);
}

void GruposDe2025(TNFe &nfe)
{
    IBSCBS(nfe);
    // The export's vehicle, fuel and arms items join the sale's.
    TNFe especiais;
    ProdutosEspeciais(especiais);
    for (int i = 0; i < especiais.Det.Count(); ++i)
    {
        TDetCollectionItem &det = nfe.Det.New();
        det = especiais.Det[i];
        det.Prod.nItem = nfe.Det.Count();
    }
    // the joined items count in the ICMS totals, and the payment follows the note's total
    somarTotais(nfe);
    nfe.Total.vNFTot = nfe.Total.ICMSTot.vNF.toDouble() + 5.4;
    nfe.pag[0].vPag = nfe.Total.ICMSTot.vNF;
    TProd &prod = nfe.Det[0].Prod;
    prod.infProdNFF.cProdFisco = QStringLiteral("12345678901234");
    prod.infProdNFF.cOperNFF = QStringLiteral("7");
    prod.infProdEmb.xEmb = QStringLiteral("CAIXA");
    prod.infProdEmb.qVolEmb = m("12");
    prod.infProdEmb.uEmb = QStringLiteral("UN");
    for (int i = 0; i < nfe.Det.Count(); ++i)
        if (!nfe.Det[i].Imposto.ISel.CSTIS.isEmpty())
            nfe.Det[i].Imposto.ISel.pISEspec = 1.5;
    nfe.Total.retTrib.vRetPIS = m("1.10");
    nfe.Total.retTrib.vRetCOFINS = m("5.06");
    nfe.exporta = especiais.exporta;
    nfe.compra = especiais.compra;
    nfe.cana.safra = QStringLiteral("2025/2026");
    nfe.cana.ref = QStringLiteral("01/2026");
    TForDiaCollectionItem &dia = nfe.cana.fordia.New();
    dia.dia = 5;
    dia.qtde = m("10.5");
    nfe.cana.qTotMes = 10.5;
    nfe.cana.qTotAnt = 100;
    nfe.cana.qTotGer = 110.5;
    TDeducCollectionItem &deducao = nfe.cana.deduc.New();
    deducao.xDed = QStringLiteral("Taxa");
    deducao.vDed = m("2.00");
    nfe.cana.vFor = m("50.00");
    nfe.cana.vTotDed = m("2.00");
    nfe.cana.vLiqFor = m("48.00");
    TdefensivoCollectionItem &defensivo = nfe.agropecuario.defensivo.New();
    defensivo.nReceituario = QStringLiteral("REC-1");
    defensivo.CPFRespTec = Cpf;
}

void Monofasia2025(TNFe &nfe)
{
    identificacao(nfe, 55, 3105);
    nfe.Ide.natOp = QStringLiteral("VENDA DE COMBUSTIVEL");
    nfe.Ide.dEmi = quando(2026, 2, 3, 8, 15);
    nfe.Ide.indFinal = cfNao;
    nfe.Ide.cMunFGIBS = 3550308;
    emitente(nfe, crtRegimeNormal);
    TDest &d = nfe.Dest;
    d.CNPJCPF = CnpjCliente;
    d.xNome = QStringLiteral("Transportadora Rodovia Ltda");
    d.EnderDest.xLgr = QStringLiteral("Rod. Anhanguera");
    d.EnderDest.nro = QStringLiteral("km 25");
    d.EnderDest.xBairro = QStringLiteral("Perus");
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = QStringLiteral("São Paulo");
    d.EnderDest.UF = QStringLiteral("SP");
    d.EnderDest.CEP = 5201000;
    d.indIEDest = inContribuinte;
    d.IE = QStringLiteral("110042490114");

    // Fuel with ICMS retained before; IBS and CBS charged once, by litre, in the single groups.
    const auto combustivel = [&nfe](const char *codigo, const char *descricao, int anp, const char *descANP,
                                    const char *litros, double preco, const char *total,
                                    const char *icmsPorLitro) -> TgIBSCBSMono &
    {
        TDetCollectionItem &det = item(nfe, QString::fromLatin1(codigo), QString::fromUtf8(descricao), litros, preco,
                                       total);
        det.Prod.cEAN = det.Prod.cEANTrib = QStringLiteral("SEM GTIN");
        det.Prod.NCM = QStringLiteral("27101921");
        det.Prod.uCom = det.Prod.uTrib = QStringLiteral("L");
        det.Prod.CFOP = QStringLiteral("5656");
        TComb &comb = det.Prod.comb;
        comb.cProdANP = anp;
        comb.descANP = QString::fromLatin1(descANP);
        comb.UFcons = QStringLiteral("SP");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst61;
        c.qBCMonoRet = m(litros);
        c.adRemICMSRet = m(icmsPorLitro);
        c.vICMSMonoRet = (c.qBCMonoRet * c.adRemICMSRet).rounded(2);
        pisCofins(det, pis04, cof04);
        det.Imposto.IBSCBS.CST = cst620;
        det.Imposto.IBSCBS.cClassTrib = QStringLiteral("620001");
        det.Imposto.IBSCBS.gIBSCBSMono.gruposUnicos = true;
        det.vItem = det.Prod.vProd;
        return det.Imposto.IBSCBS.gIBSCBSMono;
    };
    TgMono &tot = nfe.Total.IBSCBSTot.gMono;
    {
        // Standard charge with part of it deferred.
        TgIBSCBSMono &g = combustivel("D10", "Óleo diesel S10", 820101034, "OLEO DIESEL B S10 - COMUM", "100", 6.05,
                                      "605", "1.12");
        g.gIBSMonoAdRem.gMonoPadrao = {100, 0.0061, 0.61};
        g.gCBSMonoAdRem.gMonoPadrao = {100, 0.0545, 5.45};
        g.gMonoDif = {10, 0.06, 10, 0.55};
        g.vTotIBSMonoItem = 0.55;
        g.vTotCBSMonoItem = 4.9;
    }
    {
        // Standard charge and the charge withheld for the buyer's resale.
        TgIBSCBSMono &g =
            combustivel("G1", "Gasolina comum", 320102001, "GASOLINA C COMUM", "40", 6.19, "247.6", "1.47");
        g.gIBSMonoAdRem.gMonoPadrao = {40, 0.007, 0.28};
        g.gCBSMonoAdRem.gMonoPadrao = {40, 0.063, 2.52};
        g.gIBSMonoAdRem.gMonoReten = {40, 0.007, 0.28};
        g.gCBSMonoAdRem.gMonoReten = {40, 0.063, 2.52};
        g.vTotIBSMonoItem = 0.56;
        g.vTotCBSMonoItem = 5.04;
    }
    {
        // Charged earlier in the chain: only what was retained.
        TgIBSCBSMono &g =
            combustivel("E1", "Etanol hidratado", 810102001, "ETANOL HIDRATADO COMUM", "50", 4.29, "214.5", "0.18");
        g.gIBSMonoAdRem.gMonoRet = {0.35, 50, 0.007};
        g.gCBSMonoAdRem.gMonoRet = {3.15, 50, 0.063};
    }
    for (int i = 0; i < nfe.Det.Count(); ++i)
    {
        const TgIBSCBSMono &g = nfe.Det[i].Imposto.IBSCBS.gIBSCBSMono;
        tot.vIBSMono += g.gIBSMonoAdRem.gMonoPadrao.vIBSMono;
        tot.vCBSMono += g.gCBSMonoAdRem.gMonoPadrao.vCBSMono;
        tot.vIBSMonoReten += g.gIBSMonoAdRem.gMonoReten.vIBSMonoReten;
        tot.vCBSMonoReten += g.gCBSMonoAdRem.gMonoReten.vCBSMonoReten;
        tot.vIBSMonoRet += g.gIBSMonoAdRem.gMonoRet.vIBSMonoRet;
        tot.vCBSMonoRet += g.gCBSMonoAdRem.gMonoRet.vCBSMonoRet;
    }
    somarTotais(nfe);
    nfe.Total.vNFTot = nfe.Total.ICMSTot.vNF.toDouble();

    nfe.Transp.modFrete = mfContaDestinatario;
    pagamento(nfe, fpBoletoBancario, nfe.Total.ICMSTot.vNF, ipPrazo);
    responsavelTecnico(nfe);
    assinaturaFicticia(nfe);
}

void Devolucao(TNFe &nfe)
{
    identificacao(nfe, 55, 7788);
    nfe.Ide.natOp = QStringLiteral("DEVOLUCAO DE COMPRA PARA COMERCIALIZACAO");
    nfe.Ide.finNFe = fnDevolucao;
    nfe.Ide.indFinal = cfNao;
    nfe.Ide.indPres = pcNao;
    const QString chaveCompra =
        DOVaDFeUtil::GerarChaveAcesso(35, quando(2025, 2, 20), CnpjCliente, 1, 4455, 1, 10203040, 55);
    nfe.Ide.NFref.New().refNFe = chaveCompra;
    emitente(nfe, crtRegimeNormal);

    TDest &d = nfe.Dest;
    d.CNPJCPF = CnpjCliente;
    d.xNome = QStringLiteral("Distribuidora Fornecedora SA");
    d.EnderDest.xLgr = QStringLiteral("Av. Industrial");
    d.EnderDest.nro = QStringLiteral("2000");
    d.EnderDest.xBairro = QStringLiteral("Distrito");
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = QStringLiteral("São Paulo");
    d.EnderDest.UF = QStringLiteral("SP");
    d.indIEDest = inContribuinte;
    d.IE = QStringLiteral("110042490114");
    {
        TDetCollectionItem &det =
            item(nfe, QStringLiteral("001"), QStringLiteral("Refrigerante 2L avariado"), "6", 5.0, "30");
        det.Prod.CFOP = QStringLiteral("5202");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst00;
        c.modBC = dbiValorOperacao;
        c.vBC = m("30");
        c.pICMS = m("18");
        c.vICMS = m("5.4");
        pisCofins(det, pis01, cof01, "30");
        det.pDevol = m("100");
        det.vIPIDevol = m("1.5");
        det.obsCont = {QStringLiteral("Motivo"), QStringLiteral("Embalagem avariada no transporte")};
        det.DFeReferenciado = {chaveCompra, 3};
    }
    {
        TDetCollectionItem &det = item(nfe, QStringLiteral("002"), QStringLiteral("Suco de uva 1L"), "2", 9.5, "19");
        det.Prod.CFOP = QStringLiteral("5202");
        TICMS &c = det.Imposto.ICMS;
        c.CST = cst00;
        c.modBC = dbiValorOperacao;
        c.vBC = m("19");
        c.pICMS = m("18");
        c.vICMS = m("3.42");
        pisCofins(det, pis01, cof01, "19");
        det.pDevol = m("50");
        det.obsFisco = {QStringLiteral("Lote"), QStringLiteral("L-0425")};
    }
    somarTotais(nfe);
    nfe.Transp.modFrete = mfProprioRemetente;
    pagamento(nfe, fpSemPagamento, Money());
    nfe.InfAdic.infCpl = QStringLiteral("Devolução parcial da NF 4455 série 1 de 20/02/2025.");
    responsavelTecnico(nfe);
    assinaturaFicticia(nfe);

    // Authorised: the file carries the protocol after the note.
    TProcDFe &prot = nfe.procNFe;
    prot.tpAmb = taProducao;
    prot.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    prot.chDFe = DOVaDFeUtil::GerarChaveAcesso(35, nfe.Ide.dEmi, CnpjEmitente, 1, 7788, 1, nfe.Ide.cNF, 55);
    prot.dhRecbto = quando(2025, 3, 10, 14, 31);
    prot.nProt = QStringLiteral("135250000098765");
    prot.digVal = QStringLiteral("ZGlnZXN0");
    prot.cStat = 100;
    prot.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
}

void ResponsavelComCSRT(TNFeXmlWriter &writer)
{
    writer.IdCSRT = 1;
    writer.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
}

Escrita EscreverCom(TNFe &nfe, const std::function<void(TNFeXmlWriter &)> &ajuste)
{
    // The offsets follow the issuer's state, whatever zone the machine is in.
    DOVaTimeZone::SetTimeZoneConf({tzPCN, QString()});
    TNFeXmlWriter writer(nfe);
    writer.ModeloDF = nfe.Ide.modelo == 65 ? moNFCe : moNFe;
    writer.tpAmb = nfe.Ide.tpAmb;
    writer.tpEmis = nfe.Ide.tpEmis;
    if (ajuste)
        ajuste(writer);
    writer.GerarXml();
    return {writer.Document().toString(), writer.ListaDeAlertas};
}

Escrita Escrever(TNFe &nfe, const std::function<void(TNFeXmlWriterOptions &)> &opcoes)
{
    return EscreverCom(nfe,
                       [&](TNFeXmlWriter &writer)
                       {
                           if (opcoes)
                               opcoes(writer.Opcoes());
                       });
}

QString alerta(const char *id, const char *tag, const char *descricao, const char *mensagem)
{
    return QStringLiteral("TAG:%TAGNIVEL% ID:%1/%2(%3) - %4.")
        .arg(QLatin1String(id), QLatin1String(tag), QString::fromUtf8(descricao), QString::fromUtf8(mensagem));
}

QString ocorrencias(const char *id, const char *tag, const char *descricao, int maximo)
{
    return QStringLiteral("TAG:%TAGNIVEL% ID:%1/%2(%3) - Número de ocorrências maior que o máximo permitido - "
                          "Máximo %4.")
        .arg(QLatin1String(id), QLatin1String(tag), QString::fromUtf8(descricao))
        .arg(maximo);
}

QString grupo(const QString &xml, const QString &tag)
{
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?>.*?</%1>").arg(tag));
    return re.match(xml).captured(0);
}

QString Fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("VELQUOR_FIXTURES")).filePath(QStringLiteral("nfe/") + name);
}

QString ErrosEsquema(const QString &xml)
{
    const auto ler = [](const char *arquivo)
    {
        const QByteArray path = QFile::encodeName(Fixture(QStringLiteral("schemas/") + QLatin1String(arquivo)));
        xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewParserCtxt(path.constData());
        xmlSchemaPtr s = xmlSchemaParse(ctxt);
        xmlSchemaFreeParserCtxt(ctxt);
        return s;
    };
    static xmlSchemaPtr nfe = ler("PL_010_V1.30/nfe_v4.00.xsd");
    static xmlSchemaPtr nfeProc = ler("nfeProc_v4.00.xsd");
    xmlSchemaPtr schema = xml.startsWith(QStringLiteral("<nfeProc")) ? nfeProc : nfe;
    if (!schema)
        return QStringLiteral("o esquema não pôde ser lido");

    QString erros;
    const QByteArray utf8 = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(utf8.constData(), int(utf8.size()), "nota.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("XML mal formado");
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        valid, [](void *ctx, xmlErrorPtr error) { *static_cast<QString *>(ctx) += QString::fromUtf8(error->message); },
        &erros);
    xmlSchemaValidateDoc(valid, doc);
    xmlSchemaFreeValidCtxt(valid);
    xmlFreeDoc(doc);
    return erros;
}
} // namespace notas
