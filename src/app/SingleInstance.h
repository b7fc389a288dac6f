#pragma once

#include <QLockFile>
#include <QString>

// One running copy per user session: a lock file in the user's runtime folder, held while the program runs. A copy
// that ended without releasing it (a crash) leaves no lasting lock: the next start finds its process gone.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockPath = defaultLockPath());
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this copy holds the lock (taken now or before); false while another copy runs.
    bool tryLock();
    static QString defaultLockPath();

private:
    QLockFile m_lock;
};
