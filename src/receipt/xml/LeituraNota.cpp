/*
 * Turns a parsed supplier note into plain structs and grid texts, and holds the rules applied to
 * those rows once products are known. The header reader copies identity, address, codes and
 * totals; the item reader writes one text per grid column, so column numbers tie the headings, the
 * enum in the header and the assignments together. Numbers enter the grid through textoDecimal and
 * can be read back with valorDecimal. The packaging correction and the count of links take their
 * input as arguments and touch neither the note nor the grid.
 */
#include "receipt/xml/LeituraNota.h"

#include "core/FuncoesGerais.h"
#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/BrFormat.h"

#include <QMap>

namespace receipt::xml
{
namespace
{
namespace cv = DOVaDFe::Conversao;
namespace nfecv = pcnConversaoNFe;

// The position in this table is the column number. Inserting or moving an entry shifts every later
// column, so ColGrade, NumColGrade and the indexes written in leItens have to change with it.
const TituloColuna Titulos[NumColGrade] = {
    {" Cód.Forn.", 90}, {" EAN Trib", 104}, {" Descrição NFe", 310}, {"Qtd.Und.NF", 67}, {"Cust.NF", 60},
    {"Cust.Ant.", 60}, {"Vl.Unit.NF", 60}, {"Qtd.NFe", 60}, {"Total NFe", 68}, {"Venda Cad.", 69},
    {"qCom", 50}, {"qTrib", 50}, {" Descrição do Produto Cadastro", 310}, {"Ncm NFe", 64}, {"Ncm Cad.", 64},
    {"Cst Nfe", 55}, {"Cst Cad", 55}, {"Icms NF", 55}, {"Icms Cad", 58}, {" Bc.Icms", 62},
    {"Red.Bc", 55}, {"Vl.Icms", 57}, {"Icms Des", 58}, {"Fecp", 44}, {"Mod.BC", 50},
    {"Md.Bc.ST", 55}, {" % ST", 47}, {"Red.ST", 48}, {" MVA", 45}, {" Val.ST", 55},
    {"Fecp ST", 48}, {"Cst Pis", 48}, {"Cst Cad", 50}, {"Cfop NF", 52}, {"Cfop Cad", 57},
    {"Red.Cad", 56}, {"Fecp Cd", 55}, {"Cred.Icms", 55}, {"Cest NF", 58}, {"Cst Cof", 48},
    {"Cst Cad", 55}, {"BC Pis", 58}, {"% Pis", 45}, {"Vl.Pis", 53}, {"Bc.Cof", 58},
    {"% Cof", 45}, {"Vl.Cof", 53}, {"Ext Ipi", 45}, {"uTrib", 45}, {"Frete", 45},
    {"Seguro", 45}, {"Desc.", 48}, {"Outros", 48}, {"ind Tot", 45}, {"It Ped", 45},
    {"Origem", 44}, {"Mot.Des", 48}, {"pDif", 45}, {"Icms Df", 50}, {"Icms Op", 50},
    {"BcSt Ret", 62}, {"St Ret.", 55}, {"Csosn", 45}, {"Cst Ipi", 45}, {"Bc Ipi", 58},
    {"% Ipi", 48}, {"und.Ipi", 48}, {"Val Ipi", 48}, {" N.Ped", 48}, {" dt.Val", 60},
    {" Lote", 50}, {"id Prod", 52}, {"Cus.Med", 58}, {"Cus.Fis", 58}, {"Cus.Imp.", 60},
    {"Ean", 75}, {"Vl.Cr.Simpl", 70}, {"% Cr.Simpl", 104}, {"Vl.uCom", 65}, {"% Fecp", 65},
    {"% FecpSt", 65}, {"Vl.Icms ST", 65}, {"Qt.Cx.Compra", 65}, {"cBenef", 65}, {"Cst Ibs/Cbs", 65},
    {"Class.", 65}, {"Cust.Oper", 65}};

// A value read as a double (vUnCom, vUnTrib) brought to four decimals first.
QString textoArredondado(double valor)
{
    return textoDecimal(Money::fromDouble(valor));
}

QString data(const QDateTime &d)
{
    // A missing date becomes empty text, both for the issue date and for a lot's validity.
    return d.isValid() ? br::formatDate(d.date()) : QString();
}
} // namespace

const TituloColuna *titulosGrade()
{
    return Titulos;
}

QString textoDecimal(Money valor)
{
    QString t = valor.toString();  // "-12.3400"
    // The decimal point stops the stripping, so "100.0000" ends as "100" and not "1". That holds
    // only while toString writes the point; "-12.3400" comes out as "-12,34".
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    if (t == u"-0")
        t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

Money valorDecimal(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u' ');
    // Points count as thousands separators only when a comma is present: "1.234,50" reads as
    // 1234.50, but "1.234" reads as 1.234. Text that does not parse gives 0, so the caller cannot
    // tell it from a typed zero.
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    return Money::fromString(t).value_or(Money());
}

QString textoMoeda(Money valor)
{
    return br::formatFloat(QStringLiteral("###,###,###,##0.00"), valor);
}

QString codigoFornecedor(const QString &cProd)
{
    const QString t = cProd.trimmed();
    if (t.size() <= 18)
        return cProd;
    // A 20-character code starts at index 1 and loses its first and last characters; a
    // 19-character one loses only its last. The result fits the 18-character codfor column of the
    // match table.
    return t.mid(t.size() - 19, 18);
}

CabecalhoXml leCabecalho(const TNFe &nfe)
{
    CabecalhoXml c;
    const auto &ide = nfe.Ide;
    const auto &emi = nfe.Emit;
    const auto &end = emi.EnderEmit;
    const auto &tot = nfe.Total.ICMSTot;
    c.docEmitente = emi.CNPJCPF;
    c.docDestino = nfe.Dest.CNPJCPF;
    // Series 1 becomes "001" and note 1234 becomes "000001234", fixed widths that text comparisons
    // and keys can count on.
    c.serie = TFuncGerais::completaZerosEsquerda(QString::number(ide.serie), 3);
    c.nota = TFuncGerais::completaZerosEsquerda(QString::number(ide.nNF), 9);
    c.modelo = TFuncGerais::completaZerosEsquerda(QString::number(ide.modelo), 2);
    c.ieEmitente = emi.IE;
    c.razao = emi.xNome;
    c.fantasia = emi.xFant;
    c.emissao = data(ide.dEmi);
    c.totalTexto = textoMoeda(tot.vNF);
    c.fone = end.fone;
    c.cep = QString::number(end.CEP);
    c.logradouro = end.xLgr;
    c.numero = end.nro;
    c.complemento = end.xCpl;
    c.bairro = end.xBairro;
    c.cMun = QString::number(end.cMun);
    c.municipio = end.xMun;
    c.uf = end.UF;
    c.tpNF = cv::tpNFToStr(ide.tpNF);
    c.crt = nfecv::CRTToStr(emi.CRT);
    c.idDest = nfecv::DestinoOperacaoToStr(ide.idDest);
    c.natOp = ide.natOp;
    c.infCpl = nfe.InfAdic.infCpl;
    // The Id attribute starts with the three letters "NFe"; the 44 digits of the access key follow
    // them.
    c.chave = nfe.infNFe.ID.mid(3, 44);
    c.tpEmis = cv::TipoEmissaoToStr(ide.tpEmis);
    c.finNFe = nfecv::FinNFeToStr(ide.finNFe);
    c.indFinal = nfecv::ConsumidorFinalToStr(ide.indFinal);
    c.indPres = nfecv::PresencaCompradorToStr(ide.indPres);
    c.tpImp = cv::TpImpToStr(ide.tpImp);
    c.indIEDest = cv::indIEDestToStr(nfe.Dest.indIEDest);
    // a note without any payment entry leaves the indicator empty
    c.indPag = nfe.pag.Count() > 0 ? nfecv::IndpagToStr(nfe.pag[0].indPag) : QString();
    c.cUF = QString::number(ide.cUF);
    c.modFrete = nfecv::modFreteToStr(nfe.Transp.modFrete);
    for (int i = 0; i < nfe.Cobr.Dup.Count(); ++i)
    {
        const auto &d = nfe.Cobr.Dup[i];
        const QDate venc = d.dVenc.date();
        // The sequence is the instalment's position in the note, not the number the supplier gave
        // it. A due date of 15 March 2025 is written "250315", and one that is missing "000000".
        c.parcelas.append(ParcelaXml{TFuncGerais::completaZerosEsquerda(QString::number(i + 1), 2),
                           venc.isValid() ? venc.toString(QStringLiteral("yyMMdd")) : QStringLiteral("000000"),
                           textoDecimal(d.vDup)});
    }
    // The totals stay as Money so that they can still be calculated with; only totalTexto above is
    // formatted for display.
    c.vNF = tot.vNF;
    c.vProd = tot.vProd;
    c.vFrete = tot.vFrete;
    c.vSeg = tot.vSeg;
    c.vDesc = tot.vDesc;
    c.vOutro = tot.vOutro;
    c.vBC = tot.vBC;
    c.vICMS = tot.vICMS;
    c.vICMSDeson = tot.vICMSDeson;
    c.vFCP = tot.vFCP;
    c.vBCST = tot.vBCST;
    c.vST = tot.vST;
    c.vFCPST = tot.vFCPST;
    c.vFCPSTRet = tot.vFCPSTRet;
    c.vII = tot.vII;
    c.vIPI = tot.vIPI;
    c.vIPIDevol = tot.vIPIDevol;
    c.vPIS = tot.vPIS;
    c.vCOFINS = tot.vCOFINS;
    return c;
}

ItensXml leItens(const TNFe &nfe)
{
    ItensXml out;
    const auto d = [](Money v) { return textoDecimal(v); };
    for (int i = 0; i < nfe.Det.Count(); ++i)
    {
        const auto &det = nfe.Det[i];
        const TProd &p = det.Prod;
        const TICMS &icms = det.Imposto.ICMS;
        const TIPI &ipi = det.Imposto.IPI;
        const TPIS &pis = det.Imposto.PIS;
        const TCOFINS &cof = det.Imposto.COFINS;
        // The unit cost is the item total divided by qTrib: without it there is no cost to go on with.
        if (p.qTrib.isZero())
        {
            // Reading stops at the first such item. The rows before it are already in linhas, so a
            // caller has to look at erro before using them. The item number shown counts from 1.
            out.erro = QStringLiteral("Item %1 (%2) sem Quantidade Tributável (qTrib), Importação Cancelada")
                           .arg(i + 1)
                           .arg(p.xProd.trimmed());
            return out;
        }
        // What the item really costs: goods, other charges, freight and insurance less the
        // discount, plus IPI, ICMS ST and its FCP. Goods 100, freight 10, discount 5 and IPI 5
        // make 110; over a qTrib of 20 the unit cost in column 4 is 5.5.
        const Money total =
            p.vProd + p.vOutro + p.vFrete + p.vSeg - p.vDesc + ipi.vIPI + icms.vICMSST + icms.vFCPST;
        // The list is created at full length because the columns are assigned by index. Columns
        // 71, 82 and 86 (product id, box quantity, operating cost) are not in the note and stay
        // empty here.
        QStringList l(NumColGrade);
        l[0] = codigoFornecedor(p.cProd);
        // Padded to 14 digits, the width of eantrib in the match table: a 13-digit barcode gains
        // one leading zero.
        l[1] = TFuncGerais::completaZerosEsquerda(p.cEANTrib, 14);
        l[2] = p.xProd;
        l[3] = d(p.qTrib);
        l[4] = d(total / p.qTrib);
        // Previous cost, sale price and the other register columns have no source in the note, so
        // they start as a zero text or a single blank.
        l[5] = QStringLiteral("0,00");
        l[6] = textoArredondado(p.vUnTrib);
        l[7] = d(p.qTrib);
        l[8] = d(total);
        l[9] = QStringLiteral("0,00");
        l[10] = p.uCom;
        l[11] = d(p.qCom);
        l[12] = p.xProd;
        l[13] = p.NCM;
        l[14] = QStringLiteral(" ");
        l[15] = cv::CSTICMSToStr(icms.CST);
        // Suppliers under Simples Nacional state a CSOSN instead of a CST, so the column falls
        // back to it; column 62 holds the CSOSN in any case.
        if (l[15].isEmpty())
            l[15] = cv::CSOSNIcmsToStr(icms.CSOSN);
        l[16] = QStringLiteral(" ");
        l[17] = d(icms.pICMS);
        l[18] = QStringLiteral(" ");
        l[19] = d(icms.vBC);
        l[20] = d(icms.pRedBC);
        l[21] = d(icms.vICMS);
        l[22] = d(icms.vICMSDeson);
        l[23] = d(icms.vFCP);
        l[24] = nfecv::modBCToStr(icms.modBC);
        l[25] = nfecv::modBCSTToStr(icms.modBCST);
        l[26] = d(icms.pICMSST);
        l[27] = d(icms.pRedBCST);
        l[28] = d(icms.pMVAST);
        l[29] = d(icms.vBCST);
        l[30] = d(icms.vFCPST);
        l[31] = cv::CSTPISToStr(pis.CST);
        l[32] = QStringLiteral(" ");
        l[33] = p.CFOP;
        l[34] = QStringLiteral(" ");
        l[35] = QStringLiteral("0,00");
        l[36] = QStringLiteral("0,00");
        l[37] = QStringLiteral("0");
        l[38] = p.CEST;
        l[39] = cv::CSTCOFINSToStr(cof.CST);
        l[40] = QStringLiteral(" ");
        l[41] = d(pis.vBC);
        l[42] = d(pis.pPIS);
        l[43] = d(pis.vPIS);
        l[44] = d(cof.vBC);
        l[45] = d(cof.pCOFINS);
        l[46] = d(cof.vCOFINS);
        l[47] = p.EXTIPI;
        l[48] = p.uTrib;
        l[49] = d(p.vFrete);
        l[50] = d(p.vSeg);
        l[51] = d(p.vDesc);
        l[52] = d(p.vOutro);
        l[53] = nfecv::indTotToStr(p.IndTot);
        l[54] = p.nItemPed;
        l[55] = cv::OrigToStr(icms.orig);
        l[56] = nfecv::motDesICMSToStr(icms.motDesICMS);
        l[57] = d(icms.pDif);
        l[58] = d(icms.vICMSDif);
        l[59] = d(icms.vICMSOp);
        l[60] = d(icms.vBCSTRet);
        l[61] = d(icms.vICMSSTRet);
        l[62] = cv::CSOSNIcmsToStr(icms.CSOSN);
        l[63] = nfecv::CSTIPIToStr(ipi.CST);
        l[64] = d(ipi.vBC);
        l[65] = d(ipi.pIPI);
        l[66] = d(ipi.vUnid);
        l[67] = d(ipi.vIPI);
        l[68] = p.xPed;
        if (p.rastro.Count() > 0)
        {
            // The grid has room for one lot, so an item with several shows the last one. Without
            // lots, validity and lot number stay empty.
            const auto &r = p.rastro[p.rastro.Count() - 1];
            l[69] = data(r.dVal);
            l[70] = r.nLote;
        }
        l[72] = l[73] = l[74] = QStringLiteral("0");
        l[75] = p.cEAN;
        l[76] = d(icms.vCredICMSSN);
        l[77] = d(icms.pCredSN);
        l[78] = textoArredondado(p.vUnCom);
        l[79] = d(icms.pFCP);
        l[80] = d(icms.pFCPST);
        l[81] = d(icms.vICMSST);
        l[83] = p.cBenef;
        l[84] = cv::CSTIBSCBSToStr(det.Imposto.IBSCBS.CST);
        l[85] = det.Imposto.IBSCBS.cClassTrib;
        out.linhas.append(l);
    }
    return out;
}

std::optional<Embalagem> corrigeEmbalagem(Money custoAnterior, Money qtdCaixa, Money totalItem, Money custoNota,
                                          Money qtdNota, Money qtdComercial)
{
    // Without a previous cost there is nothing to compare with, and without a box quantity nothing
    // to multiply by, so the note's values stand.
    if (custoAnterior <= Money() || qtdCaixa <= Money())
        return std::nullopt;
    // The accepted band runs from half to 1.6 times the previous cost, ends included: a previous
    // cost of 2 accepts 1 to 3.2. A note cost inside it needs no correction.
    const Money superior = custoAnterior * Money::fromRaw(16000);  // 1.6
    const Money inferior = custoAnterior - custoAnterior * Money(50) / Money(100);
    if (custoNota >= inferior && custoNota <= superior)
        return std::nullopt;
    // A commercial quantity equal to the box quantity also keeps the note's values, even with the
    // cost outside the band.
    if (qtdComercial == qtdCaixa)
        return std::nullopt;
    // The note's quantity is taken as boxes. With previous cost 2, box of 12, and 5 at 24 each
    // (total 120), the quantity becomes 60 and the cost 120 / 60 = 2, which is accepted.
    const Money quantidade = qtdCaixa * qtdNota;
    if (quantidade.isZero())
        return std::nullopt;
    const Money custo = totalItem / quantidade;
    // The corrected cost must land in the same band, otherwise the box explanation does not hold.
    // A total of 600 in that example gives 10 each, above 3.2, and the row is left alone.
    if (custo < inferior || custo > superior)
        return std::nullopt;
    return Embalagem{quantidade, custo};
}

QList<int> itensLigadosUmaVez(int itens, const QList<int> &sequencias)
{
    // Three items with sequences 1, 2, 2 return only 1: item 2 matched twice and item 3 not at
    // all. Sequences outside 1..itens are counted but never returned.
    QMap<int, int> vezes;
    for (int s : sequencias)
        ++vezes[s];
    QList<int> out;
    for (int r = 1; r <= itens; ++r)
        if (vezes.value(r) == 1)
            out.append(r);
    return out;
}
} // namespace receipt::xml
