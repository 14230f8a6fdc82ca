/*
 * Gives a scene object a shape to press on: Contains tests a world point against it, ReadFields
 * loads it, and Wake brings in the WorldPointer service.
 */
#include "engine/input/collider.h"

#include <cmath>

#include "engine/field_reader.h"
#include "engine/input/world_pointer.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {

bool Collider2D::Contains(Vec2 world) const {
    const SceneObject& object = GetObject();
    const float scale = object.WorldScale();
    const Vec2 centre = object.WorldPosition() + offset * scale;
    const Vec2 d = world - centre;
    if (radius > 0) {
        return d.Length() <= radius * scale;
    }
    // Size is the full width and height: 100 at scale 2 reaches 100 either side of the centre,
    // edges included.
    return std::fabs(d.x) <= size.x * scale / 2 && std::fabs(d.y) <= size.y * scale / 2;
}

void Collider2D::Wake() {
    GetRuntime().GetService<WorldPointer>();
}

void Collider2D::ReadFields(FieldReader& fields) {
    fields.Read("radius", radius);
    std::vector<float> values;
    fields.Read("size", values);
    // An absent field leaves the list empty and keeps the default.
    if (values.size() == 2) {
        size = {values[0], values[1]};
    } else if (!values.empty()) {
        fields.Fail("size", "must be [width, height]");
    }
    values.clear();
    fields.Read("offset", values);
    if (values.size() == 2) {
        offset = {values[0], values[1]};
    } else if (!values.empty()) {
        fields.Fail("offset", "must be [x, y]");
    }
}

} // namespace engine
