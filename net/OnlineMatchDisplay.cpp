/*
 * Keeps what an online match shows (ping, chat offers, banner) in plain fields and mirrors it to
 * widgets, and raises the dialogs of its end. Build comes first: it stores the match display and
 * the dialog and creates the widgets. Calls that change a field write it before they test for the
 * widget, so a run without a match display goes through the same steps. Button presses go back
 * through callbacks the caller supplies; no decision about the match is taken here.
 */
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
// The share of games won as a whole percentage, cut off and not rounded: 2 wins and 1 loss give
// 66. A player with no games gets 0, which also keeps the division away from zero.
int WinRatePercent(int wins, int loses) {
    const int played = wins + loses;
    return played == 0 ? 0 : static_cast<int>(static_cast<float>(wins) / static_cast<float>(played) * 100.0f);
}
}  // namespace

void OnlineMatchDisplay::Build(MatchUI* ui, MultiplayerDialog* dialog,
                               std::function<void(const std::string&)> onChat) {
    // Both pointers are stored before the null check, so the dialogs still work when there is no
    // match display. The widget pointers then stay null, and the later calls test for that.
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
        // The press looks up chatOffer at that moment, so one button serves every later offer
        // without being rebuilt. It passes on the id and not the translated text, which is what
        // ChatLine on the other device searches for. The callback holds this display, which
        // therefore has to live as long as its buttons.
        chatButtons_[i] = UITools::MakeTextButton(ui, i == 0 ? "ChatGood" : "ChatBad", "", {260.0f, 56.0f},
                                                  24.0f, {i == 0 ? -150.0f : 150.0f, -300.0f},
                                                  [this, i, onChat] { onChat(chatOffer[i].id()); });
        // Offered while the next point begins: a focus ring here would take the serve's press.
        chatButtons_[i]->navigable = false;
    }
    HideChat();
}

// Takes a new figure at most every half second of real time, so the number stays readable. The
// countdown starts at zero, so the first call with time passed shows a figure at once.
void OnlineMatchDisplay::UpdatePing(float ms, float realDt) {
    pingRefresh_ -= realDt;
    if (pingRefresh_ > 0.0f) return;
    pingRefresh_ = 0.5f;
    const PingQuality q = PingQualityFor(ms);
    // An unknown round trip leaves the text empty instead of showing a number. Otherwise adding
    // 0.5 before the cast rounds to the nearest whole: 41.6 becomes 42.
    pingText = q == PingQuality::Unknown ? engine::Text()
                                         : engine::tr("延迟 {1} ms").arg(static_cast<int>(ms + 0.5f));
    if (!pingLabel_) return;
    pingLabel_->SetText(pingText);
    pingLabel_->color = PingColour(q);
}

namespace {
using engine::tr;
using ChatList = std::vector<engine::Text>;
// The eight lists are built on first use and then live until the program ends, which is why
// ChatTexts can return references to them. OfferChatAfter draws an index from the size, so a list
// must not be left empty.
const ChatList& WonGood() {
    static const ChatList lines = {tr(":)"),
                                   tr("下次祝你好运！"),
                                   tr("冠军不是好惹的"),
                                   tr("你看到了吗 :)"),
                                   tr("您正在观看的是一位赢家"),
                                   tr("我就是这样玩的"),
                                   tr("人群变得疯狂！")};
    return lines;
}
const ChatList& WonBad() {
    static const ChatList lines = {tr(":p"),     tr(":D"),       tr("哈哈… :)"),
                                   tr("热闹！"), tr("这很容易"), tr("不要放弃 :)")};
    return lines;
}
const ChatList& WonOutGood() {
    static const ChatList lines = {tr("下次祝你好运！"), tr("你真倒霉！"), tr("不要放弃 :)"), tr("我很幸运")};
    return lines;
}
const ChatList& WonOutBad() {
    static const ChatList lines = {tr(":p"),       tr(":D"),     tr("那是什么 :)"),
                                   tr("哈哈… :)"), tr("热闹！"), tr("这很容易")};
    return lines;
}
const ChatList& LostGood() {
    static const ChatList lines = {
        tr("哇…"), tr("那是一个很棒的镜头！"), tr("干的好！"), tr("甜"), tr("好"), tr("好战术"), tr("大！")};
    return lines;
}
const ChatList& LostBad() {
    static const ChatList lines = {tr("你可以玩！"), tr(":("),       tr("随便 :)"),    tr("啊啊啊啊…"),
                                   tr("又来了 :)"),  tr("不公平！"), tr("你很幸运 :)")};
    return lines;
}
const ChatList& LostOutGood() {
    static const ChatList lines = {tr("又来了 :)"), tr("你很幸运 :)"), tr("干的好！"), tr("哦，不…"),
                                   tr("我离得太近了！")};
    return lines;
}
const ChatList& LostOutBad() {
    static const ChatList lines = {tr(":("), tr("随便 :)"), tr("啊啊啊啊…"), tr("不公平！")};
    return lines;
}
}  // namespace

