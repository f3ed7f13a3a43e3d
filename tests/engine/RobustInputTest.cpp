// Outside bytes that once crashed, hung or silently lost data: nesting bombs, numbers beyond
// range, pictures that claim a huge size, files that exist but cannot be read, and a log that
// must stay bounded.
#include <unistd.h>

#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
using RobustInputTest = testing_support::TestWorld;

// Builds balanced brackets, valid JSON at any depth: Nested(2) is "[[]]". A refusal can therefore
// only be due to the depth.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}
// The shape that overflowed the stack: a deep member followed by another one.
std::string DeepMember(std::size_t depth) {
    // The enclosing object adds a level of its own, so the whole text is depth + 1 deep.
    return "{\"x\":" + Nested(depth) + ",\"y\":1}";
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read right after the call.
    std::ofstream(path, std::ios::binary) << bytes;
}
}  // namespace

TEST(BoundedJsonTest, RefusesNestingBeyondTheLimitAndKeepsWhatIsWithinIt) {
    struct Case {
        std::string text;
        bool usable;
    };
    // The limit is met from both sides: kMaxDepth arrays alone pass, but inside an object they are
    // one level too deep, and kMaxDepth - 1 arrays fit again. The last case is shallow but cut
    // off, so ordinary syntax errors must fill in the error text too.
    const Case cases[] = {
        {DeepMember(100000), false},
        {Nested(100000), false},
        {"{\"a\":" + Nested(json::kMaxDepth) + "}", false},
        {Nested(json::kMaxDepth), true},
        {"{\"a\":" + Nested(json::kMaxDepth - 1) + "}", true},
        {"{\"a\":[1,{\"b\":2}]}", true},
        {"{\"a\":", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = json::Parse(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.usable) << c.text.substr(0, 40);
        if (!c.usable) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    json::Parse(DeepMember(100000), &error);
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(BoundedJsonTest, NumbersOutsideTheTargetRangeAreRefused) {
    using J = json::Json;
    // 2147483648 and -2147483649 lie one past each end of the range. 18446744073709551615 would
    // become -1 if merely cast. "3.0" is refused although its value is whole, because it is
    // written as a fraction.
    for (const char* text : {"1e300", "3e9", "-3e9", "2147483648", "-2147483649", "18446744073709551615",
                             "3.5", "3.0", "\"3\"", "true", "null"})
        EXPECT_FALSE(json::ToInt32(J::parse(text))) << text;
    EXPECT_EQ(json::ToInt32(J::parse("2147483647")), 2147483647);
    EXPECT_EQ(json::ToInt32(J::parse("-2147483648")), std::numeric_limits<std::int32_t>::min());
    // Above 2^53, where a double no longer holds every integer; a detour through floating point
    // would change the last digits.
    EXPECT_EQ(json::ToInt64(J::parse("638400000000000003")), 638400000000000003);
    // This is 2^63, one more than the largest signed 64-bit value.
    EXPECT_FALSE(json::ToInt64(J::parse("9223372036854775808")));
    EXPECT_FALSE(json::ToFloat(J::parse("1e300")));
    EXPECT_FLOAT_EQ(*json::ToFloat(J::parse("0.25")), 0.25f);
}

TEST_F(RobustInputTest, ADeeplyNestedDataAssetIsRefusedWithALogLine) {
    Paths::OverrideDataRoots({dataDir()});
    WriteFile(dataDir() / "ShopItems_d1.json", Nested(100000));
    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("ShopItems_d1"));
    EXPECT_TRUE(log.Contains("'ShopItems_d1' is not valid JSON (nested deeper")) << log.lines().size();
}

TEST_F(RobustInputTest, ADeeplyNestedPreferencesFileIsKeptAsideAndThePreviousSaveUsed) {
    // Two saves are needed: the second moves "older" into the previous generation, which is what
    // the load falls back to once the current file is damaged.
    Preferences::SetString("player.bytes", "older");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetString("player.bytes", "newer");
    ASSERT_TRUE(Preferences::Save());
    const std::string bomb = DeepMember(100000);
    WriteFile(Preferences::FilePath(), bomb);
    Restart();
    // Set up before the first GetString after the restart, so that the message about the damaged
    // file is caught.
    LogCapture log;
    EXPECT_EQ(Preferences::GetString("player.bytes"), "older");
    EXPECT_TRUE(log.Contains("nested deeper"));
    auto aside = Preferences::FilePath();
    // Appends to the file name itself; the / operator would have made a path below the file.
    aside += ".corrupt";
    EXPECT_EQ(Files::Read(aside), bomb);
}

// A file that is there but cannot be read is not "no file": saving would replace it for good.
TEST_F(RobustInputTest, AnUnreadablePreferencesFileIsNeverReplaced) {
    // Each entry spoils the saved file in its own way, and the loop puts the same demands on all
    // of them.
    std::vector<std::function<void()>> makeUnreadable;
    // A folder in the file's place reads as an I/O error even for root.
    makeUnreadable.push_back([] {
        std::filesystem::remove(Preferences::FilePath());
        std::filesystem::create_directory(Preferences::FilePath());
        // With something inside, the folder cannot be removed by a plain remove or replaced by a
        // rename, so it is still there to be checked at the end.
        std::ofstream(Preferences::FilePath() / "inside") << "x";
    });
    // Root reads files whatever their permissions say, so this damage would have no effect there
    // and the round would fail.
    if (::geteuid() != 0) {
        makeUnreadable.push_back(
            [] { std::filesystem::permissions(Preferences::FilePath(), std::filesystem::perms::none); });
    }
    for (auto& damage : makeUnreadable) {
        // As above, two saves give the previous generation a value different from the current one,
        // which shows which file was played.
        Preferences::SetString("player.bytes", "older progress");
        ASSERT_TRUE(Preferences::Save());
        Preferences::SetString("player.bytes", "progress");
        ASSERT_TRUE(Preferences::Save());
        damage();
        Restart();
        LogCapture log;
        EXPECT_EQ(Preferences::GetString("player.bytes"), "older progress")
            << "the previous generation is played";
        EXPECT_FALSE(Preferences::SavingBlockedReason().empty());
        Preferences::SetString("player.bytes", "fresh");
        // The new value stays in memory only: Save reports failure instead of writing over a file
        // whose contents it could not see.
        EXPECT_FALSE(Preferences::Save());
        EXPECT_TRUE(log.Contains("Cannot read") || log.Contains("cannot read")) << log.lines().size();
        EXPECT_EQ(Files::ReadFile(Preferences::FilePath()).status, ReadStatus::Failed) << "left as it was";
        // Gives back the permissions that the second kind of damage took away. remove_all then
        // handles either a file or a folder.
        std::filesystem::permissions(Preferences::FilePath(), std::filesystem::perms::owner_all);
        std::filesystem::remove_all(Preferences::FilePath());
        // Drops the blocked state from memory, so that the next round's first save is allowed
        // again.
        Restart();
    }
}

TEST_F(RobustInputTest, FilesTellMissingFromUnreadable) {
    EXPECT_EQ(Files::ReadFile(dataDir() / "nothing").status, ReadStatus::Missing);
    // A folder exists but has no bytes to read, so it counts as a failure, not as missing.
    EXPECT_EQ(Files::ReadFile(dataDir()).status, ReadStatus::Failed);
    WriteFile(dataDir() / "ten", "0123456789");
    // The limit is inclusive: ten bytes are too many for a limit of 9 and are read in full with a
    // limit of 10.
    EXPECT_EQ(Files::ReadFile(dataDir() / "ten", 9).status, ReadStatus::TooLarge);
    EXPECT_EQ(Files::ReadFile(dataDir() / "ten", 10).data, "0123456789");
}

namespace {
// A minimal PNG: signature, IHDR with the given size, one IDAT of `rows` rows of `width` pixels.
std::string Png(std::uint32_t width, std::uint32_t height, std::uint32_t realWidth, std::uint32_t realHeight);
}  // namespace

TEST_F(RobustInputTest, PicturesLargerThanTheGameUsesAreRefusedBeforeAllocating) {
    struct Case {
        std::uint32_t w, h;
        bool usable;
    };
    // 16384x16384 claims a gigabyte; 4097 is one past the largest side the game draws.
    for (const Case& c : {Case{16384, 16384, false}, Case{4097, 1, false}, Case{1, 4097, false},
                          Case{4096, 1, true}, Case{3, 2, true}}) {
        // Small pictures carry all the pixels they claim, so their refusal can only be due to the
        // side length. For 16384x16384 the data holds a single pixel, which keeps the test from
        // building a gigabyte itself.
        const bool honest = c.usable || c.w * c.h < 10000;
        const std::string png = honest ? Png(c.w, c.h, c.w, c.h) : Png(c.w, c.h, 1, 1);
        WriteFile(dataDir() / "p.png", png);
        LogCapture log;
        auto image = Image::LoadPng(dataDir() / "p.png");
        EXPECT_EQ(image.has_value(), c.usable) << c.w << "x" << c.h;
        if (image) {
            // Four bytes per pixel with no row padding: 3x2 gives 24.
            EXPECT_EQ(image->rgba.size(), std::size_t{c.w} * c.h * 4);
        } else {
            EXPECT_TRUE(log.Contains("unsupported size")) << c.w << "x" << c.h;
        }
    }
}

TEST_F(RobustInputTest, TheLogRotatesAndKeepsTwoOlderFiles) {
    const auto path = dataDir() / "game.log";
    Log::SetFile(path.string(), 1000);
    // About 68 bytes a line, so a file of 1000 holds some 14 lines and 200 lines rotate many times
    // over. That is what shows the older files being dropped instead of piling up.
    for (int i = 0; i < 200; ++i) Log::Error("line " + std::to_string(i) + " of the rotation test");
    Log::SetFile("");
    for (const char* suffix : {"", ".1", ".2"}) {
        auto file = path.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_LE(std::filesystem::file_size(file), 1000u) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".3"));
    // The newest line must be in the current file; the space after the number keeps it from
    // matching a longer one.
    EXPECT_NE(Files::Read(path)->find("line 199 "), std::string::npos);
}

TEST_F(RobustInputTest, DebugLinesReachTheFileOnlyWhenAskedFor) {
    // Callers skip building a debug line nobody wants: only a listener or --verbose wants one.
    EXPECT_FALSE(Log::DebugWanted());
    const auto path = dataDir() / "game.log";
    Log::SetFile(path.string());
    LogCapture log;
    EXPECT_TRUE(Log::DebugWanted()) << "a capture must still be offered debug lines";
    // Logged while only the capture wants it: the capture gets the line, but the file must not.
    Log::Debug("per-stroke detail");
    Log::SetDebugEnabled(true);
    Log::Debug("asked-for detail");
    {
        LogCapture none;  // the capture count does not matter once debug is on
    }
    EXPECT_TRUE(Log::DebugWanted());
    // The switch is static state that would outlast this test, so it is turned off again before
    // the checks.
    Log::SetDebugEnabled(false);
    Log::SetFile("");
    const std::string text = *Files::Read(path);
    EXPECT_EQ(text.find("per-stroke detail"), std::string::npos);
    EXPECT_NE(text.find("[debug] asked-for detail"), std::string::npos);
    EXPECT_TRUE(log.Contains("per-stroke detail")) << "tests still see debug lines";
}

TEST_F(RobustInputTest, AnUnusableDataFolderIsNamedWithItsReason) {
    WriteFile(dataDir() / "plain-file", "x");
    // Four different reasons: a file where the folder should be, a file in the middle of the path,
    // a name above the usual 255-byte limit, and a place where the system lets nobody create
    // folders.
    const std::filesystem::path cases[] = {dataDir() / "plain-file", dataDir() / "plain-file" / "below",
                                           dataDir() / std::string(300, 'n'), "/proc/courthero-data"};
    for (const auto& dir : cases) {
        Paths::OverridePersistentDataPath(dir);
        EXPECT_FALSE(Paths::CheckFolders().empty()) << dir;
    }
    // Neither "fresh" nor "nested" exists yet, so the check has to create the missing parents as
    // well.
    Paths::OverridePersistentDataPath(dataDir() / "fresh" / "nested");
    EXPECT_EQ(Paths::CheckFolders(), "");
    EXPECT_TRUE(std::filesystem::is_empty(dataDir() / "fresh" / "nested")) << "the probe is removed";
    // The override is static too, so it goes back to the folder this test started with.
    Paths::OverridePersistentDataPath(dataDir());
}

namespace {
// The CRC-32 that PNG uses, worked out bit by bit with the reflected polynomial; it starts from
// all ones and is inverted at the end.
std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}
// PNG and the zlib trailer store numbers with the highest byte first: 1 becomes 00 00 00 01.
std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}
std::string Chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, while the checksum covers type and data but not the
    // length. Mixing these up would make a reader reject the chunk.
    return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc(type + data));
}
// Stored (uncompressed) deflate blocks inside a zlib stream, so the test needs no compressor.
std::string Zlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // Runs at least once, so that empty input still gets the final block a deflate stream must
    // have.
    do {
        // A stored block keeps its length in 16 bits, hence 65535 at most; 70000 bytes would
        // become blocks of 65535 and 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        // Length with the low byte first, then its complement, by which a decoder checks the
        // block. This order is the reverse of Be32.
        out += static_cast<char>(n & 0xff);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xff);
        out += static_cast<char>((~n >> 8) & 0xff);
        out += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes: a starts at 1 and sums the bytes, b sums the
    // successive values of a, both modulo 65521. The trailer has b in the upper half.
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    return out + Be32((b << 16) | a);
}
// The header claims width by height while the pixel data is built from the real size, so the two
// can be made to disagree. Lengths and checksums hold in either case, leaving the claimed size as
// the thing to object to.
std::string Png(std::uint32_t width, std::uint32_t height, std::uint32_t realWidth,
                std::uint32_t realHeight) {
    // The length 5 is given because the literal contains zero bytes, and a plain C string would
    // end at the first of them.
    std::string ihdr = Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::string raw;
    // Each row starts with a filter byte of 0, meaning unfiltered, followed by four bytes per
    // pixel. A 3x2 picture thus has 2 * 13 = 26 raw bytes.
    for (std::uint32_t y = 0; y < realHeight; ++y)
        raw += std::string(1, '\0') + std::string(realWidth * 4, '\x40');
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", Zlib(raw)) +
           Chunk("IEND", "");
}
}  // namespace
