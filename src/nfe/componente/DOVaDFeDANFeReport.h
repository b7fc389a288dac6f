#pragma once

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/DOVaDFeReport.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/Money.h"

#include <QString>

class QIODevice;
class TDOVaDFe;
class TDOVaNFe;
class TNFe;
struct TDetCollectionItem;

// The DANFE print base: the link to the NF-e component, the print operations a concrete component implements, and
// the text rules shared by NF-e prints. A null note means every note of the linked component's list; the event and
// voiding prints take the component's own event batch or voiding. The rules keep no state and never raise for
// missing data.
class TDOVaDFeDANFeReport : public TDOVaDFeReport
{
public:
    TDOVaDFeDANFeReport() = default;
    // A destroyed print component leaves the NF-e component without a DANFE.
    ~TDOVaDFeDANFeReport() override;

    // The back link, kept by TDOVaNFe::SetDANFE.
    TDOVaNFe *DOVaNFe() const { return m_nfe; }
    // Links both ways; anything but an NF-e component raises and keeps the old link.
    void SetDOVaNFe(TDOVaDFe *componente);

    virtual QString ClassName() const { return QStringLiteral("TDOVaDFeDANFeReport"); }

    bool ImprimeTotalLiquido = false;
    QString Protocolo;
    QString &ProtocoloNFe = Protocolo;
    bool Cancelada = false;
    bool &NFeCancelada = Cancelada;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ExibeICMSDesoneradoComoDesconto = false;
    Money vTribFed;
    Money vTribEst;
    Money vTribMun;
    QString FonteTributos;
    QString ChaveTributos;
    TpcnTributos ImprimeTributos = trbNormal;
    bool QuebraLinhaEmDetalhamentos = true;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = infDescricao;
    bool ImprimeNomeFantasia = false;
    TDOVaTipoImpressao TipoDANFE = tiRetrato;
    bool ImprimeXPedNItemPed = false;

    QString GetSeparadorPathPDF(const QString &pasta) override;
    virtual void SetTipoDANFE(TDOVaTipoImpressao valor);

    virtual void ImprimirDANFE(TNFe *NFe = nullptr);
    // Prints with Cancelada set and clears it again, also when the print fails.
    virtual void ImprimirDANFECancelado(TNFe *NFe = nullptr);
    virtual void ImprimirDANFEResumido(TNFe *NFe = nullptr);
    virtual void ImprimirDANFEPDF(TNFe *NFe = nullptr);
    virtual void ImprimirDANFEPDF(QIODevice &Stream, TNFe *NFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(TNFe *NFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(QIODevice &Stream, TNFe *NFe = nullptr);
    virtual void ImprimirEVENTO();
    virtual void ImprimirEVENTOPDF();
    virtual void ImprimirINUTILIZACAO();
    virtual void ImprimirINUTILIZACAOPDF();
    virtual void ImprimirCupomVerde(const QString &qrCode, const QString &mensagemRodape, TNFe *NFe = nullptr);

    // Separators: Q the line-break marker, S the detail separator.
    QString CaractereQuebraDeLinha() const;
    virtual QString SeparadorDetalhamentos() const;

    virtual QString ManterCodigo(const QString &cEAN, const QString &cProd) const;
    virtual QString ManterNomeImpresso(const QString &xNome, const QString &xFant) const;
    virtual QString ManterUnidades(const QString &uCom, const QString &uTrib) const;
    virtual QString ManterQuantidades(double qCom, double qTrib);
    virtual QString ManterValoresUnitarios(double vUnCom, double vUnTrib);
    virtual QString ManterInfAdFisco(const TNFe &NFe) const;
    virtual QString TrataDocumento(const QString &doc) const;
    virtual QString ManterinfAdProd(const TNFe &NFe, int item) const;
    virtual QString ManterXPedNItemPed(const TNFe &NFe, int item) const;
    virtual QString ManterInfCompl(const TNFe &NFe) const;
    virtual QString ManterInfContr(const TNFe &NFe) const;
    virtual QString ManterObsFisco(const TNFe &NFe) const;
    virtual QString ManterProcreferenciado(const TNFe &NFe) const;
    virtual QString ManterVprod(Money vProd, Money vDesc) const;
    virtual QString ManterCst(TpcnCRT crt, TCSOSNIcms csosn, TCSTIcms cst) const;
    virtual QString ManterdvTotTrib(Money vTotTrib) const;

    QString ManterXProd(const TNFe &NFe, int item) const;
    Money CalcularValorDescontoItem(const TNFe &NFe, int item) const;
    Money CalcularValorLiquidoItem(const TNFe &NFe, int item) const;
    Money CalcularValorDescontoTotal(const TNFe &NFe) const;

protected:
    // The item at a 0-based position; null outside the list.
    static const TDetCollectionItem *ItemDaNota(const TNFe &NFe, int item);
    // "<operation> não implementado em: <class>".
    [[noreturn]] void naoImplementado(const QString &operacao) const;

private:
    friend class TDOVaNFe;
    TDOVaNFe *m_nfe = nullptr;
};
