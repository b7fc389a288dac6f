#include "MenuTestBase.h"
#include "app/Entrada.h"
#include "app/Startup.h"
#include "app/frm_ConfigBD.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/Moldura.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

namespace
{
// Every window the program registers, shown as the program shows it.
using JanelasTamanho = TodasJanelas;

// Room a text needs in a widget and the room it has.
struct Corte
{
    const QWidget *w;
    QString texto;
    int precisa;
    int tem;
};

QString semAtalho(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto;
}

int larguraTexto(const QFontMetrics &fm, const QString &texto)
{
    int maior = 0;
    for (const QString &linha : texto.split(u'\n'))
        maior = qMax(maior, fm.horizontalAdvance(linha));
    return maior;
}

int espacoCombo(const QComboBox *c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
}

std::optional<Corte> corteDe(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
    {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        if (l->wordWrap())
        {
            // a word is not broken: the longest one must fit the width
            const int largura = l->contentsRect().width() - 2 * l->margin();
            for (const QString &palavra : l->text().split(QRegularExpression(QStringLiteral("\\s+|(?<=/)"))))
                if (const int w = l->fontMetrics().horizontalAdvance(palavra); w > largura)
                    return Corte{l, palavra, w, largura};
            const int altura = l->heightForWidth(l->width());
            if (altura > l->height())
                return Corte{w, l->text(), altura, l->height()};
            return {};
        }
        const QSize s = l->sizeHint();
        if (s.width() > l->width())
            return Corte{w, l->text(), s.width(), l->width()};
        return {};
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w) ||
        qobject_cast<const QToolButton *>(w))
    {
        const auto *b = static_cast<const QAbstractButton *>(w);
        if (b->text().isEmpty())
            return {};
        if (const int precisa = b->sizeHint().width(); precisa > b->width())
            return Corte{w, b->text(), precisa, b->width()};
        return {};
    }
    if (const auto *b = qobject_cast<const QPushButton *>(w))
    {
        if (b->text().isEmpty())
            return {};
        // the text and icon with the style's margins, without the least width the style gives a push button
        const QStyle *s = b->style();
        int precisa = larguraTexto(b->fontMetrics(), semAtalho(b->text())) + s->pixelMetric(QStyle::PM_ButtonMargin) +
                      2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth);
        if (!b->icon().isNull())
            precisa += b->iconSize().width() + 4;
        if (precisa > b->width())
            return Corte{w, b->text(), precisa, b->width()};
        return {};
    }
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
    {
        if (qobject_cast<const QComboBox *>(e->parentWidget()))
            return {};
        // with an input mask the blanks show too: the mask's full width
        const QString texto = e->displayText();
        if (texto.isEmpty())
            return {};
        const int precisa = e->fontMetrics().horizontalAdvance(texto) + 1;
        if (const int tem = espacoLinha(e); precisa > tem)
            return Corte{w, texto, precisa, tem};
        return {};
    }
    if (const auto *c = qobject_cast<const QComboBox *>(w))
    {
        // The list of a combo that is not editable opens as wide as its longest item (the style's popup): there the
        // closed combo must show its current item whole; an editable one shows every item in its own room.
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const bool listaLarga = !c->isEditable() && c->style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, c);
        int precisa = 0;
        QString maior;
        for (int i = 0; i < c->count(); ++i)
        {
            if (listaLarga && i != c->currentIndex())
                continue;
            int largura = c->fontMetrics().horizontalAdvance(c->itemText(i));
            if (!c->itemIcon(i).isNull())
                largura += c->iconSize().width() + 4;
            if (largura > precisa)
            {
                precisa = largura;
                maior = c->itemText(i);
            }
        }
        if (const int tem = espacoCombo(c); precisa > tem)
            return Corte{w, maior, precisa, tem};
        return {};
    }
    return {};
}