// Picks one of the eight lists from three yes-or-no answers. For example, a point this side lost,
// with out set and the good line wanted, gives LostOutGood.
const std::vector<engine::Text>& OnlineMatchDisplay::ChatTexts(bool humanWon, bool out, bool good) {
    if (humanWon) return out ? (good ? WonOutGood() : WonOutBad()) : (good ? WonGood() : WonBad());
    return out ? (good ? LostOutGood() : LostOutBad()) : (good ? LostGood() : LostBad());
}

// Compares the received string with the id of each line in all eight lists. Some lines stand in
// several lists, but they share one id, so the first match serves as well as a later one. A string
// that matches nothing is wrapped as it came.
engine::Text OnlineMatchDisplay::ChatLine(const std::string& received) {
    for (const ChatList* list : {&WonGood(), &WonBad(), &WonOutGood(), &WonOutBad(), &LostGood(), &LostBad(),
                                 &LostOutGood(), &LostOutBad()})
        for (const engine::Text& line : *list)
            if (line.id() == received) return line;
    return engine::Text::Verbatim(received);
}

void OnlineMatchDisplay::OfferChatAfter(bool thisSideWon, bool out) {
    // Both lists belong to the same point and differ only in tone, so the two buttons always offer
    // one good and one bad line.
    const auto& good = ChatTexts(thisSideWon, out, true);
    const auto& bad = ChatTexts(thisSideWon, out, false);
    OfferChat(good[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(good.size())))],
              bad[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bad.size())))]);
}

