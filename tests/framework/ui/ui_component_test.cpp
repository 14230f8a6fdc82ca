/*
 * Tests the screen manager: which layer a page lands on, which hooks run and when, and how pages
 * are closed, destroyed and looked up by type. Test pages write each hook call to a shared trace,
 * and the fixture supplies a template for four page types, two of them unusable on purpose.
 * Closing only hides a page and keeps it registered; destroying unregisters it at once but frees
 * the object with the next frame.
 */
#include <typeinfo>

#include "engine/assets/asset_package_system.h"
#include "engine/behaviour_types.h"
#include "engine/scene_loader.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/framework/ui/page_fixture.h"

using TamsuFramework::Runtime::GameEntry;
using TamsuFramework::Runtime::Component::ResourceComponent;
using TamsuFramework::Runtime::Component::UIComponent;
using testsupport::TempPackage;

namespace {

// One list for all pages of the process. It outlives a test, so the fixture empties it before any
// page is opened.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Takes the page type as a parameter so that one set of hooks can record a different name for each
// page.
template <class Self> class TracedPage : public UIBase {
public:
    void OnInit() override { Trace().push_back(Name() + ":init"); }
    void OnCreate() override { Trace().push_back(Name() + ":create"); }
    void OnOpen() override {
        // The base class goes first when opening and last when closing, so the trace entry is
        // written while the base still treats the page as open.
        UIBase::OnOpen();
        Trace().push_back(Name() + ":open");
    }
    void OnClose() override {
        Trace().push_back(Name() + ":close");
        UIBase::OnClose();
    }

private:
    // Gives the bare type name, so an entry reads "PageAlpha:init".
    static std::string Name() { return TamsuFramework::ShortTypeName(typeid(Self)); }
};

class PageAlpha : public TracedPage<PageAlpha> {};
class PageBeta : public TracedPage<PageBeta> {};
class PageWrong : public TracedPage<PageWrong> {};
// Its template has no behaviour at all, while the one for PageWrong carries a PageAlpha. The two
// failures are reported differently.
class PageBare : public UIBase {};

class UIComponentTest : public testsupport::PageTest {
protected:
    UIComponentTest() {
        Trace().clear();
        engine::BehaviourTypes::Register<PageAlpha>("PageAlpha");
        engine::BehaviourTypes::Register<PageBeta>("PageBeta");
        temp.Write("PageAlpha.json",
                   R"({"name": "PageAlpha", "position": [0, 10], "behaviours": [{"type": "PageAlpha"}]})");
        temp.Write("PageBeta.json", R"({"name": "PageBeta", "behaviours": [{"type": "PageBeta"}]})");
        temp.Write("PageWrong.json", R"({"name": "PageWrong", "behaviours": [{"type": "PageAlpha"}]})");
        temp.Write("PageBare.json", R"({"name": "PageBare"})");
        StartUi({TempPackage::Entry("PageAlpha", "PageAlpha.json", "template"),
                 TempPackage::Entry("PageBeta", "PageBeta.json", "template"),
                 TempPackage::Entry("PageWrong", "PageWrong.json", "template"),
                 TempPackage::Entry("PageBare", "PageBare.json", "template")});
    }
};

// The layers are static references filled when the manager wakes, which is why PageTest resets
// them before and after each test.
TEST_F(UIComponentTest, WakeFindsTheLayersAndHidesTheDesignObject) {
    EXPECT_EQ(UIComponent::_TopOri.Get(), Scenes().ActiveScene().Find("UIRoot/Top"));
    EXPECT_EQ(UIComponent::_BottomOri.Get(), Scenes().ActiveScene().Find("UIRoot/Bottom"));
    EXPECT_FALSE(Scenes().ActiveScene().Find("UIRoot/Design")->ActiveSelf());
}

// The first open runs init, create and open; opening again returns the same object and runs open
// alone. Closing hides it, and a later open that asks for another layer does not move it.
TEST_F(UIComponentTest, PageLifeCycle) {
    PageAlpha* page = ui->OpenUI<PageAlpha>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"PageAlpha:init", "PageAlpha:create", "PageAlpha:open"}));
    EXPECT_EQ(page->GetObject().Parent(), UIComponent::_MiddleOri.Get());
    EXPECT_EQ(page->GetObject().LocalPosition(), (engine::Vec2{0, 10})) << "template placement kept";

    Trace().clear();
    EXPECT_EQ(ui->OpenUI<PageAlpha>(), page);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"PageAlpha:open"})) << "no second create";

    ui->CloseUI<PageAlpha>();
    EXPECT_FALSE(page->GetObject().ActiveSelf());
    EXPECT_EQ(ui->GetPanel<PageAlpha>(), page) << "a hidden page stays registered";
    EXPECT_EQ(ui->GetPanel<PageAlpha>(true), page);
    EXPECT_FALSE(page->GetObject().ActiveSelf()) << "GetPanel never opens a registered page";

    EXPECT_EQ(ui->OpenUI<PageAlpha>(UILayerType::Top), page);
    EXPECT_EQ(page->GetObject().Parent(), UIComponent::_MiddleOri.Get()) << "a page keeps its first layer";
    EXPECT_EQ(page->m_LayerType, UILayerType::Middle);
}

