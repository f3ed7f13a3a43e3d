/*
 * Watches the links of an online match, pumps its frames to the match and brings both devices back
 * together after a break. Begin binds a network and a match; Update then checks links, reads
 * frames and measures the opponent's silence, in that order. A broken link sets a pause, and its
 * return leads to an exchange of resume frames before play goes on. Once stopped_ is set, no more
 * frames are read until the next Begin.
 */
#include "net/OnlineMatchSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Log.h"
#include "net/RVNetworkRoom.h"

namespace {
// The most frames read in one go, so a flood of them cannot hold up a game frame without end. The
// rest wait for the next poll.
constexpr int kMaxFramesPerPoll = 64;

// A steady clock does not jump when the device's time is changed. Its zero point means nothing, so
// the values serve only for deadlines and differences.
double SessionWallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

OnlineMatchSession::OnlineMatchSession() : wallClock(SessionWallSeconds) {}

void OnlineMatchSession::Begin(RVNetwork& net, Match& match) {
    // Drops the earlier subscription first; otherwise a second Begin would leave the old callback
    // registered.
    End();
    net_ = &net;
    match_ = &match;
    stopped_ = false;
    // Takes the link counters as they stand now, so breaks from before this match are not mistaken
    // for new ones.
    seen_ = net.linkNews();
    subscription_ = net.AddOnMessageReceived([this](RVNetwork&) { PollAll(); });
    subscribed_ = true;
}

// Only the subscription ends; net_ is kept because Leave still needs it to close the connection.
void OnlineMatchSession::End() {
    if (net_ && subscribed_) net_->RemoveOnMessageReceived(subscription_);
    subscribed_ = false;
}

void OnlineMatchSession::Leave() {
    stopped_ = true;
    End();
    if (net_) net_->StopServer();
}

void OnlineMatchSession::Update(float unscaledDt) {
    if (!net_ || !match_ || stopped_) return;
    // The links first: a frame that came with a return is read knowing the opponent is back.
    WatchLinks();
    if (stopped_) return;
    PollAll();
    if (stopped_) return;
    const float limit = match_->OpponentWaitLimit();
    // Silence counts only while play runs and the match is waiting for the opponent (a limit above
    // zero). Any pause or pending resume sets it back to zero, so time lost to a broken link is
    // not held against the opponent.
    if (pause_ == Pause::None && !resumeNeeded_ && limit > 0.0f) {
        silentFor_ += unscaledDt;
        if (silentFor_ > limit) {
            engine::Log::Warning("The opponent did not answer for " +
                                 std::to_string(static_cast<int>(limit)) + " s");
            StopWith(Stop::OpponentSilent);
        }
    } else {
        silentFor_ = 0.0f;
    }
}

void OnlineMatchSession::PollAll() {
    if (!net_ || !match_) return;
    for (int i = 0; i < kMaxFramesPerPoll && !stopped_ && net_->PollMessage(*this); ++i) {
    }
}

void OnlineMatchSession::Deserialize(RVNetworkMessageType type, RVNetwork& net) {
    if (stopped_) return;
    using T = RVNetworkMessageType;
    switch (type) {
        case T::AcceptRematch:
        case T::DeclineRematch: {
            if (!match_->MatchOver()) {
                engine::Log::Warning("Ignored a rematch answer out of turn: the match is not over");
                return;
            }
            const RematchStatus answer =
                type == T::AcceptRematch ? RematchStatus::Accepted : RematchStatus::Declined;
            // The same answer may arrive twice, since it is sent again after a resume. The match
            // hears of it once.
            if (opponentRematch_ == answer) return;
            opponentRematch_ = answer;
            silentFor_ = 0.0f;
            match_->OnOpponentRematch(answer);
            return;
        }
        case T::Resume: {
            MResume theirs;
            theirs.Deserialize(net);
            OnResumeFrame(theirs);
            return;
        }
        default:
            // Only a frame the match accepts as moving it on ends the silence; ignored ones leave
            // the count running.
            if (match_->OnFrame(type, net)) silentFor_ = 0.0f;
            return;
    }
}

// Compares the network's link state with the one seen last time and sets the pause to match. This
// side's own broken link comes before the opponent's, and asking for a resume waits until both are
// up.
void OnlineMatchSession::WatchLinks() {
    const RVLinkNews n = net_->linkNews();
    if (n.link == RVLinkStatus::Lost) return StopWith(Stop::LinkLost);
    if (n.peer == RVPeerStatus::Left) return StopWith(Stop::OpponentLeft);
    const bool ownDown = n.link == RVLinkStatus::Reconnecting;
    // Nobody there without a word from the server is a broken link too: its seat may be held.
    const bool peerDown = n.peer == RVPeerStatus::Dropped || n.peer == RVPeerStatus::Absent;
    // A counter shows a drop even if the opponent was back before this check, when the status
    // alone would look unbroken.
    const bool peerDropped = n.peerDrops != seen_.peerDrops;
    // Frames may have been lost both ways around a broken link, even one that broke and came
    // back between two frames: the devices compare their views before playing on.
    if (ownDown || peerDown || peerDropped) resumeNeeded_ = true;
    if (n.linkReturns != seen_.linkReturns || n.peerReturns != seen_.peerReturns) askPending_ = true;
    seen_ = n;

    if (ownDown) {
        if (pause_ != Pause::OwnLink) {
            // Set only on entering the pause, so repeated checks do not push the deadline back.
            pauseDeadline_ = Now() + RVNetworkRoom::ReconnectSeconds() + kGraceMargin;
            SetPause(Pause::OwnLink);
        }
    } else if (peerDown) {
        if (pause_ != Pause::OpponentLink || peerDropped) {
            // The countdown shown ends with the server's grace, the deadline a margin later. If
            // the network reports the opponent as left within that margin, the match stops with
            // OpponentLeft and not LinkLost, which matters for what is counted.
            const double grace = n.peerGraceSeconds > 0 ? n.peerGraceSeconds : kDefaultGrace;
            graceEnds_ = Now() + grace;
            pauseDeadline_ = graceEnds_ + kGraceMargin;
            SetPause(Pause::OpponentLink);
        }
    } else if (resumeNeeded_) {
        if (pause_ != Pause::Resuming) {
            askPending_ = true;
            SetPause(Pause::Resuming);
        }
        // Asks on entering the pause and again after each further return, as the earlier question
        // may be lost. Each question starts a fresh deadline.
        if (askPending_) {
            askPending_ = false;
            resumeDeadline_ = Now() + kResumeSeconds;
            SendResume(true);
        }
    }

    if ((pause_ == Pause::OwnLink || pause_ == Pause::OpponentLink) && Now() > pauseDeadline_) {
        engine::Log::Warning("The link did not come back in time");
        return StopWith(Stop::LinkLost);
    }
    if (pause_ == Pause::Resuming && Now() > resumeDeadline_) {
        engine::Log::Warning("The opponent's view of the match did not come after its return");
        return StopWith(Stop::OpponentSilent);
    }
}

void OnlineMatchSession::OnResumeFrame(const MResume& theirs) {
    if (theirs.version < 1) {
        engine::Log::Warning("Dropped a resume frame of version " + std::to_string(theirs.version));
        return;
    }
    silentFor_ = 0.0f;
    // The reply does not ask for one in turn, or the two devices would answer each other forever.
    // It goes out before the match is handed the other view, so it carries this side's state from
    // before the exchange.
    if (theirs.answerWanted()) SendResume(false);
    // A late answer to a question already settled changes nothing.
    if (!resumeNeeded_ && !theirs.answerWanted()) return;
    if (!resumeNeeded_) engine::Log::Info("The opponent's link broke without this side seeing it");
    engine::Log::Info("Both sides are back; play goes on");
    resumeNeeded_ = false;
    askPending_ = false;
    SetPause(Pause::None);
    match_->OnResume(theirs);
    if (stopped_ || !match_->MatchOver()) return;
    // A rematch answer either way may have been lost with the link.
    if (opponentRematch_ == RematchStatus::Unknown && (theirs.rematch == 1 || theirs.rematch == 2)) {
        opponentRematch_ = static_cast<RematchStatus>(theirs.rematch);
        match_->OnOpponentRematch(opponentRematch_);
    }
    if (!stopped_ && myRematch_ != RematchStatus::Unknown)
        AnswerRematch(myRematch_ == RematchStatus::Accepted);
}

void OnlineMatchSession::SendResume(bool answerWanted) {
    MResume mine = match_->ResumeState();
    // The flag is cleared before it is set as needed, so whatever the match left in that bit does
    // not matter.
    mine.flags = (mine.flags & ~MResume::kAnswerWanted) | (answerWanted ? MResume::kAnswerWanted : 0);
    try {
        mine.Send(*net_);
    } catch (const RVNetworkError& e) {
        engine::Log::Error(std::string("The resume frame could not be sent: ") + e.what());
    }
}

void OnlineMatchSession::SetPause(Pause p) {
    if (pause_ == p) return;
    pause_ = p;
    match_->OnPause(p);
}

// Clears the pause without calling OnPause; the match hears only OnStop, and only once. The
// connection stays open until Leave.
void OnlineMatchSession::StopWith(Stop why) {
    if (stopped_) return;
    stopped_ = true;
    pause_ = Pause::None;
    match_->OnStop(why);
}

int OnlineMatchSession::opponentGraceLeft() const {
    if (pause_ != Pause::OpponentLink) return 0;
    // Rounds up, so 4.2 seconds left show as 5 and 0 appears only when the time is over.
    return static_cast<int>(std::ceil(std::max(0.0, graceEnds_ - Now())));
}

// The answer is remembered even if it cannot be sent because the session has stopped.
// OnResumeFrame uses it to send the answer again.
void OnlineMatchSession::AnswerRematch(bool accept) {
    myRematch_ = accept ? RematchStatus::Accepted : RematchStatus::Declined;
    if (net_ && !stopped_)
        net_->Send(accept ? RVNetworkMessageType::AcceptRematch : RVNetworkMessageType::DeclineRematch);
}
