#pragma once

#include "nfe/DOVaDFe.Conversao.h"

#include <QString>

class QIODevice;
class TDOVaNFe;
class TNFe;

// What the NF-e component and its note list ask of a DANFE print component. A null note means every note of the
// linked component's list; the event and voiding prints take the component's own event batch or voiding.
class TDOVaDFeDANFeReport
{
public:
    TDOVaDFeDANFeReport() = default;
    // A destroyed print component leaves the NF-e component without a DANFE.
    virtual ~TDOVaDFeDANFeReport();
    TDOVaDFeDANFeReport(const TDOVaDFeDANFeReport &) = delete;
    TDOVaDFeDANFeReport &operator=(const TDOVaDFeDANFeReport &) = delete;

    // The back link, kept by TDOVaNFe::SetDANFE.
    TDOVaNFe *DOVaNFe() const { return m_nfe; }

    virtual QString ClassName() const = 0;
    TDOVaTipoImpressao TipoDANFE = tiRetrato;
    int IndexImpressaoIndividual = 0;
    QString ArquivoPDF;

    virtual void ImprimirDANFE(TNFe *NFe = nullptr) = 0;
    virtual void ImprimirDANFECancelado(TNFe *NFe = nullptr) = 0;
    virtual void ImprimirDANFEResumido(TNFe *NFe = nullptr) = 0;
    virtual void ImprimirDANFEPDF(TNFe *NFe = nullptr) = 0;
    virtual void ImprimirDANFEPDF(QIODevice &Stream, TNFe *NFe = nullptr) = 0;
    virtual void ImprimirDANFEResumidoPDF(TNFe *NFe = nullptr) = 0;
    virtual void ImprimirDANFEResumidoPDF(QIODevice &Stream, TNFe *NFe = nullptr) = 0;
    virtual void ImprimirEVENTO() = 0;
    virtual void ImprimirEVENTOPDF() = 0;
    virtual void ImprimirINUTILIZACAO() = 0;
    virtual void ImprimirINUTILIZACAOPDF() = 0;

private:
    friend class TDOVaNFe;
    TDOVaNFe *m_nfe = nullptr;
};
