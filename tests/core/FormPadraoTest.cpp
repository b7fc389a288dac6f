/*
 * Drives the base class of the windows with real widgets: it sends keys, focus events and clicks,
 * answers dialogs by script, and checks text, focus, colours and messages. Handlers are bound with
 * OnKeyPress and OnExit, and their order relative to FormCreate matters, because FormCreate
 * replaces exit handlers bound before it except on numbers-only edits. Typing limits and the check
 * at saving are tested apart, as a text set by code may pass the first and be stopped by the
 * second. The tests at the end use the database to produce real errors and column lengths.
 */
#include "core/janelas/FormPadrao.h"

#include "support/DataModuloDb.h"
#include "KeyTyping.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/frm_Mensagens.h"
#include "support/EntradaNaFila.h"
#include "support/Mostra.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{
// A base window with four edits and a combo box, in that tab order.
class Janela : public TFormBase
{
public:
    Janela()
    {
        auto *layout = new QVBoxLayout(this);
        // Looping over the addresses of the pointers fills the members themselves. Qt's default
        // tab order follows creation, so e4 is made after the combo box to come after it.
        for (QLineEdit **e : {&e1, &e2, &e3})
        {
            *e = new QLineEdit(this);
            layout->addWidget(*e);
        }
        combo = new QComboBox(this);
        combo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        layout->addWidget(combo);
        e4 = new QLineEdit(this);
        layout->addWidget(e4);
    }
    QLineEdit *e1, *e2, *e3, *e4;
    QComboBox *combo;
};

// Sends the event straight to the widget, so its handlers run without the window being shown or
// active. The widget does not really get the focus this way, so focusWidget() says nothing after
// this call.
void focusIn(QWidget *w)
{
    QFocusEvent ev(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &ev);
}

// The counterpart for leaving a field, which is what sets off the exit handlers.
void focusOut(QWidget *w)
{
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &ev);
}

