/*
 * Picks the room server address from the first source that is not empty and derives the web origin
 * of the services from it, so one setting moves both.
 */
#include "social/account/GameServer.h"

#include "core/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/net/RoomWire.h"

namespace game_server {
namespace {
std::string& Override() {
    static std::string url;
    return url;
}
}  // namespace

void SetUrl(const std::string& url) {
    Override() = url;
}

std::string RoomUrl() {
    if (!Override().empty()) return Override();
    if (std::string chosen = engine::Preferences::GetString(kPreference); !chosen.empty()) return chosen;
    if (auto* c = ConfigBase::instance(); c && !c->matchServerUrl.empty()) return c->matchServerUrl;
    return "ws://127.0.0.1:2567";
}

std::string ServicesOriginFor(const std::string& roomUrl) {
    // Read exactly as the room client reads it, so both always speak to the same server.
    auto at = engine::room_wire::ParseServerAddress(roomUrl);
    if (!at) return {};
    // A host with colons of its own needs brackets, or its end could not be told from the port:
    // "::1" becomes "[::1]".
    const std::string host = at->host.find(':') != std::string::npos ? "[" + at->host + "]" : at->host;
    return (at->tls ? "https://" : "http://") + host + ":" + at->port;
}

std::string ServicesOrigin() {
    const std::string room = RoomUrl();
    std::string origin = ServicesOriginFor(room);
    // Holds the last address warned about: asking again with it stays quiet, while a different
    // unreadable one is logged too.
    static std::string warnedFor;
    if (origin.empty() && warnedFor != room) {
        warnedFor = room;
        engine::Log::Warning("[services] Cannot read the server address \"" + room +
                             "\"; the online services are off");
    }
    return origin;
}

}  // namespace game_server
