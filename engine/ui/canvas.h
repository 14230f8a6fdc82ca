#pragma once

#include "engine/scene_behaviour.h"

namespace engine {

// The root of a UI tree: its object's rectangle is the whole reference
// canvas (1080x1920), which the Viewport fits into the screen; the object's
// own placement is ignored. Canvases draw over the world sprites, in
// ascending sorting order (ties in creation order); a canvas inside another
// canvas's tree is an ordinary part of that tree.
//
// Fields: "sortingOrder": int.
class Canvas final : public SceneBehaviour {
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    void ReadFields(FieldReader& fields) override;

protected:
    // A UI needs its layout pass and its pointer input: make sure they run.
    void Wake() override;

private:
    int m_sortingOrder = 0;
};

} // namespace engine
