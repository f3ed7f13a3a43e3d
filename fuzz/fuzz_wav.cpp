// Sound files: any bytes give a clip whose samples match its header, or no clip.
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    auto clip = engine::AudioClip::ParseWav(fuzz_support::AsText(data, size), "fuzz");
    if (clip && clip->channels > 0 && clip->samples.size() % static_cast<std::size_t>(clip->channels) != 0)
        std::abort();
    return 0;
}
