/*
 * Runs the bulk standardisation windows, one class serving the variants chosen by m_padrao. A
 * look-up by category, manufacturer or description fills the grid through carregaProdutos; marca
 * then writes OK in the selection column, and that cell text is the whole selection state, read by
 * painting, counting and GeraTripa. Btc2Click checks the input, has GeraTripa join the ticked rows
 * into one bar-separated text and hands it to the database. Columns are laid out in montaGrade, so
 * colSeleciona, the delegate, GeraTripa and the order of the fields read must change together with
 * it.
 */
#include "catalog/padroniza/PadronizaBase.h"

#include "catalog/inclusao/ChaveFamilia.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/FormPadrao.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using padroniza::Filtro;
using padroniza::Padrao;

namespace
{
// Smallest row count of the grid, title row included, so a short list still fills the window with
// empty rows.
constexpr int LinhasGradePadronizaBase = 16;
const QString PerguntaIncluir = QStringLiteral("Podemos Incluir os Itens da Categoria na Grade ?");

// Only the complement cell of a listed product is typed into; what is typed is kept in upper case.
class ComplementoDelegate : public QStyledItemDelegate
{
public:
    // The grid's current delegate is taken here, before setItemDelegate puts this one in its
    // place; asking the grid later would return this object and paint would call itself without
    // end.
    ComplementoDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid), m_pintor(grid->itemDelegate()) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_pintor->paint(painter, option, index);  // the grid's own cell painting
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Returning no editor is what keeps the other cells read-only, since the grid as a whole
        // is editable in this window. Rows without an id are filler and take no text either.
        if (index.column() != 6 || m_grid->Cells(0, ::StringGrid::linhaDe(index)).trimmed().isEmpty())
            return nullptr;
        auto *e = new QLineEdit(parent);
        // The same 50 characters are the limit of the full description in GeraTripa, where the
        // complement comes last and is therefore the part cut when the whole is too long.
        TFormBase::setMaxLength(e, 50);
        return e;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The cast holds because createEditor makes no editor other than a QLineEdit.
        model->setData(index, static_cast<QLineEdit *>(editor)->text().toUpper(), Qt::EditRole);
    }

private:
    StringGrid *m_grid;
    QAbstractItemDelegate *m_pintor;
};

TColorButton *botaoCor(const QString &texto, QWidget *parent)
{
    auto *b = new TColorButton(texto, parent);
    b->setMinimumHeight(30);
    return b;
}

QLineEdit *somenteLeitura(int maximo, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    TFormBase::setMaxLength(e, maximo);
    return e;
}
} // namespace

// m_padrao is set before setupUi, which decides by it which widgets exist. The connections come
// after, and the buttons found only in some variants are tested for null first.
TPadronizaBase::TPadronizaBase(Padrao padrao, const QString &titulo, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), m_padrao(padrao)
{
    mostraSoNaPrimeira();
    setupUi(titulo);
    FormCreate();
    connect(btcConsCat, &QPushButton::clicked, this, &TPadronizaBase::btcConsCatClick);
    connect(btcConsDesc, &QPushButton::clicked, this, &TPadronizaBase::btcConsDescClick);
    connect(Btc2, &QPushButton::clicked, this, &TPadronizaBase::Btc2Click);
    if (BtcRecarrega && m_padrao != Padrao::Complemento)
        connect(BtcRecarrega, &QPushButton::clicked, this, &TPadronizaBase::BtcRecarregaClick);
    if (ColorButton1)
        connect(ColorButton1, &QPushButton::clicked, this, &TPadronizaBase::ColorButton1Click);
    // A click outside the selection column changes nothing; clicks on the title row or on filler
    // rows are turned away inside marca.
    connect(StringGrid, &::StringGrid::celulaClicada, this, [this](int col, int row) {
        if (col == colSeleciona())
            marca(row);
    });
    // The filter sees Enter and Space before the grid does. In the complement window the grid
    // opens an editor on any key, so without it Space would start typing instead of ticking.
    StringGrid->installEventFilter(this);
}

