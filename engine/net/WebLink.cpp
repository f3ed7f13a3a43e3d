/*
 * Runs two kinds of asynchronous exchange on the caller's io_context: a single HTTP POST and a
 * long-lived WebSocket, each built for a plain or a TLS stream. Both resolve the host, pass
 * through ConnectStream for the TCP connection and any TLS handshake, then speak their own
 * protocol on the same stream. A failing step skips the rest and reports through the completion
 * callback. Handlers hold a shared pointer to their object, which keeps its stream and buffers
 * alive until the last one has run.
 */
#include "engine/net/WebLink.h"

#include <type_traits>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace engine::web_link {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Plain = beast::tcp_stream;
using Secure = beast::ssl_stream<beast::tcp_stream>;

// Bounds the memory an answer can take; a longer body makes the read fail.
constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

// Used with `if constexpr`, so the TLS calls are not even compiled for a plain stream, which lacks
// them.
template <class Stream>
constexpr bool kSecure = std::is_same_v<Stream, Secure>;

// The name (SNI and the certificate's names) or the address (the certificate's IP entries) the
// certificate must carry; OpenSSL then checks it as part of the chain's verification.
bool PrepareTls(Secure& s, const std::string& host, ErrorCode& ec) {
    SSL* native = s.native_handle();
    X509_VERIFY_PARAM* param = SSL_get0_param(native);
    boost::system::error_code notAddress;
    // Parsing serves only as a test: an error means `host` is a name, success means it is a
    // literal address.
    asio::ip::make_address(host, notAddress);
    bool ok;
    if (notAddress) {
        // A wildcard must fill a whole label: "*" may match one, "w*" may not.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        ok = SSL_set_tlsext_host_name(native, const_cast<char*>(host.c_str())) == 1 &&
             X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
    } else {
        // No SNI here, because that TLS extension carries host names only.
        ok = X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    }
    if (!ok) {
        ec = asio::error::invalid_argument;
        return false;
    }
    // With verify_peer a failed chain or name check fails the handshake itself. This has to be set
    // before the handshake starts.
    s.set_verify_mode(ssl::verify_peer, ec);
    return !ec;
}

// A secure stream dereferences `tls`, so it must not be null there; a plain one ignores it.
template <class Stream>
std::unique_ptr<Stream> NewStream(asio::io_context& ioc, const std::shared_ptr<ssl::context>& tls) {
    if constexpr (kSecure<Stream>)
        return std::make_unique<Stream>(ioc, *tls);
    else
        return std::make_unique<Stream>(ioc);
}

// Connects the stream's socket to the first answering address and runs TLS on a secure one.
template <class Stream, class Then>
void ConnectStream(Stream& stream, const tcp::resolver::results_type& where, const std::string& host,
                   Then then) {
    // `stream` is captured by reference, so `then` must hold whatever owns it; both callers do
    // this by capturing `self`. The deadline is also theirs to set beforehand.
    beast::get_lowest_layer(stream).async_connect(where, [&stream, host, then = std::move(then)](
                                                             ErrorCode ec, const tcp::endpoint&) mutable {
        if (ec) return then(ec, "cannot reach the server");
        if constexpr (kSecure<Stream>) {
            if (!PrepareTls(stream, host, ec)) return then(ec, "cannot set up TLS");
            stream.async_handshake(ssl::stream_base::client, [then = std::move(then)](ErrorCode ec2) mutable {
                then(ec2, ec2 ? "the secure connection failed" : "");
            });
        } else {
            then(ec, "");
        }
    });
}

// One request and its answer. It is used once and owned by its own pending handlers, so it goes
// away after the last of them.
template <class Stream>
class Exchange : public std::enable_shared_from_this<Exchange<Stream>> {
public:
    Exchange(asio::io_context& ioc, const std::shared_ptr<ssl::context>& tls, room_wire::ServerAddress at,
             const std::string& target, const std::string& body, const std::string& bearer, HttpDone done)
        : resolver_(ioc),
          stream_(NewStream<Stream>(ioc, tls)),
          tls_(tls),
          at_(std::move(at)),
          done_(std::move(done)) {
        // 11 is Beast's notation for HTTP/1.1.
        req_ = http::request<http::string_body>(http::verb::post, target, 11);
        req_.set(http::field::host, at_.host + ":" + at_.port);
        req_.set(http::field::content_type, "application/json");
        req_.set(http::field::accept, "application/json");
        // A guest request carries no Authorization header at all, rather than an empty one.
        if (!bearer.empty()) req_.set(http::field::authorization, "Bearer " + bearer);
        req_.body() = body;
        // Derives Content-Length from the body, so it must come after the body is set.
        req_.prepare_payload();
        parser_.body_limit(kMaxAnswerBytes);
    }

