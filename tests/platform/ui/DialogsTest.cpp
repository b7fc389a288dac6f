/*
 * Runs the ui dialog functions against a scripted backend, then looks at real Qt message boxes,
 * the Qt translations and the row numbering of StringGrid. A ScriptedDialogs object is the
 * installed backend for as long as it lives: a test queues its answers first, the ui calls then
 * use them up, and the object keeps a record of what was shown. The tests of Qt boxes build one
 * with makeQuestionBox and inspect it without running it modally, so nothing waits for a user.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
TEST(Dialogs, ScriptedFormRecordsTextsAndAnswersInOrder)
{
    ui::ScriptedDialogs dialogs;
    ui::showMessage(QStringLiteral("Procedimento Efetuado"), QStringLiteral("Aviso"), ui::MsgKind::Information);
    ui::showMessage(QStringLiteral("Sem título"));
    // Answers are queued before the questions that use them. The calls below follow this same
    // order, so moving one means moving its answer too.
    dialogs.answerYes();
    dialogs.answerNo();
    dialogs.answerInput(QStringLiteral("123"));
    // A nullopt stands for an input box that was cancelled; the caller sees no value, which
    // differs from an empty text.
    dialogs.answerInput(std::nullopt);
    dialogs.answerFile(QStringLiteral("/tmp/nota.xml"));
    EXPECT_TRUE(ui::askYesNo(QStringLiteral("Confirma ?")));
    EXPECT_FALSE(ui::askYesNo(QStringLiteral("De novo ?")));
    EXPECT_EQ(ui::inputBox(QStringLiteral("Busca"), QStringLiteral("Código:")), QStringLiteral("123"));
    EXPECT_FALSE(ui::inputBox(QStringLiteral("Busca"), QStringLiteral("Código:")).has_value());
    EXPECT_EQ(ui::openFileName(QStringLiteral("Abrir XML")), QStringLiteral("/tmp/nota.xml"));

    // Two texts and no more: messages() leaves out the questions, while shown() does hold them, so
    // the first question stands there at index 2, after the two messages.
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Procedimento Efetuado"), QStringLiteral("Sem título")}));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs.shown()[0].kind, ui::MsgKind::Information);
    // The default title of a call that gives none. The input and file calls came later with titles
    // of their own, and lastTitle() does not report those.
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Velquor"));
    EXPECT_EQ(dialogs.shown()[2].text, QStringLiteral("Confirma ?"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST(Dialogs, UnexpectedQuestionThrowsInsteadOfWaiting)
{
    ui::ScriptedDialogs dialogs;
    // With no answer queued, a real box would block the test run for good; the exception turns
    // that into a failure.
    EXPECT_THROW(ui::askYesNo(QStringLiteral("Exclui ?")), ui::UnexpectedDialog);
    QDialog dlg;
    EXPECT_THROW(ui::execModal(&dlg), ui::UnexpectedDialog);
}

TEST(Dialogs, ModalShowRunsTheScriptedHandler)
{
    ui::ScriptedDialogs dialogs;
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Parcelas"));
    auto *edit = new QLineEdit(&dlg);
    // The handler runs in place of the dialog's event loop. It does to the widgets what the user
    // would do, and its return value becomes the result of execModal.
    dialogs.answerModal([edit](QDialog *) {
        edit->setText(QStringLiteral("3"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::execModal(&dlg), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Parcelas"));
}

TEST(Dialogs, ScriptedFormsNestAndRestore)
{
    // Whatever backend was there before is remembered rather than assumed to be none, so the test
    // also holds when another one is already installed.
    ui::DialogBackend *before = ui::installedBackend();
    {
        ui::ScriptedDialogs outer;
        {
            ui::ScriptedDialogs inner;
            ui::showMessage(QStringLiteral("x"));
            EXPECT_EQ(inner.messages().size(), 1);
        }
        // The end of the inner scope put the outer backend back, and the message went to the inner
        // one alone.
        EXPECT_EQ(ui::installedBackend(), &outer);
        EXPECT_TRUE(outer.messages().isEmpty());
    }
    EXPECT_EQ(ui::installedBackend(), before);
}

TEST(Dialogs, QtQuestionHasSimAndNaoButtons)
{
    const auto box = ui::makeQuestionBox(nullptr, QStringLiteral("Exclui ?"), QStringLiteral("Atenção"), false);
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << b->text();
    // The order of the buttons may depend on the platform's layout, so the texts are sorted before
    // they are compared.
    texts.sort();
    EXPECT_EQ(texts, QStringList({QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    // The false passed above makes No the default button.
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Não"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Atenção"));
    EXPECT_EQ(box->text(), QStringLiteral("Exclui ?"));
}

TEST(Dialogs, QtBoxesAreAsWideAsTheirTitleAndCentredOnTheirParent)
{
    QWidget parent;
    parent.setGeometry(100, 100, 600, 400); // inside the test screen (800x600)
    parent.show();
    const QString title = QStringLiteral("Entrada de Dados no Cadastro de Lembretes do Sistema");
    const auto box = ui::makeQuestionBox(&parent, QStringLiteral("Ok ?"), title, true);
    box->show();
    QCoreApplication::processEvents();
    // The title is measured in bold, the wider case, and the box must leave 100 pixels beyond it.
    QFont bold = box->font();
    bold.setBold(true);
    EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
    const QPoint offset = box->frameGeometry().center() - parent.frameGeometry().center();
    // Two pixels of slack absorb the rounding of the centres of odd sizes.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    box->hide();
}

TEST(Dialogs, QtOwnTextsArePortuguese)
{
    // Without the translators translate() returns the English source text, so the test stops here
    // if they fail to load.
    ASSERT_TRUE(ui::installQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nome do arquivo:"));
}

TEST(StringGrid, RowZeroIsTheTitleRowAndDataStartsAtOne)
{
    StringGrid g;
    g.setColCount(3);
    // The count includes the title row: 2 means the titles and one data row.
    g.setRowCount(2);
    g.setCells(0, 0, QStringLiteral("Código"));
    g.setCells(1, 0, QStringLiteral("Descrição"));
    g.setCells(0, 1, QStringLiteral("001"));
    // Grid row 4 needs a count of 5. The model leaves the title row out, so it has 4 rows, and
    // grid row r is model row r - 1.
    g.setCells(2, 4, QStringLiteral("longe"));  // grows the grid
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.model()->rowCount(), 4);
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(g.model()->data(g.model()->index(0, 0)).toString(), QStringLiteral("001"));
    EXPECT_EQ(g.Cells(2, 4), QStringLiteral("longe"));
    // Reading outside the grid gives an empty text and adds no columns: the title row read next
    // still has three.
    EXPECT_EQ(g.Cells(9, 9), QString());
    EXPECT_EQ(g.Rows(0), QStringList({QStringLiteral("Código"), QStringLiteral("Descrição"), QString()}));
    g.setRow(3);
    EXPECT_EQ(g.Row(), 3);
    // Only the title row is left, so the current row 3 is gone and Row() falls back to 0.
    g.setRowCount(1);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("Código"));
}
}
