#pragma once

#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "stock/producao/dados/Producao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class StringGrid;

// Production order: explodes a composite into its items for one store, checks their stock, recomputes weight and
// cost and records the order through the server, then prints it.
class TfrmProducao : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmProducao(QWidget *parent, const janelas::Com<janelas::Leituras, TDataModule1R> &m);
    ~TfrmProducao() override;

    QComboBox *cb_Lojas;
    QPushButton *btn_Recalcula;
    QLineEdit *edt_Id;
    QPushButton *btnConsulta;
    QLineEdit *edt_descricao;
    QLineEdit *edt_TipoComposicao;
    QLineEdit *edt_Quantidade;
    QLineEdit *edt_Obs;
    QTimeEdit *dtp_Tempo;
    QLabel *lblGanhoPerda;
    QLineEdit *edt_GanhoPerda;
    StringGrid *Grid_Kit;
    QLineEdit *edt_PesoTot;
    QLineEdit *edt_CustoT;
    QLineEdit *edt_PesoTot2;
    QLabel *lblCusto2;
    QLineEdit *edt_CustoT2;
    QLabel *lblAguarde;
    QPushButton *btn_Produz;

    int Public_TipoPerda = 0;
    producao::Decimos P_PercGanhoPerda = 0;
    int P_Espec_Produto = 0;
    // The item CalculaItem works on: the composite walk's sums, or a simple item's weight and cost.
    SomaComposto pItem;

    void btn_RecalculaClick();
    void edt_IdEnter();
    // Operation "1" reads the product of edt_Id; "2" the net weight and store cost of `item`.
    bool Transf_DadosProdutos(const QString &operacao, qint64 item = 0);
    bool RecalculaCompo();
    void RecalcComp();
    void btn_ProduzClick();
    bool CalculaItem(int linha);
    int GravaOrdem();
    // The window's questions on items short of stock; false when the user stops.
    bool ConfirmaFaltas(int compostos, int simples);
    // Prints an order through the report module `relatorios`; false when the connection or the query failed.
    static bool Imprime(TFormBase &janela, TDataModule1R &relatorios, int ordem);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString loja() const;
    void aguarde(bool visivel);
    void limpaGrade();
    int lojaNumero() const;

    TDataModule1R &m_relatorio; // the order prints once saved
    // the composite weights it reads; handed on to the product look-up it opens
    const janelas::Com<janelas::Leituras, TDataModule1R> m_faces;
};
