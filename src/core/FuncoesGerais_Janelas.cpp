#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

bool TFuncGerais::ConfirmaNovo(const QString &Msg)
{
    return ui::askYesNo(Msg, QStringLiteral("Confirmação"));
}

void TFuncGerais::MensagemNova(const QString &Msg, const QString &Cab)
{
    ui::showMessage(Msg, Cab, ui::MsgKind::Information);
}

namespace
{
void criaForm(const QString &FrmNome, bool bExclusiva, QWidget *Dono, const janelas::Meios &meios,
              const std::function<void(QWidget *)> &Prepara)
{
    const auto cls = forms::findClass(FrmNome);
    if (!cls)
    {
        ui::showMessage(QStringLiteral("Classe / Form não Registrado !"));
        return;
    }
    if (QWidget *open = forms::findOpenWindow(cls->className))
    {
        if (Prepara)
            Prepara(open);
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // Without an owner of its own the window belongs to the modal window on top (the main menu, which the login
    // shows modally): a window outside it would take no input and could not be closed while it is shown.
    QWidget *dono = Dono ? Dono : QApplication::activeModalWidget();
    QWidget *w = cls->create(dono, meios);
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (Prepara)
        Prepara(w);
    auto *dialog = qobject_cast<QDialog *>(w);
    if (bExclusiva && dialog)
    {
        QPointer<QDialog> guard(dialog);
        ui::execModal(dialog);
        delete guard.data();
        return;
    }
    if (bExclusiva)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
}
} // namespace

void TFuncGerais::CriaForm(const QString &FrmNome, bool bExclusiva, QWidget *Dono, const janelas::Meios &meios,
                           const std::function<void(QWidget *)> &Prepara)
{
    criaForm(FrmNome, bExclusiva, Dono, meios, Prepara);
}
