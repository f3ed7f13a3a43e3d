// Owned items, skills, balls packs by rewarded video, and the catalogue's use and buyable queries.
#include <memory>

#include <gtest/gtest.h>

#include "core/ConfigBase.h"
#include "core/Ticks.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/InAppPurchase.h"
#include "shop/PlayerInventory.h"
#include "shop/RewardedVideo.h"
#include "shop/ShopItemsUse.h"
#include "shop/SkillsController.h"
#include "shop/catalogue/ShopItems.h"
#include "storage/Base64.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// Completes or closes the video early, as the test says.
class VideoDouble : public RewardedVideo {
public:
    // Passed straight to the callback inside Show(), so by the time buyProduct() returns the pack
    // has been paid or refused and a test can check the purse at once.
    bool watchToTheEnd = true;
    int shown = 0;
    void Show(std::function<void(bool)> onFinished) override {
        ++shown;
        onFinished(watchToTheEnd);
    }
};

class InventoryTest : public testing_support::TestWorld {
protected:
    // Drops what a test put into static state before the base class takes down its world, so the
    // next test begins without this one's video double, packs or config.
    void TearDown() override {
        RewardedVideo::SetInstance(nullptr);
        InAppPurchase::Unload();
        ConfigBase::Unload();
        TestWorld::TearDown();
    }
    PlayerInventory& Inventory() { return PlayerInventory::instance(); }
    // The live model, so a test can set coins directly; storing them is a separate
    // ProfileTestAccess::Save().
    MyPlayerModel& Profile() { return ProfileTestAccess::Edit(); }
    const ShopItems& Shop() { return ShopItems::instance(); }
};

}  // namespace

TEST_F(InventoryTest, TheFirstItemOfEveryKindIsOwnedAndBoughtOnesAreKept) {
    for (const ShopItem* item : Shop().allItems)
        EXPECT_EQ(Inventory().isOwned(*item), item->index == 0) << item->id;
    const ShopItem& racket = Shop().GetRacket(2);
    Inventory().buyItem(racket);
    // Buying the same racket again must not add a second entry: the list then holds the racket and
    // NoAds, two in all. The first items of each kind count as owned by their index alone and take
    // no entry.
    Inventory().buyItem(racket);
    Inventory().buyItem(PlayerInventory::Item::NoAds);
    EXPECT_EQ(Inventory().owned.model.ownedItems.size(), 2u);
    // From here the answers come from the stored list. Racket 1 stays unowned although racket 2 is
    // owned: unlike skill levels, owning a better item does not bring the lesser ones with it.
    Restart();
    EXPECT_TRUE(Inventory().isOwned(racket));
    EXPECT_TRUE(Inventory().isOwned(PlayerInventory::Item::NoAds));
    EXPECT_FALSE(Inventory().isOwned(PlayerInventory::Item::HardModeItem));
    EXPECT_FALSE(Inventory().isOwned(Shop().GetRacket(1)));
}

TEST_F(InventoryTest, SkillLevelsFollowTheHighestOwnedKey) {
    SkillsController& skills = *SkillsController::instance();
    const int count = static_cast<int>(skills.buyableItems["strength"].size());
    // The test later reads level 3 of the list directly, so a shorter one has to stop it here.
    ASSERT_GE(count, 4);
    EXPECT_EQ(skills.activeIndexForKey("strength", count), 0);
    EXPECT_EQ(skills.nextBuyableItemForKey("strength")->level, 1);

    // The key's number is one below the level it gives: from level 0 the next item is level 1,
    // bought as strength0, and the active index becomes 0 + 1 = 1.
    Inventory().buySkill(*skills.nextBuyableItemForKey("strength"));
    EXPECT_EQ(Inventory().owned.model.ownedItems.size(), 1u);
    EXPECT_TRUE(Inventory().owned.isOwned("strength0"));
    EXPECT_EQ(skills.activeIndexForKey("strength", count), 1);

    // Owning strength2 alone already makes level 3 active.
    Inventory().owned.addToOwned("strength2");
    EXPECT_EQ(skills.activeIndexForKey("strength", count), 3);
    EXPECT_FLOAT_EQ(skills.activeStrength().speed, skills.skills->strength[3].speed);

    // A key beyond the list (another version's data) selects the top level, never past it.
    Inventory().owned.addToOwned("strength" + std::to_string(count - 1));
    EXPECT_TRUE(skills.isMaxLevelReachedForKey("strength", count));
    EXPECT_EQ(skills.nextBuyableItemForKey("strength"), nullptr);
    EXPECT_FLOAT_EQ(skills.activeStrength().speed, skills.skills->strength.back().speed);

    // Strength is at its top by now and offers nothing more, so only the other skills count. With
    // prices of, say, 100 for precission and 80 for stillness, 99 coins still buy stillness; at
    // 120 for stillness they buy nothing. One coin more makes precission affordable in both cases.
    Profile().coins = skills.nextBuyableItemForKey("precission")->price - 1;
    const int stillness = skills.nextBuyableItemForKey("stillness")->price;
    EXPECT_EQ(skills.isAnyItemBuyable(), stillness <= Profile().coins);
    Profile().coins += 1;
    EXPECT_TRUE(skills.isAnyItemBuyable());
}

