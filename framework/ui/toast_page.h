#pragma once

#include <string>

#include "framework/ui/ui_base.h"

namespace TamsuFramework::UI {

// A page that shows short messages over everything else. UIBase::ShowToast
// sends its text to the registered one, so pages need not know the game's
// toast page by name.
class ToastPage : public UIBase {
public:
    virtual void ShowMessage(const std::string& msg) = 0;
};

} // namespace TamsuFramework::UI
