/*
 * Renders the message boxes and the toast with a headless backend and judges them by layout
 * rectangles and by the pixels drawn. A test shows a page, runs frames so layout and movement
 * settle, then either captures the surface or asks the UI tree for rectangles. Pixel checks
 * compare a capture with a copy of the bare backdrop, or look for colours that stand out from a
 * text's ground. Wrapping is checked from laid-out lines alone, for several screen sizes. Pictures
 * are also written to the artifact directory.
 */
#include "tests/support/artifact_dir.h"
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/frame/headless_backend.h"
#include "engine/render/viewport.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/screens/message_pages_fixture.h"
#include "tests/support/rects.h"
#include "tests/support/text_lines.h"

namespace {

using screentest::MessagePagesTest;
using screentest::UIComponent;

using testsupport::ArtifactDir;
using testsupport::Inside;

// Draws the pages over the home backdrop, as the player meets them: each
// box lies on screen, drawn over the backdrop, its parts inside it and clear
// of each other, its text inked; the look is saved for a person to judge.
class MessagePagesLookTest : public MessagePagesTest {
protected:
    // The backdrop goes on the bottom layer, beneath the pages, with anchors from 0 to 1 so that
    // it fills its parent. The toast page is opened here once because the tests fetch it with
    // GetPanel and use the result directly.
    MessagePagesLookTest() {
        engine::SceneObject* backdrop = UIComponent::_BottomOri.Get()->CreateChild("Backdrop");
        backdrop->AddBehaviour<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        engine::Image* image = backdrop->AddBehaviour<engine::Image>();
        image->SetSpriteAddress("ui_bg_home");
        image->SetRaycastTarget(false);
        OpenToast();
    }

    // A capture kept aside while later frames draw over the surface.
    class SurfaceCopy {
    public:
        // Duplicates the pixels, so the copy does not depend on the backend's surface. The
        // const_cast is there because SDL takes a non-const pointer; the source is only read.
        explicit SurfaceCopy(const SDL_Surface& surface)
            : m_surface(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&surface))) {}
        ~SurfaceCopy() { SDL_FreeSurface(m_surface); }
        // The class owns a raw SDL surface. A copied object would free the same surface twice.
        SurfaceCopy(const SurfaceCopy&) = delete;
        SurfaceCopy& operator=(const SurfaceCopy&) = delete;
        engine::Color At(int x, int y) const { return engine::HeadlessBackend::ReadPixel(*m_surface, x, y); }

