#include "tests/support/artifact_dir.h"
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/headless_backend.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/screens/message_pages_fixture.h"

namespace {

using screentest::MessagePagesTest;
using screentest::UIComponent;

using testsupport::ArtifactDir;

// Draws the pages over the home backdrop, as the player meets them, and
// saves each look for a person to judge.
class MessagePagesLookTest : public MessagePagesTest {
protected:
    MessagePagesLookTest() {
        engine::SceneObject* backdrop = UIComponent::_BottomOri.Get()->CreateChild("Backdrop");
        backdrop->AddBehaviour<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        engine::Image* image = backdrop->AddBehaviour<engine::Image>();
        image->SetSpriteAddress("ui_bg_home");
        image->SetRaycastTarget(false);
        OpenToast();
    }

    engine::HeadlessBackend headless;
};

TEST_F(MessagePagesLookTest, EveryBoxAndTheToastDrawCleanly) {
    struct Case {
        const char* file;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"message_box_type1.png",
         [this] { OpenMessage().ShowSingleMessageBox("登陆取消", "登陆被取消!", QuitApplication, 1); }},
        {"message_box_type0.png",
         [this] { OpenMessage().ShowSingleMessageBox("渡劫失败", "失去81点修为", nullptr, 0); }},
        {"message_box_offline_3h.png",
         [this] {
             RiguiData::Instance().lastQuitTime = LocalDateTime(now.WallSeconds() - 3 * 3600 - 125);
             OpenMessage().ShowOfflineMessageBox();
         }},
        {"message_box_offline_24h.png",
         [this] {
             RiguiData::Instance().lastQuitTime = LocalDateTime(now.WallSeconds() - 30 * 3600);
             OpenMessage().ShowOfflineMessageBox();
         }},
        {"message_box_compensation.png", [this] { OpenMessage().ShowDujieFailedMessageBox(); }},
        {"toast_mid_slide.png",
         [this] {
             GameEntry::UI().GetPanel<PagePopMessage>(false)->ShowMessage("修为不足50%，无法渡劫!");
             RunSeconds(0.1);
         }},
        {"toast_at_rest.png",
         [this] {
             GameEntry::UI().GetPanel<PagePopMessage>(false)->ShowMessage("修为不足，无法突破!");
             RunSeconds(1);
         }},
    };
    for (const Case& c : cases) {
        GameEntry::UI().CloseUI<PageMessage>();
        c.show();
        RunFrames(1);
        const std::filesystem::path file = ArtifactDir() / c.file;
        std::filesystem::remove(file);
        ASSERT_TRUE(headless.SaveScreenshot(*runtime, file)) << c.file;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

} // namespace
