#pragma once
// A buffered channel that keeps every frame it sends, and helpers to write bytes as hex.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/RVNetworkBuffered.h"

namespace net_test {

class CapturingChannel : public RVNetworkBuffered {
public:
    CapturingChannel() { InitBuffers(); }
    using RVNetwork::Send;
    void Send() override {
        auto f = WrittenFrame();
        if (!f.empty()) sent.push_back(std::move(f));
    }
    std::vector<std::vector<std::uint8_t>> sent;
};

// The other device and the room service as the test plays them: frames this side sends are
// kept, frames the test writes arrive, and the room's news (links, arrivals) is the test's.
class PeerChannel : public CapturingChannel {
public:
    PeerChannel() { news.peer = RVPeerStatus::Present; }
    RVLinkNews news;
    int starts = 0;
    int stops = 0;

    int ConnectedPlayers() override { return news.peer == RVPeerStatus::Present ? 1 : 0; }
    RVLinkNews linkNews() override { return news; }
    bool Start(const std::string&) override {
        ++starts;
        return true;
    }
    void StopServer() override { ++stops; }

    std::vector<int> sentTypes() const {
        std::vector<int> t;
        for (auto& f : sent) t.push_back(f[8]);
        return t;
    }
    int sentCount(RVNetworkMessageType type) const {
        int n = 0;
        for (int t : sentTypes()) n += t == static_cast<int>(type);
        return n;
    }
    // Frames of one type this side sent, each read by `read` from a scratch channel.
    template <class Message>
    std::vector<Message> sentOf(RVNetworkMessageType type) const {
        std::vector<Message> out;
        for (auto& f : sent) {
            if (f[8] != static_cast<int>(type)) continue;
            CapturingChannel scratch;
            scratch.StoreArrivingFrame(f);
            scratch.BeginRead();
            Message m;
            m.Deserialize(scratch);
            scratch.EndRead();
            out.push_back(m);
        }
        return out;
    }
    void Deliver(const std::function<void(RVNetwork&)>& write) {
        CapturingChannel scratch;
        write(scratch);
        for (auto& f : scratch.sent) StoreArrivingFrame(f);
    }
    void Deliver(RVNetworkMessageType type) {
        Deliver([type](RVNetwork& n) { n.Send(type); });
    }

    // The room's news, as the server would tell it.
    void OpponentDrops(int graceSeconds) {
        news.peer = RVPeerStatus::Dropped;
        news.peerGraceSeconds = graceSeconds;
        ++news.peerDrops;
    }
    void OpponentBack() {
        news.peer = RVPeerStatus::Present;
        ++news.peerReturns;
    }
    void OpponentLeaves() { news.peer = RVPeerStatus::Left; }
    void LinkBreaks() { news.link = RVLinkStatus::Reconnecting; }
    void LinkBack() {
        news.link = RVLinkStatus::Up;
        ++news.linkReturns;
    }
    void LinkLost() { news.link = RVLinkStatus::Lost; }
    void SomebodyArrives() {
        news.peer = RVPeerStatus::Present;
        ++news.memberArrivals;
    }
    void SomebodyLeaves() { news.peer = RVPeerStatus::Absent; }
};

inline std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}

inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) s += ' ';
        s += d[bytes[i] >> 4];
        s += d[bytes[i] & 15];
    }
    return s;
}

// A frame of `len` bytes of the given type, payload zeroes.
inline std::vector<std::uint8_t> Frame(std::int32_t len, std::int32_t type, std::int32_t declared = -999) {
    std::vector<std::uint8_t> f(static_cast<std::size_t>(len), 0);
    std::int32_t header[3] = {declared == -999 ? len : declared, 1, type};
    for (int i = 0; i < 12 && i < len; ++i) f[i] = reinterpret_cast<std::uint8_t*>(header)[i];
    return f;
}

}  // namespace net_test
