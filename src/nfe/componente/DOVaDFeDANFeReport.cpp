/*
 * Holds the common base of the NF-e reports: it links a report to its component, picks the folder
 * for PDFs and turns a note's fields into the text and amounts a layout prints. The printing
 * operations themselves throw here, so a concrete report has to bring its own. Item helpers take a
 * zero-based index and look it up through ItemDaNota, so a bad index gives empty text or a zero
 * amount instead of a failure. Text helpers share the component's line-break marker and one
 * separator, and several return pieces with their separators already attached, ready to be
 * concatenated.
 */
#include "nfe/componente/DOVaDFeDANFeReport.h"

#include "nfe/DOVaDANFEFormato.h"
#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/Relogio.h"


namespace
{
// Ends with the marker and a space so that more text can follow: with "|", two notes give "A: x|B:
// y| ". An empty list would still give "| ", which is why callers test the count first.
QString observacoes(const auto &lista, const QString &q)
{
    QStringList partes;
    for (const auto &o : lista)
        partes << o.xCampo + QStringLiteral(": ") + o.xTexto;
    return partes.join(q) + q + u' ';
}
}

// Null when the index is outside 0..Count-1. The pointer refers to an item inside the note, so it
// must not outlive it; the const_cast only reaches Items, and the result is const again.
const TDetCollectionItem *TDOVaDFeDANFeReport::ItemDaNota(const TNFe &NFe, int item)
{
    if (item < 0 || item >= NFe.Det.Count())
        return nullptr;
    return &const_cast<TNFe &>(NFe).Det.Items(item);
}

// m_nfe is not assigned here: linking and unlinking both go through the component's SetDANFE.
void TDOVaDFeDANFeReport::SetDOVaNFe(TDOVaDFe *componente)
{
    if (!componente)
    {
        if (m_nfe)
            m_nfe->SetDANFE(nullptr);
        return;
    }
    auto *nfe = dynamic_cast<TDOVaNFe *>(componente);
    // Thrown before the current link is touched, so a component of the wrong type leaves the
    // report attached as it was.
    if (!nfe)
        throw EDOVaNFeException(QStringLiteral("DOVaDANFE.NFE deve ser do tipo TDOVaNFe"));
    if (nfe == m_nfe)
        return;
    // The former component lets go first; otherwise it would keep pointing at a report that now
    // serves another one.
    if (m_nfe)
        m_nfe->SetDANFE(nullptr);
    nfe->SetDANFE(this);
}

void TDOVaDFeDANFeReport::SetTipoDANFE(TDOVaTipoImpressao valor)
{
    if (valor != TipoDANFE)
        TipoDANFE = valor;
}

// Without a component, without notes or with an index outside the list, the base folder comes back
// unchanged.
QString TDOVaDFeDANFeReport::GetSeparadorPathPDF(const QString &pasta)
{
    if (!m_nfe || m_nfe->NotasFiscais().Count() == 0)
        return pasta;
    TNotasFiscais &notas = m_nfe->NotasFiscais();
    const QString classe = ClassName();
    int indice = IndexImpressaoIndividual;
    // For these two classes the index counts from 1, and a smaller value is raised to 1 in the
    // field itself, not just locally: 0 becomes 1 and selects note 0, while 3 selects note 2.
    // Other classes use the field as a zero-based index.
    if (classe == u"TDOVaNFeDANFEFR" || classe == u"TDOVaNFeDANFCEFR")
    {
        if (IndexImpressaoIndividual < 1)
            IndexImpressaoIndividual = 1;
        indice = IndexImpressaoIndividual - 1;
    }
    if (indice < 0 || indice >= notas.Count())
        return pasta;
    const TNFe &nfe = notas.Items(indice).NFe();
    TConfiguracoesNFe &conf = m_nfe->Configuracoes();
    const QDateTime data = conf.Arquivos().EmissaoPathNFe ? nfe.Ide.dEmi : relogio::agora();
    // Only a model of 0 falls back to the component's model name; a number other than 55, 65 or 0
    // leaves the name empty.
    QString modelo;
    if (nfe.Ide.modelo == 55)
        modelo = QStringLiteral("NFe");
    else if (nfe.Ide.modelo == 65)
        modelo = QStringLiteral("NFCe");
    else if (nfe.Ide.modelo == 0)
        modelo = m_nfe->GetNomeModeloDFe();
    const QString literal = conf.Arquivos().AdicionarLiteral ? modelo : QString();
    return conf.Arquivos().GetPath(pasta, literal, nfe.Emit.CNPJCPF, nfe.Emit.IE, data, modelo);
}

void TDOVaDFeDANFeReport::naoImplementado(const QString &operacao) const
{
    throw EDOVaNFeException(operacao + QStringLiteral(" não implementado em: ") + ClassName());
}

void TDOVaDFeDANFeReport::ImprimirDANFE(TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFE"));
}

