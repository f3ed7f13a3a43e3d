/*
 * Asks for consent before the game goes on. Accepting stores the answer and loads scene 1 after a
 * delay; refusing shows a farewell and then quits. An answer stored earlier takes the same Accept
 * path from Awake, without a press.
 */
#include "ui/YinSi.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "ui/widgets/PublisherServices.h"

namespace {
engine::Routine NextAfter(YinSi* screen, float seconds) {
    // Real time: the consent must move on even if a previous run left the game paused.
    co_await engine::WaitForRealSeconds(seconds);
    screen->Next();
}
}  // namespace

void YinSi::Awake() {
    if (engine::Preferences::GetInt(kPreferenceKey) == 1) Accept();
    PublisherServices::InitData();
}

void YinSi::Start() {
    engine::Time::SetTimeScale(1.0f);
    PublisherServices::InitData();
}

// Reached from a press or from Awake. A failed save is only logged, and the scene still loads.
void YinSi::Accept() {
    // A second press while the delay runs would queue a second scene load.
    if (accepted_) return;
    accepted_ = true;
    // The child at index 1 is hidden by position, so reordering this object's children changes
    // what disappears.
    if (transform().childCount() > 1) transform().GetChild(1)->gameObject().SetActive(false);
    engine::Preferences::SetInt(kPreferenceKey, 1);
    if (!engine::Preferences::Save())
        engine::Log::Warning("The consent could not be saved; it will be asked again");
    StartRoutine(NextAfter(this, kDelayBeforeNext));
}

void YinSi::Refuse() {
    if (accepted_ || refused_) return;
    refused_ = true;
    if (farewell) {
        // This loop also hides the farewell itself, which is why it is activated only afterwards.
        if (engine::Transform* panel = farewell->transform().parent())
            for (int i = 0; i < panel->childCount(); ++i) panel->GetChild(i)->gameObject().SetActive(false);
        farewell->SetActive(true);
    }
    StartRoutine(QuitAfter(kFarewellSeconds));
}

engine::Routine YinSi::QuitAfter(float seconds) {
    co_await engine::WaitForRealSeconds(seconds);
    PublisherServices::QuitApplication();
}

void YinSi::Next() {
    engine::Scenes::LoadScene(1);
}

void Ys::OnClick() {
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
    if (canvas) canvas->SetActive(true);
}
