/*
 * Turns PNG data into RGBA8 pixels and back through libpng's simplified API, and keeps loaded
 * textures in a cache by name. Textures::Load finds the file through Resources and gives its path
 * to Image::LoadPng, which reads the bytes and passes them to DecodePng; a failure on that path
 * ends as a null entry in the cache. Both decoders read the header first, check the size it claims
 * and only then allocate pixels. The cache is a static map without a lock, so calls to Load and
 * Clear must not overlap between threads.
 */
#include "engine/Image.h"

#include <png.h>

#include <map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

// The fill is packed as 0xRRGGBBAA: 0xFF000080 gives the bytes 255, 0, 0, 128, a half-transparent
// red. A negative side counts as zero for the allocation, so the picture has no pixels and empty()
// holds.
Image::Image(int w, int h, std::uint32_t fill) : width(w), height(h) {
    rgba.resize(static_cast<std::size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(fill >> 24);
        rgba[i + 1] = static_cast<std::uint8_t>(fill >> 16);
        rgba[i + 2] = static_cast<std::uint8_t>(fill >> 8);
        rgba[i + 3] = static_cast<std::uint8_t>(fill);
    }
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path) {
    // Compressed PNG data is far smaller than the pixels it may hold; a bigger file is not ours.
    ReadResult r = Files::ReadFile(path, kMaxPixelBytes);
    if (!r.ok()) {
        Log::Error("[image] Cannot read " + path.string() + ": " +
                   (r.error.empty() ? "no such file" : r.error));
        return std::nullopt;
    }
    return DecodePng(r.data, path.string());
}

std::optional<Image> Image::DecodePng(std::string_view bytes, const std::string& label) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        Log::Error("[image] Cannot read " + label + ": " + (bytes.empty() ? "empty" : img.message));
        return std::nullopt;
    }
    // Refuse absurd sizes before allocating: a damaged header must not exhaust memory.
    const std::size_t pixelBytes = static_cast<std::size_t>(img.width) * img.height * 4;
    // The two limits meet exactly: 4096 x 4096 x 4 bytes is 67108864, which is kMaxPixelBytes, so
    // the largest square picture still passes.
    if (img.width == 0 || img.height == 0 || img.width > static_cast<png_uint_32>(kMaxSide) ||
        img.height > static_cast<png_uint_32>(kMaxSide) || pixelBytes > kMaxPixelBytes) {
        Log::Error("[image] " + label + " claims an unsupported size " + std::to_string(img.width) + "x" +
                   std::to_string(img.height));
        // After a successful begin, img owns libpng's read state; leaving before the finish call
        // has to release it or it leaks.
        png_image_free(&img);
        return std::nullopt;
    }
    // Asking for RGBA makes libpng expand grey, palette and 16-bit pictures to the 4 bytes a pixel
    // that the buffer is sized for. The row stride of 0 passed below means tightly packed rows.
    img.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        Log::Error("[image] Cannot decode " + label + ": " + img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

// Takes the same steps as the labelled overload, but hands the reason for a failure to the caller
// and logs nothing. Memory is bounded by maxSide alone: 1024 allows at most 1024 x 1024 x 4 bytes,
// 4 MiB.
std::optional<Image> Image::DecodePng(std::string_view bytes, int maxSide, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Image> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty picture");
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        return fail(std::string("not a PNG: ") + img.message);
    if (img.width == 0 || img.height == 0 || img.width > static_cast<png_uint_32>(maxSide) ||
        img.height > static_cast<png_uint_32>(maxSide)) {
        std::string why = "picture of " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                          " is larger than " + std::to_string(maxSide) + " a side";
        png_image_free(&img);
        return fail(why);
    }
    img.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string why = std::string("cannot decode PNG: ") + img.message;
        png_image_free(&img);
        return fail(why);
    }
    return out;
}

std::string Image::EncodePng() const {
    if (empty()) return {};
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only measures, leaving the bytes needed in size. The second call
    // fills a string of that length and sets size to what it wrote, which the final resize trims
    // to.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (empty()) return false;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        Log::Error("[image] Cannot write " + path.string() + ": " + img.message);
        return false;
    }
    return true;
}

namespace {
std::map<std::string, std::shared_ptr<const Image>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const Image> Textures::Load(const std::string& name) {
    auto& cache = Cache();
    // A null entry counts as a hit, so a texture that failed once is neither searched for nor
    // logged again until Clear.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const Image> result;
    // "Court/court0" becomes "Court/court0.png", while a name with an extension is used as it
    // stands. The cache key stays the name as given, so both spellings of one file make two
    // entries.
    std::string file = std::filesystem::path(name).has_extension() ? name : name + ".png";
    if (auto path = Resources::Locate(file)) {
        if (auto img = Image::LoadPng(*path)) {
            auto loaded = std::make_shared<Image>(std::move(*img));
            // Keeps the located path, so making the pixels again needs no second search. A file
            // that now has another size is refused, since width and height are already in use, and
            // the picture is then left untouched.
            loaded->remake = [file = *path](Image& image) {
                auto again = Image::LoadPng(file);
                if (!again || again->width != image.width || again->height != image.height) return false;
                image.rgba = std::move(again->rgba);
                return true;
            };
            result = std::move(loaded);
        }
    } else {
        Log::Warning("[image] Texture '" + name + "' not found");
    }
    cache[name] = result;
    return result;
}

// Drops only the cache's own references: a picture someone still holds lives on, and the next Load
// of its name makes a new one.
void Textures::Clear() {
    Cache().clear();
}

}  // namespace engine
