#pragma once

#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"

#include <memory>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TRadioGroup;

namespace catalog
{
class RecalculoVendas;
}

// What the product views hand the per-store window when they open it.
struct ProdutoNaLoja
{
    QString id; // the product id as the view shows it
    QString descricao;
    QString loja;           // "NN - name"
    QString perfil;         // the product's fiscal-profile text, "|"-separated
    Money custoOperacional; // the category's operating-cost percentage (the multi-store view's; 0 elsewhere)
};

// One product in one store: the store-level quantities, flags and storage data, with prices, costs, statistics,
// the last purchase and the product's taxes shown beside them. "Gravar" creates the row when the store has none.
class TfrmProdLojas : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmProdLojas(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmProdLojas() override;

    // What the product views do to open the window for a product: record the row's values for the change log,
    // create the window (or show the one already open, with what it was opened with) with the product id.
    static TfrmProdLojas *abre(qint64 produto, const ProdutoNaLoja &dados, QWidget *dono,
                               const janelas::Com<janelas::Alteracoes> &m);

    // What the window was opened with (set before it shows).
    ProdutoNaLoja aberto;

    QPushButton *btnSalvar;
    QPushButton *btnDesfaz;
    QPushButton *btnZeraEstoque;
    QLabel *lbl_Id;
    QLabel *lbl_descricao;
    QLabel *lbl_Loja;
    QLabel *lblEspera;
    QTabWidget *PageControl1;
    QTimer *Timer1;

    // First page.
    QLineEdit *edt_Minimo;
    QLineEdit *edt_Ideal;
    QLineEdit *edt_quebra;
    QCheckBox *ck_Compra;
    QCheckBox *ck_Vende;
    QLineEdit *edt_Venda;
    QLineEdit *edt_CustUnit;
    QLineEdit *edt_CustImpo;
    QLineEdit *edt_CustMed;
    QLineEdit *edt_CustFisc; // hidden
    QLineEdit *edt_MarkupUnit;
    QLineEdit *edt_MargemUnit;
    QLineEdit *edt_MarkupImpo;
    QLineEdit *edt_MargemImpo;
    QLineEdit *edt_CustOper;
    QLineEdit *edt_CustImpOper;
    QLineEdit *edt_MarkupOper;
    QLineEdit *edt_MargemOper;
    QLineEdit *edt_VendaMedia;
    QLineEdit *edt_IniAbc;
    QLineEdit *edt_FimAbc;
    QPushButton *btc_VendaMedia;
    QLineEdit *edt_Abc;
    QLineEdit *edt_AbcIni;
    QLineEdit *edt_AbcFim;
    QPushButton *btc_Abc;
    QLineEdit *edt_AltData;
    QLineEdit *edt_DatCad;
    QLineEdit *edt_DatPreco;
    QLineEdit *edt_AltCusto;
    QLineEdit *edt_Qtest;
    QLineEdit *edt_UltCompra;
    QLineEdit *edt_UltVenda;
    QLineEdit *edt_Cgcu;
    QLineEdit *edt_Fornecedor;
    QLineEdit *edt_Notau;
    QLineEdit *edt_OrigemNf;
    QLineEdit *edt_CstNf;
    QLineEdit *edt_CfopNf;
    QLineEdit *edt_BaseIcmsNf;
    QLineEdit *edt_RedBcNf;
    QLineEdit *edt_PIcmsNf;
    QLineEdit *edt_VIcmsNf;
    QLineEdit *edt_FecpNf;
    QLineEdit *edt_PerfFiscal;
    QLineEdit *edt_IcmsProd;
    QLineEdit *edt_CstIcmsProd;
    QLineEdit *edt_RedBcProd;
    QLineEdit *edt_FecpProd;
    QLineEdit *edt_CstPisCofProd;
    QCheckBox *ck_CredIcms;

    // Second page.
    TRadioGroup *rg_Localizacao;
    QLineEdit *edt_DescGondola;
    QLineEdit *edt_CompGond;
    QLineEdit *edt_AltGond;
    QLineEdit *edt_LargGond;
    QLineEdit *edt_AndGond;
    QLineEdit *edt_QtdGond;
    QLineEdit *edt_QtdMinGond;
    QLineEdit *edt_CompPrat;
    QLineEdit *edt_AltPrat;
    QLineEdit *edt_LargPrat;
    QLineEdit *edt_PaleBase;
    QLineEdit *edt_PaleAlt;
    QLineEdit *edt_PaleTotal;
    QLineEdit *edt_PalePeso;
    QLineEdit *edt_TempMax;
    QLineEdit *edt_TempMin;
    QLineEdit *edt_Vida;
    QLineEdit *edt_EmpilhaMax;
    QLineEdit *edt_Rua;
    QLineEdit *edt_Predio;
    QLineEdit *edt_Nivel;
    QCheckBox *ck_Perecivel;
    QCheckBox *ck_Fragil;
    TRadioGroup *rg_Lado;

    QString pLoja;
    QString pMediaAnterior;
    QString pflag_alt;
    QString phora_custo;
    QString pusu_custo;
    QString pfl_inv;
    QString pqtd_inv;
    QString Public_UF;
    QString regime; // the store's tax regime as read ("0" when the store could not be read)
    qint64 codProduto = 0;

    void FormShow() override;
    void Timer1Timer();
    void Transf_Le();
    void btnSalvarClick();
    void btnDesfazClick();
    void FormClose();
    void btc_VendaMediaClick();
    void btc_AbcClick();
    void Data2(QObject *Sender, QChar &Key);
    void Data3(QObject *Sender, QChar &Key);

    // The key of the row: product id label zero-filled to 10 and the store code.
    QString chave() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Alteracoes> m_faces;
    void setupUi();
    QWidget *paginaDados();
    std::pair<QGroupBox *, QGroupBox *> gruposFiscais(QWidget *pagina);
    QWidget *paginaDeposito();
    void conecta();
    void mostraMargens(Money venda, Money custUnit, Money custImpo);
    void mostraImpostosPerfil();
    void leCompra(const QString &serieu);
    bool leImpostos();
    void esperaVisivel(bool mostra);
    void falhaLeitura();
    bool conectaBanco();

    std::unique_ptr<catalog::RecalculoVendas> m_recalculo;
    QString m_serieu;
    // The row as it stood when the opener opened the window (or when the window loaded it): what the alteration's
    // change log compares with.
    AntesAlteracao m_antes;
};

namespace catalog
{
// Markup V*100/C - 100 and margin (V-C)/V*100, rounded to four decimals and then cut toward zero to two; 0 when
// either value is 0.
Money markupCortado(Money venda, Money custo);
Money margemCortada(Money venda, Money custo);
// The cost with the operational cost percentage on top, rounded to four decimals.
Money custoComOperacional(Money custo, Money percentual);
} // namespace catalog
