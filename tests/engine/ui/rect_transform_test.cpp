/*
 * Checks how a RectTransform's fields, its parent's box and the parent's scale turn into a
 * canvas-space centre and size. The table cases and the error case go through Resolve, which
 * writes a child as scene JSON, has SceneLoader build it under a fixed parent and reads the
 * outcome back as a UiNode. The other tests build their objects directly with the fixture's Rect
 * helper. Y points up in canvas space.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/field_reader.h"
#include "engine/scene_loader.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vec2;

namespace {

class RectTransformTest : public uitest::UiTest {
protected:
    // The canvas-space centre and size of a child of a 400x200 box at the canvas centre.
    engine::UiNode Resolve(const std::string& fields, Vec2 position = {}) {
        engine::SceneObject& parent = Rect(*canvasObject, "Parent", {0, 0}, {400, 200});
        // `fields` is pasted in as it stands, so it must be a complete JSON object. Going through
        // the loader tests the field parsing together with the geometry.
        std::string entry = R"({"name": "Child", "position": [)" + std::to_string(position.x) + "," +
                            std::to_string(position.y) + R"(], "behaviours": [{"type": "RectTransform", "fields": )" +
                            fields + "}]}";
        engine::SceneObject& child =
            engine::SceneLoader::Instantiate(nlohmann::json::parse(entry), parent, "rect_transform_test");
        return *engine::UiTree::NodeOf(child, engine::Viewport::Fit(540, 960));
    }
};

struct AnchorCase {
    const char* fields;
    Vec2 position;
    Vec2 centre;
    Vec2 size;
};

TEST_F(RectTransformTest, AnchorsMarginsAndSizesPlaceTheRectangle) {
    // Margins run left, top, right, bottom. [10, 20, 30, 40] leaves 400 - 10 - 30 = 360 by 200 -
    // 20 - 40 = 140, and moves the centre by (10 - 30) / 2 = -10 in x and (40 - 20) / 2 = 10 in y.
    // The bottomLeft case starts at the parent's corner (-200, -100), so position (10, 10) gives
    // (-190, -90).
    const AnchorCase cases[] = {
        {R"({"size": [100, 50]})", {10, 20}, {10, 20}, {100, 50}},
        {R"({"anchor": "stretch"})", {}, {0, 0}, {400, 200}},
        {R"({"anchor": "stretch", "margins": [10, 20, 30, 40]})", {}, {-10, 10}, {360, 140}},
        // Top anchor: the position is measured from the parent's top edge.
        {R"({"anchor": "top", "size": [100, 50]})", {0, -25}, {0, 75}, {100, 50}},
        {R"({"anchor": "bottomLeft", "size": [20, 20]})", {10, 10}, {-190, -90}, {20, 20}},
        {R"({"anchor": "stretchHorizontal", "size": [0, 60], "margins": [50, 0, 50, 0]})", {}, {0, 0}, {300, 60}},
        // A slider fill at 25%: the left quarter of the parent.
        {R"({"anchorMin": [0, 0], "anchorMax": [0.25, 1]})", {}, {-150, 0}, {100, 200}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.fields);
        engine::UiNode node = Resolve(c.fields, c.position);
        EXPECT_NEAR(node.centre.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(node.centre.y, c.centre.y, 1e-3f);
        EXPECT_NEAR(node.Size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(node.Size().y, c.size.y, 1e-3f);
        // Each case creates its own "Parent", so the old one has to go before the next case looks
        // that name up.
        canvasObject->Find("Parent")->Destroy();
        RunFrames(1);
    }
}

TEST_F(RectTransformTest, ScaleScalesTheSubtreeAroundTheCentre) {
    engine::SceneObject& parent = Rect(*canvasObject, "Parent", {100, 0}, {400, 200});
    parent.SetLocalScale(2);
    // The parent's scale applies to the child's offset as well as its size: 100 + 2 * 10 = 120,
    // and 50 * 2 = 100.
    engine::SceneObject& child = Rect(parent, "Child", {10, 0}, {50, 50});
    engine::UiNode node = *engine::UiTree::NodeOf(child, engine::Viewport::Fit(540, 960));
    EXPECT_FLOAT_EQ(node.centre.x, 120);
    EXPECT_FLOAT_EQ(node.Size().x, 100);
}

TEST_F(RectTransformTest, AnUnknownAnchorIsAnErrorNamingTheField) {
    try {
        Resolve(R"({"anchor": "middle"})");
        FAIL() << "no error";
    } catch (const engine::SceneError& e) {
        // The message has to name the field and also mention an accepted value, here "stretch".
        EXPECT_NE(std::string(e.what()).find("'anchor'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("stretch"), std::string::npos) << e.what();
    }
}

TEST_F(RectTransformTest, AnObjectWithoutARectangleFillsItsParent) {
    engine::SceneObject& parent = Rect(*canvasObject, "Parent", {0, 100}, {400, 200});
    engine::SceneObject* plain = parent.CreateChild("Plain");
    engine::UiNode node = *engine::UiTree::NodeOf(*plain, engine::Viewport::Fit(540, 960));
    EXPECT_EQ(node.centre, (Vec2{0, 100}));
    EXPECT_EQ(node.Size(), (Vec2{400, 200}));
}

} // namespace
