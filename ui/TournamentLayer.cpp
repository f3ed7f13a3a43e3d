/*
 * Draws the tournament bracket and the screen where a tournament is picked. A card press finds or
 * creates a Tournament and hands it to TournamentLayer::Load(), which keeps the pointer, lays out
 * the bracket and pushes the layer. UpdateLayout() redraws everything from that Tournament, using
 * each member's points as a slot index from 0 to 7. Play() then either draws a new bracket or
 * checks the price and starts the next match, with the shared match-loading flag blocking further
 * presses.
 */
#include "ui/TournamentLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/Tournament.h"
#include "progression/TournamentController.h"
#include "progression/profile/PlayerSettings.h"
#include "ui/MenuServices.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::Label;
using engine::ui2d::Panel;
using engine::ui2d::Sprite;
using menu_widgets::MakeLabel;

namespace {
constexpr glm::vec2 kSlotSize{230.0f, 56.0f};
// The slots' right edge is -490 + 115 = -375, the first link column, so the lines start exactly at
// the slots. Changing the slot width or this x means moving kLinkColumn too.
constexpr float kSlotX = -490.0f;
constexpr float kSlotTop = 215.0f;
// With slots 56 high this leaves a gap of 12; slot 7 ends up at 215 - 7 * 68 = -261.
constexpr float kSlotStep = 68.0f;
constexpr float kLinkColumn[4] = {-375.0f, -335.0f, -295.0f, -255.0f};
constexpr float kLineWidth = 4.0f;

float SlotY(int s) {
    return kSlotTop - kSlotStep * static_cast<float>(s);
}
// Where the winner of a block of slots meets the next round: the middle of the block.
float BlockY(int round, int block) {
    // A block spans 2^round slots. Round 1, block 0 covers slots 0 and 1: (215 + 147) / 2 = 181.
    // Round 3, block 0 covers all eight: (215 - 261) / 2 = -23, the height of the final.
    const int size = 1 << round;
    return (SlotY(block * size) + SlotY(block * size + size - 1)) / 2.0f;
}

// Meant for horizontal or vertical lines, with the ends in either order; a slanted pair would give
// a filled rectangle. The added width makes a line of length 40 a 44 by 4 panel, so it overhangs
// each end by 2 and corners close without a notch.
Panel* Line(engine::Component* parent, const std::string& name, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 lo = glm::min(from, to), hi = glm::max(from, to);
    Panel* p = UITools::MakePanel(parent, name, hi - lo + glm::vec2(kLineWidth), TournamentLayer::kWhite);
    p->SetPosition((lo + hi) / 2.0f);
    return p;
}

TournamentLayer::Flag MakeSlot(engine::Component* parent, const std::string& name, glm::vec2 position,
                               glm::vec2 size) {
    TournamentLayer::Flag slot;
    slot.bck = UITools::MakePanel(parent, name, size, {0.2f, 0.3f, 0.5f, 1.0f});
    slot.bck->SetPosition(position);
    slot.flag = engine::ui2d::CreateWidget<Sprite>(slot.bck, "Flag");
    slot.flag->size = {54.0f, 36.0f};
    // In a slot 230 wide the flag spans -106 to -52 and the name -45 to 105, so a long name has to
    // fit in 150 units.
    slot.flag->SetPosition({-size.x / 2.0f + 36.0f, 0.0f});
    slot.name = MakeLabel(slot.bck, "Name", "", 24.0f, {30.0f, 0.0f}, {size.x - 80.0f, 40.0f});
    return slot;
}

// The human's name comes from CareerBackend, not from the member record, so each layout shows the
// current one. FlagOf() follows the same rule.
engine::Text NameOf(const MyLeagueMemberDAO& m) {
    if (m.isHuman) return CareerBackend::instance().ShownName();
    return PlayerDeffinition::ShownName(m.name);
}
int FlagOf(const MyLeagueMemberDAO& m) {
    return m.isHuman ? CareerBackend::instance().Flag() : m.flag;
}
void SetAlpha(engine::ui2d::Widget* w, float a) {
    if (w) w->alpha = a;
}
void SetColour(TournamentLayer::TreeLink& link, glm::vec4 c, float alpha) {
    for (engine::ui2d::Widget* w : {link.horizontal, link.vertical}) {
        if (!w) continue;
        w->color = c;
        w->alpha = alpha;
    }
}
}  // namespace

