#include "engine/Application.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
// The world generation the request was made in; 0: none.
std::uint64_t& RequestedIn() {
    static std::uint64_t generation = 0;
    return generation;
}
}  // namespace

void Application::Quit() {
    if (!quitRequested()) Log::Info("Quit requested");
    RequestedIn() = World::Generation();
}

bool Application::quitRequested() {
    return RequestedIn() != 0 && RequestedIn() == World::Generation();
}

}  // namespace engine
