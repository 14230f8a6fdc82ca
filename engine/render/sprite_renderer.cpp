/*
 * Puts one sprite on screen for a scene object. ReadFields stores the names, Wake turns them into
 * a sprite through the SpriteLibrary, and Draw computes the screen rectangle and rotation anew on
 * each call.
 */
#include "engine/render/sprite_renderer.h"

#include <exception>

#include "engine/field_reader.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/render/field_values.h"

namespace engine {

void SpriteRenderer::ReadFields(FieldReader& fields) {
    fields.Read("sprite", m_address);
    fields.Read("file", m_file);
    ReadColor(fields, "color", m_color);
    ReadVec2(fields, "size", m_size);
    fields.Read("sortingOrder", m_sortingOrder);
    fields.Read("flipX", m_flipX);
}

void SpriteRenderer::Wake() {
    // A sprite given through SetSprite before waking wins over the fields.
    if (m_sprite || (m_address.empty() && m_file.empty())) {
        return;
    }
    SpriteLibrary& library = GetRuntime().GetService<SpriteLibrary>();
    try {
        m_sprite = !m_address.empty() ? library.Load(m_address) : library.LoadFile(m_file);
    } catch (const std::exception& e) {
        // A failed load is only logged; the sprite stays null and Draw skips it.
        EngineLog::Error("sprite renderer '" + GetObject().Path() + "': " + e.what());
    }
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera, const Viewport& viewport) const {
    if (!m_sprite || m_color.a <= 0) {
        return;
    }
    const SceneObject& object = GetObject();
    // Both sides must be positive: a size of 100 by 0 takes the natural size for both.
    const Vec2 size = m_size.x > 0 && m_size.y > 0
                          ? m_size
                          : Vec2{static_cast<float>(m_sprite->Width()), static_cast<float>(m_sprite->Height())};
    // Pixels per world unit: scale 2, zoom 1.5 and object scale 1 give 3, so a 10 by 20 sprite
    // covers 30 by 60 pixels.
    const float pixels = viewport.Scale() * camera.Zoom() * object.WorldScale();
    const Vec2 centre = camera.WorldToScreen(object.WorldPosition(), viewport);
    const RectF dst{centre.x - size.x * pixels / 2, centre.y - size.y * pixels / 2, size.x * pixels, size.y * pixels};
    SpriteDraw how;
    how.tint = m_color;
    float rotation = 0;
    // Local rotations add up along the parents: 10 under a parent at 20 draws at 30.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        rotation += o->GetTransform().localRotation;
    }
    how.rotation = rotation;
    how.flip = m_flipX ? FlipX::Yes : FlipX::No;
    renderer.DrawSprite(m_sprite, dst, how);
}

} // namespace engine
