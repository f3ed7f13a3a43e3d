#pragma once
// The guided first match's own scene parts: the trainer's comment label, the notification bubble
// over the trainer, the hand that shows the swipe, the marker band on the trainer's half with the
// spots it visits, and the controller object itself, switched off until the start script wants it.
#include "match/MatchScene.h"

namespace engine::ui2d {
class Canvas;
}
class MatchUI;
class TutorialMatchController;
class UIDialog;

namespace tutorial_scene {

// A tutorial controller on the court, with the display's hand and bubble made under `canvas`.
// The object is returned switched off.
TutorialMatchController* Build(const match_scene::Court& court, engine::ui2d::Canvas* canvas, MatchUI* ui,
                               UIDialog* dialog);

}  // namespace tutorial_scene
