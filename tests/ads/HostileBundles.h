/*
 * Turns one good bundle into a list of bad ones, each paired with a piece of the message it should
 * be refused with. HostileBundles unpacks the sample's three entries and mostly repacks them
 * through Zip with one thing wrong, so that a case fails for its own reason and not for another.
 * WithDeclaredSize edits the sample's header bytes instead.
 */
#pragma once
// Bundles an attacker or a broken server could send, made from the sample bundle's own entries.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/archive/ZipArchive.h"
#include "storage/ProtoModels.pb.h"
#include "storage/ProtoSerializer.h"
#include "tests/support/TestWorld.h"

// One case: bytes is the complete answer as it would be received, and may be empty or contain zero
// bytes.
struct HostileBundle {
    std::string name;
    std::string bytes;
    std::string reason;  // a fragment of the refusal
};

inline std::string ReadAllBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes to a temporary folder and reads the archive back, as WriteFile takes a path. A failed
// write yields an empty string, the same bytes as the "empty answer" case.
inline std::string Zip(const std::vector<engine::ZipWriter::Entry>& entries) {
    auto dir = testing_support::MakeTempDir("courthero-zip");
    auto path = dir / "bundle.zip";
    std::string error;
    if (!engine::ZipWriter::WriteFile(path.string(), entries, error)) return "";
    std::string bytes = ReadAllBytes(path);
    std::filesystem::remove_all(dir);
    return bytes;
}

// Rewrites the uncompressed size of every header (local and central) of the named entry, so the
// archive stays self-consistent but lies about how large the entry is.
inline std::string WithDeclaredSize(std::string zip, const std::string& entry, std::uint32_t size) {
    // ZIP stores numbers with the low byte first: 0xfffffff0 becomes f0 ff ff ff.
    auto put32 = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    };
    // A central header has 46 fixed bytes and a local one 30, so stopping 46 before the end keeps
    // the fixed-offset reads below inside the string.
    for (std::size_t i = 0; i + 46 < zip.size(); ++i) {
        if (zip.compare(i, 4, "PK\x03\x04") == 0) {
            std::uint16_t len =
                static_cast<unsigned char>(zip[i + 26]) | (static_cast<unsigned char>(zip[i + 27]) << 8);
            // In a local header the name starts at 30 and the uncompressed size at 22; in the
            // central one below they are at 46 and 24.
            if (zip.compare(i + 30, len, entry) == 0 && len == entry.size()) put32(i + 22);
        } else if (zip.compare(i, 4, "PK\x01\x02") == 0) {
            std::uint16_t len =
                static_cast<unsigned char>(zip[i + 28]) | (static_cast<unsigned char>(zip[i + 29]) << 8);
            if (zip.compare(i + 46, len, entry) == 0 && len == entry.size()) put32(i + 24);
        }
    }
    return zip;
}

// The sample must be a good bundle: if it does not open or lacks an entry, the texts are just
// empty and the cases lose their meaning.
inline std::vector<HostileBundle> HostileBundles(const std::string& sample) {
    std::string error;
    auto reader = engine::ZipReader::Open(sample, error);
    std::string text = reader ? reader->Read("ads.txt", error).value_or("") : "";
    std::string png = reader ? reader->Read("ads.png", error).value_or("") : "";
    std::string config = reader ? reader->Read("config.bytes", error).value_or("") : "";

    // Well-formed protobuf of another message type, so the bytes are intact and only their meaning
    // is wrong.
    ProtoModels::AchivementDAO other;
    other.set_numstepscompleted(3);
    other.set_name("not an ad");
    std::string otherType = ProtoSerializer().Serialize(other);
    // Very wide but one row high: 5000 pixels in all, so the width is out of bounds while the data
    // stays small.
    std::string giantPng = engine::Image(5000, 1, 0xff0000ffu).EncodePng();

    return {
        {"not a zip", "PK\x03\x04 this is no archive at all", "zip"},
        {"empty answer", "", "empty"},
        {"dot-dot path",
         Zip({{"ads.txt", text}, {"ads.png", png}, {"config.bytes", config}, {"../escape.txt", "x"}}),
         "leaves the archive"},
        {"absolute path",
         Zip({{"ads.txt", text}, {"ads.png", png}, {"config.bytes", config}, {"/etc/escape", "x"}}),
         "leaves the archive"},
        {"huge declared size", WithDeclaredSize(sample, "ads.png", 0xfffffff0u), "declares"},
        {"missing config", Zip({{"ads.txt", text}, {"ads.png", png}}), "no entry config.bytes"},
        {"wrong protobuf type", Zip({{"ads.txt", text}, {"ads.png", png}, {"config.bytes", otherType}}),
         "config.bytes"},
        {"truncated config",
         Zip({{"ads.txt", text}, {"ads.png", png}, {"config.bytes", config.substr(0, config.size() - 3)}}),
         "config.bytes"},
        {"giant picture", Zip({{"ads.txt", text}, {"ads.png", giantPng}, {"config.bytes", config}}),
         "larger than"},
        {"picture that is no PNG", Zip({{"ads.txt", text}, {"ads.png", "GIF89a"}, {"config.bytes", config}}),
         "PNG"},
        {"atlas that is no atlas", Zip({{"ads.txt", "hello"}, {"ads.png", png}, {"config.bytes", config}}),
         "atlas"},
    };
}
