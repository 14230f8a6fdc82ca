#pragma once

#include <cstdint>

#include "framework/ui/ui_base.h"

// The home screen: points, realm and stage, the breakthrough, the sound
// toggle and the realm panel.
class PageMain : public UIBase {
public:
    // Rebuilds every text from the saved state.
    void UpdateView() override;
    // A rising "修为+{0}" above the figure, then a refresh.
    void PopText(std::int64_t num);
};
