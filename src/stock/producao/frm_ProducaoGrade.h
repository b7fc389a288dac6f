#pragma once

#include "core/frm_InfPesquisa.h"
#include "core/janelas/FormPadrao.h"
#include "stock/producao/dados/Producao.h"

#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// The latest production orders with a column search, the reprint of the selected order and the way to a new one.
class TfrmProducaoGrade : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmProducaoGrade(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmProducaoGrade() override;

    StringGrid *JvDBGrid1;
    QLineEdit *edt_Consulta;
    QLineEdit *edtRegistros;
    QLineEdit *edt_IdOrdem;
    QLineEdit *edt_Id;
    QLineEdit *edt_descricao;
    QLineEdit *edt_Obs;
    QLineEdit *edt_Quantidade;
    QLineEdit *edt_Tempo;
    QLabel *lblGanhoPerda;
    QLineEdit *edt_PesoTot2;
    QLineEdit *edt_CustoT2;
    QLineEdit *edt_Data;
    QComboBox *cb_Lojas;
    QLineEdit *edt_TipoComposicao;
    QPushButton *btnBusca;
    QPushButton *btn_Limpa;
    QPushButton *btn_Produz;
    QPushButton *btnNovaOrdem;
    QList<CondicaoPesquisa> pMatriz_SQL;

    void FormShow() override;
    void JogaDados();
    void TitleClick(int coluna);
    void TitleDblClick(int coluna);
    void btnBuscaClick();
    void btn_LimpaClick();
    void btn_ProduzClick();
    void btnNovaOrdemClick();

    // The conditions of a criteria list; only the list's own columns, every value bound.
    static producao::Filtro filtro(const QList<CondicaoPesquisa> &criterios);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool carrega(const producao::Filtro &f, int limite);
    QList<QStringList> m_linhas;
    int m_colunaOrdem = -1;
    QString m_mensagemForm;
    TDataModule1R &m_relatorio; // an order prints from the grid
    // the order window it opens by name takes everything
    const janelas::Meios m_faces;
};
