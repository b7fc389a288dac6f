#pragma once

#include "catalog/ProdutoAberto.h"
#include "catalog/visao/VisaoProduto.h"
#include "core/janelas/Crud_Padrao.h"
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
class QPainter;

namespace catalog
{
class RecalculoVendas;
namespace leitura
{
struct Produto;
}
} // namespace catalog

// One product shown whole and read-only, on four pages: the record, its barcodes, supplier codes, family, kit
// or composite items and its store data, given the chain's store count: several stores show in grids, one store
// in boxes and a storage page. Only the three sub-record editors it opens change the product, so the view has no
// editing state and no field table.
class TfrmProdutos : public TCrudPadrao, public catalog::IProdutoAberto
{
    Q_OBJECT
public:
    explicit TfrmProdutos(QWidget *parent, const janelas::Meios &m,
                          catalog::visao::Lojas lojas = catalog::visao::Lojas::Varias);
    ~TfrmProdutos() override;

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

    void FormShow() override;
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

    // Several stores: the two store grids.
    StringGrid *Grid_Lojas = nullptr;
    StringGrid *Grid_Lojas2 = nullptr;

    void inicializaGrid_Lojas();
    void inicializaGrid_Lojas2();
    // Double click on a store grid, on its current row.
    void Grid_LojasDblClick(StringGrid *grid);
    void MostraProdLojas(const QString &loja);

    // One store: its boxes.
    QLineEdit *edt_Minimo = nullptr, *edt_Qtest = nullptr, *edt_Qtest1 = nullptr, *edt_CustUnit = nullptr,
              *edt_CustImpo = nullptr, *edt_CustMed = nullptr, *edt_CustFisc = nullptr, *edt_MarkUnit = nullptr,
              *edt_MargUnit = nullptr, *edt_MarkImpo = nullptr, *edt_MargImp = nullptr, *edt_MarkMed = nullptr,
              *edt_MargMed = nullptr, *edt_VendaMedia = nullptr, *edt_Abc = nullptr, *edt_AbcIni = nullptr,
              *edt_AbcFim = nullptr, *edt_IniAbc = nullptr, *edt_FimAbc = nullptr, *edt_UltVenda = nullptr,
              *edt_UltCompra = nullptr;
    QPushButton *btc_Abc = nullptr;
    QPushButton *btc_VendaMedia = nullptr;

    // One store: "Dados Depósitos".
    QWidget *tsDep = nullptr;
    TRadioGroup *RadioGroup1 = nullptr;
    QLineEdit *edt_DescGondola1 = nullptr, *edt_CompGondola = nullptr, *edt_AltGondola = nullptr,
              *edt_LargGondola = nullptr, *edt_AndarGondola = nullptr, *edt_QtdGondola = nullptr,
              *edt_QtdMinimaGondola = nullptr, *edt_CompPrateleira = nullptr, *edt_AlturaPrateleira = nullptr,
              *edt_LarguraPrateleira = nullptr, *edt_QtdBase = nullptr, *edt_Altura = nullptr,
              *edt_TotalPalet = nullptr, *edt_PesoPalet = nullptr, *edt_TempMaxima = nullptr,
              *edt_TempMinima = nullptr, *edt_VidaUtil = nullptr, *edt_Empilhamento = nullptr, *edt_Rua = nullptr,
              *edt_Predio = nullptr, *edt_Nivel = nullptr;
    QCheckBox *Ck_Perecivel = nullptr, *Ck_Fragil = nullptr;
    TRadioGroup *Rd_Lado = nullptr;

    void btc_AbcClick();
    void btc_VendaMediaClick();
    void Data2(QObject *Sender, QChar &Key);
    void Data3(QObject *Sender, QChar &Key);

protected:
    void closeEvent(QCloseEvent *event) override;

    QWidget *paginaBase();
    QWidget *paginaComplementar();
    QWidget *paginaFiscal();
    QWidget *paginaEcommerce();
    // Room on the first page for what the views add under the base fields.
    QGridLayout *m_baseExtra = nullptr;
    QGridLayout *m_ecommerceExtra = nullptr;

    bool m_umaLoja;
    // the window's means, handed on to the windows it opens (by name too)
    const janelas::Meios m_faces;
    Money m_custoOperacional;
    qint64 m_produtoAberto = 0;

private:
    void setupUi();
    // The store part of each view, built after the shared pages.
    void montaVariasLojas();
    void montaUmaLoja();
    // The store data of the read product: grids (several stores) or boxes (one store).
    void mostraLojas(const catalog::leitura::Produto &p);
    void mostraVariasLojas(const catalog::leitura::Produto &p);
    void mostraUmaLoja(const catalog::leitura::Produto &p);
    // The boxes the one-store view adds, emptied.
    void limpaLojas();
    void desenhaLojas(QPainter &painter, int col, int row, const QRect &rect);
    QWidget *paginaDepositos();
    QList<QLineEdit *> caixasLoja() const;
    void conecta();
    void mostraProduto(const catalog::leitura::Produto &p);
    void mostraFamilia();
    void mostraCbs();
    void mostraImagem(qint64 id);
    void falhaLeitura();
    qint64 idProduto() const;
    void copiaGrade(StringGrid *de, StringGrid *para, int colunas);

    std::unique_ptr<catalog::RecalculoVendas> m_recalculo;
};
