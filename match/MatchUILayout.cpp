// The match display's widget tree: what the match scene shows over the 3D view. Object names are
// stable so tests and the scene can find the parts.
#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextAnimation.h"
#include "match/MatchUI.h"
#include "match/UIPauseDialog.h"
#include "match/UIPlayerScoreBoard.h"
#include "match/UITimingSlider.h"

namespace {

using namespace engine::ui2d;

// Builds one score panel: the background object also carries the board component, whose fields
// point at the child labels. Flag and name are offset from the left edge. The figures are offset
// from the right edge by -6 (games), -54 (sets) and -96 (ball), so a new column has to fit between
// the two groups.
UIPlayerScoreBoard* ScoreBoard(engine::Component* parent, const std::string& name, Anchor anchor,
                               glm::vec2 offset) {
    auto* bck = CreateWidget<Panel>(parent, name);
    bck->SetAnchor(anchor, offset);
    bck->size = {300.0f, 44.0f};
    bck->drawBackground = true;
    bck->color = {0.05f, 0.1f, 0.2f, 0.7f};
    auto* board = bck->gameObject().AddComponent<UIPlayerScoreBoard>();
    board->flag = CreateWidget<Sprite>(bck, "flag");
    board->flag->SetAnchor(Anchor::Left, {6.0f, 0.0f});
    board->flag->size = {48.0f, 32.0f};
    board->name = MakeText(bck, "name", UIPlayerScoreBoard::kNameFontSize, Anchor::Left, {60.0f, 0.0f},
                           {160.0f, 40.0f});
    board->name->align = TextAlign::Left;
    board->sets = MakeText(bck, "sets", 24.0f, Anchor::Right, {-54.0f, 0.0f}, {36.0f, 40.0f});
    board->games = MakeText(bck, "games", 24.0f, Anchor::Right, {-6.0f, 0.0f}, {44.0f, 40.0f});
    // Both fields point at one label, so a text written through either replaces what the other
    // showed.
    board->pts = board->games;
    board->ball = MakeText(bck, "ball", 18.0f, Anchor::Right, {-96.0f, 0.0f}, {20.0f, 40.0f});
    // A board reads 0 and 0 until the first score update. The ball label gets no text here.
    board->sets->SetText("0");
    board->games->SetText("0");
    return board;
}

// Puts the picture and the button on one object and returns that object, so the caller can hide
// both together or hang a label on them.
engine::GameObject* IconButton(engine::Component* parent, const std::string& name, const std::string& sprite,
                               Anchor anchor, glm::vec2 offset, std::function<void()> onClick) {
    auto* s = CreateWidget<Sprite>(parent, name);
    s->SetSprite(sprite);
    s->type = Sprite::Type::Sliced;
    s->SetAnchor(anchor, offset);
    s->size = {72.0f, 72.0f};
    auto* b = s->gameObject().AddComponent<Button>();
    // The keys and the controller play the match: the pause has its own key, the camera set-up
    // belongs to a tablet's touch, and a focus ring on either would take the swing's presses.
    b->navigable = false;
    b->onClick.Add(std::move(onClick));
    return &s->gameObject();
}

// The serve bar: hung beside the serving player (split screen included, hence outside the singles'
// layout), its good and best bands drawn around the middle so the person sees where to stop it.
UIVertTimingSlider* ServeBar(engine::Component* parent) {
    // The bar's sprite is the parent of every part below, so moving or hiding it takes bands,
    // thumb and caption along.
    auto* vbar = CreateWidget<Sprite>(parent, "VertTimingSlider");
    vbar->size = {22.0f, 180.0f};
    vbar->pivot = {0.5f, 0.0f};  // its foot goes beside the player's feet
    vbar->color = {0.05f, 0.08f, 0.14f, 0.8f};
    auto* slider = vbar->gameObject().AddComponent<UIVertTimingSlider>();
    slider->slider = vbar;
    auto band = [vbar](const std::string& name, glm::vec4 colour) {
        auto* zone = CreateWidget<Sprite>(vbar, name);
        // As wide as the bar but with no height: a band covers nothing until it is given one. The
        // band limits arrive with ShowServeBar.
        zone->size = {22.0f, 0.0f};
        zone->color = colour;
        return zone;
    };
    slider->goodZone = band("GoodZone", {1.0f, 0.85f, 0.1f, 0.75f});
    slider->bestZone = band("BestZone", {0.2f, 1.0f, 0.3f, 0.95f});
    auto* middle = CreateWidget<Sprite>(vbar, "Middle");
    // Wider than the 22-unit bar, so the mark shows on both sides even where the bands cover the
    // bar.
    middle->size = {34.0f, 3.0f};
    slider->thumb = CreateWidget<Sprite>(vbar, "thumb");
    slider->thumb->size = {48.0f, 12.0f};
    slider->thumb->color = {1.0f, 1.0f, 1.0f, 1.0f};
    // A child of the thumb, so it travels with it. At 40×4 inside 48×12 it leaves a white rim of 4
    // units all round, readable over both the dark bar and the bright bands.
    auto* edge = CreateWidget<Sprite>(slider->thumb, "edge");
    edge->size = {40.0f, 4.0f};
    edge->color = {0.05f, 0.08f, 0.14f, 1.0f};
    // Positive y is up, so the caption stands above the bar's top edge, clear of the thumb's
    // travel.
    Label* caption = MakeText(vbar, "caption", 24.0f, Anchor::Top, {0.0f, 34.0f}, {120.0f, 32.0f});
    caption->SetText(MatchUI::kServe);
    caption->effect = TextEffect::Outline;
    vbar->gameObject().SetActive(false);
    return slider;
}

// Builds the dialog from the outside in: a dimming layer, a box on it, then the title, text and
// buttons the component's fields point at. It is left hidden.
UIPauseDialog* PauseDialog(engine::Component* parent) {
    auto* root = MakeGroup(parent, "PauseDialog");
    root->drawBackground = true;
    root->color = {0.0f, 0.0f, 0.0f, 0.5f};
    root->raycastTarget = true;  // the match behind takes no touches while paused
    // Above the opening screen's 50. A new full-screen layer needs its depth chosen against both.
    root->depth = 100;
    auto* box = CreateWidget<Sprite>(root, "box");
    box->size = {560.0f, 340.0f};
    box->SetSprite("panel-dark");
    box->type = Sprite::Type::Sliced;
    auto* dialog = root->gameObject().AddComponent<UIPauseDialog>();
    dialog->title = MakeText(box, "title", 40.0f, Anchor::Top, {0.0f, -20.0f}, {500.0f, 56.0f});
    dialog->text = MakeText(box, "text", 30.0f, Anchor::Center, {0.0f, 20.0f}, {500.0f, 80.0f});
    // The first pass makes the green left button, the second the red right one. Across the
    // 560-unit box that is 30 margin, 230 button, 40 gap, 230 button, 30 margin, so wider buttons
    // would soon meet.
    for (int i = 0; i < 2; ++i) {
        auto* bs = CreateWidget<Sprite>(box, i == 0 ? "firstButton" : "secondButton");
        bs->SetAnchor(i == 0 ? Anchor::BottomLeft : Anchor::BottomRight, {i == 0 ? 30.0f : -30.0f, 24.0f});
        bs->size = {230.0f, 90.0f};
        bs->SetSprite(i == 0 ? "btn-green" : "btn-red");
        bs->type = Sprite::Type::Sliced;
        auto* button = bs->gameObject().AddComponent<Button>();
        // With a stretch anchor the label takes its extent from the button, so the zero size means
        // no inset, not an empty label.
        auto* label = MakeText(bs, "label", 26.0f, Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f});
        // A caption may need two lines, as kPauseHome does with its own line break; the height of
        // 90 leaves room for them.
        label->wrap = true;
        (i == 0 ? dialog->firstButton : dialog->secondButton) = button;
        (i == 0 ? dialog->firstLabel : dialog->secondLabel) = label;
    }
    auto* rs = CreateWidget<Sprite>(box, "replayButton");
    rs->SetAnchor(Anchor::TopRight, {-16.0f, -16.0f});
    rs->size = {120.0f, 56.0f};
    rs->SetSprite("btn-yellow");
    rs->type = Sprite::Type::Sliced;
    dialog->replayButton = rs->gameObject().AddComponent<Button>();
    MakeText(rs, "label", 26.0f, Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f})->SetText(MatchUI::kReplay);
    // Called once every button and label field is filled; a part added to the dialog belongs above
    // this call.
    dialog->Connect();
    root->gameObject().SetActive(false);
    return dialog;
}

}  // namespace

