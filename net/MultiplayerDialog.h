#pragma once
// The result and rematch dialog of an online match: a header, a text, up to two buttons and a
// score line that counts up. Its state is kept here; when the scene gives it a message dialog
// it is shown there as well.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

class UIDialog;

class MultiplayerDialog : public engine::Component {
public:
    // The scene's message dialog; null (headless) keeps the dialog to its state.
    UIDialog* view = nullptr;

    engine::Text header, text, yesLabel, noLabel, scoreLabel;
    // The score line's pattern: {1} is the score as it counts up.
    engine::Text scorePattern;
    bool visible = false;
    bool yesButton = false, noButton = false;
    std::function<void()> onYes, onNo;
    int setScore = 0;
    float scoreTime = 0.0f;
    bool updateScore = false;

    void Show(const engine::Text& headerText, const engine::Text& text, const engine::Text& yesLabelText,
              const engine::Text& noLabelText, std::function<void()> onYesAction,
              std::function<void()> onNoAction, int score = 0,
              const engine::Text& scorePattern = engine::tr("得分：+{1}"));
    void Hide();
    void OnYes();
    void OnNo();
    void Update() override;
};
