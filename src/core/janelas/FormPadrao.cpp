/*
 * Gives the program's dialogs their common look, keyboard navigation, field limits and error
 * messages. On the first show FormCreate binds default handlers to the input controls; from then
 * on eventFilter receives their focus and key events and passes them to the handlers kept per
 * control in m_handlers. A key-down handler consumes a key by setting it to 0, and a key-press
 * handler drops or replaces the typed character. Length limits and column names live as properties
 * on the fields, where the two guard classes read them during editing and confereTamanhos before a
 * save. Windows bind their own handlers after FormCreate, since binding replaces.
 */
#include "core/janelas/FormPadrao.h"

#include "core/Meios.h"

#include "core/janelas/Controles.h"
#include "core/janelas/PassoBancoMostra.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/frm_Mensagens.h"
#include "platform/db/DbError.h"
#include "platform/db/TamanhoColuna.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <stdexcept>

namespace
{
// The rules of a field travel with it as dynamic properties, so the static helpers can read them
// from a bare widget pointer. The guards look the limit up at each edit, so a changed limit counts
// from the next edit on.
const char *const MaxLengthProperty = "velquorMaxLength";
const char *const NumbersOnlyProperty = "velquorNumbersOnly";
const char *const SavedColumnProperty = "velquorSavedColumn";
// a saved field whose column has no length: its limit is the typing's only
const char *const SavedTextProperty = "velquorSavedText";

// ASCII digits only. QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The character a key types, as the keyboard filters see it: 8 Backspace, 13 Enter; null for keys that type none
// (arrows, function keys, shortcuts, Tab and Escape, which the window handles).
QChar typedChar(const QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return {};
    default:
        break;
    }
    // A Ctrl or Meta combination is a command, not text, so it reaches no key-press handler.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    const QString t = e->text();
    // Text of more than one UTF-16 unit, such as an emoji, also gives null and so skips the
    // key-press handlers.
    return t.size() == 1 && t[0].isPrint() ? t[0] : QChar();
}

// In a memo the keys that edit its text where the cursor stands (Delete, Home, End, the clipboard, undo) stay
// with the memo: swallowing them, as a list's keys are, would leave a memo whose text cannot be edited.
bool isMemoEditingKey(const QObject *o, int key, Qt::KeyboardModifiers modifiers)
{
    if (!qobject_cast<const QPlainTextEdit *>(o) && !qobject_cast<const QTextEdit *>(o))
        return false;
    // The keypad bit is masked out so that Delete, Home and End on the numeric keypad count like
    // the main keys; with the bit left in, the comparisons below would fail for them.
    const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Delete || key == Qt::Key_Home || key == Qt::Key_End) &&
        (plain == Qt::NoModifier || plain == Qt::ShiftModifier))
        return true;
    static const QKeySequence::StandardKey editing[] = {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                        QKeySequence::Undo, QKeySequence::Redo,
                                                        QKeySequence::SelectAll};
    const QKeySequence pressed(QKeyCombination(plain, Qt::Key(key)));
    for (const auto k : editing)
        if (QKeySequence::keyBindings(k).contains(pressed))
            return true;
    return false;
}

// Gives the edit that holds the text of a control. A combo box that is not editable has none, so
// callers must handle null.
QLineEdit *lineEditOf(QObject *o)
{
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(o))
        return c->lineEdit();
    return nullptr;
}

// The inner edit of a combo or spin box is part of that control, not a field of its own.
bool isInnerEdit(const QWidget *w)
{
    // The walk climbs the parents and stops at the window, so a combo or spin box outside this
    // window cannot count.
    for (const QObject *p = w->parent(); p && !(p->isWidgetType() && static_cast<const QWidget *>(p)->isWindow());
         p = p->parent())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

// Enforces the typed maximum of setMaxLength on keys and on pastes. A text set by code is left whole: what an edit
// brings beyond the room is dropped from its own end, so a longer text already there is not cut by a deletion.
class MaxLengthGuard : public QObject
{
public:
    explicit MaxLengthGuard(QLineEdit *edit) : QObject(edit), m_edit(edit), m_atual(int(edit->text().size()))
    {
        // textEdited comes before textChanged for the same change
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] { m_atual = int(m_edit->text().size()); });
        QObject::connect(edit, &QLineEdit::textEdited, this,
                         [this](const QString &text)
                         {
                             const int max = TFormBase::maxLength(m_edit);
                             const int size = int(text.size());
                             // The smaller of two numbers: how far the text is over the limit, and
                             // how much this edit added. With a limit of 10, 8 characters and a
                             // paste of 5, the size is 13 and min(3, 5) drops 3. With a limit of 5
                             // and a text of 12 set by code, deleting one gives min(6, -1), so
                             // nothing is cut.
                             const int excess = qMin(size - max, size - m_atual);
                             if (max <= 0 || excess <= 0)
                                 return;
                             // After an insertion the cursor stands at the end of what came in, so
                             // the characters just before it are the last ones brought. setText
                             // does not emit textEdited, so this handler does not call itself.
                             const int end = m_edit->cursorPosition();
                             const int start = qMax(0, end - excess);
                             m_edit->setText(text.left(start) + text.mid(end));
                             m_edit->setCursorPosition(start);
                         });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QChar c = typedChar(static_cast<QKeyEvent *>(event));
        if (c.isNull() || c == QChar(8) || c == QChar(13))
            return false;
        const int max = TFormBase::maxLength(m_edit);
        // Selected characters count as room because the key will replace them: with a limit of 5
        // and 5 characters of which 2 are selected, 3 remain and the key passes.
        return max > 0 && m_edit->text().size() - m_edit->selectedText().size() >= max;
    }

