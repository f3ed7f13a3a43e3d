#pragma once
// What an online match says to the player, in one place. The forfeit texts are the game's
// original ones; the rest speak the way the game's other dialogs do. Texts about the opponent
// take its name as it came (engine::Text::Verbatim).
#include "engine/Text.h"

namespace online_texts {

using engine::Text;
using engine::tr;

// The opponent left for good during the game.
inline const Text kForfeitTitle = tr("球员弃权");
inline Text Forfeit(const Text& name) {
    return tr("{1}弃权！你赢了！").arg(name);
}
inline const Text kOk = tr("确定");

// The result, then the rematch.
inline const Text kWon = tr("你赢了！");
inline const Text kLost = tr("你输了！");
inline const Text kWonLine = tr("打得漂亮！再来一局吗？");
inline const Text kLostLine = tr("要再来一局扳回来吗？");
inline const Text kRematch = tr("再来一局");
inline const Text kLeave = tr("离开");
inline const Text kAccept = tr("接受");
inline const Text kRefuse = tr("拒绝");
// The experience the result gives, counting up.
inline const Text kExperience = tr("经验 +{1}");
inline const Text kRequestSentTitle = tr("邀请已发出");
inline Text WaitingFor(const Text& name) {
    return tr("等待{1}接受再来一局…").arg(name);
}
inline const Text kAskedTitle = tr("再来一局？");
inline Text Asks(const Text& name) {
    return tr("{1}想和你再来一局！").arg(name);
}
inline const Text kRefusedTitle = tr("不再来了");
inline Text Refused(const Text& name) {
    return tr("{1}不想再来一局了。").arg(name);
}

// The side that does not lead, once past its VS screen.
inline const Text kWaitingStart = tr("等待对手开始…");

// Play stopped for a broken link.
inline const Text kReconnecting = tr("连接中断，正在重新连接…");
inline Text PeerReconnecting(const Text& name, long long secondsLeft) {
    return engine::trn("{1}的连接中断，等待重新连接（{2} 秒）", secondsLeft).arg(name).arg(secondsLeft);
}
inline const Text kResuming = tr("正在恢复比赛…");
inline const Text kReplayServe = tr("重新发球");

// Ways a match stops. Mid-game nothing is counted, and the dialog says so.
inline Text NotCounted(const Text& what) {
    return tr("{1}，本场比赛不计成绩。").arg(what);
}
inline Text FullStop(const Text& what) {
    return tr("{1}。").arg(what);
}
inline const Text kLinkLostTitle = tr("连接已断开");
inline const Text kLinkLost = tr("与服务器的连接已断开");
inline const Text kSilentTitle = tr("对手没有响应");
inline const Text kSilent = tr("对手长时间没有响应");
inline const Text kGoneEarlyTitle = tr("对手已离开");
inline Text GoneEarly(const Text& name) {
    return tr("{1}在比赛开始前离开了").arg(name);
}
inline Text TryLater(const Text& what) {
    return tr("{1}，请稍后再试。").arg(what);
}
inline const Text kScoresApartTitle = tr("比分无法核对");
inline const Text kScoresApart = tr("两边的比分对不上");
// The opponent kept claiming points it had not won: it is no longer played with.
inline const Text kCheatTitle = tr("判对手弃权");
inline Text Cheat(const Text& name) {
    return tr("{1}多次报出不成立的得分，判其弃权。你赢了！").arg(name);
}

}  // namespace online_texts
