// Byte-range record locks on the SQLite database's side file.
#include "sqlitelocks.h"

#include "backend.h"
#include "storeerror.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kv::store {

// The side file sits next to the database with "-locks" appended to its path and is created if
// absent, so every connection to one database locks in the same file. O_CLOEXEC keeps the
// descriptor, and so its locks, out of child processes. A failure throws Connection with
// connectionUsable false.
SqliteLocks::SqliteLocks(const QString& databasePath) {
    const QByteArray path = (databasePath + QLatin1String("-locks")).toLocal8Bit();
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw StoreError(StoreError::Kind::Connection,
                         QStringLiteral("Nelze otevřít soubor zámků databáze %1.").arg(QString::fromLocal8Bit(path)),
                         QString::fromLocal8Bit(std::strerror(errno)), errno, false);
}

SqliteLocks::~SqliteLocks() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Locks or unlocks one byte at the offset rowLockKey gives for the pair. F_OFD_SETLK never waits,
// and the lock belongs to this open file description.
bool SqliteLocks::setLock(short type, quint32 tableTag, qint64 rowId) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = rowLockKey(tableTag, rowId);
    fl.l_len = 1;
    return ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
}

// A byte-range lock has no wait with a time limit, so a held one is tried again every millisecond: the
// holders are processes of this machine, and a try is one system call.
bool SqliteLocks::tryLock(quint32 tableTag, qint64 rowId, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (setLock(F_WRLCK, tableTag, rowId))
            return true;
        if (errno != EAGAIN && errno != EACCES)
            throw StoreError(StoreError::Kind::Engine, QStringLiteral("Záznam nelze zamknout."),
                             QString::fromLocal8Bit(std::strerror(errno)), errno);
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

// The result is ignored: unlocking a byte this description does not hold is not an error.
void SqliteLocks::unlock(quint32 tableTag, qint64 rowId) { setLock(F_UNLCK, tableTag, rowId); }

} // namespace kv::store
