/*
 * Shows the matchmaking done by a MultiplayerLobby and ties its session to the screen being
 * switched on and off. Open() finds or builds the screen and FindMatch() pushes it; once enabled,
 * OnEnable() starts the session. Update() passes each frame on to the lobby and copies its status,
 * the ratings and the round trip into the labels. OnDisable() stops the session unless an opponent
 * was found, since the match goes on over the same RVNetwork instance.
 */
#include "net/MultiplayerLobbyLayer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/Tween.h"
#include "engine/ui2d/Widget.h"
#include "net/OnlineTexts.h"
#include "net/RVNetworkRoom.h"
#include "players/data/GameConstants.h"
#include "progression/CareerBackend.h"
#include "progression/profile/PlayerSettings.h"
#include "social/account/Account.h"
#include "ui/MenuWidgets.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace {
const glm::vec4 kGood{0.35f, 0.85f, 0.35f, 1.0f};
const glm::vec4 kFair{0.95f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kPoor{0.95f, 0.3f, 0.25f, 1.0f};
}  // namespace

// A limit belongs to the slower band: exactly 100 ms is Fair and exactly 200 ms is Poor. A
// negative figure stands for no measurement.
PingQuality PingQualityFor(float ms) {
    if (ms < 0.0f) return PingQuality::Unknown;
    if (ms < 100.0f) return PingQuality::Good;
    if (ms < 200.0f) return PingQuality::Fair;
    return PingQuality::Poor;
}

// Unknown gets the poor colour too, which does not show because Update() leaves the label blank
// then.
glm::vec4 PingColour(PingQuality q) {
    return q == PingQuality::Good ? kGood : q == PingQuality::Fair ? kFair : kPoor;
}

MultiplayerLobbyLayer* MultiplayerLobbyLayer::Build(engine::Component* canvas) {
    menu_widgets::Layer layer =
        menu_widgets::MakeLayer(canvas, "MultiplayerLobbyLayer", engine::tr("在线对战"), true);
    // Switched off before the screen is added: enabling it starts the room service.
    layer.root->gameObject().SetActive(false);
    // The labels and flags are assigned only after the component exists, so the object has to stay
    // inactive until they are; an earlier OnEnable() would find nothing to fill.
    auto* screen = layer.root->gameObject().AddComponent<MultiplayerLobbyLayer>();
    using menu_widgets::MakeLabel;
    screen->myFlag = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(layer.root, "MyFlag");
    screen->myFlag->size = {160.0f, 107.0f};
    screen->myFlag->SetAnchor(engine::ui2d::Anchor::Center, {-300.0f, 80.0f});
    screen->opponentFlag = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(layer.root, "OpponentFlag");
    screen->opponentFlag->size = {160.0f, 107.0f};
    screen->opponentFlag->SetAnchor(engine::ui2d::Anchor::Center, {300.0f, 80.0f});
    MakeLabel(layer.root, "Vs", engine::tr("VS"), 56.0f, {0.0f, 80.0f}, {160.0f, 80.0f});
    screen->wins = MakeLabel(layer.root, "Wins", "", 26.0f, {-300.0f, -30.0f}, {360.0f, 36.0f});
    screen->score = MakeLabel(layer.root, "Score", "", 26.0f, {-300.0f, -70.0f}, {360.0f, 36.0f});
    screen->winPercent = MakeLabel(layer.root, "WinPercent", "", 26.0f, {-300.0f, -110.0f}, {360.0f, 36.0f});
    screen->myRating = MakeLabel(layer.root, "MyRating", "", 26.0f, {-300.0f, -150.0f}, {360.0f, 36.0f});
    screen->opponentRating =
        MakeLabel(layer.root, "OpponentRating", "", 26.0f, {300.0f, -30.0f}, {360.0f, 36.0f});
    screen->text = MakeLabel(layer.root, "Status", "", 32.0f, {0.0f, -200.0f}, {900.0f, 44.0f});
    screen->ping = MakeLabel(layer.root, "Ping", "", 22.0f, {480.0f, -300.0f}, {240.0f, 30.0f});
    return screen;
}

namespace {
// The lobby goes with the screens it is opened from. Any canvas will not do: the loading
// curtain's (kept from scene to scene, so found first) is drawn black over everything.
engine::ui2d::Canvas* ScreensCanvas() {
    if (NavigationManager* nav = NavigationManager::instance()) {
        if (engine::GameObject* top = nav->TopLayer()) {
            if (auto* widget = top->GetComponent<engine::ui2d::Widget>()) {
                if (engine::ui2d::Canvas* c = widget->canvas()) return c;
            }
        }
    }
    // With no navigated layer to go by, the canvas with the lowest sort order is taken, as a
    // curtain over everything sorts above it. Null if the scene has no canvas.
    engine::ui2d::Canvas* lowest = nullptr;
    for (engine::ui2d::Canvas* c : engine::World::Current().FindObjectsOfType<engine::ui2d::Canvas>())
        if (!lowest || c->sortOrder < lowest->sortOrder) lowest = c;
    return lowest;
}
}  // namespace

void MultiplayerLobbyLayer::Open() {
    MultiplayerLobbyLayer* layer = nullptr;
    // Inactive objects are searched as well: a lobby closed earlier is switched off, and missing
    // it would build a second one.
    auto found = engine::World::Current().FindObjectsOfType<MultiplayerLobbyLayer>(true);
    if (!found.empty()) {
        layer = found.front();
    } else {
        engine::ui2d::Canvas* canvas = ScreensCanvas();
        if (!canvas) {
            engine::Log::Error("No canvas in this scene for the lobby");
            return;
        }
        layer = Build(canvas);
    }
    layer->FindMatch();
}

void MultiplayerLobbyLayer::Awake() {
    lobby();
}

