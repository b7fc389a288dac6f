#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"
#include "sales/pedidos/dados/PedidosSql.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;
class TColorButton;

// The route order the orders grid opens in the alteration or return window, as the grid shows it.
struct PedidoDaGrade
{
    QString pedido = {};
    QString veiculo = {};
    QString conferente = {};
    QString vendedor = {};
    QString idRota = {};
    QString ajudante = {};
    Money valorTotal = {};
    bool conferido = false; // return window: settled already
};

// What the new, alteration and return windows of a route order share: the lists of route, salesman, helper,
// checker and vehicle, the product entry with its look-up and quantity check, the item grid, the running total,
// the save checks, the placing of the lists on an existing order and the check made when such a window closes.
// Route orders work on store 1 only: no store choice, no store right.
class PedidoVendaBase : public TFormBase
{
    Q_OBJECT
public:
    // `classe` is the window's registered name (profile check); `retorno` lays out the return window.
    PedidoVendaBase(bool retorno, QWidget *parent, const janelas::MeiosRelatorio &m);
    ~PedidoVendaBase() override;

    QComboBox *CbRotas;
    QComboBox *CbVendedor;
    QComboBox *CbAjudante;
    QComboBox *CbConferentes;
    QComboBox *CbVeiculos;
    QLineEdit *edtIdPedido;
    QLineEdit *edtArea;
    QLineEdit *edt_IdProd;
    QToolButton *btn_ConsProd;
    QLineEdit *edt_DescProd;
    QLineEdit *edtQtVol;
    QLineEdit *edtVlUnit;
    QLineEdit *edtQtde;
    QLineEdit *edtVlTotal;
    QLineEdit *edtProduto;
    QLineEdit *edtMarca;
    QLineEdit *edtGramatura;
    QLineEdit *edtUnidade;
    QLineEdit *edtQtdUnidade;
    QLineEdit *edtPesoLiquido;
    QLineEdit *edtQtest;
    QLineEdit *edtTipoProduto;
    QLineEdit *edtQtdeVend = nullptr;   // return window
    QLineEdit *edtQtdeDevolv = nullptr; // return window
    ::StringGrid *StringGrid;
    QPushButton *Btc5;
    TColorButton *ColorButton1;
    QToolButton *btnSalvar;
    QToolButton *btnImprime = nullptr;  // return window
    QToolButton *btnBloqueia = nullptr; // return window
    QToolButton *btnDesfaz;
    QLabel *lblNota;

    QList<pedidos::RegRota> Reg_Rotas;
    Money Publilc_tot_vendas;
    QString Publilc_IdPedidoVenda;
    bool bJaGravou = false;
    // Handed over by the orders grid (recebePedido).
    QString p_Veiculo, p_conferente, p_vendedor, p_idRota, p_ajudante;
    Money p_ValorTotal;

    // Routes, checkers and vehicles read afresh; false when a reading failed.
    bool carregaListas();
    void MudaCbVendAjud();
    void edt_IdProdEnter();
    void btn_ConsProdClick();
    bool ValidaQtde();
    void Btc5Click();
    // Double click on an item row.
    void StringGridDblClick(int row);
    virtual Money SomaItens();
    // The save checks without the question.
    bool ChecaCampos();
    // The save checks, ending with "Deseja Gravar o Pedido ?".
    bool ChecaGravacao();
    void btnSalvarClick();
    // Opens the manifest of the order (1 dispatch, 2 return).
    void abreManifesto(int tipo, const QString &pedido);
    void LimpaItens();

    // Field 1 (key) and 2 (text) of a list's chosen entry, trimmed.
    static QString chave(const QComboBox *c);
    static QString textoEntrada(const QComboBox *c);

protected:
    void closeEvent(QCloseEvent *event) override;
    void FormShow() override = 0;
    // The window's save after the checks; true when saved.
    virtual bool grava(bool comPergunta) = 0;
    // The new item's database work before it enters the grid (alteration): its key, or false when not written.
    virtual bool gravaItem(QString &) { return true; }
    // The item row's database work before it leaves the grid (alteration).
    virtual bool removeItem(int) { return true; }
    // Alteration and return: the order's items into the grid.
    virtual void preencheItens(const QList<pedidos::ItemPedido> &) {}
    // Alteration and return: items read and the lists placed on the order (route list disabled).
    bool carregaPedido();
    // The grid's order into the fields before the window shows.
    void recebePedido(const PedidoDaGrade &pedido);
    // Alteration and return: the close check; false keeps the window open.
    bool podeFechar();
    // A save statement's database failure: its two messages.
    void falhaGravacao(const QString &erro);
    // Runs a save statement; its database failure shows the two messages above.
    bool gravaPedido(const std::function<void()> &passo);
    void semConexaoGravacao();
    bool conecta();
    void falhaLeitura(const QString &tag);
    // The window's connection use; a database failure of `passo` shows the reading failure of `tag`.
    bool le(const QString &tag, const std::function<void()> &passo);
    pedidos::PedidosSql &sql();
    pedidos::Cabecalho cabecalho();
    void escreveLinha(int row, const QStringList &celulas);

    bool m_retorno;

private:
    void setupUi();
    std::unique_ptr<pedidos::PedidosSql> m_dados;
    const janelas::MeiosRelatorio m_faces;
};
