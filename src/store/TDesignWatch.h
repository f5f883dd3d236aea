// Tells, on a store connection of its own, when a watched design changes:
// when any connection (of this process or another) commits a write that
// recorded a revision of it (TDesignHistory::append). A write that changed
// nothing records none and is not told. How it learns of them depends on the
// store:
//   PostgreSQL   it listens on TDesignHistory::ChangeChannel, where every
//                revision is announced as its write commits, and reads the
//                design's newest revision when one is;
//   SQLite       every second, the file's change counter (PRAGMA
//                data_version, which moves when another connection commits),
//                and when it moved, each watched design's newest revision;
//   ODBC         (SQL Server, and any store reached through ODBC) every two
//                seconds, each watched design's newest revision.
// The newest revision, not the header's edit time, tells a change: every
// save stamps the edit time, also one that changes nothing, and a hide, a
// show or a caption written at once does not stamp it.
//
// A connection that cannot be opened, or that drops, makes ok() false with
// the reason in error(); the watch opens it again at its interval until it
// can, and then tells of the watched designs that changed meanwhile.
//
// It works in the thread that makes it, and signals there.
#pragma once

#include <QList>
#include <QObject>
#include <QSqlDriver>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class QTimer;

class TDesignWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDesignWatch)

public:
    // Opens the connection named connectionName (again), replacing any
    // connection of that name; returns why not, or nothing.
    using TOpen = std::function<QString(const QString& connectionName)>;

    enum class TMethod { Listen, ChangeCounter, Poll };
    // The pace of each method, and of attempts to open the connection.
    static int interval(TMethod method);

    // Opens the connection with open at once; ok() tells how that went.
    explicit TDesignWatch(TOpen open, QObject* parent = nullptr);
    ~TDesignWatch() override;

    // Designs are named as the store names them, without regard to case.
    void watch(const QString& designCode);
    void unwatch(const QString& designCode);

    bool ok() const { return FError.isEmpty(); }
    QString error() const { return FError; }

signals:
    // Named as it was watched.
    void designChanged(const QString& designCode);

private:
    struct TWatched
    {
        QString designCode;
        qint64 newest = 0;   // the newest revision that changed it, 0 for none
        bool known = false;  // newest was read
    };

    void open();
    // Ends the connection for reason and tries again at the interval.
    void lose(const QString& reason);
    void tick();
    // The newest revision that changed the design, 0 for none; nothing when
    // the read failed and the connection is lost.
    std::optional<qint64> readNewest(const QString& designCode);
    // Reads every watched design and tells of those whose newest revision is
    // another than the one known.
    void checkAll();
    void notified(const QString& name, QSqlDriver::NotificationSource source, const QVariant& payload);
    void tell(const QStringList& designCodes);
    TWatched* watched(const QString& designCode);
    bool connected() const { return FNewest != nullptr; }

    TOpen FOpen;
    QString FName;
    QString FError;
    TMethod FMethod = TMethod::Poll;
    QTimer* FTimer = nullptr;
    QList<TWatched> FWatched;
    // While connected: the prepared reads of a design's newest revision and
    // of the file's change counter, and the counter as last read.
    std::unique_ptr<QSqlQuery> FNewest;
    std::unique_ptr<QSqlQuery> FCounter;
    qint64 FDataVersion = 0;
};