// Made by whichever of Awake(), FindMatch() or OnEnable() comes first, so none of them depends on
// the order in which the engine calls them.
MultiplayerLobby& MultiplayerLobbyLayer::lobby() {
    if (!lobby_) {
        lobby_ = std::make_unique<MultiplayerLobby>(RVNetwork::instance());
        lobby_->onNoAnswer = [this] { OnNoAnswer(); };
    }
    return *lobby_;
}

// Runs inside the lobby's own Update(), so nothing reached from here may destroy lobby_. Popping
// the screen only disables it, and the lobby is kept for the next visit.
void MultiplayerLobbyLayer::OnNoAnswer() {
    if (text) text->SetText(MultiplayerLobby::kLooking);
    // Told over the screen it came from; the lobby itself is done.
    if (NavigationManager* nav = NavigationManager::instance()) nav->PopIfTop(&gameObject(), true);
    if (UIDialog* dialog = UIDialog::instance())
        dialog->ShowOk(online_texts::kSilentTitle, online_texts::TryLater(online_texts::kSilent),
                       online_texts::kOk, [dialog](bool) { dialog->CloseIfOnTop(); });
}

void MultiplayerLobbyLayer::FindMatch() {
    // Must be set before the push: enabling the screen starts the session by gameType, which is
    // Server by default.
    lobby().gameType = GameType::FindMatch;
    if (NavigationManager* nav = NavigationManager::instance())
        nav->Push(&gameObject(), true);
    else
        gameObject().SetActive(true);
}

void MultiplayerLobbyLayer::OnEnable() {
    MultiplayerLobby& l = lobby();
    l.OnEnable();
    const PlayerSettings& profile = PlayerSettings::instance();
    GameConstants::SetFlag(myFlag, static_cast<GameConstants::Flags>(CareerBackend::instance().Flag()));
    const int w = profile.Model().multiplayerWins, lo = profile.Model().multiplayerLoses;
    if (wins) wins->SetText(engine::tr("胜场：{1}").arg(w));
    if (score) score->SetText(engine::tr("积分：{1}").arg(profile.Model().score));
    // A whole percentage, cut off: 2 wins and 1 loss give 200 / 3, shown as 66%. Before the first
    // counted match it is 0, which avoids dividing by zero.
    if (winPercent)
        winPercent->SetText(
            engine::Text::Verbatim(std::to_string(w + lo == 0 ? 0 : w * 100 / (w + lo)) + "%"));
    if (text) text->SetText(l.text);
    // The rating shown is the server's: asked again each time the lobby opens.
    if (Account::instance().ready()) Account::instance().Refresh();
    ShowRatings();
}

// Called every frame because both ratings may turn up late: this player's when the account's
// details are there, the opponent's once the room knows it. Until then the text is empty; an
// opponent without a rating shows kGuest.
void MultiplayerLobbyLayer::ShowRatings() {
    const auto& mine = Account::instance().details().rating;
    UITools::ChangeText(myRating, mine ? engine::tr(kRating).arg(mine->rating) : engine::Text());
    auto* room = dynamic_cast<RVNetworkRoom*>(&lobby().net());
    const auto theirs = room ? room->opponentRating() : std::nullopt;
    engine::Text shown;
    if (theirs) shown = theirs->rated ? engine::tr(kRating).arg(theirs->rating) : engine::tr(kGuest);
    UITools::ChangeText(opponentRating, shown);
}

void MultiplayerLobbyLayer::OnDisable() {
    // Tests the pointer rather than calling lobby(), which would make a lobby just to switch it
    // off.
    if (!lobby_) return;
    lobby_->OnDisable();
    // Leaving the screen (not for the match it found) leaves the room service too.
    if (!lobby_->state.isHandShakeReceived) lobby_->net().StopServer();
}

void MultiplayerLobbyLayer::OnBack() {
    lobby().OnBack();
    if (NavigationManager* nav = NavigationManager::instance()) nav->Pop(false);
}

void MultiplayerLobbyLayer::AdvanceFlags(float dt) {
    countryTimer += dt;
    if (countryTimer <= countryChangeDuration) return;
    // Starts again from zero without carrying the excess, so a long frame changes one flag and not
    // several. At 0.25 s per flag, the 0.2 s tweens end before the next change.
    countryTimer = 0.0f;
    opponentFlagIndex = (opponentFlagIndex + 1) % GameConstants::kFlagCount;
    if (!opponentFlag) return;
    GameConstants::SetFlag(opponentFlag, static_cast<GameConstants::Flags>(opponentFlagIndex));
    opponentFlag->alpha = 0.6f;
    opponentFlag->transform().SetLocalScale(glm::vec3(1.05f));
    engine::ui2d::TweenScale::Begin(&opponentFlag->gameObject(), 0.2f, glm::vec3(1.0f));
    engine::ui2d::TweenAlpha::Begin(&opponentFlag->gameObject(), 0.2f, 1.0f);
}

void MultiplayerLobbyLayer::Update() {
    // The back key pops the screen here; leaving it stops the room service (OnDisable).
    UILayer::Update();
    // The back key may have switched the screen off a line earlier. Going on would update a lobby
    // whose session has just been stopped, and it could take a new seat behind a closed screen.
    if (!gameObject().activeInHierarchy()) return;
    AdvanceFlags(engine::Time::deltaTime());
    MultiplayerLobby& l = lobby();
    l.Update();
    if (text) text->SetText(l.text);
    ShowRatings();
    if (ping) {
        const float ms = l.net().RoundTripMs();
        const PingQuality q = PingQualityFor(ms);
        ping->SetText(q == PingQuality::Unknown ? engine::Text()
                                                : engine::tr("延迟 {1} ms").arg(std::lround(ms)));
        ping->color = PingColour(q);
    }
}
