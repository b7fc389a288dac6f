/*
 * Builds the text blocks a DANFE prints from a note: the extra lines of an item and the note-wide
 * additional information. ManterinfAdProd assembles the item text from the tax estimate and the
 * product-specific groups, while ManterInformacoesDadosAdicionais joins the note-wide parts in a
 * fixed order. The parts built here return an empty string when they do not apply, so both callers
 * concatenate without testing. The option fields of the class decide what appears; the builders
 * are const and only read them and the note.
 */
#include "nfe/DOVaNFeDANFEClass.h"

#include "nfe/DOVaDANFEFormato.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"

using namespace pcnConversaoNFe;

namespace
{
// Lines of a detail group: each followed by the separator, the whole preceded by it.
class Linhas
{
public:
    // The text starts as the separator, so a group whose lines are all switched off still yields
    // that one separator, not an empty string.
    explicit Linhas(QString s) : m_s(std::move(s)), m_texto(m_s) {}
    // The caller builds linha before the call, even when mostrar is false, so the expression
    // passed in must cope with absent data too.
    void add(bool mostrar, const QString &linha)
    {
        if (mostrar)
            m_texto += linha + m_s;
    }
    const QString &texto() const { return m_texto; }

private:
    // Must stay declared before m_texto: members are initialised in declaration order, and m_texto
    // copies this one.
    QString m_s;
    QString m_texto;
};

// The side-by-side rule of the referenced documents.
void juntaReferencia(QString &texto, const QString &titulo, const QString &item)
{
    // Neighbouring references of one kind share a title: two NF-e keys A and B followed by a CT-e
    // key C give "NFe Ref.:(A), (B), CTe Ref.:(C)".
    if (texto.isEmpty())
        texto = titulo;
    else if (texto.contains(titulo))
        texto += QStringLiteral(", ");
    else
        texto += QStringLiteral(", ") + titulo;
    texto += u'(' + item + u')';
}
}

void TDOVaNFeDANFEClass::SetTributosPercentual(TpcnPercentualTributos v)
{
    m_tributosPercentual = v;
    // Clearing here keeps a custom value from surviving a change of mode and coming back when
    // ptPersonalizado is chosen again.
    if (v != ptPersonalizado)
        m_tributosPersonalizado = 0;
}

void TDOVaNFeDANFEClass::SetTributosPercentualPersonalizado(double v)
{
    // The mode has to be set first: a value of 12.5 given while the mode is ptValorProdutos is
    // stored as 0.
    m_tributosPersonalizado = m_tributosPercentual == ptPersonalizado ? v : 0;
}

QString TDOVaNFeDANFEClass::ManterinfAdProd(const TNFe &NFe, int item) const
{
    // The inherited item text and the tax estimate do not depend on ImprimeDetalhamentoEspecifico;
    // only the five product groups below do.
    QString r = TDOVaDFeDANFeReport::ManterinfAdProd(NFe, item) + ManterValAprox(NFe, item);
    if (ImprimeDetalhamentoEspecifico)
        r += ManterVeiculos(NFe, item) + ManterMedicamentos(NFe, item) + ManterRastro(NFe, item) +
             ManterArma(NFe, item) + ManterCombustivel(NFe, item);
    return r;
}

QString TDOVaNFeDANFEClass::ManterValAprox(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    // A zero tax total prints nothing, not a line showing zero.
    if (!det || !ExibeTotalTributosItem || det->Imposto.vTotTrib.isZero())
        return QString();
    const TProd &p = det->Prod;
    const double vTotTrib = det->Imposto.vTotTrib.toDouble();
    QString r = SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + danfefmt::padrao(vTotTrib);
    // Product value is the base for ptValorProdutos and also for ptPersonalizado; the custom
    // percentage is not used in this text.
    double base = p.vProd.toDouble();
    // For ptValorNF the item's share of the note is rebuilt from its parts. Product 200 with 50 of
    // freight and tax 25 gives 25 * 100 / 250 = 10%, where the product value alone would give
    // 12.5%.
    if (TributosPercentual() == ptValorNF)
        base = (p.vProd + p.vFrete + p.vOutro + p.vSeg + det->Imposto.IPI.vIPI + det->Imposto.ICMS.vICMSST)
                   .toDouble();
    // A zero base would divide by zero, so the amount is then printed without a percentage.
    if (base != 0)
        r += QStringLiteral(" (") + danfefmt::padrao(vTotTrib * 100 / base) + QStringLiteral("%)");
    return r;
}

