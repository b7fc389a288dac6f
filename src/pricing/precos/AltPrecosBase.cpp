/*
 * Gives the price editors a grid in which only the sale price cell can be current, and the write
 * of the changed prices. Keys pressed in the grid reach teclaGrade through eventFilter: digits
 * build the price, and Enter has the derived window recompute the row and then moves down.
 * PublicLinha and PublicEntrada carry the typing state from one key to the next. For saving, a
 * derived window collects the changed rows with linhasAlteradas, builds the record and hands it to
 * grava, which reports the outcome and sets the buttons.
 */
#include "pricing/precos/AltPrecosBase.h"

#include "catalog/dados/LeituraProduto.h"
#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/PrecosSql.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

using namespace precos;

TAltPrecosBase::TAltPrecosBase(Editor editor, int colunas, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), m_editor(editor)
{
    // The member has the same name as its class, so inside this class the type must be written
    // with the leading ::.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(colunas);
    // the id and the description stay on the left; the one-price window keeps the id only
    StringGrid->setFixedCols(editor == Editor::Iguais ? 1 : 2);
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TFuncGerais::DesenhaGrid(*StringGrid);
    Btc1 = new TColorButton(QStringLiteral("Carrega Itens p/ Alteração "), this);
    Btc2 = new TColorButton(QStringLiteral("Grava Preços no Banco de Dados"), this);
    Btc3 = new TColorButton(QStringLiteral("Retorna"), this);
    for (auto *b : {Btc1, Btc2, Btc3})
        b->setMinimumHeight(30);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde, por Favor..."), this);
    lbl_Aguarde->setVisible(false);
    StringGrid->installEventFilter(this);
    // Keeps the current cell in the price column. A move to another column sets the index again,
    // which fires this handler a second time with ColVenda, and only that second pass records the
    // row.
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &) {
                if (!atual.isValid())
                    return;
                // only the price cell of a data row is selected
                if (atual.column() != ColVenda)
                {
                    StringGrid->setCurrentIndex(StringGrid->model()->index(atual.row(), ColVenda));
                    return;
                }
                PublicLinha = ::StringGrid::linhaDe(atual);
            });
    connect(Btc3, &QPushButton::clicked, this, &TAltPrecosBase::Btc3Click);
}

void TAltPrecosBase::montaGrade(const QStringList &titulos, int linhas)
{
    TFuncGerais::LimpaGrid(*StringGrid, linhas);
    // Bounded by both the titles and the columns, so a window with fewer columns simply drops the
    // last titles.
    for (int c = 0; c < titulos.size() && c < StringGrid->ColCount(); ++c)
    {
        StringGrid->setCells(c, 0, titulos[c]);
        StringGrid->setColWidth(c, c == ColDescricao ? 260 : c == ColLoja ? 160 : c >= ColPerc1 && c <= ColPerc3 ? 115 : 95);
    }
}

void TAltPrecosBase::entraLinha(int row)
{
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    // The titles are grid row 0 but not a row of the model, so grid row 1 is model row 0.
    // PublicLinha is also set by hand because Qt sends no currentChanged when the cell is already
    // the current one.
    StringGrid->setCurrentIndex(StringGrid->model()->index(row - 1, ColVenda));
    PublicLinha = row;
}

// Before a row is entered, a key normally just enters one and is used up. Afterwards Enter closes
// the price of the current row, and other keys with text are offered to digita as typing.
void TAltPrecosBase::teclaGrade(int key, const QString &texto)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QChar c = texto.isEmpty() ? QChar() : texto.at(0);
    const bool tecladoPreco = c.isDigit() || c == u',' || c == u'.' || key == Qt::Key_Backspace;
    // The row after the current one, held to the last row; the qMax below keeps it off the titles.
    const int proxima = qMin(StringGrid->Row() + 1, StringGrid->RowCount() - 1);
    if (PublicLinha == 0 && !(tecladoPreco && aceitaSemLinha(c)))
    {
        entraLinha(qMax(1, proxima));
        return;
    }
    // Only a price key allowed by aceitaSemLinha gets here with no row entered. It enters the
    // current row and then goes on below, so the first digit typed is not lost.
    if (PublicLinha == 0)
        entraLinha(qMax(1, StringGrid->Row()));
    const int row = PublicLinha;
    if (enter)
    {
        const bool ultima = row == StringGrid->RowCount() - 1;
        // The percentages are computed from the price as typed, before the cell is rewritten in
        // the sale price format.
        recalcula(row);
        if (reformata())
            StringGrid->setCells(ColVenda, row, venda(numero(StringGrid->Cells(ColVenda, row))));
        // The next digit starts a new price instead of adding to the one just closed.
        PublicEntrada = true;
        if (ultima)
            enterNaUltima();
        else
            entraLinha(row + 1);
        return;
    }
    QString preco = StringGrid->Cells(ColVenda, row);
    // Backspace is passed on as '\b' whatever text the key event carries. Keys without text, such
    // as Shift, give a null character and are dropped.
    const QChar tecla = key == Qt::Key_Backspace ? QChar(u'\b') : c;
    if (tecla.isNull())
        return;
    if (digita(preco, tecla, PublicEntrada))
        StringGrid->setCells(ColVenda, row, preco);
}

