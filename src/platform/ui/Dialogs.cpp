#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace ui
{
namespace
{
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

QString titleOr(const QString &title)
{
    return title.isEmpty() ? applicationTitle() : title;
}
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
    box.exec();
}

std::unique_ptr<QMessageBox> makeQuestionBox(QWidget *parent, const QString &text, const QString &title,
                                             bool defaultYes)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box->addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *no = box->addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box->setDefaultButton(defaultYes ? yes : no);
    box->setEscapeButton(no);
    return box;
}

bool QtDialogBackend::question(QWidget *parent, const QString &text, const QString &title, bool defaultYes)
{
    const auto box = makeQuestionBox(parent, text, title, defaultYes);
    box->exec();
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
}