// Numbers the 14 links: 0-7 leave the slots, 8-11 the pairs, 12-13 the halves. Slot 5 uses links
// 5, 10 and 13. Any other round falls into the last case, so callers must keep round within 0 to
// 2.
int TournamentLayer::LinkFor(int slot, int round) {
    switch (round) {
        case 0:
            return slot;
        case 1:
            return 8 + slot / 2;
        default:
            return 12 + slot / 4;
    }
}

TournamentLayer* TournamentLayer::Build(engine::Component* canvas) {
    menu_widgets::Layer layer =
        menu_widgets::MakeLayer(canvas, "TournamentLayer", engine::tr("锦标赛"), true);
    auto* t = layer.root->gameObject().AddComponent<TournamentLayer>();
    t->ballsLabel = layer.balls;
    t->headerTitle = layer.title;
    t->title = MakeLabel(layer.root, "RoundTitle", "", 32.0f, {340.0f, 200.0f}, {560.0f, 60.0f});
    t->title->shrinkToFit = true;
    for (int s = 0; s < 8; ++s)
        t->flags[s] = MakeSlot(layer.root, "Slot" + std::to_string(s), {kSlotX, SlotY(s)}, kSlotSize);
    for (int round = 0; round < 3; ++round) {
        const int blocks = 8 >> round;
        for (int b = 0; b < blocks; ++b) {
            // Must give the same numbers as LinkFor(), or LightPath() would colour the wrong
            // lines.
            const int link = round == 0 ? b : round == 1 ? 8 + b : 12 + b;
            const float y = round == 0 ? SlotY(b) : BlockY(round, b);
            // Both blocks of a pair run to the same height: in round 0, slot 0 comes down from 215
            // and slot 1 goes up from 147, and they meet at 181.
            const float meet = BlockY(round + 1, b / 2);
            const float x0 = kLinkColumn[round], x1 = kLinkColumn[round + 1];
            t->tree[link].horizontal = Line(layer.root, "LinkH" + std::to_string(link), {x0, y}, {x1, y});
            t->tree[link].vertical = Line(layer.root, "LinkV" + std::to_string(link), {x1, y}, {x1, meet});
        }
    }
    const float finalY = BlockY(3, 0);
    // Not stored in tree, so UpdateLayout() never recolours it and it stays faded. It ends at
    // -225, the left edge of the final's panel (-100 - 125).
    Line(layer.root, "LinkFinal", {kLinkColumn[3], finalY}, {-225.0f, finalY})->alpha = t->fadeOutAlpha;
    Panel* final = UITools::MakePanel(layer.root, "Final", {250.0f, 150.0f}, menu_widgets::kCardColour);
    final->SetPosition({-100.0f, finalY});
    t->finalName = MakeLabel(final, "FinalName", engine::tr("决赛"), 28.0f, {0.0f, 48.0f}, {230.0f, 44.0f});
    t->finalName->shrinkToFit = true;
    for (int i = 0; i < 2; ++i) {
        t->finalFlags[i].bck = UITools::MakePanel(final, "FinalSlot" + std::to_string(i), {100.0f, 70.0f},
                                                  {0.2f, 0.3f, 0.5f, 1.0f});
        // Two places 100 wide centred at -62 and 62 leave 24 units between them, exactly the width
        // of the VS label.
        t->finalFlags[i].bck->SetPosition({i == 0 ? -62.0f : 62.0f, -22.0f});
        t->finalFlags[i].flag = engine::ui2d::CreateWidget<Sprite>(t->finalFlags[i].bck, "Flag");
        t->finalFlags[i].flag->size = {72.0f, 48.0f};
    }
    MakeLabel(final, "VS", engine::tr("VS"), 22.0f, {0.0f, -22.0f}, {24.0f, 30.0f});

    Panel* priceRow = UITools::MakePanel(layer.root, "Price", {220.0f, 56.0f}, menu_widgets::kCardColour);
    priceRow->SetPosition({340.0f, 90.0f});
    engine::ui2d::MakePicture(priceRow, "BallIcon", menu_widgets::kBallIcon, engine::ui2d::Anchor::Center,
                              {-70.0f, 0.0f}, {36.0f, 36.0f});
    t->price = MakeLabel(priceRow, "Amount", "", 30.0f, {25.0f, 0.0f}, {130.0f, 44.0f});
    t->priceContainer = priceRow;
    menu_widgets::PictureButton play = menu_widgets::MakePictureButton(
        layer.root, "TournamentPlay", engine::tr("开始游戏"), menu_widgets::kGreenButton, {320.0f, 110.0f},
        36.0f, {340.0f, -110.0f}, [t] { t->Play(); });
    t->playButtonLabel = play.label;
    return t;
}

