#pragma once
// The result and rematch dialog of an online match: a header, a text, up to two buttons and a
// score line that counts up. Its state is kept here; when the scene gives it a message dialog
// it is shown there as well.
#include <functional>
#include <string>

#include "engine/Component.h"

class UIDialog;

class MultiplayerDialog : public engine::Component {
public:
    // The scene's message dialog; null (headless) keeps the dialog to its state.
    UIDialog* view = nullptr;

    std::string header, text, yesLabel, noLabel, scoreLabel, scorePrefix;
    bool visible = false;
    bool yesButton = false, noButton = false;
    std::function<void()> onYes, onNo;
    int setScore = 0;
    float scoreTime = 0.0f;
    bool updateScore = false;

    void Show(const std::string& headerText, const std::string& text, const std::string& yesLabelText,
              const std::string& noLabelText, std::function<void()> onYesAction,
              std::function<void()> onNoAction, int score = 0, const std::string& scorePrefix = "Score: +");
    void Hide();
    void OnYes();
    void OnNo();
    void Update() override;
};
