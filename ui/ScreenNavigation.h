#pragma once
// Scene changes: draws the curtain, stores what the next match is about in the match controller's
// slot and loads the scene once the curtain is closed.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "match/MatchParameters.h"

class CareerPlayer;
class Tournament;

class ScreenNavigation : public engine::Component {
public:
    static ScreenNavigation* instance();
    // Lets every match leave through the menus: behind the curtain of the scene's navigation (at
    // once when there is none), and back onto a tournament's screen after its match. The program
    // installs this at start-up.
    static void InstallMatchExits();

    void LoadMain();
    void LoadMatch(std::shared_ptr<MatchParameters> p);
    void LoadMultiplayerMatch(const MultiplayerParams& mp);
    // The opponent is copied into the parameters, so the menu's list may change meanwhile.
    void LoadCareerMatch(const CareerPlayer& career);
    // The tournament stays owned by its controller, which outlives the scene change.
    void LoadTouramentMatch(Tournament* tournament);
    void LoadLeagueMatch(const MyLeagueMemberDAO& opponent);
    void LoadSplitScreenMatch();
    // Closes the scene's curtain and then runs onDone; at once when the scene has no curtain.
    void Load(std::function<void()> onDone);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LoadWithParameters(std::shared_ptr<MatchParameters> p);
};
