#pragma once
// A loopback TCP proxy that holds every chunk of bytes for a random delay in each direction
// (order kept), so two programs can play as if far apart.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace online_test {

class DelayProxy {
public:
    // Forwards 127.0.0.1:port() to 127.0.0.1:upstreamPort, delaying each direction by
    // meanMs ± spreadMs.
    DelayProxy(int upstreamPort, int meanMs, int spreadMs);
    ~DelayProxy();
    int port() const { return port_; }

private:
    struct Pipe;
    void Accept();
    void Pump(int from, int to, unsigned seed);

    int upstream_, mean_, spread_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace online_test
