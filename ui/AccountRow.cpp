/*
 * Drives a settings row that swaps between two action buttons and a code entry, and reports the
 * account's state in one label. Create builds the widgets and wires their clicks; OnEnable resets
 * the row and starts contact with the account, and Update then polls for changes. Refresh writes
 * the account's state into the label, while Say puts a message there and sets holding_, which
 * makes Refresh leave the text alone. RequestCode and SubmitCode share busy_ and finish in
 * callbacks, which test alive_ before touching the row.
 */
#include "ui/AccountRow.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/TextField.h"
#include "social/account/Account.h"
#include "ui/ScreenFrame.h"
#include "ui/widgets/UITools.h"

namespace {
using engine::ui2d::Anchor;
using engine::ui2d::Panel;
}  // namespace

AccountRow* AccountRow::Create(engine::Component* screen, float y) {
    Panel* group = engine::ui2d::CreateWidget<Panel>(screen, "AccountRow");
    group->size = {1200.0f, 72.0f};
    group->SetPosition({0.0f, y});
    auto* row = group->gameObject().AddComponent<AccountRow>();
    engine::ui2d::MakeText(group, "AccountCaption", 32.0f, Anchor::Center, {-530.0f, 0.0f}, {120.0f, 56.0f})
        ->SetText(engine::tr(kCaption));
    row->statusLabel = engine::ui2d::MakeText(group, "AccountStatus", 26.0f, Anchor::Center, {-205.0f, 0.0f},
                                              {520.0f, 56.0f});
    row->statusLabel->color = {0.75f, 0.8f, 0.9f, 1.0f};
    row->continueButton =
        screen_frame::MakeButton(group, "ContinueElsewhere", engine::tr(kContinueElsewhere), {300.0f, 60.0f},
                                 26.0f, {225.0f, 0.0f}, [row] { row->RequestCode(); });
    row->enterCodeButton =
        screen_frame::MakeButton(group, "EnterCode", engine::tr(kEnterCode), {200.0f, 60.0f}, 26.0f,
                                 {490.0f, 0.0f}, [row] { row->StartEntering(); });

    // Taking positions as centres, this spans 30 to 590 across the row, the stretch the two
    // buttons fill (75 to 590), so only one of the two sets may be active.
    row->codeEntry = engine::ui2d::CreateWidget<Panel>(group, "CodeEntry");
    row->codeEntry->size = {560.0f, 72.0f};
    row->codeEntry->SetPosition({310.0f, 0.0f});
    Panel* field =
        UITools::MakePanel(row->codeEntry, "CodeField", {240.0f, 60.0f}, {0.92f, 0.94f, 0.98f, 1.0f});
    field->SetPosition({-150.0f, 0.0f});
    auto* fieldLabel = engine::ui2d::Label::Create(field, "", 30.0f);
    fieldLabel->size = {230.0f, 56.0f};
    fieldLabel->color = {0.08f, 0.1f, 0.16f, 1.0f};
    row->codeField = field->gameObject().AddComponent<engine::ui2d::TextField>();
    row->codeField->label = fieldLabel;
    row->codeField->maxLength = kMaxCodeLength;
    row->codeField->onSubmit.Add(row, [row](const std::string&) { row->SubmitCode(); });
    row->linkButton = screen_frame::MakeButton(row->codeEntry, "Link", engine::tr(kLink), {140.0f, 60.0f},
                                               26.0f, {50.0f, 0.0f}, [row] { row->SubmitCode(); });
    row->cancelButton =
        screen_frame::MakeButton(row->codeEntry, "CancelCode", engine::tr(kCancel), {140.0f, 60.0f}, 26.0f,
                                 {200.0f, 0.0f}, [row] { row->CancelEntering(); });
    // Has to follow the assignments above: ShowEntry skips null pointers, so an earlier call would
    // leave the code entry showing over the buttons.
    row->ShowEntry(false);
    return row;
}

void AccountRow::OnEnable() {
    holding_ = false;
    busy_ = false;
    ShowEntry(false);
    Account& account = Account::instance();
    if (account.ready()) {
        account.Refresh();
    } else {
        account.Contact();
    }
    // Shows the state known now; Update repaints when the call above changes it. This works only
    // because holding_ was cleared first.
    Refresh();
}

void AccountRow::Update() {
    const Account& account = Account::instance();
    const int state = static_cast<int>(account.state());
    if (state != lastState_ || account.details().devices != lastDevices_) Refresh();
}

