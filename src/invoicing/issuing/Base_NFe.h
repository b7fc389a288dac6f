#pragma once

#include "core/janelas/FormPadrao.h"
#include "nfe/componente/DOVaNFe.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "invoicing/issuing/GlobaisEmissao.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class StringGrid;
struct TDetCollectionItem;

// The base of every NF-e issuing window and of the NF-e event windows: the NF-e component and the DANFE print,
// the issuing state of one note, the store's certificate and the emitter configuration, the issuing reads, the
// clean-up of message files and the building of the note from the item grid.
class TBaseNFe : public TFormBase
{
    Q_OBJECT
public:
    explicit TBaseNFe(QWidget *parent, const janelas::Com<janelas::Leituras, janelas::Cifra> &m);
    ~TBaseNFe() override;

    TDOVaNFe DOVaNFe1;
    TDOVaNFeDANFEFR DOVaNFeDANFEFR1;

    QLabel *lbl_MensagemNFe = nullptr;
    QLabel *lbl_Certificado = nullptr;
    QLineEdit *edt_ChaveNF = nullptr;
    QLineEdit *edt_NFeReferenciada = nullptr;
    QTextBrowser *wbRespWeb = nullptr;

    // Header totals and charges (written by the totals step, read by the building).
    QLineEdit *edt_BaseIcms = nullptr;
    QLineEdit *edt_ValIcms = nullptr;
    QLineEdit *edt_BaseSt = nullptr;
    QLineEdit *edt_ValorSt = nullptr;
    QLineEdit *edt_TotFecp = nullptr;
    QLineEdit *edt_TotFecpST = nullptr;
    QLineEdit *edt_Ipi = nullptr;
    QLineEdit *edt_TotPis = nullptr;
    QLineEdit *edt_TotCofins = nullptr;
    QLineEdit *edt_totDeson = nullptr;
    QLineEdit *edt_TotalNota = nullptr;
    QLineEdit *edt_TotProd = nullptr;
    QLineEdit *edt_Frete = nullptr;
    QLineEdit *edt_Encargos = nullptr;
    QLineEdit *edt_Seguro = nullptr;
    QLineEdit *edt_Desconto = nullptr;

    // Carrier, filled by the carrier dialog's caller.
    QLineEdit *edt_CnpjTransp = nullptr;
    QLineEdit *edt_RazaoTransp = nullptr;
    QLineEdit *edt_EndeTransp = nullptr;
    QLineEdit *edt_UfTransp = nullptr;
    QLineEdit *edt_MunTransp = nullptr;
    QLineEdit *edt_InscrTransp = nullptr;
    QLineEdit *edt_QtdVol = nullptr;
    QLineEdit *edt_especie = nullptr;
    QLineEdit *edt_Liq = nullptr;
    QLineEdit *edt_Bruto = nullptr;

