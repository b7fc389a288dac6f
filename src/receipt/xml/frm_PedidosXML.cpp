/*
 * Shows the items of a note beside those of its purchase order and highlights quantities and costs
 * that don't agree. The constructor that takes a Cruzamento first delegates to the plain one,
 * which builds the widgets and installs the cell style, and then fills header and grid. On
 * painting, the draw handler asks cellStyle for colours and font, cellStyle asks Diverge, and
 * Diverge compares the two cells through TextosDivergem. Nothing about the differences is stored,
 * so the marks follow the current cell texts.
 */
#include "receipt/xml/frm_PedidosXML.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

TfrmPedidosXML::TfrmPedidosXML(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    connect(Btc3, &QPushButton::clicked, this, &QWidget::close);
    // Answers per cell and role. An empty answer means no special style, and the draw handler then
    // uses the grid font and black.
    StringGrid->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant
    {
        // The background is settled before the column test so that the striping covers the whole
        // grid, titles included.
        if (role == Qt::BackgroundRole)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        // Columns 3 to 6 hold the quantities and costs; the others have no partner to be compared
        // with.
        if (row < 1 || col < 3 || col > 6)
            return {};
        const bool diverge = Diverge(col, row);
        // Two shades of red tell the sides apart: the brighter one for the order (columns 3 and
        // 5), the darker one for the note (4 and 6).
        if (role == Qt::ForegroundRole)
            return !diverge ? QColor(Qt::black) : (col == 3 || col == 5) ? QColor(218, 0, 0) : QColor(196, 0, 0);
        if (role == Qt::FontRole && diverge)
        {
            QFont f = StringGrid->font();
            f.setBold(true);
            return f;
        }
        return {};
    };
    FormCreate();
}

