/*
 * Moves part or all of one listed payment from its tender to another, through two dialogs. The
 * first lists one tender's payments from the analytic rows, nets change against cash while
 * loading, and opens the second on a double click. The second checks the chosen destination and
 * amount and hands back the amount with two indexes into the destination list. The first then
 * adjusts the tender totals and analytic rows it holds and closes. Its caller reads the outcome
 * through transferido() once the window is gone.
 */
#include "pos/fechamento/frm_FechamentoOp3.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/fontes/FontesPdv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The text in column 3 is itself the selection state: the grid's style draws it as a checkbox, and
// the toggling code compares against it.
const QString Marca = QStringLiteral("OK");

// Amounts written with this format are read back from the cells by moneyOf, so the text has to
// stay parseable, not just presentable.
QString valorFechamento(Money v)
{
    return br::formatFloat(QStringLiteral("###,###,###,##0.00"), v);
}
} // namespace

TfrmFechamentoOp3::TfrmFechamentoOp3(const PagamentosDaFinalizadora &pagamentos, QWidget *parent,
                                     const janelas::MeiosJanela &m)
    : TFormBase(parent, m), Reg_FinAn3(pagamentos.destinos), Reg_FinAn22(pagamentos.analitica),
      preferido(pagamentos.preferido)
{
    setObjectName(QStringLiteral("frmFechamentoOp3"));
    setWindowTitle(QStringLiteral("Confirma Pagamentos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblFinalizadora = new QLabel(this);
    QFont negrito = lblFinalizadora->font();
    negrito.setBold(true);
    lblFinalizadora->setFont(negrito);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(4);
    StringGrid->setRowCount(10);
    janelas::montaTitulos(StringGrid, {{" Nota", 100}, {" Desc_Pagto", 160}, {" Valor", 100}, {"   Seleção", 70}});
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    StringGrid->setToolTip(QStringLiteral("Duplo Click sobre o Lançamento transfere para outra Forma de Pagamento"));
    // Asked for each cell and role. An empty QVariant leaves the cell with the grid's own look,
    // which is what the title row 0 gets.
    StringGrid->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant
    {
        if (row < 1)
            return {};
        if (role == Qt::BackgroundRole)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        if (role == Qt::FontRole && col == 2)
        {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == Qt::TextAlignmentRole && col == 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Rows without an amount get no checkbox, which matches MarcaDesmarca refusing to toggle
        // them.
        if (role == Qt::CheckStateRole && col == 3 && !StringGrid->Cells(2, row).isEmpty())
            return StringGrid->Cells(3, row) == Marca ? Qt::Checked : Qt::Unchecked;
        return {};
    };
    chkParcial = new QCheckBox(QStringLiteral("Habilita Lançamento Parcial na Finalizadora de Origem"), this);
    btcDesmarca = new QPushButton(QStringLiteral("Desmarca Todos"), this);
    btcMarca = new QPushButton(QStringLiteral("Marca Todos"), this);
    btcConfirmaGravacao = new QPushButton(QStringLiteral("Confirma Gravação"), this);
    btcMarca->hide();
    btcConfirmaGravacao->hide();
    Btc2 = new QPushButton(QStringLiteral("Retorna"), this);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(chkParcial);
    botoes->addStretch();
    botoes->addWidget(btcDesmarca);
    botoes->addWidget(btcMarca);
    botoes->addWidget(btcConfirmaGravacao);
    botoes->addWidget(Btc2);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lblFinalizadora);
    raiz->addWidget(new QLabel(QStringLiteral("Duplo Click sobre o Lançamento transfere para outra Forma de Pagamento"),
                               this));
    raiz->addWidget(StringGrid, 1);
    raiz->addLayout(botoes);
    resize(560, 420);

    FormCreate();
    // Lets eventFilter see Enter and Space before the grid handles them.
    StringGrid->installEventFilter(this);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, [this] { StringGridDblClick(); });
    connect(StringGrid, &::StringGrid::celulaClicada, this,
            [this](int col, int row)
            {
                // Clicks in the other columns leave the marks alone, so a row can be picked for
                // transfer without changing the total.
                if (col == 3)
                    MarcaDesmarca(row);
            });
    connect(btcDesmarca, &QPushButton::clicked, this, [this] { btcDesmarcaClick(); });
    connect(Btc2, &QPushButton::clicked, this, [this] { reject(); });
    // Comes last because loading writes to the label and grid built above.
    carrega(pagamentos.finalizadora);
}

// Empty until a transfer has been made. The window also accepts when the inner dialog was
// abandoned, so the caller has to test this value and not the dialog's result code.
std::optional<PagamentoTransferido> TfrmFechamentoOp3::transferido() const
{
    return m_transferido;
}

// Expects the tender name in upper case, since row names are upper-cased before the comparison.
// Example: a DINHEIRO row of 50,00 followed by a TROCO row of 8,00 with the same NOTA is listed as
// 42,00, and the change row becomes zero. For other tenders change rows are skipped without
// effect.
void TfrmFechamentoOp3::carrega(const QString &finalizadora)
{
    lblFinalizadora->setText(finalizadora);
    fontes::limpa(StringGrid, 10);
    m_analitica.clear();
    m_linhas = 0;
    nValTot = Money();
    int dinheiro = -1; // listed row of the last cash payment
    const auto lista = [&](int analitica, const QString &marca)
    {
        const auto &a = Reg_FinAn22[analitica];
        ++m_linhas;
        fontes::garante(StringGrid, m_linhas + 1);
        StringGrid->setRows(m_linhas, {a.NOTA, a.FINALIZADORA, valorFechamento(a.VL_FIN), marca});
        // Grows in step with m_linhas, so grid row r belongs to analytic index m_analitica[r - 1].
        m_analitica << analitica;
        nValTot += a.VL_FIN;
    };
    // Row order matters: change is netted only against the last cash row before it. Rows of other
    // tenders in between do not break that link.
    for (int i = 0; i < Reg_FinAn22.size(); ++i)
    {
        auto &a = Reg_FinAn22[i];
        const QString d = a.FINALIZADORA.toUpper();
        if (d != finalizadora && d != u"TROCO")
            continue;
        if (d == u"TROCO")
        {
            // change of the last cash coupon: the cash payment is listed net; change never becomes a receivable
            if (dinheiro > 0 && Reg_FinAn22[m_analitica[dinheiro - 1]].NOTA == a.NOTA)
            {
                auto &cash = Reg_FinAn22[m_analitica[dinheiro - 1]];
                cash.VL_FIN -= a.VL_FIN;
                nValTot -= a.VL_FIN;
                // With its amount now taken off the cash row, the change is zeroed, so loading
                // again would subtract nothing more.
                a.VL_FIN = Money();
                StringGrid->setCells(2, dinheiro, valorFechamento(cash.VL_FIN));
            }
            // A cash row takes at most one change row. A change row with another NOTA also ends
            // the pairing and keeps its amount.
            dinheiro = -1;
        }
        else if (finalizadora == u"DINHEIRO")
        {
            lista(i, QString());
            dinheiro = m_linhas;
        }
        else
            lista(i, Marca);
    }
    StringGrid->setRow(1);
    StringGrid->setCol(1);
}

// Returning true consumes the key, so it toggles the current row and the grid does nothing else
// with it.
bool TfrmFechamentoOp3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)
        {
            MarcaDesmarca(StringGrid->Row());
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

// Flips the mark and adjusts nValTot by the amount shown in the cell. Unmarking a 30,00 row with a
// total of 100,00 leaves 70,00. The title row and the blank rows below the last payment are
// ignored.
void TfrmFechamentoOp3::MarcaDesmarca(int linha)
{
    if (linha < 1 || linha > m_linhas || StringGrid->Cells(2, linha).isEmpty())
        return;
    const Money v = TFuncGerais::moneyOf(StringGrid->Cells(2, linha));
    const bool marcado = StringGrid->Cells(3, linha) == Marca;
    StringGrid->setCells(3, linha, marcado ? QString() : Marca);
    nValTot += marcado ? -v : v;
}

void TfrmFechamentoOp3::btcDesmarcaClick()
{
    // The mark is tested first because MarcaDesmarca toggles: calling it on an unmarked row would
    // mark it.
    for (int r = 1; r <= m_linhas; ++r)
        if (StringGrid->Cells(3, r) == Marca)
            MarcaDesmarca(r);
}

// Transfers from the current row, whether it is marked or not. Moving 20,00 out of a 50,00 payment
// lowers the origin total by 20,00, raises the destination total by the same, leaves 30,00 in the
// analytic row and adds a 20,00 row with the same NOTA under the destination.
void TfrmFechamentoOp3::StringGridDblClick()
{
    const int linha = StringGrid->Row();
    // Also turns away a cash payment that its change has netted to zero.
    if (linha < 1 || linha > m_linhas || TFuncGerais::moneyOf(StringGrid->Cells(2, linha)) <= Money())
    {
        Mensagem(QStringLiteral("Selecione uma Linha Válida"));
        return;
    }
    const QString nota = StringGrid->Cells(0, linha);

    // Only valor limits what can be moved; the selected total is just displayed.
    TfrmFechamentoOp5 move({.origem = StringGrid->Cells(1, linha),
                            .totalSelecionado = br::formatFloat(QStringLiteral("##,###,###,###0.00"), nValTot.abs()),
                            .valor = StringGrid->Cells(2, linha),
                            .destinos = Reg_FinAn3,
                            .preferido = preferido},
                           this, meios());
    ui::execModal(&move);
    chkParcial->setChecked(false);
    if (const PagamentoMovido movido = move.resultado(); movido.transferiu)
    {
        const Money m = movido.valor;
        const QString destino = Reg_FinAn3[movido.destino].FINALIZADORA;
        Reg_FinAn3[movido.destino].VL_FIN += m;
        // An origin of -1 means no entry was found for that tender, so there is no total to
        // reduce.
        if (movido.origem != -1)
            Reg_FinAn3[movido.origem].VL_FIN -= m;
        // the listed payment is the analytic row it came from
        Reg_FinAn22[m_analitica[linha - 1]].VL_FIN -= m;
        // Appending at the end keeps the indexes stored in m_analitica valid.
        Reg_FinAn22.append({nota, destino, m});
        // Taken after both lists have been adjusted, so the caller receives the new totals and
        // rows together.
        m_transferido = PagamentoTransferido{m, destino, Reg_FinAn3, Reg_FinAn22};
    }
    // The grid still shows the old amount and lacks the new row, so closing here keeps a second
    // transfer from starting on stale figures.
    accept();
}

TfrmFechamentoOp5::TfrmFechamentoOp5(const PagamentoAMover &pagamento, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmFechamentoOp5"));
    setWindowTitle(QStringLiteral("Transfere Valores Recebimento Finalizadoras Parciais"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const auto saida = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    edtOrigem = saida(), edtTotalSelecionado = saida(), edtValorOrigem = saida(), edtValorDestino = saida();
    edtValorTransferir = new QLineEdit(this);
    setMaxLength(edtValorTransferir, 6);
    setMaxLength(edtValorDestino, 20);
    for (QLineEdit *e : {edtTotalSelecionado, edtValorOrigem, edtValorDestino, edtValorTransferir})
        e->setAlignment(Qt::AlignRight);
    cb_Finaliza = new QComboBox(this);
    cb_Finaliza->setMinimumWidth(260);
    btnConfirma = new QPushButton(QStringLiteral("Confirma"), this);
    btnGrava = new QPushButton(QStringLiteral("Grava Alterações"), this);
    btnAbandona = new QPushButton(QStringLiteral("Abandona"), this);

    auto *g = new QGridLayout;
    int r = 0;
    const auto linha = [&](const char *rotulo, QWidget *w)
    {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), r, 0);
        g->addWidget(w, r++, 1);
    };
    linha("Finalizadora Origem", edtOrigem);
    linha("Total Selecionado", edtTotalSelecionado);
    linha("Valor a ser Transferido", edtValorOrigem);
    linha("Finalizadora Destino", cb_Finaliza);
    linha("Valor Finalizadora Destino", edtValorDestino);
    linha("Valor a ser Transferido", edtValorTransferir);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirma);
    botoes->addWidget(btnGrava);
    botoes->addWidget(btnAbandona);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(botoes);
    resize(520, 280);

    FormCreate();
    OnKeyPress(edtValorTransferir, &TFormBase::SoNumerosDecimais);
    connect(cb_Finaliza, &QComboBox::currentIndexChanged, this, [this] { RetornaValor(); });
    connect(btnConfirma, &QPushButton::clicked, this, [this] { Btc2Click(); });
    connect(btnGrava, &QPushButton::clicked, this, [this] { Btc2Click(); });
    connect(btnAbandona, &QPushButton::clicked, this, [this] { btnAbandonaClick(); });

    // filled once the list answers its choice: the destination's value follows it
    edtOrigem->setText(pagamento.origem);
    edtTotalSelecionado->setText(pagamento.totalSelecionado);
    edtValorOrigem->setText(pagamento.valor);
    // Names and combo items are added in the same order, so a combo index is also an index into
    // destinos and into the caller's list.
    for (const auto &d : pagamento.destinos)
    {
        destinos << d.FINALIZADORA;
        cb_Finaliza->addItem(d.FINALIZADORA + QStringLiteral(" | ") + fontes::mascara(d.VL_FIN));
    }
    // Adding the first item to an empty combo selects it, so the choice is cleared to make the
    // operator pick a destination. The signal also empties the destination amount.
    cb_Finaliza->setCurrentIndex(-1);
    edtValorTransferir->setText(pagamento.valor);
    preferido = pagamento.preferido;
}

