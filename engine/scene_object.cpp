/*
 * Implements the object tree: an object owns its behaviours and children and points back, without
 * owning, to its parent and scene. A root is owned by its scene's list instead, and Siblings picks
 * the right list for every move. Changes are reported to the SceneManager, which marks the layout
 * dirty, wakes what has become active and frees what is destroyed. An object's parent and scene
 * pointers must match the list that holds it whenever it is detached.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <cxxabi.h>
#include <stdexcept>
#include <vector>

#include "engine/behaviour_types.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : m_name(std::move(name)), m_scene(&scene) {}

SceneObject::~SceneObject() {
    m_behaviours.clear();
    // The order of a recursive teardown (an object's behaviours, then its
    // children one after another, each with all below it, then the object
    // itself), on a list rather than the call stack: each descendant is
    // emptied before it is freed, so its own destructor goes no deeper.
    struct Visit {
        SceneObject* object;
        std::size_t nextChild;
    };
    std::vector<Visit> open{{this, 0}};
    while (!open.empty()) {
        Visit& top = open.back();
        if (top.nextChild < top.object->m_children.size()) {
            SceneObject* child = top.object->m_children[top.nextChild].get();
            child->m_behaviours.clear();
            open.push_back({child, 0});
            continue;
        }
        // Copied out because the pop ends the life of `top`. With children B (holding D) and C
        // under this object, the order of freeing is D, B, C.
        SceneObject* done = top.object;
        open.pop_back();
        done->m_children.clear(); // freed already, one by one
        if (!open.empty()) {
            Visit& parent = open.back();
            // Frees the child just emptied and steps past its slot, which stays as a null until
            // the parent's list is cleared.
            parent.object->m_children[parent.nextChild++].reset();
        }
    }
    EndLife();
}

// The registered name is preferred, then the demangled one, then the raw type name if demangling
// fails.
std::string SceneObject::DisplayName(const std::type_info& type) {
    if (const std::string* registered = BehaviourTypes::NameOf(type)) {
        return *registered;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
    // null after a failure.
    std::free(demangled);
    return name;
}

Runtime& SceneObject::GetRuntime() const {
    return m_scene->GetRuntime();
}

SceneObject& SceneObject::Root() {
    SceneObject* node = this;
    while (node->m_parent != nullptr) {
        node = node->m_parent;
    }
    return *node;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

// An empty path gives this object itself, and a name not found gives null. Of siblings with the
// same name only the first not marked for destruction is followed, with no return to the others if
// the rest of the path fails there.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node != nullptr) {
        std::size_t slash = path.find('/');
        // "Panel/Title" gives "Panel" now and leaves "Title" for the next step. Without a slash
        // the whole rest is the name, and the path ends there.
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : node->m_children) {
            if (child->m_name == name && !child->m_destroyMarked) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

SceneObject* SceneObject::CreateChild(std::string name) {
    auto child = std::unique_ptr<SceneObject>(new SceneObject(*m_scene, std::move(name)));
    child->m_parent = this;
    m_children.push_back(std::move(child));
    MarkLayoutDirty();
    return m_children.back().get();
}

void SceneObject::MarkLayoutDirty() const {
    m_scene->Manager().MarkLayoutDirty();
}

// The caller may write through the reference unseen, so every call counts as a change, even one
// that only reads. The setters below mark the layout only when the value differs.
Transform& SceneObject::GetTransform() {
    MarkLayoutDirty();
    return m_transform;
}

void SceneObject::SetLocalPosition(Vec2 position) {
    if (!(position == m_transform.localPosition)) {
        m_transform.localPosition = position;
        MarkLayoutDirty();
    }
}

void SceneObject::SetLocalScale(float scale) {
    if (scale != m_transform.localScale) {
        m_transform.localScale = scale;
        MarkLayoutDirty();
    }
}

// The list that owns this object: the parent's children, or the scene's roots if it has no parent.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    return m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
}

// Hands ownership to the caller, and dropping the result frees the object. The parent and scene
// pointers are left as they were, so the caller must update them if the object lives on.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

// Every object keeps its own scene pointer, so moving a tree means rewriting all of them.
void SceneObject::SetSceneRecursive(Scene& scene) {
    // A list, not the call stack: a tree may be deeper than the stack is.
    std::vector<SceneObject*> pending{this};
    while (!pending.empty()) {
        SceneObject* node = pending.back();
        pending.pop_back();
        node->m_scene = &scene;
        for (auto& child : node->m_children) {
            pending.push_back(child.get());
        }
    }
}

// Puts the object last among the new parent's children, or last among the roots of its current
// scene when `parent` is null.
void SceneObject::SetParent(SceneObject* parent) {
    // Checked before anything is changed, so a refused move leaves the tree as it was. The object
    // itself is refused as a parent too.
    for (SceneObject* p = parent; p != nullptr; p = p->m_parent) {
        if (p == this) {
            throw std::logic_error("cannot move '" + Path() + "' under its own descendant");
        }
    }
    bool wasActive = ActiveInHierarchy();
    // Must come before m_parent is set, since Siblings would otherwise look in the new parent's
    // list.
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    m_parent = parent;
    if (parent != nullptr) {
        SetSceneRecursive(*parent->m_scene);
        parent->m_children.push_back(std::move(self));
    } else {
        m_scene->m_roots.push_back(std::move(self));
    }
    MarkLayoutDirty();
    // Only a change from inactive to active wakes the subtree. An object that was active before
    // the move has had its chance to wake.
    if (!wasActive && ActiveInHierarchy()) {
        m_scene->Manager().WakeSubtree(*this);
    }
}

std::size_t SceneObject::SiblingIndex() const {
    auto& siblings = const_cast<SceneObject*>(this)->Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    std::size_t current = SiblingIndex();
    // Too large an index means the last place. The list holds at least this object, so the
    // subtraction cannot wrap.
    index = std::min(index, siblings.size() - 1);
    if (index == current) {
        return;
    }
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    // The index is the final place, counted after the removal: moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    MarkLayoutDirty();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size() - 1);
}

std::string SceneObject::Path() const {
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const SceneObject* node = this; node != nullptr; node = node->m_parent) {
        names.push_back(&node->m_name);
        length += node->m_name.size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // The second test keeps the slash after an empty root name: a root "" with child "A" gives
        // "/A".
        if (!path.empty() || it != names.rbegin()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* node = this; node != nullptr; node = node->m_parent) {
        if (!node->m_active) {
            return false;
        }
    }
    return true;
}

// Changes only this object's own flag. Switched on under an inactive parent, it wakes nothing, and
// its subtree waits until that parent is activated.
void SceneObject::SetActive(bool active) {
    if (m_active == active) {
        return;
    }
    m_active = active;
    MarkLayoutDirty();
    if (!active) {
        m_scene->Manager().NoteDeactivation();
    }
    if (active && ActiveInHierarchy()) {
        m_scene->Manager().WakeSubtree(*this);
    }
}

Vec2 SceneObject::WorldPosition() const {
    // Folded from this object up: each parent scales what lies below it
    // and adds its own place.
    Vec2 position = m_transform.localPosition;
    for (const SceneObject* node = m_parent; node != nullptr; node = node->m_parent) {
        // With a local place of (1, 2), a parent at (10, 0) of scale 2 gives (12, 4), and a
        // grandparent at (100, 100) of scale 0.5 then gives (106, 102). This object's own scale
        // plays no part.
        position = node->m_transform.localPosition + position * node->m_transform.localScale;
    }
    return position;
}

float SceneObject::WorldScale() const {
    float scale = m_transform.localScale;
    for (const SceneObject* node = m_parent; node != nullptr; node = node->m_parent) {
        scale = node->m_transform.localScale * scale;
    }
    return scale;
}

SceneBehaviour* SceneObject::AddBehaviour(std::unique_ptr<SceneBehaviour> behaviour, std::string typeName) {
    return Attach(std::move(behaviour), std::move(typeName));
}

// The object pointer and type name are set and the behaviour is stored before the manager sees it,
// because its Wake may run inside this call and may ask for them. In an inactive object or a scene
// still being built, the Wake comes later.
SceneBehaviour* SceneObject::Attach(std::unique_ptr<SceneBehaviour> behaviour, std::string typeName) {
    SceneBehaviour* raw = behaviour.get();
    raw->m_object = this;
    raw->m_typeName = std::move(typeName);
    m_behaviours.push_back(std::move(behaviour));
    SceneManager& manager = m_scene->Manager();
    manager.MarkLayoutDirty();
    manager.Register(*raw);
    manager.WakeIfDue(*raw);
    return raw;
}

// Frees nothing itself: the object stays in the tree until the manager's DestroyMarked gets to it.
void SceneObject::Destroy(double delaySeconds) {
    m_scene->Manager().MarkObject(*this, delaySeconds);
}

} // namespace engine