private:
    QLineEdit *m_edit;
    int m_atual; // the length before the edit under way
};

// Keeps what the user brings into a memo within its limit: what a key, a paste or a drop brings beyond the room is
// dropped from its own end, so the text already there stays. A text set by code is left whole.
class MemoLengthGuard : public QObject
{
public:
    explicit MemoLengthGuard(QPlainTextEdit *memo) : QObject(memo), m_memo(memo)
    {
        // Both objects are watched because the memo receives the keys while its viewport receives
        // the mouse and drop events.
        memo->installEventFilter(this);
        memo->viewport()->installEventFilter(this);
        QObject::connect(memo->document(), &QTextDocument::contentsChange, this,
                         [this](int position, int, int added)
                         {
                             // one user's action, one change
                             if (!m_usuario)
                                 return;
                             // Cleared before the cut, because removing text emits contentsChange
                             // again and the handler would otherwise treat its own removal as
                             // another user's edit.
                             m_usuario = false;
                             cut(position, position + added);
                         });
    }
    // A character the window's key handling inserts for the user.
    static void insere(QPlainTextEdit *memo, const QString &text)
    {
        auto *guard = memo->findChild<MemoLengthGuard *>(QString(), Qt::FindDirectChildrenOnly);
        if (guard)
            guard->m_usuario = true;
        memo->insertPlainText(text);
        // Lowered again in case the insertion caused no change that would have used the flag up.
        if (guard)
            guard->m_usuario = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type())
        {
        case QEvent::KeyPress:
        {
            const auto *k = static_cast<QKeyEvent *>(event);
            // Any other key lowers the flag, so what undo or redo brings back is left whole.
            m_usuario = !typedChar(k).isNull() || k->matches(QKeySequence::Paste);
            break;
        }
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            // The menu's Paste changes the text only after this event, so the flag stays raised
            // until a change uses it or a later event lowers it.
            m_usuario = true;
            break;
        case QEvent::MouseButtonRelease:
            // On X11 releasing the middle button pastes the primary selection.
            m_usuario = static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
            break;
        // These events end a user's action. A flag left raised past them would make the next text
        // set by code look typed.
        case QEvent::KeyRelease:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            m_usuario = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The document may report a change wider than the insertion: a key or a paste ends where the edit cursor
    // stands, a text set whole (the cursor back at its start) at the end of the change.
    void cut(int changeStart, int changeEnd)
    {
        const int max = TFormBase::savedMaxLength(m_memo);
        // characterCount includes the document's final paragraph separator, hence the 1 taken off.
        // With a limit of 10, 8 characters and 5 pasted at position 3, the count is 14 and the
        // excess 3; the cursor stands at 8, so positions 5 to 8, the tail of the paste, are
        // removed.
        const int excess = m_memo->document()->characterCount() - 1 - max;
        if (max <= 0 || excess <= 0)
            return;
        const int cursor = m_memo->textCursor().position();
        const int insertedEnd = cursor > changeStart && cursor <= changeEnd ? cursor : changeEnd;
        QTextCursor c(m_memo->document());
        const int end = qMin(insertedEnd, m_memo->document()->characterCount() - 1);
        c.setPosition(qMax(0, end - excess));
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }

    QPlainTextEdit *m_memo;
    bool m_usuario = false; // the change under way is the user's
};
} // namespace

namespace
{
void preparaJanela(QDialog *janela)
{
    // CustomizeWindowHint turns off the default decorations, so the title bar has just the hints
    // listed here, without minimise or maximise buttons.
    janela->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette pal = janela->palette();
    pal.setColor(QPalette::Window, TFormBase::CorFundo());
    janela->setPalette(pal);
    janela->setAutoFillBackground(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(9);
    janela->setFont(f);
}
} // namespace

// A window built this way has no meios: meios(), sessao() and configuracao() throw, and its
// confereTamanhos lets everything pass.
TFormBase::TFormBase(QWidget *parent) : QDialog(parent)
{
    preparaJanela(this);
}

TFormBase::TFormBase(QWidget *owner, const janelas::MeiosJanela &meios) : QDialog(owner), m_meios(meios)
{
    preparaJanela(this);
}

const janelas::MeiosJanela &TFormBase::meios() const
{
    // Fails with a clear exception instead of reading an unset value, so a window built with the
    // short constructor must not reach for the session or the configuration.
    if (!m_meios)
        throw std::logic_error("janela construída sem os meios");
    return *m_meios;
}

SessaoUsuario &TFormBase::sessao() const
{
    return meios().sessao;
}

ConfiguracaoPrograma &TFormBase::configuracao() const
{
    return meios().configuracao;
}

TFormBase::~TFormBase()
{
    // The controls outlive this part of the window: they are deleted by QWidget's destructor.
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it)
    {
        // The lambda connected in handlersOf touches m_handlers, which is already gone when
        // QWidget's destructor deletes the controls, so the connection has to end here.
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
        it.key()->removeEventFilter(this);
    }
}

