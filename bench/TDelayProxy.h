// A TCP proxy on the loopback interface that holds every packet back for a
// while in each direction, as a network between a host and its server would,
// and counts the round trips a client makes: each burst it sends after the
// server last answered. It runs in a thread of its own, so that a client
// waiting on its socket does not hold it up, and stops by itself after its
// lifetime, whoever still uses it.
#pragma once

#include <QThread>

#include <atomic>
#include <chrono>

class TDelayProxy
{
    Q_DISABLE_COPY_MOVE(TDelayProxy)

public:
    TDelayProxy(quint16 serverPort, std::chrono::milliseconds delay, std::chrono::seconds lifetime);
    ~TDelayProxy();

    // The loopback port clients connect to instead of the server's; 0 when
    // the proxy could not listen.
    quint16 port() const { return FPort; }
    int roundTrips() const { return FRoundTrips; }
    void resetRoundTrips() { FRoundTrips = 0; }

private:
    QThread FThread;
    quint16 FPort = 0;
    std::atomic<int> FRoundTrips{0};
};
