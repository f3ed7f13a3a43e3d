/*
 * Open fills the labels and stores the callback, and the buttons come back through Answer, which
 * hands that callback out once. Answer does not hide the box itself; that takes a call to Close.
 */
#include "match/UIPauseDialog.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"

void UIPauseDialog::Connect() {
    if (firstButton) firstButton->onClick.Add([this] { Answer(true); });
    if (secondButton) secondButton->onClick.Add([this] { Answer(false); });
    if (replayButton)
        replayButton->onClick.Add([this] {
            // Tested before answering, because the callback may close the box and the replay must
            // still follow.
            if (!isOpen()) return;
            Answer(true);
            if (onReplay) onReplay();
        });
}

void UIPauseDialog::Open(const engine::Text& titleText, const engine::Text& question,
                         const engine::Text& first, const engine::Text& second,
                         std::function<void(bool)> onAnswer) {
    if (title) title->SetText(titleText);
    if (text) text->SetText(question);
    if (firstLabel) firstLabel->SetText(first);
    if (secondLabel) secondLabel->SetText(second);
    onAnswer_ = std::move(onAnswer);
    gameObject().SetActive(true);
}

void UIPauseDialog::Close() {
    gameObject().SetActive(false);
}

bool UIPauseDialog::isOpen() const {
    return gameObject().activeSelf();
}

void UIPauseDialog::Answer(bool first) {
    // A second click in the same frame, or a click after closing, must not answer twice.
    if (!isOpen() || !onAnswer_) return;
    // Taken out and cleared before the call, so a callback that opens the box again keeps its new
    // `onAnswer_`.
    auto answer = std::move(onAnswer_);
    onAnswer_ = nullptr;
    answer(first);
}
