/*
 * Assembles two scenes in code: a canvas, panels, labels and buttons, with each button wired to a
 * component on a nearby object. Both builders follow the same order. The object carrying the
 * controlling components is switched off, its children and fields are filled in, and it is
 * switched on as the last step. Whatever those components do on activation therefore finds a
 * finished scene. Later clicks go through pointers captured by the button callbacks, so the
 * captured objects must live as long as the buttons do.
 */
#include "ui/FirstScenes.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "ui/MenuScene.h"
#include "ui/SaveProblemNotice.h"
#include "ui/ScreenNavigation.h"
#include "ui/StartGame.h"
#include "ui/YinSi.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace first_scenes {
namespace {

engine::ui2d::Button* MakeButton(engine::Component* parent, const std::string& name, const engine::Text& text,
                                 glm::vec2 position, std::function<void()> onClick) {
    // The first screens share one button size.
    return UITools::MakeTextButton(parent, name, text, {260.0f, 80.0f}, 34.0f, position, std::move(onClick));
}

// The adjacent literals join into one string, so tr() receives the whole paragraph as a single
// text. Changing any piece changes what is looked up.
const engine::Text kPrivacyText = engine::tr(
    "本游戏只在本机的数据文件夹中保存你的进度：名字、国家、球、经验、生涯、联赛、锦标赛、成就、"
    "装备和设置，以及一个随机生成的安装编号和游戏日志。这些数据不会离开你的电脑，"
    "只有两种情况例外：你开始联网对战时，对手会收到你的名字、国家和比赛数据；"
    "游戏向设置中配置的服务器查询广告时，会发送安装编号。删除数据文件夹即可清除全部数据。");

engine::ui2d::Canvas* MakeCanvas() {
    return engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
}

}  // namespace

void BuildConsentScene() {
    engine::ui2d::Canvas* canvas = MakeCanvas();
    // Child 0: the backdrop; child 1: the consent panel the screen hides once accepted.
    engine::GameObject* screen = engine::GameObject::Create("YinSi");
    screen->transform().SetParent(&canvas->transform(), false);
    // Kept off until the last line, because YinSi is added before its farewell field is set.
    screen->SetActive(false);
    auto* root = screen->AddComponent<engine::ui2d::Panel>();
    root->SetAnchor(engine::ui2d::Anchor::Stretch);
    root->size = glm::vec2(0.0f);
    UITools::MakePanel(root, "Backdrop", {1280.0f, 720.0f}, {0.05f, 0.07f, 0.12f, 1.0f});
    engine::ui2d::Panel* consent =
        UITools::MakePanel(root, "ConsentPanel", {820.0f, 460.0f}, {0.12f, 0.15f, 0.22f, 1.0f});
    // Made after the backdrop and the consent panel so that those two keep child indexes 0 and 1.
    // A panel inserted before them would shift both.
    engine::ui2d::Panel* policy =
        UITools::MakePanel(root, "PolicyPanel", {820.0f, 460.0f}, {0.12f, 0.15f, 0.22f, 1.0f});
    policy->gameObject().SetActive(false);
    YinSi* yinSi = screen->AddComponent<YinSi>();

    engine::ui2d::Label::Create(consent, engine::tr("用户协议与隐私政策"), 40.0f, {0.0f, 160.0f})->size = {
        760.0f, 64.0f};
    // The captured pointer stays good for as long as the button does, since YinSi sits on the
    // screen object that the button is a descendant of.
    MakeButton(consent, "Accept", engine::tr("同意"), {-160.0f, -150.0f}, [yinSi] { yinSi->Accept(); });
    MakeButton(consent, "Refuse", engine::tr("不同意"), {160.0f, -150.0f}, [yinSi] { yinSi->Refuse(); });
    engine::ui2d::Label* farewell =
        engine::ui2d::Label::Create(consent, YinSi::kFarewell, 32.0f, {0.0f, 0.0f});
    farewell->gameObject().SetName("Farewell");
    farewell->size = {760.0f, 120.0f};
    farewell->wrap = true;
    farewell->gameObject().SetActive(false);
    yinSi->farewell = &farewell->gameObject();
    // Made with an empty callback because the component that the click calls goes on the button's
    // own object, which has to exist first. The real handler is added once the component has its
    // canvas.
    engine::ui2d::Button* read = MakeButton(consent, "Ys", engine::tr("隐私政策"), {0.0f, 0.0f}, [] {});
    Ys* ys = read->gameObject().AddComponent<Ys>();
    ys->canvas = &policy->gameObject();
    read->onClick.Add([ys] { ys->OnClick(); });
    engine::ui2d::Label::Create(policy, engine::tr("隐私政策"), 40.0f, {0.0f, 180.0f})->size = {760.0f,
                                                                                                64.0f};
    engine::ui2d::Label* policyText = engine::ui2d::Label::Create(policy, kPrivacyText, 24.0f, {0.0f, 30.0f});
    policyText->gameObject().SetName("PolicyText");
    policyText->size = {760.0f, 240.0f};
    policyText->wrap = true;
    // The box is fixed at 760 by 240, so a longer translation wraps at the width and may be drawn
    // smaller than size 24.
    policyText->shrinkToFit = true;
    policyText->align = engine::ui2d::TextAlign::Left;
    engine::GameObject* consentObject = &consent->gameObject();
    engine::GameObject* policyObject = &policy->gameObject();
    // Undoes the panel switch by setting both states outright, so it ends on the consent panel
    // whichever of the two was showing.
    MakeButton(policy, "Back", engine::tr("返回"), {0.0f, -150.0f}, [consentObject, policyObject] {
        policyObject->SetActive(false);
        consentObject->SetActive(true);
    });
    screen->SetActive(true);
}

void BuildStartScene() {
    engine::ui2d::Canvas* canvas = MakeCanvas();
    engine::GameObject* nav = engine::GameObject::Create("Navigation");
    // Off while the manager's curtainTemplate and startLayer are still unset; the last line of the
    // builder switches it on.
    nav->SetActive(false);
    auto* manager = nav->AddComponent<NavigationManager>();
    nav->AddComponent<ScreenNavigation>();
    manager->curtainTemplate = MakeCurtain;
    engine::ui2d::Panel* start =
        UITools::MakePanel(canvas, "StartLayer", {1280.0f, 720.0f}, {0.05f, 0.07f, 0.12f, 1.0f});
    // Nothing in this builder switches the start layer on again. It is handed to the manager
    // hidden.
    start->gameObject().SetActive(false);
    manager->startLayer = &start->gameObject();
    engine::ui2d::Label::Create(start, engine::Text::Verbatim("Court Hero 3D"), 64.0f, {0.0f, 160.0f})
        ->size = {1000.0f, 100.0f};
    engine::ui2d::Button* play = MakeButton(start, "Play", engine::tr("开始游戏"), {0.0f, -60.0f}, [] {});
    StartGame* breathing = play->gameObject().AddComponent<StartGame>();
    play->onClick.Add([breathing] { breathing->startGame(); });
    engine::ui2d::Button* privacy =
        MakeButton(start, "Privacy", engine::tr("隐私政策"), {0.0f, -220.0f}, [] {});
    // Uses the StartGame component that sits on the Play button, so the privacy button depends on
    // Play's object staying alive.
    privacy->onClick.Add([breathing] { breathing->Hide(); });
    UIDialog::Create(canvas);
    // An unreadable save or a failing one is told over the start screen, once it is up.
    nav->AddComponent<SaveProblemNotice>();
    nav->SetActive(true);
}

}  // namespace first_scenes