void TDOVaDFeDANFeReport::ImprimirDANFECancelado(TNFe *NFe)
{
    // The destructor clears the flag even when ImprimirDANFE throws, as it does in this class, so
    // a later normal print is not marked as cancelled. It sets false rather than restoring the
    // earlier value.
    struct Limpa
    {
        bool &c;
        ~Limpa() { c = false; }
    } limpa{Cancelada};
    Cancelada = true;
    ImprimirDANFE(NFe);
}

void TDOVaDFeDANFeReport::ImprimirDANFEResumido(TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFEResumido"));
}

void TDOVaDFeDANFeReport::ImprimirDANFEPDF(TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}

void TDOVaDFeDANFeReport::ImprimirDANFEPDF(QIODevice &, TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}

void TDOVaDFeDANFeReport::ImprimirDANFEResumidoPDF(TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}

void TDOVaDFeDANFeReport::ImprimirDANFEResumidoPDF(QIODevice &, TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}

void TDOVaDFeDANFeReport::ImprimirEVENTO()
{
    naoImplementado(QStringLiteral("ImprimirEVENTO"));
}

void TDOVaDFeDANFeReport::ImprimirEVENTOPDF()
{
    naoImplementado(QStringLiteral("ImprimirEVENTOPDF"));
}

void TDOVaDFeDANFeReport::ImprimirINUTILIZACAO()
{
    naoImplementado(QStringLiteral("ImprimirINUTILIZACAO"));
}