QString TDOVaNFeDANFEClass::ManterVeiculos(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    // The chassis number decides whether the item counts as a vehicle; without it the other
    // vehicle fields are ignored.
    if (!det || det->Prod.veicProd.chassi.isEmpty())
        return QString();
    const TveicProd &v = det->Prod.veicProd;
    // Membership in DetVeiculos is the only test for each line, so a selected field prints its
    // label even when its value is empty. The order printed is the order of the calls below, not
    // that of the set.
    const auto tem = [this](TDetVeiculo d) { return DetVeiculos.contem(d); };
    Linhas l(SeparadorDetalhamentos());
    l.add(tem(dv_tpOp), QStringLiteral("TIPO DA OPERAÇÃO: ") + VeiculosTipoOperStr(v.tpOP));
    l.add(tem(dv_chassi), QStringLiteral("CHASSI: ") + v.chassi);
    l.add(tem(dv_cCor), QStringLiteral("CÓDIGO DA COR: ") + v.cCor);
    l.add(tem(dv_xCor), QStringLiteral("NOME DA COR: ") + v.xCor);
    l.add(tem(dv_pot), QStringLiteral("POTÊNCIA DO MOTOR: ") + v.pot);
    l.add(tem(dv_cilin), QStringLiteral("CILINDRADAS: ") + v.Cilin);
    l.add(tem(dv_pesoL), QStringLiteral("PESO LÍQUIDO: ") + v.pesoL);
    l.add(tem(dv_pesoB), QStringLiteral("PESO BRUTO: ") + v.pesoB);
    l.add(tem(dv_nSerie), QStringLiteral("NÚMERO DE SÉRIE: ") + v.nSerie);
    l.add(tem(dv_tpComb), QStringLiteral("COMBUSTÍVEL: ") + VeiculosCombustivelStr(v.tpComb));
    l.add(tem(dv_nMotor), QStringLiteral("NÚMERO DO MOTOR: ") + v.nMotor);
    l.add(tem(dv_CMT), QStringLiteral("CAP. MÁX. TRAÇÃO: ") + v.CMT);
    l.add(tem(dv_dist), QStringLiteral("DISTÂNCIA ENTRE EIXOS: ") + v.dist);
    l.add(tem(dv_anoMod), QStringLiteral("ANO DO MODELO: ") + QString::number(v.anoMod));
    l.add(tem(dv_anoFab), QStringLiteral("ANO DE FABRICAÇÃO: ") + QString::number(v.anoFab));
    l.add(tem(dv_tpPint), QStringLiteral("TIPO DE PINTURA: ") + v.tpPint);
    l.add(tem(dv_tpVeic), QStringLiteral("TIPO DE VEÍCULO: ") + VeiculosTipoStr(v.tpVeic));
    l.add(tem(dv_espVeic), QStringLiteral("ESPÉCIE DO VEÍCULO: ") + VeiculosEspecieStr(v.espVeic));
    l.add(tem(dv_VIN), QStringLiteral("VIN (CHASSI): ") + VeiculosVinStr(v.VIN));
    l.add(tem(dv_condVeic), QStringLiteral("CONDIÇÃO DO VEÍCULO: ") + VeiculosCondicaoStr(v.condVeic));
    l.add(tem(dv_cMod), QStringLiteral("CÓDIGO MARCA MODELO: ") + v.cMod);
    l.add(tem(dv_cCorDENATRAN), QStringLiteral("CÓDIGO COR DENATRAN: ") + VeiculosCorDENATRANStr(v.cCorDENATRAN));
    l.add(tem(dv_lota), QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: ") + QString::number(v.lota));
    l.add(tem(dv_tpRest), QStringLiteral("RESTRIÇÃO: ") + VeiculosRestricaoStr(v.tpRest));
    return l.texto();
}

QString TDOVaNFeDANFEClass::ManterMedicamentos(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    if (!det || det->Prod.med.Count() == 0)
        return QString();
    // The option set filters single fields; each medicine of the item then adds its own run of
    // lines to the same text.
    const auto tem = [this](TDetMedicamento d) { return DetMedicamentos.contem(d); };
    Linhas l(SeparadorDetalhamentos());
    for (const TMedCollectionItem &m : det->Prod.med)
    {
        // Layouts below 4.0 carry lot, quantity and dates inside the medicine group. From 4.0 on
        // this group prints the ANVISA registration instead, whatever DetMedicamentos holds, and
        // ManterRastro prints the lot data from the rastro group.
        if (NFe.infNFe.Versao < 4.0)
        {
            l.add(tem(dm_nLote) && !m.nLote.isEmpty(), QStringLiteral("LOTE: ") + m.nLote);
            l.add(tem(dm_qLote) && !m.qLote.isZero(), QStringLiteral("QTD: ") + danfefmt::decimais(m.qLote.toDouble(), 3));
            l.add(tem(dm_dFab) && m.dFab.isValid(), QStringLiteral("FAB: ") + danfefmt::data(m.dFab));
            l.add(tem(dm_dVal) && m.dVal.isValid(), QStringLiteral("VAL: ") + danfefmt::data(m.dVal));
        }
        else
            l.add(true, QStringLiteral("Registro ANVISA ") + m.cProdANVISA);
        // The maximum price belongs to both layouts, so it stays outside the version test; zero is
        // left out.
        l.add(tem(dm_vPMC) && m.vPMC > Money(), QStringLiteral("PMC: R$") + danfefmt::padrao(m.vPMC));
    }
    return l.texto();
}

QString TDOVaNFeDANFEClass::ManterRastro(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    // An empty option set ends here, because going on would return a lone separator.
    if (!det || DetRastros.vazio() || det->Prod.rastro.Count() == 0)
        return QString();
    const auto tem = [this](TDetRastro d) { return DetRastros.contem(d); };
    Linhas l(SeparadorDetalhamentos());
    for (const TRastroCollectionItem &r : det->Prod.rastro)
    {
        // A line needs both its option and a filled value, so a lot without a production date
        // prints no empty FAB label.
        l.add(tem(dr_nLote) && !r.nLote.isEmpty(), QStringLiteral("LOTE: ") + r.nLote);
        l.add(tem(dr_qLote) && !r.qLote.isZero(), QStringLiteral("QTD: ") + danfefmt::decimais(r.qLote.toDouble(), 3));
        l.add(tem(dr_dFab) && r.dFab.isValid(), QStringLiteral("FAB: ") + danfefmt::data(r.dFab));
        l.add(tem(dr_dVal) && r.dVal.isValid(), QStringLiteral("VAL: ") + danfefmt::data(r.dVal));
        l.add(tem(dr_cAgreg) && !r.cAgreg.isEmpty(), QStringLiteral("C.AGREGAÇÃO: ") + r.cAgreg);
    }
    return l.texto();
}

QString TDOVaNFeDANFEClass::ManterArma(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    if (!det || det->Prod.arma.Count() == 0)
        return QString();
    // Unlike the lot lines, weapon lines do not check for empty values: each selected label is
    // printed for every weapon of the item.
    const auto tem = [this](TDetArmamento d) { return DetArmamentos.contem(d); };
    Linhas l(SeparadorDetalhamentos());
    for (const TArmaCollectionItem &a : det->Prod.arma)
    {
        l.add(tem(da_tpArma), QStringLiteral("TIPO DE ARMA: ") + ArmaTipoStr(a.tpArma));
        l.add(tem(da_nSerie), QStringLiteral("No. SÉRIE ARMA: ") + a.nSerie);
        l.add(tem(da_nCano), QStringLiteral("No. SÉRIE CANO: ") + a.nCano);
        l.add(tem(da_descr), QStringLiteral("DESCRIÇÃO ARMA: ") + a.descr);
    }
    return l.texto();
}

QString TDOVaNFeDANFEClass::ManterCombustivel(const TNFe &NFe, int item) const
{
    const TDetCollectionItem *det = ItemDaNota(NFe, item);
    // A positive ANP product code marks the item as fuel; at zero or below the whole group is
    // skipped, the nozzle readings included.
    if (!det || det->Prod.comb.cProdANP <= 0)
        return QString();
    const TComb &c = det->Prod.comb;
    const auto tem = [this](TDetCombustivel d) { return DetCombustiveis.contem(d); };
    Linhas l(SeparadorDetalhamentos());
    l.add(tem(dc_cProdANP), QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP));
    l.add(tem(dc_CODIF) && !c.CODIF.isEmpty(), QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF);
    // Quantities keep four decimals here, while the nozzle readings further down use three.
    l.add(tem(dc_qTemp) && c.qTemp > Money(),
          QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + danfefmt::decimais(c.qTemp.toDouble(), 4));
    l.add(tem(dc_UFCons), QStringLiteral("UF DE CONSUMO: ") + c.UFcons);
    // The three CIDE lines stand or fall with the base quantity: at zero neither the rate nor the
    // value is printed, even if selected.
    if (c.CIDE.qBCProd > Money())
    {
        l.add(tem(dc_qBCProd),
              QStringLiteral("BASE DE CÁLCULO CIDE: ") + danfefmt::decimais(c.CIDE.qBCProd.toDouble(), 4));
        l.add(tem(dc_vAliqProd),
              QStringLiteral("ALÍQUOTA CIDE: ") + danfefmt::decimais(c.CIDE.vAliqProd.toDouble(), 4));
        l.add(tem(dc_vCIDE), QStringLiteral("VALOR CIDE: ") + danfefmt::padrao(c.CIDE.vCIDE));
    }
    const Tencerrante &e = c.encerrante;
    // A nozzle number above zero shows that readings were supplied. These lines have no entry in
    // DetCombustiveis, so the options cannot hide them.
    if (e.nBico > 0)
    {
        l.add(true, QStringLiteral("ENCERRANTE"));
        l.add(true, QStringLiteral("BICO: ") + QString::number(e.nBico));
        // The pump number is the one optional line of this block; tank and readings print even at
        // zero.
        l.add(e.nBomba > 0, QStringLiteral("BOMBA: ") + QString::number(e.nBomba));
        l.add(true, QStringLiteral("TANQUE: ") + QString::number(e.nTanque));
        l.add(true, QStringLiteral("NO INÍCIO: ") + danfefmt::decimais(e.vEncIni.toDouble(), 3));
        l.add(true, QStringLiteral("NO FINAL: ") + danfefmt::decimais(e.vEncFin.toDouble(), 3));
    }
    return l.texto();
}

