#pragma once
// The conversation of one online match with the other device, apart from the rally itself:
// taking frames off the channel and handing the game's to the match, watching both links, the
// exchange that puts both devices back on the same point after a broken link, the time-outs for
// an opponent that stops answering, the rematch question and the round trip figure.
//
// Clocks: waits on the network (a held seat, the exchange after a return) run on the wall
// clock; waits on the other player (its serve, its stroke, its answer) on the frames' unscaled
// time, which a headless run paces like the rest of its game.
#include <cstdint>
#include <functional>

#include "net/MatchMessages.h"
#include "net/RVNetwork.h"

enum class RematchStatus { Unknown = 0, Accepted = 1, Declined = 2 };

class OnlineMatchSession : private RVNetworkDeserializer {
public:
    // Why play is stopped for the network, most pressing first.
    enum class Pause {
        None,
        OwnLink,       // this device's link broke; it is taking its seat back
        OpponentLink,  // the opponent's link broke; its seat is held
        Resuming,      // both are back; waiting for the opponent's view of the match
    };
    // Why the session ended the match.
    enum class Stop {
        OpponentLeft,    // it left for good (on purpose, or its held seat expired)
        LinkLost,        // this device's link ended for good, or the opponent's never came back
        OpponentSilent,  // the match waited on the opponent too long
    };

    // What the session needs of the match.
    class Match {
    public:
        virtual ~Match() = default;
        // A game frame of this type is current on the channel: read it and act on it. True when
        // it moved the match on; a frame out of turn is ignored and gives false.
        virtual bool OnFrame(RVNetworkMessageType type, RVNetwork& net) = 0;
        // How long the match may wait for what only the opponent can do now, in seconds of
        // play; 0 when it waits for nothing of the opponent's.
        virtual float OpponentWaitLimit() const = 0;
        // The match is over; only now does a rematch answer count.
        virtual bool MatchOver() const = 0;
        virtual void OnPause(Pause pause) = 0;
        // This device's view of the match, for the exchange after a return.
        virtual MResume ResumeState() const = 0;
        // Both devices are back and `theirs` is the opponent's view: play goes on.
        virtual void OnResume(const MResume& theirs) = 0;
        virtual void OnStop(Stop why) = 0;
        // The opponent answered the rematch question.
        virtual void OnOpponentRematch(RematchStatus answer) = 0;
    };

    // How long the match waits on the opponent: at the VS screen (a person reads it and
    // presses on), and for anything else (a serve, a stroke, a verdict, an answer).
    static constexpr float kOpponentStartSeconds = 60.0f;
    static constexpr float kOpponentSilentSeconds = 30.0f;
    // After both are back, the opponent's view must come within this.
    static constexpr double kResumeSeconds = 10.0;
    // A held seat is given this much more than the server said before the wait ends.
    static constexpr double kGraceMargin = 5.0;
    // The grace to assume when the server did not say one.
    static constexpr double kDefaultGrace = 20.0;

    OnlineMatchSession();

    // `net` and `match` outlive the session, or End() is called first.
    void Begin(RVNetwork& net, Match& match);
    void End();
    // Once per frame: news of the links, the frames, the time-outs.
    void Update(float unscaledDt);
    // Reads everything waiting on the channel (also called when the channel says a frame came).
    void PollAll();

    // Leaves the room on purpose (the opponent is told at once); the session then says nothing.
    void Leave();

    RVNetwork* net() const { return net_; }
    Pause pause() const { return pause_; }
    bool stopped() const { return stopped_; }
    // While the opponent's link is broken: seconds left of its held seat, as the server said.
    int opponentGraceLeft() const;
    float roundTripMs() const { return net_ ? net_->RoundTripMs() : -1.0f; }

    // --- the rematch ---
    RematchStatus myRematch() const { return myRematch_; }
    RematchStatus opponentRematch() const { return opponentRematch_; }
    void AnswerRematch(bool accept);

    // The wall clock in seconds; tests give their own.
    std::function<double()> wallClock;

private:
    void Deserialize(RVNetworkMessageType type, RVNetwork& net) override;
    void WatchLinks();
    void OnResumeFrame(const MResume& theirs);
    void SendResume(bool answerWanted);
    void SetPause(Pause p);
    void StopWith(Stop why);
    double Now() const { return wallClock(); }

    RVNetwork* net_ = nullptr;
    Match* match_ = nullptr;
    RVNetwork::HandlerId subscription_ = 0;
    bool subscribed_ = false;
    bool stopped_ = false;

    RVLinkNews seen_;
    Pause pause_ = Pause::None;
    bool resumeNeeded_ = false;   // a link broke since the devices last agreed
    bool askPending_ = false;     // a return happened; the other's view is to be asked for
    double pauseDeadline_ = 0.0;  // when a pause for a link gives up
    double graceEnds_ = 0.0;      // when the opponent's held seat runs out
    double resumeDeadline_ = 0.0;
    float silentFor_ = 0.0f;

    RematchStatus myRematch_ = RematchStatus::Unknown;
    RematchStatus opponentRematch_ = RematchStatus::Unknown;
};