// Keeps the pointer without taking ownership, so the Tournament must outlive its use here. The
// layout comes before the push, so the layer does not open showing the previous bracket.
void TournamentLayer::Load(Tournament* t) {
    tournament = t;
    UpdateLayout();
    NavigationManager* manager = NavigationManager::instance();
    if (manager) manager->Push(&gameObject(), true);
}

// Colours a slot's links from round 0 up to lastRound, at most three; -1 lights nothing. Slots
// share the later links, so when two paths overlap the last call wins.
void TournamentLayer::LightPath(int slot, int lastRound, const std::function<glm::vec4(int)>& colour) {
    for (int round = 0; round <= lastRound && round < 3; ++round)
        SetColour(tree[LinkFor(slot, round)], colour(round), 1.0f);
}

void TournamentLayer::UpdateLayout() {
    if (!tournament) return;
    Tournament& t = *tournament;
    UITools::ChangeText(headerTitle, TournamentController::tournamentName(t.tournamentType));
    std::vector<MyLeagueMemberDAO>& members = t.Participants();
    for (const MyLeagueMemberDAO& m : members) {
        // The points value picks the slot here, and flags has eight entries.
        if (m.points < 0 || m.points > 7) continue;
        Flag& slot = flags[m.points];
        GameConstants::SetFlag(slot.flag, static_cast<GameConstants::Flags>(FlagOf(m)));
        menu_widgets::SetFittedText(slot.name, NameOf(m), 24.0f);
        SetAlpha(slot.bck, fadeOutAlpha);
    }
    // Resets all links before any path is lit, since LightPath() touches only the links on its own
    // path and an earlier layout's colours would otherwise remain.
    for (TreeLink& link : tree) SetColour(link, kWhite, fadeOutAlpha);

    const MyLeagueMemberDAO* human = t.humanPlayer();
    const int round = t.CurrentRound();
    if (t.isTournamentComplete()) {
        const int place = t.humanRanking();
        UITools::ChangeText(title,
                            engine::tr("锦标赛结束：{1}").arg(TournamentController::NameForPosition(place)));
        UITools::ChangeText(playButtonLabel, engine::tr("新锦标赛"));
        // One colour covers the human's whole path: green for ranking 0 or 2, red for any other.
        const glm::vec4 c = place == 0 || place == 2 ? kGreen : kRed;
        if (human) {
            // The path stops at the last round reached: a round of 1 lights only the slot's own
            // link, 3 or more lights all three.
            LightPath(human->points, std::min(round, 3) - 1, [c](int) { return c; });
            SetAlpha(flags[std::clamp(human->points, 0, 7)].bck, 1.0f);
        }
        // The final's places may still show flags from an earlier layout of the same widgets.
        for (Flag& f : finalFlags) {
            SetAlpha(f.bck, fadeOutAlpha);
            UITools::SetActive(f.flag, false);
        }
        UITools::ChangeText(finalName, engine::tr("决赛"));
    } else {
        for (const MyLeagueMemberDAO& m : members) {
            // Still playing: the winners so far, and in the last round the semi-final losers'
            // third-place playoff.
            const bool inRound = m.wins >= round || (round == 2 && m.wins == 1);
            if (!inRound) continue;
            const int wins = m.wins;
            // Won rounds are green, the round being played white, and a lost one red. In round 2,
            // a member with 2 wins gets green, green, white; one with 1 win gets green, then red,
            // and the path ends there.
            LightPath(m.points, std::min(wins, round), [wins, round](int r) {
                if (r < wins) return kGreen;
                return r == round ? kWhite : kRed;
            });
        }
        const MyLeagueMemberDAO* opponent = t.NextOpponent();
        if (round > 1) {
            // The human goes on the left and the next opponent on the right; if either is missing,
            // its place stays but the flag is hidden.
            for (int i = 0; i < 2; ++i) {
                const MyLeagueMemberDAO* who = i == 0 ? human : opponent;
                UITools::SetActive(finalFlags[i].flag, who != nullptr);
                if (who)
                    GameConstants::SetFlag(finalFlags[i].flag,
                                           static_cast<GameConstants::Flags>(FlagOf(*who)));
                SetAlpha(finalFlags[i].bck, 1.0f);
            }
            UITools::ChangeText(finalName, t.NameForCurrentRound());
        } else {
            // Nobody is in the final yet: empty places.
            for (Flag& f : finalFlags) {
                SetAlpha(f.bck, fadeOutAlpha);
                UITools::SetActive(f.flag, false);
            }
            UITools::ChangeText(finalName, engine::tr("决赛"));
        }
        // Comes after the loop that fades all the slots, so the two players of the coming match
        // stand out.
        if (human) SetAlpha(flags[std::clamp(human->points, 0, 7)].bck, 1.0f);
        if (opponent) SetAlpha(flags[std::clamp(opponent->points, 0, 7)].bck, 1.0f);
        menu_widgets::SetFittedText(title,
                                    engine::tr("{1} VS {2}")
                                        .arg(t.NameForCurrentRound())
                                        .arg(opponent ? NameOf(*opponent) : engine::Text()),
                                    32.0f);
        UITools::ChangeText(playButtonLabel, engine::tr("开始游戏"));
    }
    // A finished tournament or a free match shows no price; the label is still updated while
    // hidden.
    const bool showPrice = !t.isTournamentComplete() && t.price() != 0;
    UITools::SetActive(priceContainer, showPrice);
    UITools::ChangeText(price, std::to_string(t.price()));
}

