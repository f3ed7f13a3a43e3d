/*
 * Keeps the install identifier in a static string backed by a file in the persistent data folder.
 * The first request reads the file or, when there is none, generates an identifier and saves it;
 * later requests reuse the string in memory.
 */
#include "core/RVUID.h"

#include <cstdio>
#include <random>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

std::string RVUID::uid;

std::string RVUID::filePath() {
    return engine::Paths::persistentDataPath() + "/rvuid.txt";
}

std::string RVUID::NewGuid() {
    // Install ids must differ between installs, so they come from the system's entropy and not
    // from the game's seeded random source.
    std::random_device rd;
    // Four draws fill the 16 bytes, each giving four, lowest byte first.
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        unsigned v = rd();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating null.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

std::string RVUID::InstallId() {
    // An empty uid means nothing is loaded yet.
    if (uid.empty()) {
        std::string path = filePath();
        if (engine::Files::Exists(path)) {
            if (auto text = engine::Files::Read(path)) uid = *text;
        } else {
            // Assigned before Save(), which writes whatever uid holds.
            uid = NewGuid();
            Save();
        }
    }
    engine::Log::Info("UID: " + uid);
    return uid;
}

void RVUID::Save() {
    engine::Files::WriteAtomically(filePath(), uid);
}
