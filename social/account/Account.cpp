/*
 * Keeps this computer's account with a game server: registers it, stores its id and token on disk,
 * and sends requests in its name. Call first runs Contact, which registers when there is no
 * account yet, and drops the account when the server refuses the current token. Register and Link
 * both end in Adopt, the one place where a server's answer becomes the account in use. State_
 * decides what may be sent, and Pump must keep running for the client to make progress. Accounts
 * are filed by server origin, so each server has its own entry.
 */
#include "social/account/Account.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "core/FramePump.h"
#include "core/OutsideText.h"
#include "core/PerRunSingleton.h"
#include "core/RVUID.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "social/account/GameServer.h"

namespace {

// Bounds what Load and Store will read of the account file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr int kFlagCount = 25;

std::filesystem::path AccountPath() {
    return engine::Paths::PersistentDataPath() / Account::kFile;
}

// The server's tokens are base64url; anything else in the file or an answer is not one.
bool PlainToken(const std::string& s) {
    if (s.size() < 16 || s.size() > 128) return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Ids may be shorter than tokens: one character is enough, and 64 is the most.
bool PlainAccountId(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string StringField(const engine::json::Json& j, const char* key) {
    // A missing field and one of the wrong type both come back empty, which the token, id and code
    // checks then refuse.
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A whole number of a rating's kind (Glicko figures come as fractions) within what one can be.
std::optional<int> RatingFigure(const engine::json::Json& j, const char* key, double most) {
    if (!j.is_object() || !j.contains(key)) return std::nullopt;
    auto v = engine::json::ToDouble(j[key]);
    // Checked before rounding, because lround has no defined result for a NaN or a number out of
    // its range. A figure of 1499.6 becomes 1500; the limits passed in must fit an int.
    if (!v || !std::isfinite(*v) || *v < 0.0 || *v > most) return std::nullopt;
    return static_cast<int>(std::lround(*v));
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Account& Account::instance() {
    return PerRunSingleton<Account>::Get();
}

std::function<Account::Identity()>& Account::IdentitySource() {
    static std::function<Identity()> source;
    return source;
}

std::string Account::ServerName(const std::string& name) {
    // The first cut is wider than the final one, so characters trimmed from the front do not use
    // up the name's own limit.
    std::string clean = CleanOutsideText(name, 64);
    const auto first = clean.find_first_not_of(" \t\u3000");
    if (first == std::string::npos) return "你";
    clean = clean.substr(first);
    // Trailing blanks are removed after this cut, since the cut itself can leave one at the end.
    clean = CleanOutsideText(clean, kMaxNameCodePoints);
    while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\t')) clean.pop_back();
    // An ideographic space at the end is three bytes.
    while (clean.size() >= 3 && clean.compare(clean.size() - 3, 3, "\u3000") == 0)
        clean.resize(clean.size() - 3);
    // Trimming may have emptied the name, so the substitute is needed here as well; the server is
    // never sent an empty one.
    return clean.empty() ? "你" : clean;
}

Account::Account()
    : clock(SteadySeconds),
      client_(ServicesOn() ? game_server::ServicesOrigin() : std::string()),
      pump_(std::make_unique<FramePump>([this] { Pump(); })) {
    // Reads token_ when called, so a token adopted or dropped later takes effect without setting
    // up the client again.
    client_.token = [this] { return token_; };
    // Must come before Load, which returns at once in this state because there is no origin to
    // look up.
    if (client_.origin().empty()) state_ = State::Off;
    Load();
}

Account::~Account() = default;

bool& Account::ServicesOn() {
    // The constructor reads this once, so it has to be set before the first instance() call;
    // changing it later does not alter an existing account.
    static bool on = false;
    return on;
}

bool Account::reachable() const {
    // Contact does not leave these two states, so SyncIdentity and Link give up early in them.
    return state_ != State::Off && state_ != State::Refused;
}

void Account::Pump() {
    client_.Pump();
}

void Account::Load() {
    if (state_ == State::Off) return;
    auto read = engine::Files::ReadFile(AccountPath(), kMaxFileBytes);
    // No file is the ordinary case on a first start, so it passes without a warning.
    if (read.status == engine::ReadStatus::Missing) return;
    std::optional<engine::json::Json> file;
    if (read.ok()) file = engine::json::Parse(read.data);
    if (!file || !file->is_object()) {
        // Never replaced blindly: the token inside may be the only way back to the account.
        engine::Log::Warning("[services] " + kFile +
                             " cannot be read; this computer starts without an account");
        // Only for a file whose bytes were read but did not parse to an object.
        if (read.ok()) engine::Files::KeepAside(AccountPath());
        return;
    }
    const auto servers = file->find("servers");
    // An account made with another server is not used here; this server then counts as new and
    // Contact registers.
    if (servers == file->end() || !servers->is_object() || !servers->contains(origin())) return;
    const engine::json::Json& mine = (*servers)[origin()];
    const std::string id = StringField(mine, "accountId"), token = StringField(mine, "token");
    // Id and token are taken together or not at all.
    if (!PlainAccountId(id) || !PlainToken(token)) {
        engine::Log::Warning("[services] The account kept for " + origin() +
                             " is not one; registering again");
        return;
    }
    accountId_ = id;
    token_ = token;
    if (mine.contains("name") && mine["name"].is_string()) {
        // Both name and flag are needed. With either missing told_ stays empty, and SyncIdentity
        // sends the identity again.
        if (auto flag = mine.contains("flag") ? engine::json::ToInt32(mine["flag"]) : std::nullopt)
            told_ = Identity{mine["name"].get<std::string>(), *flag};
    }
    state_ = State::Ready;
    // Only its owner may read the token, even when the file was copied in with looser rights.
    std::error_code ec;
    // The error code keeps this from throwing: failing to tighten the rights does not cost the
    // player the account.
    std::filesystem::permissions(
        AccountPath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
}

bool Account::Store() const {
    // The entries of other servers stay as they were.
    engine::json::Json file = engine::json::Json::object();
    if (auto read = engine::Files::ReadFile(AccountPath(), kMaxFileBytes); read.ok())
        if (auto parsed = engine::json::Parse(read.data); parsed && parsed->is_object())
            file = std::move(*parsed);
    if (!file.contains("servers") || !file["servers"].is_object())
        file["servers"] = engine::json::Json::object();
    // An empty token means there is no account, so the entry is removed. Forget depends on this to
    // clear the file.
    if (token_.empty()) {
        file["servers"].erase(origin());
    } else {
        engine::json::Json mine = {{"accountId", accountId_}, {"token", token_}};
        // Name and flag are written as a pair, as Load expects them.
        if (told_) {
            mine["name"] = told_->name;
            mine["flag"] = told_->flag;
        }
        file["servers"][origin()] = std::move(mine);
    }
    // Created with owner-only rights because it holds the token. Adopt reports a failure and
    // carries on with the account in memory.
    return engine::Files::WriteAtomically(AccountPath(), file.dump(1), 0600);
}

engine::json::Json Account::IdentityBody() const {
    engine::json::Json body = engine::json::Json::object();
    if (auto& source = IdentitySource()) {
        const Identity who = source();
        body["name"] = ServerName(who.name);
        // A flag outside 0 to 24 is left out, which Register takes as a sign that the identity was
        // not fully told.
        if (who.flag >= 0 && who.flag < kFlagCount) body["flag"] = who.flag;
    }
    return body;
}

void Account::Contact() {
    // Unknown registers at once, NoAnswer only when kRetrySeconds have passed since the last try,
    // so many calls during an outage do not each register. Registering, Ready, Taken, Refused and
    // Off do nothing here.
    if (state_ == State::Unknown || (state_ == State::NoAnswer && clock() - lastTry_ >= kRetrySeconds))
        Register();
}

void Account::Register() {
    const std::string installId = RVUID::InstallId();
    if (installId.empty()) {
        engine::Log::Warning("[services] No install id to register with; playing offline");
        // Treated like a silent server, so the id is asked for again after the retry interval.
        state_ = State::NoAnswer;
        lastTry_ = clock();
        return;
    }
    // Set before the request goes out, so a Contact in the meantime does not register a second
    // time.
    state_ = State::Registering;
    lastTry_ = clock();
    engine::json::Json body = IdentityBody();
    body["installId"] = installId;
    const bool namedFlag = body.contains("flag");
    // Copied out now because body is moved into the call below.
    const Identity sent{body.value("name", std::string()), namedFlag ? body["flag"].get<int>() : -1};
    client_.Call(engine::WebMethod::Post, "/api/v1/accounts", std::move(body), false,
                 [this, sent, namedFlag](const ServiceAnswer& a) {
                     if (a.status == 201 && a.ok()) {
                         // Set before Adopt, which writes the file; afterwards would be too late
                         // for the name and flag to be stored. Without a flag nothing is recorded,
                         // so SyncIdentity can still send the full identity.
                         if (namedFlag) told_ = sent;
                         Adopt(a.body, false);
                         if (ready())
                             engine::Log::Info("[services] This computer has an account: " + accountId_);
                     } else if (a.status == 409) {
                         // Contact does not retry from here, but Link still works and is the way
                         // out.
                         state_ = State::Taken;
                         engine::Log::Warning(
                             "[services] The server knows this computer but its token is gone; enter a code "
                             "from another computer of the account in the settings to use it again");
                     } else if (a.status == 400) {
                         // Final for this run: neither Contact nor Link sends anything from this
                         // state.
                         state_ = State::Refused;
                         engine::Log::Warning("[services] The server refused to register this computer: " +
                                              a.refusal());
                     } else {
                         // Covers no reply as well as other statuses; Contact tries again after
                         // the interval.
                         state_ = State::NoAnswer;
                     }
                 });
}

void Account::Adopt(const engine::json::Json& answer, bool changed) {
    const std::string id = StringField(answer, "accountId"), token = StringField(answer, "token");
    if (!PlainAccountId(id) || !PlainToken(token)) {
        engine::Log::Warning("[services] The server's account answer is not one; it was not taken");
        // A malformed answer changes nothing else: an account already held stays in use, and
        // without one this counts as no answer.
        state_ = token_.empty() ? State::NoAnswer : State::Ready;
        return;
    }
    // Compared before accountId_ is overwritten. Linking to the account already in use raises
    // onReady but not onAccountChanged.
    changed = changed && id != accountId_;
    accountId_ = id;
    token_ = token;
    // Device count and rating belonged to the account before, so they wait for the next Refresh.
    details_ = Details{};
    state_ = State::Ready;
    if (!Store())
        engine::Log::Error("[services] The account could not be kept; it is used for this run only");
    // Raised last, so listeners find the new id, token and state in place.
    onReady.Raise();
    if (changed) onAccountChanged.Raise();
}

void Account::Forget(const std::string& why) {
    engine::Log::Warning("[services] " + why + "; this computer's token for " + origin() + " is dropped");
    token_.clear();
    accountId_.clear();
    told_.reset();
    details_ = Details{};
    // Lets the next Contact register at once, without the retry interval.
    state_ = State::Unknown;
    Store();
}

void Account::Call(engine::WebMethod method, std::string path, std::optional<engine::json::Json> body,
                   ServiceClient::Done done) {
    // May start a registration; the call below is handed over without waiting for its result.
    Contact();
    // What a refusal of the token means is known only once it comes: the token in use when the
    // call was asked for is the one that was refused.
    client_.Call(method, std::move(path), std::move(body), true,
                 [this, sentWith = token_, done = std::move(done)](const ServiceAnswer& a) {
                     // If a call was asked for with token A and Link has since brought B, a 401
                     // for A must not drop B. An empty sentWith means no token was held at the
                     // time, so the refusal is counted against the current one.
                     if (a.status == 401 && !token_.empty() && (sentWith.empty() || sentWith == token_))
                         Forget("The server no longer knows this computer");
                     // Runs after Forget, so the callback already sees the account gone.
                     if (done) done(a);
                 });
}

void Account::SyncIdentity() {
    auto& source = IdentitySource();
    if (!source || !reachable()) return;
    const Identity who = source();
    if (who.flag < 0 || who.flag >= kFlagCount) return;
    const Identity wanted{ServerName(who.name), who.flag};
    auto same = [&](const std::optional<Identity>& i) {
        return i && i->name == wanted.name && i->flag == wanted.flag;
    };
    // told_ is what the server confirmed and telling_ what is on its way. Checking both lets this
    // be called often without repeating a request.
    if (same(told_) || same(telling_)) return;
    telling_ = wanted;
    Call(engine::WebMethod::Put, "/api/v1/account/profile",
         engine::json::Json{{"name", wanted.name}, {"flag", wanted.flag}},
         [this, wanted](const ServiceAnswer& a) {
             // Cleared on failure too, so the next SyncIdentity tries again.
             telling_.reset();
             if (!a.ok()) return;
             told_ = wanted;
             Store();
         });
}

void Account::Refresh(std::function<void(const ServiceAnswer&)> done) {
    Call(engine::WebMethod::Get, "/api/v1/account", std::nullopt,
         [this, done = std::move(done)](const ServiceAnswer& a) {
             if (a.ok()) {
                 if (auto devices =
                         a.body.contains("devices") ? engine::json::ToInt32(a.body["devices"]) : std::nullopt;
                     devices && *devices >= 0 && *devices <= 10000)
                     details_.devices = *devices;
                 // Cleared on each good answer, so an account whose rating is no longer sent does
                 // not keep an old one. The device count differs: a missing or out-of-range value
                 // leaves the previous number.
                 details_.rating.reset();
                 if (auto r = a.body.find("rating"); r != a.body.end() && r->is_object()) {
                     auto rating = RatingFigure(*r, "rating", 10000),
                          deviation = RatingFigure(*r, "deviation", 10000),
                          games = RatingFigure(*r, "games", 1e9);
                     // A rating needs its deviation to be kept; a missing game count is taken as
                     // 0.
                     if (rating && deviation)
                         details_.rating = Rating{*rating, *deviation, games.value_or(0)};
                 }
             }
             if (done) done(a);
         });
}

std::string Account::SeatTokenFor(const std::string& roomUrl) const {
    // The token goes only to a room whose services origin is the one that issued it. The empty
    // check stops two empty origins from counting as a match.
    if (!ready() || origin().empty() || game_server::ServicesOriginFor(roomUrl) != origin()) return {};
    return token_;
}

void Account::RequestLinkCode(std::function<void(std::optional<LinkCode>, const ServiceAnswer&)> done) {
    Call(engine::WebMethod::Post, "/api/v1/account/link-codes", std::nullopt,
         [done = std::move(done)](const ServiceAnswer& a) {
             std::optional<LinkCode> code;
             const std::string text = StringField(a.body, "code");
             // One to 16 digits, capitals or hyphens: "AB12-CD34" passes, "ab12" does not.
             const bool shaped = !text.empty() && text.size() <= 16 &&
                                 std::all_of(text.begin(), text.end(), [](unsigned char c) {
                                     return std::isdigit(c) || std::isupper(c) || c == '-';
                                 });
             if (a.ok() && shaped) {
                 auto seconds = a.body.contains("expiresInSeconds")
                                    ? engine::json::ToInt32(a.body["expiresInSeconds"])
                                    : std::nullopt;
                 // A missing lifetime becomes 0 and a long one is held to 86,400 seconds, one day.
                 code = LinkCode{text, std::clamp(seconds.value_or(0), 0, 24 * 3600)};
             } else if (a.ok()) {
                 engine::Log::Warning("[services] The server's link code is not one; it is not shown");
             }
             if (done) done(code, a);
         });
}

void Account::Link(const std::string& code, std::function<void(bool, const ServiceAnswer&)> done) {
    if (!reachable()) {
        // Answered before returning, with a default ServiceAnswer, so the callback may run inside
        // this call.
        if (done) done(false, ServiceAnswer{});
        return;
    }
    std::string typed = code.substr(0, 32);
    const std::string installId = RVUID::InstallId();
    // Sent through the client directly, not through Call: that would run Contact and could
    // register a separate account just as the player is joining an existing one.
    client_.Call(engine::WebMethod::Post, "/api/v1/account/link",
                 engine::json::Json{{"code", typed}, {"installId", installId}}, false,
                 [this, done = std::move(done)](const ServiceAnswer& a) {
                     const bool linked = a.ok() && PlainToken(StringField(a.body, "token"));
                     if (linked) {
                         // The old account's name and flag say nothing about the new one. Cleared
                         // before Adopt so they are not stored with it, and SyncIdentity tells the
                         // new account afresh.
                         told_.reset();
                         Adopt(a.body, true);
                         engine::Log::Info("[services] This computer now uses the account " + accountId_);
                     }
                     if (done) done(linked && ready(), a);
                 });
}
