#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_behaviour.h"

namespace engine {

class SpriteRenderer;
class Sprite;

// One pose of an animator state at a time from the state's start: the
// sprite shown from then on (empty keeps the one before) and the offset,
// turn and scale of the drawn figure, blended linearly towards the next key.
struct AnimatorKey {
    double time = 0;
    std::string sprite;
    Vec2 offset;
    float rotation = 0;
    float scale = 1;
};

// A named state: its keys in time order over `length` seconds. A looping
// state starts over at its end; any other state hands over to `next` (the
// entry state when empty) once it has played through.
struct AnimatorState {
    std::string name;
    double length = 1;
    bool loop = false;
    std::string next;
    std::vector<AnimatorKey> keys;
};

// The stand-in of the engine's state animator: poses of a sprite figure
// keyed in time, one state playing at a time on layer 0, driven by the
// scaled clock in its behaviour's update. It poses the renderer it is given
// (its own object's by default) by moving that renderer's object around the
// place the object had when the animator woke, so the figure's other parts
// (attack and damage points, bars) stay where the scene put them.
//
// Fields: "m_renderer" (path to an object with a SpriteRenderer),
// "entryState" (the state played at wake, "idle" by default), "states": a
// list of {"name", "length", "loop", "next", "keys": [{"time", "sprite",
// "offset": [x, y], "rotation", "scale"}]}.
class Animator final : public SceneBehaviour {
public:
    // Plays `stateName` on `layer` (only 0 exists) from `normalizedTime`
    // (0 its start, 1 its end); a state playing already starts over. An
    // unknown state or layer is logged with the object's path and changes
    // nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    const std::string& CurrentState() const { return m_current; }
    // Seconds since the current state (re)started.
    double StateTime() const { return m_time; }
    bool HasState(std::string_view stateName) const { return FindState(stateName) != nullptr; }

    void AddState(AnimatorState state);
    void SetEntryState(std::string name) { m_entry = std::move(name); }
    void SetRenderer(SpriteRenderer* renderer);

    void ReadFields(FieldReader& fields) override;

protected:
    void Wake() override;
    void Update() override;

private:
    const AnimatorState* FindState(std::string_view stateName) const;
    void Pose();

    std::vector<AnimatorState> m_states;
    std::string m_entry = "idle";
    std::string m_current;
    double m_time = 0;
    ObjectRef<SpriteRenderer> m_renderer;
    Vec2 m_restPosition;
    float m_restRotation = 0;
    float m_restScale = 1;
    bool m_posed = false;
    std::string m_shownSprite;
};

} // namespace engine
