// The room client's session. The wire is the room server's (Colyseus): a seat is reserved with
// POST /matchmake/joinOrCreate/<room> and a JSON body of options, answered with sessionId,
// roomId and processId; the WebSocket then opens at /<processId>/<roomId>?sessionId=<id>. The
// server's first message is the join confirmation (code 10, carrying the reconnection token),
// which the client acknowledges with a lone 10; 17 is a byte message (a type, then the
// payload), 18 an echo, 11 an error, and a lone 12 from the client leaves on purpose (a plain
// close counts as a dropped link). A broken link takes its seat back the way the room engine's
// own client does: the same WebSocket address with the reconnection token (and skipHandshake)
// added, which the server holds for a while after the drop; each join gives a new token. When a
// seat carries a publicAddress (servers scaled out over Redis), the WebSocket goes there.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>  // before Asio: its C++20 headers use std::exchange without it

#include <boost/asio.hpp>
#include <boost/asio/ssl/context.hpp>
#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/net/RoomClient.h"
#include "engine/net/RoomWire.h"
#include "engine/net/WebLink.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace wire = room_wire;
using web_link::ErrorCode;
using Clock = std::chrono::steady_clock;

constexpr auto kConnectTimeout = std::chrono::seconds(8);
constexpr auto kAttemptTimeout = std::chrono::seconds(3);
constexpr auto kRetryDelay = std::chrono::milliseconds(700);
constexpr auto kTickInterval = std::chrono::milliseconds(1000);
// The echo goes out every tick; this long without a word from the server, the link is dead
// even if no socket said so (a cable pulled, a laptop asleep).
constexpr auto kSilentLink = std::chrono::seconds(6);
// A leave the server does not answer by closing is cut after this.
constexpr auto kLeaveGrace = std::chrono::milliseconds(800);
// Messages waiting while the link is back: a match sends a few a second, so this is plenty.
constexpr std::size_t kMaxQueuedBytes = 64 * 1024;
constexpr std::size_t kMaxIncomingMessage = 64 * 1024;

class BeastRoomClient final : public RoomClient {
public:
    explicit BeastRoomClient(const RoomClientOptions& options)
        : options_(options),
          work_(asio::make_work_guard(ioc_)),
          retryTimer_(ioc_),
          tickTimer_(ioc_),
          leaveTimer_(ioc_) {
        thread_ = std::thread([this] {
            Log::SetThreadName("room");
            ioc_.run();
        });
    }

    ~BeastRoomClient() override {
        Close();
        // Give the leave a moment to reach the server, so the other member is told at once.
        for (int i = 0; i < 100 && !finished_.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        work_.reset();
        ioc_.stop();
        thread_.join();
    }

    // The strings are captured by value because the handler may run after the caller's arguments
    // are gone.
    void Connect(const std::string& url, const std::string& roomName, const std::string& app) override {
        asio::post(ioc_, [this, url, roomName, app] { StartConnect(url, roomName, app); });
    }

    void Send(std::span<const std::uint8_t> message) override {
        if (message.size() > options_.maxMessageBytes) {
            Log::Error("Room: a message of " + std::to_string(message.size()) +
                       " bytes is too large to send");
            return;
        }
        auto bytes = std::make_shared<web_link::Bytes>();
        bytes->reserve(message.size() + 2);
        bytes->push_back(wire::kRoomDataBytes);
        bytes->push_back(wire::kRelay);
        bytes->insert(bytes->end(), message.begin(), message.end());
        asio::post(ioc_, [this, bytes] {
            if (state_ != RoomConnectionState::Joined && state_ != RoomConnectionState::Reconnecting) return;
            if (queuedBytes_ + bytes->size() > kMaxQueuedBytes) {
                Log::Warning("Room: too much is waiting to be sent; a message was dropped");
                return;
            }
            Queue({bytes, true}, false);
        });
    }

    void Close() override {
        asio::post(ioc_, [this] { StartLeave(); });
    }

    // Swapping the list out keeps the lock short and leaves events_ empty for the worker.
    std::vector<RoomEvent> Poll() override {
        std::lock_guard lock(mutex_);
        std::vector<RoomEvent> out;
        out.swap(events_);
        return out;
    }

    float roundTripMs() const override { return rtt_.load(); }

private:
    struct Outgoing {
        std::shared_ptr<const web_link::Bytes> bytes;
        bool relay = false;  // a game message (kept across a reconnection), not a control message
    };

    // --- events for the main thread ---

    void Push(RoomEvent e) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }

