#pragma once

#include "danfe/DANFEDataset.h"

#include <QString>
#include <memory>

class QIODevice;
class QImage;
class QSizeF;
class TDOVaNFe;
class TDOVaNFeDANFEFR;
class TNFe;
struct TenderEmit;
class TEventoNFe;
class TinutNFe;
struct TInfEventoCollectionItem;

namespace report
{
class Report;
class ReportComponent;
class ExportFilter;
}

enum TfrxPrintMode
{
    pmDefault, pmSplit, pmJoin, pmScale
};

enum TfrxZoomMode
{
    zmDefault, zmWholePage, zmPageWidth, zmManyPages
};

enum TBorderIcon
{
    biSystemMenu, biMinimize, biMaximize, biHelp
};


// The DANFE data module: turns one note into the named datasets the report templates read.
class TDOVaNFeFRClass
{
public:
    // Raises "AOwner deve ser do tipo TDOVaDFeDANFeReport" without an owner.
    explicit TDOVaNFeFRClass(TDOVaNFeDANFEFR *AOwner);
    ~TDOVaNFeFRClass();
    TDOVaNFeFRClass(const TDOVaNFeFRClass &) = delete;
    TDOVaNFeFRClass &operator=(const TDOVaNFeFRClass &) = delete;

    TDOVaNFeDANFEFR *DANFEClassOwner() const { return m_owner; }
    // The note the loads read; it belongs to the NF-e component.
    TNFe *NFe() const { return m_nfe; }
    void SetNFe(TNFe *nfe) { m_nfe = nfe; }
    report::Report &Report() const { return *m_report; }

    QString FastFile;
    QString FastFileEvento;
    QString FastFileInutilizacao;
    TfrxPrintMode PrintMode = pmDefault;
    int PrintOnSheet = 0;
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomModePadrao = zmDefault;
    int BorderIcon = (1 << biSystemMenu) | (1 << biMinimize) | (1 << biMaximize);
    bool IncorporarFontesPdf = true;
    bool IncorporarBackgroundPdf = true;
    bool OtimizaImpressaoPdf = true;
    bool ThreadSafe = false;
    // The file of the last PDF export.
    QString ArquivoPDFExportado() const { return m_arquivoPDF; }

    // The 18 datasets, in the order the report lists them.
    QList<TDANFEDataset *> Datasets() const;
    TDANFEDataset *Dataset(const QString &nome) const;
    void SetDataSetsToFrxReport();

    void CarregaDadosNFe();
    void CarregaParametros();
    void CarregaIdentificacao();
    void CarregaEmitente();
    void CarregaDestinatario();
    void CarregaDadosProdutos();
    void CarregaCalculoImposto();
    void CarregaTransportador();
    void CarregaVeiculo();
    void CarregaVolumes();
    void CarregaDuplicatas();
    void CarregaISSQN();
    void CarregaLocalRetirada();
    void CarregaLocalEntrega();
    void CarregaFatura();
    void CarregaPagamento();
    void CarregaInformacoesAdicionais();
    void AdicionaMensagem0(const QString &mensagem);

    static QString CollateBr(const QString &texto);
    // The national portal, as printed under the key (host and path).
    static QString PortalNacional();

    enum class Impressao
    {
        DANFE,
        Evento,
        Inutilizacao
    };

    // Each preparation loads its template afresh, sets the print options, fills the datasets and lays the pages
    // out. True when prepared; the template, component and batch errors raise EDOVaNFeDANFEFR.
    // The DANFE of ANFE, or of the notes of the linked component's list that IndexImpressaoIndividual selects.
    bool PrepareReport(TNFe *ANFE = nullptr);
    // The event at IndexImpressaoEventosIndividual of the linked component's batch, with its note when known.
    bool PrepareReportEvento(TNFe *ANFE = nullptr);
    bool PrepareReportInutilizacao();
    // The prepared report, or nullptr when the template is blank or nothing was prepared.
    report::Report *GetPreparedReport();
    report::Report *GetPreparedReportEvento();
    report::Report *GetPreparedReportInutilizacao();

    void ImprimirDANFE(TNFe *ANFE);
    void ImprimirDANFEResumido(TNFe *ANFE);
    void ImprimirDANFEPDF(TNFe *ANFE, QIODevice *AStream);
    void ImprimirEVENTO(TNFe *ANFE);
    void ImprimirEVENTOPDF(TNFe *ANFE, QIODevice *AStream);
    void ImprimirINUTILIZACAO(TNFe *ANFE);
    void ImprimirINUTILIZACAOPDF(TNFe *ANFE, QIODevice *AStream);

    // The owner's margins above zero replace the template pages' own.
    void AjustaMargensReports();
    void CarregaDadosEventos();
    void CarregaDadosInutilizacao();
    // Called by the engine for each band and object about to be printed.
    void frxReportBeforePrint(report::ReportComponent &Sender);
    // The QR code painted into an "ImgQrCode..." picture of that size (template pixels).
    static QImage ImagemQrCode(const QString &texto, const QSizeF &tamanho);

private:
    void carregaModelo(Impressao impressao);
    void aplicaOpcoes();
    bool prepara(bool limpa);
    TDOVaNFe &componente() const;
    // The note the print draws: a note of the component's list as its XML carries it.
    TNFe *comoNoXml(TNFe *nfe);
    const TInfEventoCollectionItem *eventoAtual() const;
    void mostraOuImprime();
    void exportaPDF(const QString &titulo, const QString &nomePadrao, QIODevice *stream);
    void pintaQrCode(report::ReportComponent &Sender, const QString &texto);
    void visivel(const QString &nome, bool valor);

    bool consumidor() const;
    // The steps of CarregaParametros.
    void carregaAvisos();
    void carregaProtocolo();
    void carregaOpcoes();
    void carregaLocal(TDANFEDataset &ds, bool entrega);
    void carregaEndereco(TDANFEDataset &ds, const TenderEmit &end);

    TDOVaNFeDANFEFR *m_owner;
    TNFe *m_nfe = nullptr;
    std::unique_ptr<TNFe> m_impressa;
    TEventoNFe *m_evento = nullptr;
    TinutNFe *m_inut = nullptr;
    Impressao m_tipo = Impressao::DANFE;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<report::ExportFilter> m_pdf;
    std::unique_ptr<TDANFEDataset> m_identificacao, m_emitente, m_destinatario, m_dadosProdutos, m_parametros,
        m_duplicatas, m_calculoImposto, m_transportador, m_veiculo, m_volumes, m_eventos, m_issqn, m_fatura,
        m_localRetirada, m_localEntrega, m_informacoesAdicionais, m_pagamento, m_inutilizacao;
    QString m_arquivoPDF;
};
