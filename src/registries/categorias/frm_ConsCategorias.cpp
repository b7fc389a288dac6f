/*
 * Shows the category look-up, where a node of the tree or a line of the search results fills three
 * read-only edits. Both lists go the same way: the selected text is put in pSelectText and
 * Transfere splits it into the edits, so the last selection in either list wins. escolhida builds
 * the answer from those edits, not from the lists. Each load connects, reads the rows in a
 * database step, fills the widgets and disconnects; FormClose disconnects as well, which also
 * covers a load that stopped halfway.
 */
#include "registries/categorias/frm_ConsCategorias.h"

#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/categorias/ArvoreCategorias.h"
#include "registries/categorias/dados/CategoriasSql.h"
#include "registries/comum/Conexao.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace categorias;

TfrmConsCategorias::TfrmConsCategorias(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    connect(btnBusca, &QPushButton::clicked, this, &TfrmConsCategorias::btnBuscaClick);
    // Both signals are needed: clicking the item that is already current raises no
    // currentItemChanged, yet it must take the fields back after a choice in the other list.
    connect(tvCategoria, &QTreeWidget::currentItemChanged, this, &TfrmConsCategorias::tvCategoriaClick);
    connect(tvCategoria, &QTreeWidget::itemClicked, this, &TfrmConsCategorias::tvCategoriaClick);
    // The first click of the pair has already put the item in the edits, so closing is all that is
    // left to do.
    connect(tvCategoria, &QTreeWidget::itemDoubleClicked, this, &QDialog::close);
    connect(tvBusca, &QListWidget::currentItemChanged, this, &TfrmConsCategorias::tvBuscaClick);
    connect(tvBusca, &QListWidget::itemClicked, this, &TfrmConsCategorias::tvBuscaClick);
    connect(tvBusca, &QListWidget::itemDoubleClicked, this, &QDialog::close);
    consulta::enterComoDuploClique(tvCategoria);
    consulta::enterComoDuploClique(tvBusca);
    FormCreate();
    OnKeyPress(edtBusca, [](QObject *, QChar &k) { k = k.toUpper(); });
}

TfrmConsCategorias::~TfrmConsCategorias() = default;

void TfrmConsCategorias::setupUi()
{
    setObjectName(QStringLiteral("frmConsCategorias"));
    setWindowTitle(QStringLiteral(" Consulta Categorias"));
    resize(820, 560);

    edtBusca = new QLineEdit(this);
    btnBusca = new QPushButton(QStringLiteral("Busca..."), this);
    tvBusca = new QListWidget(this);
    lbl1 = new QLabel(this);
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setHeaderHidden(true);
    lbl3 = new QLabel(this);
    edtCategoria = criaEditCategoria(this);
    edtDescCategoria = new QLineEdit(this);
    setMaxLength(edtDescCategoria, 40);
    edtMarkup = new QLineEdit(this);
    setMaxLength(edtMarkup, 6);
    // Disabled, so their contents come from a selected text through Transfere and not from typing.
    for (QLineEdit *e : {edtCategoria, edtDescCategoria, edtMarkup})
        e->setEnabled(false);

    auto *busca = new QGroupBox(QStringLiteral("Busca"), this);
    auto *lb = new QGridLayout(busca);
    lb->addWidget(janelas::rotulo(QStringLiteral("Digite uma categoria ou parte desta."), this), 0, 0, 1, 2);
    lb->addWidget(edtBusca, 1, 0);
    lb->addWidget(btnBusca, 1, 1);
    lb->addWidget(tvBusca, 2, 0, 1, 2);
    lb->addWidget(lbl1, 3, 0, 1, 2);

    auto *seleciona = new QGroupBox(QStringLiteral("Seleciona"), this);
    auto *ls = new QGridLayout(seleciona);
    ls->addWidget(janelas::rotulo(QStringLiteral("Categoria"), this), 0, 0);
    ls->addWidget(edtCategoria, 1, 0);
    ls->addWidget(janelas::rotulo(QStringLiteral("Descrição da Categoria"), this), 0, 1);
    ls->addWidget(edtDescCategoria, 1, 1);
    ls->addWidget(janelas::rotulo(QStringLiteral("Markup"), this), 0, 2);
    ls->addWidget(edtMarkup, 1, 2);
    ls->addWidget(tvCategoria, 2, 0, 1, 3);
    ls->addWidget(lbl3, 3, 0, 1, 3);
    ls->setColumnStretch(1, 1);

    auto *corpo = new QHBoxLayout(this);
    corpo->addWidget(busca, 2);
    corpo->addWidget(seleciona, 3);
}

