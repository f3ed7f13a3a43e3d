/*
 * Builds the game's sounds from sine tones and filtered noise and saves them as WAV files.
 * SynthesizeSound picks a recipe by name, and its helpers add their layers into a buffer of float
 * samples. Finish then scales the loudest sample to a chosen peak and converts to 16-bit mono.
 * Levels within a recipe therefore matter only relative to one another. The noise layers share one
 * random generator, so changing their order or number changes the sound.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

// Silence of the given length, cut to whole samples; the helpers add onto it.
Buffer Make(float seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kSoundRate), 0.0f);
}
float T(std::size_t i) {
    return static_cast<float>(i) / kSoundRate;
}

// Noise through a resonant band-pass whose centre may move: crowds and voices.
void AddBandNoise(Buffer& b, std::mt19937& rng, const std::function<float(float)>& centre,
                  const std::function<float(float)>& gain, float q = 2.0f) {
    std::normal_distribution<float> n(0.0f, 1.0f);
    float low = 0, band = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Worked out for each sample, because the centre may move. The value reaches 1 when the
        // centre is a sixth of the sample rate, and the clamp holds it there, since larger steps
        // can make this kind of filter unstable.
        float f = std::clamp(2.0f * std::sin(kPi * centre(T(i)) / kSoundRate), 0.0f, 1.0f);
        float high = n(rng) - low - band / q;
        // The two running sums are the filter's memory. `low` uses the `band` just updated, so the
        // order of these lines matters. A higher q feeds back less of `band` and narrows the
        // passed range.
        band += f * high;
        low += f * band;
        b[i] += band * gain(T(i));
    }
}

// Mixes a tone into the buffer from `start` seconds on. Overtones weaken with the square of their
// number: 1, 1/4, 1/9. Anything beyond the end of the buffer is cut off.
void AddTone(Buffer& b, float start, float length, float freq, float amp, float decay, int harmonics = 3) {
    for (std::size_t i = static_cast<std::size_t>(start * kSoundRate); i < b.size(); ++i) {
        float t = T(i) - start;
        if (t > length) break;
        // A 10 ms rise and a 30 ms fall to zero around the decay keep the ends from clicking.
        float env = std::min(1.0f, t / 0.01f) * std::exp(-decay * t) * std::min(1.0f, (length - t) / 0.03f);
        float v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * kPi * freq * h * t) / (h * h);
        b[i] += amp * env * v;
    }
}

engine::AudioClip Finish(const std::string& name, Buffer b, float peak) {
    // The tiny starting value keeps a silent buffer from dividing by zero.
    float m = 1e-6f;
    for (float v : b) m = std::max(m, std::abs(v));
    engine::AudioClip clip;
    clip.name = "Sounds/" + name;
    clip.sampleRate = kSoundRate;
    clip.channels = 1;
    clip.samples.reserve(b.size());
    // After scaling, no sample exceeds peak * 32767, so the 16-bit type holds it as long as peak
    // is at most 1.
    for (float v : b) clip.samples.push_back(static_cast<std::int16_t>(std::lround(v / m * peak * 32767.0f)));
    return clip;
}

Buffer Crowd(std::mt19937& rng, float seconds) {
    Buffer b = Make(seconds);
    // Many murmuring voices: bands around speech formants, each swelling at its own slow pace.
    for (int v = 0; v < 6; ++v) {
        // Centres run from 300 to 1200 Hz and swells from 0.3 to 1.15 a second. Gain moves between
        // 0.2 and 1, so no layer falls silent, and the differing phases keep the swells from
        // starting together.
        float f = 300.0f + 180.0f * v, rate = 0.3f + 0.17f * v, phase = v * 1.3f;
        AddBandNoise(
            b, rng, [f](float) { return f; },
            [rate, phase](float t) { return 0.6f + 0.4f * std::sin(2 * kPi * rate * t + phase); }, 3.0f);
    }
    return b;
}

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {
        "stroke", "crowd-loop", "cheer-good", "cheer-bad", "excitement", "out", "foul", "game", "match"};
    return names;
}

// The seed comes from the name, so with the same standard library a sound has the same noise on
// each run. A name without a branch gets the "match" fanfare.
engine::AudioClip SynthesizeSound(const std::string& name) {
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(name)&0xFFFF));
    if (name == "stroke") {
        // A hollow "pock": a short noise click on a fast-decaying body resonance.
        Buffer b = Make(0.15f);
        AddTone(b, 0.0f, 0.15f, 1250.0f, 1.0f, 45.0f, 2);
        AddTone(b, 0.0f, 0.15f, 2900.0f, 0.4f, 80.0f, 1);
        // The noise sounds only for the first 4 ms; after that its gain is zero.
        AddBandNoise(
            b, rng, [](float) { return 3500.0f; }, [](float t) { return t < 0.004f ? 3.0f : 0.0f; }, 1.0f);
        return Finish(name, b, 0.9f);
    }
    if (name == "crowd-loop") {
        // Rendered longer, then the tail is cross-faded into the head so the loop has no seam.
        const float len = 3.0f, fade = 0.5f;
        Buffer b = Crowd(rng, len + fade);
        std::size_t n = static_cast<std::size_t>(len * kSoundRate),
                    f = static_cast<std::size_t>(fade * kSoundRate);
        // The first sample becomes b[n], the one that followed the last sample kept, so playback
        // runs on smoothly from end to start. Over the fade the original head takes over from the
        // tail, which resize then drops.
        for (std::size_t i = 0; i < f; ++i) {
            float k = static_cast<float>(i) / f;
            b[i] = b[i] * k + b[n + i] * (1.0f - k);
        }
        b.resize(n);
        return Finish(name, b, 0.5f);
    }
    if (name == "cheer-good" || name == "excitement") {
        bool cheer = name == "cheer-good";
        float len = cheer ? 1.6f : 0.9f;
        Buffer b = Crowd(rng, len);
        // The cheer bursts out in 0.12 s, while excitement swells over 0.35 s. The same curve
        // shapes the murmur and the brighter band above it.
        auto env = [len, cheer](float t) {
            return std::min(1.0f, t / (cheer ? 0.12f : 0.35f)) *
                   std::min(1.0f, (len - t) / (cheer ? 0.6f : 0.4f));
        };
        for (std::size_t i = 0; i < b.size(); ++i) b[i] *= env(T(i));
        // Bright cheering on top ("yeah!"), plus whistles for a won point.
        AddBandNoise(
            b, rng, [cheer](float t) { return (cheer ? 1500.0f : 700.0f) + 500.0f * t; }, env, 4.0f);
        if (cheer) {
            for (float s : {0.15f, 0.5f}) {
                for (std::size_t i = static_cast<std::size_t>(s * kSoundRate);
                     i < b.size() && T(i) < s + 0.35f; ++i) {
                    float t = T(i) - s;
                    // Phase grows with t squared, so the pitch rises at twice the written slope:
                    // from 2400 to 2820 Hz over 0.35 s. The half sine fades each whistle in and
                    // out.
                    b[i] += 0.5f * std::sin(2 * kPi * (2400.0f + 600.0f * t) * t) * std::sin(kPi * t / 0.35f);
                }
            }
        }
        return Finish(name, b, cheer ? 0.8f : 0.7f);
    }
    if (name == "cheer-bad") {
        // A disappointed "aww": a vowel-like band sliding down.
        const float len = 1.3f;
        Buffer b = Crowd(rng, len);
        auto env = [len](float t) { return std::min(1.0f, t / 0.1f) * std::max(0.0f, 1.0f - t / len); };
        // The murmur is halved before the two vowel bands are added, so they stand out. Over 1.3 s
        // these slide from 650 to 260 Hz and from 1100 to 580 Hz.
        for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 0.5f * env(T(i));
        AddBandNoise(
            b, rng, [](float t) { return 650.0f - 300.0f * t; }, [&](float t) { return 2.5f * env(t); },
            6.0f);
        AddBandNoise(
            b, rng, [](float t) { return 1100.0f - 400.0f * t; }, [&](float t) { return 1.5f * env(t); },
            6.0f);
        return Finish(name, b, 0.75f);
    }
    if (name == "out") {
        Buffer b = Make(0.5f);
        AddTone(b, 0.0f, 0.2f, 880.0f, 0.8f, 4.0f, 5);
        // Starts 20 ms after the first tone ends and stops at 0.48 s, so its fade completes within
        // the buffer.
        AddTone(b, 0.22f, 0.26f, 622.0f, 0.8f, 4.0f, 5);
        return Finish(name, b, 0.8f);
    }
    if (name == "foul") {
        // A buzzer: a low sawtooth with a flutter.
        Buffer b = Make(0.55f);
        for (std::size_t i = 0; i < b.size(); ++i) {
            // Ramps from -1 to 1, 196 times a second. It is 0 at t = 0, so only the end needs a
            // fade.
            float t = T(i), saw = 2.0f * (t * 196.0f - std::floor(t * 196.0f + 0.5f));
            b[i] =
                saw * (0.75f + 0.25f * std::sin(2 * kPi * 18.0f * t)) * std::min(1.0f, (0.55f - t) / 0.05f);
        }
        return Finish(name, b, 0.6f);
    }
    if (name == "game") {
        Buffer b = Make(0.9f);
        const float notes[] = {523.25f, 659.25f, 783.99f};
        // Each note starts 0.12 s after the one before but all end at 0.9 s, so they build up into
        // a chord.
        for (int k = 0; k < 3; ++k) AddTone(b, 0.12f * k, 0.9f - 0.12f * k, notes[k], 0.7f, 3.0f);
        return Finish(name, b, 0.85f);
    }
    // "match": a fanfare, an arpeggio up to the octave, then the full chord.
    Buffer b = Make(1.8f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes of 0.14 s every 0.13 s overlap slightly. The last ends at 0.53 s, just before the
    // chord, which starts at 0.56 s and fills the buffer to 1.8 s.
    for (int k = 0; k < 4; ++k) AddTone(b, 0.13f * k, 0.14f, notes[k], 0.7f, 2.0f, 4);
    for (float f : notes) AddTone(b, 0.56f, 1.24f, f, 0.5f, 1.6f, 4);
    return Finish(name, b, 0.85f);
}

bool WriteSounds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Sounds");
    bool ok = true;
    // Saving comes before `ok`, so every sound is attempted even after a failure.
    for (const auto& n : SoundNames()) ok = SynthesizeSound(n).SaveWav(dir / "Sounds" / (n + ".wav")) && ok;
    return ok;
}

}  // namespace assetgen