// Place of the Seleciona column in the lists of montaGrade. It differs because the quantity column
// pushes it to 5 and the complement layout to 7; a column added before it there must be counted
// here too.
int TPadronizaBase::colSeleciona() const
{
    switch (m_padrao)
    {
    case Padrao::Gramatura:
        return 5;
    case Padrao::Complemento:
        return 7;
    default:
        return 4;
    }
}

// Builds the common widgets and those of the variant. Fields that a variant does not create keep
// their null from the header, so code shared by the variants must test the pointer or m_padrao
// before using them.
void TPadronizaBase::setupUi(const QString &titulo)
{
    setWindowTitle(titulo);
    resize(m_padrao == Padrao::Complemento ? 1260 : 900, 620);
    auto *principal = new QVBoxLayout(this);
    auto *painel = new QGridLayout;
    principal->addLayout(painel);

    const bool marcas = m_padrao == Padrao::Marca;
    btcConsCat = botaoCor(marcas ? QStringLiteral("Consulta Fabricantes") : QStringLiteral("Consulta Categorias"), this);
    btcConsDesc = botaoCor(QStringLiteral("Consulta p/Descrição"), this);
    edtDesc = new QLineEdit(this);
    setMaxLength(edtDesc, 35);
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the position is saved and put back, letting the
    // user correct the middle of the text.
    connect(edtDesc, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edtDesc->cursorPosition();
        edtDesc->setText(t.toUpper());
        edtDesc->setCursorPosition(pos);
    });
    // These two stand for whichever pair was created, manufacturer or category, so that one set of
    // layout lines places both.
    QLineEdit *valor1;
    QLineEdit *valor2;
    if (marcas)
    {
        valor1 = edtCnpj = somenteLeitura(40, this);
        valor2 = edtRazao = somenteLeitura(40, this);
    }
    else
    {
        valor1 = edtCategoria = somenteLeitura(11, this);
        valor2 = edtDescCategoria = somenteLeitura(40, this);
    }
    painel->addWidget(btcConsCat, 0, 0);
    painel->addWidget(valor1, 0, 1);
    painel->addWidget(valor2, 0, 2, 1, 2);
    painel->addWidget(btcConsDesc, 1, 0);
    painel->addWidget(edtDesc, 1, 1, 1, 3);

    if (m_padrao == Padrao::Nome || m_padrao == Padrao::Marca || m_padrao == Padrao::Gramatura ||
        m_padrao == Padrao::Complemento)
    {
        BtcRecarrega = botaoCor(marcas ? QStringLiteral("Recarrega Marcas dos Produtos")
                                       : QStringLiteral("Recarrega Identificação dos Produtos"),
                                this);
    }
    if (m_padrao == Padrao::Nome || m_padrao == Padrao::Marca || m_padrao == Padrao::Gramatura)
    {
        lbl_IdentProduto = new QLabel(m_padrao == Padrao::Nome    ? QStringLiteral("Identificação do Produto")
                                      : m_padrao == Padrao::Marca ? QStringLiteral("Marca do Produto")
                                                                  : QStringLiteral("Gramatura e Qtde."),
                                      this);
        Cb_IdentProd = new QComboBox(this);
        Cb_IdentProd->setMinimumWidth(320);
        painel->addWidget(lbl_IdentProduto, 2, 0);
        painel->addWidget(Cb_IdentProd, 2, 1, 1, 2);
        if (m_padrao == Padrao::Gramatura)
        {
            edt_QtdUnidade = new QLineEdit(this);
            setMaxLength(edt_QtdUnidade, 8);
            painel->addWidget(edt_QtdUnidade, 2, 3);
        }
        painel->addWidget(BtcRecarrega, 3, 1);
    }
    if (m_padrao == Padrao::Categoria)
    {
        ColorButton1 = botaoCor(QStringLiteral("Nova Categoria"), this);
        edtCat = somenteLeitura(11, this);
        edtDescCat = somenteLeitura(40, this);
        painel->addWidget(ColorButton1, 2, 0);
        painel->addWidget(edtCat, 2, 1);
        painel->addWidget(edtDescCat, 2, 2, 1, 2);
    }
    if (m_padrao == Padrao::Complemento)
    {
        lblComplemento = new QLabel(QStringLiteral("Só Itens c/Descrição, Marca e Gramatura padrão serão Gravados"), this);
        painel->addWidget(lblComplemento, 2, 0, 1, 3);
        BtcRecarrega->setVisible(false);
    }
    painel->setColumnStretch(2, 1);

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    if (m_padrao == Padrao::Complemento)
    {
        // The editable flag opens the whole grid; ComplementoDelegate then narrows typing down to
        // the complement cell.
        StringGrid->setEditable(true);
        StringGrid->setItemDelegate(new ComplementoDelegate(StringGrid));
        StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    }
    principal->addWidget(StringGrid, 1);
    lblMarcar = new QLabel(QStringLiteral("Para Marcar ou Desmarcar um Item pressione ENTER ou Espaço. Use as Setas"), this);
    Btc2 = botaoCor(QStringLiteral("Grava no Banco"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblMarcar, 1);
    rodape->addWidget(Btc2);
    principal->addLayout(rodape);
    // From here the cells are drawn by desenhaCelula, which is how the text OK appears as a check
    // box.
    StringGrid->setOnDrawCell(
        [this](QPainter &p, int col, int row, const QRect &rect) { desenhaCelula(p, col, row, rect); });
    montaGrade();
}

