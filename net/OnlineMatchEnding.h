#pragma once
// How an online match ends, and what it counts: a game played out (its result, then the
// rematch question), or a match that cannot go on (the opponent gone, a link lost for good, a
// silent or cheating opponent, scores that do not agree), each told in one dialog whose button
// goes back to the menu. Every ending is decided once; OnlineRecord counts it.
#include <functional>
#include <string>

#include "engine/Text.h"
#include "net/OnlineMatchSession.h"

class OnlineMatchDisplay;

class OnlineMatchEnding {
public:
    enum class End {
        None,
        Played,             // the game was played out; the result is counted
        OpponentForfeit,    // the opponent left for good mid-game: a win
        OpponentCheated,    // the opponent kept claiming points it had not won: a win
        Left,               // this player left mid-game: a loss
        OpponentGoneEarly,  // the opponent left before the game started: nothing counted
        LinkLost,           // a link ended for good (or the server went): nothing counted
        OpponentSilent,     // the opponent stopped answering: nothing counted
        ScoresApart,        // the two sides' scores could not be brought together: nothing counted
    };

    // What the ending needs of the match; it outlives the ending.
    class Match {
    public:
        virtual ~Match() = default;
        virtual const engine::Text& opponentName() const = 0;
        // Play stops for good: the ball out of play, nothing waits for a link any more.
        virtual void StopPlay() = 0;
        virtual void GoToMenu() = 0;
        // Both want a rematch: the match is loaded again.
        virtual void PlayAgain() = 0;
    };

    void Bind(Match& match, OnlineMatchSession& session, OnlineMatchDisplay& display);

    End end() const { return end_; }
    bool over() const { return end_ != End::None; }
    bool resultShown() const { return resultShown_; }

    // The last point was credited: the result counts at once (the opponent may answer the
    // rematch, or leave, before this side's headlines are over).
    void Played(bool won);
    // Once the last point's headlines are over.
    void ShowResult(bool won, int myPoints, int theirPoints);
    // The player left from the pause dialog: a game under way counts as lost, once.
    void LeaveFromPause(bool gameStarted);
    // The session stopped the match.
    void OnStop(OnlineMatchSession::Stop why, bool gameStarted);
    // The match cannot go on: play stops, the room is left, the dialog says why. Only the
    // opponent's forfeit (or its cheating) counts, as a win.
    void Finish(End how, const engine::Text& title, const engine::Text& text);

    // --- the rematch ---
    void OnRematch();
    void OnLeave();
    void OnOpponentRematch(RematchStatus answer);

private:
    Match* match_ = nullptr;
    OnlineMatchSession* session_ = nullptr;
    OnlineMatchDisplay* display_ = nullptr;
    End end_ = End::None;
    bool won_ = false;
    bool resultShown_ = false;
};