    void Run(Duration timeout) {
        // Needs an object already held by a shared_ptr, which is why the work starts here and not
        // in the constructor.
        auto self = this->shared_from_this();
        // Set once and not renewed per step, so the steps on the stream share it: with a 10 s
        // timeout, 4 s gone before the write leave 6 s for the write and the read.
        beast::get_lowest_layer(*stream_).expires_after(timeout);
        resolver_.async_resolve(at_.host, at_.port, [self](ErrorCode ec, tcp::resolver::results_type r) {
            if (ec) return self->Finish(ec, "cannot find " + self->at_.host);
            ConnectStream(*self->stream_, r, self->at_.host, [self](ErrorCode ec2, const std::string& what) {
                if (ec2) return self->Finish(ec2, what);
                http::async_write(*self->stream_, self->req_, [self](ErrorCode ec3, std::size_t) {
                    if (ec3) return self->Finish(ec3, "the request could not be sent");
                    http::async_read(
                        *self->stream_, self->buffer_, self->parser_,
                        [self](ErrorCode ec4, std::size_t) { self->Finish(ec4, ec4 ? "no answer" : ""); });
                });
            });
        });
    }

private:
    // Every path of Run ends here. An HTTP status such as 404 is not an error at this level: `ec`
    // is clear and the caller must look at `answer.status`.
    void Finish(ErrorCode ec, const std::string& what) {
        HttpAnswer answer;
        // After a failure the answer keeps status 0 and an empty body, so a partly read response
        // is not passed on.
        if (!ec) {
            answer.status = parser_.get().result_int();
            answer.body = parser_.get().body();
        }
        beast::get_lowest_layer(*stream_).close();
        // Empties the member before the call, so the callback runs at most once and what it
        // captured is released afterwards.
        if (done_) std::exchange(done_, nullptr)(ec, what, std::move(answer));
    }

    tcp::resolver resolver_;
    std::unique_ptr<Stream> stream_;
    std::shared_ptr<ssl::context> tls_;  // outlives the stream built on it
    room_wire::ServerAddress at_;
    // Request, parser and buffer are members because the asynchronous calls refer to them until
    // their handlers run.
    http::request<http::string_body> req_;
    http::response_parser<http::string_body> parser_;
    beast::flat_buffer buffer_;
    HttpDone done_;
};

// One WebSocket session. Open must report success before Read or Write is used; after that one
// read and one write may be pending together, but not two of a kind.
template <class Stream>
class Link final : public WebSocketLink, public std::enable_shared_from_this<Link<Stream>> {
public:
    Link(asio::io_context& ioc, const std::shared_ptr<ssl::context>& tls, std::size_t maxMessage)
        : resolver_(ioc), tls_(tls) {
        if constexpr (kSecure<Stream>)
            ws_ = std::make_unique<websocket::stream<Stream>>(ioc, *tls);
        else
            ws_ = std::make_unique<websocket::stream<Stream>>(ioc);
        ws_->binary(true);
        // Limits incoming messages only: a longer one fails the read. Write does not check sizes.
        ws_->read_message_max(maxMessage);
    }

    void Open(const room_wire::ServerAddress& at, const std::string& target, Duration timeout,
              Done done) override {
        auto self = this->shared_from_this();
        // Copied because `at` belongs to the caller and may be gone when the handlers run.
        host_ = at.host;
        // Covers the TCP connection, TLS and the WebSocket handshake together.
        beast::get_lowest_layer(*ws_).expires_after(timeout);
        const std::string hostHeader = at.host + ":" + at.port;
        resolver_.async_resolve(
            at.host, at.port,
            [self, target, hostHeader, done = std::move(done)](ErrorCode ec,
                                                               tcp::resolver::results_type r) mutable {
                if (ec) return done(ec, "cannot find " + self->host_);
                // next_layer() is the stream beneath the WebSocket, the TLS one on a secure link,
                // so TLS is up before the upgrade request is sent.
                ConnectStream(self->ws_->next_layer(), r, self->host_,
                              [self, target, hostHeader, done = std::move(done)](
                                  ErrorCode ec2, const std::string& what) mutable {
                                  if (ec2) return done(ec2, what);
                                  self->ws_->async_handshake(
                                      hostHeader, target, [self, done = std::move(done)](ErrorCode ec3) {
                                          if (ec3) return done(ec3, "the session was refused");
                                          // The handshake's deadline ends here; the WebSocket's own
                                          // keep-alive rules take over.
                                          beast::get_lowest_layer(*self->ws_).expires_never();
                                          self->ws_->set_option(websocket::stream_base::timeout::suggested(
                                              beast::role_type::client));
                                          done(ec3, "");
                                      });
                              });
            });
    }

