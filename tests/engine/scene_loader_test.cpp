/*
 * Loads scenes and templates from JSON text and checks the objects, fields and references they
 * produce, or the SceneError they end in. Configured is a behaviour with one field of each tested
 * kind, registered under the name that the JSON uses. The fixture's Error helper returns the
 * message of a failed load, and Nested writes deep object trees for the nesting limit. Tests about
 * failure also check that the scene list or the parent is left as it was.
 */
#include "engine/behaviour_types.h"
#include "engine/scene_loader.h"
#include "tests/support/runtime_fixture.h"

using engine::SceneError;
using engine::SceneLoader;
using engine::SceneLoadMode;

namespace {

class Configured : public engine::SceneBehaviour {
public:
    int frameRate = 30;
    float speed = 1;
    std::string title = "default";
    std::vector<std::string> names;
    engine::ObjectRef<engine::SceneObject> target;
    // Set in Wake and read by the tests afterwards. It records whether the fields were already
    // filled in at that moment, which could not be told from their later values.
    bool wokeWithFields = false;

    // The names read here are also the ones the loader accepts: a JSON field that is not among
    // them, such as m_Nope, is reported as an error.
    void ReadFields(engine::FieldReader& fields) override {
        fields.Read("m_FrameRate", frameRate);
        fields.Read("m_Speed", speed);
        fields.Read("m_Title", title);
        fields.Read("m_Names", names);
        fields.Read("m_Target", target);
    }

protected:
    // Compares with the defaults, so a scene that sets the frame rate to 30 and has no target
    // would look as if nothing had been read. The tests use 60 for this reason.
    void Wake() override { wokeWithFields = target != nullptr || frameRate != 30; }
};

class SceneLoaderTest : public testsupport::RuntimeTest {
protected:
    // The type has to be registered before any scene names it, and once for the whole suite is
    // enough.
    static void SetUpTestSuite() { engine::BehaviourTypes::Register<Configured>("Configured"); }

    // Returns an empty string when the text loads, so a search for an expected message then fails.
    // Additive mode leaves scenes that are already loaded in place.
    std::string Error(const std::string& text) {
        try {
            SceneLoader::LoadText(Scenes(), text, "Test", "test.json", SceneLoadMode::Additive);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferencesBeforeWaking) {
    // Root refers to UI/Top, which comes later in the text. The reference can be resolved only
    // once all objects exist, and it must be set before Root's behaviour wakes.
    const char* text = R"({"objects": [
        {"name": "Root", "position": [1, 2], "behaviours": [
            {"type": "Configured", "fields": {"m_FrameRate": 60, "m_Speed": 0.5, "m_Title": "标题",
                                              "m_Names": ["A", "B"], "m_Target": "UI/Top"}}]},
        {"name": "UI", "children": [{"name": "Top"}, {"name": "Design", "active": false}]}]})";
    engine::Scene& scene = SceneLoader::LoadText(Scenes(), text, "Test", "test.json", SceneLoadMode::Additive);
    auto* c = scene.Find("Root")->GetBehaviour<Configured>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->frameRate, 60);
    EXPECT_FLOAT_EQ(c->speed, 0.5f);
    EXPECT_EQ(c->title, "标题");
    EXPECT_EQ(c->names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c->target.Get(), scene.Find("UI/Top"));
    EXPECT_TRUE(c->wokeWithFields);
    EXPECT_EQ(scene.Find("Root")->LocalPosition(), (engine::Vec2{1, 2}));
    EXPECT_FALSE(scene.Find("UI/Design")->ActiveSelf());
}

TEST_F(SceneLoaderTest, BadScenesNameWhatIsWrong) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The numbers are chosen at the limits: 3e9 is above the largest 32-bit int, 2147483647, and
    // must be refused, not wrapped, and 1e400 is too large for a double, so the parser itself
    // rejects it. An object without a proper name is reported by its index, as in "object 0".
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",, }]})", "test.json': [json.exception.parse_error.101] parse error at line 1"},
        {R"([])", "a scene must be a JSON object"},
        {R"({"objects": [{"name": "A", "behaviours": [{"type": "Missing"}]}]})", "unknown behaviour type 'Missing'"},
        {R"({"objects": [{"name": "A", "behaviours": [{"type": "Configured", "fields": {"m_Nope": 1}}]}]})",
         "object 'A', behaviour 'Configured' has no field 'm_Nope'"},
        {R"({"objects": [{"name": "A", "behaviours": [{"type": "Configured", "fields": {"m_FrameRate": "x"}}]}]})",
         "field 'm_FrameRate' must be an integer"},
        {R"({"objects": [{"name": "A", "behaviours": [{"type": "Configured", "fields": {"m_FrameRate": 3e9}}]}]})",
         "field 'm_FrameRate' must be an integer"},
        {R"({"objects": [{"name": "A", "behaviours": [{"type": "Configured", "fields": {"m_Target": "B/C"}}]}]})",
         "field 'm_Target': no object at path 'B/C'"},
        {R"({"objects": [{"nam": "A"}]})", "object 0: an object needs a string \"name\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "scale": 1e400}]})", "number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        std::string message = Error(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos) << "got: " << message;
        // Every message has to name the file as well, whether the parser or the loader found the
        // problem.
        EXPECT_NE(message.find("test.json"), std::string::npos) << message;
    }
}

