#pragma once
// The yes/no box the match shows when paused: a title, a question and two buttons. It answers
// once per opening through `onAnswer` (true for the first button); nothing in it depends on game
// time, which stands still while it is open.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

namespace engine::ui2d {
class Button;
class Label;
}  // namespace engine::ui2d

class UIPauseDialog : public engine::Component {
public:
    engine::ui2d::Label* title = nullptr;
    engine::ui2d::Label* text = nullptr;
    engine::ui2d::Button* firstButton = nullptr;
    engine::ui2d::Button* secondButton = nullptr;
    engine::ui2d::Label* firstLabel = nullptr;
    engine::ui2d::Label* secondLabel = nullptr;
    // "回放": closes the box like the first button, then asks for the last point's replay.
    engine::ui2d::Button* replayButton = nullptr;
    std::function<void()> onReplay;

    void Open(const engine::Text& titleText, const engine::Text& question, const engine::Text& first,
              const engine::Text& second, std::function<void(bool)> onAnswer);
    void Close();
    bool isOpen() const;
    void Answer(bool first);

    // Wires the buttons; the scene calls it once after filling the fields.
    void Connect();

private:
    std::function<void(bool)> onAnswer_;
};
