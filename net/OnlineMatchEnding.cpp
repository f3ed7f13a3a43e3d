/*
 * Decides once how an online match ended, counts it in the player's record and runs the rematch
 * question. Bind must come before anything else. A finished game goes through Played, which counts
 * it, and later ShowResult, which opens the dialog; a broken match goes through OnStop into
 * Finish. The first end recorded in end_ stands, and the later calls check it so that nothing is
 * counted twice. The rematch answers themselves are kept by the session.
 */
#include "net/OnlineMatchEnding.h"

#include "ads/analytics/Analytics.h"
#include "engine/Log.h"
#include "net/OnlineMatchDisplay.h"
#include "net/OnlineRecord.h"
#include "net/OnlineTexts.h"

namespace texts = online_texts;

void OnlineMatchEnding::Bind(Match& match, OnlineMatchSession& session, OnlineMatchDisplay& display) {
    match_ = &match;
    session_ = &session;
    display_ = &display;
}

// Does nothing if an ending is already set, so a game that was stopped or left cannot be counted
// again as won or lost.
void OnlineMatchEnding::Played(bool won) {
    if (over()) return;
    end_ = End::Played;
    won_ = won;
    online_record::Count(won ? online_record::Outcome::Won : online_record::Outcome::Lost);
}

void OnlineMatchEnding::ShowResult(bool won, int myPoints, int theirPoints) {
    if (resultShown_ || end_ != End::Played) return;
    resultShown_ = true;
    engine::Log::Info("The match is over: " + std::to_string(myPoints) + ":" + std::to_string(theirPoints));
    OnlineMatchDisplay::Result r;
    r.won = won;
    r.myPoints = myPoints;
    r.theirPoints = theirPoints;
    r.experience = won ? online_record::kWinExperience : online_record::kLossExperience;
    r.opponent = match_->opponentName();
    // The opponent may have answered while the headlines were still running. OnOpponentRematch
    // passes over such an early answer, so it is picked up from the session here.
    r.opponentAnswer = static_cast<int>(session_->opponentRematch());
    display_->ShowResult(
        r, [this] { OnRematch(); }, [this] { OnLeave(); });
}

// Leaving before the game started counts nothing. After a finished game the result stays as
// counted, and the opponent is told no if this player had not answered yet.
void OnlineMatchEnding::LeaveFromPause(bool gameStarted) {
    if (!over() && gameStarted) {
        end_ = End::Left;
        online_record::Count(online_record::Outcome::LeftMidGame);
    } else if (end_ == End::Played && session_->myRematch() == RematchStatus::Unknown) {
        session_->AnswerRematch(false);
    }
}

void OnlineMatchEnding::OnStop(OnlineMatchSession::Stop why, bool gameStarted) {
    using S = OnlineMatchSession::Stop;
    const engine::Text& name = match_->opponentName();
    if (end_ == End::Played) {
        // After the result only the rematch is lost; what was counted stays.
        session_->Leave();
        // Without the result on screen no dialog is raised here; ShowResult still has the score to
        // tell.
        if (!resultShown_) return;
        if (why == S::OpponentLeft)
            display_->ShowStop(texts::kRefusedTitle, texts::Refused(name), [m = match_] { m->GoToMenu(); });
        else if (why == S::LinkLost)
            display_->ShowStop(texts::kLinkLostTitle, texts::FullStop(texts::kLinkLost),
                               [m = match_] { m->GoToMenu(); });
        else
            display_->ShowStop(texts::kSilentTitle, texts::FullStop(texts::kSilent),
                               [m = match_] { m->GoToMenu(); });
        return;
    }
    if (over()) return;
    switch (why) {
        case S::OpponentLeft:
            if (gameStarted)
                Finish(End::OpponentForfeit, texts::kForfeitTitle, texts::Forfeit(name));
            else
                Finish(End::OpponentGoneEarly, texts::kGoneEarlyTitle,
                       texts::NotCounted(texts::GoneEarly(name)));
            break;
        case S::LinkLost:
            Finish(End::LinkLost, texts::kLinkLostTitle, texts::NotCounted(texts::kLinkLost));
            break;
        case S::OpponentSilent:
            Finish(End::OpponentSilent, texts::kSilentTitle, texts::NotCounted(texts::kSilent));
            break;
    }
}

// The ending is set before the calls that follow, so if one of them leads back here, over() ends
// the second pass at once. The button's callback holds only the match, which outlives this object.
void OnlineMatchEnding::Finish(End how, const engine::Text& title, const engine::Text& text) {
    if (over()) return;
    end_ = how;
    // Only an opponent gone for good (or no longer played with) mid-game is a win here.
    if (how == End::OpponentForfeit || how == End::OpponentCheated)
        online_record::Count(online_record::Outcome::OpponentForfeit);
    match_->StopPlay();
    engine::Log::Info(title.str() + ": " + text.str());
    // Nothing more to say to the other device; the room hears at once that this side is gone.
    session_->Leave();
    display_->ShowStop(title, text, [m = match_] { m->GoToMenu(); });
}

// The device that answers second finds the other's yes already in the session and loads the match
// at once. The one that answers first shows the waiting dialog and is started later by
// OnOpponentRematch.
void OnlineMatchEnding::OnRematch() {
    if (end_ != End::Played) return;
    session_->AnswerRematch(true);
    if (session_->opponentRematch() == RematchStatus::Accepted) {
        if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(true);
        match_->PlayAgain();
    } else if (session_->opponentRematch() == RematchStatus::Unknown) {
        display_->ShowRequestSent(match_->opponentName(), [this] { OnLeave(); });
    }
}

void OnlineMatchEnding::OnLeave() {
    // A no is sent only while the question is open, so an answer already given is not followed by
    // another one.
    if (end_ == End::Played && session_->myRematch() == RematchStatus::Unknown)
        session_->AnswerRematch(false);
    display_->HideDialog();
    if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(false);
    match_->GoToMenu();
}

// A yes becomes a question if this player has not answered, and starts the match if this player
// said yes as well. If this player already refused, neither answer opens a dialog.
void OnlineMatchEnding::OnOpponentRematch(RematchStatus answer) {
    // Before this side's result is up, the answer waits for it (the result dialog says it).
    if (!resultShown_) return;
    const RematchStatus mine = session_->myRematch();
    if (answer == RematchStatus::Declined) {
        if (mine != RematchStatus::Declined)
            display_->ShowRefused(match_->opponentName(), [this] { OnLeave(); });
    } else if (mine == RematchStatus::Unknown) {
        display_->ShowAsked(
            match_->opponentName(), [this] { OnRematch(); }, [this] { OnLeave(); });
    } else if (mine == RematchStatus::Accepted) {
        if (Analytics* analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(true);
        match_->PlayAgain();
    }
}
