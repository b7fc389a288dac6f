#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

// What an order window hands the item entry: the mode, the order's settings and header, the notes on the
// supplier and, in mode "Grupo", the product line's rows (from grid row 1, every column).
struct EntradaPedido
{
    QString par = {};  // "Grupo": a product line the order filled; "Avulso": one product looked up
    QString loja = {}; // the order's store ("00" all)
    int dias = 0;      // days of the sales average
    int diasGiro = 0;
    int prazoEntrega = 0;
    int sugestao = 0;        // the suggestion's basis
    Money totalPedido = {};  // the order's other items
    QString cnpj = {};
    QString razaoSocial = {};
    QString endereco = {};
    QString tipoEntrega = {};
    QString obs1 = {};
    QString obs2 = {};
    bool foraDoEstado = false; // the supplier outside the chain's state
    QString sugestaoTexto = {};
    QString regime = {};
    QList<QStringList> linhas = {};
};

// Item entry of a purchase order per product and store, shown modally by the order windows: in mode "Grupo"
// the opener hands it a product line, in "Avulso" the buyer looks up one product and the window reads its stores
// and sales. The opener reads the grid back unless IgnoraRetorno is set. No close box: it closes through "Gravar
// Itens" or "Abandona Procedimento".
class TfrmDigitaPedido : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDigitaPedido(QWidget *parent, const janelas::Meios &m);
    explicit TfrmDigitaPedido(const EntradaPedido &entrada, QWidget *parent, const janelas::Meios &m);
    ~TfrmDigitaPedido() override;

    // State.
    int PublicLinha = 0;
    bool PublicEntrada = false;
    bool IgnoraRetorno = false;

    QLineEdit *edt_Cnpj;
    QLineEdit *edt_RazaoSocial;
    QLineEdit *edt_Endereco;
    QLabel *lbl_TipoEntrega;
    // Notes from the opener: supplier's state and regime, lead time, turnover, statistics days, suggestion.
    QLabel *lbl_Local;
    QLabel *lbl_Prazo;
    QLabel *lbl_Giro;
    QLabel *lbl_Media;
    QLabel *lbl_Sugestao;
    QLabel *lbl_Regime;
    QLineEdit *edt_Obs1;
    QLineEdit *edt_Obs2;
    QLineEdit *edt_IdProd;
    QToolButton *btnConsProd;
    QLineEdit *edt_Desc;
    QLineEdit *edt_Cst;
    QLineEdit *edt_Icms;
    QLineEdit *edt_RedBc;
    QLineEdit *edt_CstPis;
    QPushButton *btnConfirma;
    QLabel *lbl_CustoUnit;
    QLineEdit *edt_CustUnit;
    QLabel *img_Aguarde;
    ::StringGrid *StringGrid;
    QLineEdit *edt_Total;
    QPushButton *btnGravar;
    QPushButton *btnAbandona;

    void btnConsProdClick();
    void btnConfirmaClick();
    void btnGravarClick();
    void btnAbandonaClick();
    void edt_IdProdKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void edt_CustUnitKeyPress(QObject *Sender, QChar &Key);
    void StringGridKeyPress(QObject *Sender, QChar &Key);
    void StringGridSelectCell(int col, int row);
    // Recomputes a row from its boxes and unit cost; the items total after.
    void RecalculaLinha(int row);
    // Sum of the line totals; sets IgnoraRetorno when it is 0 and shows it with the order's other items.
    Money TotalItens();

    // Columns of the variant's arithmetic.
    struct Colunas
    {
        int fator, unidades, total, dias, media, estoque;
    };
    const Colunas &colunas() const { return m_col; }

protected:
    struct Variante
    {
        Colunas col;
        bool somenteAtivos;
        bool distribui;
    };
    TfrmDigitaPedido(QWidget *parent, const janelas::Meios &m, const Variante &v);
    // The opener's entry: fields, header, notes and rows.
    void poeEntrada(const EntradaPedido &entrada);
    void showEvent(QShowEvent *event) override;
    void reject() override;
    QHBoxLayout *linhaBotoes() const { return m_botoes; }
    // everything: the reduced registration is opened by its class name
    const janelas::Meios m_faces;

private:
    void setupUi();
    void montaGrade();
    void poeNotas(const EntradaPedido &entrada);
    void poeLinhas(const QList<QStringList> &linhas);
    void fecha();
    bool editavel(int col) const;
    void aplicaCusto(int row, const QString &custo);
    void leProduto(qint64 produto);
    void removeLinha(int row);

    // Handed by the opener.
    int Public_Dias = 0;
    int Public_DiasGiro = 0;
    int Public_PrazoEntrega = 0;
    int Public_Sugestao = 0;
    Money Public_TotalPedido;
    QString Public_Par;
    QString pLoja;

    Colunas m_col;
    bool m_somenteAtivos;
    bool m_distribui;
    bool m_fechando = false;
    int m_coluna = 10;
    QHBoxLayout *m_botoes = nullptr;
};

// Orders delivered at the distribution centre and distributed to the stores: a distribution quantity per store,
// every product in the look-up and a shortcut to the reduced product registration.
class TfrmDigitaPedido2 : public TfrmDigitaPedido
{
    Q_OBJECT
public:
    explicit TfrmDigitaPedido2(QWidget *parent, const janelas::Meios &m);
    explicit TfrmDigitaPedido2(const EntradaPedido &entrada, QWidget *parent, const janelas::Meios &m);
    ~TfrmDigitaPedido2() override;

    QToolButton *btnProdutosIncRed;
    void btnProdutosIncRedClick();
};