QColor TFormBase::CorFoco()
{
    return QColor(255, 255, 196);
}

QColor TFormBase::CorNormal()
{
    return QColor(234, 249, 255);
}

QColor TFormBase::CorFundo()
{
    return QColor(189, 223, 223);
}

// Finds the control's entry or creates it. Filter and cleanup are attached only on creation, so
// binding several handlers to one control still delivers each event once. The destroyed connection
// removes the entry, so a later widget at the same address does not inherit old handlers.
TFormBase::Handlers &TFormBase::handlersOf(QWidget *control)
{
    auto it = m_handlers.find(control);
    if (it == m_handlers.end())
    {
        it = m_handlers.insert(control, {});
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, [this](QObject *o) { m_handlers.remove(o); });
    }
    return *it;
}

// Each control has one handler of each kind. Binding again replaces the earlier one, and an empty
// function unbinds it.
void TFormBase::OnEnter(QWidget *control, NotifyEvent handler)
{
    handlersOf(control).enter = std::move(handler);
}

void TFormBase::OnExit(QWidget *control, NotifyEvent handler)
{
    handlersOf(control).exit = std::move(handler);
}

void TFormBase::OnKeyDown(QWidget *control, KeyEvent handler)
{
    handlersOf(control).keyDown = std::move(handler);
}

void TFormBase::OnKeyPress(QWidget *control, KeyPressEvent handler)
{
    handlersOf(control).keyPress = std::move(handler);
}

// Marked as created first, so a window that calls this itself before being shown does not have it
// run again by showEvent, which would overwrite the handlers it bound in between.
void TFormBase::FormCreate()
{
    m_created = true;
    const auto controls = findChildren<QWidget *>();
    for (QWidget *w : controls)
    {
        // findChildren also returns the controls of child dialogs, which belong to another window
        // and get their handlers there.
        if (w->window() != this)
            continue;
        auto *edit = qobject_cast<QLineEdit *>(w);
        const bool other = qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) ||
                           qobject_cast<QRadioButton *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                           qobject_cast<QTextEdit *>(w);
        if ((!edit || isInnerEdit(edit)) && !other)
            continue;
        OnEnter(w, &TFormBase::ChangeEnter);
        // A digits-only edit gets no leave handler here, so one bound earlier, such as RotZer,
        // survives. For this to work setNumbersOnly must be called before FormCreate.
        if (!edit || !numbersOnly(edit))
            OnExit(w, &TFormBase::ChangeExit);
        if (edit)
            OnKeyDown(w, &TFormBase::keydown);
        else
            OnKeyDown(w, &TFormBase::keydown2);
        if (!w->isEnabled())
            setColour(w, CorNormal());
        // Tab leaves a memo as it leaves any other field.
        if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setTabChangesFocus(true);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setTabChangesFocus(true);
    }
}

void TFormBase::showEvent(QShowEvent *event)
{
    if (!m_created)
        FormCreate();
    QDialog::showEvent(event);
}

void TFormBase::FormShow()
{
}

// From here on FormShow runs for the first show only; without this call it runs each time the
// program shows the window again after hiding it.
void TFormBase::mostraSoNaPrimeira()
{
    m_soNaPrimeira = true;
}

bool TFormBase::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // After the whole showEvent chain, so what a window's own showEvent sets is there for its step.
    if (event->type() == QEvent::Show && !event->spontaneous() && !(m_soNaPrimeira && m_mostrada))
    {
        m_mostrada = true;
        FormShow();
    }
    return handled;
}

