#include "nfe/xml/NFeXmlReader.h"

#include "nfe/model/pcnNFe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
QString fixtureNFeXmlReaderTest(const char *name)
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/") + QLatin1String(name);
}

QString fixtureText(const char *name)
{
    QFile f(fixtureNFeXmlReaderTest(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

Money m(const char *text)
{
    return *Money::fromString(QLatin1String(text));
}

QDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

void ler(TNFe &nfe, const QString &xml)
{
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = xml;
    ASSERT_TRUE(reader.LerXml());
}

QString erro(TNFe &nfe, const QString &xml)
{
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = xml;
    try
    {
        reader.LerXml();
    }
    catch (const EDOVaException &e)
    {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

const QString ideMinima =
    QStringLiteral("<ide><tpNF>1</tpNF><tpImp>1</tpImp><tpEmis>1</tpEmis><tpAmb>2</tpAmb><procEmi>0</procEmi></ide>");

// A note reduced to what the reader needs, with the groups given.
QString notaNFeXmlReaderTest(const QString &corpo, const QString &versao = QStringLiteral("4.00"),
                             const QString &ide = ideMinima)
{
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"%1\" Id=\"NFe1\">%2%3"
                          "</infNFe></NFe>")
        .arg(versao, ide, corpo);
}

QString item(const QString &imposto, const QString &prod = QStringLiteral("<prod><cProd>1</cProd></prod>"))
{
    return QStringLiteral("<det nItem=\"1\">%1<imposto>%2</imposto></det>").arg(prod, imposto);
}

TEST(NFeXmlReader, ReadsTheHeaderAndThePartiesOfA400Note)
{
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    ASSERT_TRUE(reader.CarregarArquivo(fixtureNFeXmlReaderTest("nfe-400.xml")));
    ASSERT_TRUE(reader.LerXml());

    EXPECT_EQ(nfe.infNFe.ID, "NFe35240512345678000195550010000012341425405053");
    EXPECT_DOUBLE_EQ(nfe.infNFe.Versao, 4.0);
    const TIde &ide = nfe.Ide;
    EXPECT_EQ(ide.cUF, 35);
    EXPECT_EQ(ide.cNF, 42540505);
    EXPECT_EQ(ide.natOp, "VENDA DE MERCADORIA");
    EXPECT_EQ(ide.indPag, ipNenhum);
    EXPECT_EQ(ide.modelo, 55);
    EXPECT_EQ(ide.serie, 1);
    EXPECT_EQ(ide.nNF, 1234);
    EXPECT_EQ(ide.dEmi, dt(2024, 5, 10, 14, 30));
    EXPECT_EQ(ide.dSaiEnt, dt(2024, 5, 11, 8, 0));
    EXPECT_EQ(ide.tpNF, tnSaida);
    EXPECT_EQ(ide.idDest, doInterna);
    EXPECT_EQ(ide.cMunFG, 3550308);
    EXPECT_EQ(ide.tpImp, tiRetrato);
    EXPECT_EQ(ide.tpEmis, teNormal);
    EXPECT_EQ(ide.tpAmb, taHomologacao);
    EXPECT_EQ(ide.finNFe, fnNormal);
    EXPECT_EQ(ide.indFinal, cfNao);
    EXPECT_EQ(ide.indPres, pcPresencial);
    EXPECT_EQ(ide.indIntermed, iiOperacaoSemIntermediador);
    EXPECT_EQ(ide.procEmi, peAplicativoContribuinte);
    EXPECT_EQ(ide.verProc, "Velquor 1.0");
    ASSERT_EQ(ide.NFref.Count(), 2);
    EXPECT_EQ(ide.NFref[0].refNFe, "35240412345678000195550010000011111425405050");
    EXPECT_EQ(ide.NFref[1].RefNFP.CNPJCPF, "12345678909");
    EXPECT_EQ(ide.NFref[1].RefNFP.modelo, "4");
    EXPECT_EQ(ide.NFref[1].RefNFP.AAMM, "2404");
    EXPECT_EQ(ide.NFref[1].RefNFP.nNF, 77);

    EXPECT_EQ(nfe.Emit.CNPJCPF, "12345678000195");
    EXPECT_EQ(nfe.Emit.xNome, "Mercado Exemplo & Cia Ltda");
    EXPECT_EQ(nfe.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(nfe.Emit.EnderEmit.CEP, 1001000);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058); // not in the file
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");

    EXPECT_EQ(nfe.Dest.CNPJCPF, "11222333000181");
    EXPECT_EQ(nfe.Dest.xNome, "Cliente & Filhos"); // written with its entity escaped twice
    EXPECT_EQ(nfe.Dest.indIEDest, inContribuinte);
    EXPECT_EQ(nfe.Dest.Email, "compras@cliente.com.br");
    EXPECT_EQ(nfe.Dest.EnderDest.xCpl, "Sala 3");
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, "Brasil");

    EXPECT_EQ(nfe.Entrega.CNPJCPF, "12345678909");
    EXPECT_EQ(nfe.Entrega.xNome, "Deposito & Cia");
    EXPECT_EQ(nfe.Entrega.cPais, 0);
    EXPECT_EQ(nfe.Entrega.xPais, "");
    ASSERT_EQ(nfe.autXML.Count(), 2);
    EXPECT_EQ(nfe.autXML[1].CNPJCPF, "12345678909");

    EXPECT_EQ(nfe.signature.URI, "#NFe35240512345678000195550010000012341425405053");
    EXPECT_EQ(nfe.signature.DigestValue, "pYeEPD7SxYVoJID9sO2rZ/Bj9Sk=");
    EXPECT_GT(nfe.signature.X509Certificate.size(), 1000);
    EXPECT_TRUE(fixtureText("nfe-400.xml")
                    .contains(QStringLiteral("<X509Certificate>%1</X509Certificate>").arg(nfe.signature.X509Certificate)));
}

TEST(NFeXmlReader, ReadsItemsWithTheirTaxes)
{
    TNFe nfe;
    ler(nfe, fixtureText("nfe-400.xml"));
    ASSERT_EQ(nfe.Det.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nfe.Det[i].Prod.nItem, i + 1); // the nItem attributes say 5, 9 and 12

    const TDetCollectionItem &arroz = nfe.Det[0];
    EXPECT_EQ(arroz.Prod.cProd, "A100");
    EXPECT_EQ(arroz.Prod.cEAN, "7891234567895");
    EXPECT_EQ(arroz.Prod.CFOP, "5102");
    EXPECT_EQ(arroz.Prod.qCom, m("10"));
    EXPECT_DOUBLE_EQ(arroz.Prod.vUnCom, 25.99);
    EXPECT_EQ(arroz.Prod.vProd, m("259.90"));
    EXPECT_EQ(arroz.Prod.vDesc, m("9.90"));
    EXPECT_EQ(arroz.Prod.IndTot, itSomaTotalNFe);
    EXPECT_EQ(arroz.Prod.indEscala, ieRelevante);
    EXPECT_EQ(arroz.Prod.xPed, "PED-77");
    ASSERT_EQ(arroz.Prod.rastro.Count(), 1);
    EXPECT_EQ(arroz.Prod.rastro[0].dVal, dt(2025, 4, 1));
    EXPECT_EQ(arroz.infAdProd, "Lote conferido");
    EXPECT_EQ(arroz.Imposto.vTotTrib, m("45.10"));
    EXPECT_EQ(arroz.Imposto.ICMS.CST, cst00);
    EXPECT_EQ(arroz.Imposto.ICMS.modBC, dbiValorOperacao);
    EXPECT_EQ(arroz.Imposto.ICMS.vBC, m("250"));
    EXPECT_EQ(arroz.Imposto.ICMS.pICMS, m("18"));
    EXPECT_EQ(arroz.Imposto.ICMS.vICMS, m("45"));
    EXPECT_EQ(arroz.Imposto.IPI.CST, ipi50);
    EXPECT_EQ(arroz.Imposto.IPI.cEnq, "999");
    EXPECT_EQ(arroz.Imposto.IPI.vIPI, m("12.50"));
    EXPECT_EQ(arroz.Imposto.PIS.CST, pis01);
    EXPECT_EQ(arroz.Imposto.PIS.vPIS, m("4.13"));
    EXPECT_EQ(arroz.Imposto.COFINS.pCOFINS, m("7.6"));

    const TDetCollectionItem &refri = nfe.Det[1];
    EXPECT_DOUBLE_EQ(refri.Prod.vUnCom, 48.123456789);
    EXPECT_EQ(refri.Prod.qTrib, m("21"));
    EXPECT_EQ(refri.Imposto.ICMS.CST, cstRep60);
    EXPECT_EQ(refri.Imposto.ICMS.vICMSSTRet, m("17"));
    EXPECT_EQ(refri.Imposto.IPI.CST, ipi53);
    EXPECT_EQ(refri.Imposto.PIS.CST, pis04);
    EXPECT_EQ(refri.Imposto.COFINS.CST, cof04);

    const TDetCollectionItem &sabao = nfe.Det[2];
    EXPECT_EQ(sabao.Imposto.ICMS.CST, cst10);
    EXPECT_EQ(sabao.Imposto.ICMS.orig, oeEstrangeiraImportacaoDireta);
    EXPECT_EQ(sabao.Imposto.ICMS.modBCST, dbisMargemValorAgregado);
    EXPECT_EQ(sabao.Imposto.ICMS.vICMSST, m("0.86"));
    EXPECT_EQ(sabao.Imposto.PIS.CST, pis99);
    EXPECT_EQ(sabao.Imposto.PIS.vAliqProd, m("0.5"));
    EXPECT_EQ(sabao.Imposto.COFINS.vCOFINS, m("0.36"));
    EXPECT_EQ(sabao.obsCont.xCampo, "Garantia");
    EXPECT_EQ(sabao.obsCont.xTexto, "12 meses");
}

TEST(NFeXmlReader, ReadsTotalsTransportBillingPaymentAndClosingGroups)
{
    TNFe nfe;
    ler(nfe, fixtureText("nfe-400.xml"));
    EXPECT_EQ(nfe.Total.ICMSTot.vBC, m("262"));
    EXPECT_EQ(nfe.Total.ICMSTot.vProd, m("440.33"));
    EXPECT_EQ(nfe.Total.ICMSTot.vNF, m("443.79"));
    EXPECT_EQ(nfe.Total.ICMSTot.vPIS, m("4.63"));

    EXPECT_EQ(nfe.Transp.modFrete, mfContaEmitente);
    EXPECT_EQ(nfe.Transp.Transporta.CNPJCPF, "11222333000181");
    EXPECT_EQ(nfe.Transp.Transporta.xNome, "Transportes A & B");
    EXPECT_EQ(nfe.Transp.veicTransp.placa, "ABC1D23");
    ASSERT_EQ(nfe.Transp.Vol.Count(), 1);
    EXPECT_EQ(nfe.Transp.Vol[0].qVol, 4);
    EXPECT_EQ(nfe.Transp.Vol[0].pesoB, m("60.25"));
    ASSERT_EQ(nfe.Transp.Vol[0].Lacres.Count(), 2);
    EXPECT_EQ(nfe.Transp.Vol[0].Lacres[1].nLacre, "L-2");

    EXPECT_EQ(nfe.Cobr.Fat.nFat, "1234");
    EXPECT_EQ(nfe.Cobr.Fat.vLiq, m("443.79"));
    ASSERT_EQ(nfe.Cobr.Dup.Count(), 3);
    EXPECT_EQ(nfe.Cobr.Dup[0].nDup, "001");
    EXPECT_EQ(nfe.Cobr.Dup[2].dVenc, dt(2024, 8, 10));
    EXPECT_EQ(nfe.Cobr.Dup[2].vDup, m("147.93"));

    ASSERT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.pag.vTroco, m("10"));
    EXPECT_EQ(nfe.pag[0].indPag, ipPrazo);
    EXPECT_EQ(nfe.pag[0].tPag, fpBoletoBancario);
    EXPECT_EQ(nfe.pag[1].indPag, ipNenhum);
    EXPECT_EQ(nfe.pag[1].tPag, fpCartaoCredito);
    EXPECT_EQ(nfe.pag[1].tpIntegra, tiPagNaoIntegrado);
    EXPECT_EQ(nfe.pag[1].tBand, bcMasterCard);
    EXPECT_EQ(nfe.pag[1].cAut, "AUT123");

    EXPECT_EQ(nfe.InfAdic.infCpl, "Pedido 77; entrega em horario comercial");
    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 2);
    EXPECT_EQ(nfe.InfAdic.obsCont[1].xCampo, "Rota");
    EXPECT_EQ(nfe.InfAdic.obsCont[1].xTexto, "Norte");
    EXPECT_EQ(nfe.compra.xPed, "PED-77");
    EXPECT_EQ(nfe.infRespTec.xContato, "Suporte Velquor");
}

void expectProcessedNote(const TNFe &nfe)
{
    EXPECT_EQ(nfe.procNFe.tpAmb, taHomologacao);
    EXPECT_EQ(nfe.procNFe.verAplic, "SP_NFE_PL009_V4");
    EXPECT_EQ(nfe.procNFe.chDFe, "35260112345678000195550010000056781425405057");
    EXPECT_EQ(nfe.procNFe.dhRecbto, dt(2026, 1, 15, 10, 20, 30));
    EXPECT_EQ(nfe.procNFe.nProt, "135260000056789");
    EXPECT_EQ(nfe.procNFe.digVal, "uSdAeqQ4VBBGz7Y08MjE+34NMK0=");
    EXPECT_EQ(nfe.procNFe.cStat, 100);
    EXPECT_EQ(nfe.procNFe.xMotivo, "Autorizado o uso da NF-e");
    EXPECT_EQ(nfe.procNFe.Id, ""); // the protocol's identifier is not read

    EXPECT_EQ(nfe.infNFe.ID, "NFe35260112345678000195550010000056781425405057");
    EXPECT_EQ(nfe.Ide.dEmi, dt(2026, 1, 15, 9, 0)); // +01:00 kept as written
    EXPECT_EQ(nfe.Ide.tpNF, tnEntrada);
    EXPECT_EQ(nfe.Dest.indIEDest, inNaoContribuinte); // no dest
    ASSERT_EQ(nfe.Det.Count(), 1);
    const TICMS &icms = nfe.Det[0].Imposto.ICMS;
    EXPECT_EQ(icms.CSOSN, csosn102);
    EXPECT_EQ(icms.orig, oeNacional);
    EXPECT_EQ(icms.CST, cstVazio);
    EXPECT_EQ(icms.modBC, dbiNenhum);
    EXPECT_EQ(icms.motRedAdRem, TICMS().motRedAdRem);
    EXPECT_EQ(icms.indDeduzDeson, tieNenhum);
    EXPECT_TRUE(icms.vBC.isZero());
    EXPECT_EQ(icms.UFST, "");
    EXPECT_EQ(nfe.Det[0].Imposto.IPI.CST, ipi53);
    ASSERT_EQ(nfe.pag.Count(), 1);
    EXPECT_EQ(nfe.pag[0].tPag, fpDinheiro);
}

TEST(NFeXmlReader, ReadsAProcessedNoteWithItsProtocolAfterTheNote)
{
    TNFe nfe;
    ler(nfe, fixtureText("nfeproc-400.xml"));
    expectProcessedNote(nfe);
}

TEST(NFeXmlReader, ReadsAProcessedNoteWithItsProtocolBeforeTheNote)
{
    QString xml = fixtureText("nfeproc-400.xml");
    const qsizetype from = xml.indexOf(QStringLiteral("<protNFe"));
    const qsizetype to = xml.indexOf(QStringLiteral("</protNFe>")) + 10;
    ASSERT_GT(from, 0);
    const QString prot = xml.mid(from, to - from);
    xml.remove(from, to - from);
    xml.insert(xml.indexOf(QStringLiteral("<NFe ")), prot);
    ASSERT_LT(xml.indexOf(QStringLiteral("<protNFe")), xml.indexOf(QStringLiteral("<NFe ")));

    TNFe nfe;
    ler(nfe, xml.replace(QStringLiteral("nfeProc"), QStringLiteral("procNFe")));
    expectProcessedNote(nfe);
}

TEST(NFeXmlReader, AProcessedNoteWithoutTheNoteGivesOnlyTheProtocol)
{
    QString xml = fixtureText("nfeproc-400.xml");
    xml.remove(xml.indexOf(QStringLiteral("<NFe ")),
               xml.indexOf(QStringLiteral("</NFe>")) + 6 - xml.indexOf(QStringLiteral("<NFe ")));
    TNFe nfe;
    ler(nfe, xml);
    EXPECT_EQ(nfe.procNFe.nProt, "135260000056789");
    EXPECT_EQ(nfe.infNFe.ID, "");
    EXPECT_EQ(nfe.Det.Count(), 0);
}

TEST(NFeXmlReader, ReadsTheIbsCbsGroups)
{
    TNFe nfe;
    ler(nfe, fixtureText("nfe-ibscbs.xml"));
    EXPECT_EQ(nfe.Ide.cNF, 30194904);
    EXPECT_EQ(nfe.Ide.cMunFGIBS, 3550308);
    EXPECT_EQ(nfe.Ide.gCompraGov.tpEnteGov, tcgEstados);
    EXPECT_DOUBLE_EQ(nfe.Ide.gCompraGov.pRedutor, 10.0);
    EXPECT_EQ(nfe.Ide.gCompraGov.tpOperGov, togFornecimento);
    EXPECT_EQ(nfe.Dest.indIEDest, inNaoContribuinte);

    ASSERT_EQ(nfe.Det.Count(), 2);
    const TDetCollectionItem &a = nfe.Det[0];
    EXPECT_EQ(a.Imposto.ISel.CSTIS, "000");
    EXPECT_EQ(a.Imposto.ISel.cClassTribIS, "000001");
    EXPECT_DOUBLE_EQ(a.Imposto.ISel.pIS, 2.5);
    EXPECT_EQ(a.Imposto.ISel.uTrib, "LT");
    EXPECT_DOUBLE_EQ(a.Imposto.ISel.vIS, 25.0);
    const TIBSCBS &ibs = a.Imposto.IBSCBS;
    EXPECT_EQ(ibs.CST, cst200);
    EXPECT_EQ(ibs.cClassTrib, "200001");
    EXPECT_EQ(ibs.indDoacao, tieNenhum);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.vBC, 1000.0);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.vIBS, 0.9);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gIBSUF.pIBSUF, 0.1);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gIBSUF.gDif.pDif, 10.0);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gIBSUF.gDevTrib.vDevTrib, 0.05);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.04);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gIBSUF.vIBSUF, 0.4);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gIBSMun.vIBSMun, 0.5);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gCBS.gRed.pRedAliq, 60.0);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gCBS.vCBS, 3.6);
    EXPECT_EQ(ibs.gIBSCBS.gTribRegular.CSTReg, cst000);
    EXPECT_DOUBLE_EQ(ibs.gIBSCBS.gTribRegular.vTribRegCBS, 9.0);
    EXPECT_EQ(ibs.gCredPresOper.cCredPres, cp01);
    EXPECT_DOUBLE_EQ(ibs.gCredPresOper.gIBSCredPres.vCredPres, 10.0);
    EXPECT_EQ(a.vItem, m("1025"));
    EXPECT_EQ(a.DFeReferenciado.chaveAcesso, "35240512345678000195550010000012341425405053");
    EXPECT_EQ(a.DFeReferenciado.nItem, 1);

    const TIBSCBS &b = nfe.Det[1].Imposto.IBSCBS;
    EXPECT_EQ(b.CST, cst000);
    EXPECT_EQ(b.gAjusteCompet.competApur, dt(2026, 3, 1));
    EXPECT_DOUBLE_EQ(b.gAjusteCompet.vCBS, 2.5);
    EXPECT_DOUBLE_EQ(b.gEstornoCred.vCBSEstCred, 0.7);
    EXPECT_EQ(nfe.Det[1].Imposto.ICMS.CST, cst41);
    EXPECT_EQ(nfe.Det[1].Prod.IndTot, itNaoSomaTotalNFe);

    EXPECT_DOUBLE_EQ(nfe.Total.ISTot.vIS, 25.0);
    const TIBSCBSTot &tot = nfe.Total.IBSCBSTot;
    EXPECT_DOUBLE_EQ(tot.vBCIBSCBS, 1000.0);
    EXPECT_DOUBLE_EQ(tot.gIBS.gIBSUFTot.vDif, 0.1);
    EXPECT_DOUBLE_EQ(tot.gIBS.gIBSMunTot.vIBSMun, 0.5);
    EXPECT_DOUBLE_EQ(tot.gIBS.vCredPres, 10.0);
    EXPECT_DOUBLE_EQ(tot.gCBS.vCBS, 3.6);
    EXPECT_DOUBLE_EQ(tot.gEstornoCred.vIBSEstCred, 0.3);
    EXPECT_DOUBLE_EQ(nfe.Total.vNFTot, 1029.5);
}

