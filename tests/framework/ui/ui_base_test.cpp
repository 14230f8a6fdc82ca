/*
 * Tests the helpers that pages build on: searching descendants, click listeners, event
 * subscriptions, toasts and row lists. The fixture registers probe behaviours, writes their
 * templates and starts the UI, after which tests open pages through the screen manager and count
 * what reaches the probes. The common theme is lifetime: a listener or subscription must stop when
 * its owner closes or is destroyed. Destruction takes effect with a frame, while clicks and
 * FireNow act within the call, so the place of each RunFrames matters.
 */
#include "framework/ui/ui_base.h"

#include <string>
#include <vector>

#include "engine/assets/asset_package_system.h"
#include "engine/behaviour_types.h"
#include "engine/scene_loader.h"
#include "engine/ui/ui_types.h"
#include "framework/event_arg_base.h"
#include "framework/event_component.h"
#include "framework/event_subscription.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/bound_click.h"
#include "framework/ui/row_list.h"
#include "framework/ui/toast_page.h"
#include "framework/ui/ui_component.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/framework/ui/page_fixture.h"

using TamsuFramework::Runtime::EventComponent;
using TamsuFramework::Runtime::EventSubscription;
using TamsuFramework::Runtime::GameEntry;
using TamsuFramework::Runtime::Component::ResourceComponent;
using TamsuFramework::Runtime::Component::UIComponent;
using testsupport::TempPackage;

namespace {

class PingArgs final : public TamsuFramework::Event::EventArgOf<PingArgs> {
public:
    static PingArgs* Create() { return Acquire(); }
};

// A page that counts what reaches it through the helpers.
class ProbePage : public UIBase {
public:
    int clicks = 0;
    int pings = 0;
    // The values that came with the clicks, in click order, so a doubled listener would show up as
    // an extra entry.
    std::vector<int> bound;

    // Runs on every open, also when the page is open already, so the subscription is requested
    // again each time and must not pile up.
    void OnOpen() override {
        UIBase::OnOpen();
        SubscribeWhileOpen<&ProbePage::OnPing>();
    }
    // The three Listen methods cover the forms of AddClickListener: a member, a member with a
    // stored value, and a free action. They sit inside the class because the handlers are private.
    void Listen(engine::Button& button) { AddClickListener(button, &ProbePage::OnClick); }
    void ListenWith(engine::Button& button, int value) { AddClickListener(button, &ProbePage::OnValue, value); }
    void ListenAction(engine::Button& button, std::function<void()> action) {
        AddClickListener(button, std::move(action));
    }

private:
    void OnClick() { ++clicks; }
    void OnValue(int value) { bound.push_back(value); }
    void OnPing(void*, PingArgs&) { ++pings; }
};

class ProbeToast : public TamsuFramework::UI::ToastPage {
public:
    std::vector<std::string> shown;
    void ShowMessage(const std::string& msg) override { shown.push_back(msg); }
};

// Derives straight from SceneBehaviour and has none of the page helpers, so its clicks have to be
// bound through the free function.
class ProbeRow : public engine::SceneBehaviour {
public:
    int value = 0;
    void Add(int by) { value += by; }
};

class UIBaseTest : public testsupport::PageTest {
protected:
    UIBaseTest() {
        // Types are registered and templates written before StartUi, which loads a scene holding a
        // Button and sets up the package.
        engine::RegisterUiTypes();
        engine::BehaviourTypes::Register<ProbePage>("ProbePage");
        engine::BehaviourTypes::Register<ProbeToast>("ProbeToast");
        engine::BehaviourTypes::Register<ProbeRow>("ProbeRow");
        // Two objects are called "Deep": one below A, and one directly below the page that holds
        // "Other". The search test depends on that shape.
        temp.Write("ProbePage.json", R"({"name": "ProbePage", "behaviours": [{"type": "ProbePage"}],
            "children": [{"name": "A", "children": [{"name": "Deep"}]}, {"name": "Deep", "children": [{"name": "Other"}]}]})");
        temp.Write("ProbeToast.json", R"({"name": "ProbeToast", "behaviours": [{"type": "ProbeToast"}]})");
        temp.Write("ProbeRow.json", R"({"name": "Row", "behaviours": [{"type": "ProbeRow"}]})");
        temp.Write("Plain.json", R"({"name": "Plain"})");
        StartUi({TempPackage::Entry("ProbePage", "ProbePage.json", "template"),
                 TempPackage::Entry("ProbeToast", "ProbeToast.json", "template"),
                 TempPackage::Entry("ProbeRow", "ProbeRow.json", "template"),
                 TempPackage::Entry("Plain", "Plain.json", "template")},
                R"({"name": "Event", "behaviours": [{"type": "EventComponent"}]},
                   {"name": "Outside", "behaviours": [{"type": "Button"}]},
                   {"name": "List"},)");
        // The component exists only once StartUi has loaded the scene, so this cannot move further
        // up.
        events = GameEntry::GetComponent<EventComponent>();
    }

