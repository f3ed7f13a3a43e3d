// The catalogue: lookups by any integer, ids, stat bars, and loading that never leaves a kind empty.
#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "players/data/CharacterLook.h"
#include "players/data/PlayerDeffinition.h"
#include "shop/catalogue/ShopItems.h"
#include "tests/players_data/DataFixture.h"

namespace {

using Json = nlohmann::ordered_json;

class ShopItemsTest : public DataFixture {
protected:
    // Unloads the data sets these tests reach through instance(), so that the next access loads
    // them again instead of answering with what an earlier test left.
    void Forget() override {
        ShopItems::Unload();
        PlayerDeffinition::Unload();
        CharacterLook::Unload();
    }
};

// Smash bands with mean timings t give the racket's speed Σ 1/t².
Json Racket(const char* name, const char* id, float meanTiming, float firstMaxPenalty) {
    // Equal minimum and maximum timings make the mean exact. The second band is the same for every
    // racket and adds 1/0.5² = 4, so a mean of 0.5 gives 4 + 4 = 8, 0.25 gives 16 + 4 = 20 and 0.4
    // gives 6.25 + 4 = 10.25.
    Json bands = Json::array();
    bands.push_back({{"maxPenalty", firstMaxPenalty}, {"minTiming", meanTiming}, {"maxTiming", meanTiming}});
    bands.push_back({{"maxPenalty", 1.0}, {"minTiming", 0.5}, {"maxTiming", 0.5}});
    Json r = {{"name", name}, {"price", 100}, {"smashSpeed", {{"timings", bands}}}};
    // A null id leaves the field out of the JSON altogether.
    if (id) r["id"] = id;
    return r;
}

// Three rackets, two shoes, one court and two looks: differing lengths, so that wrapping an index
// by the wrong list's size would show. Carbon is best in both racket stats and Fast in both shoe
// stats; Slow names no stroke range and so relies on the default.
std::unique_ptr<ShopItems> Catalogue() {
    Json j = {
        {"rackets",
         Json::array({Racket("Wood", nullptr, 0.5f, 0.1f), Racket("Carbon", "carbon-x", 0.25f, 0.3f),
                      Racket("Steel", "", 0.4f, 0.2f)})},
        {"shoes", Json::array({{{"name", "Slow"}, {"shoesSpeed", 10}, {"shoesMinSpeed", 6}},
                               {{"name", "Fast"},
                                {"shoesSpeed", 16},
                                {"shoesMinSpeed", 12},
                                {"shotsToMinSpeed", {{"min", 6}, {"max", 14}}}}})},
        {"courts", Json::array({{{"name", "Green"}, {"textureName", "court0"}}})},
        {"looks", Json::array({{{"name", "Red"}, {"lookIndex", 0}}, {{"name", "Blue"}, {"lookIndex", 1}}})}};
    return ShopItems::FromJson(j);
}

TEST_F(ShopItemsTest, AnyIntegerSelectsAnEntryByItsMagnitudeModuloTheList) {
    auto shop = Catalogue();
    struct Case {
        int i;
        const char* name;
    };
    // With three rackets, -4 has magnitude 4 and 4 mod 3 = 1, Carbon. INT_MIN is the hard case:
    // its magnitude 2147483648 does not fit an int, so a plain negation would overflow; mod 3 it
    // leaves 2, Steel. INT_MAX leaves 1, Carbon.
    for (Case c : {Case{0, "Wood"}, Case{-1, "Carbon"}, Case{3, "Wood"}, Case{-4, "Carbon"}, Case{5, "Steel"},
                   Case{INT_MIN, "Steel"}, Case{INT_MAX, "Carbon"}})
        EXPECT_EQ(shop->GetRacket(c.i).name, c.name) << c.i;
    EXPECT_EQ(shop->GetShoe(-1).name, "Fast");
    EXPECT_EQ(shop->GetCourt(7).name, "Green");
    EXPECT_EQ(shop->GetLook(-3).name, "Blue");
}

TEST_F(ShopItemsTest, ItemsGetTheirKindsPositionAndAnIdFromTheirName) {
    auto shop = Catalogue();
    // Without an id of its own an item is named by a prefix for its kind plus its name, so Wood
    // becomes RacketWood, while a given id such as carbon-x is kept as it is. For looks the prefix
    // is Clothes, not Look.
    EXPECT_EQ(shop->rackets[0].id, "RacketWood");
    EXPECT_EQ(shop->rackets[1].id, "carbon-x");
    EXPECT_EQ(shop->rackets[2].id, "RacketSteel");
    EXPECT_EQ(shop->shoes[1].id, "ShoeFast");
    EXPECT_EQ(shop->courts[0].id, "CourtGreen");
    EXPECT_EQ(shop->looks[1].id, "ClothesBlue");
    // The index counts within the kind, not through allItems, where this racket stands fifth.
    EXPECT_EQ(shop->rackets[2].index, 2);
    EXPECT_EQ(shop->looks[1].index, 1);
    EXPECT_EQ(shop->rackets[1].type, ItemType::Racket);

    // Shoes, then rackets, courts and looks.
    ASSERT_EQ(shop->allItems.size(), 8u);
    const ItemType order[] = {ItemType::Shoe,   ItemType::Shoe,  ItemType::Racket,  ItemType::Racket,
                              ItemType::Racket, ItemType::Court, ItemType::Clothes, ItemType::Clothes};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(shop->allItems[i]->type, order[i]) << i;
}

TEST_F(ShopItemsTest, TheBestItemOfAKindFillsItsBar) {
    auto shop = Catalogue();
    ItemStatBars bars;
    shop->GetRacket(1).PrepareVisualisation(
        bars);  // fastest smashes (1/0.25² + 1/0.5²) and widest first band
    EXPECT_EQ(bars.bar1.label.str(), "力量");
    EXPECT_FLOAT_EQ(bars.bar1.fill, 1.0f);
    EXPECT_EQ(bars.bar2.label.str(), "控制");
    EXPECT_FLOAT_EQ(bars.bar2.fill, 1.0f);
    shop->GetRacket(0).PrepareVisualisation(bars);
    // A bar is the item's own value over the best in its kind: Wood's 8 over Carbon's 20 fills
    // 0.4. The control bar does the same with the first band's largest penalty, here about a
    // third.
    EXPECT_FLOAT_EQ(bars.bar1.fill, (4.0f + 4.0f) / (16.0f + 4.0f));
    EXPECT_FLOAT_EQ(bars.bar2.fill, 0.1f / 0.3f);

    shop->GetShoe(0).PrepareVisualisation(bars);
    EXPECT_EQ(bars.bar1.label.str(), "速度");
    EXPECT_FLOAT_EQ(bars.bar1.fill, 10.0f / 16.0f);
    EXPECT_EQ(bars.bar2.label.str(), "耐力");
    // Stamina is the middle of the stroke range plus the minimum speed: Slow has (3 + 10) / 2 + 6
    // = 12.5, Fast has (6 + 14) / 2 + 12 = 22, which fills about 0.57.
    EXPECT_FLOAT_EQ(bars.bar2.fill, (6.5f + 6.0f) / (10.0f + 12.0f));  // default 3..10 strokes

    // The same bars object is reused, so a kind without stats has to hide what the shoe left
    // visible.
    shop->GetCourt(0).PrepareVisualisation(bars);
    EXPECT_FALSE(bars.bar1.visible);
    EXPECT_FALSE(bars.bar2.visible);
    shop->GetLook(0).PrepareVisualisation(bars);
    EXPECT_FALSE(bars.bar1.visible);

    // A later catalogue measures against its own rackets only.
    auto slow = ShopItems::FromJson({{"rackets", Json::array({Racket("Only", nullptr, 0.5f, 0.1f)})}});
    slow->GetRacket(0).PrepareVisualisation(bars);
    EXPECT_FLOAT_EQ(bars.bar1.fill, 1.0f);
}

TEST_F(ShopItemsTest, BadItemsAreLeftOutAndAnEmptyKindGetsAPlainFreeItem) {
    engine::LogCapture log;
    // Each entry breaks one rule: a range whose minimum exceeds its maximum, bands that are text,
    // a speed of zero, a numeric name, a texture name that is a path, and a whole kind that is not
    // a list. Good alone passes.
    Json j = {{"rackets", Json::array({{{"name", "Upside"}, {"timingRange", {{"min", 0.2}, {"max", 0.1}}}},
                                       {{"name", "Bands"}, {"speed", {{"timings", "fast"}}}},
                                       {{"name", "Good"}, {"price", 5}}})},
              {"shoes", Json::array({{{"name", "Glue"}, {"shoesSpeed", 0}}, {{"name", 3}}})},
              {"courts", Json::array({{{"name", "Escape"}, {"textureName", "../../etc/passwd"}}})},
              {"looks", "none"}};
    auto shop = ShopItems::FromJson(j);
    ASSERT_EQ(shop->rackets.size(), 1u);
    EXPECT_EQ(shop->GetRacket(-7).name, "Good");
    // Both shoes were refused, so the one left is the free stand-by. It keeps the list non-empty,
    // and the lookup's modulo never divides by zero.
    ASSERT_EQ(shop->shoes.size(), 1u);
    EXPECT_EQ(shop->GetShoe(3).price, 0);
    EXPECT_EQ(shop->GetCourt(1).price, 0);
    EXPECT_EQ(shop->GetLook(1).price, 0);
    // A message names the list and the entry's position in the JSON, and the field where one is at
    // fault, which lets an author find the entry.
    for (const char* line : {"rackets[0]: timingRange", "rackets[1]", "shoes[0]: shoesSpeed",
                             "shoes[1]: name", "courts[0]: textureName", "'looks' is not a list", "no looks"})
        EXPECT_TRUE(log.Contains(line)) << line;

    UseOnlyPrivateAssets();  // no asset at all: every kind still answers
    EXPECT_EQ(ShopItems::instance().GetRacket(3).price, 0);
    EXPECT_TRUE(log.Contains("ShopItems_d1 is missing"));
}

TEST_F(ShopItemsTest, ShippedCatalogueIsGradedAndMatchesTheOtherData) {
    const ShopItems& shop = ShopItems::instance();
    // The assertion on the size returns from this lambda only, so a short list is reported and the
    // kinds after it are still checked. Prices must rise strictly from a free first item; equal
    // neighbours fail.
    auto graded = [](const auto& items, const char* kind) {
        SCOPED_TRACE(kind);
        ASSERT_GE(items.size(), 4u);
        EXPECT_EQ(items[0].price, 0);
        for (std::size_t i = 1; i < items.size(); ++i) EXPECT_GT(items[i].price, items[i - 1].price);
    };
    graded(shop.rackets, "rackets");
    graded(shop.shoes, "shoes");
    graded(shop.courts, "courts");
    graded(shop.looks, "looks");
    for (std::size_t i = 1; i < shop.rackets.size(); ++i) {
        EXPECT_GT(shop.rackets[i].VisualSpeed(), shop.rackets[i - 1].VisualSpeed());
        EXPECT_GT(shop.rackets[i].VisualControl(), shop.rackets[i - 1].VisualControl());
        // Neighbouring rackets may share this lower bound, unlike speed and control, which have to
        // rise with each step.
        EXPECT_GE(shop.rackets[i].dropZ.min, shop.rackets[i - 1].dropZ.min);
    }
    for (std::size_t i = 1; i < shop.shoes.size(); ++i) {
        EXPECT_GT(shop.shoes[i].shoesSpeed, shop.shoes[i - 1].shoesSpeed);
        EXPECT_GT(shop.shoes[i].VisualStamina(), shop.shoes[i - 1].VisualStamina());
    }
    for (std::size_t i = 0; i < shop.courts.size() && i < 4; ++i)
        EXPECT_EQ(shop.courts[i].textureName, "court" + std::to_string(i));
    const auto& human = CharacterLook::instance().humancharacters;
    for (const auto& look : shop.looks) {
        // The cast turns a negative index into a huge one, so this single comparison covers both
        // ends. It is an assertion because the next line indexes with the value.
        ASSERT_LT(static_cast<std::size_t>(look.lookIndex), human.size()) << look.name;
        EXPECT_EQ(human[static_cast<std::size_t>(look.lookIndex)].bodyTexture.rfind("body", 0), 0u);
    }
    for (const auto& def : PlayerDeffinition::instance().players) {
        // Lookups wrap any integer, so an index past the list would quietly give a player some
        // other racket; only a check on the data can reveal it.
        EXPECT_LT(def.racketIndex, static_cast<int>(shop.rackets.size())) << def.name;
        EXPECT_LT(def.shoeIndex, static_cast<int>(shop.shoes.size())) << def.name;
    }
}

}  // namespace