// Relies on the delegated constructor having created the grid and the fields, since it writes to
// them straight away.
TfrmPedidosXML::TfrmPedidosXML(const Cruzamento &cruzamento, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmPedidosXML(parent, m)
{
    const Cruzamento &c = cruzamento;
    const int itens = int(c.linhas.size());
    ::StringGrid &g = *StringGrid;
    g.setColCount(12);
    g.setFixedCols(2);
    // At least 15 rows, titles included, so a short note still fills the grid: 3 items give 15
    // rows, 20 items give 21. The spare rows stay blank.
    g.setRowCount(qMax(15, itens + 1));
    g.verticalHeader()->setDefaultSectionSize(22);
    janelas::montaTitulos(&g, {{"Id Prod", 58},
                               {" Descrição", 310},
                               {" Ean", 110},
                               {"Qt.Ped.Unid.", 70},
                               {"Qt.NFe.Unid.", 70},
                               {"Custo Ped.", 70},
                               {"Custo NFe", 70},
                               {"Cst", 60},
                               {"Cst Nf", 60},
                               {"% Icms", 58},
                               {"%Icms NF", 68},
                               {"Cód.Fornec.", 120}});
    // Pairs each field with its text. The receipt date and the order's supplier are set separately
    // below.
    const std::pair<QLineEdit *, QString> campos[] = {
        {edt_CnpjFab, c.cnpj},     {edt_Nota, c.nota},         {edt_Serie, c.serie},       {edt_Emissao, c.emissao},
        {edt_RazaoFab, c.razao},   {edt_ChaveNF, c.chave},     {edt_Frete, c.frete},       {edt_Encargos, c.encargos},
        {edt_Desconto, c.desconto}, {edt_vProd, c.vProd},      {edt_TotalNota, c.total}};
    for (const auto &[campo, texto] : campos)
        campo->setText(texto);
    edt_Recebimento->setText(c.recebimento);
    Public_cnpj_for_ped = c.cnpjPedido;
    edt_fornec_pedido->setText(c.cnpjPedido + u' ' + c.razaoPedido);
    for (int r = 1; r <= itens; ++r)
    {
        const QStringList &l = c.linhas[r - 1];
        // Both limits matter: a row with fewer than 12 texts leaves its last cells blank, and
        // surplus texts are ignored.
        for (int col = 0; col < 12 && col < l.size(); ++col)
            g.setCells(col, r, l[col]);
    }
}

TfrmPedidosXML::~TfrmPedidosXML() = default;

// Creates the widgets and then the layout. It has to run before anything touches the fields or the
// grid, whose pointers have no value until here.
void TfrmPedidosXML::setupUi()
{
    setObjectName(QStringLiteral("frmPedidosXML"));
    setWindowTitle(QStringLiteral(" Cruzamento de Pedidos com XML de Entrada"));
    resize(1240, 620);
    // Fields are created disabled because the window just displays; the receipt date is enabled
    // again below.
    const auto campo = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEnabled(false);
        return e;
    };
    edt_CnpjFab = campo("edt_CnpjFab");
    edt_RazaoFab = campo("edt_RazaoFab");
    edt_Nota = campo("edt_Nota");
    edt_Serie = campo("edt_Serie");
    edt_ChaveNF = campo("edt_ChaveNF");
    edt_Emissao = campo("edt_Emissao");
    edt_Recebimento = campo("edt_Recebimento");
    edt_Recebimento->setEnabled(true);
    edt_TotalNota = campo("edt_TotalNota");
    edt_Frete = campo("edt_Frete");
    edt_Encargos = campo("edt_Encargos");
    edt_Desconto = campo("edt_Desconto");
    edt_vProd = campo("edt_vProd");
    edt_fornec_pedido = campo("edt_fornec_pedido");
    // The member has the same name as its class and hides it here, so the type needs the leading
    // ::.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    // Painted from the cell styles below: row colour, and the differing cells bold red.
    StringGrid->setOnDrawCell(
        [this](QPainter &p, int col, int row, const QRect &rect)
        {
            const auto estilo = [&](int role) { return StringGrid->gridModel()->cellStyle(col, row, role); };
            p.fillRect(rect, estilo(Qt::BackgroundRole).value<QColor>());
            // An invalid variant is the style's way of saying "nothing special", so it has to be
            // tested before conversion; converting it directly would give a default font instead
            // of the grid's.
            const QVariant fonte = estilo(Qt::FontRole);
            p.setFont(fonte.isValid() ? fonte.value<QFont>() : StringGrid->font());
            const QVariant cor = estilo(Qt::ForegroundRole);
            p.setPen(cor.isValid() ? cor.value<QColor>() : QColor(Qt::black));
            p.drawText(rect.adjusted(1, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, StringGrid->Cells(col, row));
        });
    Btc3 = new TColorButton(QStringLiteral("Retorna ao XML da NFe"), this);
    Btc3->setObjectName(QStringLiteral("Btc3"));
    Btc3->setMinimumHeight(30);

    auto *cab = new QGridLayout;
    int c = 0;
    // Places a title with its field underneath and moves c on by the span. Each band therefore
    // takes two grid lines (0, 2, 4), and c must go back to 0 before the next band.
    const auto par = [&](int linha, const QString &titulo, QWidget *w, int span = 1)
    {
        cab->addWidget(janelas::rotulo(titulo, this), linha, c, 1, span);
        cab->addWidget(w, linha + 1, c, 1, span);
        c += span;
    };
    par(0, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab);
    par(0, QStringLiteral("Razão Social"), edt_RazaoFab, 3);
    par(0, QStringLiteral("Número Nota"), edt_Nota);
    par(0, QStringLiteral("Série"), edt_Serie);
    par(0, QStringLiteral("Emissão"), edt_Emissao);
    par(0, QStringLiteral("Recebimento"), edt_Recebimento);
    c = 0;
    par(2, QStringLiteral("Chave NFe"), edt_ChaveNF, 3);
    par(2, QStringLiteral("Fornecedor do Pedido"), edt_fornec_pedido, 3);
    par(2, QStringLiteral("Total Nota"), edt_TotalNota);
    par(2, QStringLiteral("Total Produtos"), edt_vProd);
    c = 0;
    par(4, QStringLiteral("Frete"), edt_Frete);
    par(4, QStringLiteral("Encargos"), edt_Encargos);
    par(4, QStringLiteral("Desconto"), edt_Desconto);
    // Eight columns, the width of the first band (1+3+1+1+1+1) and of the second (3+3+1+1).
    for (int col = 0; col < 8; ++col)
        cab->setColumnStretch(col, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addWidget(StringGrid, 1);
    raiz->addLayout(botoes);
}

namespace
{
// A cell as a number in one written form ("12", "12.0000" and "12,0000" give "12"; "-0,50" gives "-0.5"), so two
// cells compare exactly, with no tolerance; empty for anything else (the "Não" and "*" marks).
QString numeroComparavel(const QString &texto)
{
    QString t = texto.trimmed();
    // A comma marks the Brazilian form, where points separate thousands: "1.234,50" becomes
    // "1234.50". Without a comma a point is taken as the decimal mark, so "1.234" stays a little
    // over one.
    if (t.contains(u','))
    {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    QString sinal;
    if (t.startsWith(u'-'))
    {
        sinal = QStringLiteral("-");
        t.remove(0, 1);
    }
    // Needs a digit before the point: "12." is accepted, ".5" and "1e3" are not. The sign was
    // taken off above, so a second one fails here.
    static const QRegularExpression forma(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
    if (!forma.match(t).hasMatch())
        return {};
    // Zeros are cut from the end only after a decimal point; otherwise "100" would turn into "1".
    // "12.0000" goes through "12." to "12".
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // Drops leading zeros but keeps the one before the point and a lone zero: "007" gives "7",
    // "00.5" gives "0.5".
    while (t.size() > 1 && t.startsWith(u'0') && t[1] != u'.')
        t.remove(0, 1);
    // Zero loses its sign, so "-0,00" and "0" compare as equal.
    return t == u"0" ? t : sinal + t;
}
} // namespace

// "12,00" and "12.0000" agree as numbers. If either side isn't a number, the raw texts are
// compared, spaces included; two empty cells agree, which keeps the spare rows unmarked.
bool TfrmPedidosXML::TextosDivergem(const QString &a, const QString &b)
{
    const QString x = numeroComparavel(a), y = numeroComparavel(b);
    if (!x.isEmpty() && !y.isEmpty())
        return x != y;
    return a != b;
}

bool TfrmPedidosXML::Diverge(int col, int row) const
{
    if (row < 1 || col < 3 || col > 6)
        return false;
    // Partners sit side by side: 3 with 4, 5 with 6. The relation works both ways, so both cells
    // of a differing pair are marked.
    const int par = (col == 3 || col == 5) ? col + 1 : col - 1;
    return TextosDivergem(StringGrid->Cells(col, row), StringGrid->Cells(par, row));
}

// Closing through Btc3 also arrives here, because close() sends this event. The shared query is
// closed before the base class handles it.
void TfrmPedidosXML::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
