// The data assets' readers (configuration, opponents, looks, racket bands, skills): any text is
// read or refused with a log line, never a crash or an out-of-range conversion.
#include <stdexcept>

#include "core/ConfigBase.h"
#include "engine/Json.h"
#include "fuzz/FuzzSupport.h"
#include "players/data/CharacterLook.h"
#include "players/data/PlayerDeffinition.h"
#include "players/data/RacketSpeedParams.h"
#include "players/data/SkillsParams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::QuietOnce();
    if (size == 0) return 0;
    auto json = engine::json::Parse(fuzz_support::AsText(data + 1, size - 1));
    if (!json) return 0;
    // Each reader is held to what its loader catches: the configuration reader must not throw at
    // all, the racket bands only std::invalid_argument, the others any std::exception.
    switch (data[0] % 5) {
        case 0:
            ConfigBase::FromJson(*json);
            break;
        case 1:
            try {
                RacketSpeedParams::FromJson(*json);
            } catch (const std::invalid_argument&) {
            }
            break;
        default:
            try {
                if (data[0] % 5 == 2)
                    PlayerDeffinition::FromJson(*json);
                else if (data[0] % 5 == 3)
                    CharacterLook::FromJson(*json);
                else
                    SkillsParams::FromJson(*json);
            } catch (const std::exception&) {
            }
    }
    return 0;
}
