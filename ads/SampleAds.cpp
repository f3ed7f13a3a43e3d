#include "ads/SampleAds.h"

#include <optional>

#include "core/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace sample_ads {
namespace {
bool forcedOn = false;
// The configuration's own edition, before the desktop's choice was laid over it.
std::optional<bool> buildIsPro;

void UseEdition() {
    ConfigBase* config = ConfigBase::instance();
    if (!config) return;
    if (!buildIsPro) buildIsPro = config->isProVersion;
    config->isProVersion = *buildIsPro || !On();
}
}  // namespace

void Apply(bool forced) {
    forcedOn = forced;
    buildIsPro.reset();  // the configuration as loaded now is the build's
    UseEdition();
    engine::Log::Info(
        On() ? "[ads] Sample ads on: the ad simulator shows the phone build's ads"
             : "[ads] Edition without ads (sample ads are off; --ads or 游戏设置 turns them on)");
}

bool On() {
    return forcedOn || engine::Preferences::GetInt(kPreference, 0) != 0;
}

void Set(bool on) {
    engine::Preferences::SetInt(kPreference, on ? 1 : 0);
    engine::Preferences::Save();
    if (!on) forcedOn = false;
    UseEdition();
}

}  // namespace sample_ads
