#include "engine/net/RoomWire.h"

#include <cctype>

namespace engine::room_wire {

std::optional<ServerAddress> ParseServerAddress(const std::string& url) {
    ServerAddress a;
    std::string rest = url;
    struct Scheme {
        const char* prefix;
        bool tls;
        const char* port;
    };
    static const Scheme kSchemes[] = {
        {"ws://", false, "80"}, {"http://", false, "80"}, {"wss://", true, "443"}, {"https://", true, "443"}};
    std::string defaultPort = "80";
    for (const Scheme& s : kSchemes) {
        const std::string prefix = s.prefix;
        if (rest.rfind(prefix, 0) == 0) {
            rest = rest.substr(prefix.size());
            a.tls = s.tls;
            defaultPort = s.port;
            break;
        }
    }
    if (rest.find("://") != std::string::npos) return std::nullopt;
    if (auto slash = rest.find_first_of("/?#"); slash != std::string::npos) rest = rest.substr(0, slash);
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos) return std::nullopt;
        a.host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return std::nullopt;
        a.port = rest.empty() ? defaultPort : rest.substr(1);
    } else if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        a.host = rest.substr(0, colon);
        a.port = rest.substr(colon + 1);
    } else {
        a.host = rest;
        a.port = defaultPort;
    }
    if (a.host.empty() || a.port.empty() || a.port.size() > 5 ||
        a.port.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    for (char c : a.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '_'))
            return std::nullopt;
    return a;
}

bool PlainId(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::optional<std::string> JoinToken(std::span<const std::uint8_t> b) {
    // [code][token length][token bytes][serializer id length][serializer id][handshake...]
    if (b.size() < 2 || (b[0] & kCodeMask) != kJoinRoom) return std::nullopt;
    const std::size_t n = b[1];
    if (b.size() < 2 + n) return std::nullopt;
    std::string token(reinterpret_cast<const char*>(b.data() + 2), n);
    if (!PlainId(token)) return std::nullopt;
    return token;
}

std::optional<RoomMessage> ReadRoomMessage(std::span<const std::uint8_t> b) {
    // [17][type as a msgpack number][payload]; our types are small, so one positive fixint.
    if (b.size() < 2 || (b[0] & kCodeMask) != kRoomDataBytes || b[1] >= 0x80) return std::nullopt;
    RoomMessage m;
    switch (b[1]) {
        case kRelay:
            m.kind = RoomMessage::Kind::Relay;
            m.relayed = b.subspan(2);
            return m;
        case kMembers:
            if (b.size() < 3) return std::nullopt;
            m.kind = RoomMessage::Kind::Members;
            m.members = b[2];
            return m;
        case kPeer:
            if (b.size() < 3 || b[2] < 1 || b[2] > 3) return std::nullopt;
            m.kind = RoomMessage::Kind::Peer;
            m.peerStatus = b[2];
            m.graceSeconds = b[2] == 1 && b.size() >= 4 ? b[3] : 0;
            return m;
        default:
            return std::nullopt;
    }
}

}  // namespace engine::room_wire
