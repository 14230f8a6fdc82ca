/*
 * Checks that behaviour fields in scene JSON reach the widgets, and that bad ones raise a
 * SceneError saying where the problem is. Build wraps a behaviours array in an object entry and
 * instantiates it under the canvas; ErrorOf runs the same path and turns the exception into its
 * message.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/field_reader.h"
#include "engine/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class WidgetFieldsTest : public uitest::UiTest {
protected:
    engine::SceneObject& Build(const std::string& behaviours) {
        const std::string entry = R"({"name": "W", "behaviours": )" + behaviours + "}";
        // The last argument names the source of the JSON; the error test expects to find it in
        // each message.
        return engine::SceneLoader::Instantiate(nlohmann::json::parse(entry), *canvasObject, "widget.json");
    }
    std::string ErrorOf(const std::string& behaviours) {
        try {
            Build(behaviours);
        } catch (const engine::SceneError& e) {
            return e.what();
        }
        // An empty string means the build succeeded. The searches in the error test then find
        // nothing and fail, so a bad field that is accepted does not go unnoticed.
        return "";
    }
};

TEST_F(WidgetFieldsTest, FieldsSetTheWidgets) {
    engine::SceneObject& w = Build(R"([
        {"type": "RectTransform", "fields": {"size": [300, 80]}},
        {"type": "Image", "fields": {"color": "#FF000080", "raycastTarget": false, "slice": [1, 2, 3, 4]}},
        {"type": "Text", "fields": {"text": "突破", "fontSize": 48, "color": [0, 1, 0], "align": "left", "valign": "top",
                                    "outline": 2, "outlineColor": "black", "shadow": [0, -3]}},
        {"type": "Button", "fields": {"interactable": false, "pressedColor": [0.5, 0.5, 0.5, 1]}},
        {"type": "Slider", "fields": {"minValue": 10, "maxValue": 20, "value": 99}}])");
    auto* image = w.GetBehaviour<engine::Image>();
    // The last two hex digits are alpha: 80 is 128, hence 128 / 255. The text colour below gives
    // three channels only, and its alpha becomes 1.
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 128.0f / 255}));
    EXPECT_FALSE(image->IsRaycastTarget());
    EXPECT_EQ(image->Slice(), (std::array<float, 4>{1, 2, 3, 4}));
    auto* text = w.GetBehaviour<engine::Text>();
    EXPECT_EQ(text->GetText(), "突破");
    EXPECT_FLOAT_EQ(text->FontSize(), 48);
    EXPECT_EQ(text->GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(text->Align(), engine::TextAlign::Left);
    EXPECT_EQ(text->Shadow(), (engine::Vec2{0, -3}));
    EXPECT_FALSE(w.GetBehaviour<engine::Button>()->IsInteractable());
    // The field value 99 lies outside 10..20 and is clamped just as in SetValue.
    EXPECT_FLOAT_EQ(w.GetBehaviour<engine::Slider>()->Value(), 20);
}

TEST_F(WidgetFieldsTest, BadFieldsAreErrorsNamingTheField) {
    // The cases cover wrong lengths, a wrong type, an unknown enum name and an unknown field.
    // "fontsize" fails because field names are case-sensitive; the accepted spelling is fontSize.
    // For a reference that cannot be resolved, the message must quote the missing target,
    // 'Nowhere', and not just the field.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"type": "Image", "fields": {"color": "#12"}}])", "'color'"},
        {R"([{"type": "Image", "fields": {"color": [1, 0]}}])", "'color'"},
        {R"([{"type": "Image", "fields": {"slice": [1, 2, 3]}}])", "'slice'"},
        {R"([{"type": "Text", "fields": {"align": "middle"}}])", "'align'"},
        {R"([{"type": "Text", "fields": {"fontsize": 3}}])", "'fontsize'"},
        {R"([{"type": "RectTransform", "fields": {"size": "big"}}])", "'size'"},
        {R"([{"type": "Button", "fields": {"targetGraphic": "Nowhere"}}])", "'Nowhere'"},
    };
    for (const auto& [behaviours, expected] : cases) {
        SCOPED_TRACE(behaviours);
        const std::string error = ErrorOf(behaviours);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_NE(error.find("widget.json"), std::string::npos) << error;
    }
}

} // namespace
