/*
 * Shows a label beside a world point, either fixed or following a transform. The two ShowOn calls
 * store the target and duration before Show activates the object and places it at once. LateUpdate
 * places it again each frame, so it keeps up with the camera, and hides it when its time is up.
 */
#include "ui/widgets/UINotification.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Tween.h"
#include "ui/widgets/UITools.h"

void UINotification::Show(const engine::Text& message) {
    showTime = 0.0f;
    gameObject().SetActive(true);
    UITools::ChangeText(text, message);
    Place();
}

void UINotification::ShowOnWorld(glm::vec3 worldPosition, const engine::Text& message) {
    tracked = nullptr;
    worldPos = worldPosition;
    // Zero means no time limit: LateUpdate acts only on a positive duration, so the label stays
    // until Hide() is called.
    duration = 0.0f;
    Show(message);
}

void UINotification::ShowOnTransform(engine::Transform* target, glm::vec3 displace,
                                     const engine::Text& message, float seconds) {
    tracked = target;
    worldDisplace = displace;
    duration = seconds;
    Show(message);
    if (text) {
        text->transform().SetLocalScale({1.2f, 1.2f, 1.0f});
        engine::ui2d::TweenScale::Begin(&text->gameObject(), 0.2f, glm::vec3(1.0f));
    }
}

void UINotification::Hide() {
    gameObject().SetActive(false);
}

void UINotification::Place() {
    auto* widget = GetComponent<engine::ui2d::Widget>();
    engine::Camera* cam = camera ? camera : engine::Camera::main();
    if (!widget || !cam) return;
    // Shown before its canvas laid it out (the first frame): measure it now.
    if (!widget->layout().valid)
        if (engine::ui2d::Canvas* c = widget->canvas()) c->LayoutNow();
    if (!widget->layout().valid) return;
    const glm::vec3 world = tracked ? tracked->position() + worldDisplace : worldPos;
    const glm::vec3 point = cam->WorldToScreenPoint(world);
    if (point.z <= 0.0f) return;  // behind the camera: nothing sensible to point at
    const glm::vec4 rect = widget->screenRect();
    // SetScreenPosition is given the pivot's place, while the code below works out the rectangle's
    // corner; this offset converts between them.
    const glm::vec2 pivotFromCorner = widget->layout().origin - glm::vec2(rect.x, rect.y);
    // On a screen 1000 pixels wide, a label 200 wide gets a gap of 20: a point at x 700 puts its
    // left edge at 480, and a point at 300 puts it at 320.
    const float gap = 0.1f * rect.z;
    const float screenW = static_cast<float>(engine::Input::screenWidth());
    engine::ui2d::Canvas* canvas = widget->canvas();
    const float top = static_cast<float>(engine::Input::screenHeight()) -
                      topMargin * (canvas ? canvas->scaleFactor() : 1.0f);
    // On the right half the label hangs to the left of the point, so it stays on screen.
    glm::vec2 corner{point.x > 0.5f * screenW ? point.x - gap - rect.z : point.x + gap, point.y};
    if (corner.y + rect.w > top) corner.y = top - rect.w;
    widget->SetScreenPosition(corner + pivotFromCorner);
}

void UINotification::LateUpdate() {
    Place();
    showTime += engine::Time::deltaTime();
    if (duration > 0.0f && showTime >= duration) Hide();
}