void TFormBase::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close a window of the system.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormBase::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = m_handlers.constFind(watched);
    // While deliverChar sends its replacement key, the event must reach the control untouched;
    // otherwise it would go through the handlers a second time.
    if (it == m_handlers.constEnd() || m_delivering)
        return QDialog::eventFilter(watched, event);
    // A copy: a handler may bind other handlers or close the window.
    const Handlers h = *it;
    switch (event->type())
    {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    {
        // Switching windows or opening a list is no move between fields, but the field that has the focus when
        // its window comes back (after a message box, say) still shows the focus colour.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // So a message box opened by one field's leave handler does not run the leave handler of
        // the field that has the focus by then.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        {
            auto *e = qobject_cast<QLineEdit *>(watched);
            if (event->type() == QEvent::FocusIn && e && h.enter && e->isEnabled())
                setColour(e, CorFoco());
            break;
        }
        const NotifyEvent &handler = event->type() == QEvent::FocusIn ? h.enter : h.exit;
        if (handler)
            handler(watched);
        // The handler does not consume the event: the control still gets its own focus handling,
        // such as showing the cursor.
        break;
    }
    case QEvent::KeyPress:
        return handleKey(watched, h, static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// A key goes to the key-down handler first; a character it types then goes to the key-press handler even when
// the key-down handler consumed the key (a consumed Enter still finishes a value field before the focus moves on).
bool TFormBase::handleKey(QObject *control, const Handlers &h, QKeyEvent *event)
{
    const int key = event->key();
    // Left to Qt, which moves the focus itself; the enter and leave handlers still run through the
    // focus events.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // A handler may close the window or delete the control. Once the pointer is null the event is
    // reported as handled, so nothing more is sent to the dead control.
    QPointer<QObject> guard(control);
    bool consumed = false;
    if (h.keyDown)
    {
        int k = key;
        h.keyDown(control, k, event->modifiers());
        consumed = k == 0;
    }
    const QChar typed = typedChar(event);
    if (typed.isNull() || !guard)
        return consumed || !guard;
    QChar k = typed;
    if (h.keyPress)
        h.keyPress(control, k);
    if (k.isNull() || !guard)
        return true;
    // Enter is never inserted as text here. If the key-down handler did not take it, the control
    // and the dialog get it as usual.
    if (typed == QChar(13))
        return consumed;
    // The original key is swallowed and the replacement inserted in its place: a typed "a" that
    // SoLetrasMaiusculas turned into "A" goes in through deliverChar.
    if (k != typed)
    {
        deliverChar(control, k, event->modifiers());
        return true;
    }
    // False even when the key-down handler consumed the key. keydown2 zeroes almost every key, and
    // combo boxes and memos still receive typed characters because of this line.
    return false;
}

void TFormBase::deliverChar(QObject *control, QChar key, Qt::KeyboardModifiers modifiers)
{
    if (QLineEdit *e = lineEditOf(control))
    {
        // The replaced character is inserted directly and never meets the guard's key filter, so
        // the room is checked here as well.
        const int max = maxLength(e);
        if (max <= 0 || e->text().size() - e->selectedText().size() < max)
            e->insert(QString(key));
        return;
    }
    if (auto *p = qobject_cast<QPlainTextEdit *>(control))
    {
        MemoLengthGuard::insere(p, QString(key));
        return;
    }
    if (auto *t = qobject_cast<QTextEdit *>(control))
    {
        t->insertPlainText(QString(key));
        return;
    }
    // Other controls have no insertion call, so they get a made-up key press carrying the new
    // character. The flag is up only during this synchronous send.
    m_delivering = true;
    QKeyEvent changed(QEvent::KeyPress, Qt::Key_unknown, modifiers, QString(key));
    QCoreApplication::sendEvent(control, &changed);
    m_delivering = false;
}

void TFormBase::moveFocus(QObject *from, bool forward)
{
    auto *start = qobject_cast<QWidget *>(from);
    if (!start)
        return;
    QWidget *w = start;
    // The focus chain is a ring, so coming back to the start means no other control can take the
    // focus. The count bounds the walk should the start never come round again.
    for (int guard = 0; guard < 10000; ++guard)
    {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return;
        // isVisibleTo leaves out controls on hidden pages. A control with a focus proxy, such as
        // the edit inside a combo box, is passed over because its owner is in the chain too.
        if (w->window() == this && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(this))
        {
            // The reason matters: the tab reasons make a line edit select its text, and
            // eventFilter treats them as a real move between fields, so the leave and enter
            // handlers run.
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void TFormBase::setColour(QWidget *control, const QColor &colour)
{
    // A disabled control always shows the normal colour, even when it is disabled while it has the focus.
    QPalette pal = control->palette();
    pal.setColor(QPalette::Active, QPalette::Base, colour);
    pal.setColor(QPalette::Inactive, QPalette::Base, colour);
    pal.setColor(QPalette::Disabled, QPalette::Base, CorNormal());
    control->setPalette(pal);
}

void TFormBase::ChangeEnter(QObject *Sender)
{
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        setColour(e, CorFoco());
}

void TFormBase::ChangeExit(QObject *Sender)
{
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        setColour(e, CorNormal());
}

void TFormBase::keydown(QObject *Sender, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Down)
    {
        Key = 0;
        moveFocus(Sender, true);
    }
    else if (Key == Qt::Key_Up)
    {
        Key = 0;
        moveFocus(Sender, false);
    }
}

// For the controls that are not line edits. Left and Right move between fields, since Up and Down
// are needed inside lists. Enter, Left and Right also leave a memo, because isMemoEditingKey does
// not list them.
void TFormBase::keydown2(QObject *Sender, int &Key, Qt::KeyboardModifiers modifiers)
{
    if (isMemoEditingKey(Sender, Key, modifiers))
        return;
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Right)
    {
        Key = 0;
        moveFocus(Sender, true);
    }
    else if (Key == Qt::Key_Left)
        moveFocus(Sender, false);
    // Up and Down keep working inside lists and combo boxes; characters are still typed.
    if (Key != Qt::Key_Up && Key != Qt::Key_Down)
        Key = 0;
}

// A null character tells handleKey to swallow the key. Backspace and Enter arrive here as
// characters too and must pass, or the field could not be corrected or finished.
void TFormBase::SoNumeros(QObject *, QChar &Key)
{
    if (!isDigit(Key) && Key != QChar(8) && Key != QChar(13))
        Key = QChar();
}

// Digits pass as well as letters, along with space, comma, hyphen and full stop. Accented letters
// are dropped, since only the ASCII ones are tested.
void TFormBase::SoLetras(QObject *, QChar &Key)
{
    static const QString extra = QStringLiteral(" ,-.");
    if (!(Key == QChar(8) || Key == QChar(13) || extra.contains(Key) || isDigit(Key) || isAsciiLetter(Key)))
        Key = QChar();
}

void TFormBase::SoLetrasMaiusculas(QObject *Sender, QChar &Key)
{
    SoLetras(Sender, Key);
    if (Key >= u'a' && Key <= u'z')
        Key = Key.toUpper();
}

// Shared rule of the decimal fields. A null clearFlag means that typing never clears the field and
// that Enter is refused. With a flag, the first key while it is false clears the old value, so
// typing starts afresh, and Enter formats the value and lowers the flag for the next entry.
void TFormBase::decimalFilter(QObject *Sender, QChar &Key, int decimals, bool *clearFlag, const QString &format)
{
    const bool enterAllowed = clearFlag != nullptr;
    if (!(isDigit(Key) || Key == QChar(8) || Key == u',' || Key == u'.' || (enterAllowed && Key == QChar(13))))
    {
        Key = QChar();
        return;
    }
    QLineEdit *e = lineEditOf(Sender);
    if (!e)
        return;
    if (clearFlag && Key != QChar(13))
    {
        if (!*clearFlag && !e->text().isEmpty())
            e->clear();
        *clearFlag = true;
    }
    if (Key == u'.')
        Key = u',';
    // Read after the possible clear, so a comma of the old value does not block one in the new
    // value.
    const QString text = e->text();
    const qsizetype comma = text.indexOf(u',');
    if (Key == u',' && comma >= 0)
    {
        Key = QChar();
        return;
    }
    // With 2 decimals and "12,34" the comma is at 2 and the size is 5, so 5 - 2 - 1 = 2 digits
    // follow it and a further digit is refused, wherever the cursor stands.
    if (isDigit(Key) && comma >= 0 && text.size() - comma - 1 >= decimals)
    {
        Key = QChar();
        return;
    }
    // Enter gets this far only when clearFlag is set, because the first test drops it otherwise.
    // An empty field counts as 0, and a text parseMoney cannot read becomes the default Money
    // value.
    if (Key == QChar(13))
    {
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
        e->setText(br::formatFloat(format, br::parseMoney(So_Numerosv(e->text())).value_or(Money())));
        *clearFlag = false;
    }
}

void TFormBase::SoNumerosDecimais(QObject *Sender, QChar &Key)
{
    // One bLimpa serves all fields bound to this handler; the three-decimal handler has a flag of
    // its own.
    decimalFilter(Sender, Key, 2, &bLimpa, QStringLiteral("###,###,###0.00"));
}

void TFormBase::SoNumerosDecimais3(QObject *Sender, QChar &Key)
{
    decimalFilter(Sender, Key, 3, &bLimpa3, QStringLiteral("###,###,###0.000"));
}

void TFormBase::SoNumerosDecimais5(QObject *Sender, QChar &Key)
{
    // Without a flag the format is never used, so it can stay empty.
    decimalFilter(Sender, Key, 5, nullptr, {});
}

// A leave handler for digit fields. It restores the normal colour itself because it takes the
// place of ChangeExit. The field's typing limit doubles as the width passed to ZeroEsquerda;
// without a limit the digits stay as they are.
void TFormBase::RotZer(QObject *Sender)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e)
        return;
    setColour(e, CorNormal());
    const QString digits = So_Numeros(e->text());
    const int max = maxLength(e);
    e->setText(max > 0 ? TFuncGerais::ZeroEsquerda(digits, max) : digits);
}

