// The opponent, look, country and skill data: lookups that must never leave their lists, and
// loaders that log and drop bad entries instead of crashing or inventing values.
#include <climits>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "players/data/CharacterLook.h"
#include "players/data/GameConstants.h"
#include "players/data/PlayerDeffinition.h"
#include "players/data/SkillsParams.h"
#include "shop/catalogue/ShopItems.h"
#include "tests/players_data/DataFixture.h"

namespace {

// DataFixture calls Forget in SetUp, in TearDown and after each WriteAsset, so the next instance()
// call reads whatever assets the test has just put in place. A loader left out of this list would
// carry its data from one test into the next.
class PlayerDataTest : public DataFixture {
protected:
    void Forget() override {
        PlayerDeffinition::Unload();
        CharacterLook::Unload();
        GameConstants::Unload();
        SkillsParams::Unload();
        // The look test installs a lambda that captures its own locals by reference. Clearing the
        // hook here, in TearDown too, keeps it from outliving them.
        CharacterLook::paintLook() = nullptr;
    }
};

// SetFlag is a template over the sprite type and asks only for SetSprite, so this records the name
// without any rendering.
struct FakeSprite {
    std::string name;
    void SetSprite(const std::string& n) { name = n; }
};

// Writes no asset, so it reads the shipped table. A flag's number is its position there: UK is 22,
// and Vietnam, at 24, is the last of the 25.
TEST_F(PlayerDataTest, CountriesFollowTheFlagTableInOrder) {
    GameConstants* constants = GameConstants::Instance();
    ASSERT_NE(constants, nullptr);
    ASSERT_EQ(constants->Countries().size(), 25u);
    const auto& uk = constants->CountryForFlag(GameConstants::Flags::UK);
    EXPECT_EQ(static_cast<int>(uk.flag), 22);
    EXPECT_EQ(uk.spriteName, "uk-flag");
    EXPECT_EQ(uk.countryName, "碧海雄鹰");
    EXPECT_EQ(constants->Countries()[0].spriteName, "china-flag");
    EXPECT_EQ(constants->Countries()[0].countryName, "龙之战队");
    EXPECT_EQ(constants->Countries()[24].spriteName, "vietnam-flag");
    EXPECT_EQ(constants->Countries()[24].countryName, "王者之锋");
    // 99 lies past the 25 entries and falls back to the first country instead of reading outside
    // the list.
    EXPECT_EQ(constants->CountryForFlag(static_cast<GameConstants::Flags>(99)).spriteName, "china-flag");

    FakeSprite sprite;
    GameConstants::SetFlag(&sprite, GameConstants::Flags::Japan);
    EXPECT_EQ(sprite.name, "japan-flag");
    // The template argument is spelled out because a bare nullptr gives the compiler no sprite
    // type to deduce.
    GameConstants::SetFlag<FakeSprite>(nullptr, GameConstants::Flags::Japan);  // no sprite: nothing
}

TEST_F(PlayerDataTest, MissingCountryAssetLeavesNoConstantsAndSetFlagDoesNothing) {
    UseOnlyPrivateAssets();
    // The capture has to exist before the first Instance() call, because that call does the
    // loading and logs the asset it could not find.
    engine::LogCapture log;
    EXPECT_EQ(GameConstants::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("GameConstants_d1"));
    // Starting from a name that is not empty shows that SetFlag leaves the sprite alone, rather
    // than writing an empty name, when there are no constants.
    FakeSprite sprite{"unchanged"};
    GameConstants::SetFlag(&sprite, GameConstants::Flags::UK);
    EXPECT_EQ(sprite.name, "unchanged");
}

TEST_F(PlayerDataTest, DefinitionLookupClampsIntoTheList) {
    // Three entries make 0 to 2 the valid indices, so -1 must give A and 3 must give C.
    WriteAsset("Players", R"({"players": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    struct Case {
        int index;
        const char* name;
    };
    // The two integer extremes would expose a clamp that does arithmetic on the index before
    // comparing it, since that could overflow.
    for (Case c :
         {Case{0, "A"}, Case{2, "C"}, Case{-1, "A"}, Case{3, "C"}, Case{INT_MAX, "C"}, Case{INT_MIN, "A"}})
        EXPECT_EQ(defs.definitionForIndex(c.index).name, c.name) << c.index;
}

TEST_F(PlayerDataTest, BadDefinitionsAreLeftOutWithALineNamingThem) {
    // Five of the seven entries are bad, each in its own way: text for a number, a speed
    // multiplier of zero, an unknown flag name, a position reference given as 2, and an entry that
    // is not an object. The two good ones show that a flag may be written as a name or as a
    // number.
    WriteAsset("Players", R"({"players": [
        {"name": "ok", "flag": "UK", "longPositionReference": "OpponentPosition",
         "timing": {"median": 0.02, "sigma2": 0.01}},
        {"name": "typo", "timing": {"median": "fast"}},
        {"name": "frozen", "speedMult": 0},
        {"name": "badflag", "flag": "Atlantis"},
        {"name": "badref", "smashPositionReference": 2},
        7,
        {"name": "also ok", "flag": 3, "pressureMult": 1.5}]})");
    engine::LogCapture log;
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    // The survivors close up, so "also ok", entry 6 of the file, becomes players[1]. The log lines
    // below still count by position in the file, which lets a reader find the bad entry.
    ASSERT_EQ(defs.players.size(), 2u);
    EXPECT_EQ(defs.players[0].flag, GameConstants::Flags::UK);
    EXPECT_EQ(defs.players[0].longPositionReference, PlayerDeffinition::PositionReference::OpponentPosition);
    EXPECT_FLOAT_EQ(defs.players[0].timing.median, 0.02f);
    EXPECT_EQ(defs.players[1].name, "also ok");
    EXPECT_FLOAT_EQ(defs.players[1].pressureMult, 1.5f);
    for (const char* entry : {"players[1]", "players[2]", "players[3]", "players[4]", "players[5]"})
        EXPECT_TRUE(log.Contains(entry)) << entry;
    EXPECT_TRUE(log.Contains("timing.median"));
}

