/*
 * Plays sequences of tweens and callbacks on the runtime's virtual clock and checks what ran, in
 * which order and when. A test builds its sequence first and then steps frames; callbacks made by
 * Note write to a shared journal, while tweens write to plain floats or scene objects. At 30
 * frames per second the first frame shows time 0 and frame n + 1 shows n/30 s, so 16 frames reach
 * 0.5 s. A finished sequence is killed unless SetAutoKill(false) keeps it for Restart.
 */
#include "engine/tween/sequence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Ease;
using engine::KillMode;
using engine::Sequence;
using engine::Tween;

class SequenceTest : public testsupport::RuntimeTest {
protected:
    // Both closures hold `value` by reference, so the variable must outlive any step or rewind of
    // the tween.
    Tween LinearTo(float& value, float end, float duration) {
        return engine::TweenFloat([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // A callback that notes its name and the sequence time it ran at.
    std::function<void()> Note(std::string name) {
        // The name is copied into the closure because the parameter is gone by the time the
        // callback runs.
        return [this, name] { journal.push_back(name); };
    }

    std::vector<std::string> journal;
};

TEST_F(SequenceTest, CallbacksAndTweensRunInTimeOrderEvenWithinOneLongFrame) {
    float a = 0;
    Sequence s = engine::NewSequence();
    s.InsertCallback(1.0f, Note("c1"));
    s.Insert(0.5f, LinearTo(a, 1, 0.2f).OnComplete(Note("a-done")));
    s.InsertCallback(0, Note("c0"));
    s.InsertCallback(1.0f, Note("c1-second"));
    // The sequence is 1 s long by now, so this lands at the same time as c1 and c1-second. Entries
    // at one time run in the order they were added.
    s.AppendCallback(Note("end"));
    s.OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    RunFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"c0"});
    // One frame of 2 s crosses everything left.
    runtime->GetTime().SetTimeScale(60);
    // The tween ends at 0.5 + 0.2 = 0.7 s, so a-done has to come before the callbacks at 1 s
    // although one frame crosses both.
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c0", "a-done", "c1", "c1-second", "end", "complete"}));
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackFiresOnTheFirstFrameAtOrAfterItsTime) {
    Sequence s = engine::NewSequence();
    s.InsertCallback(0.5f, Note("half"));
    RunFrames(15); // 14/30 s in
    EXPECT_TRUE(journal.empty());
    RunFrames(1); // 15/30 s
    EXPECT_EQ(journal, std::vector<std::string>{"half"});
}

// A toast: rises to 0 in 0.2 s, leaves upward from 2.5 s; kept, paused at
// once, replayed by a restart for every message.
TEST_F(SequenceTest, ToastSlideReplaysFromTheStartForEveryMessage) {
    auto* panel = Scenes().CreateObject("Panel");
    Sequence toast = engine::NewSequence();
    toast.Append(engine::TweenLocalMoveY(*panel, 0, 0.2f));
    toast.Insert(2.5f, engine::TweenLocalMoveY(*panel, 1500, 0.2f));
    toast.SetAutoKill(false);
    // Pausing before the first frame keeps the tweens from reading their start values while the
    // panel still stands at 0.
    toast.Pause();
    RunFrames(10);
    EXPECT_EQ(panel->LocalPosition().y, 0);

    for (int message = 0; message < 2; ++message) {
        SCOPED_TRACE(message);
        // The first run captures its start from here, so the panel must be below the screen before
        // the restart. The second run gets -1500 back from that capture.
        panel->SetLocalPosition({0, -1500});
        toast.Restart();
        RunFrames(1);
        EXPECT_EQ(panel->LocalPosition().y, -1500);
        RunFrames(6); // 0.2 s
        EXPECT_EQ(panel->LocalPosition().y, 0);
        // 1 + 6 + 68 frames show 74/30 s, about 2.47 s, so the second move has not begun.
        RunFrames(68); // just before 2.5 s
        EXPECT_EQ(panel->LocalPosition().y, 0);
        RunFrames(7); // past 2.7 s
        EXPECT_EQ(panel->LocalPosition().y, 1500);
        EXPECT_TRUE(toast.IsActive());
        EXPECT_TRUE(toast.IsComplete());
    }
}

TEST_F(SequenceTest, RestartMidRunAbandonsItAndPutsEveryCapturedStartBack) {
    float a = 1;
    float b = 5;
    Sequence s = engine::NewSequence();
    s.Insert(0, LinearTo(a, 2, 1.0f));
    s.Insert(1.0f, LinearTo(b, 0, 1.0f));
    // This one starts from 2, where the first tween left the value, so two different starts are
    // captured for `a`.
    s.Insert(1.5f, LinearTo(a, 9, 0.5f)); // a second tween of the same value
    s.SetAutoKill(false);
    RunFrames(61); // the whole 2 s
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 0);

