#include "danfe/DOVaNFeFRClass.h"

#include "nfe/DOVaDANFEFormato.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/componente/DOVaNFeRetornos.h"
#include "nfe/model/pcnEventoNFe.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/report/Barcode.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>

using namespace pcnConversaoNFe;
using T = TDANFEDataset;

namespace
{
double real(Money m)
{
    return m.toDouble();
}

// Floating values taken to the nearest ten-thousandth.
double dezMilesimo(double v)
{
    return Money::fromDouble(v).toDouble();
}

QString digitos(int v)
{
    return QString::number(v);
}

// Trimmed of blanks and line breaks at both ends.
QString aparado(const QString &s)
{
    return s.trimmed();
}

bool cancelada(int cStat)
{
    return cStat == 101 || cStat == 151 || cStat == 155;
}

bool denegada(int cStat)
{
    return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303;
}

QString textoProtocolo(const TProcDFe &p)
{
    return p.nProt + u' ' + danfefmt::dataHora(p.dhRecbto);
}

// The rate rule of the IBS/CBS groups: the effective rate of a reduction, else the nominal one.
QString aliquotaIBSCBS(double nominal, const TgRed &red, double redutorCompraGov)
{
    if (!(red.pRedAliq > 0) && !(red.pAliqEfet > 0) && !(redutorCompraGov > 0))
        return danfefmt::aliquota(nominal);
    return danfefmt::aliquota(red.pAliqEfet);
}
}

