#pragma once

#include "catalog/ProdutoAberto.h"
#include "core/Crud_Padrao.h"
#include "platform/sys/Money.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QPushButton;
class StringGrid;
class TRadioGroup;

namespace catalog
{
class RecalculoVendas;
namespace leitura
{
struct Produto;
}
} // namespace catalog

// One product shown whole and read-only, on four pages: the record, its barcodes, supplier codes, family, kit
// or composite items and its store data. The chain of several stores (TfrmProdutos) shows the stores in grids;
// the chain of one store (TfrmProdutosMono) shows that store's data in boxes and a storage page. Only the three
// sub-record editors it opens change the product.
class TVisaoProduto : public TCrudPadrao, public catalog::IProdutoAberto
{
    Q_OBJECT
public:
    // The product the view reads when it shows.
    void defineProduto(qint64 id, const QString &) override { m_produtoAberto = id; }

    QString pid_nomeproduto, pid_marca, pid_unidade, pqtd_unidade, pfamilia, pgrupo_familia;
    QString pMensagemForm;
    QString PublicId;
    // Where the pictures came from: "banco" or the file shown in their place.
    QString origemImagem;

    // Header.
    QLabel *lbl_Id;
    QLabel *lbl_descricao;
    QLabel *lblAtivo;
    QToolButton *btnConsulta;
    QToolButton *btn8;
    QToolButton *SpeedButton1;
    QToolButton *btnEntSai;
    QToolButton *btnSQL = nullptr;
    QLabel *img_Aguarde;
    QLabel *lbl_Aguarde;
    QTabWidget *PageControl1;

    // " Dados Base ".
    QLineEdit *edt_DescProd, *edt_Gondola, *edt_UnidItem, *edt_Categoria, *edt_DescCategoria, *edt_IniSazo,
        *edt_FimSazo, *edt_CnpjFab, *edt_RazaoFab, *edt_IniPromo, *edt_FimPromo, *edt_PrecoPromo, *edt_PrecoPadrao,
        *edt_Unidade, *edt_Fator, *edt_Peso_Liq, *edt_Markup, *edtCustoOperacional;
    QLabel *lblIniPromo, *lblFimPromo, *lblPrecoPromo;
    QCheckBox *Ck_ImpGondola, *Ck_Sazonal, *Ck_ControlaEstoque;
    QLabel *Img_Produto01;
    StringGrid *Grid_Vinculos;
    StringGrid *Grid_Ean;
    QPushButton *btc_IncluiEan;

    // " Dados Complementares ".
    TRadioGroup *Rd_TipoProduto, *Rd_IntFra, *Rd_ConfPeso, *Rd_Multiplicacao, *Rd_TipoComissao, *Rd_PermiteDesconto;
    QLineEdit *edt_Validade, *edt_RegMS, *edt_Comissao, *edt_DiasReposicao, *edt_QtdMinima, *edt_Mensagem;
    QCheckBox *Ck_Controlado, *Ck_SolicitaVendedor;
    StringGrid *Grid_Kit;
    QPushButton *btc_Kit;
    StringGrid *Grid_Fornec;
    QPushButton *btc_IncFornec;
    QComboBox *cmbTipoPerda;
    QLineEdit *edt_GanhoPerda, *edt_PesoTot, *edt_PesoTot2, *edt_CustoT, *edt_CustoT2;
    QLabel *lblCusto, *lblPesoTot, *lblKg, *lblPesoTot2, *lblKg2, *lblCustoKg, *lblCustoKGC, *lblCorrigidos,
        *lblLojas;
    QTimeEdit *TimePicker1;
    QComboBox *cb_Lojas;
    QPushButton *btn_Recalcula;

    // " Dados Fiscais ".
    TRadioGroup *Rd_OrigemProduto;
    QComboBox *cmb_ClassMerc, *cmb_Origem, *cmb_PerfilFiscal, *cmb_CstPisCof, *Cb_ModBc, *Cb_ModBcSt, *Cmb_CstIpi;
    QLineEdit *edt_NCM, *edt_Desc_NCM, *edt_Cest, *edt_IdPerfil, *edt_PerfilFiscal, *edt_Beneficio, *edt_CstVarejo,
        *edt_ICMS, *edt_Fecp, *edt_Cfop, *edt_RedBc, *edt_IcmFora, *edt_Cst_30_90, *edt_Icms10, *edt_RedBc10,
        *edt_IcmsSt, *edt_RedBcSt, *edt_Mva, *edt_MvaFora, *edt_IPI, *edt_Exporta, *edt_NatRec, *edtUltFiscal,
        *edtIdCbs, *edtCstIbs, *edtClassCbs, *edtPerCbs, *edtRedCbs, *edtPerIs;
    QCheckBox *Ck_Credito;

