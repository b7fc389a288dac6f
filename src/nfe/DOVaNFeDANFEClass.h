/*
 * Adds to the base DANFE report the options of the NF-e layout and the builders that turn a note
 * into printable text. Most options are plain public fields that the builders read when called, so
 * a change takes effect at the next call. The tax percentage has setters instead, because its mode
 * and its custom value depend on each other. The item builders are virtual, and ManterinfAdProd
 * calls them, so a derived class can replace one group and keep the rest.
 */
#pragma once

#include "nfe/componente/DOVaDFeDANFeReport.h"

// The NF-e DANFE options and the rules for item details (vehicles, medicines, weapons, fuel, traceability),
// referenced documents, contingency, payments and the tax percentages.
class TDOVaNFeDANFEClass : public TDOVaDFeDANFeReport
{
public:
    QString ClassName() const override { return QStringLiteral("TDOVaNFeDANFEClass"); }

    // Makes ManterVDesc return a percentage of the gross item value, not the amount.
    bool ImprimeDescPorPercentual = false;
    TImprimirUnidQtdeValor ImprimeValor = iuComercial;
    // Switches all five product groups of the item text at once; the Det sets below then choose
    // their single lines.
    bool ImprimeDetalhamentoEspecifico = true;
    TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
    TPosRecibo PosCanhoto = prCabecalho;
    TPosReciboLayout PosCanhotoLayout = prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    TConjunto<TDetVeiculo> DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    TConjunto<TDetMedicamento> DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
    TConjunto<TDetArmamento> DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr};
    TConjunto<TDetCombustivel> DetCombustiveis{dc_cProdANP, dc_CODIF,     dc_qTemp,      dc_UFCons,
                                               dc_CIDE,     dc_qBCProd,   dc_vAliqProd, dc_vCIDE};
    // Emptying this set drops the traceability group completely, its leading separator included.
    TConjunto<TDetRastro> DetRastros{dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg};
    // Anything but ptPersonalizado resets the custom percentage to 0.
    TpcnPercentualTributos TributosPercentual() const { return m_tributosPercentual; }
    void SetTributosPercentual(TpcnPercentualTributos v);
    // Kept only while TributosPercentual is ptPersonalizado.
    double TributosPercentualPersonalizado() const { return m_tributosPersonalizado; }
    void SetTributosPercentualPersonalizado(double v);
    bool ExpandirDadosAdicionaisAuto = false;
    // ManterPagamentos writes text only when this is eipAdicionais.
    TpcnInformacoesDePagamento ExibeCampoDePagamento = eipNunca;
    bool Etiqueta = false;
    bool FormatarNumeroDocumento = true;
    bool ExibeCampoDuplicata = true;
    bool LogoemCima = false;

    QString ManterinfAdProd(const TNFe &NFe, int item) const override;
    virtual QString ManterVeiculos(const TNFe &NFe, int item) const;
    virtual QString ManterMedicamentos(const TNFe &NFe, int item) const;
    virtual QString ManterArma(const TNFe &NFe, int item) const;
    virtual QString ManterCombustivel(const TNFe &NFe, int item) const;
    virtual QString ManterRastro(const TNFe &NFe, int item) const;
    virtual double ManterVDesc(Money vDesc, double vUnCom, double qCom) const;
    virtual QString ManterDocreferenciados(const TNFe &NFe) const;
    virtual QString ManterContingencia(const TNFe &NFe) const;
    virtual double ManterVTribPerc(double vTotTrib, double vProd, double vNF) const;
    // Has a switch of its own, ExibeTotalTributosItem, and does not follow
    // ImprimeDetalhamentoEspecifico.
    virtual QString ManterValAprox(const TNFe &NFe, int item) const;

    bool ManterColunaDesconto(Money valor) const;
    QString ManterProtocolo(const TNFe &NFe) const;
    QString ManterSuframa(const TNFe &NFe) const;
    QString ManterPagamentos(const TNFe &NFe) const;
    // Returns the complete additional-information text with its line breaks already turned into
    // CRLF.
    QString ManterInformacoesDadosAdicionais(const TNFe &NFe) const;

private:
    TpcnPercentualTributos m_tributosPercentual = ptValorProdutos;
    // Stays 0 unless the mode is ptPersonalizado; both setters keep this rule, so write it only
    // through them.
    double m_tributosPersonalizado = 0;
};