// Movement between rows and Tab stay with the grid. Other keys end here, so the grid never applies
// its own handling to them, and Left and Right do not move the cell.
bool TAltPrecosBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (k->key())
        {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
            return TFormBase::eventFilter(watched, event);
        default:
            teclaGrade(k->key(), k->text());
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

// Rows without an id are padding and never count as changed. The comparison is on numbers, so 10,5
// against 10,50 is no change.
bool TAltPrecosBase::alterada(int row, const QString &armazenado) const
{
    if (StringGrid->Cells(ColId, row).trimmed().isEmpty())
        return false;
    return numero(StringGrid->Cells(ColVenda, row)) != numero(armazenado);
}

void TAltPrecosBase::fiscais(int row, const QStringList &v)
{
    using N = PrecosSql::CampoNota;
    using L = PrecosSql::CampoLoja;
    // The same index must find the same field in a note item and in a store row. If the two enums
    // drift apart at these points, the build stops instead of filling wrong columns.
    static_assert(int(N::NVbc) == int(L::LVbc) && int(N::NCredIcms) == int(L::LCredIcms) &&
                  int(N::NCuf) == int(L::LCuf) && int(N::NCstPis) == int(L::LCstPis));
    const struct
    {
        int col;
        int campo;
    } mapa[] = {{ColVbc, N::NVbc},       {ColRedBcNf, N::NRedBc},   {ColIcmsNf, N::NPicms},  {ColFecpNf, N::NFecp},
                {ColQtd, N::NQtd},       {ColVlIcms, N::NVicms},    {ColVlProd, N::NVprod},  {ColRedBcCd, N::NRedBcCd},
                {ColIcmsCd, N::NIcmsCd}, {ColFecpCd, N::NFecpCd},   {ColCstNf, N::NCst},     {ColCfopNf, N::NCfop},
                {ColCstCd, N::NCstCd},   {ColCfopCd, N::NCfopCd},   {ColCredito, N::NCredIcms}, {ColCrtNf, N::NCrt}};
    // amounts and rates (up to column 18) as the user reads numbers; the codes as stored
    for (const auto &m : mapa)
        StringGrid->setCells(m.col, row,
                             m.col <= ColFecpCd ? catalog::leitura::curtoDoBanco(v.value(m.campo)) : v.value(m.campo));
    const QString uf = v.value(N::NCuf);
    StringGrid->setCells(ColUfNf, row, uf.isEmpty() ? QString() : TFuncGerais::RetornaSigla(uf));
    // An empty code is kept blank, as toInt() would make it 0 and look up that code instead.
    const QString cstPis = v.value(N::NCstPis);
    StringGrid->setCells(ColCstPis, row, cstPis.isEmpty() ? QString() : TFuncGerais::Cst_Pis(cstPis.toInt()));
}

QList<int> TAltPrecosBase::linhasAlteradas(int armazenado) const
{
    QList<int> linhas;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (alterada(row, StringGrid->Cells(armazenado, row)))
            linhas << row;
    return linhas;
}

// Connects, writes and reports. Every way out hides the waiting label first, and false means the
// caller must not go on as if the prices were saved.
bool TAltPrecosBase::grava(const Gravacao &g, int contagem)
{
    lbl_Aguarde->setVisible(true);
    if (!janelas::conecta(this))
    {
        lbl_Aguarde->setVisible(false);
        Mensagem(textoFalha(1), tituloFalha(1));
        return false;
    }
    // the step that failed words the message and the log's place
    const auto falha = [this](const db::DbError &e) -> janelas::Falha
    {
        lbl_Aguarde->setVisible(false);
        // A FalhaGravacao carries the step it failed in; any other database error is reported as
        // step 1, the same as a failed connection.
        const auto *f = dynamic_cast<const FalhaGravacao *>(&e);
        const int passo = f ? f->passo : 1;
        return {.local = tagFalha(m_editor, passo), .texto = textoFalha(passo), .titulo = tituloFalha(passo)};
    };
    try
    {
        if (!janelas::passoBancoPorErro(this, falha,
                                        [&] {
                                            gravaPrecos(meios().banco.conexao(), m_editor, g, sessao().idUsuario,
                                                        relogio::hoje(), relogio::hora());
                                        }))
            return false;
    }
    catch (const PrecosMudaram &m)
    {
        // nothing written: the user loads the prices again and redoes the change
        lbl_Aguarde->setVisible(false);
        Mensagem(m.texto, TituloAlteracao);
        Btc1->setEnabled(true);
        return false;
    }
    lbl_Aguarde->setVisible(false);
    Mensagem(QStringLiteral("Preços Alterados de ") + QString::number(contagem) + QStringLiteral(" Produtos"),
             QStringLiteral("Alteração de Preços NF Entrada"));
    // Saving stays disabled until the window enables it again, so the same change is not written
    // twice.
    Btc1->setEnabled(false);
    Btc2->setEnabled(false);
    Btc3->setEnabled(true);
    return true;
}

void TAltPrecosBase::Btc3Click()
{
    close();
}
