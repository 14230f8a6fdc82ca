#pragma once

#include <cstdint>
#include <set>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_behaviour.h"
#include "engine/tween/tween.h"

// The cultivator figure of the "Game" scene. While it lives it runs the
// building accrual, the idle accrual (once a second) and the save every 5
// seconds; it also saves when the game quits or loses focus, once the saved
// state has been loaded.
class Player : public engine::SceneBehaviour {
public:
    // The live figure, or none.
    static Player* Instance() { return s_instance.Get(); }

    // Entries into GameModel, which owns the rule and announces the change:
    // the requirement of the next level, a tap's gain, and a spending that
    // happens only when enough points are held.
    static std::int64_t UpgradeNeedXiuwei();
    static void AddXiuwei(std::int64_t num);
    static void SubtractXiuwei(std::int64_t num);

    engine::Tween tween;

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void Wake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    engine::Routine UpdateXiuwei();
    engine::Routine UpdateRiguiXiuwei();
    engine::Routine SaveDataUpdate();

    static inline engine::ObjectRef<Player> s_instance;
    float m_doScaleSpeed = 0.1f;
    float m_Scale = 0.9f;
    bool m_wasFocused = true;
    std::set<int> m_reportedMissingRows;
};
