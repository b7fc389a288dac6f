// The DANFE data module: its datasets and the load of a note into them; each step of the load is a unit of its
// own (DOVaNFeFRClass_<step>.cpp), the print driver and the before-print hook too.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaException.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "platform/report/Report.h"

TDOVaNFeFRClass::TDOVaNFeFRClass(TDOVaNFeDANFEFR *AOwner) : m_owner(AOwner)
{
    if (!AOwner)
        throw EDOVaNFeException(QStringLiteral("AOwner deve ser do tipo TDOVaDFeDANFeReport"));
    m_report = std::make_unique<report::Report>();
    m_pdf = std::make_unique<report::ExportFilter>(report::ExportFormat::Pdf);
    m_report->attachExportFilter(m_pdf.get());
    m_report->onBeforePrint = [this](report::ReportComponent &c) { frxReportBeforePrint(c); };

    using T = TDANFEDataset;
    m_identificacao.reset(new T(QStringLiteral("Identificacao"),
        {{"Id", T::Texto, 44}, {"Versao", T::Real}, {"Chave", T::Texto, 60}, {"cUF", T::Texto, 2},
         {"cNF", T::Texto, 9}, {"NatOp", T::Texto, 60}, {"IndPag", T::Texto, 1}, {"Mod_", T::Texto, 2},
         {"Serie", T::Texto, 3}, {"NNF", T::Texto, 11}, {"DEmi", T::Texto, 19}, {"DSaiEnt", T::Texto, 10},
         {"TpNF", T::Texto, 1}, {"CMunFG", T::Texto, 7}, {"TpImp", T::Texto, 1}, {"TpEmis", T::Texto, 1},
         {"CDV", T::Texto, 1}, {"TpAmb", T::Texto, 1}, {"FinNFe", T::Texto, 1}, {"ProcEmi", T::Texto, 1},
         {"VerProc", T::Texto, 6}, {"HoraSaida", T::Texto, 10}, {"MensagemFiscal", T::Texto, 200},
         {"URL", T::Texto, 1000}, {"xPed", T::Texto, 20}}));
    m_emitente.reset(new T(QStringLiteral("Emitente"),
        {{"CNPJ", T::Texto, 18}, {"XNome", T::Texto, 60}, {"XFant", T::Texto, 60}, {"XLgr", T::Texto, 60},
         {"Nro", T::Texto, 60}, {"XCpl", T::Texto, 60}, {"XBairro", T::Texto, 60}, {"CMun", T::Texto, 7},
         {"XMun", T::Texto, 60}, {"UF", T::Texto, 2}, {"CEP", T::Texto, 9}, {"CPais", T::Texto, 4},
         {"XPais", T::Texto, 60}, {"Fone", T::Texto, 17}, {"IE", T::Texto, 15}, {"IM", T::Texto, 15},
         {"IEST", T::Texto, 15}, {"CRT", T::Texto, 1}, {"DESCR_CST", T::Texto, 30},
         {"DADOS_ENDERECO", T::Texto, 1000}, {"CRT_Descricao", T::Texto, 60}}));
    m_destinatario.reset(new T(QStringLiteral("Destinatario"),
        {{"CNPJCPF", T::Texto, 20}, {"XNome", T::Texto, 60}, {"XLgr", T::Texto, 60}, {"Nro", T::Texto, 60},
         {"XCpl", T::Texto, 60}, {"XBairro", T::Texto, 60}, {"CMun", T::Texto, 7}, {"XMun", T::Texto, 60},
         {"UF", T::Texto, 2}, {"CEP", T::Texto, 9}, {"CPais", T::Texto, 4}, {"XPais", T::Texto, 60},
         {"Fone", T::Texto, 17}, {"IE", T::Texto, 18}, {"Consumidor", T::Texto, 400}}));
    m_dadosProdutos.reset(new T(QStringLiteral("DadosProdutos"),
        {{"CProd", T::Texto, 60}, {"cEAN", T::Texto, 60}, {"XProd", T::Texto, 120}, {"infAdProd", T::Texto, 1000},
         {"NCM", T::Texto, 9}, {"EXTIPI", T::Texto, 8}, {"genero", T::Texto, 8}, {"CFOP", T::Texto, 4},
         {"UCom", T::Texto, 6}, {"QCom", T::Real}, {"VUnCom", T::Real}, {"VProd", T::Texto, 18},
         {"cEANTrib", T::Texto, 60}, {"UTrib", T::Texto, 6}, {"QTrib", T::Real}, {"vUnTrib", T::Real},
         {"vFrete", T::Texto, 18}, {"vOutro", T::Texto, 18}, {"vSeg", T::Texto, 18}, {"vDesc", T::Texto, 18},
         {"ORIGEM", T::Texto, 1}, {"CST", T::Texto, 3}, {"vBC", T::Texto, 18}, {"pICMS", T::Texto, 18},
         {"vICMS", T::Texto, 18}, {"vIPI", T::Texto, 18}, {"vIPIDevol", T::Texto, 18}, {"pIPI", T::Texto, 18},
         {"VTotTrib", T::Texto, 18}, {"ChaveNFe", T::Texto, 50}, {"vISSQN", T::Texto, 18},
         {"vBcISSQN", T::Texto, 18}, {"vBcST", T::Texto, 18}, {"pMVAST", T::Texto, 18}, {"pICMSST", T::Texto, 18},
         {"vICMSST", T::Texto, 18}, {"DescricaoProduto", T::Texto, 10000}, {"Unidade", T::Texto, 14},
         {"Quantidade", T::Texto, 50}, {"ValorUnitario", T::Texto, 50}, {"ValorLiquido", T::Texto, 18},
         {"ValorAcrescimos", T::Texto, 18}, {"ValorDescontos", T::Texto, 18}, {"xPed", T::Texto, 15},
         {"nItemPed", T::Texto, 6}, {"VTribChave", T::Texto, 30}, {"VTribFed", T::Real}, {"VTribEst", T::Real},
         {"VTribMun", T::Real}, {"vBCIPI", T::Texto, 18}, {"cClassTrib", T::Texto, 6},
         {"vBCIBSCBS", T::Texto, 18}, {"pIBSUF", T::Texto, 18}, {"vIBSUF", T::Texto, 18},
         {"pIBSMun", T::Texto, 18}, {"vIBSMun", T::Texto, 18}, {"pCBS", T::Texto, 18}, {"vCBS", T::Texto, 18},
         {"vBCIS", T::Texto, 18}, {"pIS", T::Texto, 18}, {"vIS", T::Texto, 18}}));
    m_parametros.reset(new T(QStringLiteral("Parametros"),
        {{"poscanhoto", T::Texto, 1}, {"ResumoCanhoto", T::Texto, 200}, {"Mensagem0", T::Texto, 60},
         {"Imagem", T::Texto, 256}, {"Sistema", T::Texto, 300}, {"Usuario", T::Texto, 60}, {"Site", T::Texto, 60},
         {"Email", T::Texto, 60}, {"Desconto", T::Texto, 60}, {"TotalLiquido", T::Texto, 60},
         {"ChaveAcesso_Descricao", T::Texto, 90}, {"Contingencia_ID", T::Texto, 36},
         {"Contingencia_Descricao", T::Texto, 60}, {"Contingencia_Valor", T::Texto, 60},
         {"LinhasPorPagina", T::Inteiro}, {"LogoExpandido", T::Texto, 1}, {"DESCR_CST", T::Texto, 30},
         {"ConsultaAutenticidade", T::Texto, 300}, {"sDisplayFormat", T::Texto, 25}, {"iFormato", T::Inteiro},
         {"Casas_qCom", T::Inteiro}, {"Casas_vUnCom", T::Inteiro}, {"Mask_qCom", T::Texto, 30},
         {"Mask_vUnCom", T::Texto, 30}, {"LogoCarregado", T::Blob}, {"QrCodeCarregado", T::Imagem},
         {"QrCodeLateral", T::Texto, 1}, {"ImprimeEm1Linha", T::Texto, 1}, {"ImprimeEmDuasLinhas", T::Texto, 1},
         {"DescricaoViaEstabelec", T::Texto, 30}, {"QtdeItens", T::Inteiro},
         {"ExpandirDadosAdicionaisAuto", T::Texto, 1}, {"ImprimeDescAcrescItem", T::Inteiro},
         {"nProt", T::Texto, 30}, {"dhRecbto", T::DataHora}, {"poscanhotolayout", T::Texto, 1},
         {"ExibeICMSDesoneradoComoDesconto", T::Logico}, {"ExibeQrCodeNFe", T::Texto, 1}}));
    m_duplicatas.reset(new T(QStringLiteral("Duplicatas"),
        {{"NDup", T::Texto, 60}, {"DVenc", T::Texto, 10}, {"VDup", T::Real}, {"ChaveNFe", T::Texto, 50}}));
    m_calculoImposto.reset(new T(QStringLiteral("CalculoImposto"),
        {{"VBC", T::Real}, {"VICMS", T::Real}, {"VBCST", T::Real}, {"VST", T::Real}, {"VProd", T::Real},
         {"VFrete", T::Real}, {"VSeg", T::Real}, {"VDesc", T::Real}, {"vICMSDeson", T::Real}, {"VII", T::Real},
         {"VIPI", T::Real}, {"VPIS", T::Real}, {"VCOFINS", T::Real}, {"VOutro", T::Real}, {"VNF", T::Real},
         {"VTotTrib", T::Real}, {"VTribPerc", T::Real}, {"VTribFonte", T::Texto, 100}, {"vTotPago", T::Real},
         {"vNFTot", T::Real}, {"vCBS", T::Real}, {"vIBS", T::Real}, {"vIS", T::Real}, {"vTroco", T::Real},
         {"ValorApagar", T::Real}, {"VFCP", T::Real}, {"VFCPST", T::Real}, {"VFCPSTRet", T::Real},
         {"VIPIDevol", T::Real}, {"VTribChave", T::Texto, 30}, {"VTribFed", T::Real}, {"VTribEst", T::Real},
         {"VTribMun", T::Real}, {"vICMSUFDest", T::Real}, {"vFCPUFDest", T::Real}, {"qBCMono", T::Real},
         {"vICMSMono", T::Real}, {"qBCMonoReten", T::Real}, {"vICMSMonoReten", T::Real}, {"vIBSUF", T::Real},
         {"vIBSMun", T::Real}, {"vIBSMono", T::Real}, {"vCBSMono", T::Real}, {"vIBSMonoReten", T::Real},
         {"vCBSMonoReten", T::Real}}));
    m_transportador.reset(new T(QStringLiteral("Transportador"),
        {{"ModFrete", T::Texto, 20}, {"CNPJCPF", T::Texto, 18}, {"XNome", T::Texto, 60}, {"IE", T::Texto, 15},
         {"XEnder", T::Texto, 60}, {"XMun", T::Texto, 60}, {"UF", T::Texto, 2}}));
    m_veiculo.reset(new T(QStringLiteral("Veiculo"),
        {{"PLACA", T::Texto, 8}, {"UF", T::Texto, 2}, {"RNTC", T::Texto, 20}}));
    m_volumes.reset(new T(QStringLiteral("Volumes"),
        {{"QVol", T::Real}, {"Esp", T::Texto, 60}, {"Marca", T::Texto, 60}, {"NVol", T::Texto, 60},
         {"PesoL", T::Real}, {"PesoB", T::Real}}));
    m_eventos.reset(new T(QStringLiteral("Eventos"),
        {{"DescricaoTipoEvento", T::Texto, 150}, {"Modelo", T::Texto, 2}, {"Serie", T::Texto, 3},
         {"Numero", T::Texto, 9}, {"MesAno", T::Texto, 5}, {"Barras", T::Texto, 44}, {"ChaveAcesso", T::Texto, 60},
         {"cOrgao", T::Inteiro}, {"tpAmb", T::Texto, 100}, {"dhEvento", T::DataHora}, {"TipoEvento", T::Texto, 6},
         {"DescEvento", T::Texto, 100}, {"nSeqEvento", T::Inteiro}, {"versaoEvento", T::Texto, 10},
         {"cStat", T::Inteiro}, {"xMotivo", T::Texto, 100}, {"nProt", T::Texto, 20}, {"dhRegEvento", T::DataHora},
         {"xJust", T::Blob}, {"xCondUso", T::Blob}, {"xCorrecao", T::Blob}}));
    m_issqn.reset(new T(QStringLiteral("ISSQN"),
        {{"vSERV", T::Real}, {"vBC", T::Real}, {"vISS", T::Real}, {"vDescIncond", T::Real}, {"vISSRet", T::Real}}));
    m_fatura.reset(new T(QStringLiteral("Fatura"),
        {{"iForma", T::Inteiro}, {"Pagamento", T::Texto, 20}, {"nFat", T::Texto, 60}, {"vOrig", T::Real},
         {"vDesc", T::Real}, {"vLiq", T::Real}}));
    const std::initializer_list<T::Campo> local = {
        {"CNPJ", T::Texto, 18}, {"XLgr", T::Texto, 60}, {"Nro", T::Texto, 60}, {"XCpl", T::Texto, 60},
        {"XBairro", T::Texto, 60}, {"CMun", T::Texto, 7}, {"XMun", T::Texto, 60}, {"UF", T::Texto, 2},
        {"XNome", T::Texto, 60}, {"CEP", T::Texto, 9}, {"CPais", T::Texto, 4}, {"XPais", T::Texto, 60},
        {"Fone", T::Texto, 17}, {"IE", T::Texto, 15}};
    m_localRetirada.reset(new T(QStringLiteral("LocalRetirada"), local));
    m_localEntrega.reset(new T(QStringLiteral("LocalEntrega"), local));
    m_informacoesAdicionais.reset(new T(QStringLiteral("InformacoesAdicionais"),
        {{"OBS", T::Texto, 6900}, {"LinhasOBS", T::Inteiro}, {"MensagemSEFAZ", T::Texto, 200}}));
    m_pagamento.reset(new T(QStringLiteral("Pagamento"),
        {{"tPag", T::Texto, 50}, {"vPag", T::Real}, {"vTroco", T::Real}, {"CNPJ", T::Texto, 50},
         {"tBand", T::Texto, 50}, {"cAut", T::Texto, 20}}));
    m_inutilizacao.reset(new T(QStringLiteral("Inutilizacao"),
        {{"ID", T::Texto, 44}, {"CNPJ", T::Texto, 20}, {"nProt", T::Texto, 20}, {"Modelo", T::Inteiro},
         {"Serie", T::Inteiro}, {"Ano", T::Inteiro}, {"nNFIni", T::Inteiro}, {"nNFFin", T::Inteiro},
         {"xJust", T::Texto, 50}, {"versao", T::Texto, 20}, {"TpAmb", T::Texto, 32}, {"verAplic", T::Texto, 20},
         {"cStat", T::Inteiro}, {"xMotivo", T::Texto, 50}, {"cUF", T::Texto, 2}, {"dhRecbto", T::DataHora}}));
}

