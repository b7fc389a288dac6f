#include "NFeXmlWriterNotas.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"

#include <QDir>
#include <QFileInfo>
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
    ide.cNF = 12345678;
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
    // The first QR-code form, whose text is written as a CDATA section.
    nfe.infNFeSupl.qrCode = QStringLiteral(
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?chNFe=35250312345678000195650010000005011123456780"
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

Escrita Escrever(TNFe &nfe, const std::function<void(TNFeXmlWriterOptions &)> &opcoes)
{
    // The offsets follow the issuer's state, whatever zone the machine is in.
    DOVaTimeZone::SetTimeZoneConf({tzPCN, QString()});
    TNFeXmlWriter writer(nfe);
    writer.ModeloDF = nfe.Ide.modelo == 65 ? moNFCe : moNFe;
    writer.tpAmb = nfe.Ide.tpAmb;
    writer.tpEmis = nfe.Ide.tpEmis;
    if (opcoes)
        opcoes(writer.Opcoes());
    writer.GerarXml();
    return {writer.Document().toString(), writer.ListaDeAlertas};
}

QString Fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("VELQUOR_FIXTURES")).filePath(QStringLiteral("nfe/") + name);
}

QString ComGruposMinimos(const QString &xml)
{
    if (xml.contains(QStringLiteral("<total>")))
        return xml;
    static const QString grupos = QStringLiteral(
        "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>0.00</vProd>"
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>0.00</vNF>"
        "</ICMSTot></total><transp><modFrete>9</modFrete></transp>"
        "<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag>");
    QString out = xml;
    const qsizetype fimItens = out.lastIndexOf(QStringLiteral("</det>"));
    if (fimItens >= 0)
        out.insert(fimItens + 6, grupos);
    return out;
}

QString ErrosEsquema(const QString &xml)
{
    static xmlSchemaPtr schema = []
    {
        const QByteArray path = QFile::encodeName(Fixture(QStringLiteral("schemas/PL_010_V1.30/nfe_v4.00.xsd")));
        xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewParserCtxt(path.constData());
        xmlSchemaPtr s = xmlSchemaParse(ctxt);
        xmlSchemaFreeParserCtxt(ctxt);
        return s;
    }();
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