    // The item edits: one note item at a time, written into the item grid by GravaGrade.
    QLineEdit *edt_IdProd = nullptr, *edt_DescProd = nullptr, *edt_Origem = nullptr, *edt_DescOrigem = nullptr,
              *edt_Cst = nullptr, *edt_DescCst = nullptr, *edt_Cfop = nullptr, *edt_DescCfop = nullptr,
              *edt_QtdEmb = nullptr, *edt_Qtde = nullptr, *edt_QtdUnid = nullptr, *edt_CustUnit = nullptr,
              *edt_TotItem = nullptr, *edt_VlFrete = nullptr, *edt_VlSeguro = nullptr, *edt_VlDesconto = nullptr,
              *edt_VlOutros = nullptr, *edt_Ncm = nullptr, *edt_DescNCM = nullptr, *edt_Cest = nullptr,
              *edt_Bicms = nullptr, *edt_PerIcms = nullptr, *edt_RedBc = nullptr, *edt_VlIcms = nullptr,
              *edt_VlDeson = nullptr, *edt_FecpIcms = nullptr, *edt_ValFecpIcms = nullptr, *edt_ModBc = nullptr,
              *edt_pDif = nullptr, *edt_ModBcSt = nullptr, *edt_DescBcSt = nullptr, *edt_VlBcSt = nullptr,
              *edt_PerSt = nullptr, *edt_RedSt = nullptr, *edt_Mva = nullptr, *edt_VlSt = nullptr,
              *edt_PerFecpSt = nullptr, *edt_ValFecpSt = nullptr, *edt_CstIPI = nullptr, *edt_DescIPI = nullptr,
              *edt_BaseIPI = nullptr, *edt_pIPI = nullptr, *edt_VlIPI = nullptr, *edt_VlItemLiq = nullptr;
    QComboBox *cb_CstPisCof = nullptr;
    QPushButton *btn_ConsProd = nullptr;
    QLabel *lbl37 = nullptr;
    QLabel *lbl_pDif = nullptr;
    QPushButton *Btc_Transp = nullptr;
    QPushButton *btcObs = nullptr;
    // Working fields the product read leaves for the item write: one product, overwritten by every read.
    QString xid_produto, xdescricao, xcontrola_estoq, xvenda_padrao, xtipo_produto, xespec_produto, xncm, xcest,
        xorigem, xperfil_fiscal, xbenef_fiscal, xcfop, xmod_bcst, xicms, xred_icms, xicms_st, xred_st, xmva, xfecp,
        xnivel, xcst_piscofins, xnat_rec, xcst_30_90, xvenda, xcustunit, wicms, wcst, wredbc, wfecp, wcred_icms,
        wmod_bc, xcst_ipi, xipi, xmod_bc, xean, xpst_fecp, xpredbc_st, xvl_st_compra, xcst_ibs_cbs, xclass_ibs_cbs,
        xpcbs, xpred_cbs, xpefet_cbs, xpibs_mun, xpred_ibs_mun, xpefet_ibs_mun, xpibs_suf, xpred_ibs_suf,
        xpefet_ibs_suf, xpis, pVendaLoja;
    // Payment mode handed to the installments dialog: 0 cash, 1 instalments.
    int Public_BaseNF_Pg = 0;
    // Receivable condition chosen with the installments; a negative one is sent as 1.
    int Public_Condicao = 1;

    // Emitting store.
    QString pCNPJ, pInscricao, pRazao_Soc, Pendereco, Pnumero, pComplemen, Pbairro, Pcidade, Pcep, pFone, Pcod_uf,
        Pcod_mun, Public_Regime_Loja;
    // Certificate; the password stays in memory only.
    QString pSerieCert, pSEnhaCert, pValidade, pCaminho;
    // Recipient.
    QString pDCNPJ, PdRazao, PDendereco, PDnumero, PDcomplemento, PDbairro, PDcidade, PDcep, PDcod_uf, PDcod_mun,
        PDfones, pDUF, Public_cUF_Dest, Public_Ie_Dest, pDIE, pDTipoICMS, pDTipoCliente, pDCRT, pCNPJDestinatario;
    int pCRT = 0;
    // Numbering.
    int pnNota = 0;
    int pnSerie = 0;
    QString Public_Loja, Public_Chave_id_NFeLoja;
    // Answer of the authority.
    QString pStat, pMotivo, pRecibo, pProtocolo;
    QString Public_PathSalvar;
    QString pObservacao;
    int Public_Recebimento = 0;
    QString Public_uCom, Public_vUnCom, Public_CnpjLojaDestino;
    QStringList pMatriz_CstIpi;

    // The note's own state.
    EstadoEmissao estado;
    // Takes the state; the store's state and the key below start from it.
    void DefineEstado(const EstadoEmissao &e);
    // The emitting store's state (two letters) as the store last chosen or read gives it.
    QString Public_UF_Loja;
    // The key of the note being sent: the one generated, then the one the authority answered.
    QString Publico_ChaveNFe;
    // Index of a return's ST base recompute: the item's base over the ST base typed.
    Money p_IndiceDif;

    void FormCreate();
    void FormClose();
    void Mensagem(const QString &Msg, const QString &Cab);
    bool Confirma(const QString &Msg);

    // The issuing reads, each answering its value; a failed read says the lost-connection notice.
    // The last number reserved for the store's series into pnNota/pnSerie; false when not read or none (told).
    bool LeUltimaNota(int loja, int serie);
    // The recipient of this CNPJ into the recipient fields; false when not read, not found or refused: `recusa`
    // then holds the refusal as the window shows it in one message (every failing check, then where to mend it).
    bool LeDestinatario(const QString &cnpj, QString &recusa);
    // The store's CNPJ into Public_CnpjLojaDestino and its name into the recipient-name edit.
    void LeLojaDestino(int loja);
    // True when an installment of the note is paid (told): the note may not be deleted before the reversal.
    bool ParcelaPaga(const QString &nota, const QString &serie, const QString &cnpj, const QString &idNfe);
    void ApagarSoap();

