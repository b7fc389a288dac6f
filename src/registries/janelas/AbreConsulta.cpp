#include "registries/janelas/AbreConsulta.h"

#include "core/FormRegistry.h"
#include "core/Meios.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QPointer>

namespace registries
{
bool abreConsulta(const QString &classe, QWidget *dono, const janelas::Meios &meios,
                  const std::function<void(QWidget *)> &prepara, const std::function<void(QWidget *)> &le)
{
    const auto cls = forms::findClass(classe);
    if (!cls)
    {
        ui::showMessage(QStringLiteral("Classe / Form não Registrado !"));
        return false;
    }
    QPointer<QWidget> w = cls->create(dono, meios);
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window);
    if (prepara)
        prepara(w);
    if (auto *dialog = qobject_cast<QDialog *>(w.data()))
        ui::execModal(dialog);
    if (w && le)
        le(w);
    delete w.data();
    return true;
}
} // namespace registries
