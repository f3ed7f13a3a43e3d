#pragma once
// Calls to the game's online services: JSON over HTTP under /api/v1/ on the room server's port.
// One call at a time, in the order they were asked (a profile set before points reported goes
// first), each on a web request's worker thread and answered on the main thread by Pump().
// Answers are outside input: bounded in size and time, parsed with the nesting limit, and only
// a JSON object is taken as one.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Json.h"
#include "engine/web/WebRequest.h"

struct ServiceAnswer {
    // 0: no answer at all (no server there, a time-out, an answer over the bound, no account).
    int status = 0;
    // The answer's JSON object; null when it was not one.
    engine::json::Json body;
    // Why, for the log (never holds the token).
    std::string error;

    bool reached() const { return status != 0; }
    bool ok() const { return status >= 200 && status < 300 && body.is_object(); }
    // The server's short sentence of a refusal, at most 200 bytes, or "".
    std::string refusal() const;
};

class ServiceClient {
public:
    using Done = std::function<void(const ServiceAnswer&)>;
    static constexpr std::size_t kMaxAnswerBytes = 512 * 1024;
    static constexpr double kTimeoutSeconds = 10.0;
    static constexpr std::size_t kMaxQueued = 64;

    // `origin` is "http(s)://host:port"; empty means no service, and every call answers with
    // status 0.
    explicit ServiceClient(std::string origin);
    ~ServiceClient();
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    // `path` starts with "/api/v1/". With `withToken` the bearer token is the one `token` gives
    // when the call starts (so a call asked for before a registration finished still carries it);
    // without one the call answers status 0. Every answer comes from Pump(), never from here.
    void Call(engine::WebMethod method, std::string path, std::optional<engine::json::Json> body,
              bool withToken, Done done);
    // Answers what finished and starts the next call; main thread, once a frame.
    void Pump();
    bool idle() const { return !current_ && queue_.empty() && refused_.empty(); }
    const std::string& origin() const { return origin_; }

    std::function<std::string()> token;

private:
    struct Pending {
        engine::WebMethod method;
        std::string path;
        std::optional<engine::json::Json> body;
        bool withToken;
        Done done;
    };
    void StartNext();
    void Answer(Pending& call, ServiceAnswer answer);

    std::string origin_;
    std::deque<Pending> queue_;
    std::deque<std::pair<Pending, ServiceAnswer>> refused_;
    std::optional<Pending> running_;
    std::shared_ptr<engine::WebRequest> current_;
};
