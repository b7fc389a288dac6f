/*
 * Runs the common part of settling several titles: typed amounts, totals, checks and the text sent
 * to the server. A derived window calls criaGrade, creates its other fields and then calls
 * ligaBaixa, which needs them and creates the editor that FormShow dereferences. Keys reach that
 * editor through eventFilter and StringGridKeyPress, and its callback sums the totals again.
 * FormaBaixa supplies the column numbers and limits by which the windows differ.
 */
#include "finance/comum/BaixaTitulos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace finance::comum
{
TBaixaTitulos::TBaixaTitulos(QWidget *parent, const janelas::Meios &m, FormaBaixa forma)
    : TFormBase(parent, m), m_forma(std::move(forma)), m_faces(m)
{
    mostraSoNaPrimeira();
}

TBaixaTitulos::~TBaixaTitulos() = default;

void TBaixaTitulos::criaGrade(int colunas, std::initializer_list<janelas::ColunaGrade> titulos)
{
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(colunas);
    // One row more than the titles, for the headings in row 0.
    StringGrid->setRowCount(m_forma.linhas + 1);
    StringGrid->setFixedCols(7);
    janelas::montaTitulos(StringGrid, titulos);
}

void TBaixaTitulos::ligaBaixa()
{
    OnExit(edtDoc, &TFormBase::RotZer);
    finance::pagamentos::ligaDataBaixa(this, edtDataPagto);
    m_editor =
        std::make_unique<finance::pagamentos::EditorValor>(StringGrid, m_forma.cols.pago, [this] { SomaTitulos(); });
    // The filter sees the grid's keys before the grid does, which lets eventFilter consume them.
    StringGrid->installEventFilter(this);
    connect(StringGrid, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGridDblClick(row); });
}

void TBaixaTitulos::FormShow()
{
    finance::pagamentos::iniciaBaixa(this, *m_editor, cmbLanctos, m_forma.local, *StringGrid, m_forma.linhas);
    SomaTitulos();
}

bool TBaixaTitulos::ehTitulo(int row) const
{
    return finance::pagamentos::ehTituloBaixa(*StringGrid, row);
}

void TBaixaTitulos::titulosRecebidos(QWidget *foco)
{
    edtDataPagto->setText(br::formatDate(agora().date()));
    SomaTitulos();
    foco->setFocus();
}

void TBaixaTitulos::SomaTitulos()
{
    finance::pagamentos::mostraTotais(*StringGrid, m_forma.cols, edtTotal, edtDevido);
}

// Rows whose key in column 1 is shorter than chaveDigitavel take no typing; with the default of 2,
// a blank or one-character key is refused.
bool TBaixaTitulos::StringGridKeyPress(QChar k)
{
    const int row = StringGrid->Row();
    if (row < 1 || StringGrid->Cells(1, row).trimmed().size() < m_forma.chaveDigitavel)
        return false;
    if (m_forma.categoriaNaGrade && StringGrid->Col() == m_forma.cols.categoria)
    {
        // Enter is accepted silently; any other key brings up the hint. Both count as used, so the
        // category never reaches the editor.
        if (k != QChar(13))
            Mensagem(QStringLiteral("Campo só Alterável através de Consulta, pressione F2"), QStringLiteral("Despesa"));
        return true;
    }
    return m_editor->tecla(k);
}

bool TBaixaTitulos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        auto *e = static_cast<QKeyEvent *>(event);
        if (teclaPropria(e))
            return true;
        const QChar k = finance::pagamentos::EditorValor::teclaDe(e);
        const int col = StringGrid->Col();
        // The event is consumed even when StringGridKeyPress refuses the key, so the grid's own
        // handling never sees it in these columns.
        if (!k.isNull() && (col == m_forma.cols.pago || (m_forma.categoriaNaGrade && col == m_forma.cols.categoria)))
        {
            StringGridKeyPress(k);
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TBaixaTitulos::StringGridDblClick(int row)
{
    if (finance::pagamentos::excluiLinha(*this, *StringGrid, row))
        linhaExcluida();
}

void TBaixaTitulos::formataData()
{
    edtDataPagto->setText(TFuncGerais::Verifica_FormataData(edtDataPagto->text()));
}

// Each check may replace msg, so the user sees the last failure. An empty result means stop,
// whether through a failed check or the user's choice.
std::optional<std::pair<Money, Money>> TBaixaTitulos::confereBaixa(QString msg, extrato::ContaBancaria *conta)
{
    msg = finance::pagamentos::checaBaixa(edtDoc, *StringGrid, m_forma.cols, m_forma.semCategoria, msg);
    if (conta)
    {
        // No value means the check itself could not be completed, which ends here without a
        // further message; false means the account is not registered.
        const std::optional<bool> cadastrada = conta->confere();
        if (!cadastrada)
            return std::nullopt;
        if (!*cadastrada)
            msg = QStringLiteral("Banco/Agência/Conta não Cadastrados");
    }
    if (!finance::pagamentos::semFalhas(this, msg))
        return std::nullopt;
    // Refreshes the displayed totals before the user is asked about them.
    SomaTitulos();
    return finance::pagamentos::confereTotais(this, *StringGrid, m_forma.cols);
}

// Valida runs only after a yes.
bool TBaixaTitulos::podeBaixar()
{
    return Confirma(QStringLiteral("Podemos Baixar o Título ?")) && Valida();
}

QString TBaixaTitulos::tripa(const std::function<QStringList(int row, const Celula &c)> &grupo) const
{
    QStringList campos;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // a "|" typed in a cell would split its group
        const Celula c = [this, r](int col) { return TFuncGerais::campoTripa(StringGrid->Cells(col, r).trimmed()); };
        // Rows without an amount to settle are left out.
        if (c(m_forma.cols.pago).isEmpty())
            continue;
        campos << grupo(r, c);
    }
    // Fields and rows share one separator: rows (A, B) and (C, D) give "A|B|C|D". Each group
    // therefore needs the same number of fields, or the row boundaries are lost.
    return campos.join(u'|');
}

void TBaixaTitulos::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// Releases the shared query however the window is closed.
void TBaixaTitulos::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
} // namespace finance::comum
