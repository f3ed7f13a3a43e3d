#include "match/TutorialScene.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "match/CameraController.h"
#include "match/MatchUI.h"
#include "match/TutorialMatchController.h"
#include "physics/TableMarker.h"
#include "ui/widgets/UIHand.h"
#include "ui/widgets/UINotification.h"

namespace tutorial_scene {
namespace {

// The band's colour and breathing alpha reach its material every frame.
class MarkerLook : public engine::Component {
public:
    TableMarker* marker = nullptr;
    engine::MaterialPtr material;
    void LateUpdate() override {
        // Copying in the late pass lets a colour written during the frame's Update calls reach the
        // material in the same frame.
        if (marker && material) material->SetColor(marker->color);
    }
};

TableMarker* MakeMarker() {
    engine::GameObject* o = engine::GameObject::Create("TableMarker");
    auto* marker = o->AddComponent<TableMarker>();
    // Strong enough to read as yellow over the dark blue top.
    marker->minAlpha = 0.45f;
    marker->maxAlpha = 0.85f;
    // A hair above the top so the band never fights the table's own surface.
    engine::GameObject* surface = engine::GameObject::Create("TableMarkerSurface");
    surface->transform().SetParent(&o->transform(), false);
    surface->transform().SetLocalPosition({0.0f, 0.015f, 0.0f});
    auto material = engine::MakeMaterial(marker->color, engine::BlendMode::Alpha);
    material->lit = false;
    surface->AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::Mesh::Plane(1.0f, 1.0f)), material);
    auto* look = o->AddComponent<MarkerLook>();
    look->marker = marker;
    look->material = material;
    o->SetActive(false);
    return marker;
}

// The trainer's comments take a band across the top of the screen; the bubble keeps below it.
constexpr float kCommentTop = 16.0f;
constexpr glm::vec2 kCommentSize{1000.0f, 64.0f};
// Both texts pop in from a little larger (the bubble 1.2 times, the comment 1.1 times), so
// their labels are that much smaller than their boxes and the pop stays inside.
constexpr glm::vec2 kBubbleSize{620.0f, 120.0f};

// The comment's backing shows only while there is a comment (it is emptied after 3 s).
class CommentBacking : public engine::Component {
public:
    engine::ui2d::Panel* panel = nullptr;
    engine::ui2d::Label* label = nullptr;
    void LateUpdate() override {
        if (panel && label) panel->drawBackground = !label->text().empty();
    }
};

UINotification* MakeBubble(engine::ui2d::Canvas* canvas, engine::Camera* camera) {
    auto* panel = engine::ui2d::CreateWidget<engine::ui2d::Panel>(canvas, "TutorialNotification");
    panel->size = kBubbleSize;
    panel->drawBackground = true;
    panel->color = {0.05f, 0.09f, 0.16f, 0.85f};
    panel->depth = 40;
    auto* note = panel->gameObject().AddComponent<UINotification>();
    note->camera = camera;
    note->topMargin = kCommentTop + kCommentSize.y + 8.0f;
    note->text = engine::ui2d::Label::Create(panel, "", 26.0f);
    note->text->size = kBubbleSize / 1.2f - glm::vec2(8.0f);
    note->text->wrap = true;
    panel->gameObject().SetActive(false);
    return note;
}

engine::ui2d::Label* MakeTrainerLabel(engine::ui2d::Canvas* canvas) {
    // Over a dark band: the comments take the grade's colour, and red on the hall's red boards
    // could not be read.
    auto* band = engine::ui2d::CreateWidget<engine::ui2d::Panel>(canvas, "TrainerComment");
    band->SetAnchor(engine::ui2d::Anchor::Top, {0.0f, -kCommentTop});
    band->size = kCommentSize;
    band->color = {0.03f, 0.05f, 0.1f, 0.8f};
    band->depth = 30;
    auto* label = engine::ui2d::Label::Create(band, "", 34.0f);
    label->size = kCommentSize / 1.1f - glm::vec2(8.0f);
    label->effect = engine::ui2d::TextEffect::Outline;
    auto* backing = band->gameObject().AddComponent<CommentBacking>();
    backing->panel = band;
    backing->label = label;
    label->gameObject().SetActive(false);
    return label;
}

}  // namespace

TutorialMatchController* Build(const match_scene::Court& court, engine::ui2d::Canvas* canvas, MatchUI* ui,
                               UIDialog* dialog) {
    engine::Camera* camera = court.camera ? court.camera->GetComponent<engine::Camera>() : nullptr;
    if (ui && canvas) {
        ui->notification = MakeBubble(canvas, camera);
        ui->hand = UIHand::Build(canvas);
        ui->hand->worldCamera = camera;
    }
    engine::GameObject* o = engine::GameObject::Create("TutorialMatch");
    o->SetActive(false);
    auto* tutorial = o->AddComponent<TutorialMatchController>();
    match_scene::UseCourt(*tutorial, court);
    tutorial->setup.ui = ui;
    tutorial->dialog = dialog;
    tutorial->setup.isInTutorial = true;
    tutorial->tableMarker = MakeMarker();
    // Middle, then the two sides of the trainer's half.
    tutorial->markerSetups = {{0.0f, 0.35f}, {-0.6f, 0.3f}, {0.6f, 0.3f}};
    if (canvas) tutorial->testLabel = MakeTrainerLabel(canvas);
    return tutorial;
}

}  // namespace tutorial_scene
