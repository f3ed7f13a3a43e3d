/*
 * Finds an opponent through the lobby, plays a match against them over the network with a scripted
 * person, and prints what happens line by line. RunOnlineDemo first steps the lobby until it
 * delivers the match parameters, then calls PlayMatch once, or a second time when a rematch is
 * ready. Each PlayMatch builds a fresh world, while the network object and the parameters carry
 * over between the two. Scores are kept from this side's view and turned into first-server order
 * for printing.
 */
#include "app/OnlineDemo.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <thread>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/MatchScene.h"
#include "net/MultiplayerDialog.h"
#include "net/MultiplayerLobby.h"
#include "net/MultiplayerMatchController.h"
#include "net/OnlineTexts.h"
#include "net/RVNetworkRoom.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "progression/CareerBackend.h"
#include "progression/profile/PlayerSettings.h"

namespace {
using Clock = std::chrono::steady_clock;
// Far more than a match needs at any pace; only guards against a stuck match.
constexpr double kMaxMatchRealSeconds = 900.0;

// Keeps the frames at `pace` times real time: the other side runs on its own clock, and the
// ball clock messages assume both sides move at the same speed.
class Pacer {
public:
    // A pace of 2 halves the real time given to a frame; pace is a divisor, so it must be above
    // zero.
    explicit Pacer(double pace)
        : frame_(std::chrono::duration<double>(engine::HeadlessRunner::kFrameTime / pace)) {}
    void Wait() {
        // Deadlines are counted from the previous deadline, not from now, so a late wake-up
        // shortens the next wait instead of adding up. When at most 250 ms behind, it returns at
        // once and the next frames make up the loss.
        next_ += std::chrono::duration_cast<Clock::duration>(frame_);
        const auto now = Clock::now();
        if (next_ > now)
            std::this_thread::sleep_until(next_);
        else if (now - next_ > std::chrono::milliseconds(250))
            next_ = now;  // far behind (a slow machine): do not try to catch up in a burst
    }

private:
    std::chrono::duration<double> frame_;
    // Starts at construction, so a Pacer is made right before the loop it times.
    Clock::time_point next_ = Clock::now();
};

const char* FaultName(FaultReason f) {
    switch (f) {
        case FaultReason::Out:
            return "Out";
        case FaultReason::PointWon:
            return "PointWon";
        case FaultReason::Net:
            return "Net";
    }
    return "?";
}

struct MatchRun {
    bool finished = false;  // ended one way or another, not stuck
    // Set by the match's reloadMatch callback; RunOnlineDemo plays the second round only when it
    // is true.
    bool rematchReady = false;
};

// How a match that was not played out ended, for the terminal and the tests that read it.
const char* EndName(MultiplayerMatchController::End e) {
    using E = MultiplayerMatchController::End;
    switch (e) {
        case E::OpponentForfeit:
            return "opponent forfeit";
        case E::OpponentCheated:
            return "opponent cheated";
        case E::Left:
            return "left";
        case E::OpponentGoneEarly:
            return "opponent gone before the start";
        case E::LinkLost:
            return "link lost";
        case E::OpponentSilent:
            return "opponent silent";
        case E::ScoresApart:
            return "scores apart";
        case E::None:
        case E::Played:
            break;
    }
    return "played";
}

// One match in a fresh world; `serverTag` 0 means this side served first.
MatchRun PlayMatch(const std::shared_ptr<MatchParameters>& params, const OnlineDemoOptions& options,
                   bool askRematch, std::ostream& out) {
    engine::World::Reset();
    engine::Input::SetScreenSize(1280, 720);
    match_scene::SetDresser({});
    MatchController::SetInitParameters(params);
    const int me = params->serverTag == 0 ? 0 : 1;  // my index in first-server order

    match_scene::Court court = match_scene::BuildCourt();
    engine::GameObject* dialogObject = engine::GameObject::Create("MultiplayerDialog");
    auto* dialog = dialogObject->AddComponent<MultiplayerDialog>();
    engine::GameObject* o = engine::GameObject::Create("MultiplayerMatch");
    o->SetActive(false);
    auto* match = o->AddComponent<MultiplayerMatchController>();
    match_scene::UseCourt(*match, court);
    match->multiplayerDialog = dialog;
    MatchRun run;
    // This callback and the next refer to locals of PlayMatch, so no frame may run in this world
    // after it returns; the caller resets the world before stepping again.
    match->reloadMatch = [&run] { run.rematchReady = true; };
    int pointNumber = 0;
    match->onPointCredited = [&](PlayerBase* winner, FaultReason reason) {
        // Score index 0 is this side. With me = 1, 3 points for us and 5 for the opponent print as
        // "5 : 3", the first server's first.
        const int mine = match->score().totalScores[0], theirs = match->score().totalScores[1];
        const int first = me == 0 ? mine : theirs, second = me == 0 ? theirs : mine;
        // True when this side won and served first, or when the opponent won and this side
        // received first.
        const bool firstWon = (winner->playerTag == 0) == (me == 0);
        out << "point " << ++pointNumber << ": " << (firstWon ? "first server" : "second server") << " ("
            << FaultName(reason) << ") " << first << " : " << second << std::endl;
    };
    o->SetActive(true);
    auto* human = match->human;
    if (!human) {
        out << "the match could not be set up" << std::endl;
        return run;
    }
    ScriptedHuman person(human, court.camera->GetComponent<engine::Camera>());
    Pacer pacer(options.pace);
    // Real time, not scaled by the pace, unlike the settling time after the match: 10 seconds
    // there become 5 at pace 2.
    const auto deadline = Clock::now() + std::chrono::duration<double>(kMaxMatchRealSeconds);
    while (!match->isGameDone() && Clock::now() < deadline) {
        ScriptedHuman::RunFrame({&person});
        pacer.Wait();
    }
    if (!match->isGameDone()) {
        out << "the match did not finish" << std::endl;
        return run;
    }
    run.finished = true;
    // A match broken off still counts as finished, so it does not turn the exit code to 1, but no
    // rematch is asked for.
    if (match->end() != MultiplayerMatchController::End::Played) {
        out << "ended: " << EndName(match->end()) << std::endl;
        out << "message: " << dialog->header.str() << " " << dialog->text.str() << std::endl;
        if (match->end() == MultiplayerMatchController::End::OpponentForfeit)
            out << "forfeit: " << online_texts::Forfeit(match->player2Name).str() << std::endl;
        return run;
    }
    // The last point's headlines, then the result dialog.
    const auto settle = Clock::now() + std::chrono::duration<double>(10.0 / options.pace);
    // Frames go on without the scripted person, so the match can bring up its dialog; a rematch
    // that is already there or the time limit also ends the wait.
    while (!dialog->visible && !run.rematchReady && Clock::now() < settle) {
        engine::HeadlessRunner::RunFrames(1);
        pacer.Wait();
    }
    const int mine = match->score().totalScores[0], theirs = match->score().totalScores[1];
    out << "final: " << (me == 0 ? mine : theirs) << " : " << (me == 0 ? theirs : mine) << std::endl;
    const bool won = match->score().WinnerTag() == 0;
    out << "result: " << (won ? "you win" : "you lose") << " against " << match->player2Name.str()
        << std::endl;
    out << "ping: " << std::lround(RVNetwork::instance().RoundTripMs()) << " ms" << std::endl;
    if (!askRematch) {
        match->OnLeave();
        return run;
    }
    // The request goes out before the wait, and frames keep running so the answer can arrive. A
    // refusal, a stopped session or 30 seconds without a result all end in leaving.
    match->OnRematch();
    const auto wait = Clock::now() + std::chrono::duration<double>(30.0);
    while (!run.rematchReady && Clock::now() < wait &&
           match->session.opponentRematch() != RematchStatus::Declined && !match->session.stopped()) {
        engine::HeadlessRunner::RunFrames(1);
        pacer.Wait();
    }
    if (!run.rematchReady) {
        out << "no rematch" << std::endl;
        match->OnLeave();
    }
    return run;
}
}  // namespace

