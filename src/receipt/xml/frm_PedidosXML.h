#pragma once

#include "core/janelas/FormPadrao.h"

#include <QList>
#include <QStringList>

class QLineEdit;
class StringGrid;
class TColorButton;

// " Cruzamento de Pedidos com XML de Entrada": the items of a received note beside the quantities and costs of the
// purchase order it answers. Display only: the conference opens it with the header and the rows (Cruzamento) and
// shows it.
class TfrmPedidosXML : public TFormBase
{
    Q_OBJECT
public:
    // What the conference hands over: the note's header as shown, the day of receipt, the order's supplier and its
    // name, and one row of 12 texts per item.
    struct Cruzamento
    {
        QString cnpj, nota, serie, emissao, razao, chave, frete, encargos, desconto, vProd, total, recebimento;
        QString cnpjPedido, razaoPedido;
        QList<QStringList> linhas;
    };

    explicit TfrmPedidosXML(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmPedidosXML(const Cruzamento &cruzamento, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmPedidosXML() override;

    QLineEdit *edt_CnpjFab, *edt_RazaoFab, *edt_Nota, *edt_Serie, *edt_ChaveNF, *edt_Emissao, *edt_Recebimento,
        *edt_TotalNota, *edt_Frete, *edt_Encargos, *edt_Desconto, *edt_vProd, *edt_fornec_pedido;
    ::StringGrid *StringGrid;
    TColorButton *Btc3;
    QString Public_cnpj_for_ped;

    // Whether an item cell differs from its partner (order quantity 3 with note quantity 4, order cost 5 with note
    // cost 6): two numbers compare as numbers, anything else as text.
    bool Diverge(int col, int row) const;
    static bool TextosDivergem(const QString &a, const QString &b);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
