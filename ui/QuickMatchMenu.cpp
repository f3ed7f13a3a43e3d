/*
 * Starts a match for each button press and handles what must happen first: finding the loader,
 * choosing the opponent and paying the entry price. Each Play method asks NavigationForPress for
 * the loader, checks its own mode's state, and sets loading_ just before it hands over to the
 * loader, which shuts out later presses. Entering the screen redraws the player's data and reports
 * achievements, while Update keeps the ball count current and turns the back key into a quit
 * question. Problems end in a dialog, the status line or the log, and the menu stays usable.
 */
#include "ui/QuickMatchMenu.h"

#include <utility>
#include <vector>

#include "core/RVFormat.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/AchivementsController.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/PlayerSettings.h"
#include "progression/Tournament.h"
#include "progression/TournamentController.h"
#include "ui/NavigationManager.h"
#include "ui/PublisherServices.h"
#include "ui/ScreenNavigation.h"
#include "ui/UIDialog.h"
#include "ui/UITools.h"

namespace {
const std::string kOk = "确定";

// The yes/no answers call this before they act, so the question has left the stack by the time
// anything else happens.
void CloseDialog() {
    if (NavigationManager* manager = NavigationManager::instance()) manager->Pop(true);
}

// A null result is an expected case: callers test it and carry on without the message, so a scene
// without a dialog loses only the text.
UIDialog* Dialog(const std::string& what) {
    UIDialog* dialog = UIDialog::instance();
    if (!dialog) engine::Log::Warning("No dialog in this scene for: " + what);
    return dialog;
}
}  // namespace

void QuickMatchMenu::Awake() {
    // The back key asks before quitting instead of popping the only screen of the menus.
    escActivatesPop = false;
}

const std::string& QuickMatchMenu::statusText() const {
    // The method returns a reference, so the empty text needs a lifetime of its own for when there
    // is no label.
    static const std::string none;
    return statusLabel ? statusLabel->text() : none;
}

void QuickMatchMenu::SetStatus(const std::string& text) {
    UITools::ChangeText(statusLabel, text);
}

void QuickMatchMenu::Refresh() {
    CareerBackend& career = CareerBackend::instance();
    UITools::ChangeText(nameLabel, career.Name());
    GameConstants::SetFlag(flag, static_cast<GameConstants::Flags>(career.Flag()));
    UITools::ChangeText(ballsLabel, "球 " + std::to_string(PlayerSettings::instance().model.coins));
}

void QuickMatchMenu::OnEnter() {
    UILayer::OnEnter();
    // Remembered so that Update can tell a back press of this same frame from a later one. The
    // initial -1 matches no frame.
    enteredFrame_ = engine::Time::frameCount();
    Refresh();
    // As the main menu does: only a player with a career can have earned anything.
    if (CareerBackend::instance().isInitialized()) CheckAchivements();
}

void QuickMatchMenu::Update() {
    UILayer::Update();
    // Written every frame, so balls gained or spent elsewhere show up without a call to Refresh.
    UITools::ChangeText(ballsLabel, "球 " + std::to_string(PlayerSettings::instance().model.coins));
    if (!isEntered || !engine::Input::backKeyDown()) return;
    // The press that popped a screen above us must not also ask to quit.
    if (engine::Time::frameCount() == enteredFrame_) return;
    // The back key belongs to whichever layer is on top. With the quit question already open, for
    // instance, this test keeps a second one from being asked.
    NavigationManager* manager = NavigationManager::instance();
    if (!manager || manager->TopLayer() != &gameObject()) return;
    AskToQuit();
}

void QuickMatchMenu::AskToQuit() {
    UIDialog* dialog = Dialog("quit");
    if (!dialog) return;
    // The answer captures nothing from this menu, so it stays valid however long the dialog is
    // open.
    dialog->ShowYesNo("退出游戏?", "是否退出游戏?", "是", "否", [](bool yes) {
        CloseDialog();
        if (yes) PublisherServices::QuitApplication();
    });
}