    void SetState(RoomConnectionState s, std::string detail = {}) {
        if (state_ == s) return;
        // Once ended, a session stays ended: late handlers must not report it again.
        if (ended()) return;
        state_ = s;
        if (ended()) {
            finished_ = true;
            retryTimer_.cancel();
            tickTimer_.cancel();
            leaveTimer_.cancel();
        }
        RoomEvent e;
        e.kind = RoomEvent::Kind::State;
        e.state = s;
        e.detail = std::move(detail);
        Push(std::move(e));
    }

    bool ended() const {
        return state_ == RoomConnectionState::Closed || state_ == RoomConnectionState::Error;
    }

    void Fail(const std::string& why) {
        Log::Warning("Room: " + why);
        DropLink();
        SetState(RoomConnectionState::Error, why);
    }

    // --- the seat ---

    void StartConnect(const std::string& url, const std::string& roomName, const std::string& app) {
        if (state_ != RoomConnectionState::Idle) return;
        auto at = wire::ParseServerAddress(url);
        if (!at) return Fail("cannot read the server address \"" + url + "\"");
        server_ = *at;
        if (server_.tls) {
            std::string error;
            tls_ = web_link::MakeTlsContext(error);
            if (!tls_) return Fail(error);
        }
        roomName_ = roomName;
        // The token goes into a header line: only the server's own alphabet is sent.
        const std::string& token = options_.seatToken;
        if (!token.empty() &&
            (token.size() > 128 || !std::all_of(token.begin(), token.end(), [](unsigned char c) {
                 return std::isalnum(c) || c == '-' || c == '_';
             }))) {
            Log::Warning("Room: the account's token is not a plain token; the seat is asked as a guest's");
            options_.seatToken.clear();
        }
        SetState(RoomConnectionState::Connecting);
        const nlohmann::json body = {{"app", app}};
        RequestSeat("/matchmake/joinOrCreate/" + roomName_, body.dump(), kConnectTimeout);
    }

    void RequestSeat(const std::string& target, const std::string& body, web_link::Duration timeout) {
        // Only the first seat of a session is by strength; a seat taken back is the same seat.
        const std::string& bearer =
            state_ == RoomConnectionState::Connecting ? options_.seatToken : std::string();
        web_link::PostJson(ioc_, tls_, server_, target, body, bearer, timeout,
                           [this](ErrorCode ec, const std::string& what, web_link::HttpAnswer answer) {
                               if (ended() || leaving_) return;
                               if (ec) return SeatFailed(what + ": " + ec.message(), true);
                               OnSeat(answer);
                           });
    }

    // A seat that could not be had: worth another try while taking a seat back, unless the server
    // said the seat is gone.
    void SeatFailed(const std::string& why, bool mayRetry) {
        if (state_ == RoomConnectionState::Reconnecting && mayRetry) return RetryLater(why);
        Fail(state_ == RoomConnectionState::Reconnecting ? "the seat could not be taken back: " + why : why);
    }