QColor baseOf(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// One run of a key filter: what the field shows at first, the keys typed, whether Enter follows,
// and the text expected at the end.
struct FilterCase
{
    // The filter gets the key by reference, so it can change the key as well as drop it; that is
    // how a typed "." can arrive as ",".
    void (TFormBase::*filter)(QObject *, QChar &);
    const char *start;
    const char *typed;
    bool enter;
    const char *expected;
};

class KeyFilters : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(KeyFilters, TypedKeysGiveTheFieldText)
{
    const FilterCase &c = GetParam();
    Janela w;
    w.FormCreate();
    w.OnKeyPress(w.e1, c.filter);
    // setText sends no key, so the starting text does not pass through the filter.
    w.e1->setText(QString::fromUtf8(c.start));
    typeKeys(w.e1, QString::fromUtf8(c.typed));
    if (c.enter)
        QTest::keyClick(w.e1, Qt::Key_Return);
    EXPECT_EQ(w.e1->text(), QString::fromUtf8(c.expected));
}

// Enter is what formats a value: "1234,5" becomes "1.234,50" with it, while "12.34" without it
// stays "12,34". A decimal beyond the limit is dropped and not rounded, so "12,345" gives "12,34",
// and a second separator or a minus sign is dropped too. The letter filters leave out accented
// letters; the capitals filter also lets digits through, as "abc1ç z" gives "ABC1 Z".
INSTANTIATE_TEST_SUITE_P(
    FormBase, KeyFilters,
    ::testing::Values(FilterCase{&TFormBase::SoNumeros, "", "a1b2-", true, "12"},
                      FilterCase{&TFormBase::SoLetras, "", "Ab1 ç,-.;é", false, "Ab1 ,-."},
                      FilterCase{&TFormBase::SoLetrasMaiusculas, "", "abc1ç z", false, "ABC1 Z"},
                      // the first key replaces what the field showed; "." becomes ","
                      FilterCase{&TFormBase::SoNumerosDecimais, "0,00", "12.34", false, "12,34"},
                      FilterCase{&TFormBase::SoNumerosDecimais, "", "12,345", false, "12,34"},
                      FilterCase{&TFormBase::SoNumerosDecimais, "", "1,2.", false, "1,2"},
                      FilterCase{&TFormBase::SoNumerosDecimais, "", "-5x", false, "5"},
                      FilterCase{&TFormBase::SoNumerosDecimais, "", "1234,5", true, "1.234,50"},
                      FilterCase{&TFormBase::SoNumerosDecimais, "", "", true, "0,00"},
                      FilterCase{&TFormBase::SoNumerosDecimais3, "9", "1.2345", true, "1,234"},
                      FilterCase{&TFormBase::SoNumerosDecimais3, "", "1234567,1", true, "1.234.567,100"},
                      // five decimals: no clearing, no formatting, Enter dropped
                      FilterCase{&TFormBase::SoNumerosDecimais5, "7", "1.234567", true, "71,23456"}));

TEST(FormBase, ClearingFlagIsSharedByTheValueFieldsOfTheWindow)
{
    Janela w;
    w.FormCreate();
    w.OnKeyPress(w.e1, &TFormBase::SoNumerosDecimais);
    w.OnKeyPress(w.e2, &TFormBase::SoNumerosDecimais);
    w.e1->setText(QStringLiteral("0,00"));
    w.e2->setText(QStringLiteral("5"));
    typeKeys(w.e1, QStringLiteral("3"));
    // True means that the clearing has been done: the "3" replaced "0,00", and further keys add to
    // the text. The flag belongs to the window and not to the field.
    EXPECT_TRUE(w.bLimpa);
    // left without Enter: the next field's first key does not clear it
    typeKeys(w.e2, QStringLiteral("1"));
    EXPECT_EQ(w.e2->text(), QStringLiteral("51"));
    // Backspace turns "51" into "5", and Enter formats that as "5,00" and resets the flag for the
    // whole window.
    QTest::keyClick(w.e2, Qt::Key_Backspace);
    QTest::keyClick(w.e2, Qt::Key_Return);
    EXPECT_EQ(w.e2->text(), QStringLiteral("5,00"));
    EXPECT_FALSE(w.bLimpa);
    // With the flag reset, the first key clears e1 again: the "3" left there gives way to "8"
    // instead of becoming "38".
    typeKeys(w.e1, QStringLiteral("8"));
    EXPECT_EQ(w.e1->text(), QStringLiteral("8"));
}

TEST(FormBase, EnterAndArrowsMoveBetweenFields)
{
    Janela w;
    w.show();
    w.e1->setFocus();
    QTest::keyClick(w.e1, Qt::Key_Return);
    // focusWidget() of a window names the child that holds its focus even when the window is not
    // the active one, so the check does not depend on the window system activating it.
    EXPECT_EQ(w.focusWidget(), w.e2);
    QTest::keyClick(w.e2, Qt::Key_Down);
    EXPECT_EQ(w.focusWidget(), w.e3);
    QTest::keyClick(w.e3, Qt::Key_Up);
    EXPECT_EQ(w.focusWidget(), w.e2);

    // combo box: Up and Down change the selection, Enter and Right move on, Left moves back
    w.combo->setFocus();
    w.combo->setCurrentIndex(0);
    QTest::keyClick(w.combo, Qt::Key_Down);
    // Down is used up by the list, from A to B, so the focus has to stay on the combo box.
    EXPECT_EQ(w.combo->currentIndex(), 1);
    EXPECT_EQ(w.focusWidget(), w.combo);
    QTest::keyClick(w.combo, Qt::Key_Right);
    EXPECT_EQ(w.focusWidget(), w.e4);
    w.combo->setFocus();
    QTest::keyClick(w.combo, Qt::Key_Left);
    // Left goes to e3, the field before the combo box in tab order, and leaves the selection
    // alone.
    EXPECT_EQ(w.focusWidget(), w.e3);
    w.combo->setFocus();
    QTest::keyClick(w.combo, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.e4);
    // Right, Left and Enter all left the selection on B, which Down had set.
    EXPECT_EQ(w.combo->currentIndex(), 1);
}

// A memo keeps the keys that edit its text (Delete, Home, End, the clipboard, undo); Enter and the side arrows
// still move between fields, as in lists.
TEST(FormBase, MemoEditsItsTextWithTheEditingKeysAndEnterMovesOn)
{
    Janela w;
    auto *memo = new QPlainTextEdit(&w);
    w.layout()->addWidget(memo);
    w.show();
    memo->setFocus();
    memo->setPlainText(QStringLiteral("abc def"));
    // Cursor at the end, so that Home has a way to go: Delete then takes the "a" at the start of
    // the line.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("bc def"));
    QTest::keyClick(memo, Qt::Key_End);
    typeKeys(memo, QStringLiteral("g"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("bc defg"));
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bc defg"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("bc defgbc defg"));
    // Undo takes back the second paste only, so each paste is a step of its own.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("bc defg"));
    EXPECT_EQ(w.focusWidget(), memo);

    // Left moves to the field before the memo, not the cursor within the text.
    QTest::keyClick(memo, Qt::Key_Left);
    EXPECT_EQ(w.focusWidget(), w.e4);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    // The memo is the last widget in the tab order, so the test only asks that Enter leaves it,
    // not where the focus lands. The text check after it shows that no line break was added.
    EXPECT_NE(w.focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("bc defg"));
}

TEST(FormBase, FocusColoursAndDisabledControls)
{
    Janela w;
    // Disabled before FormCreate runs, to show that creation gives the normal colour to fields
    // that cannot be used as well.
    w.e3->setEnabled(false);
    w.FormCreate();
    EXPECT_EQ(baseOf(w.e3), TFormBase::CorNormal());
    focusIn(w.e1);
    EXPECT_EQ(baseOf(w.e1), TFormBase::CorFoco());
    focusOut(w.e1);
    EXPECT_EQ(baseOf(w.e1), TFormBase::CorNormal());
}

TEST(FormBase, FocusColourComesBackWithTheWindowAndNeverShowsDisabled)
{
    Janela w;
    w.FormCreate();
    // The field that has the focus when its window is active again (after a message box) shows it.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(w.e2, &back);
    EXPECT_EQ(baseOf(w.e2), TFormBase::CorFoco());
    // Disabled while it shows the focus colour: the normal colour.
    focusIn(w.e1);
    w.e1->setEnabled(false);
    // Each colour group is read by itself: the disabled group has the normal colour although the
    // active group still holds the focus colour. Reading only the palette's current group would
    // show one of the two.
    EXPECT_EQ(w.e1->palette().color(QPalette::Disabled, QPalette::Base), TFormBase::CorNormal());
    EXPECT_EQ(w.e1->palette().color(QPalette::Active, QPalette::Base), TFormBase::CorFoco());
}

TEST(FormBase, CreationReplacesExitHandlersExceptOnNumbersOnlyEdits)
{
    Janela w;
    int custom = 0;
    const auto mine = [&](QObject *) { ++custom; };
    w.OnExit(w.e1, mine);
    // Marked before FormCreate, which then keeps the exit handler bound below; e1 has no mark and
    // loses its own.
    TFormBase::setNumbersOnly(w.e2);
    w.OnExit(w.e2, mine);
    w.FormCreate();
    focusOut(w.e1);
    EXPECT_EQ(custom, 0);
    focusOut(w.e2);
    EXPECT_EQ(custom, 1);
    // bound after creation: kept
    w.OnExit(w.e1, mine);
    focusOut(w.e1);
    // One call from e2 and one from e1: a handler bound after FormCreate stays on an ordinary edit
    // too.
    EXPECT_EQ(custom, 2);
    // numbers-only edits take digits only
    typeKeys(w.e2, QStringLiteral("1a2"));
    EXPECT_EQ(w.e2->text(), QStringLiteral("12"));
}

// Notes, at each run of its show step, how many times its own showEvent ran and whether its fields already have
// the base's handlers (FormCreate ran).
class ComPasso : public TFormBase
{
public:
    explicit ComPasso(bool umaVez)
    {
        campo = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(campo);
        // Limits the show step to the first showing; without it the step runs each time the window
        // is shown.
        if (umaVez)
            mostraSoNaPrimeira();
    }
    void FormShow() override
    {
        // The focus colour serves as a probe: the field takes it only if the base's focus handling
        // is already installed, so "criada" means that FormCreate ran before this step.
        focusIn(campo);
        passos << QStringLiteral("%1 %2").arg(eventos).arg(baseOf(campo) == CorFoco() ? "criada" : "crua");
        // Puts the normal colour back, so the probe of the next showing does not find the colour
        // left by this one.
        focusOut(campo);
    }
    QLineEdit *campo;
    int eventos = 0;
    QStringList passos;

protected:
    void showEvent(QShowEvent *event) override
    {
        TFormBase::showEvent(event);
        // Counted after the base's showEvent returns. A show step run from within that call would
        // note "0" on the first showing, so the expected "1" proves that it runs after the
        // window's own showEvent has finished.
        ++eventos;
    }
};

TEST(FormBase, ShowStepRunsOnceAtEachShowingAfterCreationAndTheWindowsOwnShowEvent)
{
    const struct
    {
        bool umaVez;
        QStringList esperados;
    } casos[] = {{false, {"1 criada", "2 criada"}}, {true, {"1 criada"}}};
    for (const auto &c : casos)
    {
        ComPasso w(c.umaVez);
        w.show();
        w.show(); // already shown: no new showing
        w.hide();
        w.show();
        EXPECT_EQ(w.passos, c.esperados) << c.umaVez;
        // The window was shown twice in both cases; only the show step is limited, not the event.
        EXPECT_EQ(w.eventos, 2);
    }
}

// A text in a date field, what it becomes when the field is left, and whether the user is told
// that it is invalid.
struct DateCase
{
    const char *typed;
    const char *expected;
    bool invalid;
};

class DateFields : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DateFields, LeavingNormalisesOrEmpties)
{
    const DateCase &c = GetParam();
    ui::ScriptedDialogs dialogs;
    Janela w;
    w.FormCreate();
    // Bound after FormCreate, which would otherwise replace it.
    w.OnExit(w.e1, &TFormBase::Datas);
    w.e1->setText(QString::fromUtf8(c.typed));
    focusOut(w.e1);
    EXPECT_EQ(w.e1->text(), QString::fromUtf8(c.expected));
    if (c.invalid)
    {
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Data Inválida")});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Entrada de Dados"));
    }
    else
        EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Six digits get the century added, so "311224" becomes 31/12/2024, and blanks around the text are
