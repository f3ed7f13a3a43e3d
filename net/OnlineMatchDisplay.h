#pragma once
// What an online match shows beyond the match display everyone has: the round trip figure, the
// two chat lines offered after each point, a banner while play waits for a link, the VS screen's
// records, and the dialogs of its end (the result, the rematch, the ways a match stops). Without
// a match display (headless) it keeps the same state, so runs and tests can read what it shows.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "match/MatchParameters.h"
#include "net/OnlineMatchSession.h"

class MatchUI;
class MultiplayerDialog;
namespace engine::ui2d {
class Button;
class Label;
}  // namespace engine::ui2d

class OnlineMatchDisplay {
public:
    // `ui` may be null (headless); `dialog` must outlive the display.
    void Build(MatchUI* ui, MultiplayerDialog* dialog, std::function<void(const std::string&)> onChat);

    // --- during play ---
    void UpdatePing(float roundTripMs, float realDt);
    // The two lines offered after a point, drawn from the lists for who won it and how.
    void OfferChatAfter(bool thisSideWon, bool out);
    void OfferChat(const engine::Text& good, const engine::Text& bad);
    // Chat lines for a point: the good or the bad list, by who won and how. A line goes to the
    // other device as its message id, which both sides' tables know.
    static const std::vector<engine::Text>& ChatTexts(bool thisSideWon, bool out, bool good);
    // A chat line as it came from the other device: one of the lines, in this player's language,
    // or anything else as it is (never looked up).
    static engine::Text ChatLine(const std::string& received);
    void HideChat();
    void ShowChatLine(int player, const engine::Text& text);  // 0 this device's player, 1 the opponent
    void ShowBanner(const engine::Text& text);
    void HideBanner();
    // The banner while play waits for a link (none without a pause); the opponent's link counts
    // down the `graceLeft` seconds the server holds its seat.
    void ShowLinkPause(OnlineMatchSession::Pause pause, const engine::Text& opponent, int graceLeft);

    // The VS screen's line: this player's online record against the opponent's.
    static engine::Text VsText(int myWins, int myLoses, int myScore, const MultiplayerParams& opponent);

    // --- the end ---
    struct Result {
        bool won = false;
        int myPoints = 0, theirPoints = 0;
        int experience = 0;
        engine::Text opponent;
        int opponentAnswer = 0;  // a RematchStatus given before the result was shown
    };
    void ShowResult(const Result& r, std::function<void()> onRematch, std::function<void()> onLeave);
    void ShowRequestSent(const engine::Text& opponent, std::function<void()> onLeave);
    void ShowAsked(const engine::Text& opponent, std::function<void()> onAccept,
                   std::function<void()> onRefuse);
    void ShowRefused(const engine::Text& opponent, std::function<void()> onLeave);
    // A match that stopped: a title, what happened, one button.
    void ShowStop(const engine::Text& title, const engine::Text& text, std::function<void()> onOk);
    void HideDialog();

    // --- what is shown, for runs without a display and for tests ---
    std::array<engine::Text, 2> chatOffer;
    bool chatButtonsShown = false;
    std::array<engine::Text, 2> shownChat;  // the last chat line over each player
    engine::Text banner;
    engine::Text pingText;

private:
    MatchUI* ui_ = nullptr;
    MultiplayerDialog* dialog_ = nullptr;
    engine::ui2d::Label* pingLabel_ = nullptr;
    engine::ui2d::Label* bannerLabel_ = nullptr;
    std::array<engine::ui2d::Button*, 2> chatButtons_{};
    float pingRefresh_ = 0.0f;
};
