#pragma once
// The main menu: the player's name, flag, balls and experience, and the strip of mode tabs
// (career, league, tournaments, multiplayer, shop, rankings, settings) that open their screens.
// It points a hand at the tab to try next, flags the mode with something to do, announces
// finished achievements, and asks before the back key quits the game.
#include <string>

#include "engine/Text.h"
#include "ui/BallsLayer.h"
#include "ui/widgets/UILayer.h"

namespace engine {
class GameObject;
}
namespace engine::ui2d {
class Label;
class ScrollView;
class Sprite;
class Widget;
}  // namespace engine::ui2d
class AchivementDialog;
class LeagueMainButton;

// A hand that bobs under a widget, pointing at it.
class PointingHand : public engine::Component {
public:
    engine::ui2d::Widget* pointer = nullptr;
    engine::ui2d::Widget* target = nullptr;
    float time = 0.0f;

    void StartPointing(engine::ui2d::Widget* widget);
    void Hide();
    bool isPointing() const { return target != nullptr; }
    void Update() override;
};

class MainMenuLayer : public UILayer {
public:
    static inline const engine::Text kQuitHeader = engine::tr("退出游戏？");

    engine::ui2d::ScrollView* scroll = nullptr;
    engine::ui2d::Widget* firstTab = nullptr;
    engine::GameObject* career = nullptr;
    engine::GameObject* league = nullptr;
    engine::GameObject* rankings = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* tournamentSelect = nullptr;
    engine::GameObject* shop = nullptr;
    engine::GameObject* multiplayer = nullptr;
    engine::ui2d::Widget* careerTab = nullptr;
    engine::ui2d::Widget* leagueTab = nullptr;
    PointingHand* hand = nullptr;
    bool alwaysEnableLeague = false;
    engine::ui2d::Widget* exclamationLeague = nullptr;
    engine::ui2d::Widget* exclamationCareer = nullptr;
    engine::ui2d::Widget* exclamationRankings = nullptr;
    LeagueMainButton* leagueBadge = nullptr;
    AchivementDialog* achivementDialog = nullptr;
    engine::ui2d::Widget* multiplayerNewLabel = nullptr;
    // Where an ad panel goes; hidden until the ad service fills it (MenuServices::fillAdPanel).
    engine::ui2d::Widget* adPanel = nullptr;
    engine::ui2d::Label* nameLabel = nullptr;
    engine::ui2d::Sprite* flag = nullptr;
    engine::ui2d::Label* ballsLabel = nullptr;
    engine::ui2d::Label* expLabel = nullptr;  // the leaderboard button: experience + " Exp"
    bool shownInterstitialAd = false;
    static bool& hasShownPromo();

    // The tab the menu opens on its first showing ("career", "league", "tournament",
    // "multiplayer", "shop", "rankings", "settings"); empty: none. Used once.
    static std::string& InitialTab();
    static bool IsTabName(const std::string& name);

    void OnCareer();
    void OnLeague();
    void OnTournaments();
    void OnMultiplayer();
    void OnShop();
    void OnRankings();
    void OnSettings();
    // Signs in first when the service needs it, then shows the leaderboard.
    void OnLeaderboard();
    // Presses the tab of that name; false for an unknown name.
    bool OpenTab(const std::string& name);
    void AskToQuit();
    bool isLeagueUnlocked() const;

    void Awake() override;
    void OnEnter() override;
    void Update() override;

private:
    void Push(engine::GameObject* layer, const char* what);
    void RefreshHeader();
    void UpdateBadges();
    bool CanPress() const;
    bool aligned_ = false;
    long long enteredFrame_ = -1;
};

// The multiplayer screen: split screen on this device, or online play through the lobby. Its
// header shows the balls as they are whenever it is shown.
class MultiplayerSelectLayer : public BallsLayer {
public:
    void OnSplitScreen();
    // The online button: MenuServices::openOnlineLobby, or a dialog until online play exists.
    void OnOnline();
};
