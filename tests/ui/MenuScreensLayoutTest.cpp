// The shop, settings and rankings screens at the two screen sizes the game is played at: every
// text fits its label, every label stays inside the widget it belongs to, no two buttons overlap,
// and the font draws every character they show.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/SampleAds.h"
#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextField.h"
#include "engine/ui2d/Utf8.h"
#include "engine/ui2d/Widget.h"
#include "match/GameMatchController.h"
#include "match/MatchController.h"
#include "match/SwipeCue.h"
#include "progression/CareerBackend.h"
#include "progression/PlayerSettings.h"
#include "progression/ProfileHooks.h"
#include "social/OnlineRankings.h"
#include "tests/ui/MenuScreensFixture.h"
#include "ui/GameSettingsDialog.h"
#include "ui/NavigationManager.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/RankingsLayer.h"
#include "ui/ShopLayer.h"
#include "ui/UITabController.h"

namespace {

using engine::ui2d::Widget;
using menu_screens_test::MenuScreens;

// Screen rectangle (x0, y0, x1, y1) of a widget, cut to what its scroll view lets show.
glm::vec4 VisibleRect(const Widget& w) {
    const glm::vec4 r = w.screenRect();
    glm::vec4 out{r.x, r.y, r.x + r.z, r.y + r.w};
    const glm::vec4 clip = w.layout().clip;
    if (clip.z > 0.0f) {
        out = {std::max(out.x, clip.x), std::max(out.y, clip.y), std::min(out.z, clip.x + clip.z),
               std::min(out.w, clip.y + clip.w)};
    }
    return out;
}

bool Empty(const glm::vec4& r) {
    return r.z - r.x <= 0.5f || r.w - r.y <= 0.5f;
}

Widget* ParentWidget(const Widget& w) {
    for (engine::Transform* t = w.transform().parent(); t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<Widget>()) return p;
    return nullptr;
}

class MenuScreensLayout : public MenuScreens {
protected:
    // Everything wrong with the shown part of a screen, one line each.
    std::vector<std::string> Problems(engine::GameObject& screen) {
        canvas->LayoutNow();
        std::vector<std::string> problems;
        std::vector<std::pair<std::string, glm::vec4>> buttons;
        for (Widget* w : canvas->widgets()) {
            if (!w->gameObject().activeInHierarchy() || !w->transform().IsChildOf(&screen.transform()))
                continue;
            const std::string& name = w->gameObject().name();
            if (auto* label = dynamic_cast<engine::ui2d::Label*>(w); label && !label->text().empty()) {
                const std::string what = "label " + name + " \"" + label->text() + "\"";
                const glm::vec2 need = label->MeasureText(), room = label->rectSize();
                if (need.x > room.x + 0.5f || need.y > room.y + 0.5f)
                    problems.push_back(what + " does not fit");
                if (Widget* parent = ParentWidget(*label)) {
                    const glm::vec4 a = label->screenRect(), b = parent->screenRect();
                    if (a.x < b.x - 1 || a.y < b.y - 1 || a.x + a.z > b.x + b.z + 1 ||
                        a.y + a.w > b.y + b.w + 1)
                        problems.push_back(what + " runs outside " + parent->gameObject().name());
                }
                for (char32_t c : engine::ui2d::DecodeUtf8(label->text()))
                    if (c != U' ' && !engine::ui2d::Font::HasGlyph(c))
                        problems.push_back(what + " has a glyph the font lacks");
            }
            const bool pressable = w->gameObject().GetComponent<engine::ui2d::Button>() ||
                                   w->gameObject().GetComponent<engine::ui2d::TextField>();
            const glm::vec4 r = VisibleRect(*w);
            if (pressable && !Empty(r)) buttons.push_back({name, r});
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const glm::vec4 &a = buttons[i].second, &b = buttons[j].second;
                const glm::vec4 overlap{std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z),
                                        std::min(a.w, b.w)};
                if (!Empty(overlap))
                    problems.push_back("buttons " + buttons[i].first + " and " + buttons[j].first +
                                       " overlap");
            }
        return problems;
    }
    void Expect(engine::GameObject& screen, const std::string& state) {
        for (const std::string& p : Problems(screen)) ADD_FAILURE() << state << ": " << p;
    }
};