TEST(NFeXmlReader, VersionGatesOfTheHeader)
{
    const QString ide = QStringLiteral(
        "<ide><cUF>35</cUF><cNF>00000000</cNF><indPag>2</indPag><dEmi>2012-03-04</dEmi><hSaiEnt>10:11:12</hSaiEnt>"
        "<dhEmi>2014-05-06T07:08:09-02:00</dhEmi><tpNF>1</tpNF><tpImp>1</tpImp><tpEmis>1</tpEmis><tpAmb>1</tpAmb>"
        "<procEmi>0</procEmi><tpNFDebito>01</tpNFDebito><tpNFCredito>01</tpNFCredito><indIntermed>1</indIntermed>"
        "<indFinal>1</indFinal><idDest>2</idDest></ide>");
    TNFe v4, v31, v2;
    ler(v4, notaNFeXmlReaderTest(QString(), QStringLiteral("4.00"), ide));
    ler(v31, notaNFeXmlReaderTest(QString(), QStringLiteral("3,10"), ide));
    ler(v2, notaNFeXmlReaderTest(QString(), QStringLiteral("2.00"), ide));

    EXPECT_EQ(v4.Ide.cUF, 35);
    EXPECT_EQ(v4.Ide.cNF, -2);
    EXPECT_EQ(v4.Ide.indPag, ipOutras);
    EXPECT_EQ(v4.Ide.tpNFDebito, tdTransferenciaCreditoCooperativa);
    EXPECT_EQ(v4.Ide.tpNFCredito, tcMultaJuros);
    EXPECT_EQ(v4.Ide.indIntermed, iiOperacaoComIntermediador);

    EXPECT_DOUBLE_EQ(v31.infNFe.Versao, 3.1);
    EXPECT_EQ(v31.Ide.dEmi, dt(2014, 5, 6, 7, 8, 9));
    EXPECT_TRUE(v31.Ide.hSaiEnt.isNull());
    EXPECT_EQ(v31.Ide.tpNFDebito, tdNenhum);
    EXPECT_EQ(v31.Ide.tpNFCredito, tcNenhum);
    EXPECT_EQ(v31.Ide.indIntermed, iiSemOperacao);
    EXPECT_EQ(v31.Ide.indFinal, cfConsumidorFinal);
    EXPECT_EQ(v31.Ide.idDest, doInterestadual);

    EXPECT_EQ(v2.Ide.dEmi, dt(2012, 3, 4));
    EXPECT_EQ(v2.Ide.hSaiEnt.time(), QTime(10, 11, 12));
    EXPECT_EQ(v2.Ide.indFinal, cfNao);
    EXPECT_EQ(v2.Ide.idDest, doInterna);
}