// Sets titles, widths and column count for the variant and empties the rows. It runs at
// construction and again in FormShow, so products and ticks from an earlier showing are dropped.
void TPadronizaBase::montaGrade()
{
    struct Coluna
    {
        const char *titulo;
        int largura;
    };
    QList<Coluna> colunas;
    switch (m_padrao)
    {
    case Padrao::Nome:
        colunas = {{" Id", 80}, {" Descrição", 300}, {" Id Padrão", 90}, {" Desc.Prod.Padrão", 200}, {" Seleciona", 70}};
        break;
    case Padrao::Marca:
        colunas = {{" Id", 80}, {" Descrição", 300}, {" Id Padrão", 90}, {" Marca Padrão", 200}, {" Seleciona", 70}};
        break;
    case Padrao::Gramatura:
        colunas = {{" Id", 80},          {" Descrição", 300},  {" Id Padrão", 90},
                   {" Unidade Padrão", 200}, {" Qtdade.", 70}, {" Seleciona", 70}};
        break;
    case Padrao::Categoria:
        colunas = {{" Id", 80}, {" Descrição", 300}, {" Categoria", 90}, {" Desc.Categoria", 200}, {" Seleciona", 70}};
        break;
    case Padrao::Complemento:
        // The last three columns hold the ids of the standard description, brand and unit.
        // GeraTripa reads them by position as 8, 9 and 10 and skips a row where one of them is
        // empty.
        colunas = {{" Id", 80},          {" Descrição", 300}, {" Desc.Prod.Padrão", 180}, {" Desc.Marca", 180},
                   {" Unid", 70},        {" Qtde", 70},       {" Complemento", 200},      {" Seleciona", 70},
                   {" Id Desc", 70},     {" Id Marca", 70},   {" Id Unid", 70}};
        break;
    }
    StringGrid->setColCount(int(colunas.size()));
    // The fixed columns are the product data. In the complement window they stop at 6, which
    // leaves the complement cell free to be edited.
    StringGrid->setFixedCols(m_padrao == Padrao::Complemento ? 6 : 4);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGradePadronizaBase);
    for (int c = 0; c < colunas.size(); ++c)
    {
        // The titles are plain char text with accented letters, so they are decoded as UTF-8
        // explicitly.
        StringGrid->setCells(c, 0, QString::fromUtf8(colunas[c].titulo));
        StringGrid->setColWidth(c, colunas[c].largura);
    }
}

