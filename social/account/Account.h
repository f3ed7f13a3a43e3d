#pragma once
// This computer's account on the game's server: no password. On first contact the install id
// (RVUID) is registered and the server gives a secret token, kept in "account.json" in the data
// folder (readable by its owner only, one entry per server) and sent with every later call; it
// is never logged, shown or put in an address. Another computer joins the same account with a
// one-time code made here ("在另一台电脑上继续") and entered there.
//
// One per run of the game (made on first use); the frame pumps its calls. Every service call of
// the game goes through Call(), so it waits behind a registration under way, and a token the
// server no longer knows is dropped (the next contact registers again or asks for a code).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/FramePump.h"
#include "engine/Event.h"
#include "social/account/ServiceClient.h"

class Account {
public:
    static inline const std::string kFile = "account.json";
    // A failed first contact is tried again after this, on the next call.
    static constexpr double kRetrySeconds = 30.0;
    // What the server's names allow (the settings screen's own limit).
    static constexpr std::size_t kMaxNameCodePoints = 12;

    enum class State {
        Off,          // no server address can be read: everything plays offline
        Unknown,      // not asked yet
        Registering,  // the first contact is under way
        Ready,        // this computer has its token
        NoAnswer,     // the server did not answer; asked again later
        Taken,        // the server knows this install but the token is gone: only a link code helps
        Refused,      // the server refused to register this install (a bad install id)
    };

    // Who the player is for the rankings and the leaderboard: the career's name and country.
    struct Identity {
        std::string name;
        int flag = -1;
    };
    struct Rating {
        int rating = 1500;
        int deviation = 350;
        int games = 0;
    };
    // What GET /api/v1/account said last.
    struct Details {
        int devices = 0;
        std::optional<Rating> rating;
    };
    struct LinkCode {
        std::string code;  // "XXXX-XXXX", for the player's eyes only
        int expiresInSeconds = 0;
    };

    // The run's account for the server the game is pointed at.
    static Account& instance();
    // The game turns the services on at start-up (the program, and tests that want them); off,
    // nothing ever leaves the computer. Read when a run's account is made.
    static bool& ServicesOn();
    // The program installs the career's name and flag; the default is nobody.
    static std::function<Identity()>& IdentitySource();
    // The name as the server takes it: cleaned, blanks trimmed, at most kMaxNameCodePoints, "你"
    // when nothing is left.
    static std::string ServerName(const std::string& name);

    Account();
    ~Account();
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    State state() const { return state_; }
    bool ready() const { return state_ == State::Ready; }
    // False when the services are off or cannot help any more this run.
    bool reachable() const;
    const std::string& accountId() const { return accountId_; }
    const std::string& origin() const { return client_.origin(); }
    const Details& details() const { return details_; }
    // The token for a seat by strength on the room server at `roomUrl`: only when that is this
    // account's server (a token never goes to another one); empty without an account.
    std::string SeatTokenFor(const std::string& roomUrl) const;

    // Registers when this computer has no token yet (or tries again after kRetrySeconds).
    void Contact();
    // A call as this account: waits for a registration under way; answers status 0 without one.
    void Call(engine::WebMethod method, std::string path, std::optional<engine::json::Json> body,
              ServiceClient::Done done);
    // Tells the server the career's name and flag when they differ from what it was last told.
    void SyncIdentity();
    // GET /api/v1/account: the devices of the account and its rating.
    void Refresh(std::function<void(const ServiceAnswer&)> done = {});
    void RequestLinkCode(std::function<void(std::optional<LinkCode>, const ServiceAnswer&)> done);
    // Takes the account of the computer that made `code`; this computer's own account (if any)
    // stays on the server as it was.
    void Link(const std::string& code, std::function<void(bool linked, const ServiceAnswer&)> done);

    // Raised when this computer became ready with an account (registered, or found in the file).
    engine::Event<> onReady;
    // Raised when a link replaced this computer's account by another's.
    engine::Event<> onAccountChanged;

    void Pump();
    // Tests: the seconds clock of the retry.
    std::function<double()> clock;

private:
    void Load();
    bool Store() const;
    void Adopt(const engine::json::Json& answer, bool changed);
    void Forget(const std::string& why);
    void Register();
    engine::json::Json IdentityBody() const;

    ServiceClient client_;
    State state_ = State::Unknown;
    std::string accountId_;
    std::string token_;
    // What the server was last told of the name and flag.
    std::optional<Identity> told_;
    std::optional<Identity> telling_;
    Details details_;
    double lastTry_ = -1e9;
    std::unique_ptr<FramePump> pump_;
};