    // Certificate and emitter configuration.
    // checaUsuario false only for the windows that by rule serve any store (the number voiding).
    bool BuscaCertificados(const QString &lLoja, bool checaUsuario = true);
    bool LeConfiguracoes(TDOVaNFe &nfe);
    bool TransfereDados(const QString &lpathnfe, const QString &lSenha, TDOVaNFe &nfe, const QString &lUF,
                        const QString &lNumSerie);
    bool ProcuraImpostometro();
    bool BuscaImposto(const QString &lNCM, const QString &lOrigem, Money &nEstaduais, Money &nFederal);
    bool ConfiguraDanfe(TDOVaNFeDANFEFR &danfe);

    // Building the note.
    bool ConfiguraDestinatario(TDOVaNFe &nfe, const StringGrid &Grid_Item);
    int Gera_Ide_cNF();

    // Numbering, signing, sending and the authority's answer.
    int PegaNumeroNFe(const QString &lLoja, const QString &lCnpjE, const QString &lCnpjD);
    bool GerarNFe(TDOVaNFe &nfe);
    bool EnviarNFe(TDOVaNFe &nfe, const StringGrid &Grid_Item);
    void GravaRetornoNFe(const QString &lStatus, const QString &lMensagem, const QString &lProt,
                         const QString &lChaveNFe, const QString &lChave);
    void Renomeia(const QString &lAnoMes);
    void RespOK();
    void RetornoSefaz();
    void ExibeStatusBase(const QString &lMensagem);
    void DOVaNFe1StatusChangeBase(QObject *Sender);

    // Storing the authorised note.
    bool GravaNota(const StringGrid &Grid_Item);
    QString GeraItens(const StringGrid &Grid_Item);
    QString GeraTripaParc();

    // The item edits and the grid.
    void GravaGrade(StringGrid &Grid_Item);
    bool GravaItem(int lInd, StringGrid &Grid_Item);
    void LimpaCampos();
    void Habilita();
    void Habilita1();
    void Desabilita1();
    void btn_ConsProdClick();
    bool Verifica_Cfop(const QString &lCfop);
    void ZeraSt();
    void ZeraIcms();
    void SoNumerosDecimais(QObject *Sender, QChar &Key);
    void SoNumerosDecimais3(QObject *Sender, QChar &Key);
    void SoNumerosDecimais5(QObject *Sender, QChar &Key);
    // Tax-code checks on Enter in the item edits.
    void edt_CfopKeyPress(QObject *Sender, QChar &Key);
    void edt_CstKeyPress(QObject *Sender, QChar &Key);
    void edt_OrigemKeyPress(QObject *Sender, QChar &Key);
    void edt_NcmKeyPress(QObject *Sender, QChar &Key);
    void edt_CestKeyPress(QObject *Sender, QChar &Key);
    void edt_ModBcStKeyPress(QObject *Sender, QChar &Key);
    bool Verifica_Cst(const QString &lCst);
    bool Verifica_CsoSn(const QString &lCst);
    bool Verifica_Origem(const QString &lOrigem);
    bool Verifica_NCM(const QString &lNCM);
    bool Verifica_ModBcSt(const QString &lOrigem);
    bool CfopEspecifico(const QString &lCfop);
    bool ChecaCfopCst(const QString &lCfop, const QString &lCst);
    void CstIpi(const QString &lTipo, QString &result);
    bool ChecaES();

    // The item's arithmetic, step by step as Enter is pressed in the edits.
    void CalcDesoneracao();
    void CalculaImpostos(StringGrid &Grid_Item);

    // Note totals and the apportionment of the header charges.
    void SomaGrade(StringGrid &Grid_Item);
    void SomaGrade2(StringGrid &Grid_Item);
    void CalcDesoneracao2(int I, StringGrid &Grid_Item, Money lNovoValor = {});

    // Product and recipient reads.
    void LeProduto(const QString &lId, const QString &lLoja, QString &result, const QString &lPublic_Regime_Loja,
                   const QString &lPublic_UF_Loja);
    void JogaCampos();
    bool DesmembraRetorno2(const QString &lTripa, const QString &lTabela);
    bool Testa_Cnpj2(const QString &lCnpj);
    // True when the recipient's field is filled; a blank one says which, and where to mend it.
    bool ChecaLength(const QString &lCampo, const QString &lMensagem);