void TfrmConsCategorias::closeEvent(QCloseEvent *event)
{
    // Double click and Escape both close through here, so the connection is released on those ways
    // out too.
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmConsCategorias::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
    {
        // close() sends a close event and so reaches FormClose. The key is handled here and not
        // passed on to the base class.
        close();
        return;
    }
    TFormBase::keyPressEvent(event);
}

void TfrmConsCategorias::FormShow()
{
    edtBusca->clear();
    pSelectText.clear();
    if (janelas::conecta(this))
        recarregaTreeView();
    // A successful load has already filled the edits by selecting the first node. Without one
    // pSelectText is still empty and this call changes nothing.
    Transfere();
    edtBusca->setFocus();
}

void TfrmConsCategorias::FormClose()
{
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

bool TfrmConsCategorias::recarregaTreeView()
{
    // Emptied before reading, so a failed read leaves an empty tree rather than old rows.
    tvCategoria->clear();
    QList<Categoria> linhas;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { linhas = CategoriasSql(meios().banco.conexao()).lista(); }))
        return false;
    // Built without the cost: Transfere reads the texts the same way and would otherwise take " |
    // cost" as part of the markup.
    montaArvore(tvCategoria, linhas, false);
    lbl3->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(linhas.size()));
    // Selecting the first node raises currentItemChanged, which runs tvCategoriaClick and fills
    // the edits; this is how a look-up closed without a choice hands back the first category.
    if (tvCategoria->topLevelItemCount() > 0)
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
    meios().banco.Desconecta();
    return true;
}

void TfrmConsCategorias::btnBuscaClick()
{
    // The old results go first, so after a failed connection or read the list is empty and does
    // not show lines from another search.
    tvBusca->clear();
    if (!janelas::conecta(this))
        return;
    QList<Categoria> linhas;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { linhas = CategoriasSql(meios().banco.conexao()).busca(edtBusca->text()); }))
        return;
    // The lines have the same form as the tree's nodes, so one Transfere serves both; a null
    // markup reads "0" in both as well.
    for (const Categoria &c : linhas)
        tvBusca->addItem(textoNo(c, QStringLiteral("0"), false));
    lbl1->setText(QStringLiteral("Total de categorias encontradas: ") + QString::number(linhas.size()));
    meios().banco.Desconecta();
}

void TfrmConsCategorias::tvCategoriaClick()
{
    // The current item can be null, for instance when the tree is cleared; the last text and the
    // edits are then left as they are.
    if (const QTreeWidgetItem *i = tvCategoria->currentItem())
    {
        pSelectText = i->text(0);
        Transfere();
    }
}

void TfrmConsCategorias::tvBuscaClick()
{
    if (const QListWidgetItem *i = tvBusca->currentItem())
    {
        pSelectText = i->text();
        Transfere();
    }
}

std::optional<CategoriaConsultada> TfrmConsCategorias::escolhida() const
{
    CategoriaConsultada c{edtCategoria->text(), edtDescCategoria->text(), edtMarkup->text()};
    if (c.categoria.isEmpty() && c.descricao.isEmpty() && c.markup.isEmpty())
        return std::nullopt;
    return c;
}

void TfrmConsCategorias::Transfere()
{
    if (pSelectText.isEmpty())
        return;
    const NoCategoria no = leNo(pSelectText, false);
    edtCategoria->setText(no.codigo);
    edtDescCategoria->setText(no.descricao);
    edtMarkup->setText(no.markup);
}
