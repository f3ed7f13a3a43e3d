#include "ui/widgets/UILayer.h"

#include <cstdint>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/widgets/NavigationManager.h"

namespace {
// The screen revealed by a back-key pop is entered in the same frame and would see the same key
// press; one back press must leave one screen only.
struct {
    std::uint64_t generation = 0;
    long long frame = -1;
} lastBackPop;
}  // namespace

void UILayer::Update() {
    if (!isEntered || !escActivatesPop || !engine::Input::backKeyDown()) return;
    const std::uint64_t generation = engine::World::Generation();
    const long long frame = engine::Time::frameCount();
    if (lastBackPop.generation == generation && lastBackPop.frame == frame) return;
    NavigationManager* manager = NavigationManager::instance();
    if (!manager) return;
    lastBackPop = {generation, frame};
    manager->Pop(false);
}
