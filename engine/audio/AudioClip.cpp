/*
 * Turns WAV bytes into clips and clips back into WAV bytes, and keeps loaded clips in a cache by
 * name. Load looks in the cache, finds and reads the file, and passes the bytes to ParseWav, which
 * walks the chunks until it meets the sample data. Failed loads are cached too, as null. The cache
 * has no lock, so Load and ClearCache must not run at the same time on different threads.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

constexpr std::size_t kMaxWavBytes = 64u << 20;  // no sound of the game comes near this

// Builds the value from little-endian bytes whatever the machine's own order: 44 AC 00 00 in hex
// gives 44100. The cast to unsigned char stops bytes from 0x80 up being sign-extended over the
// others. The caller must have checked that four bytes exist at this offset.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}

}  // namespace

// The format chunk has to come before the data chunk, since the data is checked and cut up by its
// fields. The first data chunk ends the walk and whatever follows it is ignored; chunks with other
// ids are skipped.
std::shared_ptr<AudioClip> AudioClip::ParseWav(std::string_view b, const std::string& label) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error("[audio] " + label + ": " + why);
        return nullptr;
    };
    if (b.size() > kMaxWavBytes) return fail("file too large");
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("not a WAV file");
    bool haveFormat = false;
    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string_view id = b.substr(pos, 4);
        std::size_t size = U32(b, pos + 4);
        std::size_t body = pos + 8;
        std::size_t available = b.size() - body;
        if (id == "fmt ") {
            // The fields read below reach up to byte 16 of the chunk, so a shorter one would be
            // read past its end.
            if (size < 16 || size > available) return fail("damaged format chunk");
            std::uint16_t tag = U16(b, body);
            channels = U16(b, body + 2);
            // A rate too big for int turns negative here and is then refused by the range check in
            // the data branch.
            rate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            // WAVE_FORMAT_EXTENSIBLE is PCM too when its sub-format says so.
            if (tag == 0xFFFE && size >= 40) tag = U16(b, body + 24);
            if (tag != 1) return fail("only uncompressed PCM is supported");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("data before format");
            if (bits != 16) return fail("only 16-bit samples are supported");
            if (channels < 1 || channels > 2) return fail("only mono and stereo are supported");
            if (rate < 4000 || rate > 192000) return fail("unsupported sample rate");
            if (blockAlign != channels * 2) return fail("inconsistent block size");
            if (size > available) {
                Log::Warning("[audio] " + label + ": data cut short; playing what is there");
                size = available;
            }
            // Drops a trailing partial frame. In stereo a block is 4 bytes, so 10 bytes become 8,
            // which is 4 samples or 2 frames. The checks above guarantee that blockAlign is 2 or
            // 4, never zero.
            size -= size % static_cast<std::size_t>(blockAlign);
            auto clip = std::make_shared<AudioClip>();
            clip->name = label;
            clip->sampleRate = rate;
            clip->channels = channels;
            clip->samples.resize(size / 2);
            for (std::size_t i = 0; i < clip->samples.size(); ++i)
                clip->samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
            return clip;
        }
        // Chunks are padded to an even size; a size past the end ends the walk.
        std::size_t next = body + size + (size & 1);
        // The second test stops the walk if the sum wraps around where size_t is 32 bits, which
        // could otherwise loop for ever.
        if (size > available || next <= pos) break;
        pos = next;
    }
    return fail(haveFormat ? "no sample data" : "no format chunk");
}

std::string AudioClip::ToWav() const {
    std::string s;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    s += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. One second of mono at 22050 Hz has 44100 data bytes, so
    // 44136 is stored.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, static_cast<std::uint16_t>(channels));
    Put32(s, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4. ParseWav
    // refuses a file whose frame size does not match its channels.
    Put32(s, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(s, static_cast<std::uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    for (std::int16_t v : samples) Put16(s, static_cast<std::uint16_t>(v));
    return s;
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
    return Files::WriteAtomically(path, ToWav());
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name) {
    auto& cache = Cache();
    // A null entry counts as a hit, so a missing or damaged sound is looked up and logged once,
    // not at each request.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    // Anything after a dot in the last part counts as an extension, so "step.1" is looked up as it
    // stands, without ".wav".
    std::string file = std::filesystem::path(name).has_extension() ? name : name + ".wav";
    if (auto path = Resources::Locate(file)) {
        if (auto bytes = Files::Read(*path)) {
            if (auto parsed = ParseWav(*bytes, name)) clip = std::move(parsed);
        } else {
            Log::Error("[audio] Cannot read " + path->string());
        }
    } else {
        Log::Warning("[audio] Sound '" + name + "' not found");
    }
    // The key is the name as requested, so "stroke" and "stroke.wav" get separate entries even
    // though they lead to the same file.
    cache[name] = clip;
    return clip;
}

// Clips still held elsewhere live on through their shared pointers; the next Load of a name reads
// the file again, which also gives failed names another try.
void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace engine
