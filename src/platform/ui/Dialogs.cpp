/*
 * Free functions for messages, questions, inputs, file pickers and modal shows, each handing its
 * call to the one backend in force at that moment: the installed one, or a Qt backend built on
 * first use. The Qt backend at the other end builds the real widgets and blocks until the user
 * answers. Message and question boxes also pass through a fitting step that must come before they
 * are shown, because it hooks their show event. The backend pointer is the state these calls
 * share, so swapping it redirects them all at once. Apart from that path stand the loading of Qt's
 * translations and the discarding of pending input.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

namespace ui
{
namespace
{
// Borrowed, not owned: whoever installs a backend must clear or replace it before destroying it.
// Null selects the Qt backend.
DialogBackend *g_backend = nullptr;

QMessageBox::Icon iconFor(MsgKind kind)
{
    switch (kind)
    {
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    case MsgKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

// Messages, questions and input boxes take this fallback for an empty title; the file pickers pass
// theirs on untouched, and Qt then uses its own caption.
QString titleOr(const QString &title)
{
    return title.isEmpty() ? applicationTitle() : title;
}

// Centres its box once the box has its final size: a message box works its size out while it is being shown.
class CentreOnShow : public QObject
{
public:
    // As a child of the box it is deleted with it. The anchor is held through a QPointer because
    // it can be destroyed before the queued second centring runs.
    CentreOnShow(QWidget *box, QWidget *anchor) : QObject(box), m_box(box), m_anchor(anchor) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::Show)
        {
            centre();
            // The box takes its final size while it is being shown: centre it again once it has it.
            QMetaObject::invokeMethod(this, &CentreOnShow::centre, Qt::QueuedConnection);
        }
        // Show is only observed; answering true would keep the box from handling it.
        return false;
    }

    void centre()
    {
        QRect area;
        if (m_anchor)
            area = m_anchor->window()->frameGeometry();
        else if (const QScreen *s = m_box->screen())
            area = s->availableGeometry();
        // With neither a living anchor nor a screen there is nothing to centre on, and the box
        // stays where it is.
        if (area.isEmpty())
            return;
        QRect r = m_box->frameGeometry();
        r.moveCenter(area.center());
        if (const QScreen *s = m_box->screen())
        {
            // Never off the screen, whatever the parent's place.
            const QRect screen = s->availableGeometry();
            // For a screen spanning 0 to 1919 and a box 400 wide, the left edge may go up to 1519,
            // so a box at 1700 is pulled back to 1519. A box 2000 wide would give an upper limit
            // of -81; qMax raises it to 0, which keeps qBound's limits in order and the box's left
            // edge visible.
            r.moveLeft(qBound(screen.left(), r.left(), qMax(screen.left(), screen.right() - r.width())));
            r.moveTop(qBound(screen.top(), r.top(), qMax(screen.top(), screen.bottom() - r.height())));
        }
        // move() places the frame's corner, so the sums above use frameGeometry(), title bar
        // included.
        m_box->move(r.topLeft());
    }

private:
    QWidget *m_box;
    QPointer<QWidget> m_anchor;
};
}

bool installQtTranslations()
{
    // Set only after a successful load, so a second call cannot install the texts twice, while a
    // failed call can be tried again.
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // installTranslator() takes no ownership, so the translator is released here and lives until
    // the program ends.
    translator = t.release();
    QCoreApplication::installTranslator(translator);
    return true;
}

void fitMessageBox(QMessageBox &box, QWidget *parent)
{
    QWidget *anchor = parent ? parent : QApplication::activeWindow();
    // A box that is itself the active window cannot be its own anchor; null makes it centre on its
    // screen.
    if (anchor == &box)
        anchor = nullptr;
    // The window manager's title bar takes the title in a bold font plus its icon and buttons.
    QFont bold = box.font();
    bold.setBold(true);
    // A title 300 pixels wide in bold asks for 300 * 11 / 10 + 140 = 470 pixels.
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) * 11 / 10 + 140;
    // QMessageBox takes its size from its layout, so the width is imposed by an empty spacer in a
    // new last row, spanning the columns. If the layout is not a grid the box keeps its own width.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    auto *centre = new CentreOnShow(&box, anchor);
    box.installEventFilter(centre);
}

QString applicationTitle()
{
    return QStringLiteral("Velquor");
}

void setBackend(DialogBackend *b)
{
    g_backend = b;
}

DialogBackend *installedBackend()
{
    return g_backend;
}

DialogBackend &backend()
{
    // Built on the first call and kept, so the reference stays valid; a caller should still ask
    // again each time, since the installed backend can change.
    static QtDialogBackend qtBackend;
    return g_backend ? *g_backend : qtBackend;
}

void showMessage(const QString &text, const QString &title, MsgKind kind, QWidget *parent)
{
    backend().message(parent, text, titleOr(title), kind);
}

bool askYesNo(const QString &text, const QString &title, QWidget *parent, bool defaultYes)
{
    return backend().question(parent, text, titleOr(title), defaultYes);
}

std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &defaultValue,
                                QWidget *parent, bool password)
{
    return backend().inputBox(parent, titleOr(title), prompt, defaultValue, password);
}

QString openFileName(const QString &title, const QString &dir, const QString &filter, QWidget *parent)
{
    return backend().openFileName(parent, title, dir, filter);
}

QString saveFileName(const QString &title, const QString &dir, const QString &filter, QWidget *parent)
{
    return backend().saveFileName(parent, title, dir, filter);
}

QString existingDirectory(const QString &title, const QString &dir, QWidget *parent)
{
    return backend().existingDirectory(parent, title, dir);
}

int execModal(QDialog *dialog)
{
    return backend().execModal(dialog);
}

void QtDialogBackend::message(QWidget *parent, const QString &text, const QString &title, MsgKind kind)
{
    QMessageBox box(iconFor(kind), title, text, QMessageBox::Ok, parent);
    fitMessageBox(box, parent);
    box.exec();
}

std::unique_ptr<QMessageBox> makeQuestionBox(QWidget *parent, const QString &text, const QString &title,
                                             bool defaultYes)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box->addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *no = box->addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box->setDefaultButton(defaultYes ? yes : no);
    // Esc and closing the window count as no, even when yes is the default button.
    box->setEscapeButton(no);
    fitMessageBox(*box, parent);
    return box;
}

bool QtDialogBackend::question(QWidget *parent, const QString &text, const QString &title, bool defaultYes)
{
    const auto box = makeQuestionBox(parent, text, title, defaultYes);
    box->exec();
    // With buttons added by hand exec()'s number says nothing portable, so the answer is read from
    // the clicked button's role; no clicked button counts as no.
    return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::YesRole;
}

std::optional<QString> QtDialogBackend::inputBox(QWidget *parent, const QString &title, const QString &prompt,
                                                 const QString &defaultValue, bool password)
{
    QInputDialog dlg(parent);
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultValue);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted empty field gives an empty string, which callers can tell from the nullopt of a
    // cancel.
    return dlg.textValue();
}

QString QtDialogBackend::openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString QtDialogBackend::saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

QString QtDialogBackend::existingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

int QtDialogBackend::execModal(QDialog *dialog)
{
    return dialog->exec();
}

namespace
{
// Swallows key, mouse, wheel and close events for whatever object they were meant for; paints,
// timers and the rest pass.
class EntradaDescartada : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type())
        {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

void descartaEntrada()
{
    // A null receiver means every object's queue. This removes keys already posted inside Qt; what
    // the window system still holds is fetched and filtered below.
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
    // The filter lives on the stack and covers the whole application, so it must be removed before
    // this function returns. Timers, paints and queued calls do run meanwhile, so a caller must be
    // ready for their handlers; socket notifiers wait for the next normal loop.
    EntradaDescartada filtro;
    qApp->installEventFilter(&filtro);
    // the queue is drained here, so the input must be let in; the filter drops all of it
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&filtro);
}
}
