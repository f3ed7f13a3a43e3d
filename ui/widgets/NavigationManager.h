#pragma once
// The screen stack of a scene: full screens replace each other, modal screens (dialogs) sit on top
// of the screen below without hiding it. One manager per scene; it also raises the scene's curtain.
#include <functional>
#include <list>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}
class LoadingLayer;

class NavigationManager : public engine::Component {
public:
    // The scene left for when the last screen is popped.
    static inline const std::string kMainSceneName = "MenuScene";

    engine::GameObject* startLayer = nullptr;
    // Makes the curtain object (carrying a LoadingLayer); none means the scene has no curtain.
    std::function<engine::GameObject*()> curtainTemplate;
    LoadingLayer* loading = nullptr;
    std::list<engine::GameObject*> history;

    static NavigationManager* instance();
    static engine::Event<>& onLayerChanged();

    void Push(engine::GameObject* layer, bool activate) { Push(layer, false, activate); }
    void Push(engine::GameObject* newLayer, bool isModal, bool activate);
    void PushModal(engine::GameObject* newLayer);
    void Pop(bool force);
    // Pops as Pop(force) does, but only while `layer` is the top screen, so a late second close
    // cannot take the screen below with it. Says whether `layer` was on top.
    bool PopIfTop(const engine::GameObject* layer, bool force);
    engine::GameObject* TopLayer() const;

    virtual void OnLoadingOver();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};
