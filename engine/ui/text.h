#pragma once

#include <string>

#include "engine/render/font_library.h"
#include "engine/render/text_rasterizer.h"
#include "engine/ui/graphic.h"

namespace engine {

// A text in its rectangle: UTF-8, '\n' breaks lines, long lines wrap at the
// rectangle's width by character (Chinese needs no spaces), aligned inside
// the rectangle. Rich-text colour tags (`<color=green>…</color>`, `#RRGGBB`,
// `#RRGGBBAA`) colour runs. An outline and a drop shadow keep it readable
// over paintings. Sizes are reference units, so text scales with the canvas.
// Text is not a raycast target by default: labels never swallow taps.
//
// Fields: "text"; "fontSize"; "color"; "align": "left" | "center" | "right";
// "valign": "top" | "middle" | "bottom"; "wrap": bool; "minFontSize": the
// size a text too long for its rectangle's height may shrink to (0: never
// shrinks; for texts from outside, such as error details); "outline": width;
// "outlineColor"; "shadow": [dx, dy] (Y up); "shadowColor"; "lineSpacing";
// "bold": bool; "richText": bool; "raycastTarget".
class Text final : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    TextAlign Align() const { return m_align; }
    void SetAlign(TextAlign align) { m_align = align; }
    TextVerticalAlign VerticalAlign() const { return m_valign; }
    void SetVerticalAlign(TextVerticalAlign align) { m_valign = align; }
    float Outline() const { return m_outline; }
    void SetOutline(float width, Color color) {
        m_outline = width;
        m_outlineColor = color;
    }
    Vec2 Shadow() const { return m_shadow; }
    void SetShadow(Vec2 offset, Color color) {
        m_shadow = offset;
        m_shadowColor = color;
    }

    // The style the text is drawn with at that many screen pixels per unit.
    TextStyle StyleAt(float pixelsPerUnit, float rectWidthPixels) const;

    void Draw(const UiDrawContext& context, const UiNode& node) override;
    void ReadFields(FieldReader& fields) override;

private:
    std::string m_text;
    float m_fontSize = 36;
    float m_minFontSize = 0; // 0: never shrinks
    TextAlign m_align = TextAlign::Center;
    TextVerticalAlign m_valign = TextVerticalAlign::Middle;
    bool m_wrap = true;
    float m_outline = 0;
    Color m_outlineColor{0.08f, 0.06f, 0.04f, 0.9f};
    Vec2 m_shadow;
    Color m_shadowColor{0, 0, 0, 0.55f};
    float m_lineSpacing = 1;
    bool m_bold = false;
    bool m_richText = true;
};

} // namespace engine
