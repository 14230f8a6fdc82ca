/*
 * Earns points and saves progress from three endless routines that Wake starts, each suspended at
 * its co_await so the rest of the game runs between steps. No point total is held here: gains and
 * spendings go to GameModel with their cause, and saves go through GameEntry. UpdateXiuwei shares
 * BuildData with the rest of the game and reads it afresh at each step.
 */
#include "game/state/player.h"

#include <string>

#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "engine/task.h"
#include "engine/tween/transform_tweens.h"
#include "framework/log.h"
#include "game/state/build_data.h"
#include "game/state/game_model.h"
#include "game/state/saturating.h"
#include "game/state/saved_state.h"
#include "game_services/config/tables.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

std::int64_t Player::UpgradeNeedXiuwei() {
    return GameModel::UpgradeNeedXiuwei();
}

void Player::AddXiuwei(std::int64_t num) {
    GameModel::AddXiuwei(num, XiuweiCause::Tap);
}

void Player::SubtractXiuwei(std::int64_t num) {
    GameModel::SubtractXiuwei(num, XiuweiCause::Upgrade);
}

void Player::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_doScaleSpeed", m_doScaleSpeed);
    fields.Read("m_Scale", m_Scale);
}

void Player::Wake() {
    s_instance.Reset(this);
    StartRoutine(UpdateXiuwei());
    StartRoutine(UpdateRiguiXiuwei());
    StartRoutine(SaveDataUpdate());
    tween = engine::TweenScale(GetObject(), m_Scale, m_doScaleSpeed);
    // PointerClick plays this one tween forwards on a press and backwards on the release, so it
    // must outlive each run, and it stays paused until the first press.
    tween.SetAutoKill(false).Pause();
    m_wasFocused = GetRuntime().GetApplication().IsFocused();
}

void Player::Update() {
    // Leaving the window (minimised, hidden, another app in front) saves,
    // so a player who never comes back loses nothing.
    const bool focused = GetRuntime().GetApplication().IsFocused();
    // Only the step from focused to unfocused saves; a window left in the background does not save
    // again every frame.
    if (m_wasFocused && !focused && SavedState::IsLoaded()) {
        GameEntry::SaveModelData();
    }
    m_wasFocused = focused;
}

void Player::OnApplicationQuit() {
    if (SavedState::IsLoaded()) {
        GameEntry::SaveModelData();
    }
}

engine::Routine Player::UpdateXiuwei() {
    while (true) {
        std::size_t i = 0;
        // The size and the entry are looked up again on each pass because the map may change
        // during the wait below; a reference kept across the co_await could dangle.
        while (i < BuildData::Instance().buildMap.size()) {
            const auto& [building, item] = BuildData::Instance().buildMap.at(i);
            const int level = item ? item->level : 0;
            if (building != 0 && level >= 1) {
                const cfg::Build* row = GameEntry::Data().TableMaps()->TBBuild.GetOrDefault(building);
                if (row == nullptr) {
                    // A building the table no longer has: skipped, reported
                    // once, and the others keep paying.
                    if (m_reportedMissingRows.insert(building).second) {
                        Log::Error("building " + std::to_string(building) + " has no row in tbbuild; it pays nothing");
                    }
                    ++i;
                    continue;
                }
                GameModel::AddXiuwei(points::Mul(level, row->GetXiuwei), XiuweiCause::Building);
                // Each paying building takes its own wait, so a round lengthens with their number:
                // 30 of them take about a second before the first pays again.
                co_await engine::Delay(static_cast<double>(1.0f / 30.0f));
            }
            ++i;
        }
        // Without this wait a map with no paying building would loop here without ever suspending,
        // and the game would freeze.
        co_await engine::EndOfFrame();
    }
}

engine::Routine Player::UpdateRiguiXiuwei() {
    while (true) {
        GameModel::TickIdle();
        co_await engine::Delay(1.0);
    }
}

engine::Routine Player::SaveDataUpdate() {
    while (true) {
        co_await engine::Delay(5.0);
        Log::Info("定期保存数据");
        GameEntry::SaveModelData();
    }
}