    // " eCommerce - Armazenamento".
    QCheckBox *Ck_eCommerce;
    TRadioGroup *Rd_TipoEstoque, *Rd_TipoCarga;
    QLineEdit *edt_IniPromoEcommerce, *edt_FimPromoEcommerce, *edt_VendaAtual, *edt_VendaEcommerce, *edtPesoBruto,
        *edtAltura, *edtComprimento, *edtLargura, *edt_DescExport, *edt_Depto;
    QPlainTextEdit *MemoDesc;
    QLabel *img_Produto02;

    void FormShow();
    void FormClose();
    bool Transf_DadosProdutos(const QString &lId);
    // Runs the CBS/IBS ("Cbs") or the family statement; true when it ran.
    bool BuscaFamilia(const QString &lTipo, const QString &valor);
    void Habilita() override;
    void HabilitaImagem(bool lBool);
    void HabilitaCompostos(bool lHabilita);
    void HabilitaKIT(bool lHabilita);
    void RecalcComp();
    void btn_RecalculaClick();
    void btnConsultaClick();
    void btn8Click();
    void SpeedButton1Click();
    void btnEntSaiClick();
    void btc_IncluiEanClick();
    void btc_IncFornecClick();
    void btc_KitClick();
    void ChecaFormF(const QString &lAcesso, const QString &lTabela, const QString &lForm,
                    const std::function<void(QWidget *)> &prepara = {});
    void CriaFormF(const QString &FrmNome, bool bExclusiva, const std::function<void(QWidget *)> &prepara = {});

    void inicializaGrid_Ean();
    void inicializaGrid_Fornec();
    void inicializaGrid_Kit();
    void inicializaGrid_Vinculos();

    // The packed fiscal profile the per-store window reads.
    QString perfilFiscalTexto() const;
    // The category's operating-cost percentage the multi-store view read last, for the per-store window.
    Money custoOperacional() const { return m_custoOperacional; }

protected:
    TVisaoProduto(bool umaLoja, QWidget *parent);

    // The window's place for the profile check: "frmProdutos" or "frmProdutosMono".
    virtual QString nomeJanela() const = 0;
    // The store data of the read product: grids (several stores) or boxes (one store).
    virtual void mostraLojas(const catalog::leitura::Produto &p) = 0;
    // The boxes the single-store view adds, emptied.
    virtual void limpaLojas() {}
    virtual void shapeGrids() {}
    // Columns of the kit editor's grid copied in and back.
    virtual int colunasKitEditor() const { return 6; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QWidget *paginaBase();
    QWidget *paginaComplementar();
    QWidget *paginaFiscal();
    QWidget *paginaEcommerce();
    // Room on the first page for what the views add under the base fields.
    QGridLayout *m_baseExtra = nullptr;
    QGridLayout *m_ecommerceExtra = nullptr;

    bool m_umaLoja;
    bool m_mostrada = false;
    Money m_custoOperacional;
    qint64 m_produtoAberto = 0;

private:
    void setupUi();
    void conecta();
    void mostraProduto(const catalog::leitura::Produto &p);
    void mostraFamilia();
    void mostraCbs();
    void mostraImagem(qint64 id);
    void falhaLeitura();
    qint64 idProduto() const;
    void copiaGrade(StringGrid *de, StringGrid *para, int colunas);
};

namespace catalog::visao
{
// A read-only, disabled box of the product views, named as the window names it.
QLineEdit *caixa(QWidget *pai, const char *nome);

// Cost per kilogram of a composite: weight W corrected by the loss or gain G % (type 0 loss, 1 gain, 2 neutral,
// -1 none: 0 kg), cost C divided by it, rounded to four decimals and cut to cents; 0 when the corrected weight
// is 0.
struct Totais
{
    Money pesoCorrigido;
    Money custoKg;
};
Totais totaisComposto(Money peso, Money custo, Money percentual, int tipo);
} // namespace catalog::visao
