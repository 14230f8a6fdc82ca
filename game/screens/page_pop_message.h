#pragma once

#include <string>

#include "engine/tween/sequence.h"
#include "framework/ui/toast_page.h"

namespace engine {
class Text;
} // namespace engine

// The toast of the top layer: a panel that rises from below the screen to
// the middle, stays, and leaves upward. The panel is the parent of the
// text "Tex_Message"; it waits off-screen where the template parks it.
class PagePopMessage : public TamsuFramework::UI::ToastPage {
public:
    // Where a toast enters from and leaves to, and where it rests.
    static constexpr float EnterY = -1500;
    static constexpr float RestY = 0;
    static constexpr float LeaveY = 1500;
    static constexpr float MoveSeconds = 0.2f;
    // When the toast starts to leave, from the moment it was shown.
    static constexpr float LeaveAt = 2.5f;

    void OnCreate() override;

    // Shows `msg`; a toast still on screen is replaced and its run starts over.
    void ShowMessage(const std::string& msg) override;

private:
    engine::Text* m_message = nullptr;
    engine::SceneObject* m_panel = nullptr;
    engine::Sequence sequence;
};