double TDOVaNFeDANFEClass::ManterVDesc(Money vDesc, double vUnCom, double qCom) const
{
    // The result has two meanings: an amount of money in this mode, a percentage otherwise. The
    // caller must label it by the same option.
    if (!ImprimeDescPorPercentual)
        return vDesc.toDouble();
    // The percentage is taken on the gross item value: a discount of 10 on 4 units at 25 gives 10
    // * 100 / 100 = 10. Requiring price and quantity above zero also prevents a division by zero.
    if (vDesc > Money() && vUnCom > 0 && qCom > 0)
        return vDesc.toDouble() * 100 / (vUnCom * qCom);
    return 0;
}

double TDOVaNFeDANFEClass::ManterVTribPerc(double vTotTrib, double vProd, double vNF) const
{
    switch (TributosPercentual())
    {
    case ptValorProdutos:
        // A tax of 50 on products worth 400 gives 12.5. A base of zero or less gives 0, not a
        // division.
        return vProd > 0 ? vTotTrib * 100 / vProd : 0;
    case ptValorNF:
        return vNF > 0 ? vTotTrib * 100 / vNF : 0;
    case ptPersonalizado:
        // The custom percentage is returned as stored, whatever amounts were passed in.
        return TributosPercentualPersonalizado();
    }
    return 0;
}

