#pragma once

#include <string>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/text_layout.h"
#include "engine/render/viewport.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace testsupport {

// One line of a text as the screen shows it: its characters and its box in
// screen pixels.
struct DrawnLine {
    std::string text;
    engine::RectF box;
};

// The lines of the object's Text laid out as they are drawn now (its
// rectangle, scale and style on that viewport); none when the object is not
// shown or has no text.
inline std::vector<DrawnLine> DrawnLines(engine::FontLibrary& fonts, engine::SceneObject& object,
                                         const engine::Viewport& viewport) {
    std::vector<DrawnLine> lines;
    const engine::Text* text = object.GetBehaviour<engine::Text>();
    const std::optional<engine::UiNode> node = engine::UiTree::NodeOf(object, viewport);
    if (text == nullptr || !node) {
        return lines;
    }
    const engine::RectF rect = node->ScreenRect(viewport);
    const engine::TextStyle style = text->StyleAt(viewport.Scale() * node->scale, rect.w);
    const engine::TextBlock block = engine::LayOutText(fonts, text->GetText(), style);
    const engine::Vec2 origin = engine::TextBlockOrigin(
        style.align, text->VerticalAlign(), rect, static_cast<float>(block.width), static_cast<float>(block.height));
    for (const engine::TextLineBox& line : block.lines) {
        lines.push_back({line.text,
                         {origin.x + static_cast<float>(line.x), origin.y + static_cast<float>(line.y),
                          static_cast<float>(line.width), static_cast<float>(line.height)}});
    }
    return lines;
}

// The visible characters of a line (spaces not counted).
inline std::size_t VisibleCharacters(const std::string& utf8) {
    std::size_t count = 0;
    for (char32_t c : engine::DecodeUtf8(utf8)) {
        count += c == U' ' || c == U'\t' || c == 0x3000 ? 0 : 1;
    }
    return count;
}

} // namespace testsupport
