#include "TRegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using TStatus = TRegularFileRead::TStatus;

TRegularFileRead refused(TStatus status)
{
    return TRegularFileRead{status, {}};
}

// Reads one byte more than allowed, so that a file that grew past the bound
// since it was measured is refused too.
TRegularFileRead readBounded(QFile& file, qsizetype maxSize)
{
    QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize)
        return refused(TStatus::TooLarge);
    if (file.error() != QFileDevice::NoError)
        return refused(TStatus::Unreadable);
    return TRegularFileRead{TStatus::Read, std::move(bytes)};
}

} // namespace

#ifdef Q_OS_UNIX

TRegularFileRead ReadRegularFile(const QString& path, qsizetype maxSize)
{
    // Opening without blocking returns at once on a FIFO that has no writer;
    // what the descriptor then refers to is what is read, whatever the path
    // names by the time of the check.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refused(errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? TStatus::Missing
                                                                                    : TStatus::Unreadable);
    struct stat info {};
    const bool measured = ::fstat(fd, &info) == 0;
    if (!measured || !S_ISREG(info.st_mode) || info.st_size > maxSize) {
        ::close(fd);
        return refused(!measured ? TStatus::Unreadable
                       : !S_ISREG(info.st_mode) ? TStatus::NotRegular
                                                : TStatus::TooLarge);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(TStatus::Unreadable);
    }
    return readBounded(file, maxSize);
}

#else

TRegularFileRead ReadRegularFile(const QString& path, qsizetype maxSize)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(TStatus::Missing);
    if (!info.isFile())
        return refused(TStatus::NotRegular);
    if (info.size() > maxSize)
        return refused(TStatus::TooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(TStatus::Unreadable);
    return readBounded(file, maxSize);
}

#endif
