#pragma once

#include "engine/audio/audio_source.h"
#include "engine/input/collider.h"
#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "game/state/player.h"

// Taps on the figure: the press plays the figure's squeeze, the release
// plays the tap sound, lets the figure spring back and pays L0 points.
// Neither reacts while the pointer is over a screen element, and a press
// that began on one pays nothing when released.
class PointerClick : public engine::SceneBehaviour, public engine::PointerPressHandler {
public:
    // Whether a screen element (a raycast target of the UI) is under the point.
    bool IsPointerOverUI(engine::Vec2 mousePosition) const;

    void OnPointerPressDown(engine::Vec2 screen) override;
    void OnPointerPressUp(engine::Vec2 screen) override;

    void ReadFields(engine::FieldReader& fields) override;

private:
    engine::ObjectRef<Player> m_player;
    engine::ObjectRef<engine::AudioSource> m_audioSource;
    bool m_pressedOnFigure = false;
};
