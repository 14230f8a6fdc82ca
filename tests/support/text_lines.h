#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/text_layout.h"
#include "engine/render/viewport.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "tests/support/rects.h"

namespace testsupport {

// One line of a text as the screen shows it: its characters and its box in
// screen pixels.
struct DrawnLine {
    std::string text;
    engine::RectF box;
    bool wrapped = false; // begun by a wrap, not by a '\n'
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
    const engine::TextStyle style =
        engine::FitTextStyle(fonts, text->GetText(), text->StyleAt(viewport.Scale() * node->scale, rect.w), rect.h);
    const engine::TextBlock block = engine::LayOutText(fonts, text->GetText(), style);
    const engine::Vec2 origin = engine::TextBlockOrigin(
        style.align, text->VerticalAlign(), rect, static_cast<float>(block.width), static_cast<float>(block.height));
    for (const engine::TextLineBox& line : block.lines) {
        lines.push_back({line.text,
                         {origin.x + static_cast<float>(line.x), origin.y + static_cast<float>(line.y),
                          static_cast<float>(line.width), static_cast<float>(line.height)},
                         line.wrapped});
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

// The shown texts under `root` that do not look finished on that viewport:
// a line that leaves its text's rectangle (cut or overflowing), or a
// character that wrapped onto a line of its own. One description each, naming
// the object and the line. Texts clipped away (a scrolled list) are skipped.
inline std::vector<std::string> TextsThatDoNotFit(engine::FontLibrary& fonts, engine::SceneObject& root,
                                                  const engine::Viewport& viewport) {
    std::vector<std::string> faults;
    std::vector<engine::SceneObject*> pending{&root};
    while (!pending.empty()) {
        engine::SceneObject* object = pending.back();
        pending.pop_back();
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            pending.push_back(object->Child(i));
        }
        const std::optional<engine::UiNode> node = engine::UiTree::NodeOf(*object, viewport);
        if (object->GetBehaviour<engine::Text>() == nullptr || !node) {
            continue;
        }
        const engine::RectF rect = node->ScreenRect(viewport);
        if (node->clipped && !Inside(rect, node->clip)) {
            continue;
        }
        const std::vector<DrawnLine> lines = DrawnLines(fonts, *object, viewport);
        for (const DrawnLine& line : lines) {
            if (!line.text.empty() && !Inside(line.box, rect)) {
                faults.push_back(object->Path() + ": \"" + line.text + "\" leaves its rectangle");
            }
            if (line.wrapped && VisibleCharacters(line.text) == 1) {
                faults.push_back(object->Path() + ": \"" + line.text + "\" stands alone on its line");
            }
        }
    }
    return faults;
}

// TextsThatDoNotFit over every canvas of the scenes, on phones of three
// sizes (the font's pixel size, and so the wrapping, differs with each).
inline std::vector<std::string> ShownTextsThatDoNotFit(engine::FontLibrary& fonts, const engine::SceneManager& scenes) {
    std::vector<std::string> faults;
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 1920}}) {
        const engine::Viewport phone = engine::Viewport::Fit(width, height);
        for (engine::Canvas* canvas : engine::UiTree::Canvases(scenes)) {
            for (const std::string& fault : TextsThatDoNotFit(fonts, canvas->GetObject(), phone)) {
                faults.push_back(std::to_string(width) + "x" + std::to_string(height) + ": " + fault);
            }
        }
    }
    return faults;
}

} // namespace testsupport
