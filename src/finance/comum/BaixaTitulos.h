#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "finance/pagamentos/BaixaLote.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QToolButton;
class StringGrid;

namespace finance::comum
{
// How one settlement window differs from the others.
struct FormaBaixa
{
    finance::pagamentos::ColunasBaixa cols;
    int linhas;    // the title rows of a new settlement
    QString local; // where a failure is logged
    // the check of a title whose category is missing
    QString semCategoria;
    // the category column answers typed keys with a hint to use the look-up
    bool categoriaNaGrade = true;
    // the shortest key (column 1) of a row that takes typed keys
    int chaveDigitavel = 2;
};

// The base of the windows that settle several titles at once: the grid of titles with its typed amounts, the
// document, the history code, the date, the two totals, their checks and the server's answer. The derived window
// builds its controls (in its own order) and adds its own fields, checks and server call.
class TBaixaTitulos : public TFormBase
{
    Q_OBJECT
public:
    ~TBaixaTitulos() override;

    QLineEdit *edtDoc = nullptr;
    QComboBox *cmbLanctos = nullptr;
    QLineEdit *edtDataPagto = nullptr;
    QLineEdit *edtTotal = nullptr;
    QLineEdit *edtDevido = nullptr;
    ::StringGrid *StringGrid = nullptr;
    QToolButton *btcBaixa = nullptr;

    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    // Takes the picker's marked rows that are not listed yet.
    virtual void recebeSelecao(const ::StringGrid &picker) = 0;
    void SomaTitulos();
    // A key typed on the grid's current cell; true when used.
    bool StringGridKeyPress(QChar k);
    void StringGridDblClick(int row);
    virtual bool Valida() = 0;
    void FormClose();

protected:
    TBaixaTitulos(QWidget *parent, const janelas::Meios &m, FormaBaixa forma);

    // The grid of `colunas` columns: the first seven fixed, the titles given, the rows of a new settlement.
    void criaGrade(int colunas, std::initializer_list<janelas::ColunaGrade> titulos);
    // Once the controls exist: the document and date fields, the typed amounts, the grid's keys and double click.
    void ligaBaixa();
    bool ehTitulo(int row) const;

    // Opens the picker (made with `argumentos` after its owner); however it was closed, its marked rows come over.
    template <class Seletor, class... Argumentos> void selecionaTitulos(const Argumentos &...argumentos)
    {
        Seletor picker(this, m_faces, argumentos...);
        picker.agora = agora;
        ui::execModal(&picker);
        recebeSelecao(*picker.StringGrid);
        picker.FormClose();
    }
    // After new titles came: the date becomes today, the totals are summed, `foco` takes the focus.
    void titulosRecebidos(QWidget *foco);

    // The date typed without Enter, as the user would see it confirmed.
    void formataData();
    // The checks after the window's own (`msg`, the last that failed): the document, the titles, the bank account
    // when there is one; then the totals. The totals (paid, due) when the user goes on.
    std::optional<std::pair<Money, Money>> confereBaixa(QString msg, extrato::ContaBancaria *conta);
    // "Podemos Baixar o Título ?" asked, then the window's checks.
    bool podeBaixar();

    using Celula = std::function<QString(int col)>;
    // The groups of the rows with an amount to settle, joined by "|"; `grupo` gives a row's fields.
    QString tripa(const std::function<QStringList(int row, const Celula &c)> &grupo) const;

    // A key on the grid that the window takes before the typed amounts; true when used.
    virtual bool teclaPropria(QKeyEvent *) { return false; }
    // A title left the grid.
    virtual void linhaExcluida() {}

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    const FormaBaixa m_forma;
    const janelas::Meios m_faces;

private:
    std::unique_ptr<finance::pagamentos::EditorValor> m_editor;
};
} // namespace finance::comum
