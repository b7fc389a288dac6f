#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class QDialog;
class QMessageBox;

// Every message, question, input box, file picker and modal show goes through here: the Qt form in the program,
// a scripted form in tests.
namespace ui
{
enum class MsgKind
{
    Plain,        // no icon: the plain message box
    Information,
    Warning,
    Error,
    Confirmation
};

class DialogBackend
{
public:
    virtual ~DialogBackend() = default;
    virtual void message(QWidget *parent, const QString &text, const QString &title, MsgKind kind) = 0;
    // Buttons "&Sim" and "&Não"; true for yes.
    virtual bool question(QWidget *parent, const QString &text, const QString &title, bool defaultYes) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> inputBox(QWidget *parent, const QString &title, const QString &prompt,
                                            const QString &defaultValue, bool password) = 0;
    // Empty text when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &title, const QString &dir) = 0;
    // Shows the dialog modally; answers its result code (QDialog::Accepted or Rejected, or a custom code).
    virtual int execModal(QDialog *dialog) = 0;
};

// Installs a backend (tests); nullptr restores the Qt one.
void setBackend(DialogBackend *backend);
DialogBackend &backend();
DialogBackend *installedBackend();  // nullptr when the Qt one is in use

// Qt's own texts (file picker, print dialog, standard buttons) in Brazilian Portuguese; false when the system has
// no such translation installed.
bool installQtTranslations();

// A message box's final touches before it is shown: wide enough for its whole title, and centred on the parent's
// window (or the active window) once its size is known.
void fitMessageBox(QMessageBox &box, QWidget *parent);

// Title of the plain message box, as the program's own name.
QString applicationTitle();

void showMessage(const QString &text, const QString &title = {}, MsgKind kind = MsgKind::Plain,
                 QWidget *parent = nullptr);
bool askYesNo(const QString &text, const QString &title = {}, QWidget *parent = nullptr, bool defaultYes = true);
std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &defaultValue = {},
                                QWidget *parent = nullptr, bool password = false);
QString openFileName(const QString &title, const QString &dir = {}, const QString &filter = {},
                     QWidget *parent = nullptr);
QString saveFileName(const QString &title, const QString &dir = {}, const QString &filter = {},
                     QWidget *parent = nullptr);
QString existingDirectory(const QString &title, const QString &dir = {}, QWidget *parent = nullptr);
int execModal(QDialog *dialog);

// Drops the user's input waiting in the queue (type-ahead, a click, a close): none of it reaches a window.
void descartaEntrada();

// The yes/no box of the Qt form, not yet shown.
std::unique_ptr<QMessageBox> makeQuestionBox(QWidget *parent, const QString &text, const QString &title,
                                             bool defaultYes);

// The program's form: real Qt dialogs.
class QtDialogBackend : public DialogBackend
{
public:
    void message(QWidget *parent, const QString &text, const QString &title, MsgKind kind) override;
    bool question(QWidget *parent, const QString &text, const QString &title, bool defaultYes) override;
    std::optional<QString> inputBox(QWidget *parent, const QString &title, const QString &prompt,
                                    const QString &defaultValue, bool password) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &title, const QString &dir) override;
    int execModal(QDialog *dialog) override;
};
}
