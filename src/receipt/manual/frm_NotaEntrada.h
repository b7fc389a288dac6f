#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"
#include "receipt/dados/GravaNota.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class StringGrid;
class TColorButton;
class QToolButton;

namespace receipt::manual
{
class NotaEntradaSql;
}

// "Entrada Manual de Notas": a supplier's invoice typed by hand when no XML is at hand. The header is checked at
// "Prossegue com Nota de Entrada", the items are typed one by one into the grid, and "Grava Nota no Banco"
// cross-checks the items against the header, shows the cost summary and stores the note through ins_Nota_001.
class TfrmNotaEntrada : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmNotaEntrada(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmNotaEntrada() override;

    // Columns of the item grid.
    enum Col
    {
        cId = 0, cDesc = 1, cQtdEmb = 2, cQtde = 3, cUnid = 4, cTotal = 5, cOrigem = 6, cCst = 7, cCfop = 8,
        cFrete = 9, cSeguro = 10, cDesconto = 11, cOutros = 12, cBaseIcms = 13, cPerIcms = 14, cRedBc = 15,
        cVlIcms = 16, cDeson = 17, cFecp = 18, cVlFecp = 19, cModSt = 20, cBaseSt = 21, cPerSt = 22, cRedSt = 23,
        cMva = 24, cVlSt = 25, cFecpSt = 26, cVlFecpSt = 27, cNcm = 28, cCstPisCofNf = 29, cCstCad = 30,
        cCfopCad = 31, cNcmCad = 32, cCestCad = 33, cRedBcCad = 34, cFecpCad = 35, cIcmsCad = 36, cCredIcms = 37,
        cCestNf = 38, cCstPisCad = 39, cVendaCad = 40, cCstPis = 41, cBasePis = 42, cPerPis = 43, cVlPis = 44,
        cCstCofins = 45, cBaseCofins = 46, cPerCofins = 47, cVlCofins = 48, cCustoUnit = 49, cCustoFisc = 50,
        cCustoCad = 51, cCustoImpo = 52, cCstIpi = 53, cBaseIpi = 54, cPerIpi = 55, cVlIpi = 56, NumCols = 57
    };

    struct Parcela
    {
        QString numero, vencimento, valor; // vencimento yymmdd; valor as the dialog showed it
    };

    // Header
    QComboBox *cmb_Loja;
    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_Modelo;
    QComboBox *cmb_Pg;
    QComboBox *cmb_Regime;
    QLineEdit *edt_ChaveNF;
    QLineEdit *edt_Emissao;
    QLineEdit *edt_Recebimento;
    QLineEdit *edt_BaseIcms, *edt_ValIcms, *edt_BaseSt, *edt_ValorSt;
    QLineEdit *edt_Frete, *edt_Encargos, *edt_Seguro, *edt_Desconto;
    QLineEdit *edt_TotalNota;
    QLineEdit *edt_Ipi;
    TColorButton *ColorButton1; // "Prossegue com Nota de Entrada"
    TColorButton *ColorButton2; // "Grava Nota no Banco"
    QLabel *lbl_Aguarde;

    // Item area
    QLineEdit *edt_IdProd;
    QToolButton *btn_ConsProd;
    QLineEdit *edt_DescProd;
    QLineEdit *edt_Cfop, *edt_DescCfop;
    QLineEdit *edt_Origem, *edt_DescOrigem;
    QLabel *lbl_Cst;
    QLineEdit *edt_Cst, *edt_DescCst;
    QLineEdit *edt_QtdEmb, *edt_Qtde, *edt_QtdUnid, *edt_TotItem;
    QLineEdit *edt_VlFrete, *edt_VlSeguro, *edt_VlDesconto, *edt_VlOutros;
    QLineEdit *edt_Ncm, *edt_DescNcm, *edt_Cest;
    QLineEdit *edt_Bicms, *edt_PerIcms, *edt_RedBc, *edt_VlIcms, *edt_VlDeson;
    QLineEdit *edt_FecpIcms, *edt_ValFecpIcms;
    QLineEdit *edt_ModBcSt, *edt_DescModBcSt;
    QLineEdit *edt_VlBcSt, *edt_PerSt, *edt_RedSt, *edt_Mva, *edt_VlSt, *edt_PerFecpSt, *edt_VlFecpSt;
    QComboBox *cmb_CstPisCof;
    QLineEdit *edt_CstIPI, *edt_DescCstIpi, *edt_BaseIPI, *edt_pIPI, *edt_VlIPI;
    TColorButton *btc_IncItem;
    ::StringGrid *Grid_Item;

    // Window state
    QString pLoja = QStringLiteral("00");
    QString Public_cUF = QStringLiteral(" ");
    QString Public_Ie = QStringLiteral(" ");
    QString Public_Desp;
    QString Public_Regime_Loja;
    QString Public_UF_Loja; // the chosen store's state (two letters)
    QString Public_Invisivel = QStringLiteral("N");
    bool pEncerraDireto = false;
    int Public_Condicao = 1;
    QStringList pMatriz_TipoNota;
    QStringList pMatriz_CstIpi;
    QList<Parcela> pMatriz_Parc;

    // Registered data of the product read last
    QString p_ncm, p_cest, p_cfop, p_cst_pis, p_cst;
    int p_perfil_fiscal = 0;
    Money p_venda, p_custunit, p_icms, p_redbc, p_fecp;
    int p_cred_icms = 0;

    // Note sums of the save
    Money pnSomaPis, pnSomaCofins, p_nSomaFecpICMS, p_nSomaFecpST, p_pFecp;

    void FormShow() override;
    void FormClose(bool &podeFechar);

    QString AchaTipoNota(const QString &codigo) const;
    QString CstIpi(const QString &codigo) const;
    bool Testa_Cnpj(const QString &codigo);
    bool TestaNota();
    bool Validacoes();
    void Habilita1();
    void Habilita2();
    void Desabilita2();
    void TrocaRegime();

    void cmb_LojaChange();
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btc_ConsFabClick();
    void edt_SerieKeyPress(QObject *Sender, QChar &Key);
    void edt_ModeloKeyPress(QObject *Sender, QChar &Key);
    void edt_ChaveNFKeyPress(QObject *Sender, QChar &Key);
    void edt_EmissaoKeyPress(QObject *Sender, QChar &Key);
    void cmb_RegimeClick();
    void ColorButton1Click();

    // Items
    bool LeProduto(const QString &id, const QString &operacao);
    static QString Acha_PisCofins(const QString &codigo);
    bool Verifica_Cst(const QString &codigo);
    bool Verifica_CsoSn(const QString &codigo);
    bool Verifica_Origem(const QString &codigo);
    bool Verifica_ModBcSt(const QString &codigo);
    bool Verifica_NCM(const QString &codigo);
    bool Verifica_Cfop(const QString &codigo);
    void edt_IdProdKeyPress(QObject *Sender, QChar &Key);
    void edt_IdProdKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btn_ConsProdClick();
    void edt_CfopKeyPress(QObject *Sender, QChar &Key);
    void edt_OrigemKeyPress(QObject *Sender, QChar &Key);
    void edt_CstKeyPress(QObject *Sender, QChar &Key);
    void edt_NcmKeyPress(QObject *Sender, QChar &Key);
    void edt_ModBcStKeyPress(QObject *Sender, QChar &Key);
    void edt_QtdeKeyPress(QObject *Sender, QChar &Key);
    void btc_IncItemClick();
    void LimpaCampos();
    void Grid_ItemDblClick();

    // Saving
    void cmb_PgKeyPress(QObject *Sender, QChar &Key);
    void Parcelamento();
    void ColorButton2Click();
    bool ChecaNota();
    void MostraDiv(const QString &rotulo, Money informado, Money calculado);
    bool cria_grade_nota();
    // PIS and COFINS rates of the cost summary by the product's registered CST and the store's regime code.
    static std::pair<Money, Money> AliquotasPisCofins(const ConfiguracaoPrograma &taxas, const QString &cstPisCad,
                                                      const QString &regime);
    bool GravaNota();
    QString GeraItens();
    QString GeraTripaParc();
    // The note's mirror after a save; false when the window is to stay open.
    bool ImprimeEspelho();

    // The note key: supplier, number and series fields as they stand.
    QString chaveNota() const;
    QString cnpjFornecedor() const; // the supplier's key in the registry

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    QLineEdit *campo(int max, bool numeros = false);
    QLineEdit *somenteLeitura();
    void criaCabecalho();
    void criaItem();
    void par(QGridLayout *g, int linha, int &coluna, const QString &titulo, QWidget *w, int span = 1);
    QGridLayout *dispoeCabecalho();
    QGridLayout *dispoeItem();
    QHBoxLayout *dispoeBotoes();
    void montaGrade();
    void regraData(QLineEdit *campo);
    receipt::manual::NotaEntradaSql &sql();
    // Runs one read; a database failure shows the read's messages and counts as "not found".
    bool leTabela(const QString &operacao, const std::function<bool()> &leitura);
    bool linhaOcupada(int linha) const;
    QString codigoPisCofins() const;
    QList<receipt::ItemNota> itensParaGravar();
    QList<receipt::ParcelaNota> parcelasParaGravar();

    std::unique_ptr<receipt::manual::NotaEntradaSql> m_dados;
    TDataModule1R &m_relatorio; // the stored note's mirror prints
    const janelas::MeiosRelatorio m_faces;
};