    // The installments, carrier and observation dialogs.
    void Btc4Click();
    void Btc_TranspClick();
    void btcObsClick();

    // Enter and Down go forward, Up back, Right is swallowed; the base's combo handler and focus colours serve.
    void keydown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

protected:
    // the reads and the scrambler the note uses; handed on to the carrier dialog and the look-ups it opens
    const janelas::Com<janelas::Leituras, janelas::Cifra> m_faces;
    // The derived window's recipient-name edit, which the "Loja" look-up fills; none in the base.
    virtual QLineEdit *edtRazaoDestinatario() { return nullptr; }
    // Runs a read of the data unit; false after saying its failure (the lost connection, nothing logged).
    bool leu(const std::function<void()> &le);
    // A header edit's money value (empty is 0); a text that is no number raises.
    static Money valor(const QLineEdit *edit);

private:
    void setupUi();
    void setupItens(class QBoxLayout *raiz);
    // The item edits' typing filters.
    void vinculaItens();
    void habilitaGrupoIcms(bool sim);
    // The arithmetic step of a decimal edit, run on Enter.
    void passoDecimal(QObject *Sender);
    void passoQuantidade(QObject *Sender);
    void passoEncargos();
    void passoIpi();
    void passoMargem();
    void passoIcms(QObject *Sender);
    void passoReducao();
    void passoFecp();
    void passoFecpSt();
    // The CFOP's first digit follows the recipient's state.
    void adaptaEstado();
    bool interestadual() const;
    void setupBotoes(class QBoxLayout *raiz);
    // The component of the send under way, for the file moves and the answer's protocol.
    TDOVaNFe *m_nfeEnvio = nullptr;
    // The note the component holds (the first of its list).
    NotaFiscal *notaAtual(TDOVaNFe &nfe);
    // The authorised path: protocol, storing, the row and the result.
    void concluiAutorizada(TDOVaNFe &nfe, const StringGrid &Grid_Item);
    bool trataDuplicidade(TDOVaNFe &nfe, const StringGrid &Grid_Item, const QString &anoMes);
    bool gravaCopia(const QString &pasta, const QString &nome, const QString &xml, bool avisa);
    void filtroDecimal(QObject *Sender, QChar &Key, int decimais);
    // The recipient's partner row into the recipient fields; the refusal's text, empty when accepted.
    QString leDestinatario(const QStringList &linha);
    void selecionaPisCofins(const QString &indice);
    void montaIdentificacao(TNFe &nfe);
    void montaEmitente(TNFe &nfe);
    void montaDestinatario(TNFe &nfe);
    void montaItens(TNFe &nfe, const StringGrid &grid);
    void montaItem(TNFe &nfe, TDetCollectionItem &det, const StringGrid &grid, int linha, int nItem);
    // One grid row read as a note item, with the values its steps share.
    struct ItemGrade;
    void montaProduto(TDetCollectionItem &det, const ItemGrade &item);
    void montaBeneficio(TDetCollectionItem &det, const ItemGrade &item);
    void montaIcmsCst(TDetCollectionItem &det, ItemGrade &item);
    void montaIcmsValores(TDetCollectionItem &det, ItemGrade &item);
    void montaPisCofinsIpi(TDetCollectionItem &det, const ItemGrade &item);
    void montaIbsCbs(TDetCollectionItem &det, const ItemGrade &item);
    void montaTotais(TNFe &nfe);
    void montaTransporte(TNFe &nfe);
    void montaCobrancaPagamento(TNFe &nfe);

    // Per-note sums of the building.
    Money m_ipiDevolvido, m_baseIbsCbs, m_vIBSUF, m_vIBSMun, m_vIBS, m_vCBS;
    QStringList m_itensLei224;
    // The Conf_NFe row LeConfiguracoes read, for TransfereDados.
    struct ConfNFe
    {
        QHash<QString, QVariant> colunas;
        QString texto(const char *c) const { return colunas.value(QLatin1String(c)).toString(); }
        int inteiro(const char *c) const { return colunas.value(QLatin1String(c)).toInt(); }
    };
    ConfNFe m_conf;
};
