#pragma once
// A sound in memory: 16-bit PCM samples, mono or stereo, at the rate of its file. Clips come from
// WAV files by resource name ("Sounds/stroke" is Sounds/stroke.wav under the data roots); a
// damaged or unsupported file gives no clip and a log line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }

    // Loaded once per name and shared.
    static std::shared_ptr<const AudioClip> Load(const std::string& resourceName);
    static void ClearCache();
    // Reads a WAV file's bytes; `label` names it in log lines.
    static std::shared_ptr<AudioClip> ParseWav(std::string_view bytes, const std::string& label);
    std::string ToWav() const;
    bool SaveWav(const std::filesystem::path& path) const;
};

}  // namespace engine
