// Feeds arbitrary bytes to the scene reader, as a scene file and, when they
// are a JSON object, as a template copied under an object. Behaviours of one
// registered type read fields of every kind the reader offers. Only
// SceneError is documented; anything else escapes and libFuzzer reports
// it, as it does a crash, a stack overflow or a broken invariant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour_types.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class Probe final : public engine::SceneBehaviour {
public:
    void ReadFields(engine::FieldReader& fields) override {
        fields.Read("i", m_int);
        fields.Read("f", m_float);
        fields.Read("d", m_double);
        fields.Read("b", m_bool);
        fields.Read("s", m_string);
        fields.Read("names", m_names);
        fields.Read("values", m_values);
        fields.Read("target", m_target);
        fields.Read("probe", m_probe);
        fields.ReadStruct("nested", [this](engine::FieldReader& members) {
            members.Read("s", m_string);
            members.Read("target", m_target);
        });
    }

private:
    int m_int = 0;
    float m_float = 0;
    double m_double = 0;
    bool m_bool = false;
    std::string m_string;
    std::vector<std::string> m_names;
    std::vector<float> m_values;
    engine::ObjectRef<engine::SceneObject> m_target;
    engine::ObjectRef<Probe> m_probe;
};

// Every object of a built tree is within the depth limit and has a path.
void CheckTree(const engine::SceneObject& root) {
    std::vector<std::pair<const engine::SceneObject*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        auto [object, depth] = pending.back();
        pending.pop_back();
        Require(depth < engine::SceneLoader::MaxDepth);
        Require(!object->Path().empty());
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            pending.emplace_back(object->Child(i), depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::EngineLog::SetConsoleEnabled(false);
    engine::BehaviourTypes::Register<Probe>("Probe");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Runtime runtime;
    engine::SceneManager& scenes = runtime.GetScenes();
    try {
        engine::Scene& scene =
            engine::SceneLoader::LoadText(scenes, text, "Fuzz", "fuzz.json", engine::SceneLoadMode::Additive);
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            CheckTree(*scene.RootObject(i));
        }
    } catch (const engine::SceneError&) {
        Require(scenes.Scenes().empty());
    }

    const nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
    if (entry.is_object()) {
        engine::SceneObject& parent = *scenes.CreateObject("Parent");
        try {
            CheckTree(engine::SceneLoader::Instantiate(entry, parent, "fuzz-template.json"));
            Require(parent.ChildCount() == 1);
        } catch (const engine::SceneError&) {
            Require(parent.ChildCount() == 0);
        }
    }
    runtime.RunFrame();
    return 0;
}
