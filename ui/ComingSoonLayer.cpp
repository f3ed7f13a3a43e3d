#include "ui/ComingSoonLayer.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "progression/CareerBackend.h"
#include "ui/MenuWidgets.h"

ComingSoonLayer* ComingSoonLayer::Build(engine::Component* canvas, const std::string& objectName,
                                        const std::string& title, const std::string& note) {
    menu_widgets::Layer layer = menu_widgets::MakeLayer(canvas, objectName, title, true);
    auto* screen = layer.root->gameObject().AddComponent<ComingSoonLayer>();
    screen->ballsLabel = layer.balls;
    engine::ui2d::Label* text = menu_widgets::MakeLabel(layer.root, "Note", note, 34.0f, {0.0f, 0.0f}, {900.0f, 160.0f});
    text->wrap = true;
    return screen;
}

void ComingSoonLayer::OnEnter() {
    BallsLayer::OnEnter();
    CareerBackend& career = CareerBackend::instance();
    // Runs on each entry, so the isInitialized check is what keeps an existing career from being
    // replaced by a new default one.
    if (createsProfile && !career.isInitialized()) career.CreateNewCarrer(0, CareerBackend::DefaultName);
}
