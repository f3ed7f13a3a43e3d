#pragma once
// Scenes are builder functions registered under a name; the order of registration is the build
// index. Loading destroys every object not marked to survive and runs the builder; a load asked
// for during a frame happens at the end of that frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Scenes {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static void ClearRegistry();
    static int BuildIndexOf(const std::string& name);  // -1 when unknown
    static std::string NameOf(int buildIndex);         // "" when unknown
    static int sceneCount();

    // Return false (and log) when the scene is unknown.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    // Loads at once; for start-up and tests, never from inside a frame.
    static bool LoadSceneNow(const std::string& name);

    static const std::string& activeSceneName();
    static bool loadPending();
    static Event<const std::string&>& onSceneLoaded();
};

}  // namespace engine
