#pragma once
// One achievement: its texts, reward and game-service id, and its stored progress as three step
// counters (completed, reported = paid, synced = unlocked on the game service).
#include <algorithm>
#include <string>

#include "engine/Text.h"
#include "storage/Records.h"

class AchivementsController;

struct GameFinishedParams {
    int prevStars = 0;
    int curStars = 0;
    bool isPlayerWinner() const { return curStars > 0; }
};

class AchivementBase {
public:
    engine::Text name;
    engine::Text description;
    int balls = 15;
    std::string androidId;  // the game-service id
    std::string iosId;      // the achievement's key
    AchivementsController* achivementController = nullptr;

    virtual ~AchivementBase() = default;
    const std::string& achivementId() const { return androidId; }

    virtual int stepsRequired() const { return 1; }
    virtual void ReportGameFinished(const GameFinishedParams&) { CheckFinished(); }
    virtual void CheckFinished() {}

    // The stored record this achievement is bound to (by its position in the table).
    MyAchivementDAO& model() const;
    void Bind(AchivementsController* controller, std::size_t position);

    int stepsToReport() const { return std::max(0, model().numStepsCompleted - model().numStepsReported); }
    int stepsToSync() const { return std::max(0, model().numStepsCompleted - model().numStepsSync); }
    bool isReported() const { return stepsToReport() <= 0; }
    bool isSync() const { return stepsToSync() <= 0; }
    bool isFinished() const { return model().numStepsCompleted >= stepsRequired(); }
    void reportSteps(int n) { model().numStepsReported += n; }
    void syncSteps(int n) { model().numStepsSync += n; }

protected:
    void Complete() { model().numStepsCompleted = std::max(model().numStepsCompleted, 1); }

private:
    std::size_t position_ = 0;
};

// Every opponent of the career group at that position has three stars.
class GroupAchivement : public AchivementBase {
public:
    int groupId = 0;
    void CheckFinished() override;
};

// A season at that league level is being played, or the human is promoted to it.
class LeaguePlayAchivement : public AchivementBase {
public:
    int leagueNum = 0;
    void CheckFinished() override;
};

class MultiplayerAchivement : public AchivementBase {
public:
    int multiplayerWins = 0;
    void CheckFinished() override;
};

class TournamentAchivement : public AchivementBase {
public:
    int tournament = 0;
    int wins = 0;
    void CheckFinished() override;
};
