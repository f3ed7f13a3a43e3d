#pragma once
// The sound card, through SDL: the windowed program opens it once at start-up; the mixer then
// plays for real. SDL_AUDIODRIVER=dummy gives a device that consumes sound silently.
#include <string>

namespace engine {

class AudioDevice {
public:
    // Returns an empty text on success, else why there is no sound (the game goes on silent).
    static std::string Open(int sampleRate = 44100);
    static void Close();
    static bool isOpen();
    static int sampleRate();
    static int channels();
};

}  // namespace engine