void OnlineMatchDisplay::OfferChat(const engine::Text& good, const engine::Text& bad) {
    // The offer is stored before the buttons appear, since a press reads its line from here. Index
    // 0 is the good line and 1 the bad one, in the same order as the buttons.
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

// Build also calls this, so the buttons start out hidden. The last offer stays in chatOffer; only
// its display is taken back.
void OnlineMatchDisplay::HideChat() {
    chatButtonsShown = false;
    for (engine::ui2d::Button* b : chatButtons_)
        if (b) b->gameObject().SetActive(false);
}

// Any player other than 0 counts as the opponent. The display call gets an empty text for the
// other side, while shownChat keeps the last line of both.
void OnlineMatchDisplay::ShowChatLine(int player, const engine::Text& text) {
    shownChat[player == 0 ? 0 : 1] = text;
    if (ui_)
        ui_->showTextsForPlayers(player == 0 ? text : engine::Text(), player == 0 ? engine::Text() : text);
}

void OnlineMatchDisplay::ShowBanner(const engine::Text& text) {
    banner = text;
    if (!bannerLabel_) return;
    bannerLabel_->SetText(text);
    bannerLabel_->gameObject().SetActive(true);
}

void OnlineMatchDisplay::HideBanner() {
    banner = {};
    if (bannerLabel_) bannerLabel_->gameObject().SetActive(false);
}

// The opponent's win rate needs its losses, so it is left out when those are not known. With 3
// wins and 1 loss the rate reads 75%.
engine::Text OnlineMatchDisplay::VsText(int myWins, int myLoses, int myScore, const MultiplayerParams& mp) {
    const engine::Text mine =
        tr("胜场 {1}  积分 {2}  胜率 {3}%").arg(myWins).arg(myScore).arg(WinRatePercent(myWins, myLoses));
    engine::Text theirs = mp.multiplayerLosesKnown
                              ? tr("胜场 {1}  积分 {2}  胜率 {3}%")
                                    .arg(mp.multiplayerWins)
                                    .arg(mp.score)
                                    .arg(WinRatePercent(mp.multiplayerWins, mp.multiplayerLoses))
                              : tr("胜场 {1}  积分 {2}").arg(mp.multiplayerWins).arg(mp.score);
    // The rating is the room server's word, shown when it sent one.
    if (mp.rating > 0) theirs = tr("{1}  {2}").arg(theirs).arg(tr("等级分 {1}").arg(mp.rating));
    return tr("{1}\nVS\n{2}").arg(mine).arg(theirs);
}

void OnlineMatchDisplay::ShowResult(const Result& r, std::function<void()> onRematch,
                                    std::function<void()> onLeave) {
    namespace t = online_texts;
    const bool declined = r.opponentAnswer == 2;
    // An answer the opponent already gave (1 wants a rematch, 2 refuses) takes the place of the
    // usual won or lost line. The dialog's title still tells who won.
    const engine::Text line = r.opponentAnswer == 1 ? t::Asks(r.opponent)
                              : declined            ? t::Refused(r.opponent)
                              : r.won               ? t::kWonLine
                                                    : t::kLostLine;
    const engine::Text body = tr("{1} : {2}\n{3}").arg(r.myPoints).arg(r.theirPoints).arg(line);
    if (!dialog_) return;
    // An opponent that already said no leaves only the way out.
    dialog_->Show(r.won ? t::kWon : t::kLost, body, declined ? engine::Text() : t::kRematch, t::kLeave,
                  declined ? nullptr : std::move(onRematch), std::move(onLeave), r.experience,
                  t::kExperience);
}

void OnlineMatchDisplay::ShowRequestSent(const engine::Text& opponent, std::function<void()> onLeave) {
    namespace t = online_texts;
    if (dialog_)
        dialog_->Show(t::kRequestSentTitle, t::WaitingFor(opponent), {}, t::kLeave, nullptr,
                      std::move(onLeave));
}

void OnlineMatchDisplay::ShowAsked(const engine::Text& opponent, std::function<void()> onAccept,
                                   std::function<void()> onRefuse) {
    namespace t = online_texts;
    if (dialog_)
        dialog_->Show(t::kAskedTitle, t::Asks(opponent), t::kAccept, t::kRefuse, std::move(onAccept),
                      std::move(onRefuse));
}

void OnlineMatchDisplay::ShowRefused(const engine::Text& opponent, std::function<void()> onLeave) {
    namespace t = online_texts;
    if (dialog_)
        dialog_->Show(t::kRefusedTitle, t::Refused(opponent), {}, t::kLeave, nullptr, std::move(onLeave));
}

// Chat buttons and banner go first, also when there is no dialog, so nothing that belongs to
// running play stays up beside the final message.
void OnlineMatchDisplay::ShowStop(const engine::Text& title, const engine::Text& text,
                                  std::function<void()> onOk) {
    HideChat();
    HideBanner();
    if (dialog_) dialog_->Show(title, text, {}, online_texts::kOk, nullptr, std::move(onOk));
}

void OnlineMatchDisplay::HideDialog() {
    if (dialog_) dialog_->Hide();
}

// The seconds are written into the text on each call, so the countdown moves only as long as the
// caller keeps calling during the pause.
void OnlineMatchDisplay::ShowLinkPause(OnlineMatchSession::Pause pause, const engine::Text& opponent,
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
            ShowBanner(online_texts::PeerReconnecting(opponent, graceLeft));
            break;
        case P::Resuming:
            ShowBanner(online_texts::kResuming);
            break;
    }
}