TEST_F(PlayerDataTest, NoDefinitionsStillAnswerWithANeutralOne) {
    // The asset exists but its list is a string, so there is nothing to clamp into. The lookup
    // must still return a definition, with a speed multiplier of 1 that leaves a product
    // unchanged.
    WriteAsset("Players", R"({"players": "none"})");
    engine::LogCapture log;
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    EXPECT_TRUE(defs.players.empty());
    EXPECT_FLOAT_EQ(defs.definitionForIndex(5).speedMult, 1.0f);
    EXPECT_TRUE(log.Contains("No opponent definitions"));
}

TEST_F(PlayerDataTest, LooksDressTheModelByIndexModuloTheList) {
    // The two lists differ in length, two against one, so an index taken modulo the wrong list
    // would pick another look.
    WriteAsset("CharacterLook", R"({
        "characters": [
            {"bodyTexture": "body0", "usesCap": true, "capColor": {"r": 1, "g": 0, "b": 0}},
            {"bodyTexture": "body1", "longHair": true, "usesBandana": true, "bandanaColor": [0, 0, 1]}],
        "humancharacters": [{"bodyTexture": "body5", "usesBandana": true}]})");
    engine::GameObject* player = engine::GameObject::Create("Player1");
    // SetLook is given only the player, so it has to find these parts beneath it by their names.
    auto part = [&](const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetParent(&player->transform(), false);
        return o;
    };
    engine::GameObject* cap = part("Cap");
    engine::GameObject* hair = part("Hair");
    engine::GameObject* bandana = part("Bandana");
    engine::GameObject* bandana001 = part("Bandana001");
    std::string painted;
    glm::vec4 tint{0.0f};
    // Takes the place of the real painting and keeps what it was asked to paint: the texture, and
    // the colour of whichever headwear the look uses.
    CharacterLook::paintLook() = [&](engine::GameObject&, const CharacterLook::LookDescriptor& d) {
        painted = d.bodyTexture;
        tint = d.usesCap ? d.capColor : d.bandanaColor;
    };

    CharacterLook::SetLook(-3, *player);  // |-3| mod 2 = 1: long hair wears "Bandana"
    EXPECT_EQ(painted, "body1");
    // The colour was given as three numbers; the missing alpha becomes 1.
    EXPECT_EQ(tint, glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(cap->activeSelf());
    EXPECT_TRUE(hair->activeSelf());
    EXPECT_TRUE(bandana->activeSelf());
    EXPECT_FALSE(bandana001->activeSelf());

    // 2 mod 2 = 0, the look with the cap. The call must also switch off the hair and bandana that
    // the previous look turned on, or the two would mix.
    CharacterLook::SetLook(2, *player);
    EXPECT_EQ(painted, "body0");
    EXPECT_TRUE(cap->activeSelf());
    EXPECT_FALSE(hair->activeSelf());
    EXPECT_FALSE(bandana->activeSelf());
    EXPECT_FALSE(bandana001->activeSelf());

    // 7 mod 1 = 0 in the human list, whose only look has no long hair.
    CharacterLook::SetPlayerLook(7, *player);  // short hair wears "Bandana001"
    EXPECT_EQ(painted, "body5");
    EXPECT_FALSE(bandana->activeSelf());
    EXPECT_TRUE(bandana001->activeSelf());
}

