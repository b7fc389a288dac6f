#include "nfe/xml/DOVaDFe.RTC.XmlWriter.h"

#include "nfe/model/pcnNFeIBSCBS.h"

// The reform groups are written by the bodies below; each answers a null node while its group is not built, so
// the NF-e frame already calls them in their places.

TDFeRTCXmlWriter::TDFeRTCXmlWriter() = default;

std::unique_ptr<TDOVaXmlWriterOptions> TDFeRTCXmlWriter::CreateOptions()
{
    return std::make_unique<TDOVaXmlWriterOptions>();
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_ISel(const TgIS &)
{
    return {};
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBS(const TIBSCBS &)
{
    return {};
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_ISTot(const TISTot &)
{
    return {};
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSTot(const TIBSCBSTot &)
{
    return {};
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCompraGov(const TgCompraGov &gCompraGov)
{
    FpRedutor = gCompraGov.pRedutor;
    FtpEnteGov = gCompraGov.tpEnteGov;
    return {};
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gPagAntecipado(const TgPagAntecipado &)
{
    return {};
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_DFeReferenciado(const TDFeReferenciado &)
{
    return {};
}
