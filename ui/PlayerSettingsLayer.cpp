#include "ui/PlayerSettingsLayer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextField.h"
#include "engine/ui2d/Utf8.h"
#include "players/data/GameConstants.h"
#include "progression/CareerBackend.h"
#include "progression/LeagueController.h"
#include "ui/AccountRow.h"
#include "ui/GameSettingsDialog.h"
#include "ui/MenuServices.h"
#include "ui/ScreenFrame.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UITools.h"

namespace {

using engine::ui2d::Anchor;
using engine::ui2d::Panel;

constexpr glm::vec2 kFlagRowSize{200.0f, 190.0f};
// Measured from centre to centre: with cards 200 wide, a gap of 15 remains between neighbours.
constexpr float kFlagRowSpacing = 215.0f;

// Blanks around a name are never meant; a name of blanks only is no name.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    // For two blanks, "Li Na" and one blank, first is 2 and last is 6, so five characters from
    // index 2 are kept. The blank inside the name stays.
    return text.substr(first, last - first + 1);
}

// Counts code points, not bytes: "返回" takes six bytes in UTF-8 but counts as 2.
int CharacterCount(const std::string& text) {
    return static_cast<int>(engine::ui2d::DecodeUtf8(text).size());
}

}  // namespace

PlayerSettingsLayer* PlayerSettingsLayer::Create(engine::Component* parent) {
    Panel* screen = screen_frame::MakeScreenPanel(parent, "PlayerSettingsLayer");
    auto* layer = screen->gameObject().AddComponent<PlayerSettingsLayer>();
    screen_frame::MakeTitle(screen, kTitle);
    // Like the back key: leaves without storing.
    screen_frame::MakeBackButton(screen);

    engine::ui2d::MakeText(screen, "NameCaption", 36.0f, Anchor::Center, {-400.0f, 210.0f}, {140.0f, 60.0f})
        ->SetText(kNameCaption);
    Panel* field = UITools::MakePanel(screen, "NameField", {560.0f, 72.0f}, {0.92f, 0.94f, 0.98f, 1.0f});
    field->SetPosition({40.0f, 210.0f});
    layer->nameLabel = engine::ui2d::Label::Create(field, "", 36.0f);
    layer->nameLabel->size = {540.0f, 64.0f};
    layer->nameLabel->color = {0.08f, 0.1f, 0.16f, 1.0f};
    layer->nameField = field->gameObject().AddComponent<engine::ui2d::TextField>();
    layer->nameField->label = layer->nameLabel;
    layer->nameField->onChange.Add(layer, [layer](const std::string& value) { layer->OnNameChanged(value); });

    layer->messageLabel =
        engine::ui2d::MakeText(screen, "Message", 30.0f, Anchor::Center, {40.0f, 150.0f}, {900.0f, 44.0f});
    layer->messageLabel->color = {1.0f, 0.55f, 0.45f, 1.0f};

    engine::ui2d::MakeText(screen, "CountryCaption", 36.0f, Anchor::Center, {0.0f, 100.0f}, {300.0f, 56.0f})
        ->SetText(kCountryCaption);
    Panel* view = UITools::MakePanel(screen, "Flags", {1200.0f, 230.0f}, {0.08f, 0.1f, 0.16f, 1.0f});
    view->SetPosition({0.0f, -50.0f});
    view->clip = true;
    layer->strip = view->gameObject().AddComponent<engine::ui2d::ScrollView>();
    layer->strip->vertical = false;
    layer->strip->centerOnDragEnd = true;
    auto* content = engine::ui2d::CreateWidget<Panel>(view, "Content");
    content->size = glm::vec2(0.0f);
    layer->strip->content = content;
    layer->content = content;
    layer->doneButton = screen_frame::MakeButton(screen, "Done", kDone, {260.0f, 80.0f}, 38.0f,
                                                 {0.0f, -300.0f}, [layer] { layer->OnDone(); });
    layer->account = AccountRow::Create(screen, -210.0f);
    // Top right, across from the back button: the header is the one place with room left.
    layer->gameSettingsButton =
        screen_frame::MakeButton(screen, "GameSettings", kGameSettings, {240.0f, 64.0f}, 32.0f,
                                 glm::vec2(0.0f), [layer] { layer->OpenGameSettings(); });
    layer->gameSettingsButton->gameObject().GetComponent<Panel>()->SetAnchor(Anchor::TopRight,
                                                                             {-20.0f, -20.0f});
    // Beside the screen rather than in it, so it is drawn over the whole screen.
    layer->gameSettings = GameSettingsDialog::Create(parent);
    return layer;
}

