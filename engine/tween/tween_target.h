#pragma once

#include <memory>
#include <utility>

#include "engine/object.h"

namespace engine {

// What a tween animates, watched through its life token. Once the target is
// gone the tween is killed without calling its getter or setter again, so
// closures over the target never run on freed memory. A tween with no
// target runs until it ends or is killed.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Object* object) {
        if (object != nullptr) {
            m_bound = true;
            m_life = object->LifeToken();
        }
    }
    TweenTarget(const Object& object) : TweenTarget(&object) {}
    // For targets that are not engine objects but keep a life token of
    // their own (a shared_ptr they own).
    static TweenTarget FromLife(std::weak_ptr<const void> life) {
        TweenTarget target;
        target.m_bound = true;
        target.m_life = std::move(life);
        return target;
    }

    bool IsBound() const { return m_bound; }
    bool IsGone() const { return m_bound && m_life.expired(); }
    // Same target, even after it is gone.
    bool SameAs(const TweenTarget& other) const {
        return m_bound && other.m_bound && !m_life.owner_before(other.m_life) && !other.m_life.owner_before(m_life);
    }

private:
    bool m_bound = false;
    std::weak_ptr<const void> m_life;
};

} // namespace engine