engine::Text AccountRow::AccountStatus() const {
    const Account& account = Account::instance();
    switch (account.state()) {
        case Account::State::Ready: {
            // With 3 devices the count both picks the plural form and fills {1}; 0 or 1 falls
            // through to the account's own text.
            const int devices = account.details().devices;
            if (devices > 1) return engine::trn(kShared, devices).arg(devices);
            return engine::tr(kOwn);
        }
        case Account::State::Unknown:
        case Account::State::Registering:
            return engine::tr(kConnecting);
        case Account::State::Taken:
            return engine::tr(kNeedsCode);
        // Named instead of left to a default, so a compiler that checks enum switches can point
        // out a newly added state.
        case Account::State::Off:
        case Account::State::NoAnswer:
        case Account::State::Refused:
            break;
    }
    return engine::tr(kOffline);
}

void AccountRow::Refresh() {
    const Account& account = Account::instance();
    // Recorded even while a message is held, so Update does not call again every frame. A change
    // seen then is not painted later by itself, which is why CancelEntering refreshes explicitly.
    lastState_ = static_cast<int>(account.state());
    lastDevices_ = account.details().devices;
    if (!holding_) UITools::ChangeText(statusLabel, AccountStatus());
}

const std::string& AccountRow::status() const {
    // The function returns a reference, so the empty fallback must outlive the call.
    static const std::string none;
    return statusLabel ? statusLabel->text() : none;
}

void AccountRow::Say(const engine::Text& text) {
    holding_ = true;
    UITools::ChangeText(statusLabel, text);
}

void AccountRow::ShowEntry(bool entering) {
    entering_ = entering;
    if (codeEntry) codeEntry->gameObject().SetActive(entering);
    if (continueButton) continueButton->gameObject().SetActive(!entering);
    if (enterCodeButton) enterCodeButton->gameObject().SetActive(!entering);
    // A hidden field must not keep the keyboard focus.
    if (!entering && codeField) codeField->Unfocus();
}

// Pending callbacks hold their own shared_ptr to this flag, so they can still read it after the
// row is destroyed.
AccountRow::~AccountRow() {
    *alive_ = false;
}

void AccountRow::RequestCode() {
    Account& account = Account::instance();
    if (!account.reachable()) return Say(engine::tr(kNoAnswer));
    if (busy_) return;
    busy_ = true;
    Say(engine::tr(kConnecting));
    account.RequestLinkCode(
        [this, alive = alive_](std::optional<Account::LinkCode> code, const ServiceAnswer& answer) {
            // Must come before any member is used, since this may dangle by now.
            if (!*alive) return;
            busy_ = false;
            if (!code) return Say(engine::tr(answer.reached() ? kBadCode : kNoAnswer));
            // Whole minutes, rounded down but at least one: 599 seconds shows 9, 45 seconds shows
            // 1.
            const int minutes = std::max(1, code->expiresInSeconds / 60);
            Say(engine::trn(kCodeShown, minutes).arg(engine::Text::Verbatim(code->code)).arg(minutes));
        });
}

void AccountRow::StartEntering() {
    if (busy_) return;
    if (!Account::instance().reachable()) return Say(engine::tr(kNoAnswer));
    ShowEntry(true);
    if (codeField) {
        // Drops what an earlier attempt left behind; focus comes after ShowEntry has made the
        // field active.
        codeField->SetValue("");
        codeField->Focus();
    }
}

void AccountRow::CancelEntering() {
    ShowEntry(false);
    // Released before Refresh, which would otherwise keep the old message.
    holding_ = false;
    Refresh();
}

void AccountRow::SubmitCode() {
    if (busy_ || !codeField) return;
    const std::string typed = codeField->value();
    // Empty input, or only blanks and dashes, is ignored without a message or a request.
    if (typed.find_first_not_of(" -") == std::string::npos) return;
    busy_ = true;
    Say(engine::tr(kConnecting));
    Account::instance().Link(typed, [this, alive = alive_](bool linked, const ServiceAnswer& answer) {
        if (!*alive) return;
        busy_ = false;
        if (linked) {
            ShowEntry(false);
            // Asks for the details of the account now in use. The changed device count makes
            // Update call Refresh, but the hold set by Say keeps the success message in place.
            Account::instance().Refresh();
            return Say(engine::tr(kLinked));
        }
        // The field stays open with what was typed, to mend a typing slip.
        if (answer.status == 429) return Say(engine::tr(kTooManyTries));
        // HTTP 429, too many requests, has returned above; here it would be reported as a wrong
        // code if it counts as reached.
        Say(engine::tr(answer.reached() ? kBadCode : kNoAnswer));
    });
}
