#pragma once
// The desktop game service's own screens (there is no system overlay): the leaderboard of the
// game's server (the best players, and this one's place), or this computer's best score when
// the server cannot be reached; and the achievements with what is unlocked. Each is one panel
// over the current scene, closed with its button or the back key.
#include <string>

#include "engine/Component.h"

namespace engine::ui2d {
class Label;
class Panel;
}  // namespace engine::ui2d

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
    // The leaderboard's rows, made again whenever the server's answer changes.
    engine::ui2d::Panel* rows = nullptr;
    engine::ui2d::Label* footer = nullptr;

    static inline const std::string kLoading = "正在载入排行榜…";
    static inline const std::string kFromServer = "排行榜来自游戏服务器，所有玩家的最好成绩。";
    static inline const std::string kOffline = "无法连接游戏服务器：只显示这台电脑上的成绩。";
    static inline const std::string kEmpty = "还没有人上榜。";

private:
    static GameServiceScreen* Open(Kind kind);
    void FillLeaderboard();
    int shownChanges_ = -1;
    std::string leaderboardId_;
};
