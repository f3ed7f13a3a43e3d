/*
 * Keeps the dialog's whole state in its own fields and mirrors it on a UIDialog when one is set,
 * so the same calls work headless. Show() fills the fields and starts the count, Update() raises
 * scoreLabel over two seconds, and OnYes() or OnNo() runs the stored action at most once.
 */
#include "net/MultiplayerDialog.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/widgets/UIDialog.h"

void MultiplayerDialog::Show(const engine::Text& headerText, const engine::Text& bodyText,
                             const engine::Text& yesLabelText, const engine::Text& noLabelText,
                             std::function<void()> onYesAction, std::function<void()> onNoAction, int score,
                             const engine::Text& pattern) {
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
    scorePattern = pattern;
    scoreLabel = updateScore ? engine::Text(scorePattern).arg(0) : engine::Text();
    if (!view) return;
    // The widget gets the final score at once; only scoreLabel counts up.
    const engine::Text body =
        updateScore ? engine::tr("{1}\n{2}").arg(text).arg(engine::Text(scorePattern).arg(score)) : text;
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
    // Moved out and cleared before the call, since the action may itself call Show() or Hide() and
    // set these fields.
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
    // With setScore 50, f is 0.25 after half a second and the label shows 12; from two seconds on
    // it shows 50.
    scoreLabel = engine::Text(scorePattern).arg(static_cast<int>(static_cast<float>(setScore) * f));
    if (f >= 1.0f) updateScore = false;
}