TEST_F(PlayerDataTest, BadLooksBecomePlainSoLaterIndicesKeepTheirLook) {
    // The first three entries are bad: a texture path that climbs out of its folder, a colour with
    // a channel of 3, and text for a boolean. Unlike opponent definitions they are replaced, not
    // dropped, so "body2" keeps index 3.
    WriteAsset("CharacterLook", R"({"characters": [
        {"bodyTexture": "../../secret"}, {"capColor": {"r": 3}}, {"usesCap": "yes"}, {"bodyTexture": "body2"}]})");
    engine::LogCapture log;
    const CharacterLook& looks = CharacterLook::instance();
    ASSERT_EQ(looks.characters.size(), 4u);
    EXPECT_EQ(looks.characters[0].bodyTexture, "");
    EXPECT_EQ(looks.characters[1].capColor, glm::vec4(1.0f));
    EXPECT_EQ(looks.characters[3].bodyTexture, "body2");
    EXPECT_EQ(log.Count("replaced by a plain look"), 3);
    EXPECT_TRUE(looks.humancharacters.empty());
    engine::GameObject* player = engine::GameObject::Create("Player1");
    // A modulo by the size of an empty list would divide by zero, so emptiness has to be caught
    // before the index is reduced.
    CharacterLook::SetPlayerLook(0, *player);  // an empty list dresses nothing
}

TEST_F(PlayerDataTest, SkillsNeedEveryListWithAStartingLevel) {
    // An empty object is a valid level made of defaults, such as price 400 and aim scale 2. A
    // level that sets only its price keeps the default for the rest, here the amplitude of 0.9.
    WriteAsset("SkillsParams", R"({"precission": [{}], "strength": [{"price": 0, "speed": 12}],
                                   "stillness": [{"price": 10}]})");
    const SkillsParams* skills = SkillsParams::instance();
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->precission[0].price, 400);
    EXPECT_FLOAT_EQ(skills->precission[0].aimScale, 2.0f);
    EXPECT_FLOAT_EQ(skills->strength[0].speed, 12.0f);
    EXPECT_FLOAT_EQ(skills->stillness[0].angleAmplitude, 0.9f);

    // One list missing, one list empty and one negative price: each rejects the whole asset, so
    // callers get null rather than a partly filled set.
    for (const char* bad : {R"({"precission": [{}], "strength": [{}]})",
                            R"({"precission": [{}], "strength": [{}], "stillness": []})",
                            R"({"precission": [{"price": -5}], "strength": [{}], "stillness": [{}]})"}) {
        // WriteAsset also resets the loaders; without that, later rounds would not read the new
        // text.
        WriteAsset("SkillsParams", bad);
        engine::LogCapture log;
        EXPECT_EQ(SkillsParams::instance(), nullptr) << bad;
        EXPECT_TRUE(log.Contains("SkillsParams rejected")) << bad;
    }
}

