#pragma once

#include "catalog/grade/FiltroGrade.h"
#include "core/janelas/FormPadrao.h"
#include "platform/report/Report.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace catalog
{
class IAlteracaoProduto;
}
namespace catalog::grade
{
class ModeloGrade;
}

// The product grid: the products listed on the second connection, a detail panel for the current row, filters
// typed through the argument dialog, and the buttons that open the product windows by class name, delete a
// product and export the list.
class TfrmProdutosGrade : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmProdutosGrade(QWidget *parent, const janelas::Meios &m);
    ~TfrmProdutosGrade() override;

    // Grid columns, in the statement's order.
    enum Coluna
    {
        ColIdProduto,
        ColDescricao,
        ColEan,
        ColIdNome,
        ColNome,
        ColIdMarca,
        ColMarca,
        ColIdUnidade,
        ColDescUnidade,
        ColQtdUnidade,
        ColCategoria,
        ColDescCategoria,
        ColCnpjFab,
        ColRazaoFab,
        ColPerfil,
        ColDescPerfil,
        ColIcms,
        ColCst,
        ColRedBc,
        ColFecp,
        ColCredIcms,
        ColBeneficio,
        ColCfop,
        ColNatRec,
        ColCstPisCof,
        ColNcm,
        ColCest,
        ColImpGondola,
        ColControlaEstoque,
        ColUnidade,
        ColQtdCaixa,
        ColExporta,
        ColMarkup,
        ColIdCbsIbs,
        NumColunas
    };

    QLabel *lblDica;
    QLineEdit *edt_Consulta;
    QPushButton *btnBusca;
    QPushButton *btn_Limpa;
    QLineEdit *edtRegistros;
    QTableView *JvDBGrid1;
    QLabel *img_Aguarde;

    // Detail panel
    QLineEdit *edt_Id, *edt_Descricao, *edt_Produto, *edt_Marca, *edt_Unidade, *edt_Qtd, *edt_Categoria,
        *edt_DescCategoria, *edt_CnpjFab, *edt_RazaoFab, *edt_Und, *edt_Fator, *edt_NCM, *edt_Cest, *edt_IdPerfil,
        *edt_PerfilFiscal, *edt_Beneficio, *edt_Cfop, *edt_CstVarejo, *edt_ICMS, *edt_RedBc, *edt_Fecp, *edt_CstPisCof,
        *edt_NatRec, *edt_Markup;
    QCheckBox *ck_Gondola;
    QCheckBox *ck_Estoque;
    QCheckBox *ck_CredIcms;

    QPushButton *btnNovo, *btnNovoRed, *btnEditar, *btnConsAlt, *btnVisualiza, *btn8, *btnComprasVendas, *btnDeletar,
        *btnExcel;
    QToolButton *SpeedButton1, *SpeedButton2;

    // Filter state
    const QList<catalog::grade::LinhaFiltro> *pMatriz_Pesquisa = nullptr;
    QList<CondicaoPesquisa> pMatriz_SQL;
    QString pPublic_Tipo;
    int pPublic_Inteiros = 0;
    int pPublic_Decimais = 0;
    QStringList pPublic_PisCof;
    QString pMensagemForm;
    QString campo;

    // Export: one list of values per line (line 0 the column names); the record being printed.
    QList<QStringList> listaRegistros;
    QStringList registro;
    report::Report frxReport1;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};

    catalog::grade::ModeloGrade *modelo() const { return m_modelo; }
    // The current row, -1 when none.
    int linhaAtual() const;

    void FormShow() override;
    void carregaDbGrid();
    void abreGrade(const catalog::grade::Consulta &consulta);
    void JogaDados();
    // The list read again as it was asked (the fixed list or the current search), e.g. after a product window
    // that may have saved closed.
    void refazPesquisa();
    void MatrizPesquisa();
    int BuscaMatriz(const QString &lCampo);
    void JvDBGrid1TitleBtnDblClick(int coluna);
    void btnBuscaClick();
    void btn_LimpaClick();
    void JvDBGrid1TitleClick(int coluna);

    // `prepara` hands a new window its arguments (the product of a product window) before it shows.
    bool ChecaForm(const QString &tabela, const QString &classe, const std::function<void(QWidget *)> &prepara = {});
    void CriaForm(const QString &classe, const std::function<void(QWidget *)> &prepara = {});
    void btnNovoClick();
    void btnNovoRedClick();
    void btnEditarClick();
    void btnConsAltClick();
    void btnVisualizaClick();
    void btn8Click();
    void btnComprasVendasClick();
    void btnDeletarClick();
    void btnExcelClick();
    void exportaXLS();
    std::optional<QVariant> frxReport1GetValue(const QString &VarName);
    // false when the read failed (told and logged); `referencia` none when the statement finds nothing, for "NF"
    // the note number.
    bool AchaSql(const QString &comando, qint64 id, std::optional<QString> &referencia);

    static const QString Titulo; // "Grade Principal de Produtos"

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // the window's means, handed on to the windows it opens (by name too)
    const janelas::Meios m_faces;
    void setupUi();
    void montaCabecalho();
    QHBoxLayout *montaTopo();
    void montaGrade();
    QGroupBox *montaPainel();
    QVBoxLayout *montaBotoes();
    void montaJanela(QHBoxLayout *topo, QGroupBox *painel, QVBoxLayout *acoes);
    void conecta();
    void mostraAguarde(bool visivel);
    void aplicaColunas();
    void abreAlteracao(qint64 id);
    void fotoAlteracao(qint64 id, catalog::IAlteracaoProduto &alteracao);
    QString classeLojas(const QString &multi, const QString &mono) const;

    catalog::grade::ModeloGrade *m_modelo;
};
