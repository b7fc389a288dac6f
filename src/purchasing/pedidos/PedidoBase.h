#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"
#include "purchasing/pedidos/PedidosSql.h"
#include "purchasing/sugestao/Sugestao.h"

#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StringGrid;
class TfrmDigitaPedido;
struct EntradaPedido;

namespace purchasing
{
// The order a window of the order grid opens on, and the date it was received ("dd/mm/yyyy", for the view of a
// received order).
struct PedidoAberto
{
    QString pedido = {};
    QString recebido = {};
};

// A window the order grid opens by class name on one order: the grid names the order before it shows.
class IPedidoAberto
{
public:
    virtual void definePedido(const PedidoAberto &aberto) = 0;

protected:
    ~IPedidoAberto() = default;
};
} // namespace purchasing

// What the purchase-order windows share: the header of terms and suggestion settings, the order grid, the
// validation of the terms, the additions through the item entry, the copy-back, the total and the removal of
// a line. The new order and the alteration edit; the deletion and the views show an order read-only.
class TPedidoBase : public TFormBase
{
    Q_OBJECT
public:
    enum class Tipo
    {
        Novo,       // 17 columns, order key at 15, distribution at 16
        Alteracao,  // 18 columns: line id 15, mark 16, order key 17
        Consulta,   // as the alteration, read-only
        ConsultaRec // 22 columns: four receipt columns after the total
    };

    QLabel *lbl_Pedido;
    QLineEdit *edt_Comprador;
    QLineEdit *edt_Lj;
    QLineEdit *edt_Cnpj;
    QLineEdit *edt_Razao;
    QLineEdit *edt_Endereco;
    QLineEdit *edt_Crt;
    QComboBox *cb_TipoEntrega;
    QComboBox *cb_TipoVencimento;
    QLineEdit *edt_Parcelas;
    QLineEdit *edt_Pr[7];
    QLineEdit *edt_Limite;
    QLineEdit *edt_PrazoEntrega;
    QLineEdit *edt_ComprasDias;
    QComboBox *cb_TipoSugestao;
    QLineEdit *edt_DiasGiro;
    QComboBox *cb_CifFob;
    QLineEdit *edtFreteSeguro;
    QLineEdit *edt_Observacao;
    QLineEdit *edt_Observacao2;
    QComboBox *cb_GrupoProdutos;
    QLineEdit *edt_TotalNota;
    QLabel *lbl_Recalculando;
    QLabel *img_Aguarde;
    ::StringGrid *Grid_Item;
    QPushButton *Btc_IniciaPedido;
    QPushButton *Btc_Linha;
    QPushButton *Btc_Avulso;
    QPushButton *Btc_GravaPedido;

    // Enter in the installments: terms 1 to N enabled (at most 7), the others emptied from term 2 on.
    void edt_ParcelasEnter();
    void cb_CifFobChange();
    // The header checks in their order; false after the first failure's message.
    bool ValidaCabecalho();
    void Btc_LinhaClick();
    void Btc_AvulsoClick();
    void Grid_ItemDblClick(int row);
    // Sums units x unit cost of the order's lines into the total edit.
    Money Totaliza();

    // Store text of the grids: "1-MATRIZ " from the chain's store list.
    QString textoLoja(const QString &numero) const;
    // A stored number shown with a decimal comma in its shortest form: 12, 2,5.
    static QString numeroTela(const QString &banco);
    static QString dataTela(const QString &invertida);

protected:
    TPedidoBase(QWidget *parent, const janelas::Meios &m, Tipo tipo);
    QVBoxLayout *principal() const { return m_principal; }
    QGridLayout *topo() const { return m_topo; }
    QHBoxLayout *linhaFornecedor() const { return m_linhaFornecedor; }
    QHBoxLayout *linhaProdutos() const { return m_linhaProdutos; }
    QLabel *dica() const { return m_dica; }

    // Order grid columns of this window.
    int colOrdem() const { return m_tipo == Tipo::Novo ? 15 : 17; }
    void montaGrade(int linhas);
    // The order's number, buyer and store above the supplier.
    void mostraCabecalhoPedido(bool comLoja);
    // Every field disabled, no additions: the deletion and the views.
    void somenteLeitura();
    void mostraAguarde(bool on);

    // The store code of the order ("00" all stores), the buyer, the supplier's state and regime text.
    QString m_loja = QStringLiteral("00");
    QString m_comprador;
    QString m_estado;
    QString m_regime;
    QString m_crt;
    std::optional<purchasing::PedidosSql> m_sql;
    purchasing::PedidosSql &sql();
    // the order entry it opens for the lines takes everything
    const janelas::Meios m_faces;

    // The buyer's product lines into the combo; false after the message on a failure.
    bool carregaLinhas();
    // Header and grid from the stored order (first row for the header).
    void mostraPedido(const QList<purchasing::LinhaLida> &linhas);
    // The lines of the grid packed for the server, counted.
    QString geraItens(const purchasing::CabecalhoPedido &c, bool alteracao, int &quantas) const;
    // The terms on screen and the packed lines as the server takes them; an empty freight becomes "0".
    purchasing::TermosPedido termos(bool alteracao);
    // Removes a line kept in the database; false leaves the row. The new total is already shown.
    virtual bool removeGuardada(qint64 idItens, const QString &total);
    QString tipoEntregaTexto() const;
    bool lido(const std::function<void()> &passo, const QString &tag);
    // A save step under the wait sign. A database error: the log takes `local`; the window says `texto` under
    // `titulo`, then the database's text under "Inclusão Pedidos"; the connection stays.
    bool gravado(const std::function<void()> &passo, const QString &local,
                 const QString &texto = QStringLiteral("Problema de Conexão com Banco de Dados"),
                 const QString &titulo = QStringLiteral("Conexão com Banco"));
    // A window with its own texts for a statement that cannot be opened shows them and answers true; the
    // others get the shared connection and reading texts.
    virtual bool falhaAbertura(const QString &erro);
    // The state of the chain's first store: the two characters after "| " in its entry.
    QString estadoDaRede() const;
    // The entry window's notes on the supplier and the suggestion settings.
    void notasDaEntrada(EntradaPedido &entrada) const;

private:
    void setupUi();
    // The rows of the form under the buyer, top to bottom.
    void montaFornecedor();
    void montaPrazos();
    void montaSugestao();
    void montaProdutos();
    void montaRodape();
    QLineEdit *campoPedido(int largura, int maximo);
    QComboBox *listaPedido(const QStringList &itens, int largura);
    QHBoxLayout *linhaPedido();
    QLabel *rotuloPedido(const QString &texto);
    void adiciona(bool grupo);
    bool preparaLinha(QList<QStringList> &registros);
    // The product line's rows as the entry window shows them, the order's own lines taken over.
    QList<QStringList> linhasDaEntrada(const QList<QStringList> &registros, bool variante) const;
    void copiaRetorno(TfrmDigitaPedido &w, bool variante);
    void removeLinhaGrade(int row);
    int linhaDe(const QString &loja, const QString &produto) const;

    Tipo m_tipo;
    QVBoxLayout *m_principal;
    QGridLayout *m_topo;
    QHBoxLayout *m_linhaFornecedor = nullptr;
    QHBoxLayout *m_linhaProdutos = nullptr;
    QLabel *m_dica = nullptr;
};
