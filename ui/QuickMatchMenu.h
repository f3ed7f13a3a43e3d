#pragma once
// The menu scene's temporary start screen: the player's name, flag and balls and one button per
// single-device mode, each starting its match through the real scene loaders. The mode menus
// replace it; until then it also pays and announces achievements and asks before quitting.
#include <string>

#include "ui/UILayer.h"

namespace engine::ui2d {
class Label;
class Sprite;
}  // namespace engine::ui2d
class ScreenNavigation;
class Tournament;

class QuickMatchMenu : public UILayer {
public:
    static inline const std::string kTitle = "Court Hero 3D";
    static inline const std::string kSubtitle = "快速比赛";

    engine::ui2d::Label* nameLabel = nullptr;
    engine::ui2d::Label* ballsLabel = nullptr;
    // One line for what the buttons cannot show: a tournament's state, a league waiting time.
    engine::ui2d::Label* statusLabel = nullptr;
    engine::ui2d::Sprite* flag = nullptr;

    // Career match against the first opponent of the first career group.
    void PlayCareer();
    // The running league's next match; a new level-0 league when none runs.
    void PlayLeague();
    // The friendly tournament's next match; a new tournament when none runs.
    void PlayTournament();
    void PlaySplitScreen();

    // Coming back from a tournament match: its round or final place, in the status line.
    void ShowTournament(Tournament& tournament);
    // Pays finished achievements once, announces them in the scene's dialog and unlocks them on
    // the game service; true when something was paid.
    bool CheckAchivements();
    // A match load has been started; further presses are ignored until the scene changes.
    bool isLoading() const { return loading_; }
    const std::string& statusText() const;

    void Awake() override;
    void Update() override;
    void OnEnter() override;

private:
    // The loaders, or null (with a log line) when a press must do nothing.
    ScreenNavigation* NavigationForPress(const char* what);
    bool PayEntry(int price, const std::string& header, const std::string& text);
    void SetStatus(const std::string& text);
    void Refresh();
    void AskToQuit();

    bool loading_ = false;
    long long enteredFrame_ = -1;
};