// A leave handler for date fields. One to five characters, as in "01/02", are refused without
// parsing. An empty field is read as "0", and leDataCampo decides what that means. A readable date
// is written back in the form given by formatDate.
void TFormBase::Datas(QObject *Sender)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e)
        return;
    const auto invalid = [&]
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        e->clear();
    };
    const QString text = e->text().trimmed();
    if (!text.isEmpty() && text.size() <= 5)
    {
        invalid();
        return;
    }
    setColour(e, CorNormal());
    const auto date = leDataCampo(text.isEmpty() ? QStringLiteral("0") : text);
    if (!date)
    {
        invalid();
        return;
    }
    e->setText(br::formatDate(*date));
}

QString TFormBase::So_Numeros(const QString &text)
{
    return TFuncGerais::So_NumerosT(text);
}

QString TFormBase::So_Numerosv(const QString &text)
{
    return TFuncGerais::So_Numerosv(text);
}

void TFormBase::Mensagem(const QString &text, const QString &title)
{
    ui::showMessage(text, title.isEmpty() ? QStringLiteral("ERP Velquor") : title, ui::MsgKind::Information, this);
}

bool TFormBase::Confirma(const QString &text)
{
    return ui::askYesNo(text, QStringLiteral("Confirmação"), this);
}

// pBotaoDefault works both ways: it goes in as the default answer and is read back as the user's
// answer.
bool TFormBase::Mensagens(int kind, const QString &text, bool defaultAnswer)
{
    auto *dlg = new TfrmMensagens(this);
    dlg->pTipo = kind;
    dlg->pMensagens = text;
    dlg->pBotaoDefault = defaultAnswer;
    // The dialog is a child of this window and may be destroyed with it while the modal loop runs.
    // The answer then falls back to the default, and deleting the null pointer does nothing.
    QPointer<TfrmMensagens> guard(dlg);
    ui::execModal(dlg);
    const bool answer = guard ? guard->pBotaoDefault : defaultAnswer;
    delete guard.data();
    return answer;
}

