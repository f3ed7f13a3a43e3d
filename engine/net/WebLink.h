#pragma once
// The sockets of the room client, plain or over TLS: one JSON request on a connection of its
// own (the seat reservation), and a WebSocket that stays open for the session. A secure link
// checks the server's certificate against the system's trusted certificates (OpenSSL's default
// paths, which the SSL_CERT_FILE and SSL_CERT_DIR settings point elsewhere) and its name against
// the address asked for; there is no way to turn either check off.
// Every handler keeps the link alive, so a link may be dropped while its operations finish.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>  // before Asio: its C++20 headers use std::exchange without it
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/error.hpp>

#include "engine/net/RoomWire.h"

namespace engine::web_link {

using ErrorCode = boost::beast::error_code;
using Duration = std::chrono::steady_clock::duration;
using Bytes = std::vector<std::uint8_t>;

// The settings of every secure link; empty with `error` set when the trusted certificates
// cannot be loaded.
std::shared_ptr<boost::asio::ssl::context> MakeTlsContext(std::string& error);

struct HttpAnswer {
    int status = 0;
    std::string body;
};
// `what` names the step that failed, for the log.
using HttpDone = std::function<void(ErrorCode ec, const std::string& what, HttpAnswer answer)>;

// POSTs `body` (JSON) to `target` and reads the answer (at most 16 KiB), within `timeout`.
// `tls` must be set for a secure address. A `bearer` token goes in the Authorization header
// (the caller has checked it is a plain token).
void PostJson(boost::asio::io_context& ioc, std::shared_ptr<boost::asio::ssl::context> tls,
              const room_wire::ServerAddress& at, const std::string& target, const std::string& body,
              const std::string& bearer, Duration timeout, HttpDone done);

class WebSocketLink {
public:
    using Done = std::function<void(ErrorCode ec, const std::string& what)>;

    virtual ~WebSocketLink() = default;

    // Binary messages, at most `maxMessage` bytes each way in; null `tls` for a plain address.
    static std::shared_ptr<WebSocketLink> Make(boost::asio::io_context& ioc,
                                               std::shared_ptr<boost::asio::ssl::context> tls,
                                               std::size_t maxMessage);

    // Resolves, connects, shakes hands (TLS first on a secure address) at `target`, all within
    // `timeout`; after that only the WebSocket's own keep-alive rules apply.
    virtual void Open(const room_wire::ServerAddress& at, const std::string& target, Duration timeout,
                      Done done) = 0;
    // One whole message; one read at a time.
    virtual void Read(std::function<void(ErrorCode ec, Bytes message)> done) = 0;
    // One whole message; one write at a time.
    virtual void Write(std::shared_ptr<const Bytes> message, std::function<void(ErrorCode ec)> done) = 0;
    // Ends the connection at once, without a close handshake; pending operations fail.
    virtual void Cut() = 0;
    // The code and reason of the close frame the server sent, 0 and "" when none came.
    virtual int closeCode() const = 0;
    virtual std::string closeReason() const = 0;
};

}  // namespace engine::web_link