    void Read(std::function<void(ErrorCode, Bytes)> done) override {
        auto self = this->shared_from_this();
        ws_->async_read(buffer_, [self, done = std::move(done)](ErrorCode ec, std::size_t) {
            Bytes message;
            if (!ec) {
                // A flat_buffer is contiguous, so one pointer and a size cover the whole message.
                const auto data = self->buffer_.cdata();
                const auto* p = static_cast<const std::uint8_t*>(data.data());
                message.assign(p, p + data.size());
            }
            // Must come before `done`, which may start the next Read on this same buffer; leftover
            // bytes would be joined to the next message. It also drops a partial message after an
            // error.
            self->buffer_.consume(self->buffer_.size());
            // An empty message can be a real one of zero length, so the receiver has to tell
            // failure by `ec`.
            done(ec, std::move(message));
        });
    }

    void Write(std::shared_ptr<const Bytes> message, std::function<void(ErrorCode)> done) override {
        auto self = this->shared_from_this();
        // The write only refers to the bytes; the handler's copy of `message` keeps them alive
        // until it completes.
        ws_->async_write(asio::buffer(*message),
                         [self, message, done = std::move(done)](ErrorCode ec, std::size_t) { done(ec); });
    }

    // Closes the TCP socket beneath TLS and WebSocket. Pending handlers still run, later and with
    // an error, so callers must expect callbacks after this returns.
    void Cut() override {
        ErrorCode ignored;
        beast::get_lowest_layer(*ws_).socket().close(ignored);
    }

    // Filled in once a read has met the server's close frame, so ask after that read fails.
    int closeCode() const override { return static_cast<int>(ws_->reason().code); }
    std::string closeReason() const override {
        const auto& r = ws_->reason().reason;
        return std::string(r.data(), r.size());
    }

private:
    tcp::resolver resolver_;
    std::shared_ptr<ssl::context> tls_;  // outlives the stream built on it
    std::unique_ptr<websocket::stream<Stream>> ws_;
    beast::flat_buffer buffer_;
    std::string host_;
};

}  // namespace

// The context is shared by many connections, so it holds only what does not depend on the host;
// PrepareTls adds the name check per stream.
std::shared_ptr<ssl::context> MakeTlsContext(std::string& error) {
    auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
    ErrorCode ec;
    // The error_code form reports failure through `error` instead of throwing.
    ctx->set_default_verify_paths(ec);
    if (ec) {
        error = "cannot load the trusted certificates: " + ec.message();
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(ctx->native_handle(), TLS1_2_VERSION);
    ctx->set_verify_mode(ssl::verify_peer);
    return ctx;
}

void PostJson(asio::io_context& ioc, std::shared_ptr<ssl::context> tls, const room_wire::ServerAddress& at,
              const std::string& target, const std::string& body, const std::string& bearer, Duration timeout,
              HttpDone done) {
    // The address decides here, and a plain one drops any context given. The temporary shared_ptr
    // ends with the statement; the handlers started by Run keep the exchange alive.
    if (at.tls) {
        std::make_shared<Exchange<Secure>>(ioc, tls, at, target, body, bearer, std::move(done))->Run(timeout);
    } else {
        std::make_shared<Exchange<Plain>>(ioc, nullptr, at, target, body, bearer, std::move(done))
            ->Run(timeout);
    }
}

std::shared_ptr<WebSocketLink> WebSocketLink::Make(asio::io_context& ioc, std::shared_ptr<ssl::context> tls,
                                                   std::size_t maxMessage) {
    // Here the context decides, not an address: the caller must pass one exactly when the address
    // given to Open has `tls` set, or the link speaks the wrong protocol to that port.
    if (tls) return std::make_shared<Link<Secure>>(ioc, tls, maxMessage);
    return std::make_shared<Link<Plain>>(ioc, nullptr, maxMessage);
}

}  // namespace engine::web_link
