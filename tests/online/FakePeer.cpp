/*
 * Plays one side of a match over a room client, with no thread of its own: state, member count and
 * frames move on only when Pump runs, which the waits do for the caller. Outgoing messages are
 * first written to a scratch channel, and the frames captured there go out through the client, so
 * they have the same bytes the game's own records produce.
 */
#include "tests/online/FakePeer.h"

#include <functional>
#include <thread>

#include "net/MatchMessages.h"
#include "tests/net/NetFixture.h"

namespace online_test {

namespace {
bool WaitUntil(FakePeer& peer, const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        peer.Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

FakePeer::FakePeer(const std::string& url) : client_(engine::RoomClient::Create()) {
    client_->Connect(url, "match", "courthero3d-1.0");
}

bool FakePeer::Pump() {
    for (auto& e : client_->Poll()) {
        if (e.kind == engine::RoomEvent::Kind::State) state_ = e.state;
        if (e.kind == engine::RoomEvent::Kind::Members) others_ = e.otherMembers;
        if (e.kind == engine::RoomEvent::Kind::Message) received_.push_back(e.bytes);
    }
    return state_ == engine::RoomConnectionState::Joined;
}

bool FakePeer::WaitForOpponent(double seconds) {
    return WaitUntil(
        *this, [this] { return others_ > 0; }, seconds);
}

bool FakePeer::WaitForIntroduction(double seconds) {
    return WaitUntil(
        *this,
        [this] {
            // Searches everything received so far, so an introduction that came during an earlier
            // wait still counts. The size check comes first because the type is read at byte 8.
            for (auto& f : received_)
                if (f.size() >= 12 && f[8] == static_cast<std::uint8_t>(RVNetworkMessageType::Intro))
                    return true;
            return false;
        },
        seconds);
}

void FakePeer::Introduce(float stamp, const std::string& name) {
    MIntro m;
    m.version = 2;
    m.timeStamp = stamp;
    m.myName = name;
    Send([&](RVNetwork& n) { m.Send(n); });
}

void FakePeer::Send(const std::function<void(RVNetwork&)>& write) {
    net_test::CapturingChannel scratch;
    write(scratch);
    for (auto& f : scratch.sent) client_->Send(f);
}

}  // namespace online_test
