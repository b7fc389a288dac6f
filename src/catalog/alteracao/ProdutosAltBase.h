#pragma once

#include "catalog/ProdutoAberto.h"
#include "catalog/alteracao/GravaAlteracao.h"
#include "catalog/dados/ProdutosSql.h"
#include "core/janelas/FormPadrao.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class StringGrid;
class TRadioGroup;

namespace catalog::leitura
{
struct Produto;
}

namespace inclusao
{
class CamposFiscais;
struct SubRegistros;
struct RespostaFiscal;
}

// One existing product altered whole: the frame shared by the window for a chain of several stores
// (TfrmProdutosAlt) and its single-store twin (TfrmProdutosAltMono). The frame shows the product's four pages,
// loads it in one read, keeps the switches and checks the product before it is saved. The save itself and the
// sub-record editors are attached by the windows (gravacao and the editor buttons). Its units: the pages'
// widgets (ProdutosAltPaginas.cpp), the opening and the read (ProdutosAltLeitura.cpp), the checks and the save
// (ProdutosAltGravacao.cpp), the switches and buttons (ProdutosAltBase.cpp).
class TProdutosAltBase : public TFormBase, public catalog::IProdutoAberto, public catalog::IAlteracaoProduto
{
    Q_OBJECT
public:
    ~TProdutosAltBase() override;

    // The product the window loads when it shows.
    void defineProduto(qint64 id, const QString &) override { m_produtoAberto = id; }
    // The product row as its opener read it when the alteration started; the save logs against it.
    void defineAntes(const AntesAlteracao &antes) override { m_antes = antes; }
    const AntesAlteracao &antes() const { return m_antes; }

    // Header.
    QLabel *lbl_Id, *lbl_descricao, *lblAtivo, *ImgProd, *img_Aguarde, *lbl_Aguarde;
    QPushButton *btnSalvar, *btnDesfaz, *cbAtualizaTabelas;
    QTabWidget *PageControl1;

    // " Dados Base ".
    QComboBox *Cb_IdentProd, *Cb_Marca, *Cb_IdentUnidade, *cb_Unidade;
    QLineEdit *edt_QtdUnidade, *edt_DescComplementar, *edt_DescProd, *edt_Gondola, *edt_Categoria,
        *edt_DescCategoria, *edt_IniSazo, *edt_FimSazo, *edt_CnpjFab, *edt_RazaoFab, *edt_Peso_Liq, *edt_Fator,
        *edt_Markup, *edt_PrecoPadrao, *edtEanCopia, *edt_IniPromo, *edt_FimPromo, *edt_PrecoPromo;
    QPushButton *btn_GeraDescricao, *btc_ConsCategoria, *btc_ConsFab, *btc_IncluiEan, *btnCopiaEan, *btc_Imagem;
    QCheckBox *Ck_ImpGondola, *Ck_Sazonal, *Ck_ControlaEstoque;
    QLabel *lblFamilia, *lblPesoLiq, *lblPrecoPromo, *Img_Produto01;
    StringGrid *Grid_Vinculos, *Grid_Ean;

    // " Dados Complementares ".
    QComboBox *Cb_TipoProduto, *Cb_IntFra, *Cb_ConfPeso, *Cb_TipComissao, *Cb_PermiteDesconto, *Cb_GanhoPerda,
        *cb_Lojas;
    TRadioGroup *Rd_Multiplicacao;
    QLineEdit *edt_Validade, *edt_RegMS, *edt_Comissao, *edt_GanhoPerda, *edt_DiasReposicao, *edt_Mensagem,
        *edt_QtdMinima, *edt_CustoT, *edt_PesoTot, *edt_CustoT2, *edt_PesoTot2;
    QCheckBox *Ck_Controlado, *Ck_SolicitaVendedor;
    QTimeEdit *TimePicker1;
    StringGrid *Grid_Kit, *Grid_Fornec;
    QPushButton *btc_Kit, *btc_IncFornec, *btn_Recalcula;
    QLabel *lblCusto, *lblPesoTot, *lblKg, *lblPesoTot2, *lblKg2, *lblCustoKg, *lblCustoKGC, *lblCorrigidos,
        *lblCusto2, *lblLojas;

