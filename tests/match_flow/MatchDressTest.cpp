// What a match shows of the menus' choices: the person plays with the racket and shoes and wears
// the look in use from the shop, and the opponent's country flag hangs in the hall.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "match/Flag.h"
#include "players/PlayerBase.h"
#include "players/data/CharacterLook.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"
#include "tests/match_flow/MatchFlowFixture.h"
#include "tests/support/ProfileAccess.h"

namespace match_flow_test {
namespace {

// The paint hook and the texture cache are shared by the whole program, so this fixture clears
// both after each test.
class MatchDress : public MatchFlowTest {
protected:
    // The hook set by a test holds a reference to that test's local list, which is gone by now.
    // Left in place, it would write to dead memory at the next paint.
    void TearDown() override {
        CharacterLook::paintLook() = nullptr;
        engine::Textures::Clear();
        MatchFlowTest::TearDown();
    }
};

// The profile is edited before the match is built, and the three choices get different numbers so
// that a mix-up between racket, shoes and look would show.
TEST_F(MatchDress, ThePersonPlaysWithWhatTheShopPutIntoUse) {
    MyPlayerModel& profile = ProfileTestAccess::Edit();
    profile.usedRacket = 2;
    profile.usedShoe = 3;
    profile.usedLook = 4;
    std::vector<std::pair<std::string, std::string>> painted;  // player, body texture
    // Instead of painting, the hook notes who was painted and with which body texture.
    CharacterLook::paintLook() = [&painted](engine::GameObject& player,
                                            const CharacterLook::LookDescriptor& look) {
        painted.push_back({player.name(), look.bodyTexture});
    };
    StartMatch(std::make_shared<MatchParameters>());
    PlayerBase* person = match->PlayerForIndex(0);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->stroke.racketItem.index, 2);
    EXPECT_EQ(person->shoeItem.index, 3);
    const auto& looks = CharacterLook::instance().humancharacters;
    ASSERT_FALSE(looks.empty());
    // The shop's look number wraps around the list of looks: with 5 looks, a lookIndex of 7 would
    // give look 2.
    const std::string expected =
        looks[static_cast<std::size_t>(ShopItems::instance().GetLook(4).lookIndex) % looks.size()]
            .bodyTexture;
    // The flag is overwritten at each paint of the person, so the last paint decides; a right look
    // painted over by a wrong one fails.
    bool dressed = false;
    for (const auto& [player, body] : painted)
        if (player == person->gameObject().name()) dressed = body == expected;
    EXPECT_TRUE(dressed) << "the person is not in the look in use";
}

TEST_F(MatchDress, TheOpponentsFlagShowsOrStaysOutOfSight) {
    // A data root with one flag picture only, in front of the game's own data.
    const std::filesystem::path root = dataDir() / "assets";
    std::filesystem::create_directories(root / "Flags");
    ASSERT_TRUE(engine::Image(8, 4, 0xFF0000FFu).SavePng(root / "Flags" / "china-flag.png"));
    // The game's data without its generated pictures.
    std::vector<std::filesystem::path> roots{root};
    // Roots that have a Flags folder are left out; otherwise a picture found there could make the
    // second case show a flag.
    for (const std::filesystem::path& r : engine::Paths::DataRoots())
        if (!std::filesystem::exists(r / "Flags")) roots.push_back(r);
    engine::Paths::OverrideDataRoots(roots);
    // Textures loaded from the earlier roots are dropped, so lookups go to the new ones.
    engine::Textures::Clear();

    struct Case {
        int flag;
        bool shown;
    };
    // Flag 0 finds the one picture saved above, while flag 22 has none and must stay hidden.
    for (const Case& c : {Case{0, true}, Case{22, false}}) {
        SCOPED_TRACE(c.flag);
        auto p = std::make_shared<MatchParameters>();
        p->player2Flag = c.flag;
        // The parameters and the renderer are in place before the Flag is added, because the
        // checks follow at once without running a frame.
        MatchController::SetInitParameters(p);
        engine::GameObject* o = engine::GameObject::Create("OpponentFlag");
        o->transform().SetPosition({0.0f, 4.0f, 22.0f});
        auto material = std::make_shared<engine::Material>();
        o->AddComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(engine::Mesh::Quad(3, 2)),
                                              material);
        auto* flag = o->AddComponent<Flag>();
        EXPECT_EQ(flag->shown(), c.shown);
        EXPECT_EQ(material->mainTexture() != nullptr, c.shown);
        // A flag without a picture is moved far below the hall and shrunk to nothing, so no blank
        // panel hangs there.
        if (!c.shown) {
            EXPECT_EQ(o->transform().position(), glm::vec3(0.0f, -100.0f, 0.0f));
            EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f));
        }
    }
}

}  // namespace
}  // namespace match_flow_test
