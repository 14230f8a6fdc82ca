/*
 * Reads a canvas's sorting order and, on waking, requests the UiSystem service, ignoring the
 * result.
 */
#include "engine/ui/canvas.h"

#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::ReadFields(FieldReader& fields) {
    fields.Read("sortingOrder", m_sortingOrder);
}

void Canvas::Wake() {
    GetRuntime().GetService<UiSystem>();
}

} // namespace engine