    // " Dados Fiscais ".
    TRadioGroup *Rd_OrigemProduto;
    QComboBox *cmb_ClassMerc, *cmb_Origem, *cmb_PerfilFiscal, *cmb_CstPisCof, *Cb_ModBc, *Cb_ModBcSt, *Cmb_CstIpi;
    QLineEdit *edt_NCM, *edt_Desc_NCM, *edt_Cest, *edt_IdPerfil, *edt_CstVarejo, *edt_ICMS, *edt_Fecp, *edt_RedBc,
        *edt_Exporta, *edt_Beneficio, *edt_DescBenef, *edt_Cfop, *edt_DescCFOP, *edt_Cst_30_90, *edt_DescCst,
        *edt_Icms10, *edt_RedBc10, *edt_IcmsSt, *edt_RedBcSt, *edt_Mva, *edt_MvaFora, *edt_NatRec, *edt_DescRec,
        *edt_IPI, *edt_IcmFora, *edtUltFiscal, *edtIdCbs, *edtCstIbs, *edtClassCbs, *edtPerCbs, *edtRedCbs,
        *edtPerIs, *edtPerSuf, *edtPerMun;
    QCheckBox *Ck_Credito;
    QPushButton *btnConsultaNCM, *btnBenef, *btnConsultaRec, *BtnConsCBS, *ImagemFiscal;

    // " eCommerce - Armazenamento".
    QCheckBox *Ck_eCommerce;
    TRadioGroup *Rd_TipoEstoque, *Rd_TipoCarga;
    QLineEdit *edt_VendaAtual, *edtPesoBruto, *edtLargura, *edtAltura, *edtComprimento, *edt_DescExport, *edtDepSec,
        *edtDescDep, *edt_IniPromoEcommerce, *edt_FimPromoEcommerce, *edt_VendaEcommerce;
    QPlainTextEdit *MemoDesc;
    QPushButton *btnVeSecao;
    QLabel *Img_Produto02;

    // Window state.
    quint64 codigoProduto = 0;
    int P_IdentProd = -1, P_Marca = -1, P_IdentUnidade = -1;
    bool public_GerouDescricao = false;
    bool bPublic_AtualizacaoFiscal = false;
    QString pNomeImagem;
    // The picture chosen in this window: its file and its bytes as measured when chosen (what the save stores).
    QString caminhoImagem;
    QByteArray bytesImagem;
    int pIndiceEanGrade = 0;
    // Codes of the chosen base name, brand and unit, set by the description builder.
    QString pcId_IdentProd, pcId_IdentMarca, pcId_IdentUnidade;
    // "1" when a member of the family grid is marked as the product's family group.
    QString pGrupoFamilia = QStringLiteral("0");
    // "S" or "N": the product is exported to the web shop (handed to the barcode editor).
    QString Public_TemEcommerce;
    // The classification and fiscal code fields' checks and look-ups.
    inclusao::CamposFiscais *fiscais = nullptr;
    QString pid_nomeproduto, pid_marca, pid_unidade, pfamilia, pgrupo_familia, pqtd_unidade;
    // Where the pictures came from: "banco" or the file shown in their place.
    QString origemImagem;

    // The save itself, run once the checks passed: gravaAlteracao unless a window or a test puts another here.
    std::function<void()> gravacao;

