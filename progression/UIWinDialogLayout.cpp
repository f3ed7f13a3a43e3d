// The result dialog's widget tree: a dimmed backdrop, a box with the header, the career layout
// (opponent, stars, badge, line), the league layout (line), the experience and points rows and the
// button row. Object names are stable so tests and the scene can find the parts.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "progression/UIWinDialog.h"

namespace {

using namespace engine::ui2d;

// Puts a Button on the picture's own game object and a wrapping label beneath it. The label goes
// out through the label argument, which is written without a check, so it must point at a real
// variable. Callers set the words themselves.
Button* TextButton(engine::Component* parent, const std::string& name, const std::string& sprite,
                   glm::vec2 offset, Label** label) {
    auto* s = MakePicture(parent, name, sprite, Anchor::Center, offset, {230.0f, 80.0f});
    s->type = Sprite::Type::Sliced;
    auto* button = s->gameObject().AddComponent<Button>();
    *label = MakeText(s, "label", 28.0f, Anchor::Stretch, {0.0f, 0.0f}, {-16.0f, 0.0f});
    (*label)->wrap = true;
    return button;
}

// Hangs all the career parts under one group whose game object is kept in winDialogCareer, so a
// single SetActive shows or hides the lot.
void BuildCareerLayout(UIWinDialog* ui, Panel* box) {
    auto* career = MakeGroup(box, "WinDialogCareer");
    ui->winDialogCareer = &career->gameObject();
    ui->opponentFlag =
        MakePicture(career, "OpponentFlag", "", Anchor::Top, {-300.0f, -134.0f}, {72.0f, 48.0f});
    ui->opponentName =
        MakeText(career, "OpponentName", 30.0f, Anchor::Top, {-120.0f, -134.0f}, {260.0f, 48.0f});
    ui->opponentName->align = TextAlign::Left;
    auto* starRow = MakeGroup(career, "Stars");
    // Stars sit 90 apart: i = 0, 1, 2 gives x = 120, 210, 300. The medal below continues the same
    // step at 390, so a change of spacing has to move it too.
    for (int i = 0; i < 3; ++i) {
        ui->stars[i] = MakePicture(starRow, "Star" + std::to_string(i), "star-full", Anchor::Top,
                                   {120.0f + 90.0f * i, -128.0f}, {76.0f, 76.0f});
    }
    ui->dominate =
        MakePicture(career, "Dominate", "medal-gold", Anchor::Top, {390.0f, -128.0f}, {72.0f, 72.0f});
    ui->careerText = MakeText(career, "CareerText", 28.0f, Anchor::Top, {0.0f, -206.0f}, {760.0f, 100.0f});
    ui->careerText->wrap = true;
    // Under the points row, clear of the buttons: the wallet changes, so the dialog says why.
    ui->ballsWon = MakeText(career, "BallsWon", 28.0f, Anchor::Center, {0.0f, -156.0f}, {400.0f, 40.0f});
}

// The text covers the same area of the box as the career parts, so the two groups would draw over
// each other if both were active.
void BuildLeagueLayout(UIWinDialog* ui, Panel* box) {
    auto* league = MakeGroup(box, "WinDialogLeague");
    ui->winDialogLeague = &league->gameObject();
    ui->leagueText = MakeText(league, "LeagueText", 30.0f, Anchor::Top, {0.0f, -140.0f}, {760.0f, 150.0f});
    ui->leagueText->wrap = true;
}

// These rows are attached to the box itself and not to the career or league group, so switching
// between those two leaves them alone.
void BuildScoreRows(UIWinDialog* ui, Panel* box) {
    // The final experience and the leaderboard invitation share one place and cross-fade.
    ui->leadScore = MakeText(box, "LeadScore", 40.0f, Anchor::Center, {-120.0f, -40.0f}, {420.0f, 60.0f});
    ui->leadMessage = MakeText(box, "LeadMessage", UIWinDialog::kLeadMessageFontSize, Anchor::Center,
                               {-120.0f, -40.0f}, {420.0f, 60.0f});
    ui->leadWonScore =
        MakeText(box, "LeadWonScore", 30.0f, Anchor::Center, {220.0f, -40.0f}, {240.0f, 60.0f});
    ui->leadWonScore->color = {0.55f, 1.0f, 0.45f, 1.0f};

    auto* row = CreateWidget<Panel>(box, "CountryPointsRow");
    row->SetAnchor(Anchor::Center, {0.0f, -100.0f});
    row->size = {400.0f, 48.0f};
    // The row's object is kept as well as its label, so the icon and the number can be hidden
    // together.
    ui->countryPointsRow = &row->gameObject();
    MakePicture(row, "icon", "medal-silver", Anchor::Left, {40.0f, 0.0f}, {40.0f, 40.0f});
    ui->countryPoints = MakeText(row, "CountryPoints", 30.0f, Anchor::Left, {90.0f, 0.0f}, {300.0f, 48.0f});
    ui->countryPoints->align = TextAlign::Left;
}

// Three buttons 230 wide stand 280 apart, which leaves 50 between neighbours; together they span
// 230 + 2 * 280 = 790 of the row's 820. Each handler keeps a plain ui pointer, and ui is a
// component on the root of the same tree.
void BuildButtonRow(UIWinDialog* ui, Panel* box) {
    auto* row = CreateWidget<Panel>(box, "OkRow");
    row->SetAnchor(Anchor::Bottom, {0.0f, 30.0f});
    row->size = {820.0f, 90.0f};
    ui->okRow = &row->gameObject();

    ui->okButton = TextButton(row, "OkButton", "btn-green", {0.0f, 0.0f}, &ui->okText);
    ui->okButton->onClick.Add([ui] { ui->OnOk(); });

    ui->shareButton =
        &TextButton(row, "ShareButton", "btn-yellow", {-280.0f, 0.0f}, &ui->shareLabel)->gameObject();
    ui->shareLabel->SetText(engine::tr("分享"));
    ui->shareButton->GetComponent<Button>()->onClick.Add([ui] { ui->OnShare(); });

    Label* leaderboardLabel = nullptr;
    ui->leaderboardButton =
        TextButton(row, "LeaderboardButton", "btn-yellow", {280.0f, 0.0f}, &leaderboardLabel);
    leaderboardLabel->SetText(engine::tr("排行榜"));
    ui->leaderboardButton->onClick.Add([ui] { ui->OnLeaderboard(); });
}

}  // namespace

