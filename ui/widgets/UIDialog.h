#pragma once
// The one message dialog of a scene, reused for every question: yes/no, ok, sign-in and the rate
// request. It is shown by a modal push on the navigation stack; the answer goes to a callback.
// The back key answers "no" (or the only button), as a keyboard or controller player expects.
#include <array>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Text.h"

namespace engine {
class GameObject;
}
namespace engine::ui2d {
class Label;
class Panel;
}  // namespace engine::ui2d

class UIDialog : public engine::Component {
public:
    static const std::array<engine::Text, 4> rateTexts;
    static inline const engine::Text kRateHeader = engine::tr("你的支持很重要！");
    // The store page the rate dialog opens.
    std::string rateProvider = "default";

    engine::ui2d::Label* headerLabel = nullptr;
    engine::ui2d::Label* textLabel = nullptr;
    engine::ui2d::Label* yesLabel = nullptr;
    engine::ui2d::Label* noLabel = nullptr;
    engine::ui2d::Label* okLabel = nullptr;
    engine::GameObject* yesObject = nullptr;
    engine::GameObject* noObject = nullptr;
    engine::GameObject* okObject = nullptr;
    engine::GameObject* signInObject = nullptr;
    // What is pushed on the stack; this component's own object when not set.
    engine::GameObject* dialogObject = nullptr;
    std::function<void(bool)> onDialogComplete;

    static UIDialog* instance();
    // A plain dialog under a canvas or widget: panel, texts and the four buttons wired to the
    // handlers. The dialog object starts hidden.
    static UIDialog* Create(engine::Component* parent);
    // A hidden full-screen root for a modal screen: dimmed, and taking the presses behind it.
    static engine::ui2d::Panel* MakeModalBackdrop(engine::Component* parent, const std::string& name);
    static inline constexpr glm::vec4 kBackdropColour{0.0f, 0.0f, 0.0f, 0.6f};
    // Opaque: the screen behind must not show through the text.
    static inline constexpr glm::vec4 kDialogColour{0.08f, 0.1f, 0.16f, 1.0f};

    void ShowYesNo(const engine::Text& header, const engine::Text& text, const engine::Text& yes,
                   const engine::Text& no, std::function<void(bool)> onCompleteDialog);
    void ShowOk(const engine::Text& header, const engine::Text& text, const engine::Text& ok,
                std::function<void(bool)> onCompleteDialog);
    void ShowSignIn(const engine::Text& header, const engine::Text& text, const engine::Text& no,
                    std::function<void(bool)> onCompleteDialog);
    void ShowRate(std::function<void(bool)> onCompleteDialog);

    void OnOk();
    void OnCancel();
    // What is pushed on the stack: dialogObject, or this component's own object.
    engine::GameObject* stackObject();
    // Pops the dialog, and only the dialog: a late second answer must not pop the screen below.
    void CloseIfOnTop();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Show(bool yes, bool no, bool ok, bool signIn, const engine::Text& header, const engine::Text& text,
              std::function<void(bool)> onCompleteDialog);
    void Answer(bool value);
    void WireButtons();
    bool wired_ = false;
    long long shownFrame_ = -1;
};