// ignored. "310224" has the right length but 31 February does not exist, so the field is emptied.
// An empty field is reported as invalid too, so leaving one untouched brings up the message.
INSTANTIATE_TEST_SUITE_P(FormBase, DateFields,
                         ::testing::Values(DateCase{"3112", "", true}, DateCase{"311224", "31/12/2024", false},
                                           DateCase{"31/12/2024", "31/12/2024", false},
                                           DateCase{" 01/02/24 ", "01/02/2024", false}, DateCase{"", "", true},
                                           DateCase{"310224", "", true}, DateCase{"31122024", "31/12/2024", false}));

TEST(FormBase, DateFieldWithASixCharacterLimitShowsTheWholeDate)
{
    ui::ScriptedDialogs dialogs;
    Janela w;
    w.FormCreate();
    w.OnExit(w.e1, &TFormBase::Datas);
    TFormBase::setMaxLength(w.e1, 6);
    typeKeys(w.e1, QStringLiteral("31122024"));
    // Typing stops at six characters, so the year is cut to "20".
    EXPECT_EQ(w.e1->text(), QStringLiteral("311220"));
    w.e1->setText(QStringLiteral("311224"));
    // The normalised date has ten characters. QLineEdit cuts what setText gives it to its
    // maxLength, so a plain limit of 6 would show "31/12/" only.
    focusOut(w.e1);
    EXPECT_EQ(w.e1->text(), QStringLiteral("31/12/2024"));
}