TEST_F(MenuScreensLayout, NoLabelRunsOutAndNoButtonsOverlapAtBothSizes) {
    ASSERT_EQ(engine::ui2d::Font::Initialize(), "");
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        RestartWorld(size);
        // The longest country name, a wallet in the tens of thousands, a full-length name.
        CareerBackend::instance().CreateNewCarrer(9, "一二三四五六七八九十甲乙");
        PlayerSettings::instance().model.coins = 123456;

        Open(&shop->gameObject());
        for (std::size_t i = 0; i < shop->itemTabButtons.size(); ++i) {
            Tap(shop->itemTabButtons[i]->GetComponent<Widget>());
            Frames(60);
            Expect(shop->gameObject(), at + " shop tab " + std::to_string(i));
        }
        Tap(shop->shopTab->GetComponent<Widget>());
        Frames(5);
        Expect(shop->gameObject(), at + " balls tab");
        manager->Pop(false);

        Open(&settings->gameObject());
        Frames(60);
        Expect(settings->gameObject(), at + " settings");
        for (const std::string& typed : {std::string(), std::string("一二三四五六七八九十甲乙丙")}) {
            settings->nameField->SetValue(typed);
            EXPECT_FALSE(settings->message().empty());
            Expect(settings->gameObject(), at + " settings saying " + settings->message());
        }
        // The game settings in both states of each row (the toggle's text changes with it).
        GameSettingsDialog* game = settings->gameSettings;
        for (bool on : {true, false}) {
            MatchController::SetAutomaticReplay(on);
            GameMatchController::SetSplitScreenLayout(on ? GameMatchController::SplitScreenLayout::Desktop
                                                         : GameMatchController::SplitScreenLayout::Tablet);
            swipe_cue::SetMode(on ? swipe_cue::Mode::Newcomer : swipe_cue::Mode::Off);
            sample_ads::Set(on);
            Tap(settings->gameSettingsButton->GetComponent<Widget>());
            ASSERT_EQ(manager->TopLayer(), &game->gameObject());
            Expect(game->gameObject(), at + " game settings " + (on ? "on" : "off"));
            game->Close();
        }
        ConfigBase::Unload();  // the sample-ads row changed the edition
        manager->Pop(false);

        ProfileHooks::instance().hasNetworkConnection = [] { return true; };
        OnlineRankings& ledger = *OnlineRankings::instance();
        ledger.countryPoints(123456);
        Open(&rankings->gameObject());
        Expect(rankings->gameObject(), at + " rankings without lists");
        Rankings& lists = ledger.rankings;
        for (int i = 0; i < 25; ++i) lists.national.push_back({i, 1000000 - i, i});
        lists.prevNational = {{9, 1, 0}, {9, 1, 1}, {9, 1, 2}};
        lists.byCountry = {{9, "一二三四五六七八九十甲乙", 999999, "a"}};
        lists.prevByCountry = {{9, "一二三四五六七八九十甲乙", 1, "b"}};
        lists.nationalEnd = lists.playerEnd = 1;
        ledger.onSuccess.Raise(ledger);
        Frames(3);
        Expect(rankings->gameObject(), at + " country rankings");
        ledger.countryPoints(123456);
        rankings->OnButton();
        ledger.onSuccess.Raise(ledger);
        Frames(3);
        Expect(rankings->gameObject(), at + " country points added");
        Tap(rankings->myRank->GetComponent<Widget>());
        Frames(3);
        Expect(rankings->gameObject(), at + " player rankings");
        ProfileHooks::instance().hasNetworkConnection = [] { return false; };
    }
}

}  // namespace
