#pragma once

#include "engine/scene_behaviour.h"

namespace TamsuFramework::Runtime::Component {

// Base of every framework component: a scene behaviour that registers
// itself under its exact type when it wakes. Subclasses with wake work of
// their own override OnWake and call this one first, so a component is
// registered before any of its own wake work; no wake handler looks
// another component up (that starts in Start).
class TamsuFrameworkComponent : public engine::SceneBehaviour {
protected:
    virtual void OnWake();

private:
    void Wake() final { OnWake(); }
};

} // namespace TamsuFramework::Runtime::Component