// A saved field takes no more than its column holds by typing or pasting; a text set by code (a look-up, a row
// read) stays whole, for the save to refuse.
TEST(FormBase, SavedFieldLimitsTypingAndPastingAndKeepsATextSetByCodeWhole)
{
    Janela w;
    auto *memo = new QPlainTextEdit(&w);
    memo->setPlainText(QStringLiteral("123456789"));
    TFormBase::setSavedColumn(w.e1, "fornecedores.endereco", 5);
    TFormBase::setSavedColumn(memo, "ecommerce.desc_det", 6);
    w.FormCreate();
    // The nine characters were there before the limit of 6 was set, and neither the limit nor
    // FormCreate shortens them.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("123456789"));
    EXPECT_EQ(TFormBase::savedColumn(memo), QStringLiteral("ecommerce.desc_det"));
    EXPECT_EQ(TFormBase::savedMaxLength(memo), 6);
    EXPECT_EQ(TFormBase::savedColumn(w.e1), QStringLiteral("fornecedores.endereco"));
    EXPECT_EQ(TFormBase::savedMaxLength(w.e1), 5);
    EXPECT_EQ(TFormBase::savedColumn(w.e2), QString());

    // Nine characters against a limit of 5: setText by code is not cut, which QLineEdit's own
    // maxLength would do.
    w.e1->setText(QStringLiteral("RUA LONGA"));
    EXPECT_EQ(w.e1->text(), QStringLiteral("RUA LONGA"));
    // a key adds nothing to it, a deletion takes one character only
    typeKeys(w.e1, QStringLiteral("x"));
    EXPECT_EQ(w.e1->text(), QStringLiteral("RUA LONGA"));
    QTest::keyClick(w.e1, Qt::Key_Backspace);
    EXPECT_EQ(w.e1->text(), QStringLiteral("RUA LONG"));
    w.e1->clear();
    typeKeys(w.e1, QStringLiteral("abcdefg"));
    EXPECT_EQ(w.e1->text(), QStringLiteral("abcde"));
    w.e1->setText(QStringLiteral("ab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZWV"));
    w.e1->paste();
    // "ab" leaves room for three of the five characters, so the paste is cut to "XYZ".
    EXPECT_EQ(w.e1->text(), QStringLiteral("abXYZ"));
    w.e1->setText(QStringLiteral("ab"));
    w.e1->setCursorPosition(0);
    w.e1->paste();
    // The same room applies with the cursor at the start: the pasted text is cut, and "ab" is
    // moved along instead of being pushed out.
    EXPECT_EQ(w.e1->text(), QStringLiteral("XYZab"));

    // the memo: a line break counts; what a key or a paste brings beyond the room is dropped, the text there stays
    memo->setPlainText(QStringLiteral("ab\ncd"));
    QTextCursor c = memo->textCursor();
    // "ab", the line break and "cd" make five of six, so "x" goes in between a and b while "y" and
    // "z" are dropped.
    c.setPosition(1);
    memo->setTextCursor(c);
    typeKeys(memo, QStringLiteral("xyz"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("axb\ncd"));
    memo->setPlainText(QStringLiteral("abc"));
    memo->moveCursor(QTextCursor::Start);
    // An input method commits text without a key press, so the limit has to hold on this way in as
    // well: "abc" leaves room for three of the five characters.
    QInputMethodEvent composto;
    composto.setCommitString(QStringLiteral("12345"));
    QCoreApplication::sendEvent(memo, &composto);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("123abc"));
    // Text appended by code passes the limit, just as setText does on the edit.
    memo->appendPlainText(QStringLiteral("defgh"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("123abc\ndefgh"));
}

TEST(FormBase, CodeFieldsArePaddedToTheirMaximum)
{
    Janela w;
    w.FormCreate();
    for (QLineEdit *e : {w.e1, w.e2})
        w.OnExit(e, &TFormBase::RotZer);
    // The limit doubles as the width to fill. e2 gets no limit and is therefore not padded.
    w.e1->setMaxLength(6);
    // Other characters are removed before the zeros are added: "a1b" becomes "1" and then
    // "000001". Without a width, "0012x" keeps its own zeros as "0012", and an empty field becomes
    // a single "0".
    const struct
    {
        QLineEdit *edit;
        const char *typed;
        const char *expected;
    } cases[] = {{w.e1, "12", "000012"},
                 {w.e1, "", "000000"},
                 {w.e1, "a1b", "000001"},
                 {w.e2, "0012x", "0012"},
                 {w.e2, "", "0"}};
    for (const auto &c : cases)
    {
        c.edit->setText(QString::fromUtf8(c.typed));
        focusOut(c.edit);
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.expected)) << c.typed;
    }
}

