/*
 * Builds scenes and object templates from JSON. LoadFile reads the text, LoadText parses it and
 * Load builds from the parsed document; Load and Instantiate share Builder, which creates objects
 * depth first and fills in their behaviours' fields. References between objects are resolved only
 * after the whole tree exists, and behaviours are woken last, once the scene's building flag is
 * restored. A failure anywhere throws, and what was built up to then is removed first.
 */
#include "engine/scene_loader.h"

#include "engine/behaviour_types.h"
#include "engine/file_text.h"

namespace engine {
namespace {

// State of one build. `source` is a reference, so the caller's string must outlive the builder.
// `resolvers` gathers the lookups that fields ask for, to be run after the build, since a field
// may name an object that comes later in the file.
struct Builder {
    const std::string& source;
    std::vector<FieldReader::Resolver> resolvers;

    // Never returns, so the code after a failed check can rely on what was checked.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw SceneError("scene '" + source + "', " + where + ": " + problem);
    }

    // `depth` counts the levels above this entry in the file.
    void BuildObject(const nlohmann::json& entry, Scene& scene, SceneObject* parent, const std::string& at,
                     std::size_t depth) {
        // Roots have depth 0, so exactly MaxDepth levels are accepted. The test also bounds the
        // recursion, whatever the input holds.
        if (depth >= SceneLoader::MaxDepth) {
            Fail(at, "objects are nested deeper than " + std::to_string(SceneLoader::MaxDepth) + " levels");
        }
        if (!entry.is_object()) {
            Fail(at, "an object entry must be a JSON object");
        }
        // The name is read ahead of the other keys because the object must exist before anything
        // can be set on it, and later messages quote its path.
        auto nameIt = entry.find("name");
        if (nameIt == entry.end() || !nameIt->is_string()) {
            Fail(at, "an object needs a string \"name\"");
        }
        std::string name = nameIt->get<std::string>();
        SceneObject* object = parent != nullptr ? parent->CreateChild(name) : scene.CreateObject(name);
        std::string path = object->Path();
        std::string where = "object '" + path + "'";

        for (const auto& [key, value] : entry.items()) {
            // These keys have their own handling. The JSON library walks keys in sorted order, so
            // "behaviours" would otherwise come before "position"; the passes below start once the
            // object's own settings are in place.
            if (key == "name" || key == "behaviours" || key == "children") {
                continue;
            }
            if (key == "active") {
                if (!value.is_boolean()) {
                    Fail(where, "\"active\" must be true or false");
                }
                object->SetActive(value.get<bool>());
            } else if (key == "position") {
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                    Fail(where, "\"position\" must be [x, y]");
                }
                object->SetLocalPosition({value[0].get<float>(), value[1].get<float>()});
            } else if (key == "scale") {
                if (!value.is_number()) {
                    Fail(where, "\"scale\" must be a number");
                }
                object->SetLocalScale(value.get<float>());
            } else if (key == "rotation") {
                if (!value.is_number()) {
                    Fail(where, "\"rotation\" must be a number");
                }
                object->SetLocalRotation(value.get<float>());
            } else {
                Fail(where, "unknown key \"" + key + "\"");
            }
        }

        if (auto it = entry.find("behaviours"); it != entry.end()) {
            if (!it->is_array()) {
                Fail(where, "\"behaviours\" must be a list");
            }
            for (const auto& b : *it) {
                // For an entry that is not an object this is just end(); the first test below
                // rejects it before the iterator is read.
                auto typeIt = b.is_object() ? b.find("type") : b.end();
                if (!b.is_object() || typeIt == b.end() || !typeIt->is_string()) {
                    Fail(where, "a behaviour entry needs a string \"type\"");
                }
                std::string type = typeIt->get<std::string>();
                for (const auto& [key, value] : b.items()) {
                    if (key != "type" && key != "fields") {
                        Fail(where, "behaviour '" + type + "' has unknown key \"" + key + "\"");
                    }
                }
                std::unique_ptr<SceneBehaviour> behaviour = BehaviourTypes::Table().Create(type);
                if (!behaviour) {
                    Fail(where, "unknown behaviour type '" + type + "'");
                }
                SceneBehaviour* raw = object->AddBehaviour(std::move(behaviour), type);
                // A lasting empty object that `fields` can refer to, so a behaviour without
                // "fields" goes through the same reading and checks as one with them.
                static const nlohmann::json noFields = nlohmann::json::object();
                auto fieldsIt = b.find("fields");
                const nlohmann::json& fields = fieldsIt != b.end() ? *fieldsIt : noFields;
                if (!fields.is_object()) {
                    Fail(where, "behaviour '" + type + "' \"fields\" must be an object");
                }
                FieldReader reader(fields, "scene '" + source + "', " + where + ", behaviour '" + type + "'",
                                   resolvers);
                raw->ReadFields(reader);
                reader.Finish();
            }
        }

