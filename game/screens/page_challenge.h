#pragma once

#include <array>
#include <cstdint>

#include "framework/ui/ui_base.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// The challenge screen: three tiers with their rewards, top to bottom, and
// the enter button on the row of the current tier; from tier 2 on the low
// row holds the tier last won, with the passed mark. Both enter buttons
// fire EnterBattleArgs, and the tier fought is always the current one. The
// page reads the tier at every opening and does not follow it while open.
// A row whose tier the challenge table lacks is hidden, so the page never
// names a tier that cannot be fought or paid. Btn_Back closes the page.
class PageChallenge : public UIBase {
public:
    void OnCreate() override;
    void OnOpen() override;
    void UpdateView() override;

private:
    void EnterBattle();
    void OnBackButtonClick();

    engine::Text* Tex_TopTitle = nullptr;
    engine::Text* Tex_MidTitle = nullptr;
    engine::Text* Tex_LowTitle = nullptr;
    engine::Text* Tex_TopReward = nullptr;
    engine::Text* Tex_MidReward = nullptr;
    engine::Text* Tex_LowReward = nullptr;
    engine::Image* Img_Pass = nullptr;
    engine::Button* Btn_MidEnter = nullptr;
    engine::Button* Btn_LowEnter = nullptr;
    engine::Button* Btn_Back = nullptr;
    // The row objects, top to bottom: a row's title's parent.
    std::array<engine::SceneObject*, 3> m_rows{};
};