TEST(NFeXmlReader, PartiesDefaultsAndVersionGates)
{
    const QString partes = QStringLiteral(
        "<emit><xNome>A &amp;amp; B</xNome><enderEmit><cPais>0</cPais></enderEmit></emit>"
        "<dest><CPF>12345678909</CPF><idEstrangeiro>X1</idEstrangeiro><xNome>C &amp;eacute; &#38;#233;</xNome>"
        "<IE>ISENTO</IE><IM>55</IM></dest><retirada><xNome>R</xNome></retirada>");
    TNFe v2;
    ler(v2, notaNFeXmlReaderTest(partes, QStringLiteral("2.00")));
    EXPECT_EQ(v2.Emit.xNome, "A &amp; B"); // the issuer's name is decoded once, by the parser
    EXPECT_EQ(v2.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(v2.Dest.CNPJCPF, "12345678909");
    EXPECT_EQ(v2.Dest.xNome, "C é é");
    EXPECT_EQ(v2.Dest.idEstrangeiro, "");
    EXPECT_EQ(v2.Dest.IM, "");
    EXPECT_EQ(v2.Dest.indIEDest, TDest().indIEDest);
    EXPECT_EQ(v2.Retirada.cPais, 0);

    TNFe v4;
    EXPECT_EQ(erro(v4, notaNFeXmlReaderTest(partes)),
              "Elemento NFe/infNFe/dest/indIEDest: Valor string inválido para TindIEDest: ");
    EXPECT_EQ(v4.Emit.xNome, "A &amp; B"); // read before the failure, kept
}

TEST(NFeXmlReader, IcmsFormsAndTheirCodes)
{
    struct Case
    {
        const char *icms;
        TCSTIcms cst;
    } cases[] = {
        {"<ICMSPart><orig>0</orig><CST>10</CST></ICMSPart>", cstPart10},
        {"<ICMSPart><orig>0</orig><CST>90</CST></ICMSPart>", cstPart90},
        {"<ICMSST><orig>0</orig><CST>41</CST></ICMSST>", cstRep41},
        {"<ICMS60><orig>0</orig><CST>60</CST></ICMS60>", cst60},
        {"<ICMS40><orig>0</orig><CST>50</CST></ICMS40>", cst50},
        // Several forms: the later one in the reading order wins.
        {"<ICMS90><orig>0</orig><CST>90</CST></ICMS90><ICMS00><orig>0</orig><CST>00</CST></ICMS00>", cst90},
    };
    for (const Case &c : cases)
    {
        TNFe nfe;
        ler(nfe, notaNFeXmlReaderTest(item(QStringLiteral("<ICMS>%1</ICMS>").arg(QLatin1String(c.icms)))));
        EXPECT_EQ(nfe.Det[0].Imposto.ICMS.CST, c.cst) << c.icms;
    }

    TNFe nfe;
    nfe.Det.New().Imposto.ICMS.motRedAdRem = motOutros;
    ler(nfe,
        notaNFeXmlReaderTest(item(QStringLiteral("<ICMS><ICMS61><orig>0</orig><CST>61</CST><pRedAdRem>0</pRedAdRem>"
                                                 "<motRedAdRem>0</motRedAdRem><indDeduzDeson>1</indDeduzDeson>"
                                                 "<vICMSMonoRet>1.234,56</vICMSMonoRet><qBCMonoRet></qBCMonoRet>"
                                                 "</ICMS61></ICMS>"))));
    const TICMS &icms = nfe.Det[1].Imposto.ICMS;
    EXPECT_EQ(icms.motRedAdRem, TICMS().motRedAdRem); // pRedAdRem 0: left as it was in the new item
    EXPECT_EQ(icms.indDeduzDeson, tieSim);
    EXPECT_EQ(icms.vICMSMonoRet, m("1234.56"));
    EXPECT_TRUE(icms.qBCMonoRet.isZero()); // empty: not informed

    TNFe s;
    ler(s, notaNFeXmlReaderTest(item(QStringLiteral("<ICMS><ICMS00><CST>00</CST><indDeduzDeson>S</indDeduzDeson>"
                                                    "<pRedAdRem>5</pRedAdRem><motRedAdRem>7</motRedAdRem>"
                                                    "</ICMS00></ICMS>"))));
    EXPECT_EQ(s.Det[0].Imposto.ICMS.indDeduzDeson, tieNenhum);
    EXPECT_EQ(s.Det[0].Imposto.ICMS.motRedAdRem, motTranspColetivo); // unknown pair: the first pair
    EXPECT_TRUE(s.Det[0].Imposto.ICMS.vBC.isZero());
}

TEST(NFeXmlReader, IpiCstFollowsTheDirectionOfTheNote)
{
    const auto cstOf = [](const char *tpNF, const char *ipi)
    {
        QString ide = ideMinima;
        ide.replace(QStringLiteral("<tpNF>1</tpNF>"), QStringLiteral("<tpNF>%1</tpNF>").arg(QLatin1String(tpNF)));
        TNFe nfe;
        ler(nfe, notaNFeXmlReaderTest(item(QStringLiteral("<IPI>%1</IPI>").arg(QLatin1String(ipi))),
                                      QStringLiteral("4.00"), ide));
        return nfe.Det[0].Imposto.IPI.CST;
    };
    EXPECT_EQ(cstOf("1", "<cEnq>999</cEnq>"), ipi03);
    EXPECT_EQ(cstOf("0", "<cEnq>999</cEnq>"), ipi53);
    EXPECT_EQ(cstOf("1", "<cEnq>999</cEnq><IPITrib><CST>50</CST></IPITrib>"), ipi50);
    EXPECT_EQ(cstOf("1", "<cEnq>999</cEnq><IPITrib></IPITrib>"), ipi00);
}

TEST(NFeXmlReader, ProductSpecificGroups)
{
    const QString prod = QStringLiteral(
        "<prod><cProd>1</cProd><NVE>AA0001</NVE><NVE>AA0002</NVE>"
        "<gCred><cCredPresumido>SP000001</cCredPresumido><pCredPresumido>1,5</pCredPresumido>"
        "<vCredPresumido>3.25</vCredPresumido></gCred>"
        "<DI><nDI>DI-1</nDI><dDI>2024-01-02</dDI><tpIntermedio>2</tpIntermedio><CPF>12345678909</CPF>"
        "<adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic><cFabricante>F</cFabricante></adi></DI>"
        "<detExport><nDraw>D1</nDraw><exportInd><nRE>R</nRE><chNFe>K</chNFe><qExport>2.5</qExport></exportInd>"
        "</detExport><arma><tpArma>1</tpArma><nSerie>S</nSerie></arma>"
        "<comb><cProdANP>210203001</cProdANP><UFcons>SP</UFcons><CIDE><vCIDE>1.10</vCIDE></CIDE>"
        "<encerrante><nBico>3</nBico><vEncFin>100.5</vEncFin></encerrante><origComb><cUFOrig>35</cUFOrig>"
        "</origComb><ICMSCons><UFCons>RJ</UFCons></ICMSCons></comb></prod>"
        "<prod><cProd>2</cProd></prod>");
    TNFe nfe;
    ler(nfe, notaNFeXmlReaderTest(QStringLiteral("<det>%1</det>").arg(prod)));
    const TProd &p = nfe.Det[0].Prod;
    EXPECT_EQ(p.cProd, "1"); // a second prod is not read
    ASSERT_EQ(p.NVE.Count(), 2);
    EXPECT_EQ(p.NVE[1].NVE, "AA0002");
    ASSERT_EQ(p.CredPresumido.Count(), 1);
    EXPECT_DOUBLE_EQ(p.CredPresumido[0].pCredPresumido, 1.5);
    ASSERT_EQ(p.DI.Count(), 1);
    EXPECT_EQ(p.DI[0].nDi, "DI-1");
    EXPECT_EQ(p.DI[0].dDi, dt(2024, 1, 2));
    EXPECT_EQ(p.DI[0].tpViaTransp, tvMaritima); // absent reads as "1"
    EXPECT_EQ(p.DI[0].tpIntermedio, tiContaOrdem);
    EXPECT_EQ(p.DI[0].CNPJ, "12345678909");
    ASSERT_EQ(p.DI[0].adi.Count(), 1);
    EXPECT_EQ(p.DI[0].adi[0].nSeqAdi, 2);
    ASSERT_EQ(p.detExport.Count(), 1);
    EXPECT_EQ(p.detExport[0].qExport, m("2.5"));
    ASSERT_EQ(p.arma.Count(), 1);
    EXPECT_EQ(p.arma[0].tpArma, taUsoRestrito);
    EXPECT_EQ(p.comb.cProdANP, 210203001);
    EXPECT_EQ(p.comb.UFcons, "");
    EXPECT_EQ(p.comb.ICMSCons.UFcons, "RJ");
    EXPECT_EQ(p.comb.CIDE.vCIDE, m("1.1"));
    EXPECT_EQ(p.comb.encerrante.nBico, 3);
    ASSERT_EQ(p.comb.origComb.Count(), 1);
    EXPECT_EQ(p.comb.origComb[0].indImport, iiNacional);
}

TEST(NFeXmlReader, PaymentsByVersion)
{
    const QString pags = QStringLiteral(
        "<pag><vTroco>1.50</vTroco><detPag><tPag>17</tPag><vPag>5</vPag></detPag>"
        "<detPag><indPag>0</indPag><vPag>6</vPag></detPag></pag><pag><tPag>02</tPag><vPag>7</vPag></pag>");
    const auto comPagamentoAntigo = [](TNFe &nfe)
    {
        nfe.pag.New().vPag = m("99");
        nfe.Cobr.Dup.New().nDup = QStringLiteral("antiga");
    };

    TNFe v4;
    comPagamentoAntigo(v4);
    ler(v4, notaNFeXmlReaderTest(pags));
    ASSERT_EQ(v4.pag.Count(), 2);
    EXPECT_EQ(v4.pag.vTroco, m("1.5"));
    EXPECT_EQ(v4.pag[0].tPag, fpPagamentoInstantaneo);
    EXPECT_EQ(v4.pag[0].indPag, ipNenhum);
    EXPECT_EQ(v4.pag[1].tPag, fpDinheiro); // absent reads as "01"
    EXPECT_EQ(v4.pag[1].indPag, ipVista);
    ASSERT_EQ(v4.Cobr.Dup.Count(), 1); // no cobr: the installments stay

    TNFe semPag;
    comPagamentoAntigo(semPag);
    ler(semPag, notaNFeXmlReaderTest(QString()));
    EXPECT_EQ(semPag.pag.Count(), 0);

    TNFe v31;
    ler(v31, notaNFeXmlReaderTest(pags, QStringLiteral("3.10")));
    ASSERT_EQ(v31.pag.Count(), 2);
    EXPECT_EQ(v31.pag[1].tPag, fpCheque);

    TNFe v2;
    comPagamentoAntigo(v2);
    ler(v2, notaNFeXmlReaderTest(pags, QStringLiteral("2.00")));
    EXPECT_EQ(v2.pag.Count(), 1); // untouched below 3
}

TEST(NFeXmlReader, TotalsAndClosingGroupsByVersion)
{
    const QString corpo = QStringLiteral(
        "<total><ISSQNtot><vServ>10</vServ><dCompet>2024-05-01</dCompet><vISSRet>1</vISSRet></ISSQNtot>"
        "<retTrib><vIRRF>2.5</vIRRF></retTrib></total>"
        "<infAdic><obsCont><xTexto>sem campo</xTexto></obsCont><procRef><nProc>P1</nProc><indProc>9</indProc>"
        "</procRef></infAdic>"
        "<cana><safra>2023/2024</safra><forDia dia=\"3\"><qtde>1.5</qtde></forDia><deduc><xDed>D</xDed>"
        "<vDed>2</vDed></deduc></cana>"
        "<agropecuario><defensivo><nReceituario>R1</nReceituario></defensivo><guiaTransito><UFGuia>MT</UFGuia>"
        "<tpGuia>1</tpGuia></guiaTransito></agropecuario>");
    TNFe v4;
    ler(v4, notaNFeXmlReaderTest(corpo));
    EXPECT_EQ(v4.Total.ISSQNtot.vServ, m("10"));
    EXPECT_EQ(v4.Total.ISSQNtot.dCompet, dt(2024, 5, 1));
    EXPECT_EQ(v4.Total.ISSQNtot.cRegTrib, RTISSNenhum);
    EXPECT_EQ(v4.Total.retTrib.vIRRF, m("2.5"));
    ASSERT_EQ(v4.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(v4.InfAdic.obsCont[0].xCampo, "");
    EXPECT_EQ(v4.InfAdic.procRef[0].indProc, ipOutros);
    ASSERT_EQ(v4.cana.fordia.Count(), 1);
    EXPECT_EQ(v4.cana.fordia[0].dia, 3);
    EXPECT_EQ(v4.cana.deduc[0].vDed, m("2"));
    ASSERT_EQ(v4.agropecuario.defensivo.Count(), 1);
    EXPECT_EQ(v4.agropecuario.guiaTransito.tpGuia, tpgGTA);

    TNFe v2;
    ler(v2, notaNFeXmlReaderTest(corpo, QStringLiteral("2.00")));
    EXPECT_EQ(v2.Total.ISSQNtot.vServ, m("10"));
    EXPECT_TRUE(v2.Total.ISSQNtot.dCompet.isNull());
    EXPECT_EQ(v2.Total.ISSQNtot.cRegTrib, TISSQNtot().cRegTrib);
}

TEST(NFeXmlReader, IbsCbsEdgeCases)
{
    TNFe nfe;
    TIBSCBS &prev = nfe.Det.New().Imposto.IBSCBS;
    prev.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS = tpALCZFMCBSOpInd;
    nfe.Ide.gCompraGov.refDFeAnt.New().refDFeChave = QStringLiteral("antiga");

    TNFeXmlReader reader(nullptr); // the group readers work on any node and object
    TDOVaXmlDocument doc;
    doc.parse(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib></IBSCBS>"));
    TIBSCBS soCst;
    reader.Ler_IBSCBS(doc.root(), soCst);
    EXPECT_EQ(soCst.CST, cst000);
    EXPECT_EQ(soCst.cClassTrib, "000001");
    EXPECT_EQ(soCst.indDoacao, tieNenhum);
    EXPECT_DOUBLE_EQ(soCst.gIBSCBS.vBC, 0.0);

    doc.parse(QStringLiteral("<gCBS><pCBS>1</pCBS><gALCZFMCBS><tpALCZFMCBS></tpALCZFMCBS></gALCZFMCBS></gCBS>"));
    reader.Ler_gCBS(doc.root(), prev.gIBSCBS.gCBS);
    EXPECT_EQ(prev.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSOpInd);
    doc.parse(QStringLiteral("<gCBS><gALCZFMCBS><tpALCZFMCBS>1</tpALCZFMCBS></gALCZFMCBS></gCBS>"));
    reader.Ler_gCBS(doc.root(), prev.gIBSCBS.gCBS);
    EXPECT_EQ(prev.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSnOpInd);

    doc.parse(QStringLiteral("<gIBSMonoAdValorem><gMonoPadrao><vIBSMono>2</vIBSMono></gMonoPadrao>"
                             "<gpBioDiferenca><qBCBioComb>9</qBCBioComb></gpBioDiferenca></gIBSMonoAdValorem>"));
    TgIBSMonoAdValorem adValorem;
    reader.Ler_gIBSMonoAdValorem(doc.root(), adValorem);
    EXPECT_DOUBLE_EQ(adValorem.gMonoPadrao.vIBSMono, 2.0);
    EXPECT_DOUBLE_EQ(adValorem.gpBioDiferenca.qBCBioComb, 0.0);

    doc.parse(QStringLiteral("<gCompraGov><tpEnteGov>1</tpEnteGov><refDFeAnt>K1</refDFeAnt><refDFeAnt>K2</refDFeAnt>"
                             "</gCompraGov>"));
    reader.Ler_gCompraGov(doc.root(), nfe.Ide.gCompraGov);
    ASSERT_EQ(nfe.Ide.gCompraGov.refDFeAnt.Count(), 2);
    EXPECT_EQ(nfe.Ide.gCompraGov.refDFeAnt[0].refDFeChave, "K1");
    EXPECT_EQ(nfe.Ide.gCompraGov.tpOperGov, togNenhum);

    doc.parse(QStringLiteral("<gAjusteCompet><competApur>2026-13</competApur></gAjusteCompet>"));
    TgAjusteCompet ajuste;
    EXPECT_THROW(reader.Ler_gAjusteCompet(doc.root(), ajuste), EDOVaException);
    doc.parse(QStringLiteral("<gAjusteCompet><vIBS>1</vIBS></gAjusteCompet>"));
    EXPECT_THROW(reader.Ler_gAjusteCompet(doc.root(), ajuste), EDOVaException);

    doc.parse(QStringLiteral("<pgtoVinc><gPgto nPag=\" 2 \" idTransacao=\"T\"><tpMeioPgto>17</tpMeioPgto></gPgto>"
                             "</pgtoVinc>"));
    TpgtoVinc vinc;
    reader.Ler_pgtoVinc(doc.root(), vinc);
    ASSERT_EQ(vinc.pgto.Count(), 1);
    EXPECT_EQ(vinc.pgto[0].nPag, 2);
    EXPECT_EQ(vinc.pgto[0].idTransacao, "T");
    doc.parse(QStringLiteral("<pgtoVinc><pgto><tpMeioPgto>17</tpMeioPgto></pgto></pgtoVinc>"));
    EXPECT_THROW(reader.Ler_pgtoVinc(doc.root(), vinc), EDOVaException);
}

TEST(NFeXmlReader, ErrorsEndTheReadAndKeepWhatWasRead)
{
    TNFe nfe;
    TNFeXmlReader semDestino(nullptr);
    semDestino.Arquivo = notaNFeXmlReaderTest(QString());
    EXPECT_THROW(semDestino.LerXml(), EDOVaException);
    try
    {
        semDestino.LerXml();
    }
    catch (const EDOVaException &e)
    {
        EXPECT_EQ(e.Message(), "Destino não informado, informe a classe [TNFe] de destino.");
    }

    EXPECT_EQ(erro(nfe, QString()), "Arquivo xml da Nfe não carregado.");
    EXPECT_TRUE(erro(nfe, QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"x\">")).startsWith("XML mal formado"));
    EXPECT_EQ(erro(nfe, QStringLiteral("<enviNFe><NFe><infNFe versao=\"4.00\" Id=\"x\"/></NFe></enviNFe>")),
              "Elemento enviNFe: Arquivo xml incorreto.");
    EXPECT_EQ(erro(nfe, QStringLiteral("<NFe><infNFe versao=\"4.00\"/></NFe>")),
              "Elemento NFe/infNFe: Não encontrei o atributo: Id");
    EXPECT_EQ(erro(nfe, QStringLiteral("<NFe><infNFe Id=\"x\"/></NFe>")),
              "Elemento NFe/infNFe: Não encontrei o atributo: versao");
    EXPECT_NE(erro(nfe, QStringLiteral("<NFe><infNFe Id=\"x\" versao=\"quatro\"/></NFe>")), "(no error)");
    EXPECT_EQ(erro(nfe, QStringLiteral("<nfeProc><protNFe><infProt><cStat>100</cStat></infProt></protNFe></nfeProc>")),
              "Elemento nfeProc/protNFe/infProt/tpAmb: A tag <tpAmb> está ausente no grupo <infProt> do XML carregado.");
    EXPECT_EQ(erro(nfe, QStringLiteral("<!DOCTYPE NFe [<!ENTITY e \"x\">]><NFe><infNFe Id=\"&e;\"/></NFe>")),
              "XML com declaração de tipo de documento (DOCTYPE) não é aceito.");

    QString ide = ideMinima;
    EXPECT_EQ(erro(nfe, notaNFeXmlReaderTest(QString(), QStringLiteral("4.00"),
                                             ide.replace("<tpNF>1</tpNF>", "<tpNF>7</tpNF>"))),
              "Elemento NFe/infNFe/ide/tpNF: Valor string inválido para TTipoNFe: 7");
    ide = ideMinima;
    EXPECT_EQ(erro(nfe, notaNFeXmlReaderTest(QString(), QStringLiteral("4.00"), ide.remove("<procEmi>0</procEmi>"))),
              "Elemento NFe/infNFe/ide/procEmi: Valor string inválido para TDOVaProcessoEmissao: ");

    TNFe parcial;
    const QString itens = item(QStringLiteral("<PIS><PISAliq><CST>01</CST><vPIS>1</vPIS></PISAliq></PIS>")) +
                          item(QStringLiteral("<PIS><PISAliq><vPIS>2</vPIS></PISAliq></PIS>"));
    EXPECT_EQ(erro(parcial, notaNFeXmlReaderTest(itens)),
              "Item 2, elemento NFe/infNFe/det/imposto/PIS/PISAliq/CST: Valor string inválido para TCSTPIS: ");
    ASSERT_EQ(parcial.Det.Count(), 2);
    EXPECT_EQ(parcial.Det[0].Imposto.PIS.vPIS, m("1"));
    EXPECT_EQ(erro(parcial, notaNFeXmlReaderTest(item(QStringLiteral("<ISSQN><vBC>1</vBC></ISSQN>")))),
              "Item 1, elemento NFe/infNFe/det/imposto/ISSQN/indIncentivo: Valor string inválido para "
              "TindIncentivo: ");
    EXPECT_NE(erro(parcial, notaNFeXmlReaderTest(QStringLiteral("<cana><forDia dia=\"x\"/></cana>"))), "(no error)");
    TNFe muitos;
    EXPECT_EQ(erro(muitos, notaNFeXmlReaderTest(QStringLiteral("<det/>").repeated(991))),
              "A nota tem mais de 990 itens; o leiaute admite no máximo 990.");
    EXPECT_EQ(muitos.Det.Count(), 0);
    EXPECT_EQ(erro(muitos, notaNFeXmlReaderTest(QStringLiteral("<det/>").repeated(990))), "(no error)");
    EXPECT_EQ(erro(parcial, notaNFeXmlReaderTest(QStringLiteral("<det><prod><dVal>2024-02-30</dVal></prod></det>"))),
              "(no error)");
    EXPECT_NE(erro(parcial, notaNFeXmlReaderTest(
                                QStringLiteral("<det><prod><rastro><dVal>2024-02-30</dVal></rastro></prod></det>"))),
              "(no error)");
}

TEST(NFeXmlReader, ReadingAgainAppendsItemsAndReplacesSingleFields)
{
    TNFe nfe;
    const QString xml = fixtureText("nfe-400.xml");
    ler(nfe, xml);
    ler(nfe, xml);
    EXPECT_EQ(nfe.Det.Count(), 6);
    EXPECT_EQ(nfe.Det[5].Prod.nItem, 6);
    EXPECT_EQ(nfe.autXML.Count(), 4);
    EXPECT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.Cobr.Dup.Count(), 3);
    EXPECT_EQ(nfe.Ide.nNF, 1234);
}
} // namespace
