#pragma once

#include <string>
#include <string_view>

#include "engine/field_reader.h"
#include "engine/object.h"
#include "engine/scene_object.h"

// Where a list's rows go and what they are made from, as one field of
// scene data: {"ori": "<path of the row parent>", "template": "<row
// template address>"}. The screens keep the same pair in two fields of
// their own; this is the shape for a screen that wants it as one.
struct ListLayout {
    engine::ObjectRef<engine::SceneObject> ori;
    std::string template_; // "template" in scene data; the word is taken in C++
};

// Reads a ListLayout field; a member other than the two fails the scene.
inline void ReadListLayout(engine::FieldReader& fields, std::string_view name, ListLayout& out) {
    fields.ReadStruct(name, [&out](engine::FieldReader& members) {
        members.Read("ori", out.ori);
        members.Read("template", out.template_);
    });
}
