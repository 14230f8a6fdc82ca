#include "game/state/pointer_click.h"

#include <utility>

#include "engine/field_reader.h"
#include "engine/ui/ui_raycaster.h"
#include "game/state/economy.h"

bool PointerClick::IsPointerOverUI(engine::Vec2 mousePosition) const {
    return engine::UiRaycaster::IsOverUi(GetRuntime(), mousePosition);
}

void PointerClick::OnPointerPressDown(engine::Vec2 screen) {
    // A press that begins on a screen element belongs to it, wherever it
    // is released (a box closed by it no longer covers the figure then).
    m_pressedOnFigure = !IsPointerOverUI(screen);
    if (!m_pressedOnFigure) {
        return;
    }
    if (Player* player = m_player.Get()) {
        player->tween.PlayForward();
    }
}

void PointerClick::OnPointerPressUp(engine::Vec2 screen) {
    const bool pressedOnFigure = std::exchange(m_pressedOnFigure, false);
    if (!pressedOnFigure || IsPointerOverUI(screen)) {
        return;
    }
    if (engine::AudioSource* source = m_audioSource.Get()) {
        source->SetTime(0);
        source->Play();
    }
    if (Player* player = m_player.Get()) {
        player->tween.PlayBackwards();
    }
    Player::AddXiuwei(economy::TapReward());
}

void PointerClick::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_player", m_player);
    fields.Read("m_audioSource", m_audioSource);
}