bool TDOVaNFeDANFEClass::ManterColunaDesconto(Money valor) const
{
    // The amount matters only for idaiComValor, which hides the column at zero or below.
    switch (ImprimeDescAcrescItem)
    {
    case idaiNunca:
        return false;
    case idaiComValor:
        return valor > Money();
    case idaiSempre:
        return true;
    }
    return true;
}

QString TDOVaNFeDANFEClass::ManterProtocolo(const TNFe &NFe) const
{
    // Both conditions must hold: emission type teContingencia or teFSDA, and a protocol status of
    // exactly 100. Any other note gets no protocol line here.
    if ((NFe.Ide.tpEmis != teContingencia && NFe.Ide.tpEmis != teFSDA) || NFe.procNFe.cStat != 100)
        return QString();
    return QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + NFe.procNFe.nProt + u' ' +
           danfefmt::dataHora(NFe.procNFe.dhRecbto) + CaractereQuebraDeLinha();
}

QString TDOVaNFeDANFEClass::ManterSuframa(const TNFe &NFe) const
{
    if (NFe.Dest.ISUF.isEmpty() || !ExibeDadosInscricaoSuframa)
        return QString();
    return QStringLiteral("INSCRIÇÃO SUFRAMA: ") + NFe.Dest.ISUF + CaractereQuebraDeLinha();
}

