/*
 * Each time it is enabled, hides the fadeIn object and puts the profile's current score in the
 * label.
 */
#include "ui/CrossFade.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui2d/Label.h"
#include "progression/profile/PlayerSettings.h"
#include "ui/widgets/UITools.h"

void CrossFade::OnEnable() {
    if (fadeIn) fadeIn->SetActive(false);
    UITools::ChangeText(labelText, engine::tr("{1} 经验").arg(PlayerSettings::instance().Model().score));
}
