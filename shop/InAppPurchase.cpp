/*
 * Turns the balls pack asset into a list and pays out a pack after its video. The list is loaded
 * once and shared until Unload drops it, after which the next instance() call loads it again.
 * FromJson lets in only packs with a non-empty id and a positive amount. The reward itself goes to
 * PlayerSettings, which adds it to the wallet and saves.
 */
#include "shop/InAppPurchase.h"

#include <memory>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "players/data/DataJson.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/RewardedVideo.h"

namespace {
std::unique_ptr<InAppPurchase>& PurchaseSlot() {
    static std::unique_ptr<InAppPurchase> slot;
    return slot;
}
}  // namespace

InAppPurchase& InAppPurchase::instance() {
    auto& slot = PurchaseSlot();
    if (!slot) {
        auto json = engine::Resources::LoadJson("InAppPurchase_d1");
        if (!json) engine::Log::Error("[shop] The balls packs \"InAppPurchase_d1\" are missing");
        slot = std::make_unique<InAppPurchase>(json ? FromJson(*json) : InAppPurchase{});
    }
    return *slot;
}

// References from instance() and pointers from productForId() dangle after this; fetch them anew.
void InAppPurchase::Unload() {
    PurchaseSlot().reset();
}

InAppPurchase InAppPurchase::FromJson(const nlohmann::ordered_json& j) {
    InAppPurchase packs;
    auto it = j.is_object() ? j.find("products") : j.end();
    if (!j.is_object() || it == j.end() || !it->is_array()) {
        engine::Log::Error("[shop] InAppPurchase: expected an object with a \"products\" list");
        return packs;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        // Each entry has its own try, so a bad one is logged and the remaining packs still load.
        try {
            if (!entry.is_object()) throw std::invalid_argument("not an object");
            InAppObject pack;
            data_json::ReadString(entry, "name", pack.name);
            data_json::ReadString(entry, "id", pack.id);
            auto balls = entry.find("getsBalls");
            if (balls == entry.end() || !balls->is_number_integer())
                throw std::invalid_argument("getsBalls is not a whole number");
            // An amount that gives no 32-bit value becomes 0, and the next check turns it away
            // together with zero and negative amounts.
            long long amount = engine::json::ToInt32(*balls).value_or(0);
            if (amount <= 0) throw std::invalid_argument("getsBalls is out of range");
            pack.getsBalls = static_cast<int>(amount);
            if (pack.id.empty()) throw std::invalid_argument("id is empty");
            packs.products.push_back(std::move(pack));
        } catch (const std::exception& e) {
            engine::Log::Error("[shop] InAppPurchase: leaving out products[" + std::to_string(i) +
                               "]: " + e.what());
        }
    }
    return packs;
}

// Loading does not look for duplicate ids; the first match in list order wins. The pointer aims
// into products, so it holds only while that list is unchanged.
const InAppObject* InAppPurchase::productForId(const std::string& id) const {
    for (const auto& pack : products)
        if (pack.id == id) return &pack;
    return nullptr;
}

void InAppPurchase::buyProduct(const std::string& id) {
    const InAppObject* pack = productForId(id);
    if (!pack) {
        engine::Log::Warning("[shop] No balls pack " + id);
        return;
    }
    RewardedVideo* video = RewardedVideo::instance();
    if (!video) {
        engine::Log::Warning("[shop] No rewarded video service; the pack " + id + " is not offered");
        return;
    }
    // Copied: the callback may come after the catalogue was reloaded.
    const int amount = pack->getsBalls;
    video->Show([amount](bool completed) {
        if (!completed) return;
        PlayerSettings::instance().Earn(amount);
        engine::Log::Info("获得：" + std::to_string(amount));
    });
}
