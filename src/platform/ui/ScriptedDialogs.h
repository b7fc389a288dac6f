#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <deque>
#include <stdexcept>

namespace ui
{
// The test form: answers are queued in advance, every shown text is recorded with its title. Nothing waits on a
// modal loop. An unexpected question (no answer queued) throws, so a test never hangs on one.
// Installs itself on construction and restores the previous backend on destruction.
class ScriptedDialogs : public DialogBackend
{
public:
    struct Shown
    {
        enum Kind
        {
            Message,
            Question,
            Input,
            FilePicker,
            Modal
        } what;
        QString text;  // a file picker's starting folder
        QString title;
        MsgKind kind = MsgKind::Plain;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void answerYes() { m_questions.push_back(true); }
    void answerNo() { m_questions.push_back(false); }
    void answerInput(std::optional<QString> value) { m_inputs.push_back(std::move(value)); }
    void answerFile(QString path) { m_files.push_back(std::move(path)); }
    // Called with the dialog instead of its modal loop; answers the result code.
    void answerModal(std::function<int(QDialog *)> handler) { m_modals.push_back(std::move(handler)); }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList messages() const;  // texts of the message boxes, in order
    QString lastMessage() const;
    QString lastTitle() const;
    void clear() { m_shown.clear(); }
    bool allAnswersUsed() const;

    void message(QWidget *parent, const QString &text, const QString &title, MsgKind kind) override;
    bool question(QWidget *parent, const QString &text, const QString &title, bool defaultYes) override;
    std::optional<QString> inputBox(QWidget *parent, const QString &title, const QString &prompt,
                                    const QString &defaultValue, bool password) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &title, const QString &dir) override;
    int execModal(QDialog *dialog) override;

private:
    QString nextFile(const QString &title, const QString &dir);

    DialogBackend *m_previous;
    QList<Shown> m_shown;
    std::deque<bool> m_questions;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_files;
    std::deque<std::function<int(QDialog *)>> m_modals;
};

class UnexpectedDialog : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};
}
