/*
 * Keeps the list of playing voices and mixes them into the output. With a device, its thread calls
 * Mix, which advances the voices as it renders them; without one, TickSilent moves them on by
 * frame time so that sounds still end. The voice list is guarded by a mutex, while volumes, mute,
 * level and the device flag are atomics. The play records have no lock, so the calls that touch
 * them belong on one thread.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f, pitch = 1.0f;
    bool loop = false;
    const void* owner = nullptr;
    SoundKind kind = SoundKind::Effects;
    // Fractional, because pitch and differing sample rates move a voice by parts of a frame.
    double position = 0.0;  // in clip frames
};

constexpr std::size_t kKinds = static_cast<std::size_t>(SoundKind::Count);

struct MixerState {
    std::mutex mutex;  // voices are shared with the device's thread
    std::vector<Voice> voices;
    VoiceId next = 0;
    std::atomic<float> master{1.0f};
    std::array<std::atomic<float>, kKinds> kinds{1.0f, 1.0f, 1.0f};
    std::atomic<bool> muted{false};
    std::atomic<float> level{0.0f};
    std::atomic<bool> device{false};
    std::vector<PlayRecord> records;
    long long silentFrame = -1;
    std::uint64_t silentGeneration = 0;
};

MixerState& S() {
    static MixerState s;
    return s;
}

// The finite test comes first because std::clamp would let a NaN through. The lower bound keeps
// every voice moving forward, so one that does not loop reaches its end.
float ClampPitch(float p) {
    return std::clamp(std::isfinite(p) ? p : 1.0f, 0.05f, 4.0f);
}
// A single voice has no upper limit here, whereas the master and kind volumes are also capped at
// 1.
float ClampVolume(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}
// A value outside the enum falls back to the first kind, so it cannot index past the arrays.
std::size_t KindIndex(SoundKind k) {
    const auto i = static_cast<std::size_t>(k);
    return i < kKinds ? i : 0;
}

}  // namespace

float AudioMixer::masterVolume() {
    return S().master.load();
}
void AudioMixer::SetMasterVolume(float v) {
    S().master = std::clamp(ClampVolume(v), 0.0f, 1.0f);
}

float AudioMixer::kindVolume(SoundKind kind) {
    return S().kinds[KindIndex(kind)].load();
}
void AudioMixer::SetKindVolume(SoundKind kind, float v) {
    S().kinds[KindIndex(kind)] = std::clamp(ClampVolume(v), 0.0f, 1.0f);
}
bool AudioMixer::muted() {
    return S().muted.load();
}
void AudioMixer::SetMuted(bool m) {
    S().muted = m;
}
float AudioMixer::Gain(SoundKind kind) {
    return muted() ? 0.0f : masterVolume() * kindVolume(kind);
}
float AudioMixer::outputLevel() {
    return S().level.load();
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                         const void* owner, SoundKind kind) {
    if (!clip) return 0;
    auto& s = S();
    // The record is made before clip is moved from, and holds the volume and pitch as asked for,
    // before clamping. A clip without frames is recorded too, although it gets no voice.
    PlayRecord r{clip->name, volume, pitch, kind, loop, Time::timeExact(), Time::realtimeExact()};
    // Dropping the oldest half at once keeps the list bounded without shifting it on each later
    // call.
    if (s.records.size() >= kMaxRecords)
        s.records.erase(s.records.begin(), s.records.begin() + kMaxRecords / 2);
    s.records.push_back(std::move(r));
    // Every voice therefore has at least one frame, which the fmod calls and the sample reads in
    // Mix depend on.
    if (clip->frames() == 0) return 0;
    std::lock_guard lock(s.mutex);
    Voice v;
    // Ids start at 1, which leaves 0 to mean that nothing is playing.
    v.id = ++s.next;
    v.clip = std::move(clip);
    v.volume = ClampVolume(volume);
    v.pitch = ClampPitch(pitch);
    v.loop = loop;
    v.owner = owner;
    v.kind = kind;
    s.voices.push_back(std::move(v));
    return s.next;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(S().mutex);
    std::erase_if(S().voices, [id](const Voice& v) { return v.id == id; });
}

// A null owner matches every voice that was started with a null owner.
void AudioMixer::StopOwner(const void* owner) {
    std::lock_guard lock(S().mutex);
    std::erase_if(S().voices, [owner](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(S().mutex);
    S().voices.clear();
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(S().mutex);
    for (auto& v : S().voices)
        if (v.id == id) v.volume = ClampVolume(volume);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(S().mutex);
    for (auto& v : S().voices)
        if (v.id == id) v.pitch = ClampPitch(pitch);
}

bool AudioMixer::IsPlaying(VoiceId id) {
    if (id == 0) return false;
    std::lock_guard lock(S().mutex);
    for (auto& v : S().voices)
        if (v.id == id) return true;
    return false;
}

int AudioMixer::voiceCount() {
    std::lock_guard lock(S().mutex);
    return static_cast<int>(S().voices.size());
}

void AudioMixer::TickSilent() {
    auto& s = S();
    if (s.device) return;
    long long frame = Time::frameCount();
    std::uint64_t generation = World::Generation();
    // Several calls in one frame advance the voices once. A new world generation counts as a new
    // tick even if the frame number is the same.
    if (frame == s.silentFrame && generation == s.silentGeneration) return;
    s.silentFrame = frame;
    s.silentGeneration = generation;
    double dt = Time::unscaledDeltaTime();
    std::lock_guard lock(s.mutex);
    // Seconds become clip frames: half a second of a 22050 Hz clip at pitch 2 moves it on by 22050
    // frames.
    for (auto& v : s.voices) v.position += dt * v.clip->sampleRate * v.pitch;
    std::erase_if(s.voices, [](const Voice& v) {
        double n = static_cast<double>(v.clip->frames());
        return !v.loop && v.position >= n;
    });
    // Wraps a loop and keeps the remainder: position 250 in a clip of 100 frames becomes 50.
    for (auto& v : s.voices)
        if (v.loop) v.position = std::fmod(v.position, static_cast<double>(v.clip->frames()));
}

// Fills frames times channels interleaved floats. The buffer is cleared first, so an early return
// or an empty voice list leaves silence and not old data.
void AudioMixer::Mix(float* out, int frames, int channels, int rate) {
    auto& s = S();
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    if (rate <= 0 || channels <= 0) return;
    std::array<float, kKinds> gains{};
    // Gains are read once per block, so a volume change made during a block is heard from the next
    // one.
    for (std::size_t k = 0; k < kKinds; ++k) gains[k] = Gain(static_cast<SoundKind>(k));
    // Held for the whole mix, so Play, Stop and the other calls that touch voices wait until the
    // block is done.
    std::lock_guard lock(s.mutex);
    for (auto& v : s.voices) {
        const AudioClip& c = *v.clip;
        const double n = static_cast<double>(c.frames());
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
        // 0.5, so every second output frame falls halfway between two samples.
        const double step = static_cast<double>(v.pitch) * c.sampleRate / rate;
        // A silent kind still plays on (a voice keeps its place when the volume comes back).
        const float gain = v.volume * gains[KindIndex(v.kind)] / 32768.0f;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= n) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, n);
            }
            auto i0 = static_cast<std::size_t>(v.position);
            // The last frame has no successor: a loop blends into its first frame, and any other
            // voice holds its last sample.
            std::size_t i1 = i0 + 1 < c.frames() ? i0 + 1 : (v.loop ? 0 : i0);
            float t = static_cast<float>(v.position - static_cast<double>(i0));
            for (int ch = 0; ch < channels; ++ch) {
                // A mono clip feeds each output channel from its one channel; outputs beyond a
                // stereo clip's second channel repeat the second.
                int src = std::min(ch, c.channels - 1);
                float a = c.samples[i0 * c.channels + src], b = c.samples[i1 * c.channels + src];
                float value = a + (b - a) * t;
                // A stereo clip played on a mono device: both sides, halved.
                if (channels == 1 && c.channels == 2) value = 0.5f * (value + c.samples[i0 * c.channels + 1]);
                out[static_cast<std::ptrdiff_t>(f) * channels + ch] += value * gain;
            }
            v.position += step;
        }
    }
    std::erase_if(s.voices, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->frames());
    });
    // Measured before the device clamps the samples, so the level can be above 1 when loud voices
    // add up.
    float peak = 0.0f;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * channels; ++i)
        peak = std::max(peak, std::abs(out[i]));
    s.level = peak;
}

void AudioMixer::SetDeviceActive(bool active) {
    S().device = active;
}
bool AudioMixer::deviceActive() {
    return S().device;
}

// The reference is to the live list, which a later Play or ClearRecords changes.
const std::vector<PlayRecord>& AudioMixer::played() {
    return S().records;
}
void AudioMixer::ClearRecords() {
    S().records.clear();
}
// Counts within the records still kept, so plays that were trimmed or cleared are not included.
int AudioMixer::PlayCount(const std::string& clipName) {
    return static_cast<int>(std::count_if(S().records.begin(), S().records.end(),
                                          [&](const PlayRecord& r) { return r.clip == clipName; }));
}

}  // namespace engine
