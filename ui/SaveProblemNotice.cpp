/*
 * Finds out whether progress is failing to be saved and shows the matching notice in a dialog.
 * Update asks Pending every frame; Pending reads the state of Preferences and drops a kind already
 * told in this run. The notice is marked as told only when the dialog is really opened, so a
 * notice that finds no free moment is tried again on the next frame.
 */
#include "ui/SaveProblemNotice.h"

#include <cerrno>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"

namespace {
// kKinds is both the array size and the answer "nothing is wrong", so it must be ruled out before
// a kind is used as an index.
enum Kind { kUnreadable, kNotSaved, kKinds };

// Told once per run of the world, whichever scene was up.
std::uint64_t& ToldInRun(Kind kind) {
    static std::uint64_t told[kKinds] = {~0ull, ~0ull};
    return told[kind];
}

Kind KindNow() {
    if (!engine::Preferences::SavingBlockedReason().empty()) return kUnreadable;
    if (engine::Preferences::SaveError() != 0) return kNotSaved;
    return kKinds;
}
}  // namespace

SaveProblemNotice::Notice SaveProblemNotice::Pending() {
    const Kind kind = KindNow();
    // The order matters: kKinds would index past the end of the told array.
    if (kind == kKinds || ToldInRun(kind) == engine::World::Generation()) return {};
    if (kind == kUnreadable)
        return {engine::tr("存档无法读取"),
                engine::tr("存档文件无法读取，已原样保留。本次游戏的进度不会被保存。")};
    const int error = engine::Preferences::SaveError();
    if (error == ENOSPC || error == EDQUOT)
        return {engine::tr("存储空间不足"),
                engine::tr("存储空间不足，进度无法保存。腾出空间后，进度会在下次保存时一并保存。")};
    return {engine::tr("进度无法保存"), engine::tr("数据文件夹无法写入，进度无法保存。详情见游戏日志。")};
}

void SaveProblemNotice::Update() {
    const Notice notice = Pending();
    if (notice.header.empty()) return;
    NavigationManager* navigation = NavigationManager::instance();
    UIDialog* dialog = UIDialog::instance();
    // Before the first screen is pushed, the dialog would end up under it.
    if (!navigation || !dialog || !navigation->TopLayer() || navigation->TopLayer() == dialog->stackObject())
        return;
    // Stored before the dialog opens, so the next frame's Pending comes back empty.
    ToldInRun(KindNow()) = engine::World::Generation();
    engine::Log::Warning("[storage] Told the player: " + notice.header.str());
    dialog->ShowOk(notice.header, notice.text, engine::tr("好"), [dialog](bool) { dialog->CloseIfOnTop(); });
}
