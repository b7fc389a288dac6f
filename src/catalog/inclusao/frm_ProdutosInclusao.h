#pragma once

#include "catalog/inclusao/GravaProduto.h"
#include "catalog/inclusao/PerfilFiscal.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/inclusao/InclusaoProduto.h"

#include <QByteArray>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QTabWidget;
class QTimeEdit;
class StringGrid;

namespace inclusao
{
struct SubRegistros;
} // namespace inclusao

// Registers one new product for every store of the chain: identity, description and family, classification,
// complementary and fiscal data, web shop and picture, barcodes, supplier codes and kit items; saved by one call
// of ins_Produto_001.
class TfrmProdutosInclusao : public TInclusaoProduto
{
    Q_OBJECT
public:
    explicit TfrmProdutosInclusao(QWidget *parent, const janelas::Meios &m);
    ~TfrmProdutosInclusao() override;

    QTabWidget *PageControl1;
    QPushButton *btnSalvar, *btnDesfaz, *btnRecarrega;
    QLabel *lbl_AcessoBanco;

    // tab 0
    QPushButton *btc_ConsCategoria, *btc_ConsFab, *btc_IncluiEan;
    QCheckBox *Ck_ImpGondola, *Ck_Sazonal, *Ck_ControlaEstoque;
    QLineEdit *edt_IniSazo, *edt_FimSazo, *edt_PrecoPadrao, *edt_Peso_Liq;
    StringGrid *Grid_Vinculos, *Grid_Ean, *Grid_Lojas;
    QLabel *Img_Produto01;

    // tab 1
    QComboBox *Cb_ConfPeso, *Cb_TipComissao, *Cb_Multiplicacao, *Cb_PermiteDesconto, *Cb_GanhoPerda;
    QLineEdit *edt_RegMS, *edt_Comissao, *edt_DiasReposicao, *edt_Mensagem, *edt_GanhoPerda;
    QCheckBox *Ck_Controlado, *Ck_SolicitaVendedor;
    QLabel *lbl_RegMS, *lbl_Comissao;
    StringGrid *Grid_Kit, *Grid_Fornec;
    QPushButton *btc_Kit, *btc_IncFornec;
    QTimeEdit *TimePicker1;

    // tab 2
    QComboBox *Cb_ModBcSt;
    QLineEdit *edt_Exporta, *edt_Icms10, *edt_RedBc10, *edt_IcmsSt, *edt_RedBcSt, *edt_Mva, *edt_MvaFora, *edt_IPI,
        *edtIdCbs, *edtCstIbs, *edtClassCbs, *edtPerCbs, *edtRedCbs, *edtPerSuf, *edtPerMun, *edtPerIs;
    QPlainTextEdit *memoDescRec;
    QPushButton *Image1, *BtnConsCBS;

    // tab 3
    QCheckBox *Ck_eCommerce;
    QComboBox *Rd_TipoEstoque, *Rd_TipoCarga;
    QLineEdit *edt_VendaAtual, *edt_VendaEcommerce, *edtPesoBruto, *edtLargura, *edtAltura, *edtComprimento,
        *edt_DescExport, *edtDepSec, *edtDescDep;
    QPlainTextEdit *MemoDesc;
    QPushButton *btnVeSecao, *btnImagem;
    QLabel *Img_Produto02;

    // never shown
    QLineEdit *edt_IniPromo, *edt_FimPromo, *edt_PrecoPromo, *edt_IniPromoEcommerce, *edt_FimPromoEcommerce,
        *edt_IcmFora, *edt_QtdMinima;

    // state
    QString pNomeImagem;
    QString caminhoImagem;
    QByteArray bytesImagem; // the picture as measured when chosen: what the save stores

    // The picture dialog's answer; tests set it instead of the file dialog.
    std::function<QString()> escolheArquivo;

    void FormShow() override;
    void FormClose();
    void Transf_DadosProdutos();
    void Desabilita();
    void Habilita() {}
    virtual bool validacoes();
    void CbTipoProduto();
    void CbIntFra();
    void Ck_SazonalClick();
    void aplicaPerfilFiscal();
    void Data2(QLineEdit *campo);
    void PrecoEnter(QLineEdit *campo);
    void Grid_VinculosMouseDown(int x, int linha);
    void btc_ImagemClick();
    void btnVeSecaoClick();
    void Image1Click();
    void aplicaRevisaoFiscal(const inclusao::RespostaFiscal &r);
    void btnDesfazClick();
    void btnSalvarClick();
    // Sub-record editors over the window's grids.
    void btc_IncluiEanClick();
    void btc_IncFornecClick();
    void btc_KitClick();
    inclusao::SubRegistros subRegistros();

    void btn_GeraDescricaoClick();
    void aplicaSimilar(const inclusao::Similar &s, bool oferta) override;

    // Inputs 1 to 75 and the packs as the save sends them (BuscaEan, BuscaFornec, BuscaComposto, LoopLojas).
    virtual inclusao::ProdutoNovo montaProduto();

protected:
    // The single-store window builds on this one; the registry tells the two apart by their classes.
    TfrmProdutosInclusao(QWidget *parent, const janelas::Meios &m, bool umaLoja);
    // Before the call of a save that passed the checks.
    virtual void antesDaGravacao() {}
    void similarEscolhido() override { Desabilita(); }
    // Pieces of validacoes the windows run in their own orders.
    bool validaDescricao(); // description, base name, a composite's loss or gain
    bool validaPeso();
    bool validaRestante(); // brand to the CFOP of a CST 60
    bool falha(const char *msg, const char *titulo, int aba, QWidget *foco);
    // A text no outside file can carry: told, its tab shown and the field focused.
    bool recusaTexto(const QString &recusa, int aba, QWidget *foco);
    qint64 imagemMaxima = 120000; // a picture holds fewer bytes
    int colunasKit = 8;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    // One page of the tab widget each.
    void montaAbaBase(QWidget *a0);
    void montaAbaComplementar(QWidget *a1);
    void montaAbaFiscal(QWidget *a2);
    void montaAbaEcommerce(QWidget *a3);
    void mostraAcesso(bool mostra);
};
