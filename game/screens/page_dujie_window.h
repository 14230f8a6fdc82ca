#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_base.h"

// The tribulation window the home screen opens at every tenth level: which
// of the three requirement rows (half, seven and nine tenths of the
// requirement) the points reach, each "(已满足)" in green or "(未满足)" in
// red as of the opening, and the start and cancel buttons. Start asks the
// main game for the tribulation; with less than half the requirement it
// refuses with the home screen's own toast instead, so the window never
// starts a tribulation the home screen would not open.
class PageDujieWindow : public UIBase {
public:
    void OnCreate() override;
    void OnOpen() override;

private:
    bool isEnoughXiuwei(float rate) const;
    void OnStartButtonClick();

    engine::Text* Tex_30 = nullptr;
    engine::Text* Tex_50 = nullptr;
    engine::Text* Tex_90 = nullptr;
    engine::Button* Btn_Start = nullptr;
    engine::Button* Btn_Cancel = nullptr;
};