// Draws the background first, then either the check box or the text. The title row of the
// selection column goes on to the text branch, so its heading is still written.
void TPadronizaBase::desenhaCelula(QPainter &painter, int col, int row, const QRect &rect)
{
    painter.fillRect(rect, row % 2 == 1 ? QColor(220, 238, 239) : QColor(200, 228, 230));
    const bool temId = !StringGrid->Cells(0, row).trimmed().isEmpty();
    if (row > 0 && col == colSeleciona())
    {
        // A filler row gets the background but no box, matching marca, which refuses to tick it.
        if (!temId)
            return;
        QStyleOptionButton box;
        // The box is at most 16 pixels and leaves 4 pixels of the row height free: a row 24 high
        // gives 16, one 18 high gives 14. It is then centred in the cell.
        const int lado = qMin(rect.height() - 4, 16);
        box.rect = QRect(rect.x() + (rect.width() - lado) / 2, rect.y() + (rect.height() - lado) / 2, lado, lado);
        box.state = QStyle::State_Enabled |
                    (StringGrid->Cells(col, row) == u"OK" ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, StringGrid);
        return;
    }
    QFont fonte = StringGrid->font();
    const bool negrito = row == 0 || col == 2 ||
                         (col == 7 && (m_padrao == Padrao::Nome || m_padrao == Padrao::Marca ||
                                       m_padrao == Padrao::Categoria));
    fonte.setBold(negrito);
    painter.setFont(fonte);
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, StringGrid->Cells(col, row));
}

void TPadronizaBase::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    // Once the close is accepted the window deletes itself, so whoever opened it must not keep
    // using its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

// Handles the marking keys on the grid and passes every other event to the base class.
bool TPadronizaBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        {
            const int row = StringGrid->Row();
            // In the complement window a row can be ticked from the keyboard only after its
            // complement has been filled in.
            const bool podeMarcar = m_padrao != Padrao::Complemento || !StringGrid->Cells(6, row).isEmpty();
            if (podeMarcar)
                marca(row);
            // The key is consumed even when the row was not ticked, so the grid does not act on it
            // as well.
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

// Switches the selection cell between OK and empty. Out-of-range rows, the title row and rows
// lacking an id or a description are ignored, so callers may pass the row they have without
// checking it.
void TPadronizaBase::marca(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    if (StringGrid->Cells(1, row).trimmed().isEmpty())
        return;
    const int col = colSeleciona();
    StringGrid->setCells(col, row, StringGrid->Cells(col, row) == u"OK" ? QString() : QStringLiteral("OK"));
}

// The list of standard values is read at each showing, but only in the variants that have the
// combo box.
void TPadronizaBase::FormShow()
{
    montaGrade();
    if (Cb_IdentProd)
        carregaPadroes();
}

namespace
{
// A reading's failure: the database's text, then which reading failed, both under "Erro Lendo Tabela"; logged and
// disconnected after.
janelas::Falha falhaLeituraPadroniza(TFormBase *janela, const QString &leitura)
{
    const QString titulo = QStringLiteral("Erro Lendo Tabela");
    // The closure copies the reading's name and the title because it runs after this function has
    // returned; the window is held as a plain pointer and must still exist then.
    return {.local = padroniza::LocalLeitura,
            .texto = QStringLiteral("%1"),
            .titulo = titulo,
            .depois = [janela, leitura, titulo]
            {
                janela->Mensagem(QStringLiteral("Erro de Leitura 2 ") + leitura +
                                     QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                                 titulo);
            }};
}
} // namespace

// Reads into a local list first, so a failed or empty reading leaves the current choices in the
// combo box.
bool TPadronizaBase::carregaPadroes()
{
    if (!janelas::conecta(this))
        return false;
    QStringList padroes;
    if (!janelas::passoBanco(this, falhaLeituraPadroniza(this, QStringLiteral("NomeProd")),
                             [&] { padroes = padroniza::PadronizaSql(meios().banco.conexao()).padroes(m_padrao); }))
        return false;
    if (padroes.isEmpty())
        return false;
    Cb_IdentProd->clear();
    Cb_IdentProd->addItems(padroes);
    // Nothing is preselected, which forces a deliberate choice: Btc2Click refuses to save while
    // the index is negative.
    Cb_IdentProd->setCurrentIndex(-1);
    return true;
}

// The grid is touched only once rows have arrived. On failure or an empty result the old rows
// stay, so a caller that wants them gone clears the grid beforehand.
bool TPadronizaBase::carregaProdutos(Filtro filtro, const QString &valor)
{
    if (!janelas::conecta(this))
        return false;
    QList<QStringList> linhas;
    if (!janelas::passoBanco(
            this, falhaLeituraPadroniza(this, QStringLiteral("Categorias")),
            [&] { linhas = padroniza::PadronizaSql(meios().banco.conexao()).produtos(m_padrao, filtro, valor); }))
        return false;
    if (linhas.isEmpty())
        return false;
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGradePadronizaBase);
    // One extra row is for the titles: 3 products keep the minimum of 16 rows, 20 products give
    // 21.
    StringGrid->setRowCount(qMax(LinhasGradePadronizaBase, int(linhas.size()) + 1));
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
    return true;
}

