/*
 * Maps layer names to numbers and masks through one shared table, filled with preset names on
 * first use. An empty string marks a free slot, which is why lookup and registration reject empty
 * names.
 */
#include "engine/render/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[Layers::kCamera1] = "Camera1Layer";
        n[Layers::kCamera2] = "Camera2Layer";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    return Names()[layer];
}

// Registering a known name again returns its existing layer. With only the presets in place, new
// names get 3, 6, 7 and then 10 onward.
int Layers::Register(std::string_view name) {
    if (name.empty()) return -1;
    if (int known = NameToLayer(name); known >= 0) return known;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i) {
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name yields -1, which Bit turns into 0. "Water" and "UI" give 16 | 32 = 48.
    for (auto name : names) mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace engine
