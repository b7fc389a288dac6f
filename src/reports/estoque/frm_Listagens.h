#pragma once

#include "reports/base/RelatorioBase.h"

class QComboBox;

// The catalog listings: their statements run on the central module and their rows reach the template as a row list.
// A listing grouped by a code (`campoGrupo`, the row field) prints the code on its group's first row only, with
// the template's "Line1" there.
class TListagem : public TRelatorioBase
{
    Q_OBJECT
protected:
    TListagem(QWidget *parent, const QString &titulo, std::optional<int> campoGrupo = std::nullopt);
    // The store fixed on "00-Todas as lojas".
    void fixaTodasAsLojas();
    Impressao impressao(const QString &modelo, const QString &faltaModelo, const QString &tagErro) const;
    // The current record opens its group: its group field is filled.
    bool primeiraDoGrupo() const;

private:
    std::optional<int> m_campoGrupo;
};

// RTR015: the products of one section with sale price, costs and stock.
class TfrmRelProdutosSecao : public TListagem
{
    Q_OBJECT
public:
    explicit TfrmRelProdutosSecao(QWidget *parent = nullptr);
    ~TfrmRelProdutosSecao() override;

    QComboBox *cmbSecao;

    void FormShow() override;
    void btnImprimeClick() override;
};

// RTR016: every category code with its description.
class TfrmRelCategorias : public TListagem
{
    Q_OBJECT
public:
    explicit TfrmRelCategorias(QWidget *parent = nullptr);
    ~TfrmRelCategorias() override;

    void FormShow() override;
    void btnImprimeClick() override;
};

// RTR017: the products of the product families.
class TfrmRelProdutosVinculados : public TListagem
{
    Q_OBJECT
public:
    explicit TfrmRelProdutosVinculados(QWidget *parent = nullptr);
    ~TfrmRelProdutosVinculados() override;

    void FormShow() override;
    void btnImprimeClick() override;
};

// RTR019: the components of the composite products, grouped by base product.
class TfrmRelProdutosCompostos : public TListagem
{
    Q_OBJECT
public:
    explicit TfrmRelProdutosCompostos(QWidget *parent = nullptr);
    ~TfrmRelProdutosCompostos() override;

    void FormShow() override;
    void btnImprimeClick() override;
};

// RTG001: the products of the special groupings, grouped by grouping.
class TfrmRelGrupEspeciais : public TListagem
{
    Q_OBJECT
public:
    explicit TfrmRelGrupEspeciais(QWidget *parent = nullptr);
    ~TfrmRelGrupEspeciais() override;

    void FormShow() override;
    void btnImprimeClick() override;
};
