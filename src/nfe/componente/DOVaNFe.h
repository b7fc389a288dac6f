#pragma once

#include "nfe/componente/DOVaDFe.h"
#include "nfe/componente/DOVaDFeDANFeReport.h"
#include "nfe/componente/DOVaNFeConfiguracoes.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/componente/DOVaNFeRetornos.h"
#include "nfe/pcnConversaoNFe.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"

#include <QtGlobal>
#include <cstdint>
#include <functional>

class TNFe;
class TWebServices;

// Correction letters a caller prepares for EnviarCartaCorrecao.
class TCartaCorrecao
{
public:
    TEventoNFe CCe;
};

// The NF-e component: configuration, note list, endpoint and schema lookups, the status of the running operation,
// the link to one DANFE print component, and the codes derived from a note (QR code, consultation address,
// contingency key). Every failed check goes through the error rule and raises RIREdEZiRuzoradir.
class TDOVaNFe : public TDOVaDFe
{
public:
    TDOVaNFe();
    ~TDOVaNFe() override;

    TConfiguracoesNFe &Configuracoes() const { return static_cast<TConfiguracoesNFe &>(TDOVaDFe::Configuracoes()); }
    TNotasFiscais &NotasFiscais() { return *m_notas; }
    TWebServices &WebServices() { return *m_webServices; }
    // The voiding request the voiding print reads.
    TinutNFe &InutNFe() { return m_inutNFe; }
    // The event batch the event windows fill and the event print reads.
    TEventoNFe &EventoNFe() { return *m_evento; }
    TCartaCorrecao &CartaCorrecao() { return *m_cartaCorrecao; }

    // Two-way link: the print component points back here; a destroyed one leaves the link empty.
    TDOVaDFeDANFeReport *DANFE() const { return m_danfe; }
    void SetDANFE(TDOVaDFeDANFeReport *danfe);

    TStatusDOVaNFe Status() const { return m_status; }
    // Fires OnStatusChange only on a change.
    void SetStatus(TStatusDOVaNFe status);
    std::function<void()> OnStatusChange;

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
    // PathSchemas + event schema + ("NFe"/"NFCe" for EPEC) + "_v" + version + ".xsd"; empty for version 0.
    QString GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico);
    static TSchemaNFe IdentificaSchema(const QString &xml);

    static bool CstatConfirmada(int cStat);
    static bool CstatProcessado(int cStat);
    static bool CstatCancelada(int cStat);
    // Whether a batch goes to the authorisation service (true) or to the old reception service.
    static bool EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int uf);

    // Checks the batch (1 to 50 notes), signs and validates every note, then sends; the confirmed notes are
    // printed through the DANFE when asked.
    bool Enviar(qint64 lote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
    bool Enviar(const QString &lote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);

    // Protocol query of one key (the list is emptied first) or of every loaded note; a query the authority does
    // not answer with a processed or cancelled note raises with its text.
    bool Consultar(const QString &AChave = {}, bool AExtrairEventos = false);

    // Voids a range of numbers of the configured model; raises unless the authority accepts it.
    bool Inutilizar(const QString &ACNPJ, const QString &AJustificativa, int AAno, int ASerie, int ANumInicial,
                    int ANumFinal);

    // Completes the events of EventoNFe (sequence, environment, key, author and a cancellation's protocol from the
    // loaded notes) and sends them as one batch of 1 to 20; raises with the authority's text unless the batch was
    // processed. Each event's own result is in its RetInfEvento.
    bool EnviarEvento(qint64 idLote);
    // Cancels every loaded note after querying its protocol; raises with the authority's text when the
    // cancellation is not registered.
    bool Cancelamento(const QString &AJustificativa, qint64 ALote = 0);
    // Sends the correction letters prepared in CartaCorrecao.CCe.
    bool EnviarCartaCorrecao(qint64 idLote);

    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();

    // No mail component exists in this system: every mail operation raises "Componente DOVaMail não associado".
    void EnviarEmail();
    void EnviarEmailEvento();

    // The codes derived from a note.
    static TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode versaoQRCode, TpcnVersaoDF versaoDF);
    QString GetURLQRCode(const TNFe &nfe);
    QString GetURLConsultaNFCe(int cUF, TDOVaTipoAmbiente ambiente, double versao);
    static QString GerarChaveContingencia(const TNFe &nfe);

protected:
    // The authorisation service's run.
    virtual bool EnviarLote(const QString &lote, bool sincrono, bool zipado);
    // The protocol query service's run for one key.
    virtual bool ConsultarChave(const QString &chave, bool extrairEventos);

private:
    friend class TDOVaDFeDANFeReport;
    void exigirDANFE();

    std::unique_ptr<TNotasFiscais> m_notas;
    TinutNFe m_inutNFe;
    std::unique_ptr<TCartaCorrecao> m_cartaCorrecao;
    std::unique_ptr<TEventoNFe> m_evento;
    std::unique_ptr<TWebServices> m_webServices;
    TDOVaDFeDANFeReport *m_danfe = nullptr;
    TStatusDOVaNFe m_status = stIdle;
};