    private:
        SDL_Surface* m_surface;
    };

    // Made anew from the backend's current size at each call, so rectangles and captured pixels
    // use the same scale.
    engine::Viewport View() const { return engine::Viewport::Fit(headless.Width(), headless.Height()); }
    engine::RectF Canvas() const { return View().Bounds(); }
    // Any name other than "PagePopMessage" gives the message page. The page must already have been
    // opened, as the panel pointer is dereferenced unchecked.
    static UIBase& Page(const std::string& name) {
        if (name == "PagePopMessage") {
            return *GameEntry::UI().GetPanel<PagePopMessage>(false);
        }
        return *GameEntry::UI().GetPanel<PageMessage>(false);
    }
    engine::RectF ScreenRect(UIBase& page, const std::string& path) const {
        engine::SceneObject& object = Part(page, path);
        std::optional<engine::UiNode> node = engine::UiTree::NodeOf(object, View());
        if (!node) {
            // A hidden object has no node. The failure is recorded and an empty rectangle
            // returned, so the caller carries on with its other checks.
            ADD_FAILURE() << path << " is not shown";
            return {};
        }
        return node->ScreenRect(View());
    }
    // The smallest rectangle around both. {10, 20, 30, 40} and {0, 50, 20, 30} give left 0, top
    // 20, right 40 and bottom 80, so {0, 20, 40, 60}.
    static engine::RectF Union(const engine::RectF& a, const engine::RectF& b) {
        const float left = std::min(a.x, b.x);
        const float top = std::min(a.y, b.y);
        return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
    }
    static bool Differ(engine::Color a, engine::Color b) {
        // About 20 steps out of 255 on one channel, so slight rounding or blending differences do
        // not count as a change. Alpha is not compared.
        constexpr float Tolerance = 0.08f;
        return std::abs(a.r - b.r) > Tolerance || std::abs(a.g - b.g) > Tolerance || std::abs(a.b - b.b) > Tolerance;
    }
    // Visits the whole pixels of the rectangle and counts those the predicate accepts. Edges are
    // cut to integers: x 10.7 with width 5 covers columns 10 to 14. Pixels outside the surface are
    // skipped before they are read, so a rectangle may reach past the edge.
    template <class Pred> static int Count(const SDL_Surface& shot, const engine::RectF& rect, Pred pred) {
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
                if (x >= 0 && y >= 0 && x < shot.w && y < shot.h &&
                    pred(engine::HeadlessBackend::ReadPixel(shot, x, y), x, y)) {
                    ++count;
                }
            }
        }
        return count;
    }
    // Green must lead both other channels by more than 0.2, so white or grey text fails however
    // bright it is. The two unused ints fit the predicate form that Count calls.
    static bool IsGreen(engine::Color c, int, int) { return c.g > 0.4f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
    // The share of the rect's pixels that differ from `before`.
    static float ChangedShare(const SDL_Surface& shot, const SurfaceCopy& before, const engine::RectF& rect) {
        // At least 1, so an empty rectangle gives a share of 0 instead of a division by zero. The
        // copy is read at the same coordinates as the capture, so both must have the same size.
        const float area = std::max(1.0f, std::floor(rect.w) * std::floor(rect.h));
        return static_cast<float>(
                   Count(shot, rect, [&](engine::Color c, int x, int y) { return Differ(c, before.At(x, y)); })) /
               area;
    }
    // The share of the rect's pixels that stand out from its commonest
    // colour by a clear step of brightness: the ink of a text on its panel.
    static float InkShare(const SDL_Surface& shot, const engine::RectF& rect) {
        // The weights add up to 1, which keeps the result between 0 and 1 like the channels.
        auto brightness = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
        std::map<int, int> histogram;
        // Count serves only as a pixel walker here: the lambda fills the histogram as a side
        // effect and its return value does not matter. Each bin is 0.05 wide, so a brightness of
        // 0.62 falls into bin 12.
        Count(shot, rect, [&](engine::Color c, int, int) {
            ++histogram[static_cast<int>(brightness(c) * 20)];
            return false;
        });
        // Happens when no pixel of the rectangle lies on the surface. The commonest bin read below
        // would not exist.
        if (histogram.empty()) {
            return 0;
        }
        const auto common = std::max_element(histogram.begin(), histogram.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        // The middle of the commonest bin: bin 12 gives 0.625. Ink is then whatever is darker than
        // 0.375 or brighter than 0.875.
        const float ground = (static_cast<float>(common->first) + 0.5f) / 20;
        const float area = std::max(1.0f, std::floor(rect.w) * std::floor(rect.h));
        return static_cast<float>(Count(
                   shot, rect, [&](engine::Color c, int, int) { return std::abs(brightness(c) - ground) > 0.25f; })) /
               area;
    }

    engine::HeadlessBackend headless;
};

TEST_F(MessagePagesLookTest, EveryBoxAndTheToastDrawCleanly) {
    // The backdrop alone, to tell a drawn panel from what lies under it.
    GameEntry::UI().CloseUI<PageMessage>();
    RunFrames(1);
    const SurfaceCopy backdrop(headless.Capture(*runtime));

    struct Case {
        const char* file;
        std::function<void()> show;
        const char* page;  // "PageMessage" or "PagePopMessage"
        const char* panel; // the box's backdrop image
        // Order matters. With three or more parts the second must be the message text, because the
        // ink and green checks read that entry; with fewer, the ink check reads the first.
        std::vector<const char*> inside;
        int greenAtLeast; // pixels of the <color=green> parts of the text
    };
    const std::vector<Case> cases = {
        {"message_box_type1.png",
         [this] { OpenMessage().ShowSingleMessageBox("登陆取消", "登陆被取消!", QuitApplication, 1); },
         "PageMessage",
         "SingleMessageBox/Img_Bg",
         {"SingleMessageBox/Img_Plaque/Tex_Title", "SingleMessageBox/Tex_SingleMessage", "SingleMessageBox/Btn_Ok"},
         0},
        {"message_box_battle_lost.png",
         [this] { OpenMessage().ShowSingleMessageBox("战斗失败", "", nullptr, 1); },
         "PageMessage",
         "SingleMessageBox/Img_Bg",
         {"SingleMessageBox/Img_Plaque/Tex_Title", "SingleMessageBox/Btn_Ok"},
         0},
        {"message_box_type0.png",
         [this] { OpenMessage().ShowSingleMessageBox("渡劫失败", "失去81点修为", nullptr, 0); },
         "PageMessage",
         "SingleMessageBox/Img_Bg",
         {"SingleMessageBox/Img_Plaque/Tex_Title", "SingleMessageBox/Tex_SingleMessage", "SingleMessageBox/Btn_Ok"},
         0},
        {"message_box_offline_3h.png",
         [this] {
             // 10925 s before the test's fixed time: three full hours plus 2 minutes 5 seconds, so
             // not an exact number of hours.
             RiguiData::Instance().lastQuitTime = LocalDateTime(now.WallSeconds() - 3 * 3600 - 125);
             OpenMessage().ShowOfflineMessageBox();
         },
         "PageMessage",
         "OfflineMessageBox/Img_OfflineBg",
         {"OfflineMessageBox/Img_Plaque/Tex_OfflineTitle", "OfflineMessageBox/Tex_OfflineMessage",
          "OfflineMessageBox/Btn_Get", "OfflineMessageBox/Btn_DoubleGet"},
         20},
        {"message_box_offline_24h.png",
         [this] {
             // Thirty hours away, well past a full day.
             RiguiData::Instance().lastQuitTime = LocalDateTime(now.WallSeconds() - 30 * 3600);
             OpenMessage().ShowOfflineMessageBox();
         },
         "PageMessage",
         "OfflineMessageBox/Img_OfflineBg",
         {"OfflineMessageBox/Img_Plaque/Tex_OfflineTitle", "OfflineMessageBox/Tex_OfflineMessage",
          "OfflineMessageBox/Btn_Get", "OfflineMessageBox/Btn_DoubleGet"},
         20},
        {"message_box_compensation.png",
         [this] { OpenMessage().ShowDujieFailedMessageBox(); },
         "PageMessage",
         "DujieFailedMessageBox/Img_DujieBg",
         {"DujieFailedMessageBox/Img_Plaque/Tex_DujieTitle", "DujieFailedMessageBox/Tex_DujieMessage",
          "DujieFailedMessageBox/Btn_Cancel", "DujieFailedMessageBox/Btn_Compensated"},
         0},
        {"toast_at_rest.png",
         [this] {
             GameEntry::UI().GetPanel<PagePopMessage>(false)->ShowMessage("修为不足，无法突破!");
             // Gives the toast time to finish its slide; after 0.1 s it is still moving, as the
             // end of this test shows.
             RunSeconds(1);
         },
         "PagePopMessage",
         "Img_Toast",
         {"Img_Toast/Tex_Message"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears away the previous row's box, so the toast row is captured without a box.
        GameEntry::UI().CloseUI<PageMessage>();
        c.show();
        RunFrames(1);
        const std::filesystem::path file = ArtifactDir() / c.file;
        // A picture left from an earlier run must not pass for this one if saving fails.
        std::filesystem::remove(file);
        ASSERT_TRUE(headless.SaveScreenshot(*runtime, file));
        // The pixel checks below read the surface of the capture just saved, so no other frame
        // should be drawn in between.
        const SDL_Surface& shot = headless.Surface();
        for (const std::string& fault : testsupport::ShownTextsThatDoNotFit(headless.GetRenderer().Fonts(), Scenes())) {
            ADD_FAILURE() << fault;
        }

        UIBase& page = Page(c.page);
        const engine::RectF panel = ScreenRect(page, c.panel);
        // A box's title plaque may stand out over its top edge.
        const std::string box = std::string(c.panel).substr(0, std::string(c.panel).find('/'));
        // For "SingleMessageBox/Img_Bg" the box is "SingleMessageBox". "Img_Toast" has no slash,
        // so the whole name is kept; no plaque is found under it and the outline is the panel
        // itself.
        engine::SceneObject* plaque = page.GetObject().Find(box + "/Img_Plaque");
        const engine::RectF outline = plaque != nullptr ? Union(panel, ScreenRect(page, box + "/Img_Plaque")) : panel;
        EXPECT_TRUE(Inside(outline, Canvas())) << "the box is wholly on screen";
        EXPECT_GT(ChangedShare(shot, backdrop, panel), 0.5f) << "the box's panel is drawn over the backdrop";
        std::vector<engine::RectF> parts;
        for (const char* path : c.inside) {
            SCOPED_TRACE(path);
            const engine::RectF part = ScreenRect(page, path);
            EXPECT_TRUE(Inside(part, outline)) << "within its box";
            // A part is compared only with those before it, which still covers every pair once:
            // three parts make three comparisons.
            for (const engine::RectF& other : parts) {
                EXPECT_TRUE(part.Intersect(other).Empty()) << "overlaps no other part of the box";
            }
            parts.push_back(part);
        }
        // The message itself puts ink on its panel.
        EXPECT_GT(InkShare(shot, parts[parts.size() > 2 ? 1 : 0]), 0.02f) << "the text is drawn";
        // Only the two offline rows ask for green, and their second part is the message text.
        if (c.greenAtLeast > 0) {
            EXPECT_GE(Count(shot, ScreenRect(page, c.inside[1]), IsGreen), c.greenAtLeast)
                << "the hours and the amount are green";
        }
    }

    // Half-way in, the toast is still below its resting place.
    GameEntry::UI().GetPanel<PagePopMessage>(false)->ShowMessage("修为不足50%，无法渡劫!");
    RunSeconds(0.1);
    const std::filesystem::path sliding = ArtifactDir() / "toast_mid_slide.png";
    std::filesystem::remove(sliding);
    ASSERT_TRUE(headless.SaveScreenshot(*runtime, sliding));
    const engine::RectF moving = ScreenRect(Page("PagePopMessage"), "Img_Toast");
    // Screen y grows downwards, so a centre below the middle of the canvas has the larger y. The
    // extra 1 keeps a toast already at rest in the centre from passing.
    EXPECT_GT(moving.Centre().y, Canvas().Centre().y + 1) << "rising from below";

    // The log was last cleared before the backdrop and the toast were created, so these counts
    // cover that set-up and all rows above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// A box without a text (a lost battle) closes up around its title and its
// button instead of showing an empty panel; a box with a text after it has
// its full height again.
TEST_F(MessagePagesLookTest, AnEmptyMessageLeavesNoBlankPanel) {
    // Shows the box with the given text and returns the gap between plaque and button. Dividing by
    // the scale makes the limits below independent of the window size: 60 px at scale 0.5 are 120
    // canvas units.
    auto blank = [this](const std::string& msg) {
        OpenMessage().ShowSingleMessageBox("战斗失败", msg, nullptr, 1);
        // Lets the layout follow the new text before anything is measured.
        RunFrames(1);
        UIBase& page = Page("PageMessage");
        const engine::RectF plaque = ScreenRect(page, "SingleMessageBox/Img_Plaque");
        const engine::RectF button = ScreenRect(page, "SingleMessageBox/Btn_Ok");
        EXPECT_TRUE(Inside(plaque, Canvas()));
        EXPECT_TRUE(Inside(button, ScreenRect(page, "SingleMessageBox/Img_Bg")));
        // In canvas units: the space between the plaque's foot and the button's top.
        return (button.y - (plaque.y + plaque.h)) / View().Scale();
    };
    EXPECT_LT(blank(""), 120) << "no empty panel between the title and the button";
    EXPECT_GT(blank("获得300点修为"), 250) << "room for the text";
    // The same page is reused for all three calls, so this catches a height left over from the
    // longer text, just as the call before catches one left over from the empty text.
    EXPECT_LT(blank(""), 120) << "and closed up again";
}

// The texts the game puts in its message box and its toast, laid out on
// phones of three sizes: every line stays inside the text's rectangle and
// no character is left alone on a line of its own.
TEST_F(MessagePagesLookTest, MessagesWrapWithinTheirBoxesWithoutALoneCharacter) {
    struct Case {
        const char* text;
        const char* page;
        const char* part;
    };
    // The same sentence appears with numbers of 3 to 12 digits, since a small change in length
    // decides where a line breaks. Other rows bring a forced line break, mixed scripts and a long
    // path.
    const std::vector<Case> cases = {
        {"快速修炼成功，获得修为10800点", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"快速修炼成功，获得修为108点", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"快速修炼成功，获得修为1080000点", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"快速修炼成功，获得修为108000000000点", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"注灵成功，增加4小时挂机时长", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"获得300点修为", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"失去12345678点修为", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"存档中的 player.xiuwei 无法读取，游戏将退出以免覆盖存档。", "PageMessage",
         "SingleMessageBox/Tex_SingleMessage"},
        {"游戏已在另一个窗口中运行，\n本窗口将退出。", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"磁盘空间不足，最近的进度没有保存。", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"渡劫场景中没有\"雷劫动画\"，返回主界面", "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        // Error details from outside run long: the text shrinks to stay in its place.
        {"asset package 'DefaultPackage': address 'tbbuild': file "
         "'/home/player/.local/share/xiuxian/assets/data/tbbuild.json' cannot be read: No such file or directory",
         "PageMessage", "SingleMessageBox/Tex_SingleMessage"},
        {"存档失败：存档文件不能写入", "PagePopMessage", "Img_Toast/Tex_Message"},
        {"修为不足50%，无法渡劫!", "PagePopMessage", "Img_Toast/Tex_Message"},
    };
    // Three screens of 9:16 and a taller one of 9:20. The window is not resized: rectangles and
    // lines are worked out for the viewport passed in.
    const engine::Viewport phones[] = {engine::Viewport::Fit(540, 960), engine::Viewport::Fit(720, 1280),
                                       engine::Viewport::Fit(1080, 1920), engine::Viewport::Fit(1080, 2400)};
    engine::FontLibrary& fonts = headless.GetRenderer().Fonts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (std::string(c.page) == "PageMessage") {
            OpenMessage().ShowSingleMessageBox("提示", c.text, nullptr, 1);
        } else {
            GameEntry::UI().GetPanel<PagePopMessage>(false)->ShowMessage(c.text);
        }
        // Long enough for the toast to come to rest, and for a box to be laid out.
        RunSeconds(1);
        engine::SceneObject& part = Part(Page(c.page), c.part);
        for (const engine::Viewport& phone : phones) {
            SCOPED_TRACE(std::to_string(phone.Bounds().w) + " px wide");
            // The node is dereferenced directly, so the text has to be showing at this point.
            const engine::RectF rect = engine::UiTree::NodeOf(part, phone)->ScreenRect(phone);
            const std::vector<testsupport::DrawnLine> lines = testsupport::DrawnLines(fonts, part, phone);
            // With no lines the loop below would check nothing and the row would pass.
            ASSERT_FALSE(lines.empty());
            for (const testsupport::DrawnLine& line : lines) {
                SCOPED_TRACE(line.text);
                EXPECT_TRUE(Inside(line.box, rect)) << "inside the text's rectangle";
                // A text on one line cannot leave a character behind. Once wrapped, a last line
                // holding only "点" has one visible character and fails.
                if (lines.size() > 1) {
                    EXPECT_GE(testsupport::VisibleCharacters(line.text), 2u) << "not a lone character";
                }
            }
        }
        // Only the message page is closed; the toast page stays open for the rows that use it.
        GameEntry::UI().CloseUI<PageMessage>();
    }
    // The box of the known case, for a person to judge.
    OpenMessage().ShowSingleMessageBox("时光跃迁", "快速修炼成功，获得修为10800点", nullptr, 1);
    RunFrames(1);
    const std::filesystem::path file = ArtifactDir() / "message_box_quick_idle.png";
    std::filesystem::remove(file);
    // This picture is only saved, with no pixel check. The assertion covers the writing of the
    // file.
    ASSERT_TRUE(headless.SaveScreenshot(*runtime, file));
}

} // namespace
