#include "core/FuncoesGerais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTcpSocket>

namespace
{
QString readLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readLine()).trimmed();
}

constexpr int IffLoopback = 0x8;
constexpr int ArphrdLoopback = 772;

// Six address bytes, not all zero, as 12 upper-case hexadecimal digits; empty otherwise (tunnels and the like).
QString cardAddress(const QString &text)
{
    const QStringList bytes = text.split(u':');
    if (bytes.size() != 6)
        return {};
    QString hex;
    for (const QString &b : bytes)
    {
        bool isHex = false;
        b.toUInt(&isHex, 16);
        if (b.size() != 2 || !isHex)
            return {};
        hex += b.toUpper();
    }
    return hex == QLatin1String("000000000000") ? QString() : hex;
}
} // namespace

QString TFuncGerais::GetMacAddress(const QString &sysClassNet)
{
    const QDir dir(sysClassNet);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    QString virtualCard;
    for (const QString &name : names)
    {
        const QString base = dir.filePath(name) + u'/';
        bool ok = false;
        const int flags = readLine(base + QStringLiteral("flags")).toInt(&ok, 16);
        if ((ok && (flags & IffLoopback)) || readLine(base + QStringLiteral("type")).toInt() == ArphrdLoopback)
            continue;
        const QString hex = cardAddress(readLine(base + QStringLiteral("address")));
        if (hex.isEmpty())
            continue;
        // A card of the machine (with a device behind it) wins over bridges and virtual interfaces.
        if (QFileInfo::exists(base + QStringLiteral("device")))
            return hex;
        if (virtualCard.isEmpty())
            virtualCard = hex;
    }
    return virtualCard;
}

bool TFuncGerais::Ping(const QString &Address, quint16 Retries, quint16, quint16 Port, int TimeoutMs)
{
    for (int i = 0; i < Retries; ++i)
    {
        bool connected = false;
        if (Address.startsWith(u'/'))
        {
            QLocalSocket socket;
            socket.connectToServer(Address + QStringLiteral("/.s.PGSQL.") + QString::number(Port));
            connected = socket.waitForConnected(TimeoutMs);
        }
        else
        {
            QTcpSocket socket;
            socket.connectToHost(Address, Port);
            connected = socket.waitForConnected(TimeoutMs);
        }
        if (!connected)
            return false;
    }
    return true;
}
