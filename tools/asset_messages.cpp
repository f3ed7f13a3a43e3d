// Writes the data assets' player-facing words as a gettext template (a .pot), each with its
// asset's resource name as its context, exactly as the game looks them up: the loaders read the
// assets and the words come from the same shownName() the screens call. With xgettext's template
// of the code's texts this is the whole table a translation must cover (po/CheckCatalogue.cmake).
//
//   asset_messages DATA_ROOT [DATA_ROOT...] > assets.pot
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Text.h"
#include "players/data/GameConstants.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerGameMode.h"
#include "shop/catalogue/ShopItems.h"

namespace {

// A PO string: quoted, with the escapes the format knows.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

class Template {
public:
    void Add(const engine::Text& message, const std::string& where) {
        if (message.kind() != engine::Text::Kind::Message || message.id().empty()) return;
        const std::pair<std::string, std::string> key{message.context(), message.id()};
        if (!seen_.insert(key).second) return;
        std::cout << "#: " << where << "\n"
                  << "msgctxt " << Quoted(key.first) << "\n"
                  << "msgid " << Quoted(key.second) << "\n"
                  << "msgstr \"\"\n\n";
    }

private:
    std::set<std::pair<std::string, std::string>> seen_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: asset_messages DATA_ROOT [DATA_ROOT...]\n";
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    std::vector<std::filesystem::path> roots(argv + 1, argv + argc);
    engine::Paths::OverrideDataRoots(roots);

    std::cout << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    Template pot;
    const GameConstants* constants = GameConstants::Instance();
    const ConfigBase* config = ConfigBase::instance();
    CareerGameMode* ladder = CareerGameMode::instance();
    if (!constants || !config || !ladder || PlayerDeffinition::instance().players.empty()) {
        std::cerr << "asset_messages: the data assets are missing from the given roots\n";
        return 1;
    }
    for (const GameConstants::Country& country : constants->Countries())
        pot.Add(country.shownName(), "GameConstants_d1");
    for (const PlayerDeffinition::PlayerDef& def : PlayerDeffinition::instance().players)
        pot.Add(PlayerDeffinition::ShownName(def.name), "Players.json");
    for (const ShopItem* item : ShopItems::instance().allItems)
        pot.Add(item->shownName(), "ShopItems_d1.json");
    for (const CareerGroup& group : ladder->groups) {
        pot.Add(group.shownName(), "PlayerCareer_d1.json");
        for (const CareerPrize& prize : group.prizes)
            pot.Add(CareerGroup::PrizeName(prize), "PlayerCareer_d1.json");
    }
    if (!config->promotionMessage.empty()) pot.Add(config->shownPromotionMessage(), "Config_d1.json");
    return 0;
}
