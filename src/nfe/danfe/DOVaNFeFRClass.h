#pragma once

#include "nfe/danfe/DANFEDataset.h"

#include <QString>
#include <memory>

class QIODevice;
class TDOVaNFeDANFEFR;
class TNFe;
struct TenderEmit;
class TEventoNFe;

namespace report
{
class Report;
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

    // Prints or exports the given note, or the notes of the linked component's list that the owner's
    // IndexImpressaoIndividual selects.
    void ImprimirDANFE(TNFe *nfe);
    void ImprimirDANFEPDF(TNFe *nfe, QIODevice *stream);

private:
    bool consumidor() const;
    void carregaLocal(TDANFEDataset &ds, bool entrega);
    void carregaEndereco(TDANFEDataset &ds, const TenderEmit &end);
    // Loads the template and the datasets of the selected notes into the report; false when there is no note.
    bool prepararDANFE(TNFe *nfe);

    TDOVaNFeDANFEFR *m_owner;
    TNFe *m_nfe = nullptr;
    TEventoNFe *m_evento = nullptr;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<report::ExportFilter> m_pdf;
    std::unique_ptr<TDANFEDataset> m_identificacao, m_emitente, m_destinatario, m_dadosProdutos, m_parametros,
        m_duplicatas, m_calculoImposto, m_transportador, m_veiculo, m_volumes, m_eventos, m_issqn, m_fatura,
        m_localRetirada, m_localEntrega, m_informacoesAdicionais, m_pagamento, m_inutilizacao;
    QString m_arquivoPDF;
};
