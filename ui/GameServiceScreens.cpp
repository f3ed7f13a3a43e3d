#include "ui/GameServiceScreens.h"

#include "core/RVFormat.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "progression/AchivementsController.h"
#include "progression/CareerBackend.h"
#include "progression/profile/PlayerSettings.h"
#include "social/RVSocialGamingDesktop.h"
#include "social/Social.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::Anchor;
using engine::ui2d::Label;

namespace {
RVSocialGamingDesktop* DesktopService() {
    return dynamic_cast<RVSocialGamingDesktop*>(&RVSocialGaming::instance());
}

Label* ServiceRow(engine::Component* parent, const engine::Text& text, float y, float size,
                  glm::vec4 colour) {
    Label* label = Label::Create(parent, text, size, {0.0f, y});
    label->size = {900.0f, size * 1.5f};
    label->shrinkToFit = true;
    label->color = colour;
    return label;
}
}  // namespace

GameServiceScreen* GameServiceScreen::Open(Kind kind) {
    if (engine::GameObject* old = engine::GameObject::Find(kObjectName)) engine::GameObject::Destroy(old);
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    auto* canvas = object->AddComponent<engine::ui2d::Canvas>();
    canvas->sortOrder = 600;
    auto* screen = object->AddComponent<GameServiceScreen>();
    screen->kind = kind;
    auto* shade = UITools::MakePanel(canvas, "GameServiceShade", {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
    shade->SetAnchor(Anchor::Stretch);
    shade->raycastTarget = true;
    auto* card = UITools::MakePanel(shade, "GameServiceCard", {1000.0f, 600.0f}, {0.14f, 0.2f, 0.32f, 1.0f});
    screen->header = ServiceRow(card, kind == Kind::Leaderboard ? engine::tr("排行榜") : engine::tr("成就"),
                                250.0f, 48.0f, {1.0f, 0.85f, 0.3f, 1.0f});
    UITools::MakeTextButton(card, "GameServiceClose", engine::tr("关闭"), {220.0f, 70.0f}, 30.0f,
                            {0.0f, -250.0f}, [screen] { screen->Close(); });
    return screen;
}

GameServiceScreen* GameServiceScreen::ShowLeaderboard(const std::string& leaderboardId) {
    GameServiceScreen* screen = Open(Kind::Leaderboard);
    auto* card = screen->header->transform().parent()->gameObject().GetComponent<engine::ui2d::Panel>();
    RVSocialGamingDesktop* service = DesktopService();
    const std::int64_t best = service ? service->bestScore(leaderboardId) : 0;
    const std::int64_t profile = PlayerSettings::instance().Model().score;
    const glm::vec4 white(1.0f), soft(0.75f, 0.8f, 0.9f, 1.0f);
    auto columns = [card](const engine::Text& a, const engine::Text& b, const engine::Text& c, float y,
                          float size, glm::vec4 colour) {
        const float xs[] = {-330.0f, 0.0f, 330.0f};
        const engine::Text* texts[] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            Label* label = Label::Create(card, *texts[i], size, {xs[i], y});
            label->size = {300.0f, size * 1.5f};
            label->color = colour;
            label->shrinkToFit = true;
        }
    };
    columns(engine::tr("名次"), engine::tr("玩家"), engine::tr("经验"), 160.0f, 30.0f, soft);
    if (service && service->isSignedIn()) {
        columns(
            engine::Text::Verbatim("1"),
            engine::tr("{1}（{2}）").arg(CareerBackend::instance().ShownName()).arg(service->shownAccount()),
            engine::Text::Verbatim(std::to_string(std::max(best, profile))), 100.0f, 34.0f, white);
    } else {
        ServiceRow(card, engine::tr("尚未登录：登录后会记录你的最好成绩。"), 100.0f, 30.0f, white);
        ServiceRow(card, engine::tr("你现在的经验：{1}").arg(profile), 50.0f, 30.0f, white);
        UITools::MakeTextButton(card, "GameServiceSignIn", engine::tr("登录"), {220.0f, 70.0f}, 30.0f,
                                {0.0f, -60.0f}, [] {
                                    Social* social = Social::instance();
                                    if (social) social->showLeaderboardAfterSignIn = true;
                                    RVSocialGaming::instance().signIn();
                                });
    }
    ServiceRow(card, engine::tr("桌面版的排行榜只记录这台电脑上的成绩。"), -150.0f, 24.0f, soft);
    return screen;
}

GameServiceScreen* GameServiceScreen::ShowAchievements() {
    GameServiceScreen* screen = Open(Kind::Achievements);
    auto* card = screen->header->transform().parent()->gameObject().GetComponent<engine::ui2d::Panel>();
    RVSocialGamingDesktop* service = DesktopService();
    float y = 170.0f;
    for (const auto& a : AchivementsController::instance().achivements) {
        const bool unlocked = service && service->isUnlocked(a->achivementId());
        ServiceRow(card,
                   (unlocked ? engine::tr("✔ {1} — {2}") : engine::tr("· {1} — {2}"))
                       .arg(a->name)
                       .arg(a->description),
                   y, 24.0f,
                   unlocked ? glm::vec4(0.6f, 1.0f, 0.6f, 1.0f) : glm::vec4(0.8f, 0.8f, 0.85f, 1.0f));
        y -= 38.0f;
    }
    return screen;
}

void GameServiceScreen::Close() {
    engine::GameObject::Destroy(&gameObject());
}

void GameServiceScreen::Update() {
    if (engine::Input::backKeyDown()) Close();
}