    // This button belongs to no page, so it survives when a page is destroyed and can still be
    // clicked afterwards.
    engine::Button& Outside() { return *Scenes().FindObject("Outside")->GetBehaviour<engine::Button>(); }
    int Pingers() { return events->Count(PingArgs::EventId()); }
    // Delivers within the call, so counts can be checked right after it without running a frame.
    void Ping() { events->FireNow(nullptr, PingArgs::Create()); }

    EventComponent* events = nullptr;
};

TEST_F(UIBaseTest, FindDescendantTakesTheFirstDepthFirst) {
    ProbePage& page = *ui->OpenUI<ProbePage>();
    engine::SceneObject* deep = UIBase::FindDescendant(page.GetObject(), "Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->Parent()->Name(), "A") << "the first child's subtree comes before the second child";
    // "Other" lies below the second "Deep", so the search has to go on past the whole subtree of
    // A.
    EXPECT_NE(UIBase::FindDescendant(page.GetObject(), "Other"), nullptr);
    EXPECT_EQ(UIBase::FindDescendant(page.GetObject(), "Nothing"), nullptr);
    // No frame follows on purpose: the object is only marked, and the search must already skip it
    // and return the second "Deep".
    deep->Destroy();
    EXPECT_EQ(UIBase::FindDescendant(page.GetObject(), "Deep")->Parent(), &page.GetObject())
        << "an object marked for destruction is passed over";
}

TEST_F(UIBaseTest, ClickListenersStopWithThePage) {
    ProbePage& page = *ui->OpenUI<ProbePage>();
    int actions = 0;
    page.Listen(Outside());
    page.ListenWith(Outside(), 7);
    page.ListenAction(Outside(), [&actions] { ++actions; });
    Outside().Click();
    EXPECT_EQ(page.clicks, 1);
    EXPECT_EQ(page.bound, std::vector<int>{7});
    EXPECT_EQ(actions, 1);

    // From here the page must not be touched. That is why the action counts into a local variable,
    // which can still be read after the page is freed.
    ui->DestoryPanel<ProbePage>();
    RunFrames(1);
    Outside().Click();
    EXPECT_EQ(actions, 1) << "a click after the page is gone does nothing";
}

TEST_F(UIBaseTest, ABehaviourThatIsNoPageBindsItsClicksWeaklyToo) {
    engine::SceneObject& object = *Scenes().CreateObject("Row");
    ProbeRow& row = *object.AddBehaviour<ProbeRow>();
    TamsuFramework::UI::AddBoundClickListener(Outside(), row, &ProbeRow::Add, 2);
    Outside().Click();
    EXPECT_EQ(row.value, 2);

    object.Destroy();
    RunFrames(1);
    int after = 0;
    // Added after the row's listener, so it also shows that the dead listener does not cut the
    // click short.
    Outside().OnClick().AddListener([&after] { ++after; });
    // A listener holding the row by its address would write to freed memory here.
    Outside().Click();
    EXPECT_EQ(after, 1) << "the click still reaches the button's other listeners";
}

// Follows one page through opening twice, closing, reopening and being destroyed: the number of
// handlers goes 1, 0, 1, 0.
TEST_F(UIBaseTest, SubscriptionsLastWhileThePageIsOpen) {
    ProbePage& page = *ui->OpenUI<ProbePage>();
    ui->OpenUI<ProbePage>();
    EXPECT_EQ(Pingers(), 1) << "opening an open page keeps one subscription";
    Ping();
    EXPECT_EQ(page.pings, 1);

    ui->CloseUI<ProbePage>();
    EXPECT_EQ(Pingers(), 0);
    Ping();
    EXPECT_EQ(page.pings, 1);

    ui->OpenUI<ProbePage>();
    EXPECT_EQ(Pingers(), 1);
    // Destroyed while open and without CloseUI, so the subscription has to end with the object
    // itself.
    page.GetObject().Destroy();
    RunFrames(1);
    EXPECT_EQ(Pingers(), 0) << "a destroyed page leaves nothing subscribed";
    // A handler left behind would be called on the freed page here.
    Ping();
}

TEST_F(UIBaseTest, ToastsGoToTheRegisteredToastPage) {
    UIBase::ShowToast("too early");
    EXPECT_TRUE(log.Contains("no toast page to show \"too early\""));
    ProbeToast& toast = *ui->OpenUI<ProbeToast>(UILayerType::Top);
    UIBase::ShowToast("修为不足，无法突破!");
    // The early message is not in the list: a toast without a page goes to the log and is not kept
    // for later.
    EXPECT_EQ(toast.shown, std::vector<std::string>{"修为不足，无法突破!"});
}

// The items are unsorted on purpose, so 3, 1, 2 must come back in that order, both in the returned
// list and among the children.
TEST_F(UIBaseTest, FillRowListMakesOneRowPerItemInOrder) {
    engine::SceneObject& list = *Scenes().FindObject("List");
    const std::vector<int> items = {3, 1, 2};
    std::vector<engine::ObjectRef<ProbeRow>> rows = TamsuFramework::UI::FillRowList<ProbeRow>(
        list, "ProbeRow", items, [](ProbeRow& row, int item) { row.value = item; }, "ProbeOwner");
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(list.ChildCount(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->value, items[i]);
        EXPECT_EQ(&rows[i]->GetObject(), list.Child(i));
    }
}

// Covers a template without the row behaviour and an address without a template. Both give an
// empty result and a log line that starts with the owner's name, and the set-up function must not
// run.
TEST_F(UIBaseTest, FillRowListRefusesTemplatesWithoutTheRow) {
    engine::SceneObject& list = *Scenes().FindObject("List");
    const std::vector<int> items = {1, 2};
    auto setUp = [](ProbeRow&, int) { ADD_FAILURE() << "no row to set up"; };
    EXPECT_TRUE(TamsuFramework::UI::FillRowList<ProbeRow>(list, "Plain", items, setUp, "ProbeOwner").empty());
    EXPECT_TRUE(log.Contains("ProbeOwner: template 'Plain' has no ProbeRow on its root"));
    EXPECT_TRUE(TamsuFramework::UI::FillRowList<ProbeRow>(list, "Missing", items, setUp, "ProbeOwner").empty());
    EXPECT_TRUE(log.Contains("ProbeOwner: no template at the address 'Missing'"));
    // The copy of "Plain" was already placed under the list before it was refused, and it leaves
    // the list only with a frame.
    RunFrames(1);
    EXPECT_EQ(list.ChildCount(), 0u) << "the foreign copy is gone again";
}

// A subscriber outside the pages, as a procedure holds one.
class Subscriber {
public:
    int pings = 0;
    // Makes the handler end its own subscription while the event is still being delivered.
    bool leaveOnPing = false;
    // Subscribed with the address of this object, so the object must stay where it is while
    // subscribed. As the last member it is destroyed first, before the fields that the handler
    // writes.
    EventSubscription subscription;

    void OnPing(void*, PingArgs&) {
        ++pings;
        if (leaveOnPing) {
            subscription.Reset();
        }
    }
};

TEST_F(UIBaseTest, AnEventSubscriptionEndsWithItsHolder) {
    {
        Subscriber subscriber;
        subscriber.subscription.Subscribe<&Subscriber::OnPing>(&subscriber);
        subscriber.subscription.Subscribe<&Subscriber::OnPing>(&subscriber);
        EXPECT_EQ(Pingers(), 1) << "subscribing again replaces, never doubles";
        Ping();
        EXPECT_EQ(subscriber.pings, 1);

        // Only the ownership moves. The handler stays bound to subscriber, and resetting the new
        // holder is what ends it.
        EventSubscription moved = std::move(subscriber.subscription);
        EXPECT_TRUE(moved.IsSubscribed());
        EXPECT_FALSE(subscriber.subscription.IsSubscribed());
        moved.Reset();
        EXPECT_EQ(Pingers(), 0);

        subscriber.leaveOnPing = true;
        subscriber.subscription.Subscribe<&Subscriber::OnPing>(&subscriber);
        // The count stands at 1: the first ping makes it 2 and unsubscribes, the second no longer
        // arrives.
        Ping();
        Ping();
        EXPECT_EQ(subscriber.pings, 2) << "a handler may end its own subscription while it runs";
        subscriber.leaveOnPing = false;
        // Leaves a live subscription at the end of the block, so the destructor has something to
        // end.
        subscriber.subscription.Subscribe<&Subscriber::OnPing>(&subscriber);
    }
    EXPECT_EQ(Pingers(), 0) << "the holder's end unsubscribes";

    Subscriber late;
    late.subscription.Subscribe<&Subscriber::OnPing>(&late);
    // Removes the event component ahead of the subscription. The fixture's events pointer must not
    // be used after this frame.
    Scenes().FindObject("Event")->Destroy();
    RunFrames(1);
    late.subscription.Reset(); // the event component is gone: nothing to do, nothing to fail
    EXPECT_FALSE(late.subscription.IsSubscribed());
}

} // namespace
