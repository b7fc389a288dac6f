#pragma once

#include "nfe/componente/DOVaDFe.h"
#include "nfe/componente/DOVaNFeConfiguracoes.h"
#include "nfe/pcnConversaoNFe.h"

// The NF-e component: its configuration, endpoint and schema lookups by layout.
class TDOVaNFe : public TDOVaDFe
{
public:
    TDOVaNFe();

    TConfiguracoesNFe &Configuracoes() const { return static_cast<TConfiguracoesNFe &>(TDOVaDFe::Configuracoes()); }

    QString NomeServicoToNomeSchema(const QString &servico) const override;
    // "NFe" or "NFCe" from Geral.ModeloDF.
    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;

    // Address, WSDL namespace and SOAP action of a layout's service for the configured model, state (or the
    // contingency authority of the emission type) and environment; versao becomes the version to use.
    void LerServicoDeParams(TLayOut layout, double &versao, QString &url, QString &servicoNs, QString &soapAction);
    // The resolved version as "4.00".
    QString LerVersaoDeParams(TLayOut layout);
    using TDOVaDFe::LerServicoDeParams;
    using TDOVaDFe::LerVersaoDeParams;

    // Full name of the XSD file of a layout's service, or empty text when none fits.
    QString GerarNomeArqSchema(TLayOut layout, double versaoServico);
};
