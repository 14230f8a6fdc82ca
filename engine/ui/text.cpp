/*
 * Turns a text's settings, given in reference units, into a pixel style and passes it to the
 * renderer. Draw works out the pixels per unit from the viewport and the node, and StyleAt
 * converts the sizes with it. StyleAt needs no drawing context, so a style can be had for a given
 * scale without drawing.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/field_reader.h"
#include "engine/render/renderer.h"
#include "engine/render/field_values.h"

namespace engine {
namespace {

// Rounds to the nearest pixel, so a small size can come out as 0; each caller deals with that in
// its own way.
int Pixels(float units, float pixelsPerUnit) {
    return static_cast<int>(std::lround(units * pixelsPerUnit));
}

} // namespace

void Text::ReadFields(FieldReader& fields) {
    ReadGraphicFields(fields);
    fields.Read("text", m_text);
    fields.Read("fontSize", m_fontSize);
    fields.Read("minFontSize", m_minFontSize);
    ReadChoice<TextAlign>(fields, "align",
                          {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}},
                          m_align);
    ReadChoice<TextVerticalAlign>(
        fields, "valign",
        {{"top", TextVerticalAlign::Top}, {"middle", TextVerticalAlign::Middle}, {"bottom", TextVerticalAlign::Bottom}},
        m_valign);
    fields.Read("wrap", m_wrap);
    fields.Read("outline", m_outline);
    ReadColor(fields, "outlineColor", m_outlineColor);
    ReadVec2(fields, "shadow", m_shadow);
    ReadColor(fields, "shadowColor", m_shadowColor);
    fields.Read("lineSpacing", m_lineSpacing);
    fields.Read("bold", m_bold);
    fields.Read("richText", m_richText);
}

TextStyle Text::StyleAt(float pixelsPerUnit, float rectWidthPixels) const {
    const Color c = DrawColor();
    TextStyle style;
    style.pixelSize = Pixels(m_fontSize, pixelsPerUnit);
    // Since 0 means no shrinking, a minimum that is set but rounds to 0 is held at 1; otherwise a
    // small window would switch shrinking off.
    style.minPixelSize = m_minFontSize > 0 ? std::max(1, Pixels(m_minFontSize, pixelsPerUnit)) : 0;
    // Alpha stays 1 here because Draw passes the colour's alpha, multiplied by the node's, to
    // DrawText as a separate argument.
    style.color = {c.r, c.g, c.b, 1};
    style.align = m_align;
    // Rounded down so that the wrap width does not exceed the rectangle: 200.7 pixels wrap at 200.
    style.wrapWidth = m_wrap ? static_cast<int>(std::floor(rectWidthPixels)) : 0;
    // A thin outline is kept at 1 pixel: a width of 2 at 0.2 pixels per unit rounds to 0 and
    // becomes 1.
    style.outline = m_outline > 0 ? std::max(1, Pixels(m_outline, pixelsPerUnit)) : 0;
    style.outlineColor = m_outlineColor;
    if (m_shadow.x != 0 || m_shadow.y != 0) {
        // At least a pixel, or a small shadow vanishes on a small window.
        auto offset = [pixelsPerUnit](float units) {
            int px = Pixels(units, pixelsPerUnit);
            // Keeps the direction as well: at 0.2 pixels per unit, 2 units become 1 pixel and -2
            // become -1.
            return px == 0 && units != 0 ? (units > 0 ? 1 : -1) : px;
        };
        style.shadowX = offset(m_shadow.x);
        // The field has Y up, so its sign is turned for the style: a shadow of [2, -3] at one
        // pixel per unit gives 2 and 3.
        style.shadowY = offset(-m_shadow.y);
    }
    style.shadowColor = m_shadowColor;
    style.lineSpacing = m_lineSpacing;
    style.weight = m_bold ? FontWeight::Bold : FontWeight::Regular;
    style.rich = m_richText ? RichText::On : RichText::Off;
    return style;
}

void Text::Draw(const UiDrawContext& context, const UiNode& node) {
    const float alpha = DrawColor().a * node.alpha;
    if (alpha <= 0 || m_text.empty()) {
        return;
    }
    const RectF rect = node.ScreenRect(context.viewport);
    const TextStyle style = StyleAt(context.viewport.Scale() * node.scale, rect.w);
    // A font size that rounds to nothing is skipped, not raised to a pixel as the outline and
    // shadow are.
    if (style.pixelSize < 1) {
        return;
    }
    context.renderer.DrawText(m_text, style, rect, m_valign, alpha);
}

} // namespace engine
