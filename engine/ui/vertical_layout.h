#pragma once

#include <array>

#include "engine/scene_behaviour.h"

namespace engine {

// Stacks its active children from the top, in sibling order, by the
// heights of their rectangles, and (by default) sizes itself to fit them:
// the content of a scroll list, a column of rows. Children are placed by
// their centres (centre anchors); their widths are their own.
//
// Fields: "spacing"; "padding": [l, t, r, b]; "fitHeight": bool.
class VerticalLayout final : public SceneBehaviour {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    bool FitsHeight() const { return m_fitHeight; }

    // Places the children inside a rectangle `ownHeight` tall (or as tall as
    // they need, when fitting); the layout pass calls it. True when fitting
    // changed its own height, which boxes laid out before may depend on.
    bool Apply(float ownHeight);
    // The height the children need with padding and spacing.
    float PreferredHeight() const;

    void ReadFields(FieldReader& fields) override;

private:
    std::array<float, 4> m_padding{};
    float m_spacing = 0;
    bool m_fitHeight = true;
};

} // namespace engine
