#pragma once

// Writes an NF-e or NFC-e document as the XML of layout 4.00 (2.00, 3.00 and 3.10 by the document's version).
// Every value goes through the base field rule, so a content problem becomes an alert, never a stop.
// One method per group, called in the layout's order; a method answers nothing when its group is left out.

#include "nfe/pcnConversaoNFe.h"
#include "nfe/xml/DOVaDFe.RTC.XmlWriter.h"

#include <QList>

class TNFe;
struct TRetirada;

class TNFeXmlWriterOptions : public TDOVaXmlWriterOptions
{
public:
    bool AjustarTagNro = false;
    bool GerarTagIPIparaNaoTributado = true;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;
    TDOVaTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
};

using TDOVaXmlNodeList = QList<TDOVaXmlNode>;

class TNFeXmlWriter : public TDFeRTCXmlWriter
{
public:
    explicit TNFeXmlWriter(TNFe &AOwner);

    TNFe &NFe() const { return *FNFe; }
    TNFeXmlWriterOptions &Opcoes();

    bool GerarXml() override;
    QString ObterNomeArquivo() override;

    // Municipality code, name and UF to write for an address (a country of 0 is Brazil).
    struct TMunicipioUF
    {
        int cMun = 0;
        QString xMun;
        QString UF;
    };
    TMunicipioUF AjustarMunicipioUF(int cMun, const QString &xMun, const QString &UF, int cPais);

    double VersaoDF = 4.00; // the component's layout version; the document's own version rules the writing
    TpcnModeloDF ModeloDF = moNFe;
    TDOVaTipoAmbiente tpAmb = taProducao;
    TDOVaTipoEmissao tpEmis = teNormal;
    int IdCSRT = 0;
    QString CSRT;

    // Frame and identification.
    TDOVaXmlNode GerarInfNFe();
    TDOVaXmlNode GerarIde();
    TDOVaXmlNodeList GerarIdeNFref();
    TDOVaXmlNode GerarIdeNFrerefNFe(int i);
    TDOVaXmlNode GerarIdeNFrefRefNF(int i);
    TDOVaXmlNode GerarRefNFP(int i);
    TDOVaXmlNode GerarIdeNFrerefCTe(int i);
    TDOVaXmlNode GerarRefECF(int i);

    // Parties and places.
    TDOVaXmlNode GerarEmit();
    TDOVaXmlNode GerarEmitEnderEmit();
    TDOVaXmlNode GerarAvulsa();
    TDOVaXmlNode GerarDest();
    TDOVaXmlNode GerarDestEnderDest(QString &UF);
    TDOVaXmlNode GerarRetirada();
    TDOVaXmlNode GerarEntrega();
    TDOVaXmlNodeList GerarautXML();
    TDOVaXmlNode GerarAgropecuario();
    TDOVaXmlNodeList Gerardefensivo();

    // Items and product groups.
    TDOVaXmlNodeList GerarDet();
    TDOVaXmlNode GerarDetProd(int i);
    TDOVaXmlNodeList GerarDetProdNVE(int i);
    TDOVaXmlNodeList GerarDetProdDI(int i);
    TDOVaXmlNodeList GerarDetProdDIadi(int i, int j);
    TDOVaXmlNodeList GerarDetProddetExport(int i);
    TDOVaXmlNodeList GerarDetProdRastro(int i);
    TDOVaXmlNode GerarDetProdInfProdNFF(int i);
    TDOVaXmlNode GerarDetProdInfProdEmb(int i);
    TDOVaXmlNode GerarDetProdVeicProd(int i);
    TDOVaXmlNodeList GerarDetProdMed(int i);
    TDOVaXmlNodeList GerarDetProdArma(int i);
    TDOVaXmlNode GerarDetProdComb(int i);
    TDOVaXmlNode GerarDetProdCombCIDE(int i);
    TDOVaXmlNode GerarDetProdCombencerrante(int i);
    TDOVaXmlNodeList GerarDetProdCombencerranteOrigComb(int i);
    TDOVaXmlNode GerarDetProdCombICMS(int i);
    TDOVaXmlNode GerarDetProdCombICMSInter(int i);
    TDOVaXmlNode GerarDetProdCombICMSCons(int i);

