#pragma once

#include <QPixmap>
#include <QString>

// The pictures the program draws itself (the entry, credits and maintenance windows ship no picture files).
namespace imagens
{
// The rounded teal card under the mark, empty.
QPixmap cartao(const QSize &size);
// The program's mark: a rounded teal card with the name, a subtitle and the version.
QPixmap marca(const QSize &size, const QString &subtitle);
// Navy at the top, light teal at the bottom: white text reads above, black text below.
QPixmap fundo(const QSize &size);
} // namespace imagens