QString TDOVaNFeDANFEClass::ManterPagamentos(const TNFe &NFe) const
{
    // Payments appear in this text only under eipAdicionais; with the default eipNunca the result
    // is empty.
    if (ExibeCampoDePagamento != eipAdicionais || NFe.pag.Count() == 0)
        return QString();
    QStringList partes;
    for (const TpagCollectionItem &p : NFe.pag)
        partes << FormaPagamentoToDescricao(p.tPag, p.xPag) + QStringLiteral(" R$") + danfefmt::padrao(p.vPag);
    // The parts are joined before the brackets are added, so no comma trails the last payment.
    return QStringLiteral("Pagamento(s): (") + partes.join(QStringLiteral(", ")) + u')' + SeparadorDetalhamentos();
}

QString TDOVaNFeDANFEClass::ManterDocreferenciados(const TNFe &NFe) const
{
    if (!ExibeDadosDocReferenciados || NFe.Ide.NFref.Count() == 0)
        return QString();
    QString r;
    for (const TNFrefCollectionItem &ref : NFe.Ide.NFref)
    {
        // The tests are independent, not alternatives: one entry with several kinds filled adds a
        // reference for each of them.
        if (!ref.refNFe.isEmpty())
        {
            // The model sits at characters 21 and 22 of the access key, after state (2), year and
            // month (4) and issuer (14), hence index 20. The key must carry no literal prefix, or
            // the wrong digits are read.
            const QString modelo = ref.refNFe.mid(20, 2);
            const QString titulo = modelo == u"59"   ? QStringLiteral("CFe-SAT Ref.:")
                                   : modelo == u"65" ? QStringLiteral("NFCe Ref.:")
                                                     : QStringLiteral("NFe Ref.:");
            juntaReferencia(r, titulo, DOVaDFeUtil::FormatarChaveAcesso(ref.refNFe));
        }
        if (!ref.refCTe.isEmpty())
            juntaReferencia(r, QStringLiteral("CTe Ref.:"), DOVaDFeUtil::FormatarChaveAcesso(ref.refCTe));
        if (ref.RefECF.modelo != ECFModRefVazio)
            juntaReferencia(r, QStringLiteral("ECF Ref.:"),
                            QStringLiteral("modelo: ") + ECFModRefToStr(ref.RefECF.modelo) + QStringLiteral(" ECF: ") +
                                ref.RefECF.nECF + QStringLiteral(" COO: ") + ref.RefECF.nCOO);
        if (!ref.RefNF.CNPJ.isEmpty())
            juntaReferencia(r, QStringLiteral("NF Ref.:"),
                            QStringLiteral("série: ") + QString::number(ref.RefNF.serie) + QStringLiteral(" número: ") +
                                QString::number(ref.RefNF.nNF) + QStringLiteral(" emit: ") +
                                danfefmt::cnpjCpf(ref.RefNF.CNPJ) + QStringLiteral(" modelo: ") +
                                QString::number(ref.RefNF.modelo));
        if (ref.RefNFP.nNF > 0)
            juntaReferencia(r, QStringLiteral("NFP Ref.:"),
                            QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) +
                                QStringLiteral(" número: ") + QString::number(ref.RefNFP.nNF) +
                                QStringLiteral(" modelo: ") + ref.RefNFP.modelo + QStringLiteral(" emit: ") +
                                danfefmt::cnpjCpf(ref.RefNFP.CNPJCPF) + QStringLiteral(" IE: ") + ref.RefNFP.IE +
                                QStringLiteral(" UF: ") + pcnConversao::CodigoUFparaUF(ref.RefNFP.cUF));
    }
    // The separator closes the block only when some reference was written, so entries with nothing
    // filled leave no blank line.
    if (!r.isEmpty())
        r += SeparadorDetalhamentos();
    return r;
}

