/*
 * Loads small JSON scenes whose one behaviour holds a ListLayout, then checks either the values
 * read or the text of the SceneError. Shelf passes its field to ReadListLayout, and Load wraps the
 * JSON under test in a scene around it.
 */
#include <string>
#include <type_traits>

#include "engine/behaviour_types.h"
#include "engine/scene_loader.h"
#include "framework/ui/ui_arg_base.h"
#include "framework/utility/expose_property_attribute.h"
#include "framework/utility/list_layout.h"
#include "tests/support/framework_fixture.h"

namespace {

class Shelf final : public engine::SceneBehaviour {
public:
    ListLayout rows;

    void ReadFields(engine::FieldReader& fields) override { ReadListLayout(fields, "rows", rows); }
};

class ListLayoutTest : public testsupport::FrameworkTest {
protected:
    // The scene text names the behaviour by this string, so the type must be registered before the
    // first Load.
    static void SetUpTestSuite() { engine::BehaviourTypes::Register<Shelf>("Shelf"); }

    // The argument is spliced in as raw JSON, so callers pass a complete value with its own quotes
    // or braces. The scene always holds Page with a child Content, which is what makes the path
    // Page/Content valid.
    engine::Scene& Load(const std::string& rows) {
        return engine::SceneLoader::LoadText(Scenes(),
                                             R"({"objects": [{"name": "Page", "behaviours": [
            {"type": "Shelf", "fields": {"rows": )" +
                                                 rows + R"(}}], "children": [{"name": "Content"}]}]})",
                                             "Page", "Page.json", engine::SceneLoadMode::Additive);
    }
};

TEST_F(ListLayoutTest, IsReadFromSceneDataAsTheRowParentAndTemplate) {
    engine::Scene& scene = Load(R"({"ori": "Page/Content", "template": "RealmItem"})");
    const Shelf* shelf = scene.Find("Page")->GetBehaviour<Shelf>();
    // Content appears in the text after the behaviour that points at it, so the path has to
    // resolve to an object listed later.
    EXPECT_EQ(shelf->rows.ori.Get(), scene.Find("Page/Content"));
    EXPECT_EQ(shelf->rows.template_, "RealmItem");
}

TEST_F(ListLayoutTest, BadLayoutsNameTheFieldAndMember) {
    struct Case {
        const char* rows;
        const char* expected;
    };
    const Case cases[] = {
        {R"("Page/Content")", "field 'rows' must be an object of fields"},
        {R"({"ori": "Page/Missing"})", "field 'rows', field 'ori': no object at path 'Page/Missing'"},
        {R"({"template": 3})", "field 'rows', field 'template' must be a string"},
        {R"({"parent": "Page"})", "field 'rows' has no field 'parent'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        try {
            Load(c.rows);
            // Reached only if the bad layout loads without an exception.
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneError& e) {
            // A substring search leaves the message free to carry more context around the expected
            // part.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// Nothing carries or takes these yet: what they promise is to be empty and
// made without arguments.
static_assert(std::is_empty_v<UIArgBase> && std::is_nothrow_default_constructible_v<UIArgBase>);
static_assert(std::is_empty_v<ExposePropertyAttribute> &&
              std::is_nothrow_default_constructible_v<ExposePropertyAttribute>);

} // namespace
