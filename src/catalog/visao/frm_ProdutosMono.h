#pragma once

#include "catalog/visao/VisaoProduto.h"

class QPushButton;

// The product view of a chain of one store: that store's prices, costs, stock and statistics in boxes, its
// shelf and storage data on a page of their own, and the recalculation of its statistics.
class TfrmProdutosMono : public TVisaoProduto
{
    Q_OBJECT
public:
    explicit TfrmProdutosMono(QWidget *parent = nullptr);
    ~TfrmProdutosMono() override;

    QLineEdit *edt_Minimo, *edt_Qtest, *edt_Qtest1, *edt_CustUnit, *edt_CustImpo, *edt_CustMed, *edt_CustFisc,
        *edt_MarkUnit, *edt_MargUnit, *edt_MarkImpo, *edt_MargImp, *edt_MarkMed, *edt_MargMed, *edt_VendaMedia,
        *edt_Abc, *edt_AbcIni, *edt_AbcFim, *edt_IniAbc, *edt_FimAbc, *edt_UltVenda, *edt_UltCompra;
    QPushButton *btc_Abc;
    QPushButton *btc_VendaMedia;

    // "Dados Depósitos".
    QWidget *tsDep;
    TRadioGroup *RadioGroup1;
    QLineEdit *edt_DescGondola1, *edt_CompGondola, *edt_AltGondola, *edt_LargGondola, *edt_AndarGondola,
        *edt_QtdGondola, *edt_QtdMinimaGondola, *edt_CompPrateleira, *edt_AlturaPrateleira, *edt_LarguraPrateleira,
        *edt_QtdBase, *edt_Altura, *edt_TotalPalet, *edt_PesoPalet, *edt_TempMaxima, *edt_TempMinima, *edt_VidaUtil,
        *edt_Empilhamento, *edt_Rua, *edt_Predio, *edt_Nivel;
    QCheckBox *Ck_Perecivel, *Ck_Fragil;
    TRadioGroup *Rd_Lado;

    void btc_AbcClick();
    void btc_VendaMediaClick();
    void Data2(QObject *Sender, QChar &Key);
    void Data3(QObject *Sender, QChar &Key);

protected:
    QString nomeJanela() const override { return QStringLiteral("frmProdutosMono"); }
    void mostraLojas(const catalog::leitura::Produto &p) override;
    void limpaLojas() override;
    int colunasKitEditor() const override { return 10; }

private:
    QWidget *paginaDepositos();
    QList<QLineEdit *> caixasLoja() const;

    std::unique_ptr<catalog::RecalculoVendas> m_recalculo;
};
