/*
 * Plays each toast by restarting one stored sequence over a panel whose text has just been
 * replaced.
 */
#include "game/screens/page_pop_message.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"

void PagePopMessage::OnCreate() {
    m_message = Bind<engine::Text>("Tex_Message");
    m_panel = m_message->GetObject().Parent();
    // Moving the page's own root would shift the whole page, so the text needs a panel in between.
    if (m_panel == nullptr || m_panel == &GetObject()) {
        throw TamsuFramework::UI::UIBindError("page '" + GetObject().Name() +
                                              "': 'Tex_Message' must sit on a panel of its own");
    }
    // Built once and kept: every toast replays it from the start.
    sequence = engine::NewSequence();
    sequence.Insert(0, engine::TweenLocalMoveY(*m_panel, RestY, MoveSeconds))
        .Insert(LeaveAt, engine::TweenLocalMoveY(*m_panel, LeaveY, MoveSeconds));
    // Without this the sequence would be gone after its first run, at 2.7 seconds.
    sequence.SetAutoKill(false);
    sequence.Pause();
}

void PagePopMessage::ShowMessage(const std::string& msg) {
    m_panel->SetLocalPosition({0, EnterY});
    m_message->SetText(msg);
    sequence.Restart();
}
