#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/viewport.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Canvas;
class SceneManager;
class SceneObject;

// Walks of the UI trees. Drawing, the raycast, the layout pass and the
// headless clicks all see the same rectangles, groups and clips because
// they all compute them here.
class UiTree {
public:
    // false: skip the object's children (and its Leave).
    using Enter = std::function<bool(const UiNode&)>;
    using Leave = std::function<void(const UiNode&)>;

    // The active root canvases (those with no canvas above them), in draw order.
    static std::vector<Canvas*> Canvases(const SceneManager& scenes);
    // Visits the canvas's active subtree, parents before children, siblings in order.
    static void Walk(Canvas& canvas, const Viewport& viewport, const Enter& enter, const Leave& leave = {});
    // The node of one object, through its ancestors; nothing when it is
    // inactive in the hierarchy or under no canvas.
    static std::optional<UiNode> NodeOf(SceneObject& object, const Viewport& viewport);
    // Lays out vertical lists and scroll contents on every canvas when
    // anything changed since the last layout (SceneManager::IsLayoutDirty),
    // until fitted heights settle; nothing when nothing changed. The loop's
    // Layout phase calls it; so does whatever needs fresh boxes between
    // phases (pointer dispatch, a raycast, a capture outside the loop).
    static void Layout(SceneManager& scenes, const Viewport& viewport);

    static UiNode RootNode(Canvas& canvas, const Viewport& viewport);
    static UiNode ChildNode(const UiNode& parent, SceneObject& child, const Viewport& viewport);
};

} // namespace engine
