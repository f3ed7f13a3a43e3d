#pragma once
// What an online match says to the player, in one place. The forfeit texts are the game's
// original ones; the rest speak the way the game's other dialogs do.
#include <string>

namespace online_texts {

// The opponent left for good during the game.
inline const std::string kForfeitTitle = "球员弃权";
inline const std::string kForfeitText = " 弃权！你赢了！";  // after the opponent's name
inline const std::string kOk = "确定";

// The result, then the rematch.
inline const std::string kWon = "你赢了！";
inline const std::string kLost = "你输了！";
inline const std::string kWonLine = "打得漂亮！再来一局吗？";
inline const std::string kLostLine = "要再来一局扳回来吗？";
inline const std::string kRematch = "再来一局";
inline const std::string kLeave = "离开";
inline const std::string kAccept = "接受";
inline const std::string kRefuse = "拒绝";
inline const std::string kExperience = "经验 +";
inline const std::string kRequestSentTitle = "邀请已发出";
inline const std::string kWaitingFor = "等待 ";  // + name +
inline const std::string kToAccept = " 接受再来一局…";
inline const std::string kAskedTitle = "再来一局？";
inline const std::string kAsks = " 想和你再来一局！";  // after the name
inline const std::string kRefusedTitle = "不再来了";
inline const std::string kRefused = " 不想再来一局了。";  // after the name

// The side that does not lead, once past its VS screen.
inline const std::string kWaitingStart = "等待对手开始…";

// Play stopped for a broken link.
inline const std::string kReconnecting = "连接中断，正在重新连接…";
inline const std::string kPeerReconnecting = " 的连接中断，等待重新连接";  // after the name
inline const std::string kSeconds = " 秒";
inline const std::string kResuming = "正在恢复比赛…";
inline const std::string kReplayServe = "重新发球";

// Ways a match stops. Mid-game nothing is counted, and the dialog says so.
inline const std::string kNotCounted = "，本场比赛不计成绩。";
inline const std::string kFullStop = "。";
inline const std::string kLinkLostTitle = "连接已断开";
inline const std::string kLinkLost = "与服务器的连接已断开";
inline const std::string kSilentTitle = "对手没有响应";
inline const std::string kSilent = "对手长时间没有响应";
inline const std::string kGoneEarlyTitle = "对手已离开";
inline const std::string kGoneEarly = " 在比赛开始前离开了";  // after the name
inline const std::string kTryLater = "，请稍后再试。";
inline const std::string kScoresApartTitle = "比分无法核对";
inline const std::string kScoresApart = "两边的比分对不上";
// The opponent kept claiming points it had not won: it is no longer played with.
inline const std::string kCheatTitle = "判对手弃权";
inline const std::string kCheat = " 多次报出不成立的得分，判其弃权。你赢了！";  // after the name

}  // namespace online_texts