    a = 40; // whatever the values became since, the start values come back
    b = 40;
    // Restart writes the starts back inside the call, before another frame runs. For `a` it has to
    // end on 1 from the first tween, not on 2 from the third.
    s.Restart();
    EXPECT_EQ(a, 1); // the earliest tween of a value wins
    EXPECT_EQ(b, 5);
    RunFrames(16); // 0.5 s
    EXPECT_NEAR(a, 1.5f, 1e-4);
    // The tween of `b` begins at 1 s, so at 0.5 s the restored start still stands.
    EXPECT_EQ(b, 5);
    s.Restart();
    EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, PausedSequenceRunsNothingUntilRestarted) {
    float a = 0;
    Sequence s = engine::NewSequence();
    s.InsertCallback(0, Note("start"));
    s.Insert(0, LinearTo(a, 1, 0.5f));
    s.SetAutoKill(false);
    // The pause also holds back the callback at time 0, which would otherwise run in the first
    // frame.
    s.Pause();
    RunFrames(30);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a, 0);
    s.Restart();
    RunFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"start"});
    s.Pause();
    RunFrames(30);
    s.Play();
    // The frame that resumes adds no time, so 16 frames are needed for the 0.5 s.
    RunFrames(16);
    EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, AutoKillDecidesWhetherAFinishedSequenceStays) {
    Sequence killed = engine::NewSequence();
    killed.InsertCallback(0.1f, Note("killed"));
    Sequence kept = engine::NewSequence();
    kept.InsertCallback(0.1f, Note("kept"));
    kept.SetAutoKill(false);
    RunFrames(10);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_TRUE(kept.IsActive());
    // A restart arms the callbacks again, which is why "kept" is noted twice.
    kept.Restart();
    killed.Restart(); // dead handle: nothing
    RunFrames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"killed", "kept", "kept"}));
}

TEST_F(SequenceTest, KillWithCompletionRunsWhatWasLeftKillWithoutRunsNothing) {
    float a = 0;
    Sequence completed = engine::NewSequence();
    completed.InsertCallback(1.0f, Note("late"));
    completed.Insert(0.5f, LinearTo(a, 3, 1.0f));
    completed.OnComplete(Note("complete"));
    Sequence stopped = engine::NewSequence();
    stopped.InsertCallback(1.0f, Note("never"));
    stopped.OnComplete(Note("never-complete"));
    RunFrames(2);
    // Completion happens inside this call: the late callback runs, the tween lands on 3 and then
    // OnComplete fires, although only 1/30 s has been played.
    completed.Kill(KillMode::Complete);
    stopped.Kill();
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "complete"}));
    EXPECT_EQ(a, 3);
    // These frames go past 1 s, where the stopped sequence would have fired and the completed one
    // could have fired twice.
    RunFrames(60);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRest) {
    Sequence s = engine::NewSequence();
    s.InsertCallback(0.1f, [&] {
        journal.push_back("first");
        // The sequence is killed while it is being stepped. The second callback is due at the same
        // time, so the step has to notice the kill before going on to the next entry.
        s.Kill();
    });
    s.InsertCallback(0.1f, Note("second"));
    RunFrames(10);
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
}

TEST_F(SequenceTest, TweenOfADestroyedTargetIsSkippedTheRestGoesOn) {
    auto* camera = Scenes().CreateObject("Camera");
    auto* label = Scenes().CreateObject("Label");
    Sequence s = engine::NewSequence();
    s.Insert(0, engine::TweenScale(*camera, 3, 0.5f));
    s.Insert(0, engine::TweenScale(*label, 2, 1.0f).SetEase(Ease::Linear));
    s.SetAutoKill(false);
    RunFrames(2);
    // The camera goes away 1/30 s into its 0.5 s tween, so the sequence holds an entry whose
    // target is gone while the label's entry still has most of its time left.
    camera->Destroy();
    RunFrames(40);
    EXPECT_EQ(label->LocalScale(), 2);
    s.Restart(); // rewinding skips the dead one too
    EXPECT_EQ(label->LocalScale(), 1);
    RunFrames(40);
    EXPECT_EQ(label->LocalScale(), 2);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, InsertRefusesDeadNestedAndCyclicTweens) {
    float a = 0;
    Sequence outer = engine::NewSequence();
    Sequence inner = engine::NewSequence();
    Tween dead = LinearTo(a, 1, 1.0f);
    dead.Kill();
    Tween once = LinearTo(a, 1, 1.0f);
    inner.Append(once);
    outer.Append(inner);

    // Four refusals follow, with one warning for each: a killed tween, a tween that already
    // belongs to `inner`, a sequence that contains the one it is added to, and a sequence added to
    // itself. The length stays at the 1 s of `once`.
    outer.Append(dead);
    outer.Append(once);
    inner.Append(outer);
    outer.Append(outer);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    // A nested tween is driven by its sequence only.
    once.Pause();
    RunFrames(31);
    EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, AppendJoinAndIntervalsPlaceEntriesInTurn) {
    float a = 0;
    float b = 0;
    Sequence s = engine::NewSequence();
    s.Append(LinearTo(a, 1, 0.5f));
    s.AppendInterval(0.5f);
    s.Append(LinearTo(b, 1, 0.5f));
    // Join starts together with the entry appended last, at 1 s, and does not move the end. The
    // callback after it therefore lands at 1.5 s.
    s.Join(LinearTo(a, 2, 0.5f));
    s.AppendCallback(Note("end"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    RunFrames(30); // just before 1 s
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // 46 frames in all show 45/30 s, exactly the end.
    RunFrames(16);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"end"});
}

} // namespace
