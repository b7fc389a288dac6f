#pragma once

#include "core/Data_Modulo1.h"
#include "core/FormPadrao.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/danfe/DOVaNFeDANFEFR.h"
#include "nfe/issuing/GlobaisEmissao.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QStringList>

class QLabel;
class QLineEdit;
class QTextBrowser;
class StringGrid;
struct TDetCollectionItem;

// The base of every NF-e issuing window and of the NF-e event windows: the NF-e component and the DANFE print,
// the issuing state of one note, the store's certificate and the emitter configuration, the tagged reader, the
// clean-up of message files and the building of the note from the item grid.
class TBaseNFe : public TFormBase
{
    Q_OBJECT
public:
    explicit TBaseNFe(QWidget *parent = nullptr);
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

    // Emitting store.
    QString pCNPJ, pInscricao, pRazao_Soc, Pendereco, Pnumero, pComplemen, Pbairro, Pcidade, Pcep, pFone, Pcod_uf,
        Pcod_mun, Public_Regime_Loja;
    // Certificate; the password stays in memory only.
    QString pSerieCert, pSEnhaCert, pValidade, pCaminho;
    // Recipient.
    QString pDCNPJ, PdRazao, PDendereco, PDnumero, PDcomplemento, PDbairro, PDcidade, PDcep, PDcod_uf, PDcod_mun,
        PDfones, pDUF, Public_cUF_Dest, pDIE, pDTipoICMS, pDTipoCliente, pDCRT, pCNPJDestinatario;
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

    // The note's own state; every write to it is mirrored in the globals.
    EstadoEmissao estado;
    void DefineEstado(const EstadoEmissao &e);

    void FormCreate();
    void FormClose();
    void Mensagem(const QString &Msg, const QString &Cab);
    bool Confirma(const QString &Msg);

    // Runs one statement with bound values on the shared query and reads its first row by tag.
    QString BuscaSql(const QString &lSql, const QString &lOperacao, const TDataModulo1::Binds &binds = {});
    void ApagarSoap();
    bool ChecaLength(const QString &lCampo, const QString &lMensagem);

    // Certificate and emitter configuration.
    bool BuscaCertificados(const QString &lLoja);
    bool LeConfiguracoes(TDOVaNFe &nfe);
    bool TransfereDados(const QString &lpathnfe, const QString &lSenha, TDOVaNFe &nfe, const QString &lUF,
                        const QString &lNumSerie);
    bool ProcuraImpostometro();
    bool BuscaImposto(const QString &lNCM, const QString &lOrigem, Money &nEstaduais, Money &nFederal);
    bool ConfiguraDanfe(TDOVaNFeDANFEFR &danfe);

    // Building the note.
    bool ConfiguraDestinatario(TDOVaNFe &nfe, const StringGrid &Grid_Item);
    int Gera_Ide_cNF();

protected:
    // The derived window's recipient-name edit, which the "Loja" look-up fills; none in the base.
    virtual QLineEdit *edtRazaoDestinatario() { return nullptr; }
    // A header edit's money value (empty is 0); a text that is no number raises.
    static Money valor(const QLineEdit *edit);

private:
    void setupUi();
    QString leDestinatario(const db::DbQuery &q);
    void montaIdentificacao(TNFe &nfe);
    void montaEmitente(TNFe &nfe);
    void montaDestinatario(TNFe &nfe);
    void montaItens(TNFe &nfe, const StringGrid &grid);
    void montaItem(TNFe &nfe, TDetCollectionItem &det, const StringGrid &grid, int linha, int nItem);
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

extern TBaseNFe *BaseNFe;