bool QuickMatchMenu::CheckAchivements() {
    AchivementsController& achivements = AchivementsController::instance();
    // Finished achievements have to be marked before the report collects them, and the report
    // comes before the sync below.
    achivements.CheckFinished();
    const std::vector<AchivementBase*> reported = achivements.ReportAchivements();
    std::string text;
    // One dialog covers them all: its header is the first achievement's name and its text has one
    // line each. Two worth 50 and 100 balls give two lines ending in "+50 球" and "+100 球".
    for (const AchivementBase* a : reported) {
        engine::Log::Info("Achivement reported: " + a->name + " (+" + std::to_string(a->balls) + " balls)");
        if (!text.empty()) text += "\n";
        text += a->description + " +" + std::to_string(a->balls) + " 球";
    }
    // Announced in the plain dialog until the achievement dialog exists.
    if (!reported.empty()) {
        if (UIDialog* dialog = Dialog("achievements"))
            dialog->ShowOk(reported.front()->name, text, kOk, nullptr);
        // Runs after the report so that the labels show the balls just paid, even when no dialog
        // could be opened.
        Refresh();
    }
    // Called even when nothing new was reported.
    achivements.SyncAchivementsWithServer();
    return !reported.empty();
}

// Each Play method begins here and gives up on null. A press during a load or under another layer
// is dropped silently; only a missing loader is logged as an error.
ScreenNavigation* QuickMatchMenu::NavigationForPress(const char* what) {
    // A dialog on top (or a load under way) owns the screen: presses that reach us are stale.
    if (loading_ || !isEntered) return nullptr;
    ScreenNavigation* navigation = ScreenNavigation::instance();
    if (!navigation)
        engine::Log::Error(std::string("No scene loader in this scene; cannot start the ") + what);
    return navigation;
}

// True means the match may start and the price, if any, has already been taken. Callers therefore
// ask last, after every check that could still stop the match, so no balls are lost on a match
// that never loads.
bool QuickMatchMenu::PayEntry(int price, const std::string& header, const std::string& text) {
    PlayerSettings& profile = PlayerSettings::instance();
    // A price of zero or less is free and leaves the profile untouched.
    if (price <= 0) return true;
    if (profile.CanBuyItemWithPrice(price)) {
        profile.BuyItem(price);
        return true;
    }
    if (UIDialog* dialog = Dialog("too few balls")) {
        dialog->ShowYesNo(header, text, "商店", "取消", [](bool shop) {
            CloseDialog();
            if (shop)
                engine::Log::Info("Shop asked for from the quick-match menu; there is no shop screen yet");
        });
    }
    // Refused whether or not a dialog could be shown. The player's answer does not retry the
    // purchase; the button has to be pressed again.
    return false;
}

void QuickMatchMenu::PlayCareer() {
    ScreenNavigation* navigation = NavigationForPress("career match");
    if (!navigation) return;
    CareerGameMode* ladder = CareerGameMode::instance();
    const CareerGroup* first = ladder ? ladder->group(0) : nullptr;
    // The group and its list are both checked because front() on an empty list is undefined.
    if (!first || first->playerDefs.empty()) {
        engine::Log::Error("No career ladder with a first opponent; the career match cannot start");
        return;
    }
    const CareerPlayer& opponent = first->playerDefs.front();
    const std::string name = PlayerDeffinition::instance().definitionForIndex(opponent.playerDef).name;
    if (!PayEntry(opponent.balls, "没有足够的球",
                  "与 " + name + "对战，需要 " + std::to_string(opponent.balls) +
                      "（球）！您可以在商店或联赛中获得更多的球。"))
        return;
    // Set only after payment, so a refused price leaves the buttons working. Nothing in this class
    // clears it again.
    loading_ = true;
    navigation->LoadCareerMatch(opponent);
}