// Builds the tree and hands back the component that points to its parts. Without a canvas the
// result is null, so a caller has to test it.
UIWinDialog* UIWinDialog::Build(Canvas* canvas) {
    if (!canvas) {
        engine::Log::Error("[UIWinDialog] No canvas to build the result dialog on");
        return nullptr;
    }
    auto* root = MakeGroup(canvas, "WinDialog");
    root->drawBackground = true;
    root->color = {0.0f, 0.0f, 0.0f, 0.6f};
    root->raycastTarget = true;  // the match behind takes no touches while the result is up
    root->depth = 150;
    // The component has to exist before the helpers below run, since each of them stores the
    // widgets it makes in its fields.
    auto* ui = root->gameObject().AddComponent<UIWinDialog>();
    ui->dialog = &root->gameObject();

    auto* frame = MakePicture(root, "Box", "panel-dark", Anchor::Center, {0.0f, 0.0f}, {900.0f, 620.0f});
    frame->type = Sprite::Type::Sliced;
    auto* box = MakeGroup(frame, "Content");
    ui->header = MakeText(box, "Header", 48.0f, Anchor::Top, {0.0f, -24.0f}, {840.0f, 64.0f});
    ui->finalScore = MakeText(box, "FinalScore", 32.0f, Anchor::Top, {0.0f, -88.0f}, {840.0f, 42.0f});
    ui->finalScore->color = {1.0f, 0.85f, 0.3f, 1.0f};

    BuildCareerLayout(ui, box);
    BuildLeagueLayout(ui, box);
    BuildScoreRows(ui, box);
    BuildButtonRow(ui, box);

    // Both layouts start hidden along with the dialog, so activating the dialog alone shows
    // neither; the wanted layout has to be activated too.
    ui->winDialogCareer->SetActive(false);
    ui->winDialogLeague->SetActive(false);
    ui->dialog->SetActive(false);
    return ui;
}
