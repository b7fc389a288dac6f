#pragma once

#include "catalog/alteracao/ProdutosAltBase.h"
#include "catalog/inclusao/Deposito.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"

// The alteration of a product of a chain of one store: the frame with the store's figures on the first page and
// its storage data on a fifth page ("Dados Depósito").
class TfrmProdutosAltMono : public TProdutosAltBase, public inclusao::ControlesDeposito
{
    Q_OBJECT
public:
    explicit TfrmProdutosAltMono(QWidget *parent, const janelas::Meios &m);
    ~TfrmProdutosAltMono() override;

    // Store figures (first page).
    QLineEdit *edt_CustUnit, *edt_CustImpo, *edt_CustMed, *edt_CustFisc, *edt_MarkUnit, *edt_MargUnit, *edt_MarkImpo,
        *edt_MargImp, *edt_MarkMed, *edt_MargMed, *edt_VendaMedia, *edt_Abc, *edt_AbcIni, *edt_AbcFim, *edt_IniAbc,
        *edt_FimAbc, *edt_UltVenda, *edt_UltCompra, *edt_Qtest, *edt_Qtest1, *edt_Minimo;
    QPushButton *btc_Abc, *btc_VendaMedia;

protected:
    QString nomeJanela() const override { return QStringLiteral("frmProdutosAltMono"); }
    QString titulo() const override;
    QString erroListas() const override;
    QString erroProduto() const override;
    QString produtoAusente() const override;
    QString erroImagem() const override;
    void mostraLojas(const catalog::leitura::Produto &p) override;
    void produtoFalhou() override;
    void depoisDeCarregar() override;
    bool markupNoFim() const override { return true; }
    int larguraUnidadeKit() const override { return 100; }
    int larguraQtdeKit() const override { return 70; }
    void completaAlteracao(catalog::alteracao::Alteracao &a) override;
    void avisosDaGravacao() override;
    void gravou() override;
    void produtoRecusado(const QString &erro) override;
    qint64 limiteImagem() const override { return 240000; }

public:
    // The store row loaded (its store code, two digits; empty when no store holds the product) and its key.
    QString lojaCarregada;
    QString chaveLoja() const;

private:
    void montaFiguras();
    // The store row's values as the save writes them.
    QList<std::pair<QString, QVariant>> valoresLoja() const;
    // The store row as loaded: what its change log compares with.
    AntesAlteracao m_fotoLoja;
};