void TournamentLayer::OnEnter() {
    UILayer::OnEnter();
    // Drawn again on each entry, since the tournament may have moved on since Load().
    UpdateLayout();
    menu_widgets::ShowBalls(ballsLabel);
    MenuServices::RequestInterstitial();
}

void TournamentLayer::Update() {
    UILayer::Update();
    // Updated each frame, so the counter follows balls spent or earned while the screen is up.
    menu_widgets::ShowBalls(ballsLabel);
}

// One button serves two purposes. On a finished or not yet created tournament the press only draws
// a new bracket, and a further press starts its first match. Otherwise it checks for an opponent,
// enough balls and a scene loader, in that order, before anything is changed.
void TournamentLayer::Play() {
    if (!isEntered || !tournament || MenuServices::matchLoading()) return;
    Tournament* t = tournament;
    if (t->isTournamentComplete() || !t->IsTournamentCreated()) {
        t->CreateTournament();
        UpdateLayout();
        return;
    }
    const MyLeagueMemberDAO* next = t->NextOpponent();
    if (!next) {
        engine::Log::Error("The tournament has no next opponent; the tournament match cannot start");
        return;
    }
    // Read once and captured below, so the amount checked and shown is the amount charged.
    const int cost = t->price();
    if (!PlayerSettings::instance().CanBuyItemWithPrice(cost)) {
        menu_widgets::ShowTooFewBalls(
            engine::tr("没有足够的球！"),
            engine::trn("与{1}对战，需要 {2} 个球！您可以在商店或联赛中获得更多的球。", cost)
                .arg(NameOf(*next))
                .arg(cost));
        return;
    }
    // Checked before the loading flag is set and before payment, so a scene without navigation
    // costs no balls and leaves the button usable.
    if (!ScreenNavigation::instance()) {
        engine::Log::Error("No scene loader in this scene; cannot start the tournament match");
        return;
    }
    // Set before BeforeMatch(), so presses are ignored until its callback runs and the match
    // cannot be started or paid for twice.
    MenuServices::SetMatchLoading(true);
    if (MenuServices::instance().showChest && !MenuServices::ShieldAddress()) gameObject().SetActive(false);
    // Captures the tournament and the cost but not this layer, so it does not depend on the layer
    // staying active or keeping the same tournament. Balls are spent only here, when the match is
    // about to load.
    MenuServices::BeforeMatch([t, cost] {
        PlayerSettings::instance().BuyItem(cost);
        if (ScreenNavigation* nav = ScreenNavigation::instance()) nav->LoadTouramentMatch(t);
    });
}

// A locked tournament opens with at least one gold medal in its prerequisite; having no score
// record there counts as none.
bool TournamentSelectButton::isOpen() const {
    if (!usePrerequisit) return true;
    const MyScoreDAO* medals = TournamentController::instance().scoreForTournament(prerequisit);
    return medals && medals->gold > 0;
}

