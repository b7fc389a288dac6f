#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/frm_InfPesquisa.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
namespace purchasing::grade
{
struct Consulta;
}

// "Grade Principal de Pedidos": the latest purchase orders with the selected one's header, a column search, sorting,
// and the way into the order windows, the order print (closing it first when asked) and the XML receipt.
class TfrmPedidosGrade : public TFormBase
{
    Q_OBJECT
public:
    // It prints, and opens the receipt windows by name: it is handed everything.
    explicit TfrmPedidosGrade(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmPedidosGrade() override;

    StringGrid *JvDBGrid1;
    QLineEdit *edt_Comprador, *edt_Cnpj, *edt_Razao, *edt_Endereco, *edt_Crt, *edt_Parcelas, *edt_Limite,
        *edt_PrazoEntrega, *edt_Observacao, *edt_Observacao2, *edt_Recebido, *edt_Consulta;
    QLineEdit *edt_Pr[7];
    QLabel *lbl_Pedido, *lbl_Fechado, *lbl_Total, *lbl_UF;
    QComboBox *cb_TipoEntrega, *cb_TipoVencimento;
    QPushButton *btnNovo, *btnEditar, *btnDeletar, *SpeedButton1, *SpeedButton2, *sb_Cruza, *btnDesfaz, *btn_Limpa;

    QList<CondicaoPesquisa> pMatriz_SQL;
    QString pId_Pedido;
    QString pDataFechamento;
    QString Public_DataFechamento;
    int Public_TipoId = 0;
    QString campo;

    void FormShow() override;
    bool carregaDbGrid(const purchasing::grade::Consulta &consulta);
    void JogaDados();
    void TitleClick(int coluna);
    void TitleDblClick(int coluna);
    void btnDesfazClick();
    void btn_LimpaClick();
    bool GravarFechamento(const QString &pedido);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void sb_CruzaClick();
    void btnEditarClick();
    void btnDeletarClick();
    void btnNovoClick();

    // The loaded rows, 31 columns each, in the grid's order.
    const QList<QStringList> &linhas() const { return m_linhas; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void criaControles();
    void criaGrade();
    // The order's header fields, in label-over-field pairs.
    QGridLayout *montaCabecalho();
    void montaLayout();
    void ligaSinais();
    bool semPedido(const QString &texto, const QString &titulo);
    bool recusaFechadoOuRecebido();
    void atualizaRecebido();
    bool abre(const QString &tabela, const QString &classe, const QString &mensagem,
              const std::function<void(QWidget *)> &prepara = {});
    void mostraLinhas();
    QList<QStringList> m_linhas;
    QString m_mensagemForm;
    TDataModule1R &m_relatorio; // the order prints
    const janelas::Meios m_faces; // everything: the receipt windows are opened by class name
};
