/*
 * Relays TCP connections between a local port and an upstream port on the loopback, holding data
 * back to imitate a slow link. The acceptor thread pairs each accepted client with a new upstream
 * socket and starts two Pump() threads, one for each direction. A pump reads into a queue with due
 * times, and its own writer thread sends from it. The atomic flags steer all these threads, while
 * mutex_ guards the socket list that Cut() and the destructor shut down. Sockets stay open until
 * the destructor has joined the pumps.
 */
#include "tests/support/LinkProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <random>
#include <string>

namespace testing_support {

using Clock = std::chrono::steady_clock;

namespace {
sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}
}  // namespace

// Binding to port 0 lets the system choose a free port, which getsockname() then reads back for
// port(). The acceptor starts last because its thread uses listen_ at once.
LinkProxy::LinkProxy(int upstreamPort, int meanMs, int spreadMs)
    : upstream_(upstreamPort), mean_(meanMs), spread_(spreadMs) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = Loopback(0);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 16);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

LinkProxy::~LinkProxy() {
    // stop_ comes first, so a thread woken by the shutdowns below finds it set and leaves its
    // loop.
    stop_ = true;
    shutdown(listen_, SHUT_RDWR);
    close(listen_);
    {
        std::lock_guard lock(mutex_);
        for (int s : sockets_) shutdown(s, SHUT_RDWR);
    }
    // The acceptor adds to threads_ and sockets_, so it must be finished before either is walked
    // without the lock.
    acceptor_.join();
    for (auto& t : threads_) t.join();
    for (int s : sockets_) close(s);
}

void LinkProxy::Cut() {
    // Set before the shutdowns, so that pumps woken by them see a cut rather than an ordinary end
    // of stream, and their writers drop what is queued.
    cut_ = true;
    std::lock_guard lock(mutex_);
    // The pumps see their sockets end and stop; the sockets are closed with the proxy.
    for (int s : sockets_) shutdown(s, SHUT_RDWR);
}

void LinkProxy::Restore() {
    cut_ = false;
}

void LinkProxy::Accept() {
    unsigned seed = 7;
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // The 100 ms limit makes the loop look at stop_ again even when nobody connects.
        if (poll(&p, 1, 100) <= 0) continue;
        int client = accept(listen_, nullptr, nullptr);
        if (client < 0) continue;
        if (cut_) {
            close(client);
            continue;
        }
        int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = Loopback(upstream_);
        if (connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(client);
            close(server);
            continue;
        }
        int one = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ++connections_;
        // Both descriptors remain in sockets_ after their connection ends. Closing one early would
        // let the system reuse its number, and a later Cut() could then shut down an unrelated
        // socket.
        std::lock_guard lock(mutex_);
        sockets_.push_back(client);
        sockets_.push_back(server);
        // Seeds go up by one for each direction: the first connection gets 7 towards the server
        // and 8 back, the second 9 and 10. Runs with the same order of connections draw the same
        // delays.
        threads_.emplace_back([this, client, server, s = seed++] { Pump(client, server, s); });
        threads_.emplace_back([this, client, server, s = seed++] { Pump(server, client, s); });
    }
}

// Reads from `from` and writes to `to`, each chunk after its delay; a writer thread keeps the
// reading going while chunks wait. A cut drops what still waits, as a broken link would.
void LinkProxy::Pump(int from, int to, unsigned seed) {
    struct Chunk {
        Clock::time_point due;
        std::vector<char> bytes;
    };
    std::mutex m;
    std::condition_variable cv;
    std::deque<Chunk> queue;
    bool ended = false;
    std::thread writer([&] {
        std::unique_lock lock(m);
        while (true) {
            cv.wait(lock, [&] { return ended || !queue.empty(); });
            // After the reader has ended, chunks still queued go out first; only an empty queue or
            // a cut ends the writer.
            if (queue.empty() || cut_) break;
            Chunk c = std::move(queue.front());
            queue.pop_front();
            // Released while sleeping and sending, so the reader can go on queueing.
            lock.unlock();
            std::this_thread::sleep_until(c.due);
            std::size_t sent = 0;
            while (!cut_ && sent < c.bytes.size()) {
                // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE
                // that would kill the test program. send() may take only part of the chunk, hence
                // the loop.
                ssize_t n = send(to, c.bytes.data() + sent, c.bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            lock.lock();
        }
        // An ordinary end closes just the sending half, so the opposite pump can still carry an
        // answer back.
        shutdown(to, cut_ ? SHUT_RDWR : SHUT_WR);
    });
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> jitter(-spread_, spread_);
    Clock::time_point last = Clock::now();
    char buf[16384];
    while (!stop_ && !cut_) {
        pollfd p{from, POLLIN, 0};
        int r = poll(&p, 1, 100);
        if (r == 0) continue;
        ssize_t n = recv(from, buf, sizeof buf, 0);
        if (n <= 0) break;
        // Bytes that arrive while frozen are read and discarded, so Thaw() does not deliver them
        // late.
        if (frozen_) continue;
        // Never earlier than the chunk before it, which keeps the order. With mean 50 and spread
        // 20, a chunk read at 0 ms that draws 70 is due at 70; one read at 10 ms that draws 30
        // would be due at 40 and is moved to 70.
        auto due = std::max(last, Clock::now() + std::chrono::milliseconds(mean_ + jitter(rng)));
        last = due;
        std::lock_guard lock(m);
        queue.push_back({due, std::vector<char>(buf, buf + n)});
        cv.notify_one();
    }
    {
        std::lock_guard lock(m);
        ended = true;
        cv.notify_one();
    }
    // The writer uses this function's locals by reference, so it must end before they go.
    writer.join();
}

// Asks with HTTP/1.0 so that the server closes the connection after its answer, which marks the
// end of the body. The 3 second limit applies to each recv(), not to the whole exchange. The
// status is not examined: an error page's body is returned like any other.
std::string HttpGet(int port, const std::string& path) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(port);
    timeval timeout{3, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string out;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (send(s, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char buf[4096];
            ssize_t n;
            while ((n = recv(s, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(s);
    const auto body = out.find("\r\n\r\n");
    return body == std::string::npos ? "" : out.substr(body + 4);
}

}  // namespace testing_support
