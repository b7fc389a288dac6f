/*
 * Shows the header and item rows of a supplier note in a dialog whose first five grid columns stay
 * put while the others scroll sideways. The short constructor builds the widgets, and the one
 * taking a Resumo delegates to it before filling fields and cells. The fixed columns are a second
 * table view, m_fixas, which shares the grid's model, so a cell written once shows in both. No
 * layout manages that view: ajustaFixas copies the grid's sizes and scroll position to it when a
 * header section changes or the window is resized or shown.
 */
#include "receipt/resumo/frm_ResumoNF.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

TfrmResumoNF::TfrmResumoNF(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    FormCreate();
    connect(ColorButton1, &QPushButton::clicked, this, &QWidget::close);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
}

TfrmResumoNF::TfrmResumoNF(const Resumo &resumo, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmResumoNF(parent, m)
{
    ::StringGrid &g = *StringGrid;
    g.setColCount(25);
    // At least 15 grid rows are made: linhasGrade 0 gives 15, 40 gives 40. The count includes
    // title row 0, which is why the items below start at row 1 with linhas[0].
    g.setRowCount(qMax(15, resumo.linhasGrade));
    g.verticalHeader()->setDefaultSectionSize(22);
    janelas::montaTitulos(&g, {{" Id Prod", 60},        {" Descrição do Produto", 300}, {"Qt.Emb.", 60},
                               {"Qt.na Emb.", 65},      {" Uniddades", 70},            {"Vl.Total", 70},
                               {"Cst NF", 52},          {"Cst Cad", 52},               {"Cfop NF", 60},
                               {"Cfop Cad", 60},        {"Cust.Unit.", 70},            {"Cust.Anter.", 70},
                               {"Cust.Fisc", 65},       {"Cust.Impo", 70},             {"Venda", 65},
                               {"%Icms NF", 65},        {"%Icms Cad", 65},             {"Base Icms", 65},
                               {"Vl.Icms", 65},         {"Crédito Icms?", 80},         {"NCM NF", 70},
                               {"NCM Cad", 70},         {"Cest NF", 70},               {"Cest Cad", 70},
                               {"CST Pis Cad", 70}});
    edt_Loja->setText(resumo.loja);
    edt_CnpjFab->setText(resumo.cnpj);
    edt_RazaoFab->setText(resumo.razao);
    edt_Nota->setText(resumo.nota);
    edt_Serie->setText(resumo.serie);
    edt_TotalNota->setText(resumo.total);
    for (int r = 1; r <= resumo.linhas.size(); ++r)
    {
        const QStringList &linha = resumo.linhas[r - 1];
        // A list of 3 texts fills columns 0 to 2 and leaves the others untouched; texts past the
        // 25th are ignored.
        for (int c = 0; c < 25 && c < linha.size(); ++c)
            g.setCells(c, r, linha[c]);
    }
}

TfrmResumoNF::~TfrmResumoNF() = default;

void TfrmResumoNF::setupUi()
{
    setObjectName(QStringLiteral("frmResumoNF"));
    setWindowTitle(QStringLiteral("Retorna a Nota de Entrada"));
    // no system buttons: the dialog's own button is the way out
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1100, 520);
    const auto campo = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    edt_Loja = campo();
    edt_Loja->setAlignment(Qt::AlignCenter);
    edt_CnpjFab = campo();
    edt_RazaoFab = campo();
    edt_Nota = campo();
    edt_Serie = campo();
    edt_TotalNota = campo();
    // The leading :: is required because the member StringGrid hides the class of the same name
    // inside this class.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    ColorButton1 = new TColorButton(QStringLiteral("Prossegue com Nota de Entrada"), this);

    auto *cab = new QGridLayout;
    cab->addWidget(edt_Loja, 0, 0, 1, 6);
    // Array order decides the layout column, from Cnpj in 0 to Valor in 4. The titles are char
    // literals with accents, hence fromUtf8 below.
    const std::pair<const char *, QLineEdit *> campos[] = {{"Cnpj Fornecedor", edt_CnpjFab}, {"Razão Social", edt_RazaoFab},
                                                           {"Nota", edt_Nota}, {"Série", edt_Serie},
                                                           {"Valor", edt_TotalNota}};
    int c = 0;
    for (const auto &[titulo, e] : campos)
    {
        cab->addWidget(janelas::rotulo(QString::fromUtf8(titulo), this), 1, c);
        // c advances only here, after the title has used it, so title and field share a column.
        cab->addWidget(e, 2, c++);
    }
    cab->setColumnStretch(1, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addWidget(StringGrid, 1);
    raiz->addWidget(ColorButton1, 0, Qt::AlignRight);

    // the first columns: a second view of the same cells over the grid's left edge, scrolled with it vertically
    m_fixas = new QTableView(StringGrid);
    m_fixas->setModel(StringGrid->model());
    // The overlay takes no focus by click or Tab, so keys keep going to the grid.
    m_fixas->setFocusPolicy(Qt::NoFocus);
    m_fixas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fixas->verticalHeader()->hide();
    m_fixas->setFrameShape(QFrame::NoFrame);
    connect(StringGrid->verticalScrollBar(), &QScrollBar::valueChanged, m_fixas->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ajustaFixas(); });
    connect(StringGrid->verticalHeader(), &QHeaderView::sectionResized, this, [this] { ajustaFixas(); });
}

// Makes the overlay match the grid. It changes only m_fixas, while the sectionResized connections
// listen to the grid's headers, so the resizing done here does not call it again.
void TfrmResumoNF::ajustaFixas()
{
    const int colunas = StringGrid->ColCount();
    int largura = 0;
    for (int c = 0; c < colunas; ++c)
    {
        // Columns 5 and up are hidden on each pass, which also catches columns added since the
        // last one.
        m_fixas->setColumnHidden(c, c >= ColunasFixas);
        if (c < ColunasFixas)
        {
            m_fixas->setColumnWidth(c, StringGrid->columnWidth(c));
            largura += StringGrid->columnWidth(c);
        }
    }
    m_fixas->verticalHeader()->setDefaultSectionSize(StringGrid->verticalHeader()->defaultSectionSize());
    for (int r = 0; r < StringGrid->RowCount(); ++r)
        m_fixas->setRowHeight(r, StringGrid->rowHeight(r));
    const int titulo = StringGrid->horizontalHeader()->height();
    m_fixas->horizontalHeader()->setFixedHeight(titulo);
    const QRect area = StringGrid->viewport()->geometry();
    // The overlay starts one header height above the viewport so that its own titles cover the
    // grid's. With a 24 pixel header and a viewport at top 24, height 400, it gets top 0 and
    // height 424.
    m_fixas->setGeometry(area.left(), area.top() - titulo, largura, area.height() + titulo);
    m_fixas->verticalScrollBar()->setValue(StringGrid->verticalScrollBar()->value());
    m_fixas->raise();
}

void TfrmResumoNF::resizeEvent(QResizeEvent *event)
{
    TFormBase::resizeEvent(event);
    ajustaFixas();
}

// Column widths and rows set by the constructor are final by the first show, so the overlay is
// laid out again here.
void TfrmResumoNF::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    ajustaFixas();
}
