/*
 * Turns a choice in the menus into match parameters and loads the scene behind the curtain. The
 * match loaders fill a MatchParameters and hand it to LoadWithParameters, which passes the actual
 * scene load to Load as a callback. Load runs that callback when the fade ends, or at once without
 * a curtain. The component registers itself as the current navigation, which is how matches reach
 * it through the exits installed at start-up.
 */
#include "ui/ScreenNavigation.h"

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "match/MatchController.h"
#include "match/MatchExits.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"
#include "progression/profile/PlayerSettings.h"
#include "ui/MainNavigationManager.h"
#include "ui/widgets/LoadingLayer.h"
#include "ui/widgets/NavigationManager.h"

namespace {
// Kept in a function, so the pointer is ready whenever it is first asked for.
ScreenNavigation*& CurrentNavigation() {
    static ScreenNavigation* navigation = nullptr;
    return navigation;
}

MatchParameters::Identity CareerIdentity() {
    CareerBackend& career = CareerBackend::instance();
    return {career.Name(), career.Flag()};
}

// A first match in any of the progression modes is played as the tutorial.
void ApplyTutorialRule(MatchParameters& p) {
    // Must run after the mode has been set on the parameters; the callers keep that order.
    // Split-screen and multiplayer matches do not pass through here.
    if (!PlayerSettings::instance().Model().shownTutorial) p.SetTutorial();
}
}  // namespace

ScreenNavigation* ScreenNavigation::instance() {
    ScreenNavigation* n = CurrentNavigation();
    return n && !n->destroyed() ? n : nullptr;
}

// The hooks look up the navigation when they run, not now, so one installation serves each scene
// that follows.
void ScreenNavigation::InstallMatchExits() {
    MatchExits& exits = MatchExits::instance();
    exits.throughCurtain = [](std::function<void()> load) {
        if (ScreenNavigation* navigation = ScreenNavigation::instance())
            navigation->Load(std::move(load));
        else if (load)
            load();
    };
    exits.reopenTournament = [](std::shared_ptr<Tournament> tournament) {
        // Clears what an earlier visit left behind, so the menu opens with the tournament as its
        // only instruction.
        MainNavigationManager::InitParameters() = {};
        MainNavigationManager::InitParameters().loadTournament = std::move(tournament);
    };
}

void ScreenNavigation::Awake() {
    CurrentNavigation() = this;
}
void ScreenNavigation::OnEnable() {
    CurrentNavigation() = this;
}
void ScreenNavigation::OnDestroy() {
    // Another navigation may have registered in the meantime; its entry must survive the end of
    // this one.
    if (CurrentNavigation() == this) CurrentNavigation() = nullptr;
}

void ScreenNavigation::Load(std::function<void()> onDone) {
    NavigationManager* manager = NavigationManager::instance();
    if (manager && manager->loading) {
        manager->loading->FadeFromTo(0.0f, 1.0f, std::move(onDone), false);
    } else if (onDone) {
        onDone();
    }
}

void ScreenNavigation::LoadMain() {
    Load([] { engine::Scenes::LoadScene("MenuScene"); });
}

void ScreenNavigation::LoadWithParameters(std::shared_ptr<MatchParameters> p) {
    // The parameters are moved out of the callback when it runs, so it is good for one call only.
    // The lambda is mutable because moving changes its captured pointer.
    Load([p = std::move(p)]() mutable { MatchController::Load(std::move(p)); });
}

void ScreenNavigation::LoadMatch(std::shared_ptr<MatchParameters> p) {
    // Checked before the curtain is drawn, so the player keeps a usable screen.
    if (!p) {
        engine::Log::Error("LoadMatch without match parameters; staying on this screen");
        return;
    }
    LoadWithParameters(std::move(p));
}

void ScreenNavigation::LoadMultiplayerMatch(const MultiplayerParams& mp) {
    auto p = std::make_shared<MatchParameters>();
    p->SetMultiplayer(mp, CareerIdentity());
    LoadWithParameters(std::move(p));
}

void ScreenNavigation::LoadCareerMatch(const CareerPlayer& career) {
    auto p = std::make_shared<MatchParameters>();
    const MatchParameters::CareerOpponent numbers{career.gamesInSet, career.pointsIngame, career.playerDef};
    p->SetCareer(std::make_shared<CareerPlayer>(career), numbers, CareerIdentity());
    ApplyTutorialRule(*p);
    LoadWithParameters(std::move(p));
}

void ScreenNavigation::LoadTouramentMatch(Tournament* tournament) {
    // Null when there is no tournament or no opponent left; both cases end before anything is
    // loaded.
    const MyLeagueMemberDAO* next = tournament ? tournament->NextOpponent() : nullptr;
    if (!next) {
        engine::Log::Error("LoadTouramentMatch without a next opponent; staying on this screen");
        return;
    }
    auto p = std::make_shared<MatchParameters>();
    const MatchParameters::TournamentRound round{tournament->numGamesInMatch(), Tournament::numPointsInGame,
                                                 next->difficulty};
    // Shares ownership with an empty pointer, so this one points at the tournament but never
    // deletes it. The tournament must therefore outlive the parameters.
    p->SetTournament(std::shared_ptr<Tournament>(std::shared_ptr<Tournament>{}, tournament), round,
                     CareerIdentity());
    ApplyTutorialRule(*p);
    LoadWithParameters(std::move(p));
}

void ScreenNavigation::LoadLeagueMatch(const MyLeagueMemberDAO& opponent) {
    MatchParameters::Identity me = CareerIdentity();
    // The human member's name and flag in the league take precedence over the career ones, which
    // stay as the fallback.
    if (const MyLeagueMemberDAO* human = LeagueController::instance().HumanPlayer()) {
        me = {human->name, human->flag};
    } else {
        engine::Log::Warning("The league has no human member; using the career name and flag");
    }
    auto p = std::make_shared<MatchParameters>();
    p->SetLeague(opponent, me, LeagueController::numPoints, LeagueController::numGamesInSet);
    ApplyTutorialRule(*p);
    LoadWithParameters(std::move(p));
}

void ScreenNavigation::LoadSplitScreenMatch() {
    auto p = std::make_shared<MatchParameters>();
    p->SetSplitScreen();
    LoadWithParameters(std::move(p));
}
