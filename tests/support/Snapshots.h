#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// Where a test saves the picture of a window: VELQUOR_SNAPSHOTS when set (to look at them), otherwise a folder of
// this test process that is removed when it ends, never a fixed path shared with other checkouts.
namespace testsupport
{
inline QString snapshotPath(const QString &name)
{
    const QString chosen = qEnvironmentVariable("VELQUOR_SNAPSHOTS");
    if (!chosen.isEmpty())
        return chosen + u'/' + name;
    static QTemporaryDir own(QDir::tempPath() + QStringLiteral("/velquor-shots-XXXXXX"));
    return own.path() + u'/' + name;
}

// VELQUOR_SNAPSHOTS=<folder>: a picture of the window there, as "<name>.png"; nothing otherwise.
inline void fotografa(QWidget *w, const QString &name)
{
    const QString pasta = qEnvironmentVariable("VELQUOR_SNAPSHOTS");
    if (!pasta.isEmpty())
        w->grab().save(QDir(pasta).filePath(name + QStringLiteral(".png")));
}
} // namespace testsupport
