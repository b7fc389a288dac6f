#include "app/frm_MenuDinamico.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
const QString TituloRelatorios = QStringLiteral("Menu Relatórios");

// Depth of a menu code "nn.nn.nn.nn": 1 to 4, or 0 for a code that is not shown.
int nivel(const QString &codigo)
{
    if (codigo.count(u'.') != 3)
        return 0;
    if (codigo.contains(QLatin1String(".00.00.00")))
        return 1;
    if (codigo.contains(QLatin1String(".00.00")))
        return 2;
    if (codigo.contains(QLatin1String(".00")))
        return 3;
    return 4;
}
QPixmap logo(int size)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(32, 128, 138));
    g.setColorAt(1, QColor(18, 42, 84));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(size * 6 / 10);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("V"));
    return pix;
}
} // namespace

TfrmMenuDinamico::TfrmMenuDinamico(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    setupUi();
    connect(tvCategoria, &QTreeWidget::itemDoubleClicked, this, [this] { tvCategoriaDblClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    tvCategoria->installEventFilter(this);
    FormCreate();
}

TfrmMenuDinamico::~TfrmMenuDinamico() = default;

void TfrmMenuDinamico::setupUi()
{
    setWindowTitle(QStringLiteral("Menu"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(458, 546);
    setObjectName(QStringLiteral("frmMenuDinamico"));
    setStyleSheet(QStringLiteral("QDialog#frmMenuDinamico { border: 2px solid rgb(22, 48, 66); }"));

    Image1 = new QLabel(this);
    Image1->setPixmap(logo(48));
    auto *erp = new QLabel(QStringLiteral("ERP"), this);
    auto *velquor = new QLabel(QStringLiteral("Velquor"), this);
    QFont marca = erp->font();
    marca.setPointSize(16);
    marca.setBold(true);
    erp->setFont(marca);
    velquor->setFont(marca);
    erp->setStyleSheet(QStringLiteral("color: rgb(22, 48, 66);"));
    velquor->setStyleSheet(QStringLiteral("color: rgb(23, 105, 140);"));

    lblTitulo = new QLabel(QStringLiteral("Menu Movimentação de Estoque"), this);
    QFont titulo = lblTitulo->font();
    titulo.setPointSize(12);
    titulo.setBold(true);
    lblTitulo->setFont(titulo);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setWordWrap(true);

    tvCategoria = new QTreeWidget(this);
    tvCategoria->setHeaderHidden(true);
    tvCategoria->setColumnCount(1);
    tvCategoria->setIndentation(19);
    tvCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCategoria->setExpandsOnDoubleClick(false);
    tvCategoria->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    // A long row scrolls sideways instead of being cut; its full text is also its tooltip.
    tvCategoria->header()->setStretchLastSection(false);
    tvCategoria->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvCategoria->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *dica = new QLabel(QStringLiteral("Duplo click para Selecionar o Programa"), this);
    dica->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90); font-style: italic;"));
    Button1 = new QPushButton(QStringLiteral("Retorna"), this);
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    Button1->setMinimumWidth(90);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(Image1);
    cabecalho->addSpacing(6);
    cabecalho->addWidget(erp);
    cabecalho->addWidget(velquor);
    cabecalho->addStretch(1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(dica, 1);
    rodape->addWidget(Button1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(10, 10, 10, 10);
    lay->addLayout(cabecalho);
    lay->addWidget(lblTitulo);
    lay->addWidget(tvCategoria, 1);
    lay->addLayout(rodape);
}

void TfrmMenuDinamico::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

void TfrmMenuDinamico::FormShow()
{
    tvCategoria->clear();
    QTreeWidgetItem *ultimo[5] = {};
    const QString titulo = linhas.isEmpty() ? QString() : TFuncGerais::Le_Campo(3, linhas.first());
    lblTitulo->setText(titulo);
    const bool relatorios = titulo == TituloRelatorios;

    for (int i = 1; i < linhas.size(); ++i)
    {
        const QString &row = linhas.at(i);
        const int n = nivel(TFuncGerais::Le_Campo(1, row));
        if (n == 0 || (n == 2 && relatorios))
            continue;
        // parent: the last node of the next higher level, whatever its code
        QTreeWidgetItem *pai = n > 1 ? ultimo[n - 1] : nullptr;
        auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvCategoria);
        item->setText(0, TFuncGerais::Le_Campo(3, row));
        item->setToolTip(0, item->text(0));
        item->setData(0, Qt::UserRole, i);
        if (TFuncGerais::Le_Campo(2, row) == u"S")
        {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        }
        ultimo[n] = item;
    }
    if (!relatorios)
        tvCategoria->expandAll();
}

void TfrmMenuDinamico::tvCategoriaDblClick()
{
    QTreeWidgetItem *item = tvCategoria->currentItem();
    if (!item)
        return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i <= 0 || i >= linhas.size())
        return;
    const QString &row = linhas.at(i);
    tabela = TFuncGerais::Le_Campo(6, row);
    publicI = i;
    if (TFuncGerais::Le_Campo(2, row) != u"P")
        return;
    const QString classe = TFuncGerais::Le_Campo(4, row);
    // Every way into a window checks the profile, as the tiles do.
    if (!meios().acessos.AcessoPerfil(classe, QString()))
        return;
    CriaForm(classe);
}

void TfrmMenuDinamico::CriaForm(const QString &classe)
{
    if (!forms::findClass(classe))
    {
        ui::showMessage(QStringLiteral("Classe / Form não Registrado !"), QString(), ui::MsgKind::Plain, this);
        return;
    }
    // Owned by the main menu: the window outlives the tree.
    janelas::passoFalivel(
        this, janelas::soAviso(QStringLiteral("%1")),
        [&] { TFuncGerais::CriaForm(classe, false, parentWidget(), m_faces, janelas::comTabela(tabela)); });
    reject();
}

void TfrmMenuDinamico::done(int result)
{
    FormClose();
    TFormBase::done(result);
}

void TfrmMenuDinamico::FormClose()
{
    janelas::Banco &banco = meios().banco;
    fechaConsultaCompartilhada(banco);
    if (banco.conexao().connected())
        banco.Desconecta();
}

bool TfrmMenuDinamico::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvCategoria && event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape)
        {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TFormBase::eventFilter(watched, event);
}