    // Item taxes: the frame and ICMS.
    TDOVaXmlNode GerarDetImposto(int i);
    TDOVaXmlNode GerarDetImpostoICMS(int i);

    // Item taxes other than ICMS and the reform groups, and the item's small groups.
    TDOVaXmlNode GerarDetImpostoIPI(int i);
    TDOVaXmlNode GerarDetImpostoII(int i);
    TDOVaXmlNode GerarDetImpostoPIS(int i);
    TDOVaXmlNode GerarDetImpostoPISST(int i);
    TDOVaXmlNode GerarDetImpostoCOFINS(int i);
    TDOVaXmlNode GerarDetImpostoCOFINSST(int i);
    TDOVaXmlNode GerarDetImpostoISSQN(int i);
    TDOVaXmlNode GerarDetImpostoICMSUFDest(int i);
    TDOVaXmlNode GerarDetDevol(int i);
    TDOVaXmlNode GerarDetObsItem(int i);
    TDOVaXmlNodeList GerarDetProdgCred(int i);

    // Totals, billing and payment.
    TDOVaXmlNode GerarTotal();
    TDOVaXmlNode GerarTotalICMSTotal();
    TDOVaXmlNode GerarTotalISSQNtot();
    TDOVaXmlNode GerarTotalretTrib();
    TDOVaXmlNode GerarCobr();
    TDOVaXmlNode GerarCobrFat();
    TDOVaXmlNodeList GerarCobrDup();
    TDOVaXmlNodeList Gerarpag();

    // Transport, additional information and closing groups.
    TDOVaXmlNode GerarTransp();
    TDOVaXmlNode GerarTranspTransporta();
    TDOVaXmlNode GerarTranspRetTransp();
    TDOVaXmlNode GerarTranspVeicTransp();
    TDOVaXmlNodeList GerarTranspReboque();
    TDOVaXmlNodeList GerarTranspVol();
    TDOVaXmlNodeList GerarTranspVolLacres(int i);
    TDOVaXmlNode GerarInfIntermed();
    TDOVaXmlNode GerarInfAdic();
    TDOVaXmlNodeList GerarInfAdicObsCont();
    TDOVaXmlNodeList GerarInfAdicObsFisco();
    TDOVaXmlNodeList GerarInfAdicProcRef();
    TDOVaXmlNode GerarExporta();
    TDOVaXmlNode GerarCompra();
    TDOVaXmlNode GerarCana();
    TDOVaXmlNodeList GerarforDia();
    TDOVaXmlNodeList GerarDeduc();
    TDOVaXmlNode GerarinfRespTec();
    TDOVaXmlNode GerarProtNFe();

protected:
    std::unique_ptr<TDOVaXmlWriterOptions> CreateOptions() override;

    bool FpUsar_tcDe4 = false;
    TDOVaTipoCampo FormatoValor4ou2 = tcDe2;
    TDOVaTipoCampo FormatoValor10ou4 = tcDe10;
    TDOVaTipoCampo FormatoAliq4ou2 = tcDe4; // kept by the CST 53 form for its pDif
    QString FpChaveNFe;

private:
    double Versao() const;
    TDOVaXmlNode AddChild(TDOVaXmlNode &parent, const QString &name);
    TDOVaXmlNode GerarLocal(const TRetirada &local, const QString &grupo, QChar prefixoId);
    void AlertaOcorrencias(const QString &ID, const QString &TAG, const QString &Descricao, int maximo);
    // A rate whose decimals grew from two to four in 3.10.
    TDOVaXmlNode AddAliquota(const QString &ID, const QString &TAG, const QVariant &valor, const QString &Descricao);
    // The observation groups of an item and of the note: the field name as an attribute, the text as a child.
    TDOVaXmlNode GerarObservacao(const QString &grupo, const QString &xCampo, const QString &xTexto,
                                 const QString &idCampo, const QString &idTexto);
    TDOVaXmlNode GerarVeiculo(const QString &grupo, const QString &placa, const QString &UF, const QString &RNTC,
                              const QString &idPlaca, const QString &idUF, const QString &idRNTC);

    TNFe *FNFe;
};
