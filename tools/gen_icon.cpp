// Writes the game's icon in every hicolor size under a data folder (Icons/courthero-<size>.png).
#include <cstdio>

#include "tools/assetgen/Icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_icon OUTPUT_DIR\n");
        return 2;
    }
    if (!assetgen::WriteIcons(argv[1])) {
        std::fprintf(stderr, "gen_icon: some icons could not be written under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
