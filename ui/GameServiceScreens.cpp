/*
 * Builds a card over the current scene and fills it with either a leaderboard or a list of
 * achievements. Both public Show functions go through Open, which replaces an earlier screen and
 * makes the shade, the card, the header and the close button. The achievements are written once.
 * The leaderboard is drawn from the state of the desktop service, and Update draws it again when
 * the service's change counter differs from the one last drawn.
 */
#include "ui/GameServiceScreens.h"

#include <algorithm>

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
// The cast yields null when the running service is of another class, so each caller tests the
// result before using it.
RVSocialGamingDesktop* DesktopService() {
    return dynamic_cast<RVSocialGamingDesktop*>(&RVSocialGaming::instance());
}

// The box is one and a half times the text size in height, so size 30 gets 45 units, and text
// wider than 900 shrinks. The label is returned so that a caller can keep it or set its text
// later.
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
    // An earlier screen of either kind is found by its name and destroyed, so opening twice does
    // not stack two cards.
    if (engine::GameObject* old = engine::GameObject::Find(kObjectName)) engine::GameObject::Destroy(old);
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    auto* canvas = object->AddComponent<engine::ui2d::Canvas>();
    canvas->sortOrder = 600;
    auto* screen = object->AddComponent<GameServiceScreen>();
    screen->kind = kind;
    auto* shade = UITools::MakePanel(canvas, "GameServiceShade", {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
    shade->SetAnchor(Anchor::Stretch);
    // The shade is stretched over the canvas and takes raycasts, so a click beside the card lands
    // on it and not on what lies behind.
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
    screen->leaderboardId_ = leaderboardId;
    // The card is not stored anywhere. It is reached as the header's parent, here and in the other
    // two fill functions, so the header must remain a direct child of the card.
    auto* card = screen->header->transform().parent()->gameObject().GetComponent<engine::ui2d::Panel>();
    // Made empty before FillLeaderboard runs, because that writes the footer's text without
    // checking the pointer.
    screen->footer = ServiceRow(card, "", -190.0f, 24.0f, {0.75f, 0.8f, 0.9f, 1.0f});
    RVSocialGamingDesktop* service = DesktopService();
    if (service && service->isSignedIn()) {
        // Asked for before the first fill below, so that the fill already shows the state the
        // request has put the service in.
        service->RequestLeaderboard();
    } else {
        const std::int64_t profile = PlayerSettings::instance().Model().score;
        ServiceRow(card, engine::tr("尚未登录：登录后会记录你的最好成绩。"), 100.0f, 30.0f, glm::vec4(1.0f));
        ServiceRow(card, engine::tr("你现在的经验：{1}").arg(profile), 50.0f, 30.0f, glm::vec4(1.0f));
        UITools::MakeTextButton(card, "GameServiceSignIn", engine::tr("登录"), {220.0f, 70.0f}, 30.0f,
                                {0.0f, -60.0f}, [] {
                                    Social* social = Social::instance();
                                    // Set before signIn() so that the flag already stands if
                                    // signing in finishes within the call.
                                    if (social) social->showLeaderboardAfterSignIn = true;
                                    RVSocialGaming::instance().signIn();
                                });
    }
    screen->FillLeaderboard();
    return screen;
}

// The rows as the service stands: the server's list while it has one, else this computer's best.
void GameServiceScreen::FillLeaderboard() {
    RVSocialGamingDesktop* service = DesktopService();
    // Signed out, the rows written by ShowLeaderboard stay as they are. shownChanges_ is left
    // alone too, so a later call can still draw the board.
    if (!service || !service->isSignedIn()) return;
    shownChanges_ = service->boardChanges();
    auto* card = header->transform().parent()->gameObject().GetComponent<engine::ui2d::Panel>();
    // All the table's labels are children of this one panel, so destroying it clears them
    // together. The footer hangs on the card instead and survives, which is why its text is
    // changed rather than made anew.
    if (rows) engine::GameObject::Destroy(&rows->gameObject());
    rows = UITools::MakePanel(card, "GameServiceRows", {960.0f, 380.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    rows->SetPosition({0.0f, -10.0f});
    const glm::vec4 white(1.0f), soft(0.75f, 0.8f, 0.9f, 1.0f), mine(1.0f, 0.85f, 0.3f, 1.0f);
    // Creates its labels under the current rows panel, so it may be called only after rows has
    // been replaced above.
    auto columns = [this](const engine::Text& a, const engine::Text& b, const engine::Text& c, float y,
                          float size, glm::vec4 colour) {
        const float xs[] = {-330.0f, 0.0f, 330.0f};
        const engine::Text* texts[] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            Label* label = Label::Create(rows, *texts[i], size, {xs[i], y});
            label->size = {300.0f, size * 1.5f};
            label->color = colour;
            // Names run up to twelve characters.
            label->shrinkToFit = true;
        }
    };
    columns(engine::tr("名次"), engine::tr("玩家"), engine::tr("经验"), 165.0f, 30.0f, soft);
    using State = RVSocialGamingDesktop::BoardState;
    switch (service->boardState()) {
        case State::Loading:
        case State::None:
            ServiceRow(rows, "", 100.0f, 30.0f, white)->SetText(engine::tr(kLoading));
            UITools::ChangeText(footer, "");
            return;
        case State::Failed: {
            // Takes the better of the service's stored best for this board and the profile's
            // score: with 1200 and 1500 it shows 1500. Both sides are made 64-bit because std::max
            // needs a single type.
            const std::int64_t best = std::max(service->bestScore(leaderboardId_),
                                               std::int64_t{PlayerSettings::instance().Model().score});
            columns("1", CareerBackend::instance().ShownName(), std::to_string(best), 115.0f, 34.0f, white);
            UITools::ChangeText(footer, engine::tr(kOffline));
            return;
        }
        case State::Loaded:
            break;
    }
    // Eight rows fit the card; this player's own place follows when it is further down.
    constexpr std::size_t kShown = 7;
    // Moves down 42 for each row drawn. Seven rows end at 120 - 7 * 42 = -174, which puts the
    // player's own extra row at -184. With three rows it would come at -16.
    float y = 120.0f;
    bool meShown = false;
    const auto& board = service->board();
    for (std::size_t i = 0; i < board.size() && i < kShown; ++i, y -= 42.0f) {
        const auto& e = board[i];
        // Counts only rows that are really drawn. A player listed beyond the seventh entry leaves
        // this false and gets the extra row below.
        meShown = meShown || e.me;
        // Names are what players typed, so they are passed verbatim and not as text to translate.
        columns(std::to_string(e.rank), engine::Text::Verbatim(e.name), std::to_string(e.score), y, 30.0f,
                e.me ? mine : white);
    }
    // The loop has not run in this case, so y is still 120 and the message takes the place of the
    // first row.
    if (board.empty()) ServiceRow(rows, "", y, 30.0f, white)->SetText(engine::tr(kEmpty));
    if (auto place = service->myPlace(); place && !meShown)
        columns(std::to_string(place->first), CareerBackend::instance().ShownName(),
                std::to_string(place->second), y - 10.0f, 30.0f, mine);
    UITools::ChangeText(footer, engine::tr(kFromServer));
}

GameServiceScreen* GameServiceScreen::ShowAchievements() {
    GameServiceScreen* screen = Open(Kind::Achievements);
    auto* card = screen->header->transform().parent()->gameObject().GetComponent<engine::ui2d::Panel>();
    RVSocialGamingDesktop* service = DesktopService();
    float y = 170.0f;
    for (const auto& a : AchivementsController::instance().achivements) {
        // Without a desktop service every achievement is listed as locked.
        const bool unlocked = service && service->isUnlocked(a->achivementId());
        ServiceRow(card,
                   (unlocked ? engine::tr("✔ {1} — {2}") : engine::tr("· {1} — {2}"))
                       .arg(a->name)
                       .arg(a->description),
                   y, 24.0f,
                   unlocked ? glm::vec4(0.6f, 1.0f, 0.6f, 1.0f) : glm::vec4(0.8f, 0.8f, 0.85f, 1.0f));
        // Row n, counted from 0, lies at 170 - 38n, so the tenth is at -172. The list has no
        // paging, and the close button is centred at -250.
        y -= 38.0f;
    }
    return screen;
}

void GameServiceScreen::Close() {
    // Takes the canvas, the card and this component with it, so nothing here should be used after
    // the call.
    engine::GameObject::Destroy(&gameObject());
}

void GameServiceScreen::Update() {
    // Returns at once, because the object that the rest of the method works on has just been given
    // up for destruction.
    if (engine::Input::backKeyDown()) return Close();
    if (kind != Kind::Leaderboard) return;
    // Compares for difference, not for greater. The counter starts at -1 here, and a signed-in
    // fill records the current value, so each change leads to one rebuild and not one per frame.
    if (RVSocialGamingDesktop* service = DesktopService();
        service && service->boardChanges() != shownChanges_)
        FillLeaderboard();
}
