#pragma once
// An RGBA8 picture in memory: loaded textures, generated atlases and screenshots. `version`
// rises with every change so the renderer knows when to upload it again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
    std::uint64_t version = 1;
    // For a picture only the renderer reads (a texture from a file, the hall's signs): the
    // renderer lets the pixels go once the driver has its copy, and calls this to have them
    // again when it must upload anew (the texture went unused and was dropped, a new context).
    // It fills `rgba` at the same size and says whether it could. Empty: the pixels stay.
    std::function<bool(Image&)> remake;

    Image() = default;
    Image(int w, int h, std::uint32_t fillRgba = 0);
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    void Touch() { ++version; }

    // No picture the game uses is larger; a header claiming more is damage, refused before any
    // pixel memory is taken.
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxPixelBytes = 64u << 20;

    // A bad or missing file gives nothing and a log line.
    static std::optional<Image> LoadPng(const std::filesystem::path& path);
    // The same for PNG bytes in memory (a downloaded bundle's picture); `label` names it in the log.
    static std::optional<Image> DecodePng(std::string_view bytes, const std::string& label);
    bool SavePng(const std::filesystem::path& path) const;
    // Decodes PNG bytes from memory (downloads); a picture wider or taller than maxSide is
    // refused before any pixel memory is taken.
    static std::optional<Image> DecodePng(std::string_view bytes, int maxSide, std::string* error = nullptr);
    // The picture as PNG bytes; empty on failure.
    std::string EncodePng() const;
};

// Textures by resource path ("Court/court0", "Characters/body1", "Flags/china-flag"): the PNG of
// that name under the data roots, loaded once.
class Textures {
public:
    static std::shared_ptr<const Image> Load(const std::string& name);
    static void Clear();
};

}  // namespace engine
