/*
 * Turns canvases and their descendants into UiNode values, each derived from its parent's node,
 * and feeds them to the visitors of a walk. A root node starts from the reference size, every
 * child node starts as a copy of its parent's, and an object's own group and clip are applied
 * last. The layout pass is itself such a walk, repeated while the scenes are marked dirty, up to a
 * fixed number of passes.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/vertical_layout.h"

namespace engine {
namespace {

// A disabled behaviour counts as absent, so switching off a group, scroll list or rectangle
// removes its effect on the whole subtree.
template <class T> T* Enabled(const SceneObject& object) {
    T* behaviour = object.GetBehaviour<T>();
    return behaviour != nullptr && behaviour->Enabled() ? behaviour : nullptr;
}

bool HasCanvasAbove(const SceneObject& object) {
    for (SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (Enabled<Canvas>(*p) != nullptr) {
            return true;
        }
    }
    return false;
}

// What an object itself adds to what its ancestors pass down.
void ApplyOwnModifiers(UiNode& node, const Viewport& viewport) {
    // Alpha multiplies down the tree, so a 0.5 group inside a 0.5 group gives 0.25. The two flags
    // can only be turned off on the way down: a nested group cannot switch back on what an
    // ancestor switched off.
    if (const CanvasGroup* group = Enabled<CanvasGroup>(*node.object)) {
        node.alpha *= group->Alpha();
        node.interactable = node.interactable && group->IsInteractable();
        node.blocksRaycasts = node.blocksRaycasts && group->BlocksRaycasts();
    }
    if (Enabled<ScrollList>(*node.object) != nullptr) {
        // ScreenRect reads the node's centre, scale and local size, so callers must fill those in
        // before applying the modifiers. A list inside a list is clipped to the overlap of both
        // windows.
        const RectF own = node.ScreenRect(viewport);
        node.clip = node.clipped ? node.clip.Intersect(own) : own;
        node.clipped = true;
        node.clipsHere = true;
    }
}

void WalkNode(const UiNode& node, const Viewport& viewport, const UiTree::Enter& enter, const UiTree::Leave& leave) {
    // A refused node gets neither its children visited nor its leave call, so enter and leave stay
    // paired only for accepted nodes.
    if (!enter(node)) {
        return;
    }
    SceneObject& object = *node.object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (child != nullptr && child->ActiveSelf() && !child->IsDestroyMarked()) {
            WalkNode(UiTree::ChildNode(node, *child, viewport), viewport, enter, leave);
        }
    }
    // The default leave is an empty std::function, and calling one throws.
    if (leave) {
        leave(node);
    }
}

} // namespace

std::vector<Canvas*> UiTree::Canvases(const SceneManager& scenes) {
    std::vector<Canvas*> canvases;
    scenes.ForEach<Canvas>(Inactive::Exclude, [&canvases](Canvas* canvas) {
        // A nested canvas is reached by the walk of the canvas above it; listing it here as well
        // would visit its subtree twice.
        if (!HasCanvasAbove(canvas->GetObject())) {
            canvases.push_back(canvas);
        }
    });
    // The stable sort keeps canvases of equal sorting order in the order the scenes listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
}

UiNode UiTree::RootNode(Canvas& canvas, const Viewport& viewport) {
    UiNode node;
    node.object = &canvas.GetObject();
    node.localSize = {Viewport::ReferenceWidth, Viewport::ReferenceHeight};
    ApplyOwnModifiers(node, viewport);
    return node;
}

UiNode UiTree::ChildNode(const UiNode& parent, SceneObject& child, const Viewport& viewport) {
    UiNode node = parent;
    node.object = &child;
    // The copy brings the parent's clip along, which must stay, but a clip that starts at the
    // parent does not start at the child.
    node.clipsHere = false;
    Vec2 centre = child.LocalPosition();
    Vec2 size = parent.localSize;
    // Without an enabled RectTransform the child takes the parent's local size and uses its local
    // position as the offset of its centre.
    if (const RectTransform* rect = Enabled<RectTransform>(child)) {
        rect->Resolve(parent.localSize, child.LocalPosition(), centre, size);
    }
    // The offset is in the parent's units: with a parent at (100, 50) and scale 2, an offset of
    // (10, 0) puts the child at (120, 50). The child's own scale affects its size and its
    // descendants, not its own position.
    node.centre = parent.centre + centre * parent.scale;
    node.scale = parent.scale * child.LocalScale();
    node.localSize = size;
    ApplyOwnModifiers(node, viewport);
    return node;
}

void UiTree::Walk(Canvas& canvas, const Viewport& viewport, const Enter& enter, const Leave& leave) {
    WalkNode(RootNode(canvas, viewport), viewport, enter, leave);
}

std::optional<UiNode> UiTree::NodeOf(SceneObject& object, const Viewport& viewport) {
    if (!object.ActiveInHierarchy() || object.IsDestroyMarked()) {
        return std::nullopt;
    }
    std::vector<SceneObject*> chain;
    for (SceneObject* p = &object; p != nullptr; p = p->Parent()) {
        chain.push_back(p);
    }
    // The outermost canvas is the root the walks start from.
    auto root =
        std::find_if(chain.rbegin(), chain.rend(), [](SceneObject* o) { return Enabled<Canvas>(*o) != nullptr; });
    if (root == chain.rend()) {
        return std::nullopt;
    }
    UiNode node = RootNode(*Enabled<Canvas>(**root), viewport);
    // Goes down from the canvas to the object, building the nodes a walk would build on that path.
    // When the object is the root canvas itself, the loop does not run.
    for (auto it = root + 1; it != chain.rend(); ++it) {
        node = ChildNode(node, **it, viewport);
    }
    return node;
}

void UiTree::Layout(SceneManager& scenes, const Viewport& viewport) {
    // A pass places children from their parents' boxes, parents first; a
    // list that fits its height to its rows changes its box after its
    // ancestors were placed, so a pass that resized one is run again.
    constexpr int MaxPasses = 4;
    for (int pass = 0; pass < MaxPasses && scenes.IsLayoutDirty(); ++pass) {
        // Cleared before the walk, so that a mark made during the pass is still there to start the
        // next one.
        scenes.ClearLayoutDirty();
        bool resized = false;
        for (Canvas* canvas : Canvases(scenes)) {
            Walk(*canvas, viewport, [&resized](const UiNode& node) {
                if (VerticalLayout* layout = Enabled<VerticalLayout>(*node.object)) {
                    // Apply stands on the left of the || so that it runs even when an earlier list
                    // has already set the flag.
                    resized = layout->Apply(node.localSize.y) || resized;
                }
                if (ScrollList* scroll = Enabled<ScrollList>(*node.object)) {
                    resized = scroll->ApplyLayout(node) || resized;
                }
                return true;
            });
        }
        if (!resized) {
            // What the pass itself moved is laid out already.
            scenes.ClearLayoutDirty();
        }
    }
}

} // namespace engine