// The name as the field shows it: the default name in the player's language, any other as typed.
std::string PlayerSettingsLayer::FieldName(const std::string& name) {
    return CareerBackend::ShownName(name).str();
}

void PlayerSettingsLayer::Awake() {
    CareerBackend& career = CareerBackend::instance();
    // Settings are the first screen a new player sees: the career record starts here.
    if (!career.isInitialized()) career.CreateNewCarrer(0, CareerBackend::DefaultName);
    if (nameField) nameField->SetValue(FieldName(career.Name()));
    initialFlag = career.Flag();
    BuildRows();
}

void PlayerSettingsLayer::BuildRows() {
    if (built_ || !content) return;
    built_ = true;
    const GameConstants* constants = GameConstants::Instance();
    if (!constants) {
        engine::Log::Error("No countries to choose from: the game constants are missing");
        return;
    }
    int position = 0;
    for (const GameConstants::Country& country : constants->Countries()) {
        Panel* panel =
            UITools::MakePanel(content, country.countryName, kFlagRowSize, screen_frame::kCardColour);
        panel->SetPosition({kFlagRowSpacing * static_cast<float>(position++), 0.0f});
        FlagRow row;
        row.flag = static_cast<int>(country.flag);
        row.widget = panel;
        row.picture = engine::ui2d::MakePicture(panel, "Picture", country.spriteName, Anchor::Top,
                                                {0.0f, -16.0f}, {150.0f, 100.0f});
        row.label =
            engine::ui2d::MakeText(panel, "Name", 28.0f, Anchor::Bottom, {0.0f, 14.0f}, {190.0f, 44.0f});
        row.label->SetText(country.shownName());
        row.label->shrinkToFit = true;
        auto* button = panel->gameObject().AddComponent<engine::ui2d::Button>();
        UITools::TintButton(button, screen_frame::kCardColour);
        button->onClick.Add(this, [this, panel] {
            if (strip) strip->CenterOn(panel);
        });
        rows.push_back(row);
    }
}

void PlayerSettingsLayer::OnEnable() {
    // Asked for on enabling, not in OnEnter: OnEnter also runs when a modal screen above closes,
    // and this screen stayed active all that time.
    MenuServices::RequestInterstitial();
}

void PlayerSettingsLayer::OnEnter() {
    UILayer::OnEnter();
    if (covered_) {
        // Back from the game settings: the name being typed and the flag in the middle stay.
        covered_ = false;
        return;
    }
    // The career record may have been made or changed since the screen was last shown.
    CareerBackend& career = CareerBackend::instance();
    if (career.isInitialized()) {
        if (nameField) nameField->SetValue(FieldName(career.Name()));
        initialFlag = career.Flag();
        if (strip) strip->StopSpring();
    }
    recentre_ = true;
    SetMessage("");
}

// Tells covered from closed by the manager's history. Push calls OnLeave with this layer still in
// it, so covered_ becomes true and the next OnEnter keeps the input. Pop removes the layer first,
// so covered_ becomes false and the next OnEnter reads the career again.
void PlayerSettingsLayer::OnLeave() {
    UILayer::OnLeave();
    NavigationManager* manager = NavigationManager::instance();
    covered_ = manager && std::find(manager->history.begin(), manager->history.end(), &gameObject()) !=
                              manager->history.end();
}

