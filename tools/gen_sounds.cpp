// Writes the synthesized sounds under a data folder (Sounds/*.wav).
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/Synth.h"

// Creates the output folder named by the only argument and has WriteSounds fill it; exits with 2
// for a wrong argument count, 1 on failure, otherwise 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds OUTPUT_DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec || !assetgen::WriteSounds(argv[1])) {
        std::fprintf(stderr, "gen_sounds: cannot write the sounds under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
