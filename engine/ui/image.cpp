/*
 * Loads an image's sprite and draws it, or a plain rectangle when there is none. ReadFields only
 * records the address or file; Wake does the loading, and SetSpriteAddress can load again later. A
 * load that throws is logged and leaves m_sprite empty, which Draw takes as the plain-colour case.
 */
#include "engine/ui/image.h"

#include <exception>

#include "engine/field_reader.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/render/field_values.h"

namespace engine {

void Image::ReadFields(FieldReader& fields) {
    ReadGraphicFields(fields);
    fields.Read("sprite", m_address);
    fields.Read("file", m_file);
    ReadEdges(fields, "slice", m_slice);
    fields.Read("preserveAspect", m_preserveAspect);
    fields.Read("cornerRadius", m_cornerRadius);
}

void Image::Wake() {
    // A sprite set before waking wins over both fields; below, the file counts only when the
    // address is empty.
    if (m_sprite) {
        return;
    }
    SpriteLibrary& library = GetRuntime().GetService<SpriteLibrary>();
    try {
        if (!m_address.empty()) {
            m_sprite = library.Load(m_address);
        } else if (!m_file.empty()) {
            m_sprite = library.LoadFile(m_file);
        }
    } catch (const std::exception& e) {
        EngineLog::Error("image '" + GetObject().Path() + "': " + e.what());
    }
}

void Image::SetSpriteAddress(const std::string& address) {
    m_address = address;
    try {
        m_sprite = GetRuntime().GetService<SpriteLibrary>().Load(address);
    } catch (const std::exception& e) {
        // Drops the previous sprite, or the image would go on showing it under the new address.
        m_sprite.reset();
        EngineLog::Error("image '" + GetObject().Path() + "': " + e.what());
    }
}

void Image::Draw(const UiDrawContext& context, const UiNode& node) {
    const Color c = DrawColor();
    const float alpha = c.a * node.alpha;
    if (alpha <= 0) {
        return;
    }
    RectF rect = node.ScreenRect(context.viewport);
    const float pixelsPerUnit = context.viewport.Scale() * node.scale;
    if (!m_sprite) {
        if (m_cornerRadius > 0) {
            context.renderer.FillRoundedRect(rect, m_cornerRadius * pixelsPerUnit, {c.r, c.g, c.b, alpha});
        } else {
            context.renderer.FillRect(rect, {c.r, c.g, c.b, alpha});
        }
        return;
    }
    // A sprite without width or height stays out of the division and fills the rectangle as it is.
    if (m_preserveAspect && m_sprite->Width() > 0 && m_sprite->Height() > 0) {
        const float aspect = static_cast<float>(m_sprite->Width()) / static_cast<float>(m_sprite->Height());
        // Taken before the resize, since x and y are worked out again from it to keep the sprite
        // in the middle.
        const Vec2 centre = rect.Centre();
        // Shrinks the side that is too long and never grows one: a 200x100 sprite (aspect 2)
        // becomes 300x150 in a 300x300 rectangle and 200x100 in a 400x100 one.
        if (rect.w / rect.h > aspect) {
            rect.w = rect.h * aspect;
        } else {
            rect.h = rect.w / aspect;
        }
        rect.x = centre.x - rect.w / 2;
        rect.y = centre.y - rect.h / 2;
    }
    SpriteDraw how;
    how.tint = {c.r, c.g, c.b, alpha};
    how.slice = m_slice;
    how.sliceScale = pixelsPerUnit;
    context.renderer.DrawSprite(m_sprite, rect, how);
}

} // namespace engine