void PlayerSettingsLayer::OpenGameSettings() {
    if (!gameSettings) return;
    // Keys typed while the dialog is up must not reach the name field behind it.
    if (nameField) nameField->Unfocus();
    gameSettings->Open();
}

void PlayerSettingsLayer::Update() {
    UILayer::Update();
    if (!strip || rows.empty()) return;
    // The centred flag is the one "完成" will store: it is lit.
    engine::GameObject* centred = strip->centeredObject();
    for (const FlagRow& row : rows) {
        const bool lit = &row.widget->gameObject() == centred;
        if (auto* button = row.widget->GetComponent<engine::ui2d::Button>()) {
            const glm::vec4 colour = lit ? screen_frame::kActiveCardColour : screen_frame::kCardColour;
            // Runs each frame, so a card is tinted only when its colour differs: normally just the
            // card that lost the middle and the one that gained it.
            if (button->normalColor != colour) {
                UITools::TintButton(button, colour);
                button->UpdateColor();
            }
        }
    }
    // Once a card is centred the player's choice is left alone, unless OnEnter has asked for the
    // stored flag again.
    if (strip->centeredObject() && !recentre_) return;
    recentre_ = false;
    for (const FlagRow& row : rows)
        if (row.flag == initialFlag) {
            strip->CenterOn(row.widget);
            return;
        }
    // The stored flag has no card, so the first one is taken; rows is not empty here because of
    // the return at the top.
    strip->CenterOn(rows.front().widget);
}

int PlayerSettingsLayer::CentredFlag() const {
    engine::GameObject* centred = strip ? strip->centeredObject() : nullptr;
    for (const FlagRow& row : rows)
        if (centred && &row.widget->gameObject() == centred) return row.flag;
    // No card is centred; OnDone then leaves the stored flag unchanged.
    return -1;
}

const std::string& PlayerSettingsLayer::message() const {
    // The method returns a reference, so the empty text for a missing label must outlive the call.
    static const std::string none;
    return messageLabel ? messageLabel->text() : none;
}

void PlayerSettingsLayer::SetMessage(const engine::Text& text) {
    UITools::ChangeText(messageLabel, text);
}

void PlayerSettingsLayer::OnNameChanged(const std::string& value) {
    if (CharacterCount(value) > kMaxNameLength) {
        // Keep what fits and say why the rest was not taken.
        std::u32string kept = engine::ui2d::DecodeUtf8(value);
        kept.resize(kMaxNameLength);
        nameField->SetValue(engine::ui2d::EncodeUtf8(kept));
        SetMessage(kLongName);
        return;
    }
    SetMessage(TrimBlanks(value).empty() ? kEmptyName : engine::Text());
}

void PlayerSettingsLayer::OnDone() {
    const std::string name = TrimBlanks(nameField ? nameField->value() : std::string());
    if (CharacterCount(name) > kMaxNameLength) {
        SetMessage(kLongName);
        return;
    }
    if (strip)
        if (engine::ui2d::Widget* nearest = strip->NearestChild()) strip->CenterOn(nearest);
    CareerBackend& career = CareerBackend::instance();
    LeagueController& league = LeagueController::instance();
    MyLeagueMemberDAO* human = league.isLeagueInProgress() ? league.HumanPlayer() : nullptr;
    const int flag = CentredFlag();
    if (flag >= 0) {
        career.SetFlag(flag);
        if (human) human->flag = flag;
    }
    // An empty name is stored as the default name, as the career does for a new player; so is the
    // default name as this language shows it, so it keeps following the language.
    career.SetName(name == FieldName(CareerBackend::DefaultName) ? CareerBackend::DefaultName : name);
    if (human) human->name = career.Name();
    league.Save();
    engine::Log::Info("Player settings saved: " + career.Name() + ", flag " + std::to_string(career.Flag()));
    if (nameField) nameField->Unfocus();
    if (NavigationManager* manager = NavigationManager::instance()) manager->PopIfTop(&gameObject(), false);
}
