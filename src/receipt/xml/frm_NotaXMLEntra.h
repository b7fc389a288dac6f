#pragma once

#include "receipt/dados/GravaNota.h"
#include "receipt/xml/CabecalhoNota.h"
#include "receipt/xml/LeituraNota.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class StringGrid;
class TColorButton;
class TDOVaNFeDANFEFR;

// " Itens Importados Via XML da NFe, Tela de Conferência": the header, the hidden note fields, the installments and
// the 87-column item grid of a supplier note read from its XML and matched to the catalog. The import opens it with
// what it read (Importacao) and shows it modally. Here the clerk types the receipt date, corrects quantities,
// reviews costs with taxes and sale prices, gives the installments and compares the note with its purchase order;
// everything the save reads stays public: the grid, the installments, the price list, the bonus list.
class TfrmNotaXMLEntra : public TCabecalhoNota
{
    Q_OBJECT
public:
    // What the import hands over when it opens the conference: its store (the list entry and two digits), the
    // supplier's payment terms, state and expense account, the store's state and regime, the order the note
    // answers, the XML file, the supplier's key, the note's header and its item rows matched to the catalog.
    struct Importacao
    {
        int lojaIndice = 0;
        QString loja;
        QString prazosPagto, ufFornecedor, despesa, ufLoja, regimeLoja;
        bool pedidos = false;
        QString numPedido, arquivoXml, cnpj;
        receipt::xml::CabecalhoXml cabecalho;
        QList<QStringList> itens;  // NumColGrade texts each
    };

    explicit TfrmNotaXMLEntra(QWidget *parent, const janelas::MeiosRelatorio &m);
    TfrmNotaXMLEntra(const Importacao &importacao, QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmNotaXMLEntra() override;

    QLineEdit *edtPrazos;
    TColorButton *Btc1, *Btc2, *Btc3;
    QToolButton *btnVisXNL, *btnMargem, *btnDanfe, *btnDivergencia;
    QLabel *Label1;
    QLabel *lbl_Aguarde;
    QTimer *Timer1;

    // Given by the import.
    QString Public_PrazosPagto, wwUF, wwRegime, pPublic_cUF, pPublic_Desp, pLoja, ppLoja;
    bool Public_Pedidos = false;
    QString Public_NumPedido, Public_ArquivoXML2;
    QString pSerie, pModelo, pEmissao, pReceb, pChave, pTipo_Lanc, pTipo_Nf, pProcEmi;
    QString pCRT, pTpNf, pTpemis, pInfNfe, pIndFinal, pIndPres, pIdDest, pTpImp, pindIEDest, pIndPag, pCuf, pIe_Emit;
    QString pNatOp, pInf_Adic, pDhCont, pRefNfe, pRef_Nfp, pRefCte, pIsEst, pNfReg, pModFrete;
    // Number, due date, value: from the import yymmdd and a decimal text, from the installments dialog the shown
    // date and the value's digits and comma.
    QList<QStringList> pMatriz_Parc;
    Money pVlTotal, pVlProd, pFrete, pSeguro, pDesconto, pEncargos, pBaseIcms, pVlIcms, pDeson, pFecp, pBaseSt, pVst,
        pFecpSt, pFecStRet, pII, pIpi, pIPIDev, pPis, pCofins;

    // Kept by the window.
    int Public_Condicao = 1;                   // payment condition chosen in the installments dialog
    QList<std::array<Money, 3>> pMatriz_Precos;  // product id, sale price before, after the price window
    int nPrecosAlterados = 0;
    QList<QStringList> pMatriz_Ped;  // order items: id_prod, comp_unid, vl_unit, id_itens
    QString Public_cnpj_for_ped;     // the linked order's supplier
    QString Public_NFe;              // bonus note: number of the earlier note chosen

    // One item of the earlier note a bonus note lowers.
    struct TReg_Bonificacao
    {
        QString Id;
        Money Qtd, Custuni, NovoCus;
    };
    QList<TReg_Bonificacao> Reg_Bonificacao;

    // 87 columns, 1 fixed row, 3 fixed columns, the headings and widths of the grid; `itens` item rows.
    void montaGrade(int itens);

    void FormShow() override;
    void FormClose();
    void edt_RecebimentoKeyPress(QObject *Sender, QChar &Key);
    void StringGridSelectCell(int col, int row) override;
    void StringGridKeyPress(QObject *Sender, QChar &Key);
    void StringGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Btc1Click();
    void Btc2Click();
    void Btc3Click();
    void btnVisXNLClick();
    void btnMargemClick();
    void btnDanfeClick();
    void btnDivergenciaClick();
    void Timer1Timer();

    // Fiscal cost, cost with taxes and the plain unit cost of every item row.
    void CalculaImpostos();
    bool Validacoes();
    bool ConfiguraDanfe(TDOVaNFeDANFEFR &danfe);
    // The new sale price typed for the product in the plain money form, or "0" when it was not changed.
    QString VerificaAltPreco(const QString &id) const;
    // The sale price the margin window showed for the product, which the new price replaces.
    QString VendaLida(const QString &id) const;

    // Bonus goods.
    int BuscaBonif(const QString &id) const;
    int BuscaBonifItem(const QString &id, int row) const;
    // The paid line of every bonus line of this note gets its cost spread over the free quantity; always from the
    // note's own cost, so a second run lowers nothing twice.
    void AbateBonificacaoNota();
    // Bonus note: the lowered cost of every earlier-note item this note brings; false when no row is a bonus line.
    bool NovosCustosBonificacao();

    // Saving: the note and a linked order's receipt in one transaction; true when both were stored.
    bool GravaNota();
    QString GeraItens();
    QString GeraTripaParc();
    QString GeraItensP();
    // The stored note's mirror; false when the report module or its statement failed (the window stays open).
    bool ImprimeEspelho();
    // Digits of the supplier, the number padded to 9, the series padded to 3.
    QString chaveNota() const;
    QString cnpjFornecedor() const; // the supplier's key in the registry
    bool notaGravada() const { return m_gravada; }

    // Purchase-order comparison.
    int AchaId(const QString &id) const;
    void MostraDivergencias();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void recebeImportacao(const Importacao &importacao);
    void aguarde(bool mostra);
    Money valor(int col, int row) const;
    // The unit-cost rule of one row after its quantity was typed; `setas`: the arrow keys' spelling of the warnings.
    void regraCusto(int row, bool setas);

    QList<receipt::ItemNota> itensParaGravar();
    QList<receipt::ParcelaNota> parcelasParaGravar() const;
    QList<receipt::ItemPedido> itensPedido() const;
    receipt::NotaParaGravar notaParaGravar();

    bool m_gravada = false;  // once stored the save button stays off: a second press would store it twice
    QString m_qtdAntes;              // the quantity of row PublicLinha before it was typed over
    QHash<int, Money> m_custoNota;  // paid rows' cost before the same-note abatement
    TDataModule1R &m_relatorio;     // the stored note's mirror prints
    const janelas::MeiosRelatorio m_faces;
};
