// The preferences file and its previous generation as they come off the disk, and every record
// read from them: damaged files are kept aside, nothing crashes. The input is the current file,
// a 0xFF byte, then the previous generation.
#include <cstring>
#include <fstream>

#include "engine/Files.h"
#include "engine/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "storage/MyData.h"
#include "storage/Records.h"

namespace {
void WriteOrRemove(const std::filesystem::path& path, std::string_view bytes, bool present) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (!present) return;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    const std::filesystem::path& dir = fuzz_support::DataFolder();
    std::string_view all = fuzz_support::AsText(data, size);
    auto cut = all.find('\xff');
    WriteOrRemove(engine::Preferences::FilePath(), all.substr(0, cut), true);
    WriteOrRemove(engine::Preferences::PreviousFilePath(),
                  cut == std::string_view::npos ? "" : all.substr(cut + 1), cut != std::string_view::npos);
    engine::Preferences::Unload();
    engine::Preferences::GetInt("YinSi");
    engine::Preferences::GetFloat("volume");
    MyData::loadModel<MyPlayerModel>("player.bytes");
    MyData::loadModel<MyOwnedItemsDAO>("playerInventory.bytes");
    MyData::loadModel<MyCarrerDAO>("carrer.bytes");
    MyData::loadModel<MyLeagueDAO>("league.bytes");
    MyData::loadModel<MyTournamentDAO>("tournament-0.bytes");
    MyData::loadModel<MyTournamentScoreDAO>("tournamentScores.bytes");
    MyData::loadModel<MyAchivementsDAO>("achivements.bytes");
    engine::Preferences::Unload();
    // Whatever was kept aside goes, so the folder stays small over millions of runs.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
    return 0;
}