TDOVaNFeFRClass::TDOVaNFeFRClass(TDOVaNFeDANFEFR *AOwner) : m_owner(AOwner)
{
    if (!AOwner)
        throw EDOVaNFeException(QStringLiteral("AOwner deve ser do tipo TDOVaDFeDANFeReport"));
    m_report = std::make_unique<report::Report>();
    m_pdf = std::make_unique<report::ExportFilter>(report::ExportFormat::Pdf);
    m_report->attachExportFilter(m_pdf.get());
    m_report->onBeforePrint = [this](report::ReportComponent &c) { frxReportBeforePrint(c); };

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

void TDOVaNFeFRClass::CarregaIdentificacao()
{
    T &ds = *m_identificacao;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TNFe &n = *m_nfe;
    const TIde &ide = n.Ide;
    const bool cons = consumidor();
    ds.Append();
    ds.Set("Id", DOVaDFeUtil::RemoverLiteralChave(n.infNFe.ID));
    ds.Set("Versao", n.infNFe.Versao);
    ds.Set("Chave", DOVaDFeUtil::FormatarChaveAcesso(n.infNFe.ID));
    ds.Set("cUF", digitos(ide.cUF));
    ds.Set("cNF", digitos(ide.cNF));
    ds.Set("NatOp", ide.natOp);
    ds.Set("IndPag", IndpagToStr(ide.indPag));
    ds.Set("Mod_", digitos(ide.modelo));
    ds.Set("Serie", digitos(ide.serie));
    ds.Set("NNF", m_owner->FormatarNumeroDocumento
                      ? DOVaDFeUtil::FormatarNumeroDocumentoFiscal(digitos(ide.nNF))
                      : digitos(ide.nNF));
    ds.Set("DEmi", cons ? danfefmt::dataHora(ide.dEmi) : danfefmt::data(ide.dEmi));
    ds.Set("DSaiEnt", danfefmt::data(ide.dSaiEnt));
    ds.Set("TpNF", pcnConversao::tpNFToStr(ide.tpNF));
    ds.Set("CMunFG", digitos(ide.cMunFG));
    ds.Set("TpImp", pcnConversao::TpImpToStr(ide.tpImp));
    ds.Set("TpEmis", pcnConversao::TpEmisToStr(ide.tpEmis));
    ds.Set("CDV", digitos(ide.cDV));
    ds.Set("TpAmb", pcnConversao::TpAmbToStr(ide.tpAmb));
    ds.Set("FinNFe", FinNFeToStr(ide.finNFe));
    ds.Set("ProcEmi", pcnConversao::procEmiToStr(ide.procEmi));
    ds.Set("VerProc", ide.verProc);
    QTime saida;
    if (qFuzzyCompare(n.infNFe.Versao, 2.0))
        saida = ide.hSaiEnt.isValid() ? ide.hSaiEnt.time() : QTime();
    else
        saida = ide.dSaiEnt.isValid() ? ide.dSaiEnt.time() : QTime();
    ds.Set("HoraSaida", saida.isValid() && saida != QTime(0, 0) ? danfefmt::hora(saida) : QString());
    if (cons)
    {
        QString msg;
        if (ide.tpEmis != teNormal && n.procNFe.nProt.isEmpty())
            msg = QStringLiteral("EMITIDA EM CONTINGÊNCIA") + danfefmt::CRLF + QStringLiteral("Pendente de autorização");
        if (ide.tpAmb == taHomologacao)
            msg += danfefmt::CRLF + danfefmt::CRLF + QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        ds.Set("MensagemFiscal", aparado(msg));
        QString url = n.infNFeSupl.urlChave;
        if (url.isEmpty() && m_owner->DOVaNFe())
            url = m_owner->DOVaNFe()->GetURLConsultaNFCe(ide.cUF, ide.tpAmb, n.infNFe.Versao);
        ds.Set("URL", url);
    }
    else
    {
        ds.Set("MensagemFiscal", QString());
        ds.Set("URL", QString());
        ds.Set("xPed", n.compra.xPed);
    }
    ds.Post();
}

// The address fields the emitter and the recipient share.
void TDOVaNFeFRClass::carregaEndereco(TDANFEDataset &ds, const TenderEmit &end)
{
    ds.Set("XLgr", end.xLgr);
    ds.Set("Nro", end.nro);
    ds.Set("XCpl", end.xCpl);
    ds.Set("XBairro", end.xBairro);
    ds.Set("CMun", digitos(end.cMun));
    ds.Set("XMun", CollateBr(end.xMun));
    ds.Set("UF", end.UF);
    ds.Set("CEP", danfefmt::cep(end.CEP));
    ds.Set("CPais", digitos(end.cPais));
    ds.Set("XPais", end.xPais);
    ds.Set("Fone", danfefmt::fone(end.fone));
}

void TDOVaNFeFRClass::CarregaEmitente()
{
    T &ds = *m_emitente;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TEmit &e = m_nfe->Emit;
    const TenderEmit &end = e.EnderEmit;
    ds.Append();
    ds.Set("CNPJ", danfefmt::cnpjCpf(e.CNPJCPF));
    ds.Set("XNome", m_owner->ManterNomeImpresso(e.xNome, e.xFant));
    ds.Set("XFant", e.xFant);
    carregaEndereco(ds, end);
    ds.Set("IE", e.IE);
    ds.Set("IM", e.IM);
    ds.Set("IEST", e.IEST);
    ds.Set("CRT", CRTToStr(e.CRT));
    const bool simples = e.CRT == crtSimplesNacional || e.CRT == crtMEI;
    ds.Set("DESCR_CST", simples ? QStringLiteral("CSOSN / CST") : QStringLiteral("CST"));
    const auto campo = [&ds](const char *c) { return ds.Get(c).toString().trimmed(); };
    QString dados = campo("XLgr") + QStringLiteral(", ") + campo("Nro");
    if (!campo("XCpl").isEmpty())
        dados += QStringLiteral(", ") + campo("XCpl");
    dados += QStringLiteral(" - ") + campo("XBairro") + QStringLiteral(" - ") + campo("XMun") +
             QStringLiteral(" - ") + campo("UF") + QStringLiteral(" - CEP: ") + campo("CEP") + u'\r' +
             QStringLiteral(" Fone: ") + campo("Fone");
    if (!m_owner->Site.trimmed().isEmpty())
        dados += u'\r' + m_owner->Site.trimmed();
    if (!m_owner->Email.trimmed().isEmpty())
        dados += u'\r' + m_owner->Email.trimmed();
    ds.Set("DADOS_ENDERECO", dados);
    static const char *const regimes[] = {"1 - SIMPLES NACIONAL", "2 - SIMPLES NACIONAL - EXCESSO DE SUBLIMITE",
                                          "3 - REGIME NORMAL", "4 - MEI"};
    ds.Set("CRT_Descricao", QString::fromUtf8(regimes[e.CRT <= crtMEI ? int(e.CRT) : 2]));
    ds.Post();
}

void TDOVaNFeFRClass::CarregaDestinatario()
{
    T &ds = *m_destinatario;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TDest &d = m_nfe->Dest;
    const TEnderDest &end = d.EnderDest;
    ds.Append();
    ds.Set("CNPJCPF", !d.idEstrangeiro.isEmpty() ? d.idEstrangeiro : danfefmt::cnpjCpf(d.CNPJCPF));
    ds.Set("XNome", d.xNome);
    carregaEndereco(ds, end);
    ds.Set("IE", d.IE);
    QString consumidor;
    if (this->consumidor())
    {
        const auto campo = [&ds](const char *c) { return ds.Get(c).toString().trimmed(); };
        if (!d.idEstrangeiro.isEmpty())
            consumidor = QStringLiteral("ESTRANGEIRO: ") + campo("CNPJCPF") + u' ' + campo("XNome");
        else if (campo("CNPJCPF").isEmpty())
            consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
        else
            consumidor = (d.CNPJCPF.size() == 11 ? QStringLiteral("CONSUMIDOR CPF: ")
                                                  : QStringLiteral("CONSUMIDOR CNPJ: ")) +
                         campo("CNPJCPF") + u' ' + campo("XNome");
        if (!campo("XLgr").isEmpty())
            consumidor += u'\r' + campo("XLgr") + QStringLiteral(", ") + campo("Nro");
        if (!campo("XCpl").isEmpty())
            consumidor += u'\r' + campo("XCpl");
        if (!campo("XMun").isEmpty())
            consumidor += u'\r' + campo("XBairro") + QStringLiteral(" - ") + campo("XMun") + u'/' + campo("UF");
    }
    ds.Set("Consumidor", consumidor);
    ds.Post();
}

void TDOVaNFeFRClass::carregaLocal(TDANFEDataset &ds, bool entrega)
{
    ds.Recriar();
    if (!m_nfe)
        return;
    const TRetirada &l = entrega ? static_cast<const TRetirada &>(m_nfe->Entrega) : m_nfe->Retirada;
    if (l.xLgr.isEmpty())
        return;
    ds.Append();
    ds.Set("CNPJ", danfefmt::cnpjCpf(l.CNPJCPF));
    ds.Set("XLgr", l.xLgr);
    ds.Set("Nro", l.nro);
    ds.Set("XCpl", l.xCpl);
    ds.Set("XBairro", l.xBairro);
    ds.Set("CMun", digitos(l.cMun));
    ds.Set("XMun", CollateBr(l.xMun));
    ds.Set("UF", l.UF);
    ds.Set("XNome", l.xNome);
    ds.Set("CEP", danfefmt::cep(l.CEP));
    ds.Set("XPais", l.xPais);
    ds.Set("Fone", danfefmt::fone(l.fone));
    ds.Set("IE", l.IE);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaLocalRetirada()
{
    carregaLocal(*m_localRetirada, false);
}

void TDOVaNFeFRClass::CarregaLocalEntrega()
{
    carregaLocal(*m_localEntrega, true);
}

void TDOVaNFeFRClass::AdicionaMensagem0(const QString &mensagem)
{
    QString m = m_parametros->Get("Mensagem0").toString();
    if (!m.isEmpty())
        m += danfefmt::CRLF;
    m += mensagem;
    m_parametros->Set("Mensagem0", aparado(m));
}

void TDOVaNFeFRClass::CarregaParametros()
{
    T &ds = *m_parametros;
    TDOVaNFeDANFEFR &o = *m_owner;
    ds.Recriar();
    ds.Append();
    ds.Set("poscanhoto", digitos(int(o.PosCanhoto)));
    ds.Set("poscanhotolayout", digitos(int(o.PosCanhotoLayout)));
    ds.Set("ResumoCanhoto", QString());
    ds.Set("Mensagem0", QString());
    ds.Set("Contingencia_ID", QString());
    ds.Set("ConsultaAutenticidade", QStringLiteral("Consulta de autenticidade no portal nacional da NF-e") + u'\r' +
                                        PortalNacional() + QStringLiteral(" ou no site da Sefaz autorizadora"));
    ds.Set("ExibeICMSDesoneradoComoDesconto", o.ExibeICMSDesoneradoComoDesconto);
    ds.Set("ExibeQrCodeNFe", m_nfe && m_nfe->Ide.modelo == 55 && !m_nfe->infNFeSupl.qrCode.trimmed().isEmpty()
                                 ? QStringLiteral("S")
                                 : QStringLiteral("N"));
    if (m_nfe && !m_nfe->infNFe.ID.isEmpty())
    {
        const TNFe &n = *m_nfe;
        const TProcDFe &p = n.procNFe;
        if (o.ExibeResumoCanhoto)
            ds.Set("ResumoCanhoto", !o.TextoResumoCanhoto.isEmpty()
                                        ? o.TextoResumoCanhoto
                                        : QStringLiteral("Emissão: ") + danfefmt::data(n.Ide.dEmi) +
                                              QStringLiteral("  Dest/Reme: ") + n.Dest.xNome +
                                              QStringLiteral("  Valor Total: ") +
                                              danfefmt::padrao(n.Total.ICMSTot.vNF));
        if (n.Ide.tpAmb == taHomologacao)
            AdicionaMensagem0(QStringLiteral("SEM VALOR FISCAL"));
        if (cancelada(p.cStat) || p.cStat == 135 || o.NFeCancelada)
            AdicionaMensagem0(QStringLiteral("NFE CANCELADA"));
        if (denegada(p.cStat))
            AdicionaMensagem0(QStringLiteral("NFe DENEGADA pelo Fisco"));
        if (o.ProtocoloNFe.isEmpty() && p.nProt.isEmpty())
            AdicionaMensagem0(QStringLiteral("Sem Autorização de Uso da SEFAZ"));
        if (n.Ide.tpImp == tiSimplificado)
            AdicionaMensagem0(QStringLiteral("EMISSÃO NORMAL"));

        switch (n.Ide.tpEmis)
        {
        case teContingencia:
        case teFSDA:
        {
            const QString chave = TDOVaNFe::GerarChaveContingencia(n);
            ds.Set("ChaveAcesso_Descricao", QStringLiteral("CHAVE DE ACESSO"));
            ds.Set("Contingencia_ID", chave);
            ds.Set("Contingencia_Descricao", QStringLiteral("DADOS DA NF-E"));
            ds.Set("Contingencia_Valor", DOVaDFeUtil::FormatarChaveAcesso(chave));
            ds.Set("ConsultaAutenticidade", QString());
            break;
        }
        case teDPEC:
            if (!p.nProt.isEmpty())
            {
                ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
                ds.Set("Contingencia_Valor", textoProtocolo(p));
            }
            else
            {
                ds.Set("Contingencia_Descricao", QStringLiteral("NÚMERO DE REGISTRO DPEC"));
                if (!o.ProtocoloNFe.isEmpty())
                    ds.Set("Contingencia_Valor", o.ProtocoloNFe);
            }
            break;
        case teOffLine:
            ds.Set("Contingencia_Valor", textoProtocolo(p));
            ds.Set("nProt", p.nProt);
            ds.Set("dhRecbto", p.dhRecbto);
            break;
        default:
        {
            ds.Set("ChaveAcesso_Descricao", QStringLiteral("CHAVE DE ACESSO"));
            if (o.NFeCancelada || cancelada(p.cStat))
                ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"));
            else if (denegada(p.cStat))
                ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO"));
            else
                ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
            if (o.ProtocoloNFe.isEmpty())
            {
                if (p.nProt.isEmpty())
                    ds.Set("Contingencia_Valor", QStringLiteral("NFe sem Autorização de Uso da SEFAZ"));
                else
                {
                    ds.Set("Contingencia_Valor", textoProtocolo(p));
                    ds.Set("nProt", p.nProt);
                    ds.Set("dhRecbto", p.dhRecbto);
                }
            }
            else
            {
                const QString prot = o.ProtocoloNFe;
                ds.Set("Contingencia_Valor", prot);
                const int hifen = prot.indexOf(u'-');
                if (hifen >= 0)
                {
                    ds.Set("nProt", prot.left(hifen).trimmed());
                    const QDateTime dh =
                        QDateTime::fromString(prot.mid(hifen + 1).trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                    ds.Set("dhRecbto", dh.isValid() ? dh : QDateTime());
                }
                else
                {
                    ds.Set("nProt", prot.trimmed());
                    ds.Set("dhRecbto", QDateTime());
                }
            }
            break;
        }
        }
        ds.Set("QtdeItens", m_nfe->Det.Count());
    }
    QString m = ds.Get("Mensagem0").toString();
    if (!m.isEmpty())
        m += QStringLiteral("\n\r");
    ds.Set("Mensagem0", m + o.MarcaDaguaMSG);

    ds.Set("LogoExpandido", o.ExpandeLogoMarca ? QStringLiteral("1") : QStringLiteral("0"));
    ds.Set("Sistema", !o.Sistema.isEmpty() ? o.Sistema : TDOVaDFeReport::SistemaPadrao());
    ds.Set("Usuario", o.Usuario.isEmpty() ? QString() : QStringLiteral(" - ") + o.Usuario);
    ds.Set("Site", o.Site);
    ds.Set("Email", o.Email);
    ds.Set("Desconto", o.ImprimeDescPorPercentual ? QStringLiteral("%") : QStringLiteral("VALOR"));
    ds.Set("TotalLiquido", o.ImprimeTotalLiquido ? QStringLiteral("LÍQUIDO") : QStringLiteral("TOTAL"));
    ds.Set("LinhasPorPagina", 0);
    ds.Set("ExpandirDadosAdicionaisAuto", o.ExpandirDadosAdicionaisAuto ? QStringLiteral("S") : QStringLiteral("N"));
    ds.Set("sDisplayFormat", QStringLiteral(",0.%.*d"));
    ds.Set("iFormato", int(o.CasasDecimais.Formato));
    ds.Set("Mask_qCom", o.CasasDecimais.MaskqCom);
    ds.Set("Mask_vUnCom", o.CasasDecimais.MaskvUnCom);
    ds.Set("Casas_qCom", o.CasasDecimais.qCom());
    ds.Set("Casas_vUnCom", o.CasasDecimais.vUnCom());
    ds.Set("ImprimeDescAcrescItem", int(o.ImprimeDescAcrescItem));
    if (!o.Logo.isEmpty())
    {
        ds.Set("Imagem", o.Logo);
        QFile arquivo(o.Logo);
        if (QFileInfo(o.Logo).isFile() && arquivo.open(QIODevice::ReadOnly))
            ds.Set("LogoCarregado", arquivo.readAll());
        else
            ds.Set("LogoCarregado", o.Logo.toLatin1());
    }
    ds.Post();
    ds.First();
}

void TDOVaNFeFRClass::CarregaDadosProdutos()
{
    if (m_parametros->rowCount() == 0)
        CarregaParametros();
    m_parametros->First();
    T &ds = *m_dadosProdutos;
    ds.Recriar();
    if (!m_nfe)
        return;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    const QString q = o.CaractereQuebraDeLinha();
    const double redutor = n.Ide.gCompraGov.pRedutor;
    for (int i = 0; i < n.Det.Count(); ++i)
    {
        const TDetCollectionItem &det = const_cast<TNFe &>(n).Det.Items(i);
        const TProd &p = det.Prod;
        const TImposto &imp = det.Imposto;
        const TgIBSCBS &g = imp.IBSCBS.gIBSCBS;
        ds.Append();
        ds.Set("CProd", o.ManterCodigo(p.cEAN, p.cProd));
        ds.Set("cEAN", p.cEAN);
        ds.Set("XProd", QString(p.xProd).replace(q, QStringLiteral("\r")));
        ds.Set("infAdProd", o.ManterinfAdProd(n, i));
        ds.Set("NCM", p.NCM);
        ds.Set("EXTIPI", p.EXTIPI);
        ds.Set("genero", QString());
        ds.Set("CFOP", p.CFOP);
        ds.Set("UCom", p.uCom);
        ds.Set("QCom", real(p.qCom));
        ds.Set("VUnCom", p.vUnCom);
        ds.Set("VProd", o.ManterVprod(p.vProd, p.vDesc));
        ds.Set("cEANTrib", p.cEANTrib);
        ds.Set("UTrib", p.uTrib);
        ds.Set("QTrib", real(p.qTrib));
        ds.Set("vUnTrib", p.vUnTrib);
        ds.Set("vFrete", danfefmt::padrao(p.vFrete));
        ds.Set("vOutro", danfefmt::padrao(p.vOutro));
        ds.Set("vSeg", danfefmt::padrao(p.vSeg));
        ds.Set("vDesc", danfefmt::padrao(o.ManterVDesc(p.vDesc, p.vUnCom, real(p.qCom))));
        ds.Set("ORIGEM", pcnConversao::OrigToStr(imp.ICMS.orig));
        ds.Set("CST", o.ManterCst(n.Emit.CRT, imp.ICMS.CSOSN, imp.ICMS.CST));
        ds.Set("vBC", danfefmt::padrao(imp.ICMS.vBC));
        ds.Set("pICMS", danfefmt::padrao(imp.ICMS.pICMS));
        ds.Set("vICMS", danfefmt::padrao(imp.ICMS.vICMS));
        ds.Set("vIPI", danfefmt::padrao(imp.IPI.vIPI));
        ds.Set("vIPIDevol", danfefmt::padrao(det.vIPIDevol));
        ds.Set("pIPI", danfefmt::padrao(imp.IPI.pIPI));
        ds.Set("VTotTrib", o.ManterdvTotTrib(imp.vTotTrib));
        ds.Set("ChaveNFe", n.infNFe.ID);
        ds.Set("vISSQN", danfefmt::padrao(imp.ISSQN.vISSQN));
        ds.Set("vBcISSQN", danfefmt::padrao(imp.ISSQN.vBC));
        ds.Set("vBcST", danfefmt::padrao(imp.ICMS.vBCST));
        ds.Set("pMVAST", danfefmt::padrao(imp.ICMS.pMVAST));
        ds.Set("pICMSST", danfefmt::padrao(imp.ICMS.pICMSST));
        ds.Set("vICMSST", danfefmt::padrao(imp.ICMS.vICMSST));
        ds.Set("DescricaoProduto", o.ManterXProd(n, i));
        const auto uCom = ds.Get("UCom").toString();
        const auto uTrib = ds.Get("UTrib").toString();
        const double qCom = ds.Get("QCom").toDouble(), qTrib = ds.Get("QTrib").toDouble();
        const double vUnCom = ds.Get("VUnCom").toDouble(), vUnTrib = ds.Get("vUnTrib").toDouble();
        if (o.ImprimeValor == iuTributavel)
        {
            ds.Set("Unidade", uTrib);
            ds.Set("Quantidade", o.FormatarQuantidade(qTrib, true));
            ds.Set("ValorUnitario", o.FormatarValorUnitario(vUnTrib));
        }
        else if (o.ImprimeValor == iuComercialETributavel && uCom != uTrib)
        {
            ds.Set("Unidade", o.ManterUnidades(uCom, uTrib));
            ds.Set("Quantidade", o.ManterQuantidades(qCom, qTrib));
            ds.Set("ValorUnitario", o.ManterValoresUnitarios(vUnCom, vUnTrib));
        }
        else
        {
            ds.Set("Unidade", uCom);
            ds.Set("Quantidade", o.FormatarQuantidade(qCom, true));
            ds.Set("ValorUnitario", o.FormatarValorUnitario(vUnCom));
        }
        ds.Set("ValorLiquido", danfefmt::padrao(o.CalcularValorLiquidoItem(n, i)));
        ds.Set("ValorAcrescimos", danfefmt::padrao(p.vOutro + p.vFrete + p.vSeg));
        ds.Set("ValorDescontos", danfefmt::padrao(o.CalcularValorDescontoItem(n, i)));
        ds.Set("xPed", p.xPed);
        ds.Set("nItemPed", p.nItemPed);
        ds.Set("vBCIPI", danfefmt::padrao(imp.IPI.vBC));
        ds.Set("cClassTrib", imp.IBSCBS.cClassTrib);
        ds.Set("vBCIBSCBS", danfefmt::padrao(g.vBC));
        ds.Set("pIBSUF", aliquotaIBSCBS(g.gIBSUF.pIBSUF, g.gIBSUF.gRed, redutor));
        ds.Set("vIBSUF", danfefmt::padrao(g.gIBSUF.vIBSUF));
        ds.Set("pIBSMun", aliquotaIBSCBS(g.gIBSMun.pIBSMun, g.gIBSMun.gRed, redutor));
        ds.Set("vIBSMun", danfefmt::padrao(g.gIBSMun.vIBSMun));
        ds.Set("pCBS", aliquotaIBSCBS(g.gCBS.pCBS, g.gCBS.gRed, redutor));
        ds.Set("vCBS", danfefmt::padrao(g.gCBS.vCBS));
        ds.Set("vBCIS", danfefmt::padrao(imp.ISel.vBCIS));
        ds.Set("pIS", danfefmt::aliquota(imp.ISel.pIS));
        ds.Set("vIS", danfefmt::padrao(imp.ISel.vIS));
        ds.Post();
    }
}

void TDOVaNFeFRClass::CarregaCalculoImposto()
{
    T &ds = *m_calculoImposto;
    ds.Recriar();
    if (!m_nfe)
        return;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    const TICMSTot &t = n.Total.ICMSTot;
    const TIBSCBSTot &ib = n.Total.IBSCBSTot;
    ds.Append();
    ds.Set("VBC", real(t.vBC));
    ds.Set("VICMS", real(t.vICMS));
    ds.Set("VBCST", real(t.vBCST));
    ds.Set("VST", real(t.vST));
    ds.Set("VProd", real(t.vProd));
    ds.Set("VFrete", real(t.vFrete));
    ds.Set("VSeg", real(t.vSeg));
    ds.Set("VDesc", real(t.vDesc));
    ds.Set("vICMSDeson", real(t.vICMSDeson));
    ds.Set("VII", real(t.vII));
    ds.Set("VIPI", real(t.vIPI));
    ds.Set("VPIS", real(t.vPIS));
    ds.Set("VCOFINS", real(t.vCOFINS));
    ds.Set("VOutro", real(t.vOutro));
    ds.Set("VNF", real(t.vNF));
    if (o.ImprimeTributos == trbNormal || consumidor())
        ds.Set("VTotTrib", real(t.vTotTrib));
    ds.Set("VTribPerc", o.ManterVTribPerc(real(t.vTotTrib), real(t.vProd), real(t.vNF)));
    if (!o.FonteTributos.isEmpty())
        ds.Set("VTribFonte", QStringLiteral("(Fonte: ") + o.FonteTributos + u')');
    ds.Set("vTotPago", real(t.vNF + n.pag.vTroco));
    ds.Set("vNFTot", dezMilesimo(n.Total.vNFTot));
    ds.Set("vCBS", dezMilesimo(ib.gCBS.vCBS));
    ds.Set("vIBS", dezMilesimo(ib.gIBS.vIBS));
    ds.Set("vIS", dezMilesimo(n.Total.ISTot.vIS));
    ds.Set("vTroco", real(n.pag.vTroco));
    ds.Set("ValorApagar", real(t.vNF));
    ds.Set("VFCP", real(t.vFCP));
    ds.Set("VFCPST", real(t.vFCPST));
    ds.Set("VFCPSTRet", real(t.vFCPSTRet));
    ds.Set("VIPIDevol", real(t.vIPIDevol));
    if (!o.ChaveTributos.isEmpty())
        ds.Set("VTribChave", QStringLiteral("(Chave: ") + o.ChaveTributos + u')');
    ds.Set("VTribFed", real(o.vTribFed));
    ds.Set("VTribEst", real(o.vTribEst));
    ds.Set("VTribMun", real(o.vTribMun));
    ds.Set("vICMSUFDest", real(t.vICMSUFDest));
    ds.Set("vFCPUFDest", real(t.vFCPUFDest));
    ds.Set("qBCMono", real(t.qBCMono));
    ds.Set("vICMSMono", real(t.vICMSMono));
    ds.Set("qBCMonoReten", real(t.qBCMonoReten));
    ds.Set("vICMSMonoReten", real(t.vICMSMonoReten));
    ds.Set("vIBSUF", ib.gIBS.gIBSUFTot.vIBSUF);
    ds.Set("vIBSMun", ib.gIBS.gIBSMunTot.vIBSMun);
    ds.Set("vIBSMono", ib.gMono.vIBSMono);
    ds.Set("vCBSMono", ib.gMono.vCBSMono);
    ds.Set("vIBSMonoReten", ib.gMono.vIBSMonoReten);
    ds.Set("vCBSMonoReten", ib.gMono.vCBSMonoReten);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaISSQN()
{
    T &ds = *m_issqn;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TISSQNtot &t = m_nfe->Total.ISSQNtot;
    ds.Append();
    ds.Set("vSERV", real(t.vServ));
    ds.Set("vBC", real(t.vBC));
    ds.Set("vISS", real(t.vISS));
    ds.Set("vDescIncond", real(t.vDescIncond));
    ds.Set("vISSRet", real(t.vISSRet));
    ds.Post();
}

void TDOVaNFeFRClass::CarregaTransportador()
{
    T &ds = *m_transportador;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TTransp &t = m_nfe->Transp;
    bool ok = false;
    const TpcnVersaoDF versao = DblToVersaoDF(ok, m_nfe->infNFe.Versao);
    ds.Append();
    ds.Set("ModFrete", modFreteToDesStr(t.modFrete, ok ? versao : ve400));
    ds.Set("CNPJCPF", danfefmt::cnpjCpf(t.Transporta.CNPJCPF));
    ds.Set("XNome", t.Transporta.xNome);
    ds.Set("IE", t.Transporta.IE);
    ds.Set("XEnder", t.Transporta.xEnder);
    ds.Set("XMun", CollateBr(t.Transporta.xMun));
    ds.Set("UF", t.Transporta.UF);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaVeiculo()
{
    T &ds = *m_veiculo;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TveicTransp &v = m_nfe->Transp.veicTransp;
    ds.Append();
    ds.Set("PLACA", v.placa);
    ds.Set("UF", v.UF);
    ds.Set("RNTC", v.RNTC);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaVolumes()
{
    T &ds = *m_volumes;
    ds.Recriar();
    if (!m_nfe)
        return;
    for (const TVolCollectionItem &v : m_nfe->Transp.Vol)
    {
        ds.Append();
        ds.Set("QVol", double(v.qVol));
        ds.Set("Esp", v.esp);
        ds.Set("Marca", v.marca);
        ds.Set("NVol", v.nVol);
        ds.Set("PesoL", real(v.pesoL));
        ds.Set("PesoB", real(v.pesoB));
        ds.Post();
    }
}

void TDOVaNFeFRClass::CarregaFatura()
{
    T &ds = *m_fatura;
    ds.Recriar();
    if (!m_nfe || !m_owner->ExibeCampoFatura)
        return;
    const TNFe &n = *m_nfe;
    const TFat &f = n.Cobr.Fat;
    const bool v4 = n.infNFe.Versao >= 4.0;
    ds.Append();
    ds.Set("iForma", int(n.Ide.indPag));
    if (v4)
        ds.Set("Pagamento", QStringLiteral("DADOS DA FATURA"));
    else if (n.Ide.indPag == ipVista)
        ds.Set("Pagamento", QStringLiteral("PAGAMENTO À VISTA"));
    else if (n.Ide.indPag == ipPrazo)
        ds.Set("Pagamento", QStringLiteral("PAGAMENTO A PRAZO"));
    else if (n.Ide.indPag == ipOutras)
        ds.Set("Pagamento", QStringLiteral("OUTROS"));
    if (!f.nFat.isEmpty())
    {
        ds.Set("nFat", f.nFat);
        ds.Set("vOrig", real(f.vOrig));
        ds.Set("vDesc", real(f.vDesc));
        ds.Set("vLiq", real(f.vLiq));
    }
    if (f.nFat.isEmpty() && (v4 || n.Ide.indPag == ipOutras))
        ds.Cancel();
    else
        ds.Post();
}

void TDOVaNFeFRClass::CarregaDuplicatas()
{
    T &ds = *m_duplicatas;
    ds.Recriar();
    if (!m_nfe || !m_owner->ExibeCampoDuplicata)
        return;
    for (const TDupCollectionItem &d : m_nfe->Cobr.Dup)
    {
        ds.Append();
        ds.Set("NDup", d.nDup);
        ds.Set("DVenc", danfefmt::data(d.dVenc));
        ds.Set("VDup", real(d.vDup));
        ds.Set("ChaveNFe", m_nfe->infNFe.ID);
        ds.Post();
    }
}

void TDOVaNFeFRClass::CarregaPagamento()
{
    T &ds = *m_pagamento;
    ds.Recriar();
    if (!m_nfe || m_owner->ExibeCampoDePagamento != eipQuadro)
        return;
    for (const TpagCollectionItem &p : m_nfe->pag)
    {
        ds.Append();
        ds.Set("tPag", FormaPagamentoToDescricao(p.tPag, p.xPag));
        ds.Set("vPag", real(p.vPag));
        ds.Set("CNPJ", danfefmt::cnpjCpf(p.CNPJ.rightJustified(14, u'0')));
        ds.Set("tBand", BandeiraCartaoToDescStr(p.tBand));
        ds.Set("cAut", p.cAut);
        ds.Post();
    }
    if (m_nfe->pag.vTroco > Money())
    {
        ds.Append();
        ds.Set("tPag", QStringLiteral("Troco R$"));
        ds.Set("vPag", real(m_nfe->pag.vTroco));
        ds.Post();
    }
}

void TDOVaNFeFRClass::CarregaInformacoesAdicionais()
{
    T &ds = *m_informacoesAdicionais;
    ds.Recriar();
    if (!m_nfe)
        return;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    QString contingencia;
    if (n.Ide.tpEmis == teSVCAN || n.Ide.tpEmis == teSVCRS)
        contingencia = QStringLiteral("<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>")
                           .arg(n.Ide.tpEmis == teSVCAN ? QStringLiteral("SVC-AN") : QStringLiteral("SVC-RS"),
                                danfefmt::dataHora(n.Ide.dhCont), n.Ide.xJust) +
                       danfefmt::CRLF;
    QString obs = contingencia + o.ManterDocreferenciados(n) + o.ManterPagamentos(n) + o.ManterSuframa(n) +
                  o.ManterInfAdFisco(n) + o.ManterObsFisco(n) + o.ManterProcreferenciado(n) + o.ManterInfContr(n) +
                  o.ManterInfCompl(n) + o.ManterContingencia(n);
    ds.Append();
    if (!aparado(obs).isEmpty())
    {
        obs.replace(o.CaractereQuebraDeLinha(), danfefmt::CRLF);
        static const QRegularExpression fimDeLinha(QStringLiteral("\r\n|\r|\n"));
        QStringList linhas = obs.split(fimDeLinha);
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        QString texto;
        for (const QString &l : linhas)
            texto += l + danfefmt::CRLF;
        ds.Set("OBS", texto);
        ds.Set("LinhasOBS", 1);
    }
    else
    {
        ds.Set("OBS", QString());
        ds.Set("LinhasOBS", 0);
    }
    ds.Set("MensagemSEFAZ", n.procNFe.xMsg);
    ds.Post();
}

// ---- prints

namespace
{
QString palavraDe(TDOVaNFeFRClass::Impressao i)
{
    switch (i)
    {
    case TDOVaNFeFRClass::Impressao::Evento:
        return QStringLiteral("do EVENTO");
    case TDOVaNFeFRClass::Impressao::Inutilizacao:
        return QStringLiteral("de INUTILIZAÇÃO");
    case TDOVaNFeFRClass::Impressao::DANFE:
        break;
    }
    return QStringLiteral("do DANFE");
}

// Only the digits of an identifier name a default PDF: an Id read from an outside file cannot lead out of the folder.
QString soDigitos(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

QString semPrefixo(const QString &id)
{
    qsizetype i = 0;
    while (i < id.size() && id.at(i).isLetter())
        ++i;
    return id.mid(i);
}

QString ambiente(TDOVaTipoAmbiente tpAmb)
{
    return tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}
} // namespace

void TDOVaNFeFRClass::carregaModelo(Impressao impressao)
{
    SetDataSetsToFrxReport();
    const QString valor = impressao == Impressao::DANFE    ? FastFile
                          : impressao == Impressao::Evento ? FastFileEvento
                                                           : FastFileInutilizacao;
    const QString modelo = valor.trimmed();
    const QString inicio = QStringLiteral("Caminho do arquivo de impressão ") + palavraDe(impressao);
    if (modelo.isEmpty())
        throw EDOVaNFeDANFEFR(inicio + QStringLiteral(" não assinalado."));
    bool carregou = false;
    if (!modelo.toUpper().endsWith(QStringLiteral(".FR3")))
        carregou = m_report->loadFromText(modelo.toUtf8());
    else if (!QFileInfo(modelo).isFile())
        throw EDOVaNFeDANFEFR(inicio + QStringLiteral(" \"") + modelo + QStringLiteral("\" inválido."));
    else
        carregou = m_report->loadFromFile(modelo);
    if (!carregou)
        throw EDOVaNFeDANFEFR(m_report->errorString());
}

void TDOVaNFeFRClass::aplicaOpcoes()
{
    // The engine has no progress window, no editing in its preview and no thread-safe mode to switch: MostraStatus,
    // ExibeCaptionButton, ZoomModePadrao, ThreadSafe, PrintMode and PrintOnSheet are kept for the windows only.
    TDOVaNFeDANFEFR &o = *m_owner;
    if (!o.NomeDocumento().isEmpty())
        m_report->setFileName(o.NomeDocumento());
    report::PrintOptions &po = m_report->printOptions;
    if (o.Impressora.isEmpty())
    {
        // The PDF file of a printer that writes one is the caller's, not a print option.
        const QString saida = po.outputFileName;
        po = report::PrintOptions();
        po.outputFileName = saida;
        po.printerName = QPrinterInfo::defaultPrinterName();
    }
    else
        po.printerName = o.Impressora;
    po.copies = o.NumCopias();
    po.showDialog = o.MostraSetup;
}

bool TDOVaNFeFRClass::prepara(bool limpa)
{
    AjustaMargensReports();
    if (!m_report->prepare(limpa))
        throw EDOVaNFeDANFEFR(m_report->errorString());
    return true;
}

void TDOVaNFeFRClass::AjustaMargensReports()
{
    const TDOVaNFeDANFEFR &o = *m_owner;
    for (int i = 0; i < m_report->templatePageCount(); ++i)
    {
        QMarginsF &m = m_report->templatePage(i)->marginsMm;
        if (o.MargemSuperior > 0)
            m.setTop(o.MargemSuperior);
        if (o.MargemInferior > 0)
            m.setBottom(o.MargemInferior);
        if (o.MargemEsquerda > 0)
            m.setLeft(o.MargemEsquerda);
        if (o.MargemDireita > 0)
            m.setRight(o.MargemDireita);
    }
}

TDOVaNFe &TDOVaNFeFRClass::componente() const
{
    TDOVaNFe *c = m_owner->DOVaNFe();
    if (!c)
        throw EDOVaNFeDANFEFR(QStringLiteral("Propriedade DOVaNFe não assinalada."));
    return *c;
}

bool TDOVaNFeFRClass::PrepareReport(TNFe *ANFE)
{
    m_tipo = Impressao::DANFE;
    carregaModelo(Impressao::DANFE);
    aplicaOpcoes();
    if (ANFE)
    {
        m_nfe = ANFE;
        CarregaDadosNFe();
        return prepara(true);
    }
    TNotasFiscais &lista = componente().NotasFiscais();
    const int k = m_owner->IndexImpressaoIndividual;
    if (k <= 0)
    {
        bool resultado = false;
        for (int i = 0; i < lista.Count(); ++i)
        {
            m_nfe = &lista.Items(i).NFe();
            CarregaDadosNFe();
            resultado = prepara(i == 0);
        }
        return resultado;
    }
    // A position past the end of the list prints nothing rather than failing on a note that is not there.
    if (k > lista.Count())
        return false;
    m_nfe = &lista.Items(k - 1).NFe();
    CarregaDadosNFe();
    return prepara(true);
}

const TInfEventoCollectionItem *TDOVaNFeFRClass::eventoAtual() const
{
    if (!m_evento)
        return nullptr;
    const int i = qMax(1, m_owner->IndexImpressaoEventosIndividual) - 1;
    return i < m_evento->Evento.Count() ? &m_evento->Evento.Items(i) : nullptr;
}

bool TDOVaNFeFRClass::PrepareReportEvento(TNFe *ANFE)
{
    m_tipo = Impressao::Evento;
    TDOVaNFeDANFEFR &o = *m_owner;
    SetDataSetsToFrxReport();
    if (o.IndexImpressaoEventosIndividual == 0)
        o.IndexImpressaoEventosIndividual = 1;
    // While the component prints a batch's events one by one (-2), each event's pages follow the earlier ones.
    const bool limpa = o.IndexImpressaoIndividual != -2 || o.IndexImpressaoEventosIndividual == 1;
    carregaModelo(Impressao::Evento);
    aplicaOpcoes();
    TDOVaNFe &c = componente();
    m_evento = &c.EventoNFe();
    CarregaDadosEventos();
    const TInfEventoCollectionItem *evento = eventoAtual();
    // No event at that position: nothing to print.
    if (!evento)
        return false;

    m_nfe = ANFE;
    if (!m_nfe)
    {
        const QString chave = semPrefixo(evento->InfEvento.id).mid(6, 44);
        TNotasFiscais &lista = c.NotasFiscais();
        for (int i = 0; i < lista.Count() && !chave.isEmpty(); ++i)
            if (semPrefixo(lista.Items(i).NFe().infNFe.ID).compare(chave, Qt::CaseInsensitive) == 0)
            {
                m_nfe = &lista.Items(i).NFe();
                o.IndexImpressaoIndividual = i + 1;
                break;
            }
    }
    // Without a note the note datasets are emptied, so the print never shows an earlier note's data.
    m_report->setVariable(QStringLiteral("PossuiNFe"), m_nfe ? QStringLiteral("S") : QStringLiteral("N"));
    CarregaDadosNFe();
    return prepara(limpa);
}

bool TDOVaNFeFRClass::PrepareReportInutilizacao()
{
    m_tipo = Impressao::Inutilizacao;
    SetDataSetsToFrxReport();
    carregaModelo(Impressao::Inutilizacao);
    aplicaOpcoes();
    m_inut = &componente().InutNFe();
    // The note datasets are emptied, so the voiding print carries nothing of a note printed before it.
    m_nfe = nullptr;
    CarregaDadosNFe();
    CarregaDadosInutilizacao();
    return prepara(true);
}

report::Report *TDOVaNFeFRClass::GetPreparedReport()
{
    if (FastFile.trimmed().isEmpty() || !PrepareReport(nullptr))
        return nullptr;
    return m_report.get();
}

report::Report *TDOVaNFeFRClass::GetPreparedReportEvento()
{
    if (FastFileEvento.trimmed().isEmpty() || !PrepareReportEvento(nullptr))
        return nullptr;
    return m_report.get();
}

report::Report *TDOVaNFeFRClass::GetPreparedReportInutilizacao()
{
    if (FastFileInutilizacao.trimmed().isEmpty() || !PrepareReportInutilizacao())
        return nullptr;
    return m_report.get();
}

void TDOVaNFeFRClass::CarregaDadosEventos()
{
    T &ds = *m_eventos;
    ds.Recriar();
    const TInfEventoCollectionItem *item = eventoAtual();
    if (!item)
        return;
    const TInfEvento &ev = item->InfEvento;
    const TDetEvento &det = ev.detEvento;
    const TRetInfEvento &ret = item->RetInfEvento;
    const QString chave = ev.chNFe;
    const QString quebra = m_owner->CaractereQuebraDeLinha();
    ds.Append();
    ds.Set("DescricaoTipoEvento", ev.DescricaoTipoEvento());
    ds.Set("Modelo", chave.mid(20, 2));
    ds.Set("Serie", chave.mid(22, 3));
    ds.Set("Numero", chave.mid(25, 9));
    ds.Set("MesAno", chave.mid(4, 2) + u'/' + chave.mid(2, 2));
    ds.Set("Barras", chave);
    ds.Set("ChaveAcesso", DOVaDFeUtil::FormatarChaveAcesso(chave));
    ds.Set("cOrgao", ev.cOrgao());
    ds.Set("tpAmb", ambiente(ev.tpAmb));
    ds.Set("dhEvento", ev.dhEvento);
    ds.Set("TipoEvento", ev.TipoEvento());
    ds.Set("DescEvento", ev.DescEvento());
    ds.Set("nSeqEvento", ev.nSeqEvento);
    ds.Set("versaoEvento", ev.versaoEvento);
    ds.Set("cStat", ret.cStat);
    ds.Set("xMotivo", ret.xMotivo);
    ds.Set("nProt", ret.nProt);
    ds.Set("dhRegEvento", ret.dhRegEvento);
    if (ev.tpEvento == teCCe || ev.tpEvento == teAtorInteressadoNFe)
    {
        QString cond = det.xCondUso();
        cond.replace(QStringLiteral("com: I"), QStringLiteral("com:\r I"));
        if (!quebra.isEmpty())
            cond.replace(quebra, quebra + u'\r');
        QString correcao = det.xCorrecao;
        if (!quebra.isEmpty())
            correcao.replace(quebra, QStringLiteral("\r"));
        ds.Set("xCondUso", cond);
        ds.Set("xCorrecao", correcao);
    }
    if (ev.tpEvento == teAtorInteressadoNFe)
    {
        const QString doc = det.autXML.Count() > 0 ? det.autXML.Items(0).CNPJCPF : QString();
        QString just = (!doc.isEmpty() && doc.size() < 14 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + doc;
        if (det.tpAutorizacao != taNaoInformar)
            just += QStringLiteral(" - Tipo Autorização: ") + AutorizacaoToStr(det.tpAutorizacao);
        ds.Set("xJust", just);
    }
    else if (ev.tpEvento == teInsucessoEntregaNFe)
        ds.Set("xJust", det.xJustMotivo);
    else
        ds.Set("xJust", det.xJust);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaDadosInutilizacao()
{
    CarregaParametros();
    T &ds = *m_inutilizacao;
    ds.Recriar();
    if (!m_inut)
        return;
    const TRetInutNFe &r = m_inut->RetInutNFe;
    ds.Append();
    ds.Set("ID", semPrefixo(r.Id));
    ds.Set("CNPJ", danfefmt::cnpjCpf(r.CNPJ.trimmed().rightJustified(14, u'0')));
    ds.Set("nProt", r.nProt);
    ds.Set("Modelo", r.Modelo);
    ds.Set("Serie", r.Serie);
    ds.Set("Ano", r.ano);
    ds.Set("nNFIni", r.nNFIni);
    ds.Set("nNFFin", r.nNFFin);
    ds.Set("xJust", r.xJust);
    ds.Set("versao", r.versao);
    ds.Set("TpAmb", ambiente(r.tpAmb));
    ds.Set("verAplic", r.verAplic);
    ds.Set("cStat", r.cStat);
    ds.Set("xMotivo", r.xMotivo);
    ds.Set("cUF", pcnConversao::CodigoUFparaUF(r.cUF));
    ds.Set("dhRecbto", r.dhRecbto);
    ds.Post();
}

void TDOVaNFeFRClass::mostraOuImprime()
{
    if (m_owner->MostraPreview)
        m_report->showPreview();
    else
        m_report->print();
}

void TDOVaNFeFRClass::ImprimirDANFE(TNFe *ANFE)
{
    m_owner->IndexImpressaoIndividual = -1;
    if (PrepareReport(ANFE))
        mostraOuImprime();
}

void TDOVaNFeFRClass::ImprimirDANFEResumido(TNFe *ANFE)
{
    if (PrepareReport(ANFE))
        mostraOuImprime();
}

void TDOVaNFeFRClass::ImprimirEVENTO(TNFe *)
{
    if (PrepareReportEvento(nullptr))
        mostraOuImprime();
}

void TDOVaNFeFRClass::ImprimirINUTILIZACAO(TNFe *)
{
    if (PrepareReportInutilizacao())
        mostraOuImprime();
}

void TDOVaNFeFRClass::ImprimirDANFEPDF(TNFe *ANFE, QIODevice *AStream)
{
    m_arquivoPDF.clear();
    if (!PrepareReport(ANFE))
        return;
    exportaPDF(QStringLiteral("Nota Fiscal Eletrônica"),
               soDigitos(m_nfe->infNFe.ID) + QStringLiteral("-nfe.pdf"), AStream);
}

void TDOVaNFeFRClass::ImprimirEVENTOPDF(TNFe *ANFE, QIODevice *AStream)
{
    m_arquivoPDF.clear();
    if (!PrepareReportEvento(ANFE))
        return;
    const TInfEventoCollectionItem *evento = eventoAtual();
    exportaPDF(QStringLiteral("Eventos Nota Fiscal Eletrônica"),
               soDigitos(evento->InfEvento.id) + QStringLiteral("-procEventoNFe.pdf"), AStream);
}

void TDOVaNFeFRClass::ImprimirINUTILIZACAOPDF(TNFe *, QIODevice *AStream)
{
    m_arquivoPDF.clear();
    if (!PrepareReportInutilizacao())
        return;
    exportaPDF(QStringLiteral("Inutilização de Numeração"),
               soDigitos(m_inut->ID) + QStringLiteral("-procInutNFe.pdf"), AStream);
}

void TDOVaNFeFRClass::exportaPDF(const QString &titulo, const QString &nomePadrao, QIODevice *stream)
{
    const TDOVaNFeDANFEFR &o = *m_owner;
    report::PdfInfo &info = m_report->pdfInfo;
    info.author = info.creator = info.producer = o.Sistema;
    info.title = info.subject = info.keywords = titulo;
    if (stream)
    {
        if (!m_report->exportPdfTo(*stream))
            throw EDOVaNFeDANFEFR(m_report->errorString());
        return;
    }
    QString nome = o.NomeDocumento().trimmed();
    if (nome.isEmpty())
        nome = nomePadrao;
    QFileInfo fi(nome);
    QString arquivo = nome.contains(u'/') ? nome : m_owner->PathPDF() + nome;
    if (fi.suffix().isEmpty())
        arquivo += QStringLiteral(".pdf");
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    if (!m_report->exportTo(report::ExportFormat::Pdf, arquivo, report::Overwrite::Always))
        throw EDOVaNFeDANFEFR(m_report->errorString());
    m_arquivoPDF = arquivo;
}

// ---- before print

void TDOVaNFeFRClass::pintaQrCode(report::ReportComponent &Sender, const QString &texto)
{
    auto *figura = dynamic_cast<report::PictureObject *>(&Sender);
    if (!figura || !figura->name().startsWith(QStringLiteral("ImgQrCode")))
        return;
    // A note without a QR code must not show the one painted for the note before it.
    figura->setImage(texto.isEmpty() ? QImage() : ImagemQrCode(texto, figura->rect.size()));
}

QImage TDOVaNFeFRClass::ImagemQrCode(const QString &texto, const QSizeF &tamanho)
{
    // Four image pixels per template pixel keep the modules sharp on paper.
    return report::barcodeImage(report::BarcodeType::QrCode, texto, (tamanho * 4).toSize());
}

void TDOVaNFeFRClass::visivel(const QString &nome, bool valor)
{
    if (report::ReportComponent *c = m_report->findComponent(nome))
        c->setVisible(valor);
}

void TDOVaNFeFRClass::frxReportBeforePrint(report::ReportComponent &Sender)
{
    if (!m_nfe)
        return;
    const TNFe &n = *m_nfe;
    const bool temImagem = !m_parametros->Get("Imagem").toString().isEmpty();
    if (n.Ide.modelo == 55 && (n.Ide.tpImp == tiRetrato || n.Ide.tpImp == tiPaisagem))
        pintaQrCode(Sender, n.infNFeSupl.qrCode.trimmed());
    else if (n.Ide.modelo == 55 && n.Ide.tpImp == tiSimplificado)
    {
        visivel(QStringLiteral("PageHeader1"), temImagem);
        visivel(QStringLiteral("ImgLogo"), temImagem);
    }
    else if ((n.Ide.modelo == 55 && n.Ide.tpImp == tiSimplificadoTipo2) || n.Ide.modelo == 65)
    {
        if (report::ReportComponent *titulo = m_report->findComponent(QStringLiteral("ReportTitle1")))
        {
            titulo->setVisible(temImagem);
            visivel(QStringLiteral("ImgLogo"), temImagem);
        }
        QString qr = n.infNFeSupl.qrCode.trimmed();
        if (qr.isEmpty() && m_owner->DOVaNFe())
            qr = m_owner->DOVaNFe()->GetURLQRCode(n);
        pintaQrCode(Sender, qr);
        visivel(QStringLiteral("Memo25"), !m_parametros->Get("Contingencia_Valor").toString().isEmpty());
        visivel(QStringLiteral("ValorTributos"), m_calculoImposto->Get("VTotTrib").toDouble() > 0);
        const bool contingencia = n.Ide.tpEmis != teNormal;
        visivel(QStringLiteral("ChildContingenciaCabecalho"), contingencia);
        visivel(QStringLiteral("ChildContingenciaIdentificacao"), contingencia);
    }
}
