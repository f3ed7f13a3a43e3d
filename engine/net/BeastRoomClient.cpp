// The room client over Boost.Beast. The wire is the room server's (Colyseus): a seat is reserved
// with POST /matchmake/joinOrCreate/<room> and a JSON body of options, answered with sessionId,
// roomId and processId; the WebSocket then opens at /<processId>/<roomId>?sessionId=<id>. Every
// WebSocket message starts with a protocol code: 10 the join confirmation (which the client
// acknowledges with a lone 10), 17 a byte message (then a type as a msgpack number and the
// payload), 18 an echo, 11 an error, 12 a leave. When the seat carries a publicAddress (servers
// scaled out over Redis), the WebSocket goes to that address instead.
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>  // before Asio: its C++20 headers use std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/net/RoomClient.h"

namespace engine {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kJoinRoom = 10;
constexpr std::uint8_t kError = 11;
constexpr std::uint8_t kLeaveRoom = 12;
constexpr std::uint8_t kRoomDataBytes = 17;
constexpr std::uint8_t kPing = 18;
constexpr std::uint8_t kCodeMask = 31;
// Our own byte-message types (see server/MatchRoom.js).
constexpr std::uint8_t kRelay = 0;
constexpr std::uint8_t kMembers = 1;

constexpr auto kConnectTimeout = std::chrono::seconds(8);
constexpr auto kPingInterval = std::chrono::milliseconds(1000);

struct Endpoint {
    std::string host, port;
};

std::optional<Endpoint> ParseUrl(const std::string& url) {
    std::string rest = url;
    for (const char* scheme : {"ws://", "http://"}) {
        if (rest.rfind(scheme, 0) == 0) {
            rest = rest.substr(std::string(scheme).size());
            break;
        }
    }
    if (rest.find("://") != std::string::npos) return std::nullopt;  // wss/https are not spoken here
    if (auto slash = rest.find('/'); slash != std::string::npos) rest = rest.substr(0, slash);
    Endpoint e;
    if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        e.host = rest.substr(0, colon);
        e.port = rest.substr(colon + 1);
    } else {
        e.host = rest;
        e.port = "80";
    }
    if (e.host.empty() || e.port.empty() || e.port.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return e;
}

// Ids in the server's answer go into the WebSocket path; anything but its plain id alphabet is refused.
bool PlainId(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

class BeastRoomClient final : public RoomClient {
public:
    explicit BeastRoomClient(std::size_t cap)
        : maxMessage_(cap), work_(asio::make_work_guard(ioc_)), resolver_(ioc_), pingTimer_(ioc_) {
        thread_ = std::thread([this] {
            Log::SetThreadName("room");
            ioc_.run();
        });
    }

    ~BeastRoomClient() override {
        Close();
        // Give the close handshake a moment so the server tells the other member at once.
        for (int i = 0; i < 100 && !finished_.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        work_.reset();
        ioc_.stop();
        thread_.join();
    }

    void Connect(const std::string& url, const std::string& roomName, const std::string& app) override {
        asio::post(ioc_, [this, url, roomName, app] { StartConnect(url, roomName, app); });
    }

    void Send(std::span<const std::uint8_t> message) override {
        if (message.size() > maxMessage_) {
            Log::Error("Room: a message of " + std::to_string(message.size()) +
                       " bytes is too large to send");
            return;
        }
        std::vector<std::uint8_t> wire;
        wire.reserve(message.size() + 2);
        wire.push_back(kRoomDataBytes);
        wire.push_back(kRelay);
        wire.insert(wire.end(), message.begin(), message.end());
        asio::post(ioc_, [this, w = std::move(wire)]() mutable {
            if (joined_) Queue(std::move(w));
        });
    }

    void Close() override {
        asio::post(ioc_, [this] { StartClose(); });
    }

    std::vector<RoomEvent> Poll() override {
        std::lock_guard lock(mutex_);
        std::vector<RoomEvent> out;
        out.swap(events_);
        return out;
    }

    float roundTripMs() const override { return rtt_.load(); }

private:
    void Push(RoomEvent e) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }

    void SetState(RoomConnectionState s, std::string detail = {}) {
        if (state_ == s) return;
        // Once ended, a session stays ended: late handlers must not report it again.
        if (state_ == RoomConnectionState::Closed || state_ == RoomConnectionState::Error) return;
        state_ = s;
        if (s == RoomConnectionState::Closed || s == RoomConnectionState::Error) {
            joined_ = false;
            finished_ = true;
            pingTimer_.cancel();
            RoomEvent m;
            m.kind = RoomEvent::Kind::Members;
            Push(std::move(m));
        }
        RoomEvent e;
        e.kind = RoomEvent::Kind::State;
        e.state = s;
        e.detail = std::move(detail);
        Push(std::move(e));
    }

    void Fail(const std::string& why) {
        Log::Warning("Room: " + why);
        SetState(RoomConnectionState::Error, why);
        CloseSockets();
    }

    void CloseSockets() {
        beast::error_code ignored;
        if (http_) beast::get_lowest_layer(*http_).socket().close(ignored);
        if (ws_) beast::get_lowest_layer(*ws_).socket().close(ignored);
    }

    void StartConnect(const std::string& url, const std::string& roomName, const std::string& app) {
        if (state_ != RoomConnectionState::Idle) return;
        auto ep = ParseUrl(url);
        if (!ep) {
            Fail("cannot read the server address \"" + url + "\"");
            return;
        }
        endpoint_ = *ep;
        SetState(RoomConnectionState::Connecting);
        nlohmann::json body = {{"app", app}};
        req_ = http::request<http::string_body>(http::verb::post, "/matchmake/joinOrCreate/" + roomName, 11);
        req_.set(http::field::host, endpoint_.host + ":" + endpoint_.port);
        req_.set(http::field::content_type, "application/json");
        req_.set(http::field::accept, "application/json");
        req_.body() = body.dump();
        req_.prepare_payload();
        resolver_.async_resolve(
            endpoint_.host, endpoint_.port, [this](beast::error_code ec, tcp::resolver::results_type r) {
                if (ec) return Fail("cannot find " + endpoint_.host + ": " + ec.message());
                resolved_ = r;
                http_.emplace(ioc_);
                http_->expires_after(kConnectTimeout);
                http_->async_connect(resolved_, [this](beast::error_code ec2, tcp::endpoint) {
                    if (ec2) return Fail("cannot reach the server: " + ec2.message());
                    http::async_write(*http_, req_, [this](beast::error_code ec3, std::size_t) {
                        if (ec3) return Fail("seat request failed: " + ec3.message());
                        resParser_.emplace();
                        resParser_->body_limit(16 * 1024);
                        http::async_read(
                            *http_, httpBuf_, *resParser_, [this](beast::error_code ec4, std::size_t) {
                                if (ec4) return Fail("no answer to the seat request: " + ec4.message());
                                OnSeat(resParser_->get());
                            });
                    });
                });
            });
    }

    void OnSeat(const http::response<http::string_body>& res) {
        beast::error_code ignored;
        beast::get_lowest_layer(*http_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        // The answer is outside input: parsed with the nesting limit like every other text.
        const nlohmann::ordered_json j = engine::json::Parse(res.body()).value_or(nlohmann::ordered_json());
        if (res.result() != http::status::ok || !j.is_object() || !j.contains("sessionId")) {
            std::string why = j.is_object() && j.contains("error") && j["error"].is_string()
                                  ? j["error"].get<std::string>()
                                  : res.body().substr(0, 200);
            return Fail("the server gave no seat (" + std::to_string(res.result_int()) + "): " + why);
        }
        auto field = [&](const char* k) {
            return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string();
        };
        const std::string session = field("sessionId"), room = field("roomId"), process = field("processId");
        if (!PlainId(session) || !PlainId(room) || !PlainId(process))
            return Fail("the seat's ids are not plain ids");
        target_ = "/" + process + "/" + room + "?sessionId=" + session;
        // With several server processes the room may live on another one, which the seat names
        // by its public address (host:port).
        wsEndpoint_ = endpoint_;
        if (const std::string address = field("publicAddress"); !address.empty()) {
            auto ep = ParseUrl(address);
            if (!ep ||
                ep->host.find_first_not_of(
                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") != std::string::npos)
                return Fail("the seat names an unreadable server address");
            wsEndpoint_ = *ep;
        }
        resolver_.async_resolve(wsEndpoint_.host, wsEndpoint_.port,
                                [this](beast::error_code ec, tcp::resolver::results_type r) {
                                    if (ec)
                                        return Fail("cannot find " + wsEndpoint_.host + ": " + ec.message());
                                    OpenSession(r);
                                });
    }

    void OpenSession(const tcp::resolver::results_type& where) {
        ws_.emplace(ioc_);
        beast::get_lowest_layer(*ws_).expires_after(kConnectTimeout);
        beast::get_lowest_layer(*ws_).async_connect(where, [this](beast::error_code ec, tcp::endpoint) {
            if (ec) return Fail("cannot open the session: " + ec.message());
            beast::get_lowest_layer(*ws_).expires_never();
            ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
            ws_->binary(true);
            ws_->read_message_max(64 * 1024);
            ws_->async_handshake(wsEndpoint_.host + ":" + wsEndpoint_.port, target_,
                                 [this](beast::error_code ec2) {
                                     if (ec2) return Fail("the session was refused: " + ec2.message());
                                     Read();
                                 });
        });
    }

    void Read() {
        ws_->async_read(wsBuf_, [this](beast::error_code ec, std::size_t) {
            if (ec) {
                if (closing_ || ec == websocket::error::closed) {
                    const auto& r = ws_->reason().reason;
                    std::string why(r.data(), r.size());
                    SetState(RoomConnectionState::Closed, why);
                } else {
                    Fail("the session ended: " + ec.message());
                }
                return;
            }
            auto data = wsBuf_.cdata();
            std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(data.data()),
                                            static_cast<const std::uint8_t*>(data.data()) + data.size());
            wsBuf_.consume(wsBuf_.size());
            OnMessage(bytes);
            Read();
        });
    }

    void OnMessage(const std::vector<std::uint8_t>& b) {
        if (b.empty()) return;
        switch (b[0] & kCodeMask) {
            case kJoinRoom:
                if (!joined_) {
                    joined_ = true;
                    Queue({kJoinRoom});
                    SetState(RoomConnectionState::Joined);
                    SchedulePing();
                }
                break;
            case kRoomDataBytes: {
                // The type is a msgpack number; ours are small, so one positive fixint byte.
                if (b.size() < 2 || b[1] >= 0x80) {
                    Log::Warning("Room: dropped a byte message of unknown type");
                    break;
                }
                RoomEvent e;
                if (b[1] == kRelay) {
                    e.kind = RoomEvent::Kind::Message;
                    e.bytes.assign(b.begin() + 2, b.end());
                } else if (b[1] == kMembers && b.size() >= 3) {
                    e.kind = RoomEvent::Kind::Members;
                    e.otherMembers = b[2];
                } else {
                    Log::Warning("Room: dropped a byte message of type " + std::to_string(b[1]));
                    break;
                }
                Push(std::move(e));
                break;
            }
            case kPing:
                if (pingOutstanding_) {
                    pingOutstanding_ = false;
                    rtt_ = std::chrono::duration<float, std::milli>(Clock::now() - pingSentAt_).count();
                }
                break;
            case kError:
                Log::Warning("Room: the server reported an error");
                break;
            case kLeaveRoom:
                StartClose();
                break;
            default:
                break;  // state and schema messages: this room has no state
        }
    }

    void SchedulePing() {
        pingTimer_.expires_after(kPingInterval);
        pingTimer_.async_wait([this](beast::error_code ec) {
            if (ec || !joined_) return;
            // A lost echo is given up after a few intervals so the figure keeps moving.
            if (!pingOutstanding_ || Clock::now() - pingSentAt_ > 5 * kPingInterval) {
                pingOutstanding_ = true;
                pingSentAt_ = Clock::now();
                Queue({kPing});
            }
            SchedulePing();
        });
    }

    void Queue(std::vector<std::uint8_t> wire) {
        out_.push_back(std::move(wire));
        if (!writing_) Write();
    }

    void Write() {
        if (out_.empty() || !ws_ || closing_) {
            writing_ = false;
            return;
        }
        writing_ = true;
        ws_->async_write(asio::buffer(out_.front()), [this](beast::error_code ec, std::size_t) {
            out_.pop_front();
            if (ec) {
                writing_ = false;
                if (!closing_) Fail("sending failed: " + ec.message());
                return;
            }
            Write();
        });
    }

    void StartClose() {
        if (closing_) return;
        closing_ = true;
        pingTimer_.cancel();
        if (ws_ && joined_ && ws_->is_open()) {
            ws_->async_close(websocket::close_code::normal, [this](beast::error_code) {
                SetState(RoomConnectionState::Closed);
                CloseSockets();
            });
        } else {
            CloseSockets();
            SetState(state_ == RoomConnectionState::Idle ? RoomConnectionState::Idle
                                                         : RoomConnectionState::Closed);
            finished_ = true;
        }
    }

    std::size_t maxMessage_;
    asio::io_context ioc_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    tcp::resolver resolver_;
    tcp::resolver::results_type resolved_;
    std::optional<beast::tcp_stream> http_;
    std::optional<websocket::stream<beast::tcp_stream>> ws_;
    beast::flat_buffer httpBuf_, wsBuf_;
    http::request<http::string_body> req_;
    std::optional<http::response_parser<http::string_body>> resParser_;
    asio::steady_timer pingTimer_;
    Endpoint endpoint_, wsEndpoint_;
    std::string target_;
    std::deque<std::vector<std::uint8_t>> out_;
    bool writing_ = false;
    bool joined_ = false;
    bool closing_ = false;
    bool pingOutstanding_ = false;
    Clock::time_point pingSentAt_;
    RoomConnectionState state_ = RoomConnectionState::Idle;  // worker thread only

    std::atomic<float> rtt_{-1.0f};
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    std::vector<RoomEvent> events_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<RoomClient> RoomClient::Create(std::size_t maxMessageBytes) {
    return std::make_unique<BeastRoomClient>(maxMessageBytes);
}

}  // namespace engine