int RunOnlineDemo(const OnlineDemoOptions& options, std::ostream& out) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::World::Reset();
    engine::Random::Seed(options.seed);
    RVNetworkRoom::SetServerUrl(options.url);
    RVNetwork& net = RVNetwork::instance();

    // Lives outside the lobby's block, as the lobby is gone before the match starts.
    std::optional<MultiplayerParams> matched;
    {
        MultiplayerLobby lobby(net);
        lobby.gameType = GameType::FindMatch;
        lobby.hasNetwork = [] { return true; };
        lobby.loadMatch = [&](const MultiplayerParams& mp) { matched = mp; };
        bool noAnswer = false;
        lobby.onNoAnswer = [&] { noAnswer = true; };
        lobby.OnEnable();
        out << "Court Hero 3D online: " << CareerBackend::instance().Name() << " looking for a match on "
            << options.url << " (seed " << options.seed << ")" << std::endl;
        Pacer pacer(options.pace);
        const auto deadline = Clock::now() + std::chrono::duration<double>(options.matchmakingSeconds);
        engine::Text lastText;
        while (!matched && !noAnswer && Clock::now() < deadline) {
            engine::HeadlessRunner::RunFrames(1);
            // The lobby is a local object, not a component of the world, so it is updated by hand
            // after each frame.
            lobby.Update();
            // Compared with the last text printed, so an unchanged message gives one line, not one
            // a frame.
            if (lobby.text != lastText) {
                lastText = lobby.text;
                out << "lobby: " << lastText.str() << std::endl;
                if (lastText == MultiplayerLobby::kError) break;
            }
            pacer.Wait();
        }
        if (noAnswer) out << "lobby: " << online_texts::kSilentTitle.str() << std::endl;
        lobby.OnDisable();
    }
    if (!matched) {
        out << "no match found" << std::endl;
        net.StopServer();
        engine::World::Reset();
        return 1;
    }
    out << "matched with " << matched->opponentName << ", "
        << (matched->serverTag == 0 ? "serving first" : "receiving first") << std::endl;

    auto params = std::make_shared<MatchParameters>();
    params->SetMultiplayer(*matched, {CareerBackend::instance().Name(), CareerBackend::instance().Flag()});
    if (options.points) params->numPointsInGame = *options.points;
    int code = 0;
    bool again = options.rematch;
    // Two rounds at most: again is cleared after the first, so the second PlayMatch leaves the
    // match instead of asking for another. An unfinished round makes the exit code 1.
    for (int round = 0; round < 2; ++round) {
        if (round > 0) out << "rematch" << std::endl;
        MatchRun run = PlayMatch(params, options, again, out);
        const PlayerSettings& profile = PlayerSettings::instance();
        out << "online record: " << profile.Model().multiplayerWins << " wins, "
            << profile.Model().multiplayerLoses << " losses" << std::endl;
        if (!run.finished) code = 1;
        if (!run.rematchReady) break;
        again = false;
    }
    net.StopServer();
    // Input is static and outlives the world, so the last scripted frame is replaced by an empty
    // one.
    engine::Input::SetFrame({});
    engine::World::Reset();
    return code;
}