// Opens the category look-up and writes the choice straight into the boxes, keeping the old texts
// aside in case the choice is refused. Closing the look-up without a choice empties both boxes and
// still returns true.
bool TPadronizaBase::escolheCategoria(QLineEdit *codigo, QLineEdit *descricao)
{
    const QString antigoCodigo = codigo->text();
    const QString antigaDescricao = descricao->text();
    {
        const auto categoria = consulta::abre<TfrmConsCategorias>(this, meios()).value_or(CategoriaConsultada{});
        codigo->setText(categoria.categoria);
        descricao->setText(categoria.descricao);
    }
    const QString mascara = codigo->text();
    if (mascara.size() > 9)
    {
        const QString digitos = TFuncGerais::So_NumerosT(mascara);
        if (digitos.right(2) == u"00")
        {
            Mensagem(QStringLiteral("Mercadorias Devem ser Classificadas no 4º Nível"),
                     QStringLiteral("Inclusão Categorias"));
            codigo->setText(antigoCodigo);
            descricao->setText(antigaDescricao);
            return false;
        }
    }
    else
        codigo->clear();
    return true;
}

// Loads the grid by manufacturer in the brand window and by category in the others, asking for
// confirmation before the list is changed.
void TPadronizaBase::btcConsCatClick()
{
    if (m_padrao == Padrao::Marca)
    {
        // The boxes are emptied before the look-up, so leaving it without a complete manufacturer
        // ends the action below instead of searching again with the previous one.
        edtCnpj->clear();
        edtRazao->clear();
        {
            const auto f = consulta::abre<TfrmConsFornec>(this, meios());
            if (f && !f->cnpjCpf.trimmed().isEmpty() && !f->razaoSocial.trimmed().isEmpty())
            {
                edtCnpj->setText(f->cnpjCpf);
                edtRazao->setText(f->razaoSocial);
            }
        }
        if (edtCnpj->text().isEmpty() || !Confirma(PerguntaIncluir))
            return;
        TFuncGerais::LimpaGrid(*StringGrid, LinhasGradePadronizaBase);
        carregaProdutos(Filtro::Fabricante, edtCnpj->text());
        StringGrid->setFocus();
        return;
    }
    escolheCategoria(edtCategoria, edtDescCategoria);
    if (!Confirma(PerguntaIncluir))
        return;
    // The remaining variants keep their rows here; carregaProdutos replaces them only if the
    // category yields products.
    if (m_padrao == Padrao::Nome || m_padrao == Padrao::Categoria)
        TFuncGerais::LimpaGrid(*StringGrid, LinhasGradePadronizaBase);
    carregaProdutos(Filtro::Categoria, edtCategoria->text());
    StringGrid->setFocus();
}

void TPadronizaBase::btcConsDescClick()
{
    const QString texto = edtDesc->text();
    // At least three characters are needed, not counting outer spaces: "AB " is refused and "ABC"
    // goes on.
    if (texto.trimmed().size() <= 2)
    {
        Mensagem(QStringLiteral("Informe a Descrição"));
        return;
    }
    QString limpo = texto.left(texto.trimmed().size());
    limpo.remove(u'%');
    // The box is rewritten so that it shows the text the search will use.
    edtDesc->setText(limpo);
    if (!Confirma(QStringLiteral("Deseja Incluir na Grade ?")))
        return;
    // In the other variants a search that finds nothing leaves the present list and its ticks in
    // place.
    if (m_padrao == Padrao::Nome || m_padrao == Padrao::Marca || m_padrao == Padrao::Categoria)
        TFuncGerais::LimpaGrid(*StringGrid, LinhasGradePadronizaBase);
    if (carregaProdutos(Filtro::Descricao, limpo))
        StringGrid->setFocus();
}