TEST_F(SceneLoaderTest, AFailedSceneLeavesNothingBehind) {
    // The journal is shared by all Probe objects, so entries left by other tests must be cleared
    // first.
    testsupport::Probe::Journal().clear();
    engine::BehaviourTypes::Register<testsupport::Probe>("Probe");
    // Object A is valid and only B has an unknown type. Whatever was made for A has to be taken
    // back when B fails.
    Error(
        R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe"}]}, {"name": "B", "behaviours": [{"type": "X"}]}]})");
    EXPECT_TRUE(Scenes().Scenes().empty());
    EXPECT_EQ(Scenes().BehaviourCount(), 0u);
    // Runs a frame in case a wake was put off and not dropped.
    RunFrames(1);
    EXPECT_TRUE(testsupport::Probe::Journal().empty()) << "nothing of a broken scene wakes";
}

TEST_F(SceneLoaderTest, SingleModeUnloadsTheOthersAtTheEndOfTheFrame) {
    SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "A"}]})", "First", "a.json", SceneLoadMode::Single);
    SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "B"}]})", "Second", "b.json", SceneLoadMode::Single);
    // The first scene is removed only when a frame ends, so the count of one holds after this call
    // and not right after the second load.
    RunFrames(1);
    ASSERT_EQ(Scenes().Scenes().size(), 1u);
    EXPECT_EQ(Scenes().Scenes()[0]->Name(), "Second");
}

// One object per level, each the only child of the one above.
std::string Nested(std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) {
        text += R"({"name": "N", "position": [1, 0], "children": [)";
    }
    // Cuts the children key off the innermost object, which has no children. The loop after it
    // closes the remaining levels - 1 lists and objects.
    text.resize(text.size() - std::string_view(R"(, "children": [)").size());
    text += "}";
    for (std::size_t i = 1; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

TEST_F(SceneLoaderTest, NestingIsLimitedSoNoWalkRunsOutOfStack) {
    // One level above the limit checks the exact boundary, 129 against 128. The depth of 10000
    // checks that the refusal comes before any recursive walk over the tree.
    for (std::size_t levels : {SceneLoader::MaxDepth + 1, std::size_t{10000}}) {
        SCOPED_TRACE(levels);
        const std::string message = Error(R"({"objects": [)" + Nested(levels) + "]}");
        // Only the first 200 characters are printed on failure, so that a message quoting the deep
        // input would not flood the output.
        EXPECT_NE(message.find("test.json"), std::string::npos) << message.substr(0, 200);
        EXPECT_NE(message.find("nested deeper than 128 levels"), std::string::npos) << message.substr(0, 200);
        EXPECT_TRUE(Scenes().Scenes().empty());
    }
    engine::SceneObject& parent = *Scenes().CreateObject("Parent");
    // Instantiate takes JSON that is already parsed, so it has to apply the limit on its own. The
    // parent must not keep a part of the refused tree.
    EXPECT_THROW(SceneLoader::Instantiate(nlohmann::json::parse(Nested(10000)), parent, "Page.json"), SceneError);
    EXPECT_EQ(parent.ChildCount(), 0u);
    // Exactly the allowed depth has to load, and the walks below over children, path and position
    // must reach its last object.
    engine::Scene& scene = SceneLoader::LoadText(Scenes(), R"({"objects": [)" + Nested(SceneLoader::MaxDepth) + "]}",
                                                 "Deep", "deep.json", SceneLoadMode::Additive);
    const engine::SceneObject* deepest = scene.RootObject(0);
    while (deepest->ChildCount() > 0) {
        deepest = deepest->Child(0);
    }
    std::string path = "N";
    // Starts at 1 because the root's name is already in the path: 128 levels give one "N" and 127
    // times "/N".
    for (std::size_t i = 1; i < SceneLoader::MaxDepth; ++i) {
        path += "/N";
    }
    EXPECT_EQ(deepest->Path(), path);
    // Each level is moved by 1 along x relative to its parent, so the deepest object's world
    // position equals the number of levels.
    EXPECT_EQ(deepest->WorldPosition().x, static_cast<float>(SceneLoader::MaxDepth));
}

TEST_F(SceneLoaderTest, MissingFileIsNamed) {
    try {
        SceneLoader::LoadFile(Scenes(), "/nonexistent/Launch.json", SceneLoadMode::Single);
        FAIL();
    } catch (const SceneError& e) {
        // The path must be part of the message, as the caller has no other hint about which file
        // was missing.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Launch.json"), std::string::npos);
    }
}

} // namespace

namespace {

TEST_F(SceneLoaderTest, TemplatesInstantiateUnderAParentWithLocalPaths) {
    engine::SceneObject* layer = Scenes().CreateObject("Middle");
    // The target path is relative to the new page. Seen from the layer, the same label would be
    // Page/Body/Label.
    const auto entry = nlohmann::json::parse(R"({"name": "Page", "position": [5, 6], "behaviours": [
        {"type": "Configured", "fields": {"m_Target": "Body/Label"}}],
        "children": [{"name": "Body", "children": [{"name": "Label"}]}]})");
    engine::SceneObject& page = SceneLoader::Instantiate(entry, *layer, "Page.json");
    EXPECT_EQ(page.Parent(), layer);
    EXPECT_EQ(page.LocalPosition(), (engine::Vec2{5, 6}));
    auto* c = page.GetBehaviour<Configured>();
    EXPECT_EQ(c->target.Get(), page.Find("Body/Label"));
    // No frame has been run, so the behaviours must wake inside Instantiate itself, after their
    // references are set.
    EXPECT_TRUE(c->HasWoken());

    const auto broken = nlohmann::json::parse(R"({"name": "Bad", "behaviours": [{"type": "Nope"}]})");
    EXPECT_THROW(SceneLoader::Instantiate(broken, *layer, "Bad.json"), SceneError);
    // The one child is the page made above. The broken template must not leave a half-built object
    // under the layer.
    EXPECT_EQ(layer->ChildCount(), 1u);
}

} // namespace
