#pragma once
// What an online match shows beyond the match display everyone has: the round trip figure, the
// two chat lines offered after each point, a banner while play waits for a link, the VS screen's
// records, and the dialogs of its end (the result, the rematch, the ways a match stops). Without
// a match display (headless) it keeps the same state, so runs and tests can read what it shows.
#include <array>
#include <functional>
#include <string>
#include <vector>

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
    void OfferChat(const std::string& good, const std::string& bad);
    // Chat lines for a point: the good or the bad list, by who won and how.
    static const std::vector<std::string>& ChatTexts(bool thisSideWon, bool out, bool good);
    void HideChat();
    void ShowChatLine(int player, const std::string& text);  // 0 this device's player, 1 the opponent
    void ShowBanner(const std::string& text);
    void HideBanner();
    // The banner while play waits for a link (none without a pause); the opponent's link counts
    // down the `graceLeft` seconds the server holds its seat.
    void ShowLinkPause(OnlineMatchSession::Pause pause, const std::string& opponent, int graceLeft);

    // The VS screen's line: this player's online record against the opponent's.
    static std::string VsText(int myWins, int myLoses, int myScore, const MultiplayerParams& opponent);

    // --- the end ---
    struct Result {
        bool won = false;
        int myPoints = 0, theirPoints = 0;
        int experience = 0;
        std::string opponent;
        int opponentAnswer = 0;  // a RematchStatus given before the result was shown
    };
    void ShowResult(const Result& r, std::function<void()> onRematch, std::function<void()> onLeave);
    void ShowRequestSent(const std::string& opponent, std::function<void()> onLeave);
    void ShowAsked(const std::string& opponent, std::function<void()> onAccept,
                   std::function<void()> onRefuse);
    void ShowRefused(const std::string& opponent, std::function<void()> onLeave);
    // A match that stopped: a title, what happened, one button.
    void ShowStop(const std::string& title, const std::string& text, std::function<void()> onOk);
    void HideDialog();

    // --- what is shown, for runs without a display and for tests ---
    std::array<std::string, 2> chatOffer;
    bool chatButtonsShown = false;
    std::array<std::string, 2> shownChat;  // the last chat line over each player
    std::string banner;
    std::string pingText;

private:
    MatchUI* ui_ = nullptr;
    MultiplayerDialog* dialog_ = nullptr;
    engine::ui2d::Label* pingLabel_ = nullptr;
    engine::ui2d::Label* bannerLabel_ = nullptr;
    std::array<engine::ui2d::Button*, 2> chatButtons_{};
    float pingRefresh_ = 0.0f;
};