TDOVaNFeFRClass::~TDOVaNFeFRClass() = default;

QList<TDANFEDataset *> TDOVaNFeFRClass::Datasets() const
{
    return {m_identificacao.get(), m_emitente.get(),      m_destinatario.get(),  m_dadosProdutos.get(),
            m_calculoImposto.get(), m_transportador.get(), m_veiculo.get(),       m_volumes.get(),
            m_eventos.get(),        m_issqn.get(),         m_fatura.get(),        m_localRetirada.get(),
            m_localEntrega.get(),   m_informacoesAdicionais.get(), m_pagamento.get(), m_parametros.get(),
            m_duplicatas.get(),     m_inutilizacao.get()};
}

TDANFEDataset *TDOVaNFeFRClass::Dataset(const QString &nome) const
{
    for (TDANFEDataset *ds : Datasets())
        if (ds->name() == nome)
            return ds;
    return nullptr;
}

void TDOVaNFeFRClass::SetDataSetsToFrxReport()
{
    for (TDANFEDataset *ds : Datasets())
        m_report->removeDataset(ds->name());
    for (TDANFEDataset *ds : Datasets())
        m_report->addDataset(ds);
}

QString TDOVaNFeFRClass::PortalNacional()
{
    return QStringLiteral("www.nfe.fazenda.gov.br/portal");
}

