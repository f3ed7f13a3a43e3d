/*
 * Keeps a stack of layers whose last list entry is the current one, and tells an object's UILayer,
 * if it has one, when it is left or entered. Start begins the curtain's fade and pushes the start
 * layer at once, without waiting for the fade to end. A push or pop that changes the stack
 * finishes by raising one static event shared by all managers.
 */
#include "ui/widgets/NavigationManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "ui/widgets/LoadingLayer.h"
#include "ui/widgets/UILayer.h"

namespace {
NavigationManager*& CurrentManager() {
    static NavigationManager* manager = nullptr;
    return manager;
}
void Enter(engine::GameObject* layer) {
    if (auto* l = layer->GetComponent<UILayer>()) l->OnEnter();
}
void Leave(engine::GameObject* layer) {
    if (auto* l = layer->GetComponent<UILayer>()) l->OnLeave();
}
}  // namespace

NavigationManager* NavigationManager::instance() {
    NavigationManager* m = CurrentManager();
    return m && !m->destroyed() ? m : nullptr;
}

engine::Event<>& NavigationManager::onLayerChanged() {
    static engine::Event<> event;
    return event;
}

void NavigationManager::Awake() {
    CurrentManager() = this;
}
void NavigationManager::OnEnable() {
    CurrentManager() = this;
}

void NavigationManager::OnDestroy() {
    // A newer manager may already have taken the slot in its Awake, so only the current holder
    // clears it.
    if (CurrentManager() == this) CurrentManager() = nullptr;
}

void NavigationManager::Start() {
    if (curtainTemplate) {
        if (engine::GameObject* curtain = curtainTemplate()) {
            curtain->transform().SetParent(&transform(), false);
            curtain->transform().SetLocalScale(glm::vec3(1.0f));
            curtain->transform().SetLocalPosition(glm::vec3(0.0f));
            loading = curtain->GetComponent<LoadingLayer>();
        }
        if (!loading) engine::Log::Warning("The curtain template made no LoadingLayer");
    }
    if (loading) loading->FadeFromTo(1.0f, 0.0f, nullptr, true);
    OnLoadingOver();
}

void NavigationManager::OnLoadingOver() {
    Push(startLayer, true);
}

engine::GameObject* NavigationManager::TopLayer() const {
    return history.empty() ? nullptr : history.back();
}

void NavigationManager::Push(engine::GameObject* newLayer, bool isModal, bool activate) {
    if (!newLayer || newLayer == TopLayer()) return;
    if (engine::GameObject* top = TopLayer()) {
        Leave(top);
        if (!isModal) top->SetActive(false);
    }
    history.push_back(newLayer);
    // Without activate the layer becomes the top but is neither shown nor entered, though the one
    // below has been left.
    if (activate) {
        newLayer->SetActive(true);
        Enter(newLayer);
    }
    onLayerChanged().Raise();
}

void NavigationManager::PushModal(engine::GameObject* newLayer) {
    if (!newLayer) return;
    engine::Log::Info("PushModal " + newLayer->name());
    Push(newLayer, true, true);
}

bool NavigationManager::PopIfTop(const engine::GameObject* layer, bool force) {
    if (!layer || layer != TopLayer()) return false;
    Pop(force);
    return true;
}

void NavigationManager::Pop(bool force) {
    // An unforced pop never empties the stack: the last screen stays in history and the main scene
    // is loaded. With force that screen is popped and the stack is left empty. Popping an already
    // empty stack loads the scene either way.
    if (history.empty() || (history.size() == 1 && !force)) {
        engine::Scenes::LoadScene(kMainSceneName);
        return;
    }
    engine::GameObject* top = history.back();
    // Removed before OnLeave runs, so TopLayer() already gives the screen below during that call.
    history.pop_back();
    Leave(top);
    top->SetActive(false);
    if (engine::GameObject* below = TopLayer()) {
        below->SetActive(true);
        Enter(below);
    }
    onLayerChanged().Raise();
}
