#pragma once

#include "catalog/ProdutoAberto.h"
#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// Purchases versus sales of one product over a period, every store together: sales per day beside the received
// items, each with its totals. The product windows open it modally, naming the product (defineCodigo): its id
// and description go in lblCodigo and lblProduto.
class TConsCompVend : public TFormBase, public catalog::IMovimentoProduto
{
    Q_OBJECT
public:
    explicit TConsCompVend(QWidget *parent, const janelas::MeiosJanela &m);
    ~TConsCompVend() override;

    QLabel *lblCodigo;
    QLabel *lblProduto;
    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;
    QPushButton *btcConsulta;
    ::StringGrid *StringGrid;
    ::StringGrid *StringGrid1;
    QLineEdit *edtQtdVendas;
    QLineEdit *edtTotVendas;
    QLineEdit *edtQtdComp;
    QLineEdit *edtTotComp;

    void FormShow() override;
    void btcConsultaClick();
    // The product's sales per day, and the items received, over ini..fim (yyyymmdd) into their grids and totals;
    // false after a failure it has shown.
    bool mostraVendas(const QString &ini, const QString &fim);
    bool mostraCompras(const QString &ini, const QString &fim);

    void defineCodigo(const QString &codigo, const QString &descricao) override;

protected:

private:
    void setupUi();
    // One of the two reads, `lOp` naming it in the error log.
    bool le(const QString &lOp, const std::function<void()> &passo);
    // The rows into a grid from row 1 and the sums into their boxes.
    void preenche(::StringGrid &g, const QList<QStringList> &linhas, Money somaQtd, Money somaValor, QLineEdit *qtd,
                  QLineEdit *total);
};