QString TDOVaNFeDANFEClass::ManterContingencia(const TNFe &NFe) const
{
    const QString q = CaractereQuebraDeLinha();
    switch (NFe.Ide.tpEmis)
    {
    case teNormal:
        return QString();
    case teDPEC:
    {
        // A missing date or reason becomes one blank, so both labels are printed in every DPEC
        // text.
        const QString inicio = NFe.Ide.dhCont.isValid() ? danfefmt::dataHora(NFe.Ide.dhCont) : QStringLiteral(" ");
        const QString motivo = NFe.Ide.xJust.isEmpty() ? QStringLiteral(" ") : NFe.Ide.xJust;
        return QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
                              "BRASIL") +
               q + QStringLiteral("DATA/HORA INÍCIO: ") + inicio + q + QStringLiteral("MOTIVO CONTINGÊNCIA: ") +
               motivo + q;
    }
    // Every emission type other than teNormal and teDPEC shares this sentence, without start time
    // or reason.
    default:
        return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS") + q;
    }
}

QString TDOVaNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe &NFe) const
{
    // The order of this sum is the order on the page. Each part brings its own ending, so a new
    // one must end with a break or separator too.
    QString r = ManterProtocolo(NFe) + ManterSuframa(NFe) + ManterPagamentos(NFe) + ManterDocreferenciados(NFe) +
                ManterInfAdFisco(NFe) + ManterObsFisco(NFe) + ManterProcreferenciado(NFe) + ManterInfContr(NFe) +
                ManterInfCompl(NFe) + ManterContingencia(NFe);
    // Replaced once at the end, so breaks inside the inherited and free-text parts are converted
    // as well.
    return r.replace(CaractereQuebraDeLinha(), danfefmt::CRLF);
}