        if (auto it = entry.find("children"); it != entry.end()) {
            if (!it->is_array()) {
                Fail(where, "\"children\" must be a list");
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                // The child is named by its index, as in "object 'UIRoot' child 2", until its own
                // name has been read.
                BuildObject((*it)[i], scene, object, where + " child " + std::to_string(i), depth + 1);
            }
        }
    }
};

} // namespace

// The file name without its extension becomes the scene's name ("levels/intro.json" gives
// "intro"), while the full path is used in messages. Files over MaxFileBytes are refused by the
// read.
Scene& SceneLoader::LoadFile(SceneManager& scenes, const std::filesystem::path& file, SceneLoadMode mode) {
    std::string problem;
    std::optional<std::string> text = ReadFileText(file, MaxFileBytes, problem);
    if (!text) {
        throw SceneError("scene '" + file.string() + "': " + problem);
    }
    return LoadText(scenes, *text, file.stem().string(), file.string(), mode);
}

Scene& SceneLoader::LoadText(SceneManager& scenes, std::string_view text, std::string sceneName,
                             const std::string& source, SceneLoadMode mode) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // The reader's message carries the line, column and byte position.
        throw SceneError("scene '" + source + "': " + e.what());
    }
    return Load(scenes, document, std::move(sceneName), source, mode);
}

Scene& SceneLoader::Load(SceneManager& scenes, const nlohmann::json& document, std::string sceneName,
                         const std::string& source, SceneLoadMode mode) {
    Builder builder{source, {}};
    // The outer shape is checked before a scene is created, so these failures leave the scene
    // manager untouched.
    if (!document.is_object()) {
        builder.Fail("root", "a scene must be a JSON object");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            builder.Fail("root", "unknown key \"" + key + "\"");
        }
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        builder.Fail("root", "\"objects\" must be a list");
    }

    // Additive whatever `mode` says: the loaded scenes must stay until the new one is known to be
    // good. Single mode is applied further down, after the build.
    Scene& scene = scenes.CreateScene(std::move(sceneName), SceneLoadMode::Additive);
    scene.m_building = true;
    try {
        for (std::size_t i = 0; i < objects->size(); ++i) {
            builder.BuildObject((*objects)[i], scene, nullptr, "object " + std::to_string(i), 0);
        }
        // Paths are looked up from the scene's roots, so a field can refer to any object in the
        // scene and not just to those near its own.
        FieldReader::PathLookup find = [&scene](const std::string& path) { return scene.Find(path); };
        for (auto& resolve : builder.resolvers) {
            resolve(find);
        }
    } catch (...) {
        // Nothing of a broken scene wakes: drop it before anything runs.
        scenes.Discard(scene);
        throw;
    }
    if (mode == SceneLoadMode::Single) {
        for (Scene* other : scenes.Scenes()) {
            if (other != &scene) {
                // Only a mark; the scenes themselves are not freed here. It is set before the new
                // scene wakes, so its Wake hooks already see the others as leaving.
                other->m_unloadMarked = true;
            }
        }
    }
    // Cleared before waking, so that behaviours added by a Wake hook are no longer treated as part
    // of the build.
    scene.m_building = false;
    // Index loop with the size read each round: a Wake hook may create root objects, and growing
    // m_roots would invalidate iterators.
    for (std::size_t i = 0; i < scene.m_roots.size(); ++i) {
        scenes.WakeSubtree(*scene.m_roots[i]);
    }
    return scene;
}

SceneObject& SceneLoader::Instantiate(const nlohmann::json& entry, SceneObject& parent, const std::string& source) {
    Builder builder{source, {}};
    Scene& scene = parent.GetScene();
    // The index the new child will take, and on failure the way to tell whether it was created at
    // all.
    const std::size_t before = parent.ChildCount();
    // Restored afterwards instead of cleared: if the scene was already being built, the outer
    // build still needs the flag.
    const bool wasBuilding = scene.m_building;
    scene.m_building = true;
    SceneObject* built = nullptr;
    try {
        builder.BuildObject(entry, scene, &parent, "template", 0);
        built = parent.Child(before);
        // Paths of a template are relative to its own root.
        FieldReader::PathLookup find = [built](const std::string& path) {
            // "." is the template's root itself; "Panel/Title" is searched for below it, without
            // the root's own name in front.
            return path == "." ? built : built->Find(path);
        };
        for (auto& resolve : builder.resolvers) {
            resolve(find);
        }
    } catch (...) {
        scene.m_building = wasBuilding;
        // An entry rejected before its object was created, for example one without a name, leaves
        // the count unchanged and nothing to remove.
        if (parent.ChildCount() > before) {
            SceneObject* partial = parent.Child(before);
            // The manager must deal with the subtree while it is still alive; the next statement
            // takes it from its parent and destroys it.
            scene.Manager().FreeSubtree(*partial);
            partial->DetachFromOwner().reset();
        }
        throw;
    }
    scene.m_building = wasBuilding;
    scene.Manager().WakeSubtree(*built);
    return *built;
}

} // namespace engine
