/*
 * Keeps the scene builders and replaces the running scene with another. LoadScene checks the name,
 * sets the pending flag and queues DoLoad for the end of the frame, while LoadSceneNow calls
 * DoLoad directly. Registry, active name, pending flag and event share one static state, and an
 * entry's position in the registry is its build index.
 */
#include "engine/Scenes.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
struct SceneEntry {
    std::string name;
    Scenes::Builder builder;
};
struct SceneState {
    std::vector<SceneEntry> entries;
    std::string active;
    bool pending = false;
    Event<const std::string&> loaded;
};
SceneState& TheScenes() {
    static SceneState s;
    return s;
}
const SceneEntry* FindEntry(const std::string& name) {
    for (auto& e : TheScenes().entries)
        if (e.name == name) return &e;
    return nullptr;
}
void DoLoad(const std::string& name) {
    const SceneEntry* entry = FindEntry(name);
    // A queued load looks its name up again, since the registry may have been cleared after the
    // request.
    if (!entry) return;
    // The old objects go before the builder runs, so this cannot take objects of the new scene.
    World::Current().DestroyNonPersistent();
    TheScenes().active = name;
    Log::Info("Scene loaded: " + name);
    // A copy, because registering can reallocate the entries and leave `entry` dangling while the
    // builder runs.
    auto builder = entry->builder;  // the builder may register scenes
    builder();
    // Cleared before the event, so a handler that asks for another load keeps its pending flag.
    TheScenes().pending = false;
    TheScenes().loaded.Raise(name);
}
}  // namespace

void Scenes::Register(const std::string& name, Builder builder) {
    for (auto& e : TheScenes().entries)
        if (e.name == name) {
            // Replacing in place keeps the build index of every scene.
            e.builder = std::move(builder);
            return;
        }
    TheScenes().entries.push_back({name, std::move(builder)});
}

// Subscribers of the loaded event stay.
void Scenes::ClearRegistry() {
    TheScenes().entries.clear();
    TheScenes().active.clear();
    TheScenes().pending = false;
}

int Scenes::BuildIndexOf(const std::string& name) {
    for (std::size_t i = 0; i < TheScenes().entries.size(); ++i)
        if (TheScenes().entries[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string Scenes::NameOf(int index) {
    if (index < 0 || index >= sceneCount()) return "";
    return TheScenes().entries[static_cast<std::size_t>(index)].name;
}

int Scenes::sceneCount() {
    return static_cast<int>(TheScenes().entries.size());
}

bool Scenes::LoadScene(const std::string& name) {
    if (!FindEntry(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    TheScenes().pending = true;
    World::Current().RequestEndOfFrame([name] { DoLoad(name); });
    return true;
}

bool Scenes::LoadScene(int buildIndex) {
    std::string name = NameOf(buildIndex);
    // An index out of range gives an empty name: with three scenes, both -1 and 3 end here.
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    return LoadScene(name);
}

bool Scenes::LoadSceneNow(const std::string& name) {
    if (!FindEntry(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    DoLoad(name);
    return true;
}

const std::string& Scenes::activeSceneName() {
    return TheScenes().active;
}
bool Scenes::loadPending() {
    return TheScenes().pending;
}
Event<const std::string&>& Scenes::onSceneLoaded() {
    return TheScenes().loaded;
}

}  // namespace engine