TEST_F(InventoryTest, ABallsPackPaysOnlyForAVideoWatchedToTheEnd) {
    auto video = std::make_shared<VideoDouble>();
    InAppPurchase& packs = InAppPurchase::instance();
    ASSERT_FALSE(packs.products.empty());
    // A copy, because its amount is still compared after the restart.
    const InAppObject pack = packs.products.front();
    Profile().coins = 0;  // not the newcomer's purse: the wallet then holds what the videos paid
    ProfileTestAccess::Save();

    packs.buyProduct(pack.id);  // no ad service yet
    EXPECT_EQ(Profile().coins, 0);
    // The double is shared with the test, which goes on switching its outcome and reading its
    // counter.
    RewardedVideo::SetInstance(video);
    video->watchToTheEnd = false;
    packs.buyProduct(pack.id);
    EXPECT_EQ(Profile().coins, 0);
    video->watchToTheEnd = true;
    engine::LogCapture log;
    packs.buyProduct(pack.id);
    EXPECT_EQ(Profile().coins, pack.getsBalls);
    EXPECT_TRUE(log.Contains("获得：" + std::to_string(pack.getsBalls)));
    packs.buyProduct("no-such-pack");
    // One showing closed early and one watched to the end. The purchase without an ad service and
    // the one with an unknown id never reach the double.
    EXPECT_EQ(video->shown, 2);
    // The test does not save after the purchase, so finding the coins after a restart proves that
    // buyProduct() stored them itself.
    Restart();
    EXPECT_EQ(Profile().coins, pack.getsBalls);
}

TEST_F(InventoryTest, BadBallsPacksAreLeftOut) {
    engine::LogCapture log;
    // Five entries go in and one comes out. The rejects, among them a negative amount, one of 1e12
    // (beyond a 32-bit integer) and a bare 7 where an object belongs, are logged once each.
    auto packs = InAppPurchase::FromJson(nlohmann::ordered_json::parse(R"({"products": [
        {"name": "a", "id": "ok", "getsBalls": 5}, {"id": "neg", "getsBalls": -5}, {"id": "big", "getsBalls": 1e12},
        {"id": "", "getsBalls": 5}, 7]})"));
    ASSERT_EQ(packs.products.size(), 1u);
    EXPECT_EQ(packs.products[0].id, "ok");
    EXPECT_EQ(log.Count("leaving out"), 4);
}

TEST_F(InventoryTest, UsingAndBuyableItems) {
    const ShopItem& look = Shop().GetLook(2);
    shop_items::useItem(&look);
    // A null item is ignored: the look chosen just before stays in use.
    shop_items::useItem(nullptr);
    EXPECT_EQ(Profile().usedLook, 2);
    EXPECT_TRUE(shop_items::isUsedItem(look));
    EXPECT_FALSE(shop_items::isUsedItem(Shop().GetLook(0)));
    // No court was ever chosen, so the first one counts as used; choosing a look touches only the
    // looks.
    EXPECT_TRUE(shop_items::isUsedItem(Shop().GetCourt(0)));

    int cheapest = INT32_MAX;
    // First items are owned from the start and can't be bought, so they must not set the lowest
    // price.
    for (const ShopItem* item : Shop().allItems)
        if (item->index != 0) cheapest = std::min(cheapest, item->price);
    Profile().coins = cheapest - 1;
    EXPECT_FALSE(shop_items::isAnyItemBuyable(Shop()));
    Profile().coins = cheapest;
    EXPECT_TRUE(shop_items::isAnyItemBuyable(Shop()));
    // Takes every item at or below that price rather than one, since a second item at the same
    // price would still be affordable and spoil the last check.
    for (const ShopItem* item : Shop().allItems)
        if (item->price <= cheapest) Inventory().buyItem(*item);
    EXPECT_FALSE(shop_items::isAnyItemBuyable(Shop()));
}

TEST_F(InventoryTest, MergingOwnedListsKeepsEveryKeyFromEitherDevice) {
    ASSERT_NE(ConfigBase::instance(), nullptr);
    // The flag is set before the world is reset, so that what is created afterwards starts with
    // cloud sync on.
    ConfigBase::instance()->useCloudSync = true;
    engine::World::Reset();
    Inventory().owned.addToOwned("ShoeClub");
    Inventory().owned.addToOwned("NoAds");
    const std::string other = R"({"ownedItems": [{"name": "RacketPro"}, {"name": "NoAds"}]})";
    // Plays the other device: its list lies beside the local file under the added .cloud ending,
    // as Base64 text.
    engine::Files::WriteAtomically(dataDir() / "playerInventory.bytes.cloud",
                                   base64::Encode(Bytes(other.begin(), other.end())));
    Inventory().ResolvePotentialConflictsWithCloudData();
    std::vector<std::string> names;
    for (const auto& item : Inventory().owned.model.ownedItems) names.push_back(item.name);
    // Local keys keep their order and the cloud's unknown ones follow. NoAds is in both lists and
    // appears once, so three names remain out of four.
    EXPECT_EQ(names, (std::vector<std::string>{"ShoeClub", "NoAds", "RacketPro"}));
    Restart();
    EXPECT_TRUE(Inventory().owned.isOwned("RacketPro"));
}
