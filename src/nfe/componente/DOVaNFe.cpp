#include "nfe/componente/DOVaNFe.h"

TDOVaNFe::TDOVaNFe()
{
    SetConfiguracoes(std::make_unique<TConfiguracoesNFe>(this));
}

QString TDOVaNFe::NomeServicoToNomeSchema(const QString &servico) const
{
    bool ok = false;
    const TLayOut layout = pcnConversaoNFe::ServicoToLayOut(ok, servico);
    return ok ? pcnConversaoNFe::SchemaNFeToStr(pcnConversaoNFe::LayOutToSchema(layout)) : QString();
}

QString TDOVaNFe::GetNomeModeloDFe() const
{
    return pcnConversaoNFe::ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF());
}

QString TDOVaNFe::GetNameSpaceURI() const
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

void TDOVaNFe::LerServicoDeParams(TLayOut layout, double &versao, QString &url, QString &servicoNs, QString &soapAction)
{
    const TConfiguracoesNFe &c = Configuracoes();
    QString autorizador = c.WebServices().UF();
    if (c.Geral().FormaEmissao == teSVCAN)
        autorizador = QStringLiteral("SVC-AN");
    else if (c.Geral().FormaEmissao == teSVCRS)
        autorizador = QStringLiteral("SVC-RS");
    versao = pcnConversaoNFe::VersaoDFToDbl(c.Geral().VersaoDF);
    url.clear();
    servicoNs.clear();
    soapAction.clear();
    TDOVaDFe::LerServicoDeParams(GetNomeModeloDFe(), autorizador, c.WebServices().Ambiente,
                                 pcnConversaoNFe::LayOutToServico(layout), versao, url, servicoNs, soapAction);
}

QString TDOVaNFe::LerVersaoDeParams(TLayOut layout)
{
    const TConfiguracoesNFe &c = Configuracoes();
    const double versao = TDOVaDFe::LerVersaoDeParams(
        GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente, pcnConversaoNFe::LayOutToServico(layout),
        pcnConversaoNFe::VersaoDFToDbl(c.Geral().VersaoDF));
    return QString::number(versao, 'f', 2);
}

QString TDOVaNFe::GerarNomeArqSchema(TLayOut layout, double versaoServico)
{
    const QString nome = NomeServicoToNomeSchema(pcnConversaoNFe::LayOutToServico(layout));
    if (nome.isEmpty())
        return {};
    return AchaArquivoSchema(nome, versaoServico);
}
