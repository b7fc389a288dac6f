#pragma once

#include "finance/pagamentos/dados/SelecaoSql.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"
#include "registries/janelas/ConsultaLista.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QToolButton;
class StringGrid;

namespace finance::pagamentos
{
// The caption of the payables settlements' closing messages.
inline const QString TituloBaixa = QStringLiteral("Baixa Contas");

// Cell texts the pickers share.
QString celulaLoja(const TituloLido &t);        // "NN-fantasia"
QString comBrancos(const QString &texto);       // two leading blanks
QString valorGrade(Money valor);                // "##,###,###0.00"
QString totalTexto(Money valor);                // "##,###,###,###0.00"
QString despesaFormatada(const QString &texto); // the first six digits as NN.NN.NN; empty with fewer than six
// A value typed or shown with a decimal comma, as the server takes it: digits and "." ("1234.56").
QString valorServidor(const QString &texto);

// The first eight columns every title picker shows (store .. value) and their cells; a missing supplier's name is
// left empty.
QList<std::pair<QString, int>> colunasTitulo(std::initializer_list<std::pair<QString, int>> mais);
QStringList celulasTitulo(const TituloLido &t, const QStringList &mais);
// The title columns and the nine of a settlement (mark .. value paid) that the settled-title enquiries list.
QList<std::pair<QString, int>> colunasEfetivados();

// The first checks of a settlement or reversal, in their order (history code, bank, agency, account, date of six
// characters, `semData` naming it): the message of the last one that fails, empty when none does.
QString checaLancamento(const QComboBox *lanctos, const QLineEdit *banco, const QLineEdit *agencia,
                        const QLineEdit *conta, const QLineEdit *data,
                        const QString &semData = QStringLiteral("Defina a Data de Pagamento"));
// A server function's answer: a refusal's text, when it has one, is shown (caption `titulo`) before "Problemas na
// Gravação, tente mais tarde, por favor" (caption "Baixa Contas"). Answers whether it succeeded.
bool respostaOk(TFormBase *janela, const db::FunctionAnswer &resposta, const QString &titulo);
// The central connection opened before a step. When it cannot be: the module's notice, the connection notice, then
// `depois` with the server's reason as it came; nothing logged. Answers whether it is open.
bool abreConexao(TFormBase *janela, const std::function<void(const QString &motivo)> &depois);
// One line of a window's form: the caption, then the widgets side by side; those without a fixed width stretch.
void linhaCampos(QGridLayout *grade, int &linha, QWidget *rotulo, std::initializer_list<QWidget *> campos);

// Draws a title grid: alternating rows, the header row and columns 2 and 7 in bold; in column `colMarca` of a data
// row whose value cell (column 7) is not empty a check box, ticked when the cell holds "OK".
void desenhaTitulos(const StringGrid &grade, int col, int row, const QRect &rect, QPainter &p, int colMarca);

// A picker's marked rows (key cell, column 1, of more than two characters, "OK" in column 8) that the grid does not
// list yet (same customer, note, series and installment), in picker order, each into the grid's first row without a
// key or a row added at the end; grid column i takes picker column colunas[i].
void acrescentaMarcados(const StringGrid &picker, StringGrid &grade, const QList<int> &colunas);

// The base of the title pickers and look-ups: a store list (a chain of one store has it alone and chosen, otherwise
// "00-Todas as Lojas" and every store, the user's right checked on choosing), a period of due dates, one search per
// opening, and marks with their running total. Its titles are read in blocks of 1000 rows on a query of their own
// (SelecaoSql); closing it lets the shared query go and disconnects.
class TfrmSelecaoTitulos : public TConsultaLista
{
    Q_OBJECT
public:
    QComboBox *cmbLojas;
    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;
    QToolButton *Btc1; // "Consulta Títulos"
    QLineEdit *edtTotal; // running total of the marks
    QLabel *lblAviso;

    QString pLoja;
    Money nValTot;
    // The windows' clock (tests fix it).
    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void cmbLojasChange();
    void edtDataIniKeyPress(QObject *Sender, QChar &Key);
    // The checks, then the search; true when rows were listed.
    bool Btc1Click();
    // Space or Enter on a row: its mark toggled and its value added or taken.
    void marca(int row);
    void marcaTodos(bool marcar);
    void FormClose();

    // The marked rows' numbers, in grid order.
    QList<int> marcadas() const;

protected:
    struct Modelo
    {
        QString nome, titulo;
        QList<std::pair<QString, int>> colunas; // title, width
        int colMarca = -1;                      // the column drawn as a check box; -1: none
        QString aviso;                          // notice above the grid
        bool total = false;                     // shows the running total
        bool marcas = true;                     // Space and Enter mark rows in colMarca
    };
    TfrmSelecaoTitulos(QWidget *parent, const janelas::MeiosJanela &m, const Modelo &modelo);

    // What the window lists (the base adds the period and the store), asked as the search reads, and the cells of
    // a row.
    virtual Selecao selecao() const = 0;
    virtual QStringList celulas(const TituloLido &t) const = 0;
    // Whether the row may be marked with a key (the window says why not).
    virtual bool podeMarcar(int) { return true; }
    // A double click on a row.
    virtual void escolhe(int) {}
    // After a search that listed rows.
    virtual void listou() {}

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QHBoxLayout *m_botoes; // the window's own buttons go here, right of the search
    Modelo m_modelo;

private:
    void setupUi();
};

// The period and store of a title search: both dates typed (the fields get them formatted) and in order, a store
// chosen. `ini` and `fim` get the dates as stored; false once the user is told.
bool checaPeriodo(TFormBase *janela, QLineEdit *dataIni, QLineEdit *dataFim, const QComboBox *lojas,
                  const QString &loja, QString &ini, QString &fim);

// The value cells of the finance grids: the first digit typed since the window opened or since the last Enter
// replaces the cell's content, "." becomes ",", a second comma and a third decimal digit are refused, backspace
// passes, other keys are ignored; Enter recomputes the totals and moves one row down.
class EditorValor
{
public:
    EditorValor(::StringGrid *grade, int colValor, std::function<void()> recalcula);
    // A key typed on the current cell of the value column; true when the key was used.
    bool tecla(QChar k);
    void reinicia() { m_entrada = false; }
    // The key a grid key event stands for: 13 for Enter, 8 for backspace, else its first character; null for none.
    static QChar teclaDe(const QKeyEvent *e);

private:
    ::StringGrid *m_grade;
    int m_col;
    std::function<void()> m_recalcula;
    bool m_entrada = false;
};

// The settlement grids' double click: a title row asked and deleted; true when the row went.
bool excluiLinha(TFormBase &janela, ::StringGrid &grade, int row);

// The two totals of a grid of titles: the amounts to pay (settle) and the amounts due, over the rows that
// `titulo` accepts.
std::pair<Money, Money> totais(const ::StringGrid &grade, int colPago, int colDevido,
                               const std::function<bool(int)> &titulo);
} // namespace finance::pagamentos
