/*
 * Connects the mixer to an SDL audio device. Open starts the device, whose thread then calls
 * Callback for each block; Callback has AudioMixer::Mix fill a float buffer and converts it to
 * 16-bit samples. Open and Close also tell the mixer whether a device is driving it, and their
 * order keeps the two ways of advancing voices apart.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {
struct DeviceState {
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec spec{};
    std::vector<float> buffer;  // touched only on the device's thread
};
DeviceState& D() {
    static DeviceState d;
    return d;
}

void Callback(void*, Uint8* stream, int bytes) {
    auto& d = D();
    int channels = std::max<int>(d.spec.channels, 1);
    // A sample is 2 bytes, so a stereo block of 4096 bytes is 1024 frames.
    int frames = bytes / (2 * channels);
    d.buffer.resize(static_cast<std::size_t>(frames) * channels);
    AudioMixer::Mix(d.buffer.data(), frames, channels, d.spec.freq);
    auto* out = reinterpret_cast<Sint16*>(stream);
    // Voices add up and can pass 1.0, so the sum is clamped first; without that the cast to 16
    // bits could overflow.
    for (std::size_t i = 0; i < d.buffer.size(); ++i)
        out[i] = static_cast<Sint16>(std::clamp(d.buffer[i], -1.0f, 1.0f) * 32767.0f);
}
}  // namespace

std::string AudioDevice::Open(int sampleRate) {
    auto& d = D();
    // A second Open succeeds without touching the running device, even when it asks for another
    // rate.
    if (d.id) return {};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("No sound: ") + SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = sampleRate > 0 ? sampleRate : 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    // The device may change the rate and the channel count, which Callback takes from d.spec. A
    // format change is not allowed, because Callback writes 16-bit samples.
    d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &d.spec,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (d.id == 0) {
        std::string error = std::string("No sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    // SDL opens devices paused, so the mixer stops its silent ticking before the first callback
    // can move a voice.
    AudioMixer::SetDeviceActive(true);
    SDL_PauseAudioDevice(d.id, 0);
    Log::Info("[audio] " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
              " at " + std::to_string(d.spec.freq) + " Hz, " + std::to_string(d.spec.channels) + " channels");
    return {};
}

void AudioDevice::Close() {
    auto& d = D();
    if (!d.id) return;
    SDL_CloseAudioDevice(d.id);  // waits for the callback to finish
    // The mixer is told after the device has stopped, so TickSilent cannot advance voices
    // alongside a running callback.
    d.id = 0;
    AudioMixer::SetDeviceActive(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::isOpen() {
    return D().id != 0;
}
// Close leaves the spec as it was, so check isOpen before relying on this; before the first Open
// it is 0.
int AudioDevice::sampleRate() {
    return D().spec.freq;
}
int AudioDevice::channels() {
    return D().spec.channels;
}

}  // namespace engine