void TournamentSelectButton::Refresh() {
    const MyScoreDAO* medals = TournamentController::instance().scoreForTournament(tournamentType);
    UITools::ChangeText(gold, std::to_string(medals ? medals->gold : 0));
    UITools::ChangeText(silver, std::to_string(medals ? medals->silver : 0));
    UITools::ChangeText(bronze, std::to_string(medals ? medals->bronze : 0));
    UITools::ChangeText(title, TournamentController::tournamentName(tournamentType));
    // The three tags lie on top of each other, so exactly the one matching this card's type may be
    // visible.
    for (int i = 0; i < 3; ++i) UITools::SetActive(tags[i], i == tournamentType);
    if (message) message->SetActive(false);
    UITools::ChangeSprite(background, isOpen() ? menu_widgets::kGreenButton : menu_widgets::kRedButton);
}

void TournamentSelectButton::OnPress() {
    if (MenuServices::matchLoading()) return;
    NavigationManager* manager = NavigationManager::instance();
    // Presses under a dialog belong to the dialog.
    if (manager && screen && manager->TopLayer() != screen) return;
    if (!isOpen()) {
        const engine::Text need = TournamentController::tournamentName(prerequisit);
        menu_widgets::ShowMessage(engine::tr("游玩{1}解锁！").arg(need),
                                  engine::tr("赢取{1}金牌，解锁{2}！")
                                      .arg(need)
                                      .arg(TournamentController::tournamentName(tournamentType)),
                                  engine::tr("确定"));
        return;
    }
    Tournament* t = TournamentController::instance().TournamentForType(tournamentType);
    if (!t) return;
    // An existing bracket opens as it stands, so progress is kept; replacing a finished one is
    // left to TournamentLayer::Play().
    if (!t->IsTournamentCreated()) t->CreateTournament();
    if (tournamentLayer) tournamentLayer->Load(t);
}

TournamentScreens BuildTournamentScreens(engine::Component* canvas) {
    TournamentScreens out;
    menu_widgets::Layer select =
        menu_widgets::MakeLayer(canvas, "TournamentSelect", engine::tr("锦标赛"), true);
    out.select = &select.root->gameObject();
    // The select screen keeps its balls counter current.
    auto* selectLayer = select.root->gameObject().AddComponent<BallsLayer>();
    selectLayer->ballsLabel = select.balls;
    // Built before the cards, because each card stores this pointer to open its tournament in.
    out.layer = TournamentLayer::Build(canvas);
    static const char* kMedalSprites[3] = {"medal-gold", "medal-silver", "medal-bronze"};
    for (int type = 0; type < 3; ++type) {
        // The cards are centred at -400, 0 and 400, which leaves 40 between them at a width of
        // 360. No press handler is passed yet, because the component it must call is only added
        // afterwards.
        menu_widgets::PictureButton pb = menu_widgets::MakePictureButton(
            select.root, "Tournament" + std::to_string(type), "", menu_widgets::kGreenButton,
            {360.0f, 440.0f}, 34.0f, {-400.0f + 400.0f * type, -40.0f}, nullptr);
        auto* b = pb.sprite->gameObject().AddComponent<TournamentSelectButton>();
        b->tournamentType = type;
        b->usePrerequisit = type > 0;
        // Type 0 gets -1, which is never looked up because that card has no prerequisite and is
        // always open. Type 2 needs a gold medal from type 1.
        b->prerequisit = type - 1;
        b->background = pb.sprite;
        b->screen = out.select;
        b->tournamentLayer = out.layer;
        // The picture button's own label becomes the title, at the top.
        b->title = pb.label;
        b->title->size = {320.0f, 60.0f};
        b->title->SetPosition({0.0f, 160.0f});
        for (int i = 0; i < 3; ++i) {
            b->tags[i] =
                engine::ui2d::MakePicture(pb.sprite, "Tag" + std::to_string(i), kMedalSprites[i],
                                          engine::ui2d::Anchor::Center, {0.0f, 60.0f}, {100.0f, 100.0f});
            engine::ui2d::MakePicture(pb.sprite, std::string("Medal") + std::to_string(i), kMedalSprites[i],
                                      engine::ui2d::Anchor::Center, {-110.0f + 110.0f * i, -80.0f},
                                      {56.0f, 56.0f});
        }
        b->gold = MakeLabel(pb.sprite, "Gold", "0", 30.0f, {-110.0f, -140.0f}, {90.0f, 44.0f});
        b->silver = MakeLabel(pb.sprite, "Silver", "0", 30.0f, {0.0f, -140.0f}, {90.0f, 44.0f});
        b->bronze = MakeLabel(pb.sprite, "Bronze", "0", 30.0f, {110.0f, -140.0f}, {90.0f, 44.0f});
        pb.button->onClick.Add([b] { b->OnPress(); });
        out.buttons[type] = b;
    }
    return out;
}