void QuickMatchMenu::PlayLeague() {
    ScreenNavigation* navigation = NavigationForPress("league match");
    if (!navigation) return;
    LeagueController& league = LeagueController::instance();
    CareerBackend& career = CareerBackend::instance();
    // A season created here is not the end of the press: control goes on to the match checks
    // below, so one press can both create the league and start its first match.
    if (!league.isLeagueInProgress()) {
        league.CreateLeagueWithFlag(career.Flag(), career.Name(), 0);
    } else if (league.isLeagueOver()) {
        // As the league table does when it opens on a finished season: promote or play the level
        // again, and tell the player; the next press plays the new season.
        const MyLeagueMemberDAO* human = league.HumanPlayer();
        // The rank counts from zero, so rank 2 is shown as place 3, and a missing human member
        // gives place 0. Place and level are both read before the league is advanced or created
        // anew, since the message is about the old season.
        const int place = (human ? league.RankForMember(*human) : -1) + 1;
        const int oldLevel = league.LeagueLevel();
        if (league.shouldAdvance()) {
            league.AdvanceLeague();
        } else {
            league.CreateLeagueWithFlag(career.Flag(), career.Name(), oldLevel);
        }
        // Compares the level after the change with the old one, so the congratulation appears only
        // if the level really rose.
        const std::string text =
            league.LeagueLevel() > oldLevel
                ? "恭喜您！您获得了 " + std::to_string(place) + " 名次！您晋级到  " + league.LeagueName()
                : "您的名次是 " + std::to_string(place) + "！获得前 " +
                      std::to_string(LeagueController::PlacesThatAdvance()) + " 名将晋级下一轮联赛！";
        SetStatus(league.LeagueName());
        if (UIDialog* dialog = Dialog("league over")) dialog->ShowOk("联赛结束！", text, kOk, nullptr);
        return;
    }
    // Too early for the next round: the press only shows the waiting time and leaves the season as
    // it is.
    if (!league.isNextMatchActive()) {
        SetStatus("下一场比赛\n" + RVFormat::FormatTimeSpan(TimeSpan{league.TimeTillNextMatchActive()}));
        return;
    }
    const MyLeagueMemberDAO* next = league.NextOpponent();
    if (!next) {
        engine::Log::Error("The league has no next opponent; the league match cannot start");
        return;
    }
    // Read before the round is played out, which moves the next opponent on.
    const MyLeagueMemberDAO opponent = *next;
    // Reached only once an opponent is known, so a failure above does not use up a round.
    league.AdvanceToNextRound();
    loading_ = true;
    navigation->LoadLeagueMatch(opponent);
}

void QuickMatchMenu::PlayTournament() {
    ScreenNavigation* navigation = NavigationForPress("tournament match");
    if (!navigation) return;
    Tournament* tournament =
        TournamentController::instance().TournamentForType(TournamentController::Friendly);
    if (!tournament) {
        engine::Log::Error("No friendly tournament; the tournament match cannot start");
        return;
    }
    // A finished tournament is replaced just like one never created. This must come before
    // NextOpponent, which would otherwise be asked about the old draw.
    if (!tournament->IsTournamentCreated() || tournament->isTournamentComplete())
        tournament->CreateTournament();
    const MyLeagueMemberDAO* next = tournament->NextOpponent();
    if (!next) {
        engine::Log::Error("The tournament has no next opponent; the tournament match cannot start");
        return;
    }
    const int price = tournament->price();
    if (!PayEntry(
            price, "没有足够的球！",
            next->name + " 所需要 " + std::to_string(price) + " (球)! 您可以在商店或联赛中获得更多的球。"))
        return;
    loading_ = true;
    navigation->LoadTouramentMatch(tournament);
}

void QuickMatchMenu::PlaySplitScreen() {
    ScreenNavigation* navigation = NavigationForPress("split-screen match");
    if (!navigation) return;
    loading_ = true;
    navigation->LoadSplitScreenMatch();
}

// Completion is tested first, because the final place then replaces the round name. Otherwise the
// line reads round, "VS" and opponent, or the round alone when no opponent is left.
void QuickMatchMenu::ShowTournament(Tournament& t) {
    std::string title;
    if (t.isTournamentComplete()) {
        title = "锦标赛结束： " + TournamentController::NameForPosition(t.humanRanking());
    } else if (const MyLeagueMemberDAO* next = t.NextOpponent()) {
        title = t.NameForCurrentRound() + " VS " + next->name;
    } else {
        title = t.NameForCurrentRound();
    }
    SetStatus(TournamentController::tournamentName(t.tournamentType) + "  " + title);
}
