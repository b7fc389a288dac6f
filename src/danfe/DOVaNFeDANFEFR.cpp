#include "danfe/DOVaNFeDANFEFR.h"

#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"

TDOVaNFeDANFEFR::TDOVaNFeDANFEFR() : m_modulo(std::make_unique<TDOVaNFeFRClass>(this)) {}

TDOVaNFeDANFEFR::~TDOVaNFeDANFEFR()
{
    m_modulo.reset();
}

void TDOVaNFeDANFEFR::ImprimirDANFE(TNFe *NFe)
{
    m_modulo->ImprimirDANFE(NFe);
}

void TDOVaNFeDANFEFR::ImprimirDANFEPDF(TNFe *NFe)
{
    if (NFe)
    {
        m_modulo->ImprimirDANFEPDF(NFe, nullptr);
        ArquivoPDF = m_modulo->ArquivoPDFExportado();
        return;
    }
    // One PDF per note. The selection indexes are put back afterwards, so a later print without a note still
    // takes the whole list instead of the last note of this loop.
    struct Restaura
    {
        TDOVaNFeDANFEFR &d;
        int nota = d.IndexImpressaoIndividual;
        int evento = d.IndexImpressaoEventosIndividual;
        ~Restaura()
        {
            d.IndexImpressaoIndividual = nota;
            d.IndexImpressaoEventosIndividual = evento;
        }
    } restaura{*this};
    const int total = DOVaNFe() ? DOVaNFe()->NotasFiscais().Count() : 0;
    if (!DOVaNFe())
        m_modulo->ImprimirDANFEPDF(nullptr, nullptr);
    for (int i = 1; i <= total; ++i)
    {
        IndexImpressaoIndividual = i;
        m_modulo->ImprimirDANFEPDF(nullptr, nullptr);
        ArquivoPDF = m_modulo->ArquivoPDFExportado();
    }
}

void TDOVaNFeDANFEFR::ImprimirDANFEPDF(QIODevice &Stream, TNFe *NFe)
{
    m_modulo->ImprimirDANFEPDF(NFe, &Stream);
}

void TDOVaNFeDANFEFR::ImprimirDANFEResumido(TNFe *NFe)
{
    m_modulo->ImprimirDANFEResumido(NFe);
}

void TDOVaNFeDANFEFR::ImprimirEVENTO(TNFe *NFe)
{
    IndexImpressaoIndividual = -2;
    if (NFe)
    {
        IndexImpressaoEventosIndividual = 1;
        m_modulo->ImprimirEVENTO(NFe);
        ArquivoPDF = m_modulo->ArquivoPDFExportado();
        return;
    }
    const int total = DOVaNFe() ? DOVaNFe()->EventoNFe().Evento.Count() : 0;
    if (!DOVaNFe())
        m_modulo->ImprimirEVENTO(nullptr);
    for (int i = 1; i <= total; ++i)
    {
        IndexImpressaoEventosIndividual = i;
        m_modulo->ImprimirEVENTO(nullptr);
        ArquivoPDF = m_modulo->ArquivoPDFExportado();
    }
}

void TDOVaNFeDANFEFR::ImprimirEVENTOPDF(TNFe *NFe)
{
    IndexImpressaoIndividual = -1;
    if (NFe)
    {
        IndexImpressaoEventosIndividual = 1;
        m_modulo->ImprimirEVENTOPDF(NFe, nullptr);
        ArquivoPDF = m_modulo->ArquivoPDFExportado();
    }
    else
    {
        const int total = DOVaNFe() ? DOVaNFe()->EventoNFe().Evento.Count() : 0;
        if (!DOVaNFe())
            m_modulo->ImprimirEVENTOPDF(nullptr, nullptr);
        for (int i = 1; i <= total; ++i)
        {
            IndexImpressaoEventosIndividual = i;
            m_modulo->ImprimirEVENTOPDF(nullptr, nullptr);
            ArquivoPDF = m_modulo->ArquivoPDFExportado();
        }
    }
    IndexImpressaoEventosIndividual = 0;
}

void TDOVaNFeDANFEFR::ImprimirEVENTOPDF(QIODevice &Stream, TNFe *NFe)
{
    m_modulo->ImprimirEVENTOPDF(NFe, &Stream);
}

void TDOVaNFeDANFEFR::ImprimirINUTILIZACAO(TNFe *NFe)
{
    m_modulo->ImprimirINUTILIZACAO(NFe);
}

void TDOVaNFeDANFEFR::ImprimirINUTILIZACAOPDF(TNFe *NFe)
{
    m_modulo->ImprimirINUTILIZACAOPDF(NFe, nullptr);
    ArquivoPDF = m_modulo->ArquivoPDFExportado();
}

void TDOVaNFeDANFEFR::ImprimirINUTILIZACAOPDF(QIODevice &Stream, TNFe *NFe)
{
    m_modulo->ImprimirINUTILIZACAOPDF(NFe, &Stream);
}