TEST(FormBase, MessagesAndQuestionsCarryTheirTitles)
{
    ui::ScriptedDialogs dialogs;
    Janela w;
    // An empty title falls back to the program's own name.
    w.Mensagem(QStringLiteral("Gravado"), QString());
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("ERP Velquor"));
    w.Mensagem(QStringLiteral("Gravado"), QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Aviso"));
    dialogs.answerNo();
    // The caller gives no title here; the question brings its own.
    EXPECT_FALSE(w.Confirma(QStringLiteral("Continua ?")));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Confirmação"));
}

TEST(FormBase, MessageWindowAnswers)
{
    ui::ScriptedDialogs dialogs;
    Janela w;
    // kind 1, default no: the focus is on "Não" and Enter answers no
    dialogs.answerModal(
        [](QDialog *d)
        {
            // The cast is unchecked and relies on Mensagens opening this kind of window.
            auto *m = static_cast<TfrmMensagens *>(d);
            testsupport::mostra(*m);
            EXPECT_EQ(m->focusWidget(), m->btnNao);
            // A question shows no "Ok" button, just as the plain message further down shows no
            // "Sim".
            EXPECT_FALSE(m->btnProssegue->isVisibleTo(m));
            QTest::keyClick(m->btnNao, Qt::Key_Return);
            // By now the key has closed the dialog, so result() holds the answer, which the script
            // passes on as the outcome of the modal run.
            return m->result();
        });
    EXPECT_FALSE(w.Mensagens(1, QStringLiteral("Confirma a gravação ?"), false));
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *m = static_cast<TfrmMensagens *>(d);
            testsupport::mostra(*m);
            EXPECT_EQ(m->focusWidget(), m->btnSim);
            m->btnSim->click();
            return m->result();
        });
    // The focus follows the default: with true it starts on "Sim", with false on "Não".
    EXPECT_TRUE(w.Mensagens(1, QStringLiteral("Confirma a gravação ?"), true));
    // "Ok" and a plain close keep the default
    for (bool def : {true, false})
    {
        // Both defaults are tried, because neither "Ok" nor a plain close is an answer of its own.
        // A fixed true or false would pass in one round and fail in the other.
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *m = static_cast<TfrmMensagens *>(d);
                testsupport::mostra(*m);
                EXPECT_FALSE(m->btnSim->isVisibleTo(m));
                m->btnProssegue->click();
                return m->result();
            });
        EXPECT_EQ(w.Mensagens(0, QStringLiteral("Feito"), def), def);
        // Rejected stands for a window closed without any button. Even a question then returns the
        // default, so the caller's choice of default decides what an unanswered question does.
        dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
        EXPECT_EQ(w.Mensagens(1, QStringLiteral("Feito ?"), def), def);
    }
}

