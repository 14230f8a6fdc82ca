#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

// A scene file that cannot be built: the message names the file and, where
// it applies, the position, object, behaviour type or field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the serialized fields of one behaviour from its scene entry. A field
// absent from the file keeps the behaviour's default; a field of the wrong
// kind, or one the behaviour does not read, is an error naming it. Object
// references are paths from the scene root, resolved once the whole scene
// exists.
class FieldReader {
public:
    // Finds an object by path: from the scene root in a scene, from the
    // template's root ("." for the root itself) in a template.
    using PathLookup = std::function<SceneObject*(const std::string&)>;
    using Resolver = std::function<void(const PathLookup&)>;

    FieldReader(const nlohmann::json& fields, std::string context, std::vector<Resolver>& resolvers);

    bool Has(std::string_view name) const;
    void Read(std::string_view name, int& out);
    void Read(std::string_view name, float& out);
    void Read(std::string_view name, double& out);
    void Read(std::string_view name, bool& out);
    void Read(std::string_view name, std::string& out);
    void Read(std::string_view name, std::vector<std::string>& out);
    void Read(std::string_view name, std::vector<float>& out);

    // A reference to an object, or to the first behaviour T on it.
    template <class T> void Read(std::string_view name, ObjectRef<T>& out) {
        const nlohmann::json* value = Take(name);
        if (value == nullptr || value->is_null()) {
            return;
        }
        if (!value->is_string()) {
            Fail(name, "must be an object path (string)");
        }
        std::string path = value->get<std::string>();
        std::string where = Where(name);
        m_resolvers->push_back([&out, path, where](const PathLookup& find) {
            SceneObject* object = find(path);
            if (object == nullptr) {
                throw SceneError(where + ": no object at path '" + path + "'");
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                out.Reset(object);
            } else {
                T* behaviour = object->GetBehaviour<T>();
                if (behaviour == nullptr) {
                    throw SceneError(where + ": object '" + path + "' has no behaviour of the field's type");
                }
                out.Reset(behaviour);
            }
        });
    }

    // A field holding a structure of named fields, read by `read` from a
    // reader over it with the same rules (paths resolve as the behaviour's
    // own, every member must be read); absent or null leaves it as it is.
    template <class ReadMembers> void ReadStruct(std::string_view name, ReadMembers&& read) {
        const nlohmann::json* value = Take(name);
        if (value == nullptr || value->is_null()) {
            return;
        }
        if (!value->is_object()) {
            Fail(name, "must be an object of fields");
        }
        FieldReader members(*value, Where(name), *m_resolvers);
        read(members);
        members.Finish();
    }

    // The raw value, for fields of a shape of the behaviour's own.
    const nlohmann::json* Raw(std::string_view name) { return Take(name); }

    // Fails on any field that nothing read.
    void Finish() const;
    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;
    const std::string& Context() const { return m_context; }

private:
    const nlohmann::json* Take(std::string_view name);
    std::string Where(std::string_view name) const;

    const nlohmann::json* m_fields;
    std::string m_context;
    std::vector<Resolver>* m_resolvers;
    std::set<std::string, std::less<>> m_read;
};

} // namespace engine