// The other values count only when transferiu is true: a refused amount stays in nValRecebido.
PagamentoMovido TfrmFechamentoOp5::resultado() const
{
    return {bTransferiu, nValRecebido, nIndiceDestino, nIndiceOrigem};
}

// Takes the amount from the item text: in "CARTAO | 120,00" the separator is at 6, so the text
// from position 9 gives "120,00". With no choice the field is cleared.
void TfrmFechamentoOp5::RetornaValor()
{
    const QString t = cb_Finaliza->currentText();
    const qsizetype p = t.indexOf(QLatin1String(" | "));
    edtValorDestino->setText(p < 0 ? QString() : t.mid(p + 3, 20));
}

// A row proposed by preferido wins. If that function is not set or answers below zero, the first
// name equal after trimming and upper-casing is used, or -1 when none matches.
int TfrmFechamentoOp5::BuscaIndice(const QString &cFin) const
{
    const QString f = cFin.trimmed().toUpper();
    if (preferido)
        if (const int p = preferido(f); p >= 0)
            return p;
    for (int i = 0; i < destinos.size(); ++i)
        if (destinos[i].trimmed().toUpper() == f)
            return i;
    return -1;
}

// Both confirming buttons end here. A failed check returns with the dialog still open, so the
// operator can correct the entry and is asked to confirm again.
void TfrmFechamentoOp5::Btc2Click()
{
    const int i = cb_Finaliza->currentIndex();
    if (i < 0 || i >= destinos.size() || destinos[i].trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Escolha uma Finalizadora Destino"));
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Realocação do Valor ?")))
        return;
    nValRecebido = TFuncGerais::moneyOf(edtValorTransferir->text());
    nValOrigem = TFuncGerais::moneyOf(edtValorOrigem->text());
    if (nValRecebido <= Money())
    {
        Mensagem(QStringLiteral("Valor de Transferência Incorreto"));
        edtValorTransferir->setFocus();
        return;
    }
    if (nValOrigem <= Money())
    {
        Mensagem(QStringLiteral("Valor Origem está Zerado"));
        return;
    }
    // Moving the whole amount is allowed: from 50,00, a transfer of 50,00 passes and 50,01 is
    // refused.
    if (nValRecebido > nValOrigem)
    {
        Mensagem(QStringLiteral("Valor de Transferência Incorreto"));
        return;
    }
    nIndiceDestino = i;
    nIndiceOrigem = BuscaIndice(edtOrigem->text());
    // Set only after every check has passed, since the calling window changes its totals on this
    // flag alone.
    bTransferiu = true;
    accept();
}

// Leaves bTransferiu untouched, so the calling window changes no amount.
void TfrmFechamentoOp5::btnAbandonaClick()
{
    bAbandonou = true;
    reject();
}
