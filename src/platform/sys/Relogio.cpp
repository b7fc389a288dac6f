#include "platform/sys/Relogio.h"

#include <atomic>
#include <limits>

namespace relogio
{
namespace
{
constexpr qint64 SemFixo = std::numeric_limits<qint64>::min();
// Milliseconds since the epoch of the fixed instant, or SemFixo. Atomic: windows and stand-in servers of the tests
// read the clock from other threads.
std::atomic<qint64> g_instanteFixo{SemFixo};
} // namespace

QDateTime agora()
{
    const qint64 ms = g_instanteFixo.load();
    return ms == SemFixo ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(ms);
}

QDateTime agoraUtc()
{
    const qint64 ms = g_instanteFixo.load();
    return ms == SemFixo ? QDateTime::currentDateTimeUtc() : QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QDate hoje()
{
    return agora().date();
}

QTime hora()
{
    return agora().time();
}

Fixo::Fixo(const QDateTime &instante) : m_anterior(g_instanteFixo.exchange(instante.toMSecsSinceEpoch())) {}

Fixo::Fixo(const QDate &dia) : Fixo(QDateTime(dia, QTime(12, 0))) {}

Fixo::~Fixo()
{
    g_instanteFixo.store(m_anterior);
}
} // namespace relogio
