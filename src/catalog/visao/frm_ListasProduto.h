#pragma once

#include "core/janelas/FormPadrao.h"
#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class TColorButton;

// Small modal windows other windows create, fill, show and free: the caller fills the boxes and the grid before
// showing them and reads the result afterwards. None touches the database.

// Products of the same family, shown by the offer windows (the caller fills the boxes and the list); closing asks
// whether the whole family joins the offer, and that answer is handed back. Escape closes it.
class TfrmBuscaFam : public TConsultaLista, public consulta::Devolve<bool>
{
    Q_OBJECT
public:
    explicit TfrmBuscaFam(QWidget *parent, const janelas::MeiosJanela &m);

    QLineEdit *edtCodigo;
    QLineEdit *edtProduto;
    QLabel *lbl1;
    QLabel *lbl2;
    bool pIncluiFamilia = false;

    void FormShow() override;
    std::optional<bool> escolhida() const override { return pIncluiFamilia; }

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The product's active offers, shown by the offer windows (the caller fills the boxes and the list). Escape closes
// it.
class TfrmBuscaProm : public TConsultaLista
{
    Q_OBJECT
public:
    explicit TfrmBuscaProm(QWidget *parent, const janelas::MeiosJanela &m);

    QLineEdit *edtCodigo;
    QLineEdit *edtProduto;
    QLabel *lbl8;
    QLineEdit *edtPromocaoP;
    QLabel *lbl9;
    QLineEdit *edtRetornoP;
    QLabel *lbl1;
    QLabel *lbl2;
};

// Invoice items matched to products deactivated or marked for deletion, shown by the supplier-invoice import.
class TfrmInativos : public TFormBase
{
    Q_OBJECT
public:
    // An item of the note and the product it matched.
    struct Item
    {
        QString id, descricao;
        bool excluido = false; // else deactivated
    };

    explicit TfrmInativos(QWidget *parent, const janelas::MeiosJanela &m);
    // The list of the import: the first ten items.
    TfrmInativos(const QList<Item> &itens, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmInativos() override;

    ::StringGrid *StringGrid;
    TColorButton *Btc2;

    void Btc2Click();
};

// The unit cost of a purchase-order item typed by the buyer: the given cost comes back, changed only by "Confirma".
class TfrmInfCusto : public TFormBase
{
    Q_OBJECT
public:
    struct Item
    {
        QString id, descricao, custo;
    };

    explicit TfrmInfCusto(QWidget *parent, const janelas::MeiosJanela &m);
    explicit TfrmInfCusto(const Item &item, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmInfCusto() override;

    QLabel *lbl_Id;
    QLabel *lbl_desc;
    QLabel *lbl_CustUnit;
    QLineEdit *edt_CustUnit;
    QPushButton *Btc_Grava;
    QPushButton *Btc_Abandona;

    void Btc_GravaClick();
    void Btc_AbandonaClick();
    // The cost as the window closed.
    const QString &custo() const { return m_custo; }

private:
    QString m_custo;
};