void TFormBase::EmptyKeyQueue()
{
    ui::descartaEntrada();
}

void TFormBase::setMaxLength(QLineEdit *edit, int maxLength)
{
    // The property doubles as the mark that a guard is already there, so it must be tested before
    // it is set below. Calling again changes only the limit, and a limit of 0 or less lifts it.
    if (!edit->property(MaxLengthProperty).isValid())
        edit->installEventFilter(new MaxLengthGuard(edit));
    edit->setProperty(MaxLengthProperty, maxLength);
}

int TFormBase::maxLength(const QLineEdit *edit)
{
    const QVariant v = edit->property(MaxLengthProperty);
    if (v.isValid())
        return v.toInt();
    // QLineEdit's own limit, when a window set one.
    return edit->maxLength() < 32767 ? edit->maxLength() : 0;
}

void TFormBase::setSavedColumn(QLineEdit *edit, const QString &tableColumn, int maxLength)
{
    // a typing limit only: QLineEdit's own would cut a text set by code
    setMaxLength(edit, maxLength);
    edit->setProperty(SavedColumnProperty, tableColumn);
    edit->setProperty(SavedTextProperty, false);
}

void TFormBase::setSavedTextColumn(QLineEdit *edit, const QString &tableColumn, int maxLength)
{
    setMaxLength(edit, maxLength);
    edit->setProperty(SavedColumnProperty, tableColumn);
    // Makes confereTamanhos skip the field: its column has no length to exceed.
    edit->setProperty(SavedTextProperty, true);
}

void TFormBase::setSavedColumn(QPlainTextEdit *memo, const QString &tableColumn, int maxLength)
{
    // The guard installs its own event filters and belongs to the memo, which deletes it.
    if (!memo->property(MaxLengthProperty).isValid())
        new MemoLengthGuard(memo);
    memo->setProperty(MaxLengthProperty, maxLength);
    memo->setProperty(SavedColumnProperty, tableColumn);
}

QString TFormBase::savedColumn(const QWidget *field)
{
    return field->property(SavedColumnProperty).toString();
}

int TFormBase::savedMaxLength(const QWidget *field)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(field))
        return maxLength(e);
    return field->property(MaxLengthProperty).toInt();
}

namespace
{
QString textoDoCampo(const QWidget *field)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(field))
        return e->text();
    if (const auto *m = qobject_cast<const QPlainTextEdit *>(field))
        return m->toPlainText();
    return {};
}

