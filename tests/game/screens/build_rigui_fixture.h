#pragma once

#include <chrono>
#include <string>

#include "engine/ui/text.h"
#include "framework/event_component.h"
#include "game/screens/home_screen_types.h"
#include "game/screens/page_build.h"
#include "game/screens/page_rigui.h"
#include "platform_services/adverts/topon_ad_reward_args.h"
#include "tests/game/screens/message_pages_fixture.h"

namespace screentest {

// The message pages' set-up plus the pages the home screen opens, with the
// toast page on the top layer.
class BuildRiguiTest : public MessagePagesTest {
protected:
    BuildRiguiTest() {
        RegisterHomeScreen();
        OpenToast();
        log.Clear();
    }

    PageBuild& OpenBuild() { return *GameEntry::UI().OpenUI<PageBuild>(UILayerType::Middle); }
    PageRigui& OpenRigui() { return *GameEntry::UI().OpenUI<PageRigui>(UILayerType::Middle); }

    // What the toast page shows now ("" before the first toast).
    std::string Toast() {
        PagePopMessage* toast = GameEntry::UI().GetPanel<PagePopMessage>(false);
        engine::Text* text = toast->GetObject().GetBehaviourInChildren<engine::Text>(engine::Inactive::Include);
        return text != nullptr ? text->GetText() : "";
    }
    // Until the advert service reports a video loaded.
    void ElapseUntilLoaded() {
        using namespace std::chrono_literals;
        for (int i = 0; i < 30 && !log.Contains("Topon:广告加载成功"); ++i) {
            Elapse(10s);
        }
        ASSERT_TRUE(log.Contains("Topon:广告加载成功"));
    }
    int RewardHandlers() { return GameEntry::Event().Count(ToponAdRewardArgs::EventId()); }
    // The box a reward opened: its title and text, or nothing when none shows.
    std::string ResultBox() {
        PageMessage* box = GameEntry::UI().GetPanel<PageMessage>(false);
        if (box == nullptr || !IsShown(*box) || !Part(*box, "SingleMessageBox").ActiveSelf()) {
            return "";
        }
        return TextOf(*box, "SingleMessageBox/Img_Plaque/Tex_Title") + "|" +
               TextOf(*box, "SingleMessageBox/Tex_SingleMessage");
    }
    void ConfirmResultBox() {
        ButtonOf(*GameEntry::UI().GetPanel<PageMessage>(false), "SingleMessageBox/Btn_Ok").Click();
    }
};

} // namespace screentest