void TPadronizaBase::BtcRecarregaClick()
{
    if (Confirma(QStringLiteral("Deseja Recarregar as Descrições Padrão ?")))
        carregaPadroes();
}

void TPadronizaBase::ColorButton1Click()
{
    escolheCategoria(edtCat, edtDescCat);
    StringGrid->setFocus();
}

// Btc2Click uses this count to stop before any other check when no product row is ticked.
int TPadronizaBase::ContaSelecionados() const
{
    int n = 0;
    const int col = colSeleciona();
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (StringGrid->Cells(col, row) == u"OK" && !StringGrid->Cells(0, row).isEmpty())
            ++n;
    return n;
}

// The id is what follows the last hyphen of the chosen entry, filled with zeros to 7 digits:
// "ARROZ-BRANCO-12" gives 0000012. Taking the last hyphen lets the description contain hyphens;
// without one the whole text is used.
QString TPadronizaBase::padraoEscolhido() const
{
    const QString entrada = Cb_IdentProd ? Cb_IdentProd->currentText() : QString();
    return TFuncGerais::completaZerosEsquerda(entrada.mid(entrada.lastIndexOf(u'-') + 1), 7);
}

// Builds the single text sent to the server: the fields of all ticked rows joined by bars, with no
// separate mark between products. Names, brands and categories use two fields per product, the
// other variants three. Ids 15 and 27 with standard 12 give 15|0000012|27|0000012, so a field
// added or left out for one row would shift all that follow.
QString TPadronizaBase::GeraTripa() const
{
    QStringList campos;
    const int col = colSeleciona();
    for (int row = 1; row < StringGrid->RowCount(); ++row)
    {
        const QString id = StringGrid->Cells(0, row).trimmed();
        if (id.isEmpty() || StringGrid->Cells(col, row) != u"OK")
            continue;
        switch (m_padrao)
        {
        case Padrao::Nome:
        case Padrao::Marca:
            campos << id << padraoEscolhido();
            break;
        case Padrao::Gramatura:
            campos << id << padraoEscolhido()
                   << TFuncGerais::So_Numerosv(edt_QtdUnidade->text()).replace(u',', u'.');
            break;
        case Padrao::Categoria:
            campos << id << edtCat->text();
            break;
        case Padrao::Complemento:
        {
            const QString ids[3] = {StringGrid->Cells(8, row).trimmed(), StringGrid->Cells(9, row).trimmed(),
                                    StringGrid->Cells(10, row).trimmed()};
            // This break leaves the switch, not the loop: the row adds no fields and the next one
            // is examined.
            if (ids[0].isEmpty() || ids[1].isEmpty() || ids[2].isEmpty())
                break;
            auto celula = [&](int c) { return StringGrid->Cells(c, row).toUpper().trimmed(); };
            QString q = TFuncGerais::So_Numerosv(StringGrid->Cells(5, row)).replace(u',', u'.');
            // A quantity that cannot be read counts as zero rather than dropping the row.
            const Money quantidade = Money::fromString(q).value_or(Money());
            q = quantidade.toString();
            // Trailing zeros go first, then a point left bare: 12.50 becomes 12.5 and 10.00
            // becomes 10. The point stops the loop, so the zero of 10 itself survives.
            while (q.endsWith(u'0'))
                q.chop(1);
            if (q.endsWith(u'.'))
                q.chop(1);
            q.replace(u'.', u',');
            const QString descricao = (celula(2) + u' ' + celula(3) + u' ' + q + u' ' + celula(4) + u' ' + celula(6))
                                          .left(50);
            // The family key takes the same shortened quantity, with comma, as the description.
            // Changing how q is written changes the keys produced, not just the text.
            campos << id << TFuncGerais::campoTripa(descricao) << inclusao::chaveFamilia(ids[0], ids[1], ids[2], q);
            break;
        }
        }
    }
    return campos.join(u'|');
}

