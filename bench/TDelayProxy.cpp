/*
 * Stands between a client and a local server and adds a fixed delay in both directions, so that a
 * nearby server answers like a distant one. The server object, the sockets and the timers all live
 * on FThread. Each accepted client gets a TProxiedConnection, which links it to the real server
 * through two TDelayedPipe objects and counts round trips in the proxy's shared counter.
 */
#include "TDelayProxy.h"

#include <QHostAddress>
#include <QPointer>
#include <QQueue>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// One direction of one connection: what was read, in order, each piece sent
// on after the delay.
class TDelayedPipe : public QObject
{
public:
    TDelayedPipe(QTcpSocket* to, std::chrono::milliseconds delay, QObject* parent)
        : QObject(parent), FTo(to), FDelay(delay)
    {
    }

    // Each piece starts one timer and each timer sends the oldest piece. This keeps the bytes in
    // order because the delay is the same for all.
    void push(const QByteArray& data)
    {
        FPending.enqueue(data);
        QTimer::singleShot(FDelay, Qt::PreciseTimer, this, [this] {
            const QByteArray next = FPending.dequeue();
            // The socket may have been destroyed while the piece waited; the pointer is null then.
            if (FTo)
                FTo->write(next);
        });
    }

private:
    QPointer<QTcpSocket> FTo;
    std::chrono::milliseconds FDelay;
    QQueue<QByteArray> FPending;
};

// A client's connection and the one to the server it stands for; gone with
// either side.
class TProxiedConnection : public QObject
{
public:
    TProxiedConnection(QTcpSocket* client, quint16 serverPort, std::chrono::milliseconds delay,
                       std::atomic<int>& roundTrips, QObject* parent)
        : QObject(parent), FClient(client), FServer(new QTcpSocket(this)), FRoundTrips(roundTrips)
    {
        // Takes the client from the listening server, so that it is deleted along with this
        // connection.
        client->setParent(this);
        for (QTcpSocket* socket : {FClient, FServer})
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        FToServer = new TDelayedPipe(FServer, delay, this);
        FToClient = new TDelayedPipe(FClient, delay, this);
        // The client may speak before the server link is up. fromClient() then leaves the bytes in
        // the socket, and this signal fetches them.
        connect(FServer, &QTcpSocket::connected, this, &TProxiedConnection::fromClient);
        connect(FClient, &QTcpSocket::readyRead, this, &TProxiedConnection::fromClient);
        connect(FServer, &QTcpSocket::readyRead, this, [this] {
            FServerSpokeLast = true;
            FToClient->push(FServer->readAll());
        });
        // Deletion is deferred because the socket is still sending its signal and is a child of
        // this object.
        for (QTcpSocket* socket : {FClient, FServer})
            connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        FServer->connectToHost(QHostAddress::LocalHost, serverPort);
    }

private:
    void fromClient()
    {
        if (FServer->state() != QAbstractSocket::ConnectedState || FClient->bytesAvailable() == 0)
            return;
        // A round trip starts when the client speaks after the server did. A request read in three
        // parts counts once; client, client, server, client counts two.
        if (FServerSpokeLast)
            ++FRoundTrips;
        FServerSpokeLast = false;
        FToServer->push(FClient->readAll());
    }

    QTcpSocket* FClient;
    QTcpSocket* FServer;
    TDelayedPipe* FToServer = nullptr;
    TDelayedPipe* FToClient = nullptr;
    std::atomic<int>& FRoundTrips;
    bool FServerSpokeLast = true; // a client's first words start its first round trip
};

} // namespace

// Returns only once the thread has tried to listen, so FPort is set by then if that succeeded. The
// wait also keeps the local semaphore alive for the lambda that refers to it.
TDelayProxy::TDelayProxy(quint16 serverPort, std::chrono::milliseconds delay, std::chrono::seconds lifetime)
{
    QSemaphore listening;
    auto* server = new QTcpServer;
    server->moveToThread(&FThread);
    QObject::connect(&FThread, &QThread::started, server, [&, server] {
        if (server->listen(QHostAddress::LocalHost))
            FPort = server->serverPort();
        // Runs long after the constructor has returned, so it captures the port and the delay by
        // value.
        QObject::connect(server, &QTcpServer::newConnection, server, [this, server, serverPort, delay] {
            while (QTcpSocket* client = server->nextPendingConnection())
                new TProxiedConnection(client, serverPort, delay, FRoundTrips, server);
        });
        // Ends the thread after the lifetime even if the proxy is not destroyed.
        QTimer::singleShot(lifetime, server, [this] { FThread.quit(); });
        listening.release();
    });
    // Deletes the server as the thread ends, and the connections with it as its children.
    QObject::connect(&FThread, &QThread::finished, server, &QObject::deleteLater);
    FThread.start();
    listening.acquire();
}

// A QThread must not be destroyed while it runs, hence the wait. If the lifetime has already ended
// the thread, both calls do nothing.
TDelayProxy::~TDelayProxy()
{
    FThread.quit();
    FThread.wait();
}
