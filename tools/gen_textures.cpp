// Writes the generated pictures (courts, bodies, flags, UI sprites, shop items) under a data folder.
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/Flags.h"
#include "tools/assetgen/ShopPictures.h"
#include "tools/assetgen/Textures.h"

// Creates the folder given as the only argument, then runs the five picture writers on it in turn;
// exits with 2 for wrong usage and 1 on failure.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_textures OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "gen_textures: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // The chain stops at the first writer that returns false, so the groups after it are not
    // attempted.
    bool ok = assetgen::WriteCourts(dir) && assetgen::WriteBodies(dir) && assetgen::WriteFlags(dir) &&
              assetgen::WriteUiSprites(dir) && assetgen::WriteShopPictures(dir);
    if (!ok) std::fprintf(stderr, "gen_textures: some pictures could not be written under %s\n", argv[1]);
    return ok ? 0 : 1;
}
