#pragma once
// Names of the 32 object layers. Cameras cull by layer mask; split screen keeps each player's
// helpers on "Camera1Layer" or "Camera2Layer" so the other half does not draw them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kCamera1 = 8;
    static constexpr int kCamera2 = 9;

    // -1 for a name that is not registered.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Gives the name the first free layer (or returns its layer when already known); -1 when all
    // layers are taken or the name is empty.
    static int Register(std::string_view name);
    // Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
    }
};

}  // namespace engine
