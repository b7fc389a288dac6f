/*
 * Small dialog that asks for the text of a DRE title or subtitle. The caller passes the code, the
 * type and the label, and reads the result through titulo(), which returns whatever the edit field
 * holds. Grava normalises and checks that field before accepting, while Abandona empties it before
 * rejecting.
 */
#include "finance/dre/frm_DreInfTit.h"

#include "core/janelas/Formulario.h"
#include "finance/dre/LayoutsDre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using janelas::rotulo;

TfrmDreInfTit::TfrmDreInfTit(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    FormCreate();
    connect(btcGrava, &QPushButton::clicked, this, &TfrmDreInfTit::btcGravaClick);
    connect(btcAbandona, &QPushButton::clicked, this, &TfrmDreInfTit::btcAbandonaClick);
}

// Delegates first, since setupUi must have made the fields. The parameter rotulo hides the
// imported function of that name inside this constructor.
TfrmDreInfTit::TfrmDreInfTit(const QString &codigo, const QString &tipo, const QString &rotulo, QWidget *parent,
                             const janelas::MeiosJanela &m)
    : TfrmDreInfTit(parent, m)
{
    edtCodigo->setText(codigo);
    edtTipo->setText(tipo);
    lblTituloSub->setText(rotulo);
}

QString TfrmDreInfTit::titulo() const
{
    return edtTitulo->text();
}

void TfrmDreInfTit::setupUi()
{
    setObjectName(QStringLiteral("frmDreInfTit"));
    setWindowTitle(QStringLiteral("Informa Títulos / Sub Títulos da DRE"));
    QHBoxLayout *cabeca = dre::cabecalhoDialogo(this, edtCodigo, edtTipo, 110);
    edtTitulo = new QLineEdit(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    setMaxLength(edtTitulo, 60);
    edtTitulo->setMinimumWidth(420);
    lblTituloSub = rotulo(QStringLiteral("Título"), this);
    btcGrava = new QPushButton(QStringLiteral("Grava"), this);
    btcGrava->setObjectName(QStringLiteral("btcGrava"));
    btcAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    btcAbandona->setObjectName(QStringLiteral("btcAbandona"));

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Código"), this), 0, 0);
    g->addLayout(cabeca, 0, 1);
    g->addWidget(lblTituloSub, 1, 0);
    g->addWidget(edtTitulo, 1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btcGrava);
    b->addWidget(btcAbandona);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);
}

void TfrmDreInfTit::btcGravaClick()
{
    // Types starting with T are stored in capitals. The result is written back to the field
    // because titulo() reads from there.
    if (edtTipo->text().startsWith(u'T'))
        edtTitulo->setText(edtTitulo->text().toUpper());
    // Blanks at the ends do not count towards the minimum of three, so " ab " is refused. They are
    // not removed from an accepted text.
    if (edtTitulo->text().trimmed().size() >= 3)
    {
        accept();
        return;
    }
    Mensagem(QStringLiteral("Descrição muito Curta"), QStringLiteral("Título"));
}

void TfrmDreInfTit::btcAbandonaClick()
{
    // Emptied so that titulo() returns no half-typed text after an abandon.
    edtTitulo->clear();
    reject();
}
