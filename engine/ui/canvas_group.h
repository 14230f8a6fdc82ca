#pragma once

#include "engine/scene_behaviour.h"

namespace engine {

// Fades and gates a subtree: its alpha multiplies the alpha of everything
// under it (groups nest by multiplying). At an alpha of zero the subtree
// takes no input at all: the raycast passes it by as if it were inactive, so
// a faded-out box neither reacts nor swallows taps meant for what lies
// below. "interactable" false keeps the subtree visible and hit, but its
// buttons do nothing; "blocksRaycasts" false lets the raycast pass through.
//
// Fields: "alpha": 0..1, "interactable": bool, "blocksRaycasts": bool.
class CanvasGroup final : public SceneBehaviour {
public:
    float Alpha() const { return m_alpha; }
    // Clamped to 0..1; NaN counts as 0.
    void SetAlpha(float alpha);
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    void ReadFields(FieldReader& fields) override;

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

} // namespace engine
