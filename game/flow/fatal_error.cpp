/*
 * Reports an error the game cannot continue from by the best means still working: a message page,
 * then a native box, then standard error. With a page, the application quits when the player
 * confirms; otherwise ReportFatal quits it itself.
 */
#include "game/flow/fatal_error.h"

#include <iostream>

#include <SDL.h>

#include "engine/frame/window_backend.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "framework/log.h"
#include "framework/ui/ui_component.h"
#include "game/screens/message_pages.h"
#include "game/screens/page_message.h"
#include "game_services/game_entry.h"

namespace {
bool g_reported = false;
}

bool FatalErrorReported() {
    return g_reported;
}
void ResetFatalErrorForTests() {
    g_reported = false;
}

void ReportFatal(const std::string& title, const std::string& text) {
    // Set before anything that might fail, so the report counts even if no message can be shown.
    g_reported = true;
    Log::Error(title + ": " + text);
    engine::Runtime& runtime = engine::Runtime::Current();
    PageMessage* page = nullptr;
    try {
        // Once the loop has stopped no page would ever be drawn.
        if (GameEntry::HasUI() && !runtime.IsShutDown()) {
            page = GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("the message page cannot be shown: ") + e.what());
        // Null leads on to the native box or standard error below.
        page = nullptr;
    }
    if (page != nullptr) {
        page->ShowSingleMessageBox(title, text, QuitApplication, 1);
        return;
    }
    if (auto* window = dynamic_cast<engine::WindowBackend*>(&runtime.GetBackend())) {
        // Blocks until dismissed, so the text can be read before Quit.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window->Window());
    } else {
        std::cerr << "xiuxian: " << engine::EscapeControls(title + ": " + text) << '\n';
    }
    runtime.GetApplication().Quit();
}
