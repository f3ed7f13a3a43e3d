#include "net/OnlineMatchDisplay.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "match/MatchUI.h"
#include "net/MultiplayerDialog.h"
#include "net/MultiplayerLobbyLayer.h"
#include "net/OnlineTexts.h"
#include "ui/widgets/UITools.h"

namespace {
int WinRatePercent(int wins, int loses) {
    const int played = wins + loses;
    return played == 0 ? 0 : static_cast<int>(static_cast<float>(wins) / static_cast<float>(played) * 100.0f);
}
}  // namespace

void OnlineMatchDisplay::Build(MatchUI* ui, MultiplayerDialog* dialog,
                               std::function<void(const std::string&)> onChat) {
    ui_ = ui;
    dialog_ = dialog;
    if (!ui) return;
    // The round trip to the room server, small in a corner, coloured by how playable it is.
    pingLabel_ = engine::ui2d::Label::Create(ui, "", 22.0f);
    pingLabel_->gameObject().SetName("Ping");
    pingLabel_->size = {200.0f, 30.0f};
    pingLabel_->SetAnchor(engine::ui2d::Anchor::BottomRight, {-110.0f, 20.0f});
    // While play waits for a link: across the top, clear of the score board.
    bannerLabel_ = engine::ui2d::Label::Create(ui, "", 30.0f);
    bannerLabel_->gameObject().SetName("LinkBanner");
    bannerLabel_->size = {900.0f, 44.0f};
    bannerLabel_->SetAnchor(engine::ui2d::Anchor::Center, {0.0f, 120.0f});
    bannerLabel_->effect = engine::ui2d::TextEffect::Outline;
    bannerLabel_->gameObject().SetActive(false);
    // The two chat lines offered after each point, low on the screen.
    for (std::size_t i = 0; i < chatButtons_.size(); ++i) {
        chatButtons_[i] = UITools::MakeTextButton(ui, i == 0 ? "ChatGood" : "ChatBad", "", {260.0f, 56.0f},
                                                  24.0f, {i == 0 ? -150.0f : 150.0f, -300.0f},
                                                  [this, i, onChat] { onChat(chatOffer[i]); });
        // Offered while the next point begins: a focus ring here would take the serve's press.
        chatButtons_[i]->navigable = false;
    }
    HideChat();
}

void OnlineMatchDisplay::UpdatePing(float ms, float realDt) {
    pingRefresh_ -= realDt;
    if (pingRefresh_ > 0.0f) return;
    pingRefresh_ = 0.5f;
    const PingQuality q = PingQualityFor(ms);
    pingText = q == PingQuality::Unknown ? "" : "Ping " + std::to_string(static_cast<int>(ms + 0.5f)) + " ms";
    if (!pingLabel_) return;
    pingLabel_->SetText(pingText);
    pingLabel_->color = PingColour(q);
}

const std::vector<std::string>& OnlineMatchDisplay::ChatTexts(bool humanWon, bool out, bool good) {
    static const std::vector<std::string> wonGood = {":)",
                                                     "下次祝你好运！",
                                                     "冠军不是好惹的",
                                                     "你看到了吗 :)",
                                                     "您正在观看的是一位赢家",
                                                     "我就是这样玩的",
                                                     "人群变得疯狂！"};
    static const std::vector<std::string> wonBad = {":p",     ":D",       "Ha Ha... :)",
                                                    "热闹！", "这很容易", "不要放弃 :)"};
    static const std::vector<std::string> wonOutGood = {"下次祝你好运！", "你真倒霉！", "不要放弃 :)",
                                                        "我很幸运"};
    static const std::vector<std::string> wonOutBad = {":p",          ":D",     "那是什么 :)",
                                                       "Ha Ha... :)", "热闹！", "这很容易"};
    static const std::vector<std::string> lostGood = {
        "Wow...", "那是一个很棒的镜头！", "干的好！", "甜", "好", "好战术", "大！"};
    static const std::vector<std::string> lostBad = {"你可以玩！", ":(",       "随便 :)",    "AaaaAAaaA...",
                                                     "又来了 :)",  "不公平！", "你很幸运 :)"};
    static const std::vector<std::string> lostOutGood = {"又来了 :)", "你很幸运 :)", "干的好！", "Oh, 不...",
                                                         "我离得太近了！"};
    static const std::vector<std::string> lostOutBad = {":(", "随便 :)", "AaaaAAaaA...", "不公平！"};
    if (humanWon) return out ? (good ? wonOutGood : wonOutBad) : (good ? wonGood : wonBad);
    return out ? (good ? lostOutGood : lostOutBad) : (good ? lostGood : lostBad);
}

void OnlineMatchDisplay::OfferChatAfter(bool thisSideWon, bool out) {
    const auto& good = ChatTexts(thisSideWon, out, true);
    const auto& bad = ChatTexts(thisSideWon, out, false);
    OfferChat(good[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(good.size())))],
              bad[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bad.size())))]);
}