void TDOVaDFeDANFeReport::ImprimirINUTILIZACAOPDF()
{
    naoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

void TDOVaDFeDANFeReport::ImprimirCupomVerde(const QString &, const QString &, TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirCupomVerde"));
}

QString TDOVaDFeDANFeReport::CaractereQuebraDeLinha() const
{
    if (m_nfe)
        return m_nfe->Configuracoes().WebServices().QuebradeLinha;
    // Same marker as the configuration's initial QuebradeLinha, so a report without a component
    // breaks lines alike.
    return QStringLiteral("|");
}

QString TDOVaDFeDANFeReport::SeparadorDetalhamentos() const
{
    return QuebraLinhaEmDetalhamentos ? danfefmt::CRLF : QStringLiteral(" - ");
}

// The product code also replaces the literal "SEM GTIN", which is compared case-sensitively after
// trimming.
QString TDOVaDFeDANFeReport::ManterCodigo(const QString &cEAN, const QString &cProd) const
{
    const QString ean = cEAN.trimmed();
    if (ImprimeCodigoEan && !ean.isEmpty() && ean != u"SEM GTIN")
        return ean;
    return cProd.trimmed();
}

QString TDOVaDFeDANFeReport::ManterNomeImpresso(const QString &xNome, const QString &xFant) const
{
    if (ImprimeNomeFantasia && !xFant.isEmpty())
        return xFant;
    return xNome;
}

QString TDOVaDFeDANFeReport::ManterUnidades(const QString &uCom, const QString &uTrib) const
{
    QString r = uCom.trimmed();
    if (!uTrib.trimmed().isEmpty())
        r += danfefmt::CRLF + uTrib.trimmed();
    return r;
}

QString TDOVaDFeDANFeReport::ManterQuantidades(double qCom, double qTrib)
{
    QString r = FormatarQuantidade(qCom, true);
    if (qTrib > 0)
        r += danfefmt::CRLF + FormatarQuantidade(qTrib, true);
    return r;
}

QString TDOVaDFeDANFeReport::ManterValoresUnitarios(double vUnCom, double vUnTrib)
{
    QString r = FormatarValorUnitario(vUnCom);
    if (vUnTrib > 0)
        r += danfefmt::CRLF + FormatarValorUnitario(vUnTrib);
    return r;
}

QString TDOVaDFeDANFeReport::ManterInfAdFisco(const TNFe &NFe) const
{
    QString r = NFe.InfAdic.infAdFisco;
    // Drops a single trailing CRLF, two characters, before the emptiness test, so a text made of
    // just that yields nothing.
    if (r.endsWith(danfefmt::CRLF))
        r.chop(2);
    if (r.isEmpty())
        return r;
    const QString q = CaractereQuebraDeLinha();
    const TInfAdic &a = NFe.InfAdic;
    // The marker is added only when another block of additional information follows and the text
    // does not already end with it: "A" followed by infCpl gives "A|".
    if ((!a.infCpl.isEmpty() || a.obsFisco.Count() > 0 || a.procRef.Count() > 0 || a.obsCont.Count() > 0) &&
        !r.endsWith(q))
        r += q;
    return r;
}

// Length alone picks the label: 14 characters mean CNPJ, any other non-empty length CPF. The
// document is therefore expected without punctuation.
QString TDOVaDFeDANFeReport::TrataDocumento(const QString &doc) const
{
    if (doc.isEmpty())
        return QString();
    return (doc.size() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ")) + danfefmt::cnpjCpf(doc);
}

QString TDOVaDFeDANFeReport::ManterinfAdProd(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    if (!det || ExibeInforAdicProduto != infDescricao)
        return QString();
    const QString s = SeparadorDetalhamentos();
    QString r = det->infAdProd.trimmed();
    // With " - " as separator, "Cor azul|Lote 7" ends up as " - Cor azul - Lote 7". The leading
    // separator detaches it from the product name and is skipped for empty text.
    r.replace(CaractereQuebraDeLinha(), s, Qt::CaseInsensitive);
    if (!r.isEmpty())
        r.prepend(s);
    return r;
}

QString TDOVaDFeDANFeReport::ManterXPedNItemPed(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    if (!det || !ImprimeXPedNItemPed || (det->Prod.xPed.isEmpty() && det->Prod.nItemPed.isEmpty()))
        return QString();
    QString r = QStringLiteral(";N.Pedido = ") + det->Prod.xPed + QStringLiteral("  N.Item = ") + det->Prod.nItemPed;
    // Each ";" stands for the separator, including any inside the order number or item: order 123,
    // item 4 gives " - N.Pedido = 123  N.Item = 4".
    return r.replace(u';', SeparadorDetalhamentos());
}

QString TDOVaDFeDANFeReport::ManterInfCompl(const TNFe &NFe) const
{
    return NFe.InfAdic.infCpl;
}

QString TDOVaDFeDANFeReport::ManterInfContr(const TNFe &NFe) const
{
    if (!ImprimeInfContr || NFe.InfAdic.obsCont.Count() == 0)
        return QString();
    return observacoes(NFe.InfAdic.obsCont, CaractereQuebraDeLinha());
}

QString TDOVaDFeDANFeReport::ManterObsFisco(const TNFe &NFe) const
{
    if (NFe.InfAdic.obsFisco.Count() == 0)
        return QString();
    return observacoes(NFe.InfAdic.obsFisco, CaractereQuebraDeLinha());
}

QString TDOVaDFeDANFeReport::ManterProcreferenciado(const TNFe &NFe) const
{
    if (NFe.InfAdic.procRef.Count() == 0)
        return QString();
    const QString q = CaractereQuebraDeLinha();
    QStringList partes;
    for (const TprocRefCollectionItem &p : NFe.InfAdic.procRef)
        partes << QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + p.nProc + QStringLiteral(" - ORIGEM: ") +
                      pcnConversaoNFe::indProcToDescrStr(p.indProc);
    return partes.join(q) + q + u' ';
}

QString TDOVaDFeDANFeReport::ManterVprod(Money vProd, Money vDesc) const
{
    return danfefmt::padrao(ImprimeTotalLiquido ? vProd - vDesc : vProd);
}

// Simples Nacional and MEI issuers print the CSOSN, except for CST 02, 15, 53 and 61, which are
// printed as CST whatever the regime.
QString TDOVaDFeDANFeReport::ManterCst(TpcnCRT crt, TCSOSNIcms csosn, TCSTIcms cst) const
{
    if ((crt == crtSimplesNacional || crt == crtMEI) && cst != cst02 && cst != cst15 && cst != cst53 &&
        cst != cst61)
        return DOVaDFe::Conversao::CSOSNIcmsToStr(csosn);
    return DOVaDFe::Conversao::CSTICMSToStr(cst);
}

QString TDOVaDFeDANFeReport::ManterdvTotTrib(Money vTotTrib) const
{
    return ExibeTotalTributosItem ? danfefmt::padrao(vTotTrib) : QStringLiteral("0,00");
}

QString TDOVaDFeDANFeReport::ManterXProd(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    if (!det)
        return QString();
    // Both additions bring their own leading separator or are empty, so no stray separator follows
    // the name.
    return det->Prod.xProd + ManterinfAdProd(NFe, item) + ManterXPedNItemPed(NFe, item);
}

Money TDOVaDFeDANFeReport::CalcularValorDescontoItem(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    if (!det)
        return Money();
    Money r = det->Prod.vDesc;
    if (ExibeICMSDesoneradoComoDesconto)
        r += det->Imposto.ICMS.vICMSDeson;
    return r;
}

// With vProd 100, discount 10, exempted ICMS 5, other costs 2, freight 8 and insurance 1, the
// result is 96 when ExibeICMSDesoneradoComoDesconto is on and 101 when it is off.
Money TDOVaDFeDANFeReport::CalcularValorLiquidoItem(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    if (!det)
        return Money();
    const TProd &p = det->Prod;
    return p.vProd - CalcularValorDescontoItem(NFe, item) + p.vOutro + p.vFrete + p.vSeg;
}

// Reads the note's own totals instead of summing items, but follows the same flag as
// CalcularValorDescontoItem, so a change to the rule belongs in both.
Money TDOVaDFeDANFeReport::CalcularValorDescontoTotal(const TNFe &NFe) const
{
    Money r = NFe.Total.ICMSTot.vDesc;
    if (ExibeICMSDesoneradoComoDesconto)
        r += NFe.Total.ICMSTot.vICMSDeson;
    return r;
}