bool TDOVaNFeFRClass::consumidor() const
{
    return m_nfe && (m_nfe->Ide.modelo == 65 || m_nfe->Ide.tpImp == tiSimplificadoTipo2);
}

QString TDOVaNFeFRClass::CollateBr(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar ch : texto)
    {
        const ushort c = ch.unicode();
        if (c == 89 || c == 221 || c == 253 || c == 255)
            r += u'Y';
        else if ((c >= 192 && c <= 197) || (c >= 224 && c <= 229))
            r += u'A';
        else if (c == 199 || c == 231)
            r += u'C';
        else if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235))
            r += u'E';
        else if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239))
            r += u'I';
        else if (c == 209 || c == 241)
            r += u'N';
        else if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246))
            r += u'O';
        else if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252))
            r += u'U';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                 c == '-' || c == '\'')
            r += QChar(c >= 'a' && c <= 'z' ? c - 32 : c);
        else if (c > 127)
            r += u' ';
        // Other marks up to 127 (full stop, comma, slash) are dropped.
    }
    return r;
}

void TDOVaNFeFRClass::CarregaDadosNFe()
{
    CarregaParametros();
    CarregaIdentificacao();
    CarregaEmitente();
    CarregaDestinatario();
    CarregaDadosProdutos();
    CarregaCalculoImposto();
    CarregaTransportador();
    CarregaVeiculo();
    CarregaVolumes();
    CarregaDuplicatas();
    CarregaISSQN();
    CarregaLocalRetirada();
    CarregaLocalEntrega();
    CarregaFatura();
    CarregaPagamento();
    CarregaInformacoesAdicionais();
}
