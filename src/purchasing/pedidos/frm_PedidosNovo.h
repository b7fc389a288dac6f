#pragma once

#include "purchasing/pedidos/PedidoBase.h"

class QToolButton;

// A new purchase order: the buyer by his password and the store, the supplier and the terms, the products of the
// buyer's lines or single products through the item entry, then the order stored as a pre-order or closed and
// printed on request. Once stored, "Grava / Imprime Pedido" only prints it again.
class TfrmPedidosNovo : public TPedidoBase
{
    Q_OBJECT
public:
    explicit TfrmPedidosNovo(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmPedidosNovo() override;

    QComboBox *cb_Loja;
    QComboBox *cb_Comprador;
    QLineEdit *edt_Senha;
    QLineEdit *edt_LimiteCompra;
    QPushButton *btnProssegue;
    QToolButton *btnConsulta;
    QLineEdit *edt_Estado;

    // The stored order's number, "0" until the server answers one.
    QString Public_Pedido = QStringLiteral("0");

    void FormShow() override;
    void edt_SenhaEnter();
    void btnProssegueClick();
    // Reads the supplier of the typed key; Enter adds its own message to a failure.
    bool ChecaFornecedor(bool doEnter);
    void btnConsultaClick();
    void Btc_IniciaPedidoClick();
    void Btc_GravaPedidoClick();
    // False when the window stays open.
    bool Imprime();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void habilitaTermos(bool on);
    void habilitaItens(bool on);
    bool grava(bool fechado);

    QList<purchasing::CompradorSenha> m_compradores;
    QString m_tipoId;
    QString m_endereco;
    TDataModule1R &m_relatorio; // the order prints
};