TEST_F(PlayerDataTest, ShippedOpponentsGetStrongerWithTheIndex) {
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    ASSERT_GE(defs.players.size(), 24u);
    const int lookCount = static_cast<int>(CharacterLook::instance().characters.size());
    ASSERT_GT(lookCount, 0);
    const ShopItems& shop = ShopItems::instance();
    // Each opponent is compared with the one before it, so the order holds along the whole list by
    // steps.
    for (std::size_t i = 1; i < defs.players.size(); ++i) {
        const auto& weaker = defs.players[i - 1];
        const auto& stronger = defs.players[i];
        SCOPED_TRACE(stronger.name);
        // A better racket widens its window and its best band, so the definitions are compared by
        // what reaches the play: the timing error against the seconds their racket's best band
        // covers, and the running speed their shoes give.
        const auto bestBand = [&](const PlayerDeffinition::PlayerDef& d) {
            // The first band's penalty limit is a share of the timing window: a limit of 0.2 on a
            // window 0.5 wide covers 0.1. The check for empty timings cannot be an ASSERT, because
            // the lambda returns a value, so the fallback share of 1 keeps front() off an empty
            // list.
            const RacketItem& racket = shop.GetRacket(d.racketIndex);
            EXPECT_FALSE(racket.speed.timings.empty());
            const float share = racket.speed.timings.empty() ? 1.0f : racket.speed.timings.front().maxPenalty;
            return share * (racket.timingRange.max - racket.timingRange.min);
        };
        // The small tolerance lets neighbours of equal strength pass despite rounding in the
        // division.
        EXPECT_LE(stronger.timing.median / bestBand(stronger),
                  weaker.timing.median / bestBand(weaker) + 1e-3f);
        EXPECT_LE(stronger.timing.sigma2 / bestBand(stronger),
                  weaker.timing.sigma2 / bestBand(weaker) + 1e-3f);
        EXPECT_LE(stronger.horizontalPosition.median, weaker.horizontalPosition.median);
        // Only the product counts, so a stronger opponent may have a lower multiplier with faster
        // shoes: 0.9 x 6 = 5.4 still beats 1.0 x 5.
        EXPECT_GE(stronger.speedMult * shop.GetShoe(stronger.shoeIndex).shoesSpeed + 1e-3f,
                  weaker.speedMult * shop.GetShoe(weaker.shoeIndex).shoesSpeed);
        EXPECT_GE(stronger.racketIndex, weaker.racketIndex);
        EXPECT_GE(stronger.shoeIndex, weaker.shoeIndex);
        // SetLook would wrap a larger index without complaint and repeat an earlier look, so the
        // bound is checked here.
        EXPECT_LT(stronger.look, lookCount);
    }
    const auto bandShare = [&](const PlayerDeffinition::PlayerDef& d) {
        const RacketItem& racket = shop.GetRacket(d.racketIndex);
        const float share = racket.speed.timings.empty() ? 1.0f : racket.speed.timings.front().maxPenalty;
        return d.timing.median / (share * (racket.timingRange.max - racket.timingRange.min));
    };
    // The steps above also accept equal neighbours, so a flat list would pass them. This asks for
    // a real climb: if the first opponent's share is 0.5, the last must be below 0.4.
    EXPECT_LT(bandShare(defs.players.back()), 0.8f * bandShare(defs.players.front()));
    ASSERT_NE(SkillsParams::instance(), nullptr);
}

}  // namespace