void OnlineMatchDisplay::OfferChat(const std::string& good, const std::string& bad) {
    chatOffer = {good, bad};
    chatButtonsShown = true;
    for (std::size_t i = 0; i < chatButtons_.size(); ++i) {
        engine::ui2d::Button* b = chatButtons_[i];
        if (!b) continue;
        if (auto* label = b->gameObject().GetComponentInChildren<engine::ui2d::Label>())
            label->SetText(chatOffer[i]);
        b->gameObject().SetActive(true);
    }
}

void OnlineMatchDisplay::HideChat() {
    chatButtonsShown = false;
    for (engine::ui2d::Button* b : chatButtons_)
        if (b) b->gameObject().SetActive(false);
}

void OnlineMatchDisplay::ShowChatLine(int player, const std::string& text) {
    shownChat[player == 0 ? 0 : 1] = text;
    if (ui_) ui_->showTextsForPlayers(player == 0 ? text : "", player == 0 ? "" : text);
}

void OnlineMatchDisplay::ShowBanner(const std::string& text) {
    banner = text;
    if (!bannerLabel_) return;
    bannerLabel_->SetText(text);
    bannerLabel_->gameObject().SetActive(true);
}

void OnlineMatchDisplay::HideBanner() {
    banner.clear();
    if (bannerLabel_) bannerLabel_->gameObject().SetActive(false);
}

std::string OnlineMatchDisplay::VsText(int myWins, int myLoses, int myScore, const MultiplayerParams& mp) {
    std::string vs = "Wins " + std::to_string(myWins) + "  Score " + std::to_string(myScore) + "  Win rate " +
                     std::to_string(WinRatePercent(myWins, myLoses)) + "%\nvs\nWins " +
                     std::to_string(mp.multiplayerWins) + "  Score " + std::to_string(mp.score);
    if (mp.multiplayerLosesKnown)
        vs += "  Win rate " + std::to_string(WinRatePercent(mp.multiplayerWins, mp.multiplayerLoses)) + "%";
    if (mp.rating > 0) vs += "  Rating " + std::to_string(mp.rating);
    return vs;
}

void OnlineMatchDisplay::ShowResult(const Result& r, std::function<void()> onRematch,
                                    std::function<void()> onLeave) {
    namespace t = online_texts;
    std::string body = std::to_string(r.myPoints) + " : " + std::to_string(r.theirPoints) + "\n";
    const bool declined = r.opponentAnswer == 2;
    if (r.opponentAnswer == 1)
        body += r.opponent + t::kAsks;
    else if (declined)
        body += r.opponent + t::kRefused;
    else
        body += r.won ? t::kWonLine : t::kLostLine;
    if (!dialog_) return;
    // An opponent that already said no leaves only the way out.
    dialog_->Show(r.won ? t::kWon : t::kLost, body, declined ? "" : t::kRematch, t::kLeave,
                  declined ? nullptr : std::move(onRematch), std::move(onLeave), r.experience,
                  t::kExperience);
}

void OnlineMatchDisplay::ShowRequestSent(const std::string& opponent, std::function<void()> onLeave) {
    namespace t = online_texts;
    if (dialog_)
        dialog_->Show(t::kRequestSentTitle, t::kWaitingFor + opponent + t::kToAccept, "", t::kLeave, nullptr,
                      std::move(onLeave));
}

void OnlineMatchDisplay::ShowAsked(const std::string& opponent, std::function<void()> onAccept,
                                   std::function<void()> onRefuse) {
    namespace t = online_texts;
    if (dialog_)
        dialog_->Show(t::kAskedTitle, opponent + t::kAsks, t::kAccept, t::kRefuse, std::move(onAccept),
                      std::move(onRefuse));
}

void OnlineMatchDisplay::ShowRefused(const std::string& opponent, std::function<void()> onLeave) {
    namespace t = online_texts;
    if (dialog_)
        dialog_->Show(t::kRefusedTitle, opponent + t::kRefused, "", t::kLeave, nullptr, std::move(onLeave));
}

void OnlineMatchDisplay::ShowStop(const std::string& title, const std::string& text,
                                  std::function<void()> onOk) {
    HideChat();
    HideBanner();
    if (dialog_) dialog_->Show(title, text, "", online_texts::kOk, nullptr, std::move(onOk));
}

void OnlineMatchDisplay::HideDialog() {
    if (dialog_) dialog_->Hide();
}

void OnlineMatchDisplay::ShowLinkPause(OnlineMatchSession::Pause pause, const std::string& opponent,
                                       int graceLeft) {
    using P = OnlineMatchSession::Pause;
    switch (pause) {
        case P::None:
            HideBanner();
            break;
        case P::OwnLink:
            ShowBanner(online_texts::kReconnecting);
            break;
        case P::OpponentLink:
            ShowBanner(opponent + online_texts::kPeerReconnecting + "（" + std::to_string(graceLeft) +
                       online_texts::kSeconds + "）");
            break;
        case P::Resuming:
            ShowBanner(online_texts::kResuming);
            break;
    }
}
