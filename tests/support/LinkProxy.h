#pragma once
// A loopback TCP proxy between the game and its room server, standing for the network: each
// direction holds every chunk for a delay (order kept), and the link can be cut (every
// connection through it ends at once and new ones are turned away) and restored.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

class LinkProxy {
public:
    // Forwards 127.0.0.1:port() to 127.0.0.1:upstreamPort, each direction delayed by
    // meanMs ± spreadMs.
    explicit LinkProxy(int upstreamPort, int meanMs = 0, int spreadMs = 0);
    ~LinkProxy();
    LinkProxy(const LinkProxy&) = delete;
    LinkProxy& operator=(const LinkProxy&) = delete;

    int port() const { return port_; }
    // Ends every connection through the proxy; until Restore(), connections are closed as soon
    // as they are accepted.
    void Cut();
    void Restore();
    // Connections stay open but nothing gets through either way, as with a pulled cable: only
    // silence tells the ends that the link is gone.
    void Freeze() { frozen_ = true; }
    void Thaw() { frozen_ = false; }
    // Connections that were opened through the proxy so far.
    int connections() const { return connections_.load(); }

private:
    void Accept();
    void Pump(int from, int to, unsigned seed);

    int upstream_, mean_, spread_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cut_{false};
    std::atomic<bool> frozen_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

// The body of GET http://127.0.0.1:port/path, "" when nothing answered within a few seconds.
std::string HttpGet(int port, const std::string& path);

}  // namespace testing_support