bool dentroDeLista(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

// Every shown widget of the window whose text is wider (or, wrapped, taller) than its room, each page of its tabs
// in turn.
QStringList textosCortados(QWidget *janela)
{
    QStringList cortes;
    // a window may close itself once shown
    const QPointer<QWidget> viva(janela);
    const auto olha = [&]
    {
        QCoreApplication::processEvents();
        if (!viva)
            return;
        for (const QWidget *w : janela->findChildren<QWidget *>())
            if (w->isVisible() && !dentroDeLista(w))
                if (const auto c = corteDe(w))
                    cortes << QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
                                  .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), c->texto)
                                  .arg(c->precisa)
                                  .arg(c->tem);
    };
    olha();
    const QList<QTabWidget *> abas = viva ? janela->findChildren<QTabWidget *>() : QList<QTabWidget *>();
    for (const QPointer<QTabWidget> t : abas)
    {
        if (!viva || !t || !t->isVisible())
            continue;
        // the window's own handlers of a page change stay out of it
        const QSignalBlocker quieto(t);
        const int atual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i)
        {
            if (i == atual || !viva || !t)
                continue;
            t->setCurrentIndex(i);
            olha();
        }
        if (viva && t)
            t->setCurrentIndex(atual);
    }
    cortes.removeDuplicates();
    return cortes;
}

// The window as the desktop frames it (title bar, borders, beside the panel) on the screen, and its texts whole.
::testing::AssertionResult cabe(QWidget *w, const QString &nome)
{
    const QPointer<QWidget> viva(w);
    const auto naTela = moldura::naTela(w);
    QCoreApplication::processEvents();
    // a window may close (and delete) itself once shown
    if (!viva)
        return naTela;
    if (const QString shots = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !shots.isEmpty())
        w->grab().save(shots + u'/' + nome + QStringLiteral(".png"));
    QStringList falhas = textosCortados(w);
    if (!naTela)
        falhas.prepend(QString::fromStdString(naTela.message()));
    if (falhas.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nome.toStdString() << ":\n  "
                                         << falhas.join(QStringLiteral("\n  ")).toStdString();
}

TEST_F(JanelasTamanho, EveryLandedWindowFitsA1366x768Screen)
{
    const QStringList classes = forms::registeredClasses();
    ASSERT_GT(classes.size(), 60);
    for (const QString &classe : classes)
    {
        if (classe == u"TFormMenuPrincipal")
            continue; // the test's own menu below
        SCOPED_TRACE(classe.toStdString());
        const auto registrada = forms::findClass(classe);
        QWidget *w = registrada->create(menu.get(), meios());
        // the menu opens a widget that is no window of its own as one
        if (!w->isWindow())
            w->setWindowFlag(Qt::Window);
        // some windows close (and delete) themselves once shown
        QPointer<QWidget> guard(w);
        try
        {
            EXPECT_TRUE(cabe(w, classe));
        }
        catch (const ui::UnexpectedDialog &e)
        {
            ADD_FAILURE() << e.what();
        }
        // hidden and deleted without closing: some windows ask before they close
        if (guard)
            guard->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete guard.data();
        // the login reads the configuration file again: back to the test's database
        useServer(dm, database->params());
    }
    EXPECT_TRUE(cabe(menu.get(), QStringLiteral("TFormMenuPrincipal")));
    for (QWidget *w :
         std::initializer_list<QWidget *>{new TfrmMenuDinamico(menu.get(), meios()), new TfrmBuscaMenu(menu.get(), meios()),
                                          new TfrmConfigBD(dm), new TFormEntrada(nullptr, meios())})
    {
        EXPECT_TRUE(cabe(w, QString::fromLatin1(w->metaObject()->className())));
        descarta(w);
        useServer(dm, database->params());
    }
    menu->hide();
}

// All ten tile columns on the screen at once, with no scroll bar over the board.
TEST_F(JanelasTamanho, MainMenuShowsEveryTileColumn)
{
    menu->show();
    QCoreApplication::processEvents();
    const QWidget *vista = menu->ScrollBox1->viewport();
    EXPECT_EQ(menu->ScrollBox1->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(menu->ScrollBox1->horizontalScrollBar()->isVisible());
    int tiles = 0;
    for (const QFrame *tile : menu->ScrollBox1->widget()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
    {
        ++tiles;
        const QRect r(tile->mapTo(vista, QPoint()), tile->size());
        EXPECT_TRUE(vista->rect().contains(r)) << tile->objectName().toStdString();
    }
    EXPECT_GT(tiles, 40);
    menu->hide();
}
} // namespace
