/*
 * Lists the items of a note with their costs, sale price and percentages, and lets the price
 * column be edited in place. The grid cells are the working data: percentuais parses costs and
 * price from a row's text and writes the three percentages back, and venda returns the price text
 * to the caller. Header widgets, the grid and the PublicLinha and PublicEntrada state come from
 * TCabecalhoNota. A typed key goes through teclaGrade, whose callback warns about a negative
 * markup and refreshes the row.
 */
#include "receipt/xml/frm_NotaVePrecos.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "receipt/xml/Conferencia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace receipt::xml;

TfrmNotaVePrecos::TfrmNotaVePrecos(QWidget *parent, const janelas::MeiosJanela &m)
    : TCabecalhoNota({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado")}, parent, m)
{
    // Creates Btc2, so it has to run before the connect below.
    setupUi();
    connect(Btc2, &QPushButton::clicked, this, &TfrmNotaVePrecos::Btc2Click);
    OnKeyPress(StringGrid, &TfrmNotaVePrecos::StringGridKeyPress);
    OnKeyDown(StringGrid, &TfrmNotaVePrecos::StringGridKeyDown);
    FormCreate();
}

TfrmNotaVePrecos::TfrmNotaVePrecos(const TCabecalhoNota &conferencia, const Itens &itens, QWidget *parent,
                                   const janelas::MeiosJanela &m)
    : TfrmNotaVePrecos(parent, m)
{
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmb_Loja->addItem(sessao().lojasRede[i]);
    // The store is chosen by its name, not by position, so the names have to be in the combo box
    // before this line.
    cmb_Loja->setCurrentText(itens.loja);
    copiaTextos(conferencia);
    edt_Serie->setText(itens.serie);
    edt_Modelo->setText(itens.modelo);
    cmb_Regime->setCurrentIndex(itens.crt == u"3" ? 2 : 1);
    cmb_Pg->setCurrentIndex(0);
    const int n = int(itens.linhas.size());
    // The grid was built with no item rows in setupUi; this call sizes it for the note before the
    // cells are written.
    montaGrade(n);
    for (int r = 1; r <= n; ++r)
    {
        const QStringList &l = itens.linhas[r - 1];
        // Each row list is indexed by grid column, so the price sits at position 7 even though
        // positions 5, 6 and 9 are skipped as calculated columns. value() gives an empty text
        // where a list is too short.
        for (const int col : {cId, cDescricao, cCusto, cQtd, cCustoImp, cVenda, cValidade, cCustoOper})
            StringGrid->setCells(col, r, l.value(col));
        // Must follow the loop above, because it reads the cost, price and operating cost cells
        // just written.
        percentuais(r, QStringLiteral("    "));
    }
}

TfrmNotaVePrecos::~TfrmNotaVePrecos() = default;

// Rows count from 1 for items; row 0 would return the column title.
QString TfrmNotaVePrecos::venda(int row) const
{
    return StringGrid->Cells(cVenda, row);
}

void TfrmNotaVePrecos::setupUi()
{
    setObjectName(QStringLiteral("frmNotaVePrecos"));
    setWindowTitle(QStringLiteral(" Itens NFe e Respectivos % Markup"));
    resize(1260, 640);
    edt_Recebimento->setEnabled(false);
    cmb_Pg->setEnabled(false);
    Btc2 = new TColorButton(QStringLiteral("Retorna"), this);
    Btc2->setObjectName(QStringLiteral("Btc2"));
    Btc2->setMinimumHeight(30);
    montaGrade(0);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Btc2);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaCabecalho());
    raiz->addWidget(StringGrid, 1);
    raiz->addLayout(botoes);
}

void TfrmNotaVePrecos::montaGrade(int itens)
{
    StringGrid->setColCount(NumColunas);
    StringGrid->setRowCount(itens + 1);
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    // The titles have to stay in the order of the Coluna enum, since the cells are addressed
    // through its values.
    janelas::montaTitulos(StringGrid, {{" Id Prod", 58},
                                       {"  Descrição do Produto", 400},
                                       {" Custo Unit.", 80},
                                       {" Qtde.Unid.", 80},
                                       {" Custo c/Imp", 80},
                                       {" % Impos.+ Oper.", 90},
                                       {" Markup Impo.", 90},
                                       {" Venda", 80},
                                       {" Validade", 80},
                                       {" % Margem c/Imp.", 98},
                                       {" % Cus.Oper.", 80}});
}

void TfrmNotaVePrecos::percentuais(int row, const QString &margem)
{
    // Parses the cell text on each call, so the percentages follow what the grid shows at that
    // moment.
    const auto v = [&](int col) { return TFuncGerais::moneyOf(StringGrid->Cells(col, row)); };
    const Margens m = margens(v(cCustoImp), v(cVenda), v(cCustoOper));
    StringGrid->setCells(cMarkupOper, row, margem + textoPercentual(m.markupOperacao));
    StringGrid->setCells(cMarkup, row, margem + textoPercentual(m.markup));
    StringGrid->setCells(cMargem, row, margem + textoPercentual(m.margem));
}

void TfrmNotaVePrecos::FormShow()
{
    PublicEntrada = false;
}

void TfrmNotaVePrecos::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmNotaVePrecos::FormClose()
{
}

void TfrmNotaVePrecos::Btc2Click()
{
    close();
}

void TfrmNotaVePrecos::StringGridSelectCell(int col, int row)
{
    // Columns 8 to 10 cannot hold the selection, which is sent back to the price column of the
    // same row. The model does not count the title row, so grid row 3 is model row 2.
    if (col > cVenda)
    {
        StringGrid->setCurrentIndex(StringGrid->model()->index(row - 1, cVenda));
        return;
    }
    // Moving to another row clears the entry flag; moving within the same row keeps it.
    if (row != PublicLinha)
        PublicEntrada = false;
    PublicLinha = row;
}

void TfrmNotaVePrecos::StringGridKeyPress(QObject *, QChar &Key)
{
    // Key is a reference, so the character is copied before it is cleared; teclaGrade then gets
    // the real key while the caller sees none.
    const QChar tecla = Key;
    Key = QChar(0);
    teclaGrade(tecla, cVenda,
               [this](int row)
               {
                   // This markup is worked out with a zero operating cost and serves just the
                   // warning, which does not reject the price. percentuais then recalculates the
                   // row with its own operating cost.
                   const Margens m = margens(TFuncGerais::moneyOf(StringGrid->Cells(cCustoImp, row)),
                                             TFuncGerais::moneyOf(StringGrid->Cells(cVenda, row)), Money());
                   if (m.markup < Money())
                       Mensagem(QStringLiteral("ATENÇÃO: Markup Negativo"));
                   percentuais(row);
               });
}

void TfrmNotaVePrecos::StringGridKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if ((Key != Qt::Key_Up && Key != Qt::Key_Down) || StringGrid->RowCount() < 2)
        return;
    // PublicLinha may still be 0 before a row is chosen, which would point at the titles; the
    // first item is used instead.
    const int row = qMax(1, PublicLinha);
    const Margens m = margens(TFuncGerais::moneyOf(StringGrid->Cells(cCustoImp, row)),
                              TFuncGerais::moneyOf(StringGrid->Cells(cVenda, row)), Money());
    if (m.markup < Money())
        Mensagem(QStringLiteral("ATENÇÃO: Markup Negativo"));
    // Just the cMarkup column is rewritten here; the other two percentages keep what percentuais
    // last wrote.
    StringGrid->setCells(cMarkup, row, textoPercentual(m.markup));
}