TEST(FormBase, EscapeDoesNotCloseTheWindow)
{
    Janela w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST(FormBase, EmptyKeyQueueDropsPendingKeys)
{
    Janela w;
    // A posted event waits until events are processed, and the queue owns it. Without the drain
    // below, the processEvents call would deliver the "a" to the field.
    QCoreApplication::postEvent(w.e1, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    TFormBase::EmptyKeyQueue();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.e1->text(), QString());
}

// The drain takes what waits in the window system's queue: a click and a close there are dropped with the keys,
// not let into the step that drains.
TEST(FormBase, EmptyKeyQueueDropsAWaitingClickAndClose)
{
    Janela w;
    auto *botao = new QPushButton(QStringLiteral("Gravar"), &w);
    w.layout()->addWidget(botao);
    testsupport::mostra(w);
    // Lets the events of showing the window pass first, so that the click and the close queued
    // below are what the drain finds.
    QCoreApplication::processEvents();
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&cliques] { ++cliques; });
    testsupport::cliqueNaFila(botao);
    testsupport::fechaNaFila(&w);
    TFormBase::EmptyKeyQueue();
    // Anything the drain had left behind would be delivered here, before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(cliques, 0);
    EXPECT_TRUE(w.isVisible());
    // the next click reaches the button
    testsupport::cliqueNaFila(botao);
    QCoreApplication::processEvents();
    EXPECT_EQ(cliques, 1);
}

