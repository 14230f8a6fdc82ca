/*
 * Saves the game state and turns a failed save into words for the player. SaveAndReport does the
 * work, and g_failing remembers between calls that a failing streak has been announced: the toast
 * appears when the streak starts and not again until a save has succeeded. A failure during
 * shutdown goes to the fatal box instead.
 */
#include "game/flow/save_report.h"

#include "engine/prefs/preferences.h"
#include "engine/runtime.h"
#include "framework/log.h"
#include "framework/ui/ui_base.h"
#include "game/flow/fatal_error.h"
#include "game/state/saved_state.h"

namespace {
bool g_failing = false;
}

std::string SaveFailureReason(engine::SaveFailureKind kind) {
    switch (kind) {
    case engine::SaveFailureKind::DiskFull:
        return "磁盘空间不足";
    case engine::SaveFailureKind::ReadOnly:
        return "存档文件不能写入";
    case engine::SaveFailureKind::Busy:
        return "存档文件被占用";
    case engine::SaveFailureKind::InputOutput:
        return "读写存档文件出错";
    case engine::SaveFailureKind::Corrupt:
        return "存档文件已损坏";
    // Both kinds fall through to the general text, so a failure without a specific cause still
    // gets a reason.
    case engine::SaveFailureKind::None:
    case engine::SaveFailureKind::Other:
        break;
    }
    return "无法写入存档";
}

bool SaveFailing() {
    return g_failing;
}

void ResetSaveReportForTests() {
    g_failing = false;
}

void SaveAndReport() {
    if (SavedState::Save()) {
        if (g_failing) {
            Log::Info("存档恢复正常");
        }
        g_failing = false;
        return;
    }
    if (!SavedState::IsLoaded()) {
        return; // refused and logged: there is nothing of this run to keep
    }
    // The store keeps the changes pending; every later save tries them again.
    const std::string reason = SaveFailureReason(engine::PlayerPrefs::LastSaveFailure().kind);
    // Tested before g_failing, so the loss at quit is told even when a toast has already announced
    // the streak.
    if (engine::Runtime::HasCurrent() && engine::Runtime::Current().IsShutDown()) {
        ReportFatal("存档失败", reason + "，最近的进度没有保存。");
        return;
    }
    if (g_failing) {
        return;
    }
    g_failing = true;
    const std::string toast = "存档失败：" + reason;
    Log::Error(toast);
    UIBase::ShowToast(toast);
}
