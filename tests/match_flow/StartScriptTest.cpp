// The match scene's start: the court of the profile, the controller of the mode, the match count.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "match/GameStartScript.h"
#include "match/MatchController.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// Each test hangs a GameStartScript on an inactive object, fills in its fields, switches the
// object on and reads the outcome straight away, with no frame run in between. The match
// parameters and the keepScreenAwake hook are static and would outlive a test, so TearDown clears
// both.
class StartScript : public testing_support::TestWorld {
protected:
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        GameStartScript::keepScreenAwake = nullptr;
        TestWorld::TearDown();
    }
    // Made inactive, so a later activeSelf() of true can only come from the start script.
    static engine::GameObject* Controller(const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        return o;
    }
};

TEST_F(StartScript, SwitchesOnTheControllerOfTheModeAndCountsTheMatch) {
    struct Case {
        GameMode mode;
        bool withTutorial;
        const char* switchedOn;  // null: none
        GameMode playedAs;
    };
    const Case cases[] = {
        {GameMode::GameModeCareer, true, "Game", GameMode::GameModeCareer},
        {GameMode::SplitScreen, true, "Game", GameMode::SplitScreen},
        {GameMode::Tutorial, true, "Tutorial", GameMode::Tutorial},
        // Without a guided match the chosen match is played as it is.
        {GameMode::Tutorial, false, "Game", GameMode::GameModeLeague},
        {GameMode::Multiplayer, true, nullptr, GameMode::Multiplayer},
    };
    // Opened before the loop so that it hears every row; the message looked for at the end belongs
    // to the Multiplayer row, where neither controller is switched on.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto p = std::make_shared<MatchParameters>();
        // A tutorial row is a league match marked by SetTutorial(), which is why the row without a
        // guided match expects GameModeLeague afterwards.
        p->gameMode = c.mode == GameMode::Tutorial ? GameMode::GameModeLeague : c.mode;
        if (c.mode == GameMode::Tutorial) p->SetTutorial();
        MatchController::SetInitParameters(p);
        engine::GameObject* game = Controller("Game");
        engine::GameObject* tutorial = c.withTutorial ? Controller("Tutorial") : nullptr;
        // Read afresh for each row, because the count goes up by one per start, even when no
        // controller is found.
        const int before = PlayerSettings::instance().Model().arcadeGamesPlayed;
        bool awake = false;
        // The hook holds a reference to this row's local, so the start object has to be destroyed
        // before the row ends.
        GameStartScript::keepScreenAwake = [&awake](bool on) { awake = on; };

        engine::GameObject* o = engine::GameObject::Create("Start");
        // Inactive before the component is added, so that it starts only once both controllers are
        // assigned.
        o->SetActive(false);
        auto* start = o->AddComponent<GameStartScript>();
        start->gameMatch = game;
        start->tutorialMatch = tutorial;
        o->SetActive(true);

        EXPECT_EQ(game->activeSelf(), c.switchedOn && std::string(c.switchedOn) == "Game");
        if (tutorial) {
            EXPECT_EQ(tutorial->activeSelf(), c.switchedOn && std::string(c.switchedOn) == "Tutorial");
        }
        EXPECT_EQ(MatchController::InitParameters().gameMode, c.playedAs);
        EXPECT_EQ(PlayerSettings::instance().Model().arcadeGamesPlayed, before + 1);
        EXPECT_TRUE(awake);
        engine::World::Current().DestroyImmediate(o);
        EXPECT_FALSE(awake) << "the screen may sleep once the match is gone";
    }
    EXPECT_TRUE(log.Contains("no controller for this mode"));
}

TEST_F(StartScript, PutsTheProfilesCourtOnTheCourtMaterials) {
    // The profile must name the court before the start object is switched on, as that is when the
    // material gets its texture.
    ProfileTestAccess::Edit().usedCourt = 1;
    const std::string court = "Court/" + ShopItems::instance().GetCourt(1).textureName;
    auto material = engine::MakeMaterial(glm::vec4(1.0f));
    engine::GameObject* o = engine::GameObject::Create("Start");
    o->SetActive(false);
    auto* start = o->AddComponent<GameStartScript>();
    start->gameMatch = Controller("Game");
    start->courtMaterials = {material, nullptr};  // a missing material is passed over
    o->SetActive(true);
    EXPECT_EQ(material->mainTextureName(), court);
}

}  // namespace
