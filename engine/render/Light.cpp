/*
 * Keeps a shared list of enabled lights through the enable callbacks; the main light is its first
 * entry still alive and active.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace engine {

glm::vec3 RenderSettings::ambientLight{0.38f, 0.40f, 0.45f};

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}
void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}

Light* Light::main() {
    for (Light* l : EnabledList<Light>::Items())
        if (!l->destroyed() && l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
