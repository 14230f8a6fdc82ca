/*
 * Drives the game through its own buttons on a virtual clock and reads back what the player, the
 * log and the preference store then show. A test calls EnterGame first, since the panels, the
 * runtime and the player data the other helpers use exist once the game has started.
 * StartFromTheWindow then leads to the first strike, RunUntilCounter moves on to later ones, and
 * ConfirmAndReturn closes the result box. Questions that may be asked before a page exists answer
 * false or an empty string, so they can be polled frame by frame.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/flow/procedure_game.h"
#include "game/screens/page_dujie.h"
#include "game/screens/page_dujie_window.h"
#include "game/screens/page_main.h"
#include "game/screens/page_pop_message.h"
#include "game/state/game_model.h"
#include "game/state/player_data.h"
#include "game/tribulation/procedure_dujie.h"
#include "tests/game/flow/flow_fixture.h"

namespace tribulationtest {

constexpr std::int64_t NeedAtLevel10 = 118;
// One frame of the 30 fps virtual clock, and a little.
constexpr double Frame = 1.0 / 30 + 1e-3;

// The whole road from the home screen into the tribulation and back.
class TribulationFlowTest : public flowtest::FlowTest {
protected:
    // The seed is set before the start so that random draws repeat from run to run. Level and
    // points go in last, once the home screen's procedure runs; a failed ASSERT leaves them unset
    // and returns to the caller, which carries on.
    void EnterGame(int level, std::int64_t points, const std::filesystem::path& assets = testsupport::ShippedAssets()) {
        engine::Random::Seed(7);
        Start("accept", assets);
        RunSeconds(5);
        ASSERT_EQ(Procedure(), "ProcedureGame");
        SetPoints(level, points);
    }
    // Written as a test sets a store up; the home screen shows them.
    static void SetPoints(int level, std::int64_t points) {
        PlayerData::Instance().level = level;
        PlayerData::Instance().xiuwei = points;
        // Without a home page the two stored values are still changed and nothing is redrawn.
        if (PageMain* home = GameEntry::UI().GetPanel<PageMain>(false)) {
            home->UpdateView();
        }
    }
    double Now() { return runtime->GetTime().ScaledTime(); }
    ProcedureDujie& Dujie() { return *GameEntry::Procedure().GetProcedure<ProcedureDujie>(); }
    // The name must exist somewhere beneath the page; the expectation prints the one that does
    // not.
    engine::SceneObject& Widget(UIBase& page, const char* name) {
        engine::SceneObject* object = UIBase::FindDescendant(page.GetObject(), name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // For use once the page has been created; ScreenShows and Counter are the ones that accept its
    // absence.
    PageDujie& Screen() { return *GameEntry::UI().GetPanel<PageDujie>(false); }
    // The page can outlive a run, so its existence proves little: the procedure must be current
    // and the page active as well.
    bool ScreenShows() {
        PageDujie* page = GameEntry::UI().GetPanel<PageDujie>(false);
        return Procedure() == "ProcedureDujie" && page != nullptr && page->GetObject().ActiveSelf();
    }
    std::string Counter() {
        PageDujie* page = GameEntry::UI().GetPanel<PageDujie>(false);
        return page != nullptr ? Widget(*page, "Tex_RemainThunderNumber").GetBehaviour<engine::Text>()->GetText() : "";
    }
    // The colour markup belongs to the compared text: strike 2 gives "第<color=red>2</color>重雷劫".
    static std::string CounterOf(int strike) { return "第<color=red>" + std::to_string(strike) + "</color>重雷劫"; }
    std::string Toast() {
        PagePopMessage* toast = GameEntry::UI().GetPanel<PagePopMessage>(false);
        engine::Text* text = toast->GetObject().GetBehaviourInChildren<engine::Text>(engine::Inactive::Include);
        return text != nullptr ? text->GetText() : "";
    }
    // Runs frames until the counter first shows; false after `limit` seconds.
    bool RunUntilCounter(const std::string& text, double limit = 10) {
        // The limit counts scaled game time, not wall time.
        const double end = Now() + limit;
        while (Counter() != text && Now() < end) {
            RunFrames(1);
        }
        return Counter() == text;
    }
    // From the home screen through the window's start button to the first strike.
    bool StartFromTheWindow() {
        // The second click is tried only after the first succeeded, because the first opens the
        // window that holds Btn_Start.
        if (!Click("Btn_Break") || !Click("Btn_Start")) {
            return false;
        }
        // The screen of an earlier run still holds its last counter.
        for (int frame = 0; frame < 300 && !ScreenShows(); ++frame) {
            // At 30 frames a second, the 300 frames allow about 10 s.
            RunFrames(1);
        }
        return ScreenShows() && Counter() == CounterOf(1);
    }
    // Expects the result box to be open. It returns void because gtest's ASSERT macros need that.
    void ConfirmAndReturn() {
        ASSERT_TRUE(Click("Btn_Ok"));
        RunSeconds(2);
        ASSERT_EQ(Procedure(), "ProcedureGame");
        EXPECT_EQ(engine::Runtime::Current().GetScenes().FindScene("Dujie"), nullptr) << "unloaded";
        PageMain* home = GameEntry::UI().GetPanel<PageMain>(false);
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->GetObject().ActiveSelf());
    }
    // Error-level lines that read exactly `text`.
    std::size_t Lines(const std::string& text) {
        std::size_t count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            // The && binds tighter than ?:, so both conditions together decide between 1 and 0.
            count += entry.level == engine::LogLevel::Error && entry.text == text ? 1 : 0;
        }
        return count;
    }
    std::size_t LinesStartingWith(const std::string& text) {
        std::size_t count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            // rfind with position 0 can match at the start alone, which makes it a prefix test
            // that does not scan the rest of the line.
            count += entry.level == engine::LogLevel::Error && entry.text.rfind(text, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    // Reads the preference store instead of PlayerData, so a test sees what was saved and not what
    // is in memory.
    std::int64_t StoredLevel() { return runtime->GetService<engine::Preferences>().Store().GetInt("level"); }
    std::string StoredPoints() { return runtime->GetService<engine::Preferences>().Store().GetString("xiuwei64"); }
};

} // namespace tribulationtest
