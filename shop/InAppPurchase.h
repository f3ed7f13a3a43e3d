#pragma once
// Balls packs earned by watching a rewarded video, from the data asset "InAppPurchase_d1".
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct InAppObject {
    std::string name;
    std::string id;
    int getsBalls = 0;
};

class InAppPurchase {
public:
    std::vector<InAppObject> products;

    // Loaded on first use; a missing asset leaves no packs.
    static InAppPurchase& instance();
    static void Unload();
    // Packs with bad fields (or no balls) are logged and left out.
    static InAppPurchase FromJson(const nlohmann::ordered_json& j);

    const InAppObject* productForId(const std::string& id) const;
    // Plays a rewarded video for the pack; its balls are added only when the video was watched to
    // the end. An unknown pack, or no ad service, does nothing.
    void buyProduct(const std::string& id);
};