// Turns a label into a plain caption: "&Nome :" loses the mnemonic mark, then the colon, then the
// space before it, and gives "Nome". Anything but a label, null included, gives an empty text.
QString legendaDe(const QWidget *w)
{
    const auto *l = qobject_cast<const QLabel *>(w);
    if (!l)
        return {};
    QString t = l->text();
    t.remove(u'&');
    t = t.trimmed();
    while (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

QWidget *celula(const QGridLayout *g, int row, int column)
{
    // Lets callers ask for the cell left of column 0 or above row 0 without testing first.
    if (row < 0 || column < 0)
        return nullptr;
    const QLayoutItem *item = g->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

// Searches nested layouts but not the layouts of child widgets; legendaCampo covers those by
// climbing the parents. A null layout is accepted, so the layout of any item can be passed
// directly.
bool contem(const QLayout *layout, const QWidget *field)
{
    if (!layout)
        return false;
    if (layout->indexOf(field) >= 0)
        return true;
    for (int k = 0; k < layout->count(); ++k)
        if (contem(layout->itemAt(k)->layout(), field))
            return true;
    return false;
}

// The caption a layout puts at the left of its item i or above it.
QString legendaAoLado(const QLayout *layout, int i)
{
    if (const auto *f = qobject_cast<const QFormLayout *>(layout))
    {
        int row = 0;
        QFormLayout::ItemRole role{};
        f->getItemPosition(i, &row, &role);
        const QLayoutItem *label = role == QFormLayout::FieldRole ? f->itemAt(row, QFormLayout::LabelRole) : nullptr;
        return label ? legendaDe(label->widget()) : QString();
    }
    if (const auto *g = qobject_cast<const QGridLayout *>(layout))
    {
        int row = 0, column = 0, rows = 0, columns = 0;
        g->getItemPosition(i, &row, &column, &rows, &columns);
        // The left neighbour wins over the one above: for a field at row 2, column 1, cell (2, 0)
        // is tried first and then (1, 1).
        if (const QString t = legendaDe(celula(g, row, column - 1)); !t.isEmpty())
            return t;
        return legendaDe(celula(g, row - 1, column));
    }
    // In a box layout the caption is the item just before. A spacer there has no widget and gives
    // no caption.
    return i > 0 ? legendaDe(layout->itemAt(i - 1)->widget()) : QString();
}

// The caption of `field` in the layout holding it: at its left or above it; for a field that opens a row of its
// own (a field and its buttons), the caption of that row.
QString legendaNoLayout(const QLayout *layout, const QWidget *field)
{
    for (int i = 0; i < layout->count(); ++i)
    {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == field)
            return legendaAoLado(layout, i);
        const QLayout *sub = item->layout();
        if (!contem(sub, field))
            continue;
        if (const QString t = legendaNoLayout(sub, field); !t.isEmpty())
            return t;
        int primeiro = 0;
        // Spacers are neither widget nor layout and are skipped, so a stretch at the start does
        // not hide that the field opens the row.
        while (primeiro < sub->count() && !sub->itemAt(primeiro)->widget() && !sub->itemAt(primeiro)->layout())
            ++primeiro;
        QLayoutItem *abre = primeiro < sub->count() ? sub->itemAt(primeiro) : nullptr;
        if (abre && (abre->widget() == field || contem(abre->layout(), field)))
            return legendaAoLado(layout, i);
        // The field is in this row but does not open it, so the row's caption belongs to another
        // control. No caption is better than a wrong one.
        return {};
    }
    return {};
}
} // namespace

// Tries the most explicit source first: the accessible name, then a label whose buddy is the
// field, then the position in the nearest parent layout that holds it. The result may be empty.
QString TFormBase::legendaCampo(const QWidget *field)
{
    if (const QString nome = field->accessibleName().trimmed(); !nome.isEmpty())
        return nome;
    if (const QWidget *janela = field->window())
        for (const QLabel *l : janela->findChildren<QLabel *>())
            if (l->buddy() == field)
                if (const QString t = legendaDe(l); !t.isEmpty())
                    return t;
    for (const QWidget *p = field->parentWidget(); p; p = p->parentWidget())
    {
        if (p->layout() && contem(p->layout(), field))
            return legendaNoLayout(p->layout(), field);
        if (p->isWindow())
            break;
    }
    return {};
}

// Empty means that the text fits or that the column has no length. Without a caption the column's
// own name is used: "cliente.nome" gives "nome".
QString TFormBase::excessoColuna(const QWidget *field, int columnLength)
{
    const qsizetype size = textoDoCampo(field).size();
    if (columnLength <= 0 || size <= columnLength)
        return {};
    QString nome = legendaCampo(field);
    if (nome.isEmpty())
        nome = savedColumn(field).section(u'.', 1);
    return QStringLiteral("O campo %1 aceita no máximo %2 caracteres (informados %3).")
        .arg(nome)
        .arg(columnLength)
        .arg(size);
}

bool TFormBase::confereTamanhos(const QString &titulo)
{
    return !m_meios || confereTamanhos(this, *m_meios, titulo);
}

// Returns whether the save may go on. Local limits are compared first, so the database is asked
// only when some text exceeds its typing limit. That limit may be shorter than the column: with a
// limit of 30 and a column of 40, a text of 35 set by code is looked up and passes.
bool TFormBase::confereTamanhos(QWidget *janela, const janelas::MeiosJanela &meios, const QString &titulo)
{
    // within its typing limit a text fits its column; a column without a length takes any
    QList<QWidget *> alem;
    for (QWidget *field : janela->findChildren<QWidget *>())
        if (!savedColumn(field).isEmpty() && !field->property(SavedTextProperty).toBool() &&
            textoDoCampo(field).size() > savedMaxLength(field))
            alem << field;
    if (alem.isEmpty())
        return true;
    if (!janelas::conectaModulo(meios))
        return false;
    for (QWidget *field : std::as_const(alem))
    {
        int coluna = 0;
        // no answer: the save's own step meets the database, whose functions refuse a text too long
        const janelas::Falha calada{.local = {}, .registra = false, .desconecta = false, .avisa = false};
        if (!janelas::passoBanco(
                meios, [](const QString &, const QString &) {}, calada,
                [&] { coluna = db::tamanhoColuna(meios.banco.conexao(), savedColumn(field)); }))
            return true;
        const QString texto = excessoColuna(field, coluna);
        if (texto.isEmpty())
            continue;
        QString t = titulo.isEmpty() ? janela->windowTitle().trimmed() : titulo;
        ui::showMessage(texto, t.isEmpty() ? QStringLiteral("ERP Velquor") : t, ui::MsgKind::Information, janela);
        if (field->isEnabled() && field->isVisible())
            field->setFocus();
        // Stops at the first field that is too long, so the user sees one message and lands on
        // that field.
        return false;
    }
    return true;
}

// The validator also refuses pasted text with other characters, and the mark tells FormCreate not
// to bind ChangeExit.
void TFormBase::setNumbersOnly(QLineEdit *edit)
{
    edit->setProperty(NumbersOnlyProperty, true);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

bool TFormBase::numbersOnly(const QLineEdit *edit)
{
    return edit->property(NumbersOnlyProperty).toBool();
}

namespace
{
// The text between the first two quotes of a message (single quotes, or PostgreSQL's double quotes).
QString quoted(const QString &text)
{
    // Single quotes are tried first. For a message such as: null value in column "nome", there are
    // none, so the double quotes give nome. A quote that is never closed gives nothing.
    for (QChar q : {u'\'', u'"'})
    {
        const qsizetype a = text.indexOf(q);
        const qsizetype b = a < 0 ? -1 : text.indexOf(q, a + 1);
        if (b > a)
            return text.mid(a + 1, b - a - 1);
    }
    return {};
}
} // namespace

// Turns known errors into a message for the user; empty means the error is not a known one. For
// database errors the SQLSTATE is tested before the text, because the server's wording changes
// with its language while the code does not.
QString TFormBase::TraduzExcecao(const std::exception &e)
{
    const QString invalidDate = QStringLiteral("Data inválida, proceda a correção.");
    const QString keyViolation = QStringLiteral("Houve violação de Chave.  Registro já incluido.");
    const QString invalidValue = QStringLiteral("Campo preenchido com valor não válido. Proceda a correção.");
    const auto required = [](const QString &message)
    { return QStringLiteral("É obrigatório o preenchimento do campo ") + quoted(message) + u'.'; };
    QString text = QString::fromUtf8(e.what());
    if (const auto *dbe = dynamic_cast<const db::DbError *>(&e))
    {
        text = dbe->message();
        const QString &state = dbe->sqlState();
        // The SQLSTATE codes for a malformed date or time and for one out of range.
        if (state == QLatin1String("22007") || state == QLatin1String("22008"))
            return invalidDate;
        // A null in a NOT NULL column; the column's name is taken from the quotes in the server's
        // message.
        if (state == QLatin1String("23502"))
            return required(text);
        if (dbe->isUniqueViolation())
            return keyViolation;
        // A text that cannot be converted to the column's type, such as letters for a number.
        if (state == QLatin1String("22P02"))
            return invalidValue;
    }
    // Reached by errors from outside the database and by states not handled above, which can be
    // told only by their wording.
    if (text.contains(QLatin1String("is not a valid date"), Qt::CaseInsensitive))
        return invalidDate;
    if (text.contains(QLatin1String("must have a value"), Qt::CaseInsensitive))
        return required(text);
    if (text.contains(QLatin1String("key violation"), Qt::CaseInsensitive))
        return keyViolation;
    if (text.contains(QLatin1String("Input value"), Qt::CaseInsensitive))
        return invalidValue;
    return {};
}

// Last stop for an exception no window handled. A translated error is an input mistake: it is
// shown and not recorded. Anything else is shown with its raw text and recorded when meios is
// given. A null exception is reported as unknown.
void TFormBase::ApplicationEvents1Exception(const std::exception *e, const janelas::MeiosJanela *meios)
{
    if (e)
    {
        const QString translated = TraduzExcecao(*e);
        if (!translated.isEmpty())
        {
            ui::showMessage(translated);
            return;
        }
    }
    // dynamic_cast of a null pointer gives null, so a missing exception needs no test of its own
    // here.
    const auto *dbe = dynamic_cast<const db::DbError *>(e);
    const QString text = dbe ? dbe->message() : e ? QString::fromUtf8(e->what()) : QStringLiteral("erro desconhecido");
    ui::showMessage(QStringLiteral("Ocorreu um erro inesperado: ") + text, {}, ui::MsgKind::Error);
    if (meios)
        gravaErroSeResponde(*meios, QStringLiteral("ApplicationEvents1Exception"), text);
}
