#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TNFe;

// What the XML receipt takes from a supplier's note: the header the import window checks and shows, the values the
// conference window is given, and one row of the 87-column conference grid per item. No window, no database.
namespace receipt::xml
{
// Columns of the conference grid that the import and the match read or write by number.
enum ColGrade
{
    cCodForn = 0, cEanTrib = 1, cDescNfe = 2, cQtdUnd = 3, cCustNf = 4, cCustAnt = 5, cVlUnit = 6, cQtdNfe = 7,
    cTotal = 8, cVendaCad = 9, cQCom = 11, cDescCad = 12, cNcmCad = 14, cCstCad = 16, cIcmsCad = 18,
    cCstNfe = 15, cIcmsNf = 17, cBcIcms = 19, cRedBc = 20, cVlIcms = 21, cFecp = 23, cFecpSt = 30,
    cCstPisCad = 32, cCfopNf = 33, cCfopCad = 34, cRedCad = 35, cFecpCad = 36, cCredIcms = 37, cCstCad2 = 40,
    cVlPis = 43, cVlCof = 46, cValidade = 69, cIdProd = 71, cCusFis = 73, cCusImp = 74, cVlIcmsSt = 81,
    cQtdCaixa = 82, cCustOper = 86, NumColGrade = 87
};

struct TituloColuna
{
    const char *titulo;
    int largura;
};
// Heading and width of every column, in order.
const TituloColuna *titulosGrade();

struct ParcelaXml
{
    QString sequencia, vencimento, valor;  // "01"; yymmdd; decimal text
};

struct CabecalhoXml
{
    QString docEmitente, docDestino;  // as written in the note
    QString serie, nota, modelo;       // 3, 9 and 2 digits
    QString ieEmitente, razao, fantasia, emissao, totalTexto;
    QString fone, cep, logradouro, numero, complemento, bairro, cMun, municipio, uf;
    QString tpNF, crt, idDest, natOp, infCpl;
    QString chave;  // the 44 digits of the Id
    QString tpEmis, finNFe, indFinal, indPres, tpImp, indIEDest, indPag, cUF, modFrete;
    QList<ParcelaXml> parcelas;
    Money vNF, vProd, vFrete, vSeg, vDesc, vOutro, vBC, vICMS, vICMSDeson, vFCP, vBCST, vST, vFCPST, vFCPSTRet, vII,
        vIPI, vIPIDevol, vPIS, vCOFINS;
};

CabecalhoXml leCabecalho(const TNFe &nfe);

struct ItensXml
{
    QList<QStringList> linhas;  // 87 texts each, in the note's order
    QString erro;               // set when an item cannot be imported; linhas is then incomplete
};
ItensXml leItens(const TNFe &nfe);

// A fixed-point value in its shortest form with a decimal comma ("12,5", "3", "-0,25").
QString textoDecimal(Money valor);
// A decimal text (comma or point) as a value; 0 when it does not read.
Money valorDecimal(const QString &texto);
// "###,###,###,##0.00".
QString textoMoeda(Money valor);

// The supplier code as the grid and the match take it: longer than 18 characters keeps the 18 before the last.
QString codigoFornecedor(const QString &cProd);

// Quantity and unit cost after the packaging correction, or nothing when the row keeps the note's values.
struct Embalagem
{
    Money quantidade, custo;
};
std::optional<Embalagem> corrigeEmbalagem(Money custoAnterior, Money qtdCaixa, Money totalItem, Money custoNota,
                                          Money qtdNota, Money qtdComercial);

// The grid rows (1..itens) linked to exactly one product, from the match rows' sequence numbers.
QList<int> itensLigadosUmaVez(int itens, const QList<int> &sequencias);
} // namespace receipt::xml
