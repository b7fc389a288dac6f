#include "finance/cartoes/Taxa.h"

#include "platform/sys/BrFormat.h"

namespace finance::cartoes
{
QString valorGeral(Money valor)
{
    // Dots must go before the comma becomes one: 1.234,5 gives 1234.5.
    return br::formatFloat(QStringLiteral("0.####"), valor).remove(u'.').replace(u',', u'.');
}
} // namespace finance::cartoes
