#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/runtime.h"

namespace engine {

class KeyframeAnimation;

// Steps every keyframe animation of one runtime once per frame at the
// loop's animation step, on scaled time, in the order they woke. An
// animation whose object is inactive waits where it is. Main thread only.
class KeyframeSystem final : public RuntimeService {
public:
    explicit KeyframeSystem(Runtime& runtime);

    static KeyframeSystem& Of(Runtime& runtime) { return runtime.GetService<KeyframeSystem>(); }

    void Add(KeyframeAnimation& animation);
    void Advance(double seconds);

private:
    std::vector<ObjectRef<KeyframeAnimation>> m_animations;
};

} // namespace engine
