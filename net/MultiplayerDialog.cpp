#include "net/MultiplayerDialog.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/widgets/UIDialog.h"

void MultiplayerDialog::Show(const std::string& headerText, const std::string& bodyText,
                             const std::string& yesLabelText, const std::string& noLabelText,
                             std::function<void()> onYesAction, std::function<void()> onNoAction, int score,
                             const std::string& prefix) {
    header = headerText;
    text = bodyText;
    yesLabel = yesLabelText;
    noLabel = noLabelText;
    onYes = std::move(onYesAction);
    onNo = std::move(onNoAction);
    yesButton = static_cast<bool>(onYes);
    noButton = static_cast<bool>(onNo);
    visible = true;
    setScore = score;
    scoreTime = 0.0f;
    updateScore = score > 0;
    scorePrefix = prefix;
    scoreLabel = updateScore ? scorePrefix + "0" : "";
    if (!view) return;
    const std::string body = updateScore ? text + "\n" + scorePrefix + std::to_string(score) : text;
    if (yesButton && noButton)
        view->ShowYesNo(header, body, yesLabel, noLabel, [this](bool yes) { yes ? OnYes() : OnNo(); });
    else if (yesButton)
        view->ShowOk(header, body, yesLabel, [this](bool) { OnYes(); });
    else
        view->ShowOk(header, body, noLabel, [this](bool) { OnNo(); });
}

void MultiplayerDialog::Hide() {
    visible = false;
    onYes = onNo = nullptr;
    if (view) view->CloseIfOnTop();
}

void MultiplayerDialog::OnYes() {
    auto action = std::move(onYes);
    onYes = nullptr;
    if (action) action();
}

void MultiplayerDialog::OnNo() {
    auto action = std::move(onNo);
    onNo = nullptr;
    if (action) action();
}

void MultiplayerDialog::Update() {
    if (!updateScore) return;
    scoreTime += engine::Time::unscaledDeltaTime();
    const float f = std::min(scoreTime / 2.0f, 1.0f);
    scoreLabel = scorePrefix + std::to_string(static_cast<int>(static_cast<float>(setScore) * f));
    if (f >= 1.0f) updateScore = false;
}
