// Pictures: any bytes give an image of at most the game's largest size, or none; a damaged
// header never makes us allocate for the size it claims.
#include <cstdlib>

#include "engine/Image.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    auto image = engine::Image::DecodePng(fuzz_support::AsText(data, size), "fuzz");
    if (image && (image->width > engine::Image::kMaxSide || image->height > engine::Image::kMaxSide ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4))
        std::abort();
    return 0;
}