// Saves the ticked products. All checks come before the connection is opened, and each one that
// fails tells the user what is lacking and leaves the grid as it was.
void TPadronizaBase::Btc2Click()
{
    if (!Confirma(QStringLiteral("Podemos Atualizar os Itens Selecionados ?")))
        return;
    if (ContaSelecionados() == 0)
    {
        Mensagem(QStringLiteral("Nenhum Item foi Selecionado"));
        return;
    }
    if (m_padrao == Padrao::Nome || m_padrao == Padrao::Marca || m_padrao == Padrao::Gramatura)
    {
        if (Cb_IdentProd->currentIndex() < 0 || Cb_IdentProd->currentText().size() < 2)
        {
            if (m_padrao == Padrao::Gramatura)
            {
                Mensagem(QStringLiteral("Selecione a Unidade Padrão para os Itens"));
                Cb_IdentProd->setFocus();
            }
            else
                Mensagem(QStringLiteral("Selecione a Descrição Padrão para os Itens"));
            return;
        }
        if (m_padrao == Padrao::Gramatura)
        {
            // The same conversion as in GeraTripa, so what is checked is what will be sent. Empty
            // or unreadable text becomes zero and is refused together with zero and negative
            // values.
            const QString q = TFuncGerais::So_Numerosv(edt_QtdUnidade->text()).replace(u',', u'.');
            if (Money::fromString(q).value_or(Money()) <= Money())
            {
                Mensagem(QStringLiteral("Informe a Qtde. para Unidade Selecionada"));
                edt_QtdUnidade->setFocus();
                return;
            }
        }
    }
    // An empty box converts to 0 as well, so one test covers both a missing category and one made
    // of zeros.
    if (m_padrao == Padrao::Categoria && TFuncGerais::So_NumerosT(edtCat->text()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Selecione a Categoria Padrão para os Itens"));
        return;
    }
    const QString tripa = GeraTripa();
    // Ticked rows may all have been skipped for lack of a standard id, which the count above does
    // not notice; the text is then empty and there is nothing to send.
    if (m_padrao == Padrao::Complemento && tripa.size() <= 1)
    {
        Mensagem(QStringLiteral("Nenhum Item a ser Gravado"));
        return;
    }
    const QString funcao = padroniza::PadronizaSql::funcao(m_padrao);
    // Failure report for the connection step alone; desconecta is false here, while the report for
    // the save below leaves that setting at its default.
    const auto semConexao = [&funcao](const db::DbError &)
    {
        return janelas::Falha{.local = funcao + QStringLiteral(", Padroniza Descrição"),
                              .texto = QStringLiteral("Problemas na Gravação, Cheque Internet/Firewall, por Favor"),
                              .titulo = {},
                              .desconecta = false};
    };
    if (!janelas::conecta(this, semConexao))
        return;
    const janelas::Falha falha{.local = funcao + QStringLiteral(", Padroniza Descrição"),
                               .texto = janelas::SemConexao,
                               .titulo = {},
                               .tituloDetalhe = QString()};
    if (!janelas::passoBanco(this, falha,
                             [&] { padroniza::PadronizaSql(meios().banco.conexao()).grava(m_padrao, tripa); }))
        return;
    Mensagem(QStringLiteral("Produtos Atualizados"));
    // Only the name window takes the saved rows off the list; in the others they stay, still
    // ticked.
    if (m_padrao != Padrao::Nome)
        return;
    const int col = colSeleciona();
    // Goes from the bottom up because deleting a row moves the later ones up. With rows 3 and 4
    // ticked, deleting 3 first would bring 4 into its place and the loop would pass over it.
    for (int row = StringGrid->RowCount() - 1; row >= 1; --row)
        if (!StringGrid->Cells(0, row).trimmed().isEmpty() && StringGrid->Cells(col, row) == u"OK")
            TFuncGerais::GridDeleteLinha(row, *StringGrid);
}
