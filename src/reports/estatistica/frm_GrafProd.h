#pragma once

#include "catalog/ProdutoAberto.h"
#include "core/janelas/FormPadrao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class TColorButton;

// "Dados Estatísticos de Produtos": four charts of one product (twelve months sold, fifteen days sold, the twelve
// months beside a year earlier, twelve months bought), for every store or one, from sel_grafprod_001.
class TfrmGrafProd : public TFormBase, public catalog::IProdutoAberto
{
    Q_OBJECT
public:
    TfrmGrafProd(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmGrafProd() override;

    QLabel *lbl_Id;
    QLabel *lbl_Descricao;
    QLabel *lblPeriodo;
    QLabel *lbl_Loja;
    QLabel *lbl_Aguarde;
    TColorButton *ColorButton1; // "CONSULTA"
    TColorButton *ColorButton2; // "Consulta Produto"
    TColorButton *ColorButton3; // "Altera Loja / Período"
    QChartView *chat1;
    QChartView *chat2;
    QChartView *chat3;
    QChartView *Chat4;

    int pLoja = 0;
    QDate pDataAno;
    QDate pDataDia;
    QString pxdatainia, pxdatafima, pxdataini2, pxdatafim2, pxdatainid, pxdatafimd, pxtipcust;
    QString pId_Produto;
    // The product its opener names (none from the menu, which asks for one).
    void defineProduto(qint64 id, const QString &descricao) override
    {
        m_produto = id;
        m_descricao = descricao;
    }
    qint64 m_produto = 0;
    QString m_descricao;
    std::array<double, 12> val{};
    std::array<QString, 12> val1;
    std::array<int, 12> val2{};
    std::array<double, 12> valx{};
    std::array<double, 15> val02{};
    std::array<QString, 15> val22;
    std::array<double, 12> val03{};

    void FormShow() override;
    void ColorButton1Click();
    void ColorButton2Click();
    void ColorButton3Click();
    void BotaDatas();
    void Anual();
    void Anual2();
    void LimpaGraf1();
    void LimpaGraf2();
    void buscaGrafico();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void montaTela();
    // Month positions of an answer: the value of each record goes to the position of its month; a record of a
    // month outside the window is dropped. Answers the two-digit year per position ("" where none was placed).
    std::array<QString, 12> porMes(const QString &resposta, std::array<double, 12> &valores) const;
    void desenhaMeses(QChartView *view, const std::array<double, 12> &valores, const QString &titulo);
    void desenhaDias();
    void desenhaComparativo();

};

// "Altera Parâmetros da Consulta ": the store and the two reference dates of the charts.
class TfrmgraphAlt : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmgraphAlt(QWidget *parent, const janelas::MeiosJanela &m);

    QComboBox *cb_Lojas;
    QLineEdit *edt_ano;
    QLineEdit *edt_dia;
    TColorButton *ColorButton3; // "Confirma Parâmetros"

    void FormShow() override;
    void edt_anoKeyPress(QLineEdit *edit);
    void ColorButton3Click();
    void FormClose();

protected:
    void done(int r) override;
};
