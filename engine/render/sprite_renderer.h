#pragma once

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/scene_behaviour.h"

namespace engine {

class Camera;
class Renderer;
class Sprite;
class Viewport;

// A sprite in the world (battle figures, effects), centred on its object,
// drawn under the UI through the camera. Lower sorting orders draw first;
// ties in creation order. Size is in world units; zero takes the sprite's
// natural size. The object's scale and rotation apply.
//
// Fields: "sprite" (address) or "file"; "color"; "size": [w, h];
// "sortingOrder"; "flipX": bool.
class SpriteRenderer final : public SceneBehaviour {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }

    void Draw(Renderer& renderer, const Camera& camera, const Viewport& viewport) const;
    void ReadFields(FieldReader& fields) override;

protected:
    void Wake() override;

private:
    std::shared_ptr<Sprite> m_sprite;
    std::string m_address;
    std::string m_file;
    Color m_color;
    Vec2 m_size;
    int m_sortingOrder = 0;
    bool m_flipX = false;
};

} // namespace engine
