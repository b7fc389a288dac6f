#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace janelas
{
struct Meios;
}

namespace registries
{
// Opens a window of a higher layer by its class name as a modal look-up: `prepara` runs before it is shown,
// `le` after it closes and before it is freed (the look-up's fields are still there); the window is handed
// `meios`. False, after the menus' message, when no such class is registered.
bool abreConsulta(const QString &classe, QWidget *dono, const janelas::Meios &meios,
                  const std::function<void(QWidget *)> &prepara, const std::function<void(QWidget *)> &le);
} // namespace registries
