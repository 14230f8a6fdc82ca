#pragma once

#include <string>

#include "engine/animation/keyframe_animation.h"
#include "engine/object.h"
#include "engine/task.h"
#include "framework/event_subscription.h"
#include "framework/procedure_state.h"
#include "game/tribulation/tribulation_events.h"

class PageDujie;

// The thunder tribulation: loads the "Dujie" scene, opens the tribulation
// screen and runs ten strikes five seconds apart. A strike that empties the
// bar fails the tribulation (one requirement of points lost, floored at 0);
// surviving all ten raises the level by one. The outcome is saved when its
// box opens and again when the box is confirmed, so neither a quit at the
// box nor a crash after it loses what the box said. Confirming returns to
// the main game. A "Dujie" scene or "雷劫动画" object that cannot be found
// shows a box that returns to the main game instead.
//
// Timeline from the start of the strikes: the counter of strike k shows at
// 5 (k − 1) s, its hit lands 2 s later, and the success box opens 3.2 s
// after the tenth hit (50.2 s).
class ProcedureDujie final : public ProcedureState {
public:
    static constexpr const char* SceneName = "Dujie";
    static constexpr const char* AnimationObjectName = "雷劫动画";
    static constexpr const char* StrikeClip = "ani2";
    static constexpr double StrikeLandsAfter = 2;
    static constexpr double RestAfterStrike = 3;
    static constexpr double ResultAfterLastStrike = 0.2;

    // Strikes left, the one under way included; 10 at entry.
    int ThunderNumber = 10;

    bool IsComplete() const { return m_isDujieComplete; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    engine::Task<void> EnterAsync();
    engine::Task<void> LeaveAsync(ProcedureOwner& procedureOwner, bool isShutdown);
    engine::Task<void> Dujie(int run);
    void FailDujie(void* sender, FailDujieArgs& args);

    // The result box: saves, and saves again and returns on confirmation.
    void ShowResult(const std::string& title, const std::string& text);
    // A box that returns to the main game when the tribulation cannot run.
    void ShowMissing(const std::string& text, const std::string& detail);
    // Whether the loop of that run may go on.
    bool Striking(int run) const;

    bool m_isDujieComplete = false;
    bool m_isDujieFail = false;
    TamsuFramework::Runtime::EventSubscription m_failDujie;
    // Counts the entries, so a loop of an earlier entry never runs on.
    int m_run = 0;
    engine::ObjectRef<PageDujie> pageDujie;
    engine::ObjectRef<engine::KeyframeAnimation> spAnim;
};