// Creates the root group, puts the MatchUI on it and fills its fields branch by branch. The click
// handlers capture the raw `ui` pointer, so they rely on it outliving the buttons. The trail,
// spinMarker, ballMarker, sparkParticle, hand and notification fields keep their null defaults
// here.
MatchUI* MatchUI::Build(Canvas* canvas) {
    auto* rootPanel = MakeGroup(canvas, "MatchUI");
    auto* ui = rootPanel->gameObject().AddComponent<MatchUI>();

    auto* singles = MakeGroup(rootPanel, "SinglesUI");
    // Boards, timing bar and pause button all hang below this object, so switching it off hides
    // them together.
    ui->singlesUI = &singles->gameObject();
    // The score: what the guided first match, which counts none, switches off. Its timing bars
    // stay, since the lesson teaches them.
    auto* gui = MakeGroup(singles, "SinglesGUI");
    ui->singlesGUI = &gui->gameObject();
    ui->scoreBoards[0] = ScoreBoard(gui, "ScoreBoard0", Anchor::TopLeft, {16.0f, -16.0f});
    // 48 units below the first board: with a height of 44, a gap of 4 remains between the rows.
    ui->scoreBoards[1] = ScoreBoard(gui, "ScoreBoard1", Anchor::TopLeft, {16.0f, -64.0f});

    auto* bar = CreateWidget<Sprite>(singles, "TimingSlider");
    bar->SetAnchor(Anchor::Bottom, {0.0f, 40.0f});
    bar->size = {400.0f, 16.0f};
    bar->color = {1.0f, 1.0f, 1.0f, 0.6f};
    ui->feedback.timingSlider = bar->gameObject().AddComponent<UITimingSlider>();
    ui->feedback.timingSlider->bck = bar;
    ui->feedback.timingSlider->thumb = CreateWidget<Sprite>(bar, "thumb");
    // Taller than the 16-unit bar, so the thumb stands out above and below it.
    ui->feedback.timingSlider->thumb->size = {16.0f, 28.0f};

    ui->vertTimingSlider = ServeBar(rootPanel);

    ui->pauseButton = IconButton(singles, "PauseButton", "btn-yellow", Anchor::TopRight, {-16.0f, -16.0f},
                                 [ui] { ui->showPauseMenu(); });
    // IconButton returns the object, while a label needs a widget as parent, hence the lookup of
    // its sprite.
    MakeText(ui->pauseButton->GetComponent<Sprite>(), "label", 32.0f, Anchor::Stretch, {0.0f, 0.0f},
             {0.0f, 0.0f})
        ->SetText(engine::Text::Verbatim("II"));  // a pause sign, not a word

    auto* split = MakeGroup(rootPanel, "SplitScreenUI");
    ui->splitScreenUI = &split->gameObject();
    // Index 0 is on the left and 1 on the right. On the 1280-unit reference width the two 300-unit
    // boards with their margins of 16 leave 648 free between them.
    ui->splitScreenScoreBoards[0] = ScoreBoard(split, "SplitScoreBoard0", Anchor::TopLeft, {16.0f, -16.0f});
    ui->splitScreenScoreBoards[1] = ScoreBoard(split, "SplitScoreBoard1", Anchor::TopRight, {-16.0f, -16.0f});
    ui->cameraButton = IconButton(split, "CameraButton", "btn-green", Anchor::Center, {0.0f, 0.0f},
                                  [ui] { ui->OnChangeCameraView(); });
    // Named like the pause button's "II": a bare pill between the halves says nothing. The label
    // turns with the button, so it reads the way the halves are turned.
    MakeText(ui->cameraButton->GetComponent<Sprite>(), "label", 24.0f, Anchor::Stretch, {0.0f, 0.0f},
             {0.0f, 0.0f})
        ->SetText(MatchUI::kCameraView);
    // Hidden at first, so the singles layout is the one showing after Build.
    split->gameObject().SetActive(false);

    // The widgets from here on hang on the root rather than on either layout, so switching singles
    // or split screen off leaves them alone.
    ui->feedback.qualityLabel =
        MakeText(rootPanel, "QualityLabel", 36.0f, Anchor::Center, {0.0f, 0.0f}, {640.0f, 60.0f});
    ui->feedback.qualityLabel->gameObject().SetActive(false);

    auto* headline = MakeText(rootPanel, "TextEffect", UIHeadlines::kHeadlineFontSize, Anchor::Center,
                              {0.0f, 160.0f}, {1200.0f, 100.0f});
    ui->headlines.textEffect = headline->gameObject().AddComponent<TextAnimation>();
    // Mirrors the first headline across the middle of the screen, 160 below instead of 160 above.
    // Only this second one starts hidden.
    auto* headline2 = MakeText(rootPanel, "TextEffectCam2", UIHeadlines::kSplitHeadlineFontSize,
                               Anchor::Center, {0.0f, -160.0f}, {1200.0f, 100.0f});
    ui->headlines.textEffectCam2 = headline2->gameObject().AddComponent<TextAnimation>();
    headline2->gameObject().SetActive(false);

    ui->alertText = MakeText(rootPanel, "AlertText", 30.0f, Anchor::Top, {0.0f, -120.0f}, {1000.0f, 50.0f});
    ui->alertText->color = {1.0f, 0.4f, 0.3f, 1.0f};
    ui->alertText->gameObject().SetActive(false);
    ui->replayMark =
        MakeText(rootPanel, "ReplayMark", 48.0f, Anchor::TopRight, {-40.0f, -100.0f}, {200.0f, 64.0f});
    // The text is fixed here, so showing the mark only takes activating its object.
    ui->replayMark->SetText(MatchUI::kReplay);
    ui->replayMark->color = {1.0f, 0.85f, 0.2f, 1.0f};
    ui->replayMark->gameObject().SetActive(false);
    ui->fps = MakeText(rootPanel, "Fps", 18.0f, Anchor::BottomLeft, {8.0f, 8.0f}, {80.0f, 24.0f});

    ui->swipeCue.ring = CreateWidget<Sprite>(rootPanel, "SwipeCue");
    ui->swipeCue.ring->SetSprite("ring");
    ui->swipeCue.ring->gameObject().SetActive(false);

    // A single pointer is built; the `pointers` and `helpPointers` lists stay empty here.
    ui->pointer = CreateWidget<Sprite>(rootPanel, "Pointer");
    ui->pointer->SetSprite("ball-icon");
    ui->pointer->size = {48.0f, 48.0f};
    ui->pointer->gameObject().SetActive(false);

    auto* vs = MakeGroup(rootPanel, "VS");
    vs->drawBackground = true;
    vs->color = {0.0f, 0.05f, 0.15f, 0.85f};
    // Takes the touches that would otherwise reach the widgets behind while the opening screen is
    // up.
    vs->raycastTarget = true;
    vs->depth = 50;
    ui->vs.root = &vs->gameObject();
    // Flags and names sit at -320 and 320 around the "VS". A flag centred at 40 and 120 high ends
    // at -20, and the name's box starts at -35, so 15 units separate them.
    ui->vs.flag1 = CreateWidget<Sprite>(vs, "flag1");
    ui->vs.flag1->SetAnchor(Anchor::Center, {-320.0f, 40.0f});
    ui->vs.flag1->size = {180.0f, 120.0f};
    ui->vs.flag2 = CreateWidget<Sprite>(vs, "flag2");
    ui->vs.flag2->SetAnchor(Anchor::Center, {320.0f, 40.0f});
    ui->vs.flag2->size = {180.0f, 120.0f};
    ui->vs.name1 = MakeText(vs, "name1", UIVsScreen::kVsNameFontSize, Anchor::Center, {-320.0f, -60.0f},
                            {400.0f, 50.0f});
    ui->vs.name2 =
        MakeText(vs, "name2", UIVsScreen::kVsNameFontSize, Anchor::Center, {320.0f, -60.0f}, {400.0f, 50.0f});
    MakeText(vs, "vs", 96.0f, Anchor::Center, {0.0f, 40.0f}, {200.0f, 120.0f})->SetText(engine::tr("VS"));
    // An opponent's description can take two lines.
    ui->vs.text = MakeText(vs, "text", 32.0f, Anchor::Center, {0.0f, -165.0f}, {1000.0f, 90.0f});
    ui->vs.text->wrap = true;
    // On the 720-unit reference height the button reaches from 40 to 120 above the bottom edge.
    // The text box above it ends at 150, so a third line of description would need both moved.
    auto* vsButton = CreateWidget<Sprite>(vs, "button");
    vsButton->SetAnchor(Anchor::Bottom, {0.0f, 40.0f});
    vsButton->size = {260.0f, 80.0f};
    vsButton->SetSprite("btn-green");
    vsButton->type = Sprite::Type::Sliced;
    vsButton->gameObject().AddComponent<Button>()->onClick.Add([ui] { ui->OnVSClick(); });
    MakeText(vsButton, "label", 32.0f, Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f})
        ->SetText(engine::tr("开始"));
    ui->vs.button = &vsButton->gameObject();
    vs->gameObject().SetActive(false);

    ui->pauseDialog = PauseDialog(rootPanel);
    // Passes the dialog's single callback on to the display's event, so listeners subscribe to
    // MatchUI and need not know the dialog.
    ui->pauseDialog->onReplay = [ui] { ui->onReplay.Raise(); };
    return ui;
}
