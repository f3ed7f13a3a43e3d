#pragma once
// The desktop game service's own screens (there is no system overlay): the leaderboard with the
// local account's best score and the achievements with what is unlocked. Each is one panel over
// the current scene, closed with its button or the back key.
#include <string>

#include "engine/Component.h"

namespace engine::ui2d {
class Label;
}

class GameServiceScreen : public engine::Component {
public:
    enum class Kind { Leaderboard, Achievements };
    static inline const char* kObjectName = "GameServiceScreen";

    static GameServiceScreen* ShowLeaderboard(const std::string& leaderboardId);
    static GameServiceScreen* ShowAchievements();
    void Close();
    void Update() override;

    Kind kind = Kind::Leaderboard;
    engine::ui2d::Label* header = nullptr;

private:
    static GameServiceScreen* Open(Kind kind);
};
