/*
 * Follows the toast panel through its slide by running the fixture's clock and reading the panel's
 * height: it enters from -1500, rests at 0 and leaves to 1500. The fixture class notes when a
 * message was shown, and the tests then name moments relative to that, so a second toast starts
 * its own time scale. Moving stretches are checked by range and resting ones exactly.
 */
#include "game/screens/page_pop_message.h"

#include <string>

#include "tests/game/screens/message_pages_fixture.h"

namespace {

using screentest::MessagePagesTest;

class PagePopMessageTest : public MessagePagesTest {
protected:
    PagePopMessageTest() : page(OpenToast()), panel(Part(page, "Img_Toast")) {}

    float Y() const { return panel.LocalPosition().y; }
    // Runs the clock on to `seconds` after the toast was shown.
    void RunTo(double seconds) { RunSeconds(seconds - (runtime->GetTime().ScaledTime() - m_shownAt)); }
    // Takes the time right after showing, with no frame run between, so second 0 of the checks is
    // the start of the slide.
    void Show(const std::string& msg) {
        page.ShowMessage(msg);
        m_shownAt = runtime->GetTime().ScaledTime();
    }

    // Where the panel is at a time after the toast was shown.
    struct Key {
        double at;
        float low;
        float high;
    };
    // Keys must be in rising time order, because each step runs only the time still missing: 0.3
    // after 0.1 runs 0.2 seconds more. Equal bounds demand an exact position.
    void ExpectSlide(std::initializer_list<Key> keys, const char* what) {
        for (const Key& key : keys) {
            RunTo(key.at);
            EXPECT_GE(Y(), key.low) << what << " at " << key.at << " s";
            EXPECT_LE(Y(), key.high) << what << " at " << key.at << " s";
        }
    }

    // Must stay declared before the panel: members are initialised in declaration order, and the
    // panel is looked up through this page.
    PagePopMessage& page;
    engine::SceneObject& panel;

private:
    double m_shownAt = 0;
};

// Three seconds is longer than a whole run, which ends by 2.8, so a toast that started on its own
// would be seen at its exit height.
TEST_F(PagePopMessageTest, TheToastWaitsOffScreenUntilTheFirstMessage) {
    RunSeconds(3);
    EXPECT_EQ(panel.LocalPosition().x, 0);
    EXPECT_EQ(Y(), PagePopMessage::EnterY);
    EXPECT_EQ(TextOf(page, "Img_Toast/Tex_Message"), "");
}

TEST_F(PagePopMessageTest, AToastRisesStaysAndLeavesUpward) {
    Show("修为不足，无法升级!");
    EXPECT_EQ(Y(), -1500);
    EXPECT_EQ(TextOf(page, "Img_Toast/Tex_Message"), "修为不足，无法升级!");
    // The ranges for the moving stretches leave out both ends, so at 0.1 the panel must have left
    // -1500 without having reached 0 yet.
    ExpectSlide({{0.1, -1499, -1},
                 {0.3, 0, 0},
                 {1.5, 0, 0},
                 {2.45, 0, 0},
                 {2.6, 1, 1499},
                 {2.8, 1500, 1500},
                 {4.0, 1500, 1500}},
                "one toast");
}

TEST_F(PagePopMessageTest, ANewToastRestartsTheRunAndReplacesTheText) {
    struct Case {
        const char* name;
        const char* second;
    };
    for (Case c : {Case{"another text", "修为不足，无法突破!"}, Case{"the same text", "今日广告已达上限!"}}) {
        Show("今日广告已达上限!");
        // One second in, the first toast is at rest with its exit still ahead.
        RunTo(1.0);
        ASSERT_EQ(Y(), 0) << c.name;
        Show(c.second);
        EXPECT_EQ(Y(), -1500) << c.name << ": back below the screen at once";
        EXPECT_EQ(TextOf(page, "Img_Toast/Tex_Message"), c.second) << c.name;
        // The first toast would have left by its own second 2.8, which is 1.8 here. Still resting
        // at 2.0 and 2.45 shows that its exit was dropped.
        ExpectSlide({{0.1, -1499, -1}, {0.3, 0, 0}, {2.0, 0, 0}, {2.45, 0, 0}, {2.8, 1500, 1500}}, c.name);
        // Lets the toast finish before the next case shows another one.
        RunTo(6);
    }
}

} // namespace
