/*
 * Builds the sound page and connects its toggle and volume rows to AudioSettings. The page holds
 * no sound values of its own: a press changes AudioSettings, then Refresh() reads everything back
 * into the rows. Create() must therefore fill in all the rows before its first Refresh().
 */
#include "ui/SoundSettingsPage.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSettings.h"
#include "engine/ui2d/Panel.h"

using engine::AudioSettings;
using engine::SoundKind;
namespace rows = settings_rows;

// A caption, its control and its hint share one RowY() index, which keeps them on the same line.
// The callbacks hold a plain pointer to the page, which sits on the panel that the rows are built
// under.
SoundSettingsPage* SoundSettingsPage::Create(engine::Component* screen) {
    engine::ui2d::Panel* panel = rows::MakePage(screen, "SoundPage");
    auto* page = panel->gameObject().AddComponent<SoundSettingsPage>();
    rows::Caption(panel, "MuteCaption", engine::tr(kMute), rows::RowY(0));
    page->mute = rows::MakeToggle(panel, "MuteToggle", rows::RowY(0), [page] { page->ToggleMute(); });
    rows::Hint(panel, "MuteHint", engine::tr(kMuteHint), rows::RowY(0));
    rows::Caption(panel, "MasterCaption", engine::tr(kMaster), rows::RowY(1));
    page->master = rows::MakeVolume(
        panel, "Master", rows::RowY(1), [page] { page->StepMaster(-1); }, [page] { page->StepMaster(1); });
    rows::Caption(panel, "EffectsCaption", engine::tr(kEffects), rows::RowY(2));
    page->effects = rows::MakeVolume(
        panel, "Effects", rows::RowY(2), [page] { page->Step(SoundKind::Effects, -1); },
        [page] { page->Step(SoundKind::Effects, 1); });
    rows::Hint(panel, "EffectsHint", engine::tr(kEffectsHint), rows::RowY(2));
    rows::Caption(panel, "CrowdCaption", engine::tr(kCrowd), rows::RowY(3));
    page->crowd = rows::MakeVolume(
        panel, "Crowd", rows::RowY(3), [page] { page->Step(SoundKind::Crowd, -1); },
        [page] { page->Step(SoundKind::Crowd, 1); });
    rows::Hint(panel, "CrowdHint", engine::tr(kCrowdHint), rows::RowY(3));
    page->Refresh();
    return page;
}

void SoundSettingsPage::ToggleMute() {
    AudioSettings::SetMuted(!AudioSettings::muted());
    Refresh();
}

void SoundSettingsPage::StepMaster(int direction) {
    // From 0.5, direction -1 with a step of 0.1 asks for 0.4. No limit is applied here; Refresh()
    // shows what AudioSettings reports afterwards, not this sum.
    AudioSettings::SetMaster(AudioSettings::master() + AudioSettings::kStep * static_cast<float>(direction));
    Refresh();
}

void SoundSettingsPage::Step(SoundKind kind, int direction) {
    AudioSettings::SetVolume(
        kind, AudioSettings::volume(kind) + AudioSettings::kStep * static_cast<float>(direction));
    Refresh();
}

void SoundSettingsPage::Refresh() {
    mute.Show(AudioSettings::muted());
    master.Show(AudioSettings::master());
    effects.Show(AudioSettings::volume(SoundKind::Effects));
    crowd.Show(AudioSettings::volume(SoundKind::Crowd));
}