TEST(FormBase, TextHelpers)
{
    EXPECT_EQ(TFormBase::So_Numeros(QStringLiteral(" 12.345-6 ")), QStringLiteral("123456"));
    EXPECT_EQ(TFormBase::So_Numeros(QString()), QStringLiteral("0"));
    // The dot is read by its context: in "-1.234,50" it groups thousands and is dropped, while in
    // "1234.5", where there is no comma, it becomes the decimal comma. The sign stays, unlike in
    // So_Numeros.
    EXPECT_EQ(TFormBase::So_Numerosv(QStringLiteral("R$ -1.234,50")), QStringLiteral("-1234,50"));
    EXPECT_EQ(TFormBase::So_Numerosv(QStringLiteral("1234.5")), QStringLiteral("1234,5"));
}

TEST(FormBase, ExceptionTextsAreTranslated)
{
    // The translation goes by the wording of the message and takes the field name out of the
    // quotes. A text it does not recognise gives an empty answer, which leaves the caller to show
    // something else.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"'32/13/2024' is not a valid date", "Data inválida, proceda a correção."},
        {"Field 'DESCRICAO' must have a value", "É obrigatório o preenchimento do campo DESCRICAO."},
        {"Key violation.", "Houve violação de Chave.  Registro já incluido."},
        {"input value '1x' out of range", "Campo preenchido com valor não válido. Proceda a correção."},
        {"Access violation", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFormBase::TraduzExcecao(std::runtime_error(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

// Adds a table that can provoke one kind of error per column: a repeated key, a missing required
// value, an impossible date and a text in a number column.
class FormBaseDb : public DataModuloDbTest
{
protected:
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE tcad (id int PRIMARY KEY, nome text NOT NULL, dia date, qtd int)"));
    }
    // Runs a statement that is expected to fail and returns what the user would read. If it works
    // after all, "(sem erro)" makes the comparison fail with a clear text.
    QString translationOf(const QString &sql)
    {
        try
        {
            db::DbQuery q(&dm.FDConnection1);
            q.ExecSQL(sql);
        }
        catch (const db::DbError &e)
        {
            return TFormBase::TraduzExcecao(e);
        }
        return QStringLiteral("(sem erro)");
    }
};

TEST_F(FormBaseDb, DatabaseErrorsAreTranslated)
{
    // Puts id 1 in place, so that the first case repeats the key. The other cases use new ids and
    // can fail only for their own reason.
    exec(QStringLiteral("INSERT INTO tcad VALUES (1, 'a')"));
    EXPECT_EQ(translationOf(QStringLiteral("INSERT INTO tcad VALUES (1, 'b')")),
              QStringLiteral("Houve violação de Chave.  Registro já incluido."));
    EXPECT_EQ(translationOf(QStringLiteral("INSERT INTO tcad (id) VALUES (2)")),
              QStringLiteral("É obrigatório o preenchimento do campo nome."));
    EXPECT_EQ(translationOf(QStringLiteral("INSERT INTO tcad VALUES (3, 'c', '2024-13-45')")),
              QStringLiteral("Data inválida, proceda a correção."));
    EXPECT_EQ(translationOf(QStringLiteral("INSERT INTO tcad VALUES (4, 'd', NULL, 'x')")),
              QStringLiteral("Campo preenchido com valor não válido. Proceda a correção."));
}

TEST_F(FormBaseDb, UncaughtExceptionsAreShownAndOnlyTheUnknownOnesLogged)
{
    const janelas::Meios m = janelas::meiosDe(dm, nullptr);
    // The temporary exception lives until the end of the full expression, so the raw pointer is
    // valid during the call.
    TFormBase::ApplicationEvents1Exception(std::make_unique<std::runtime_error>("Key violation").get(), &m);
    const std::runtime_error boom("falha interna ao montar a grade");
    TFormBase::ApplicationEvents1Exception(&boom, &m);
    // A null pointer stands for an exception of unknown type; it is still shown and logged, as
    // "erro desconhecido".
    TFormBase::ApplicationEvents1Exception(nullptr, &m);
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Houve violação de Chave.  Registro já incluido."),
                                               QStringLiteral("Ocorreu um erro inesperado: falha interna ao montar "
                                                              "a grade"),
                                               QStringLiteral("Ocorreu um erro inesperado: erro desconhecido")}));
    // Three messages but two rows: the key violation has a translation, so it is shown without
    // being logged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada || ':' || erro, '/' ORDER BY id_erro) FROM erros")),
              QStringLiteral("ApplicationEvents1Exception:falha interna ao montar a grade/"
                             "ApplicationEvents1Exception:erro desconhecido"));
}

