#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

// A sprite, or a plain colour, filling its rectangle. The sprite's colours
// are multiplied by the colour (the tint). A nine-slice border keeps a
// panel's corners whole at any size; without a sprite, a corner radius
// rounds the colour's rectangle. A raycast target by default.
//
// Fields: "sprite": asset address, or "file": a sprite file (relative to
// the asset folder); "color"; "raycastTarget"; "slice": [l, t, r, b] in
// sprite pixels; "preserveAspect": bool; "cornerRadius": reference units.
class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    // Loads through the runtime's sprite library; logs an error naming the
    // address and this object, and keeps the plain colour, if there is none.
    void SetSpriteAddress(const std::string& address);

    const std::array<float, 4>& Slice() const { return m_slice; }
    void SetSlice(const std::array<float, 4>& slice) { m_slice = slice; }
    float CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius) { m_cornerRadius = radius; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    void Draw(const UiDrawContext& context, const UiNode& node) override;
    void ReadFields(FieldReader& fields) override;

protected:
    void Wake() override;

private:
    std::shared_ptr<Sprite> m_sprite;
    std::string m_address;
    std::string m_file;
    std::array<float, 4> m_slice{};
    float m_cornerRadius = 0;
    bool m_preserveAspect = false;
};

} // namespace engine
