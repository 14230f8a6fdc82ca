#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/field_reader.h"
#include "engine/scene_manager.h"

namespace engine {

// Builds scenes from JSON:
//   { "objects": [ { "name": "...", "active": true, "position": [x, y],
//       "scale": 1, "rotation": 0,
//       "behaviours": [ { "type": "RegisteredName", "fields": { ... } } ],
//       "children": [ ... ] } ] }
// Behaviour types come only from BehaviourTypes. Every object is created and
// every field set before the first Wake; a scene that fails to build is
// discarded whole and nothing of it wakes. Errors are SceneError naming the
// source (file) and the position or the object, type and field at fault.
class SceneLoader {
public:
    // Objects deeper than this are refused when loading, so that no walk of
    // a loaded tree runs out of stack; the scenes and pages have about ten.
    static constexpr std::size_t MaxDepth = 128;
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;

    static Scene& LoadFile(SceneManager& scenes, const std::filesystem::path& file, SceneLoadMode mode);
    static Scene& LoadText(SceneManager& scenes, std::string_view text, std::string sceneName,
                           const std::string& source, SceneLoadMode mode);
    static Scene& Load(SceneManager& scenes, const nlohmann::json& document, std::string sceneName,
                       const std::string& source, SceneLoadMode mode);
    // Builds one object entry (the same shape as a scene's objects, a page
    // template for instance) under `parent`, keeping the entry's local
    // placement, and wakes it if its parent is active. On failure nothing
    // of it remains.
    static SceneObject& Instantiate(const nlohmann::json& entry, SceneObject& parent, const std::string& source);
};

} // namespace engine
