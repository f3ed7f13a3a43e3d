/*
 * Builds a small self-running scene and keeps a ball flying between two players. Build creates the
 * arena, camera, players, ball, sparks and widgets and stores what the rally needs in a
 * ShowcaseRally; Start then places the ball in mid-flight, and Update moves it from there. There
 * is no physics: the ball's position is computed from the time since the last hit, and the hitter
 * and receiver swap roles when that time reaches flightTime.
 */
#include "app/Showcase.h"

#include "app/Arena.h"
#include "app/CharacterView.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SparkEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "players/CharacterClips.h"
#include "players/CharacterRig.h"
#include "players/data/CharacterLook.h"

using engine::GameObject;

namespace showcase {
namespace {
// The near player stands on side -1 and faces +z; the far one faces -z.
const glm::vec3 kPlayerPositions[2] = {{-0.55f, 0.0f, -4.4f}, {0.75f, 0.0f, 4.4f}};

// index chooses both the place and the facing: 0 keeps yaw 0 and looks along +z, 1 is turned by
// 180 degrees to look back at it. It must match the slot in ShowcaseRally::players, because the
// flight is worked out by that index.
GameObject* MakePlayer(const std::string& name, int index, glm::vec4 shirt,
                       const CharacterLook::LookDescriptor& look) {
    GameObject* p = GameObject::Create(name);
    p->transform().SetPosition(kPlayerPositions[index]);
    p->transform().SetEulerAngles({0.0f, index == 0 ? 0.0f : 180.0f, 0.0f});
    CharacterRig::Attach(*p);
    characters::BuildView(*p, shirt);
    characters::ApplyLook(*p, look);
    return p;
}

// The texts are fixed and do not follow the rally. Only the headline is handed to the rally, so
// other code can reach it; the other widgets are left to the canvas.
void BuildWidgets(ShowcaseRally& rally) {
    using namespace engine::ui2d;
    GameObject* ui = GameObject::Create("ShowcaseUI");
    auto* canvas = ui->AddComponent<Canvas>();

    auto* bar = CreateWidget<Panel>(canvas, "ScoreBar");
    bar->drawBackground = true;
    bar->color = {0.05f, 0.08f, 0.16f, 0.78f};
    bar->size = {520, 64};
    bar->SetAnchor(Anchor::Top, {0, -14});
    Label* names = Label::Create(bar, "你   1 : 0   龙之战队", 34);
    names->size = {500, 60};
    names->color = {1.0f, 0.92f, 0.35f, 1.0f};

    Label* headline = Label::Create(canvas, kHeadline, 54, {0, 150});
    headline->size = {900, 80};
    headline->color = {0.35f, 1.0f, 0.45f, 1.0f};
    headline->effect = TextEffect::Outline;
    headline->effectColor = {0.0f, 0.12f, 0.0f, 1.0f};
    rally.headline = headline;

    auto* button = CreateWidget<Panel>(canvas, "PauseButton");
    button->drawBackground = true;
    button->color = {0.85f, 0.22f, 0.18f, 0.92f};
    button->size = {150, 60};
    button->SetAnchor(Anchor::BottomRight, {-24, 24});
    Label* pause = Label::Create(button, "暂停", 32);
    pause->size = {150, 60};

    Label* tip = Label::Create(canvas, "稍微晚一点挥拍！", 28);
    tip->SetAnchor(Anchor::BottomLeft, {24, 30});
    tip->size = {360, 44};
    tip->align = TextAlign::Left;
    tip->effect = TextEffect::Shadow;
}
}  // namespace

// The forehand contact point is given in the player's own space, so the transform turns it round
// for the far player. Needs players[player] to be set.
glm::vec3 ShowcaseRally::Contact(int player) const {
    const engine::Transform& t = players[player]->transform();
    return t.TransformPoint(CharacterClips::ForehandContact());
}

// A straight line between the two contact points plus a parabola that is zero at both ends, so the
// ball meets each racket exactly. With apexHeight 1.3 the lift is 0.975 at a quarter of the way
// and the full 1.3 at f = 0.5. Both ends are read again on each call, so the path follows a player
// who moves.
glm::vec3 ShowcaseRally::BallAt(int from, float f) const {
    glm::vec3 a = Contact(from), b = Contact(1 - from);
    glm::vec3 p = glm::mix(a, b, f);
    p.y += 4.0f * apexHeight * f * (1.0f - f);
    return p;
}

// Uses BallAt as soon as there is a trail or a ball, so both players must be in place before the
// component starts.
void ShowcaseRally::Start() {
    // Open mid-flight, with the trail already laid behind the ball, so even the first frame
    // shows a rally under way.
    const float startFraction = 0.55f;
    float now = engine::Time::time();
    // Dated back so that Update goes on from the same spot: 0.55 of a 1.1 s flight is 0.605 s ago.
    flightStart_ = now - startFraction * flightTime;
    if (trail) {
        // Twelve points from the oldest to the newest, at fractions 0.19 to 0.52. Each gets the
        // time at which the ball would have been there, from 0.396 s to 0.033 s ago, so the trail
        // ages as if it had really been flown.
        for (int i = 12; i >= 1; --i) {
            float f = startFraction - i * 0.03f;
            // A smaller startFraction would put the first points before the hit, where the curve
            // does not apply.
            if (f < 0.0f) continue;
            trail->AddPoint(BallAt(hitter_, f), now - (startFraction - f) * flightTime);
        }
    }
    if (ball) ball->transform().SetPosition(BallAt(hitter_, startFraction));
}

// The swing check comes before the hit check, so a frame long enough to cover both still triggers
// the swing before the roles swap.
void ShowcaseRally::Update() {
    if (!ball || !players[0] || !players[1]) return;
    float now = engine::Time::time();
    float f = (now - flightStart_) / flightTime;
    int receiver = 1 - hitter_;
    auto* rig = players[receiver]->GetComponent<CharacterRig>();
    // Used when the receiver has no rig or the rig has no contact data for the forehand. With 0.25
    // s and a 1.1 s flight the swing starts at about f = 0.77.
    float lead = 0.25f;
    if (rig)
        if (auto* c = rig->swingContact("Forehand")) lead = c->delayTillHit;
    // The swing starts so the racket reaches its contact point as the ball does.
    if (!swung_ && (1.0f - f) * flightTime <= lead) {
        if (rig && rig->animator()) rig->animator()->SetTrigger("Forehand");
        // Set even when there is no animator, and cleared only by the next hit, so the trigger
        // fires at most once per flight.
        swung_ = true;
    }
    if (f >= 1.0f) {
        if (sparks) sparks->Burst(18, Contact(receiver));
        hitter_ = receiver;
        // The new flight starts now and any overshoot past f = 1 is dropped. With f back at 0 and
        // the roles swapped, the ball is drawn this frame exactly at the contact point where the
        // sparks burst.
        flightStart_ = now;
        swung_ = false;
        f = 0.0f;
    }
    ball->transform().SetPosition(BallAt(hitter_, f));
}

// The rally component is added first and filled in as the objects are made; its players, ball,
// trail and sparks have to be set by the time Start runs.
void Build() {
    arena::Arena a = arena::Build("court0");

    GameObject* root = GameObject::Create("Showcase.Root");
    auto* rally = root->AddComponent<ShowcaseRally>();
    rally->tableTop = a.tableTop;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.0f, 5.4f, -12.6f});
    cam->transform().LookAt({0.0f, 0.7f, 1.6f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 120.0f;
    camera->backgroundColor = {0.08f, 0.09f, 0.13f, 1.0f};
    rally->camera = camera;

    CharacterLook::LookDescriptor near{"body0", false, {}, true, {0.95f, 0.85f, 0.1f, 1}, false, {}};
    CharacterLook::LookDescriptor far{"body3", true, {0.15f, 0.35f, 0.9f, 1}, false,
                                      {},      true, {0.25f, 0.15f, 0.08f, 1}};
    rally->players[0] = MakePlayer("Player1", 0, {0.86f, 0.16f, 0.14f, 1.0f}, near);
    rally->players[1] = MakePlayer("Player2", 1, {0.12f, 0.45f, 0.88f, 1.0f}, far);

    // No position is given here: Start puts the ball on its path.
    GameObject* ball = GameObject::Create("Ball");
    auto ballMat = engine::MakeMaterial({1.0f, 0.62f, 0.12f, 1.0f});
    ball->AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(0.11f, 16, 10)), ballMat);
    auto* trail = ball->AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.2f;
    trail->endWidth = 0.02f;
    trail->startColor = {1, 1, 1, 0.9f};
    trail->endColor = {1, 1, 1, 0.0f};
    trail->SetColor({0.35f, 1.0f, 0.45f, 1.0f});  // the colour of a "继续保持" timing
    auto* shadow = ball->AddComponent<engine::BlobShadow>();
    shadow->radius = 0.22f;
    shadow->maxHeight = 5.0f;
    rally->ball = ball;
    rally->trail = trail;

    GameObject* sparks = GameObject::Create("Sparks");
    rally->sparks = sparks->AddComponent<engine::SparkEmitter>();

    BuildWidgets(*rally);
}

}  // namespace showcase
