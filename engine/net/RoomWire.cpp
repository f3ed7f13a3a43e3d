/*
 * Turns server addresses and raw server bytes into small checked values, or into nothing when they
 * do not fit. The binary readers test size and message code before they touch any field. ReadError
 * then walks its fields with helpers that share a cursor, `at`, set just past the code byte and
 * moved on as each field is taken. No state is kept between calls, so each message is read on its
 * own.
 */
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
    // A bare host matches no scheme and keeps this port, without TLS.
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
    // "host:" ends here, since its port is empty rather than defaulted.
    if (a.host.empty() || a.port.empty() || a.port.size() > 5 ||
        a.port.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // The host is later put into a request header, so spaces, line breaks and other separators are
    // refused; the colon stays for IPv6.
    for (char c : a.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '_'))
            return std::nullopt;
    return a;
}

// Takes 1 to 64 characters. Slash, dot and percent are refused, so an id cannot change the path it
// is put into.
bool PlainId(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// The bytes 10, 3, 'a', 'b', 'c' give "abc". PlainId also turns away a zero length or one above
// 64.
std::optional<std::string> JoinToken(std::span<const std::uint8_t> b) {
    // [code][token length][token bytes][serializer id length][serializer id][handshake...]
    if (b.size() < 2 || (b[0] & kCodeMask) != kJoinRoom) return std::nullopt;
    const std::size_t n = b[1];
    if (b.size() < 2 + n) return std::nullopt;
    std::string token(reinterpret_cast<const char*>(b.data() + 2), n);
    if (!PlainId(token)) return std::nullopt;
    return token;
}

namespace {
// Little-endian unsigned of `n` bytes at `at`, if they are there.
std::optional<std::uint64_t> Unsigned(std::span<const std::uint8_t> b, std::size_t& at, std::size_t n) {
    if (at + n > b.size()) return std::nullopt;
    std::uint64_t v = 0;
    // The lowest byte comes first: 0x2C, 0x01 gives 44 + 256 = 300.
    for (std::size_t k = 0; k < n; ++k) v |= static_cast<std::uint64_t>(b[at + k]) << (8 * k);
    at += n;
    return v;
}

std::optional<std::int64_t> Number(std::span<const std::uint8_t> b, std::size_t& at) {
    if (at >= b.size()) return std::nullopt;
    const std::uint8_t p = b[at++];
    if (p < 0x80) return p;
    if (p >= 0xe0) return static_cast<std::int8_t>(p);  // negative fixint
    const std::size_t sizes[] = {1, 2, 4};
    for (std::size_t k = 0; k < 3; ++k) {
        if (p == 0xcc + k) return Unsigned(b, at, sizes[k]);
        if (p == 0xd0 + k) {
            auto v = Unsigned(b, at, sizes[k]);
            if (!v) return std::nullopt;
            const unsigned bits = 8 * static_cast<unsigned>(sizes[k]);
            // Moves the value's sign bit to the top and back to spread it: 0xd1, 0x0C, 0xFE reads
            // as 0xFE0C, and shifting by 48 each way yields -500.
            return static_cast<std::int64_t>(*v << (64 - bits)) >> (64 - bits);
        }
    }
    return std::nullopt;  // floats and 64-bit integers are no error codes
}

std::optional<std::string> String(std::span<const std::uint8_t> b, std::size_t& at) {
    if (at >= b.size()) return std::nullopt;
    const std::uint8_t p = b[at++];
    std::optional<std::uint64_t> n;
    if (p >= 0xa0 && p < 0xc0)
        n = p & 0x1f;
    else if (p == 0xd9)
        n = Unsigned(b, at, 1);
    else if (p == 0xda)
        n = Unsigned(b, at, 2);
    else if (p == 0xdb)
        n = Unsigned(b, at, 4);
    // Comparing with the bytes left, instead of adding to `at`, keeps a huge claimed length from
    // overflowing; `at` is never past the end here.
    if (!n || *n > b.size() - at) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(b.data() + at), static_cast<std::size_t>(*n));
    at += static_cast<std::size_t>(*n);
    return s;
}
}  // namespace

std::optional<ServerError> ReadError(std::span<const std::uint8_t> b) {
    if (b.empty() || (b[0] & kCodeMask) != kError) return std::nullopt;
    std::size_t at = 1;
    auto code = Number(b, at);
    if (!code) return std::nullopt;
    ServerError e;
    e.code = static_cast<int>(*code);
    // A missing or cut text still leaves a usable error: the code is kept and the text is empty.
    e.text = String(b, at).value_or("");
    return e;
}

std::optional<RoomMessage> ReadRoomMessage(std::span<const std::uint8_t> b) {
    // [17][type as a msgpack number][payload]; our types are small, so one positive fixint.
    if (b.size() < 2 || (b[0] & kCodeMask) != kRoomDataBytes || b[1] >= 0x80) return std::nullopt;
    RoomMessage m;
    switch (b[1]) {
        case kRelay:
            m.kind = RoomMessage::Kind::Relay;
            // A view into `b`, not a copy, so the caller's buffer must outlive its use.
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
            // A drop notice without the fourth byte is accepted with a grace of 0.
            m.graceSeconds = b[2] == 1 && b.size() >= 4 ? b[3] : 0;
            return m;
        case kOpponent:
            // [rated 0/1][rating uint16 LE][deviation uint16 LE]
            if (b.size() < 7 || b[2] > 1) return std::nullopt;
            m.kind = RoomMessage::Kind::Opponent;
            m.rated = b[2] == 1;
            // 0xDC, 0x05 gives 220 + 1280 = 1500.
            m.rating = b[3] | (b[4] << 8);
            m.deviation = b[5] | (b[6] << 8);
            return m;
        default:
            return std::nullopt;
    }
}

}  // namespace engine::room_wire
