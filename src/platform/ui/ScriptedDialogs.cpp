/*
 * Stands in for the real dialogs by recording each call and then answering it from the front of a
 * queue filled beforehand. Questions, inputs, file pickers and modal dialogs have separate queues,
 * so order matters within a kind but not between kinds. The three file pickers share one queue,
 * and plain messages need no answer.
 */
#include "platform/ui/ScriptedDialogs.h"

#include <QDialog>

namespace ui
{
// The previous backend is read before this one replaces it. Nested instances must be destroyed in
// reverse order, or a destructor puts back one that is already gone.
ScriptedDialogs::ScriptedDialogs() : m_previous(installedBackend())
{
    setBackend(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setBackend(m_previous);
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        if (s.what == Shown::Message)
            out << s.text;
    return out;
}

QString ScriptedDialogs::lastMessage() const
{
    const QStringList m = messages();
    return m.isEmpty() ? QString() : m.last();
}

QString ScriptedDialogs::lastTitle() const
{
    for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it)
        if (it->what == Shown::Message)
            return it->title;
    return {};
}

// Worth checking at the end of a test: an answer left over means an expected dialog did not
// appear.
bool ScriptedDialogs::allAnswersUsed() const
{
    return m_questions.empty() && m_inputs.empty() && m_files.empty() && m_modals.empty();
}

void ScriptedDialogs::message(QWidget *, const QString &text, const QString &title, MsgKind kind)
{
    m_shown.append({Shown::Message, text, title, kind});
}

bool ScriptedDialogs::question(QWidget *, const QString &text, const QString &title, bool)
{
    // Recorded before the queue is looked at, so an unanswered question still appears in shown()
    // after the throw.
    m_shown.append({Shown::Question, text, title, MsgKind::Confirmation});
    if (m_questions.empty())
        throw UnexpectedDialog("pergunta sem resposta preparada: " + text.toStdString());
    const bool answer = m_questions.front();
    m_questions.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::inputBox(QWidget *, const QString &title, const QString &prompt,
                                                 const QString &, bool)
{
    // The prompt is kept as the text, and the default value is ignored: a queued answer must spell
    // it out, with nullopt for a cancel.
    m_shown.append({Shown::Input, prompt, title, MsgKind::Plain});
    if (m_inputs.empty())
        throw UnexpectedDialog("entrada sem resposta preparada: " + prompt.toStdString());
    auto answer = m_inputs.front();
    m_inputs.pop_front();
    return answer;
}

QString ScriptedDialogs::nextFile(const QString &title, const QString &dir)
{
    m_shown.append({Shown::FilePicker, dir, title, MsgKind::Plain});
    if (m_files.empty())
        throw UnexpectedDialog("seleção de arquivo sem resposta preparada: " + title.toStdString());
    QString answer = m_files.front();
    m_files.pop_front();
    return answer;
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &dir, const QString &)
{
    return nextFile(title, dir);
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &title, const QString &dir, const QString &)
{
    return nextFile(title, dir);
}

QString ScriptedDialogs::existingDirectory(QWidget *, const QString &title, const QString &dir)
{
    return nextFile(title, dir);
}

int ScriptedDialogs::execModal(QDialog *dialog)
{
    m_shown.append({Shown::Modal, dialog->metaObject()->className(), dialog->windowTitle(), MsgKind::Plain});
    if (m_modals.empty())
        throw UnexpectedDialog(std::string("janela modal sem resposta preparada: ")
                               + dialog->metaObject()->className());
    // Taken off the queue before it runs, so a handler that opens another modal dialog gets the
    // next answer and not itself.
    auto handler = std::move(m_modals.front());
    m_modals.pop_front();
    const int result = handler(dialog);
    // Makes dialog->result() agree with the returned code, as after a real exec(); it emits no
    // finished signal.
    dialog->setResult(result);
    return result;
}
}