    void FormShow() override;
    void FormClose();
    // Loads the product; false when the load stopped (a failure or a product that does not exist).
    bool Transf_DadosProdutos(const QString &lId);
    // The product function's answers into the window (everything of the load but the lists and the picture).
    void mostraSaidas(const catalog::SaidasProduto &s);
    virtual void Habilita() {}
    void Desabilita();
    void AtualizaCombos();
    void AtualizaCombos2();
    void CopiaEan();
    bool validacoes();
    void HabilitaCompostos(bool lHabilita);
    void HabilitaKIT(bool lHabilita);
    void RecalcComp();
    void btn_RecalculaClick();
    void btnSalvarClick();
    void btnDesfazClick();
    // The description from the chosen name, brand, quantity, unit and complement, and the family listed again;
    // false (after its message) when a choice is missing or the description is too long.
    bool pegaDescricaoProduto();
    void btn_GeraDescricaoClick();
    // The look-up by tag with the typed code (the family key for "Família": the members other than the product).
    bool BuscaFamilia(const QString &valor, const QString &lTipo);
    void edt_IniSazoKeyPress(QLineEdit *campo);
    void btc_ImagemClick();
    // The product row, web-shop row, family marks and picture as the save writes them.
    catalog::alteracao::Alteracao montaAlteracao();
    void gravaAlteracao();
    // Sub-record editors and the barcode copy.
    void btc_IncluiEanClick();
    void btc_IncFornecClick();
    void btc_KitClick();
    void btnCopiaEanClick();
    // The sub-record buttons as this window hands them the product.
    inclusao::SubRegistros subRegistros();
    void cbAtualizaTabelasClick();
    void Cb_IdentProdChange(QComboBox *lista);
    void IdentKeyEnter(QComboBox *lista);
    void CbIntFra();
    void Ck_SazonalClick();
    void Grid_EanSelectCell(int linha);
    // A press at x pixels inside the family grid, on a grid row.
    void Grid_VinculosMouseDown(int x, int linha);
    void btnVeSecaoClick();
    static int AchaIndice(const QString &lDado, const QComboBox *tCombo);
    // The chosen tax profile into the fields that show it.
    void aplicaPerfilFiscal();
    // The picture "Integração Fiscal": the fiscal-revision query on the copied barcode, applied once confirmed.
    void ImagemFiscalClick();
    // A confirmed answer applied; only an answer with a matching tax profile marks the fiscal update and its date.
    void aplicaIntegracao(const inclusao::RespostaFiscal &r);

protected:
    TProdutosAltBase(bool umaLoja, QWidget *parent, const janelas::Meios &m);

    // The window's place in the profile check and its caption.
    virtual QString nomeJanela() const = 0;
    virtual QString titulo() const = 0;
    // Texts that differ between the two windows.
    virtual QString erroListas() const = 0;
    virtual QString erroProduto() const = 0;
    virtual QString produtoAusente() const = 0;
    virtual QString erroImagem() const = 0;
    // The store data of the read product: the store grid or the single store's boxes.
    virtual void mostraLojas(const catalog::leitura::Produto &p) = 0;
    virtual void preparaLojas() {}
    // A failed product read: the single-store window closes itself.
    virtual void produtoFalhou() {}
    virtual void depoisDeCarregar() {}
    // The markup check: with the description checks (several stores) or after the manufacturer (one store).
    virtual bool markupNoFim() const { return false; }
    virtual int larguraUnidadeKit() const { return 90; }
    // More statements of the save, in its transaction (the single-store window's store row).
    virtual void completaAlteracao(catalog::alteracao::Alteracao &) {}
    // What the save says before it starts, on success and when the product row is refused.
    virtual void avisosDaGravacao() {}
    virtual void gravou();
    virtual void produtoRecusado(const QString &erro);
    // The smallest picture refused, in bytes.
    virtual qint64 limiteImagem() const { return 140000; }
    virtual int larguraQtdeKit() const { return 100; }

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Room on the first page under the grids (store grid or store figures).
    QGridLayout *m_baseExtra = nullptr;
    bool m_umaLoja;
    // the window's means, handed on to the look-ups and editors it opens
    const janelas::Meios m_faces;

private:
    qint64 m_produtoAberto = 0;
    AntesAlteracao m_antes;
    void setupUi();
    QWidget *paginaBase();
    QWidget *paginaComplementar();
    QWidget *paginaFiscal();
    QWidget *paginaEcommerce();
    void conecta();
    void montaGrades();
    void aguarde(bool mostra);
    void mostraProduto(const catalog::leitura::Produto &p);
    void mostraPerfil(const QStringList &perfil);
    void descricaoComplementar();
    bool mostraImagem(qint64 id);
    bool falha(const QString &texto, const QString &titulo, int aba, QWidget *foco, bool habilita = true);
    bool validaSazonal();
    bool m_abrindo = false;
};

namespace catalog::alteracao
{
// The season's day of the year as the checks compare it: month times 100 plus day, from the first four digits
// (day, month) of the text; -1 with fewer than four digits.
int diaSazonal(const QString &texto);
// The no-picture file of the program's folder, found whatever the letter case of "Imagens/SemImagem.jpg";
// empty when there is none.
QString arquivoSemImagem();
} // namespace catalog::alteracao
