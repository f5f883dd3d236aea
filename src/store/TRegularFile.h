// Reading a file that comes from outside the program (a settings file, a
// layout file) without trusting what stands at its path: only a regular file
// is opened, without waiting for a writer (a FIFO), and only up to a bound,
// so that a device or a huge file is refused instead of read for ever.
#pragma once

#include <QByteArray>
#include <QString>

struct TRegularFileRead
{
    enum class TStatus { Read, Missing, NotRegular, TooLarge, Unreadable };
    TStatus status = TStatus::Missing;
    QByteArray bytes; // the whole file when Read
};

// The bytes of the regular file at path (a symbolic link is followed) when
// it holds at most maxSize bytes. A path that can name no file (too long, or
// through a file as if it were a folder) is missing.
TRegularFileRead ReadRegularFile(const QString& path, qsizetype maxSize);