    void OnSeat(const web_link::HttpAnswer& answer) {
        // The answer is outside input: parsed with the nesting limit like every other text.
        const nlohmann::ordered_json j = json::Parse(answer.body).value_or(nlohmann::ordered_json());
        auto field = [&](const char* k) {
            return j.is_object() && j.contains(k) && j[k].is_string() ? j[k].get<std::string>()
                                                                      : std::string();
        };
        if (answer.status != 200 || !j.is_object() || !j.contains("sessionId")) {
            const std::string error = field("error");
            const int code = j.is_object() && j.contains("code") ? json::ToInt32(j["code"]).value_or(0) : 0;
            const std::string why = "the server gave no seat (" + std::to_string(answer.status) +
                                    "): " + (error.empty() ? answer.body.substr(0, 200) : error);
            // Busy or failing servers may answer in a moment; a room or seat that is gone will not.
            const bool gone = code == wire::kRoomGone || code == wire::kSeatExpired ||
                              (answer.status >= 400 && answer.status < 500);
            return SeatFailed(why, !gone);
        }
        const std::string session = field("sessionId"), room = field("roomId"), process = field("processId");
        if (!wire::PlainId(session) || !wire::PlainId(room) || !wire::PlainId(process))
            return SeatFailed("the seat's ids are not plain ids", false);
        sessionId_ = session;
        roomId_ = room;
        processId_ = process;
        // With several server processes the room may live on another one, which the seat names
        // by its public address (host:port); it is spoken to as securely as the first one.
        socketAt_ = server_;
        if (const std::string address = field("publicAddress"); !address.empty()) {
            auto at = wire::ParseServerAddress((server_.tls ? "wss://" : "ws://") + address);
            if (!at) return SeatFailed("the seat names an unreadable server address", false);
            socketAt_ = *at;
        }
        OpenSocket();
    }

    // --- the WebSocket ---

    void OpenSocket() {
        std::string target = "/" + processId_ + "/" + roomId_ + "?sessionId=" + sessionId_;
        if (state_ == RoomConnectionState::Reconnecting)
            target += "&reconnectionToken=" + token_ + "&skipHandshake=1";
        auto link = web_link::WebSocketLink::Make(ioc_, socketAt_.tls ? tls_ : nullptr, kMaxIncomingMessage);
        link_ = link;
        joined_ = false;
        link->Open(socketAt_, target, firstTry() ? kConnectTimeout : kAttemptTimeout,
                   [this, link](ErrorCode ec, const std::string& what) {
                       if (link != link_) return;
                       if (ec) {
                           link_.reset();
                           return SeatFailed(what + ": " + ec.message(), true);
                       }
                       lastHeard_ = Clock::now();
                       Read(link);
                   });
    }

    bool firstTry() const { return state_ == RoomConnectionState::Connecting; }

    void Read(const std::shared_ptr<web_link::WebSocketLink>& link) {
        link->Read([this, link](ErrorCode ec, web_link::Bytes message) {
            if (link != link_) return;
            if (ec) return OnLinkEnded(link, ec);
            lastHeard_ = Clock::now();
            OnMessage(message);
            if (link == link_) Read(link);
        });
    }

    void OnMessage(const web_link::Bytes& b) {
        if (b.empty()) return;
        switch (b[0] & wire::kCodeMask) {
            case wire::kJoinRoom:
                OnJoinConfirmed(b);
                break;
            case wire::kRoomDataBytes:
                OnRoomBytes(b);
                break;
            case wire::kPing:
                if (pingOutstanding_) {
                    pingOutstanding_ = false;
                    rtt_ = std::chrono::duration<float, std::milli>(Clock::now() - pingSentAt_).count();
                }
                break;
            case wire::kError: {
                const wire::ServerError e = wire::ReadError(b).value_or(wire::ServerError{});
                lastError_ = e.text;
                Log::Warning("Room: the server reported an error " + std::to_string(e.code) + ": " + e.text);
                break;
            }
            default:
                break;  // state and schema messages: this room has no state
        }
    }

    void OnJoinConfirmed(const web_link::Bytes& b) {
        if (joined_) return;
        if (auto token = wire::JoinToken(b)) {
            token_ = *token;
        } else {
            // Without a token the seat cannot be taken back; the session still plays.
            Log::Warning("Room: the join confirmation carries no reconnection token");
            token_.clear();
        }
        joined_ = true;
        // The acknowledgement goes before anything that waited for the link to come back.
        Queue({std::make_shared<web_link::Bytes>(web_link::Bytes{wire::kJoinRoom}), false}, true);
        if (state_ == RoomConnectionState::Reconnecting) Log::Info("Room: the seat was taken back");
        SetState(RoomConnectionState::Joined);
        ScheduleTick();
    }

