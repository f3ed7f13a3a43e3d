/*
 * Finds newly finished achievements and lists them in a modal dialog. CheckAchivements lets the
 * controller check, takes the list to report, turns it into one text, pushes the dialog on the
 * navigation manager and then syncs with the server. Create leaves the object inactive, so showing
 * it is left to the navigation manager, which OnOk also uses to close it.
 */
#include "ui/AchivementDialog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "progression/AchivementsController.h"
#include "ui/MenuWidgets.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

AchivementDialog* AchivementDialog::Create(engine::Component* parent) {
    engine::ui2d::Panel* root = UIDialog::MakeModalBackdrop(parent, "AchivementDialog");
    engine::ui2d::Panel* panel = UITools::MakePanel(root, "Panel", {800.0f, 460.0f}, UIDialog::kDialogColour);
    // The component sits on the backdrop, not on the panel, so the object pushed and popped later
    // covers both.
    auto* dialog = root->gameObject().AddComponent<AchivementDialog>();
    dialog->header =
        menu_widgets::MakeLabel(panel, "Header", kHeader, 42.0f, {0.0f, 170.0f}, {740.0f, 64.0f});
    dialog->text = menu_widgets::MakeLabel(panel, "Text", "", 28.0f, {0.0f, 20.0f}, {740.0f, 220.0f});
    dialog->text->wrap = true;
    dialog->text->shrinkToFit = true;  // several at once make a long list
    menu_widgets::MakePictureButton(panel, "AchivementOk", engine::tr("好极了！"), menu_widgets::kGreenButton,
                                    {240.0f, 76.0f}, 32.0f, {0.0f, -170.0f}, [dialog] { dialog->OnOk(); });
    root->gameObject().SetActive(false);
    return dialog;
}

engine::Text AchivementDialog::TextFor(const std::vector<AchivementBase*>& reported) {
    engine::Text out;
    for (const AchivementBase* a : reported) {
        engine::Text line =
            engine::trn("{1}：{2} +{3} 球", a->balls).arg(a->name).arg(a->description).arg(a->balls);
        // The first entry is taken as it is, so no blank line leads the text; two entries A and B
        // give "A\nB".
        out = out.empty() ? line : engine::tr("{1}\n{2}").arg(out).arg(line);
    }
    return out;
}

bool AchivementDialog::CheckAchivements() {
    AchivementsController& achivements = AchivementsController::instance();
    achivements.CheckFinished();
    const std::vector<AchivementBase*> reported = achivements.ReportAchivements();
    for (const AchivementBase* a : reported)
        engine::Log::Info("Achivement reported: " + a->iosId + " (+" + std::to_string(a->balls) + " balls)");
    if (!reported.empty()) {
        if (achivementsRow) achivementsRow->SetActive(false);
        UITools::ChangeText(text, TextFor(reported));
        if (NavigationManager* manager = NavigationManager::instance()) manager->PushModal(&gameObject());
    }
    // Runs on each call, also with an empty list. The result depends on that list alone, not on
    // whether a navigation manager was there.
    achivements.SyncAchivementsWithServer();
    return !reported.empty();
}

void AchivementDialog::OnEnable() {
    if (shareButton) shareButton->SetActive(false);
}

void AchivementDialog::OnOk() {
    if (NavigationManager* manager = NavigationManager::instance()) manager->PopIfTop(&gameObject(), true);
}
