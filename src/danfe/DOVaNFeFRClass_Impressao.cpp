// The print driver: the template, the print options, the pages laid out, shown, printed or exported to PDF.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/componente/DOVaNFeRetornos.h"
#include "nfe/model/pcnEventoNFe.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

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

// The print draws the texts the XML holds, converted once by the writer: a note of the component's list is read
// back from its XML (generated first when it has none), keeping the protocol that only memory knows. A note from
// elsewhere was read from its XML and prints as it is.
TNFe *TDOVaNFeFRClass::comoNoXml(TNFe *nfe)
{
    TDOVaNFe *c = m_owner->DOVaNFe();
    if (!nfe || !c)
        return nfe;
    TNotasFiscais &lista = c->NotasFiscais();
    for (int i = 0; i < lista.Count(); ++i)
    {
        NotaFiscal &nota = lista.Items(i);
        if (&nota.NFe() != nfe)
            continue;
        auto lida = std::make_unique<TNFe>();
        TNFeXmlReader leitor(lida.get());
        leitor.Arquivo = nota.XMLOriginal().isEmpty() ? nota.GerarXML() : nota.XMLOriginal();
        leitor.LerXml();
        if (lida->procNFe.nProt.isEmpty() && lida->procNFe.cStat == 0)
            lida->procNFe.Assign(nfe->procNFe);
        m_impressa = std::move(lida);
        return m_impressa.get();
    }
    return nfe;
}

bool TDOVaNFeFRClass::PrepareReport(TNFe *ANFE)
{
    m_tipo = Impressao::DANFE;
    carregaModelo(Impressao::DANFE);
    aplicaOpcoes();
    if (ANFE)
    {
        m_nfe = comoNoXml(ANFE);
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
            m_nfe = comoNoXml(&lista.Items(i).NFe());
            CarregaDadosNFe();
            resultado = prepara(i == 0);
        }
        return resultado;
    }
    // A position past the end of the list prints nothing rather than failing on a note that is not there.
    if (k > lista.Count())
        return false;
    m_nfe = comoNoXml(&lista.Items(k - 1).NFe());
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

    m_nfe = comoNoXml(ANFE);
    if (!m_nfe)
    {
        const QString chave = danfefr::semPrefixo(evento->InfEvento.id).mid(6, 44);
        TNotasFiscais &lista = c.NotasFiscais();
        for (int i = 0; i < lista.Count() && !chave.isEmpty(); ++i)
            if (danfefr::semPrefixo(lista.Items(i).NFe().infNFe.ID).compare(chave, Qt::CaseInsensitive) == 0)
            {
                m_nfe = comoNoXml(&lista.Items(i).NFe());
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