    void OnRoomBytes(const web_link::Bytes& b) {
        auto m = wire::ReadRoomMessage(b);
        if (!m) {
            Log::Warning("Room: dropped a byte message of unknown type or shape");
            return;
        }
        RoomEvent e;
        switch (m->kind) {
            case wire::RoomMessage::Kind::Relay:
                e.kind = RoomEvent::Kind::Message;
                e.bytes.assign(m->relayed.begin(), m->relayed.end());
                break;
            case wire::RoomMessage::Kind::Members:
                e.kind = RoomEvent::Kind::Members;
                e.otherMembers = m->members;
                break;
            case wire::RoomMessage::Kind::Peer:
                e.kind = RoomEvent::Kind::Peer;
                e.peer = static_cast<PeerStatus>(m->peerStatus);
                e.graceSeconds = m->graceSeconds;
                break;
            case wire::RoomMessage::Kind::Opponent:
                e.kind = RoomEvent::Kind::Opponent;
                e.opponentRated = m->rated;
                e.opponentRating = m->rating;
                e.opponentDeviation = m->deviation;
                break;
        }
        Push(std::move(e));
    }

    // The link is gone: the session ends, or takes its seat back when the server did not end
    // it on purpose.
    void OnLinkEnded(const std::shared_ptr<web_link::WebSocketLink>& link, ErrorCode ec) {
        if (link != link_) return;
        const int code = link->closeCode();
        const std::string reason = link->closeReason();
        DropLink();
        if (leaving_) return SetState(RoomConnectionState::Closed, reason);
        const std::string why = code ? "the server closed the session (" + std::to_string(code) +
                                           (reason.empty() ? "" : ", " + reason) + ")"
                                     : "the session ended: " + ec.message();
        if (state_ == RoomConnectionState::Connecting) return Fail(why);
        const bool onPurpose = code == 1000 || code == wire::kCloseConsented ||
                               code == wire::kCloseServerShutdown || code == wire::kCloseWithError ||
                               code == wire::kCloseFailedToReconnect;
        if (state_ == RoomConnectionState::Reconnecting && onPurpose) {
            // The server refuses a return while it has not yet seen the old link end; only an
            // expired seat is final.
            const bool gone =
                code != wire::kCloseFailedToReconnect || lastError_.find("expired") != std::string::npos;
            if (!gone) return RetryLater(why + ": " + lastError_);
            return Fail("the seat could not be taken back: " + why +
                        (lastError_.empty() ? "" : ": " + lastError_));
        }
        if (onPurpose) {
            Log::Info("Room: " + why);
            return SetState(RoomConnectionState::Closed, why);
        }
        if (state_ == RoomConnectionState::Reconnecting) return RetryLater(why);
        if (options_.reconnectSeconds <= 0.0 || token_.empty()) return Fail(why);
        Log::Warning("Room: " + why + "; taking the seat back");
        reconnectDeadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(options_.reconnectSeconds));
        // Control messages belonged to the old link; game messages wait for the new one.
        std::erase_if(out_, [this](const Outgoing& o) {
            if (!o.relay) queuedBytes_ -= o.bytes->size();
            return !o.relay;
        });
        SetState(RoomConnectionState::Reconnecting, why);
        TakeSeatBack();
    }

    void DropLink() {
        if (link_) link_->Cut();
        link_.reset();
        joined_ = false;
        writing_ = false;
        pingOutstanding_ = false;
        tickTimer_.cancel();
    }

    void TakeSeatBack() {
        if (state_ != RoomConnectionState::Reconnecting || leaving_) return;
        lastError_.clear();
        OpenSocket();
    }

    void RetryLater(const std::string& why) {
        if (Clock::now() + kRetryDelay >= reconnectDeadline_)
            return Fail("the seat could not be taken back in " +
                        std::to_string(static_cast<int>(options_.reconnectSeconds)) + " s: " + why);
        retryTimer_.expires_after(kRetryDelay);
        retryTimer_.async_wait([this](ErrorCode ec) {
            if (!ec) TakeSeatBack();
        });
    }

    // --- the echo and the silent link ---

    void ScheduleTick() {
        tickTimer_.expires_after(kTickInterval);
        tickTimer_.async_wait([this](ErrorCode ec) {
            if (ec || !joined_ || !link_) return;
            if (Clock::now() - lastHeard_ > kSilentLink) {
                Log::Warning(
                    "Room: no word from the server for " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kSilentLink).count()) +
                    " s");
                link_->Cut();  // the pending read fails and the link ends as if reset
                return;
            }
            // A lost echo is given up after a few intervals so the figure keeps moving.
            if (!pingOutstanding_ || Clock::now() - pingSentAt_ > 5 * kTickInterval) {
                pingOutstanding_ = true;
                pingSentAt_ = Clock::now();
                Queue({std::make_shared<web_link::Bytes>(web_link::Bytes{wire::kPing}), false}, false);
            }
            ScheduleTick();
        });
    }

    // --- writing ---

    void Queue(Outgoing o, bool first) {
        queuedBytes_ += o.bytes->size();
        if (first)
            out_.push_front(std::move(o));
        else
            out_.push_back(std::move(o));
        Write();
    }

    void Write() {
        if (writing_ || !link_ || !joined_ || out_.empty()) return;
        writing_ = true;
        auto link = link_;
        link->Write(out_.front().bytes, [this, link](ErrorCode ec) {
            // A replaced link leaves its message at the front for the next one.
            if (link != link_) return;
            writing_ = false;
            if (ec) return OnLinkEnded(link, ec);
            queuedBytes_ -= out_.front().bytes->size();
            out_.pop_front();
            Write();
        });
    }

    // --- leaving ---

    void StartLeave() {
        if (leaving_ || ended()) return;
        leaving_ = true;
        retryTimer_.cancel();
        if (link_ && joined_) {
            // The protocol's leave: the server ends the session as a deliberate leave and closes.
            Queue({std::make_shared<web_link::Bytes>(web_link::Bytes{wire::kLeaveRoom}), false}, false);
            leaveTimer_.expires_after(kLeaveGrace);
            leaveTimer_.async_wait([this](ErrorCode ec) {
                if (ec) return;
                DropLink();
                SetState(RoomConnectionState::Closed);
            });
            return;
        }
        DropLink();
        if (state_ == RoomConnectionState::Idle)
            finished_ = true;
        else
            SetState(RoomConnectionState::Closed);
    }

    RoomClientOptions options_;
    asio::io_context ioc_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::shared_ptr<asio::ssl::context> tls_;
    std::shared_ptr<web_link::WebSocketLink> link_;
    asio::steady_timer retryTimer_, tickTimer_, leaveTimer_;
    wire::ServerAddress server_, socketAt_;
    std::string roomName_, sessionId_, roomId_, processId_, token_;
    std::string lastError_;  // the text of the server's last ERROR message
    std::deque<Outgoing> out_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool joined_ = false;
    bool leaving_ = false;
    bool pingOutstanding_ = false;
    Clock::time_point pingSentAt_, lastHeard_, reconnectDeadline_;
    RoomConnectionState state_ = RoomConnectionState::Idle;  // worker thread only

    std::atomic<float> rtt_{-1.0f};
    // Set by the worker when the session is over, and polled by the destructor on the owner's
    // thread.
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    std::vector<RoomEvent> events_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<RoomClient> RoomClient::Create(const RoomClientOptions& options) {
    return std::make_unique<BeastRoomClient>(options);
}

}  // namespace engine