// Both pages share the middle layer: alpha starts at index 0 and beta at 1, and reopening alpha
// moves it to 1. Siblings are ordered by their latest opening.
TEST_F(UIComponentTest, OpeningBringsAPageToTheFrontOfItsLayer) {
    PageAlpha* alpha = ui->OpenUI<PageAlpha>();
    PageBeta* beta = ui->OpenUI<PageBeta>();
    EXPECT_EQ(beta->GetObject().SiblingIndex(), 1u);
    ui->OpenUI<PageAlpha>();
    EXPECT_EQ(alpha->GetObject().SiblingIndex(), 1u);
}

TEST_F(UIComponentTest, CloseAllClosesOnlyTheMiddleLayer) {
    PageAlpha* alpha = ui->OpenUI<PageAlpha>(UILayerType::Top);
    PageBeta* beta = ui->OpenUI<PageBeta>();
    ui->CloseAllUI();
    EXPECT_TRUE(alpha->GetObject().ActiveSelf());
    EXPECT_FALSE(beta->GetObject().ActiveSelf());
}

// A plain GetPanel only looks up and creates nothing, so null is the normal answer for a page that
// was not opened.
TEST_F(UIComponentTest, GetPanelAutoOpensOnTheMiddleLayer) {
    EXPECT_EQ(ui->GetPanel<PageBeta>(), nullptr);
    PageBeta* beta = ui->GetPanel<PageBeta>(true);
    ASSERT_NE(beta, nullptr);
    EXPECT_TRUE(beta->GetObject().ActiveSelf());
    EXPECT_EQ(beta->m_LayerType, UILayerType::Middle);
}

TEST_F(UIComponentTest, DestroyTwiceAndStaleEntries) {
    PageAlpha* first = ui->OpenUI<PageAlpha>();
    EXPECT_TRUE(ui->DestoryPanel<PageAlpha>());
    // The entry is removed within the first call, so the second finds nothing even though no frame
    // has run.
    EXPECT_FALSE(ui->DestoryPanel<PageAlpha>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "此面板不存在, 无法销毁!"));
    EXPECT_EQ(ui->GetPanel<PageAlpha>(), nullptr);
    RunFrames(1);
    Trace().clear();
    PageAlpha* second = ui->OpenUI<PageAlpha>();
    EXPECT_NE(second, nullptr);
    // Starting at init shows that a new page was built and the destroyed one was not used again.
    EXPECT_EQ(Trace().front(), "PageAlpha:init");
    (void)first;

    // A page destroyed by other means counts as absent everywhere.
    second->GetObject().Destroy();
    RunFrames(1);
    EXPECT_EQ(ui->GetPanel<PageAlpha>(), nullptr);
    // Closing a page that is gone must do nothing, and the stale entry must not keep OpenUI from
    // building a new page.
    ui->CloseUI<PageAlpha>();
    ui->CloseAllUI();
    EXPECT_NE(ui->OpenUI<PageAlpha>(), nullptr);
}

// A template without any page gives null and a warning, while one with a different page raises.
// Neither may leave an entry behind.
TEST_F(UIComponentTest, BadTemplatesRegisterNothing) {
    EXPECT_EQ(ui->OpenUI<PageBare>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "打开面板失败!"));
    EXPECT_EQ(ui->GetPanel<PageBare>(), nullptr);

    EXPECT_THROW(ui->OpenUI<PageWrong>(), std::runtime_error);
    EXPECT_EQ(ui->GetPanel<PageWrong>(), nullptr);
    RunFrames(1);
    // The refused copy did hold a PageAlpha, which must not end up registered under its own type.
    EXPECT_EQ(ui->GetPanel<PageAlpha>(), nullptr) << "the wrong template did not take another page's place";

    // The fixture has registered this name already; registering it again must pass without
    // raising.
    engine::BehaviourTypes::Register<PageBeta>("PageBeta");
    struct PageMissing : UIBase {};
    // No template was written for this type, so opening it raises and does not return null.
    EXPECT_THROW(ui->OpenUI<PageMissing>(), std::exception);
}

TEST_F(UIComponentTest, LayerOutsideTheRangeHasNoParent) {
    // The value 7 matches no layer. The page is still created but has no parent, and CloseAllUI
    // leaves it open because it is not on the middle layer.
    PageAlpha* page = ui->OpenUI<PageAlpha>(static_cast<UILayerType>(7));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetObject().Parent(), nullptr);
    ui->CloseAllUI();
    EXPECT_TRUE(page->GetObject().ActiveSelf());
}

TEST_F(UIComponentTest, DestroyingTheManagerDisposesItsPages) {
    PageAlpha* page = ui->OpenUI<PageAlpha>();
    // The reference turns null when its object is destroyed, so it can be checked after the frame,
    // when the raw pointer may no longer be used.
    engine::ObjectRef<PageAlpha> ref(page);
    ui->GetObject().Destroy();
    RunFrames(1);
    EXPECT_EQ(ref, nullptr);
}

} // namespace
