#pragma once
// Shared by the fuzz targets: a quiet log (a log line per input would drown the fuzzer) and a
// private data folder, made once per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <string_view>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace fuzz_support {

inline void QuietOnce() {
    static const bool done = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
        engine::Log::SetFile("");
        return true;
    }();
    (void)done;
}

// A fresh folder under the temporary folder, used as the persistent data folder.
inline const std::filesystem::path& DataFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("courthero-fuzz-" + std::to_string(static_cast<long long>(::getpid())));
        std::filesystem::create_directories(d);
        engine::Paths::OverridePersistentDataPath(d);
        return d;
    }();
    return dir;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support