// The save's refusal names the field by its caption and gives the column's declared length; a text past the typing
// limit that the column holds, or in a column without a length, passes whole.
TEST_F(FormBaseDb, SaveRefusesATextLongerThanItsColumn)
{
    // Declared lengths of 8, 6 and none, set against typing limits of 5, 6 and 3 further down, so
    // the test can tell which of the two the save goes by.
    exec(QStringLiteral("CREATE TABLE tcomp (nome varchar(8), obs varchar(6), doc text)"));
    const janelas::Meios m = janelas::meiosDe(dm, nullptr);
    // Hides the fixture's dialogs of the same name; the messages of this test are read from here.
    ui::ScriptedDialogs dialogs;
    QWidget w;
    w.setWindowTitle(QStringLiteral("Cadastro de Teste"));
    auto *grade = new QGridLayout(&w);
    auto *nome = new QLineEdit(&w);
    auto *documento = new QLineEdit(&w);
    auto *obs = new QPlainTextEdit(&w);
    grade->addWidget(new QLabel(QStringLiteral("Nome:"), &w), 0, 0);
    grade->addWidget(nome, 0, 1);
    // This label sits above its field and the one for "Nome:" to the left, so the caption has to
    // be found in both places, without its colon. The memo has no label and goes by its accessible
    // name.
    grade->addWidget(new QLabel(QStringLiteral("Documento"), &w), 1, 1);
    grade->addWidget(documento, 2, 1);
    grade->addWidget(obs, 3, 1);
    obs->setAccessibleName(QStringLiteral("Observação"));
    TFormBase::setSavedColumn(nome, "tcomp.nome", 5);
    // A text column has no declared length, so the 3 limits typing only and the save has nothing
    // to compare with.
    TFormBase::setSavedTextColumn(documento, "tcomp.doc", 3);
    TFormBase::setSavedColumn(obs, "tcomp.obs", 6);
    EXPECT_EQ(TFormBase::legendaCampo(nome), QStringLiteral("Nome"));
    EXPECT_EQ(TFormBase::legendaCampo(documento), QStringLiteral("Documento"));
    EXPECT_EQ(TFormBase::legendaCampo(obs), QStringLiteral("Observação"));

    // Eight characters pass the typing limit of 5 but fit varchar(8); the nine in documento pass
    // its limit of 3, and the column sets none. Both are accepted.
    nome->setText(QStringLiteral("12345678"));
    documento->setText(QStringLiteral("123456789"));
    obs->setPlainText(QStringLiteral("123456"));
    EXPECT_TRUE(TFormBase::confereTamanhos(&w, m, {}));

    // Both fields are now too long, with 9 against 8 and 7 against 6, yet this call reports nome
    // alone: the check stops at the first field that fails.
    nome->setText(QStringLiteral("RUA LONGA"));
    obs->setPlainText(QStringLiteral("1234567"));
    EXPECT_FALSE(TFormBase::confereTamanhos(&w, m, {}));
    // With nome short enough again, the next call gets as far as the memo.
    nome->setText(QStringLiteral("RUA"));
    EXPECT_FALSE(TFormBase::confereTamanhos(&w, m, QStringLiteral("Gravação")));
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("O campo Nome aceita no máximo 8 caracteres (informados 9)."),
                           QStringLiteral("O campo Observação aceita no máximo 6 caracteres (informados 7).")}));
    ASSERT_EQ(dialogs.shown().size(), 2);
    // An empty title makes the refusal use the window's title; the second call passed its own.
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Cadastro de Teste"));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Gravação"));
}
} // namespace
