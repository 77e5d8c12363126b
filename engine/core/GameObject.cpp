/*
 * Keeps the scene tree consistent while objects are created, reparented, switched on or off and
 * destroyed. Each object stores its own active flag and a cached state that also depends on its
 * ancestors; SetActive, SetParent and DestroyImmediate send changes of that state through
 * PropagateActivation, which runs the component hooks and then descends to the children. Hooks may
 * call back into these methods, so flags are set before a hook runs and checked again afterwards.
 * An object is listed either in its parent's children or in its scene's roots.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene* scene)
    : name(std::move(objectName)), transform_(*this), scene_(scene) {}

// Defined here, where Component is a complete type, because destroying the owned components needs
// more than the header's forward declaration.
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Scene& scene = parent ? *parent->scene_ : Engine::Get().EnsureActiveScene();
    return scene.CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& o) {
        // The walk goes on after a match, so the test on found keeps the first one.
        if (!found && o.activeInHierarchy_ && o.name == name) found = &o;
    });
    return found;
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Get().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) Engine::Get().QueueDestroy(*component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    // The flag makes a nested call on the same object, for example from one of its own hooks,
    // return at once.
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    // Deactivating first stops routines and runs OnDisable on enabled components before any
    // OnDestroy.
    if (object->activeInHierarchy_) object->PropagateActivation(false);
    // Children first, so a parent's OnDestroy still sees a consistent hierarchy above it.
    std::vector<GameObject*> kids = object->children_;
    // Walks a copy, because each child removes itself from children_ as it is destroyed.
    for (GameObject* kid : kids) DestroyImmediate(kid);
    for (auto& c : object->components_) {
        // A component that never had Awake gets no OnDestroy either.
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        c->destroyed_ = true;
    }
    object->DetachFromParent();
    Scene* scene = object->scene_;
    // Detaching needs scene_ and parent_, so it comes before ownership is taken and the object
    // deleted; the caller's pointer dangles after this.
    std::unique_ptr<GameObject> owned = scene->Take(object);
    owned.reset();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name + "'");
        return;
    }
    Scene& target = Engine::Get().surviving();
    if (object->scene_ == &target) return;
    std::unique_ptr<GameObject> owned = object->scene_->Take(object);
    // Take detaches the root entry; children move with it.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Take must go through the old scene, so scene_ is changed only afterwards.
        if (o != object) target.Adopt(o->scene_->Take(o));
        o->scene_ = &target;
        for (GameObject* kid : o->children_) stack.push_back(kid);
    }
    target.roots_.push_back(object);
    target.Adopt(std::move(owned));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    // Under an inactive parent, SetActive(true) only records the flag: was and now are both false,
    // and no hook runs until the parent is activated.
    bool now = active && (!parent_ || parent_->activeInHierarchy_);
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool active) {
    activeInHierarchy_ = active;
    Engine& engine = Engine::Get();
    if (active) {
        // Indexing tolerates a hook that adds components and so reallocates the vector; the
        // components themselves stay put, being held by pointer.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyed_) continue;
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // Awake may have deactivated the object.
            if (!activeInHierarchy_) return;
            if (c.enabled_ && !c.enableCalled_) {
                c.MarkEnabled();
                c.OnEnable();
                if (!c.started_) engine.QueueStart(c);
            }
            if (!activeInHierarchy_) return;
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            engine.StopRoutines(c);
            if (c.enableCalled_) {
                c.MarkDisabled();
                c.OnDisable();
            }
        }
    }
    // The children as they are now (hooks may reparent some): kept on the stack when few, as
    // they nearly always are, so activating a guest allocates nothing.
    constexpr std::size_t kFewChildren = 16;
    GameObject* few[kFewChildren];
    std::vector<GameObject*> many;
    GameObject* const* kids = few;
    const std::size_t count = children_.size();
    // With 16 children the array is used; with 17 the vector allocates.
    if (count <= kFewChildren) {
        std::copy(children_.begin(), children_.end(), few);
    } else {
        many = children_;
        kids = many.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* kid = kids[i];
        // A child that a hook moved away had its state recomputed by SetParent, and one switched
        // off itself is inactive whatever its parent does.
        if (kid->parent_ != this || !kid->activeSelf_) continue;
        if (kid->activeInHierarchy_ != active) kid->PropagateActivation(active);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeIndex, std::uint8_t hooks) {
    Component& c = *component;
    c.gameObject_ = this;
    c.typeIndex_ = typeIndex;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    Engine& engine = Engine::Get();
    engine.Register(c);
    // On an inactive object Awake and OnEnable wait for the first PropagateActivation(true).
    if (activeInHierarchy_ && !destroying_) {
        c.awoken_ = true;
        c.Awake();
        // Checked anew since Awake may have deactivated the object, or disabled or destroyed the
        // component.
        if (activeInHierarchy_ && c.enabled_ && !c.enableCalled_ && !c.destroyed_) {
            c.MarkEnabled();
            c.OnEnable();
            engine.QueueStart(c);
        }
    }
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* at = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        // For "Panel/Button" the first pass finds the slash at 5 and takes "Panel", then start
        // becomes 6 and the second takes "Button" and ends. Only the first child with a matching
        // name is followed, without backtracking to a namesake.
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (GameObject* kid : at->children_)
            if (kid->name == part) {
                next = kid;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

// Leaves the object in neither list, so a caller that keeps it must add it to one again, as
// SetParent does.
void GameObject::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        transform_.MarkChanged();
    } else if (scene_) {
        std::erase(scene_->roots_, this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so parenting an object to itself is refused too.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Warning("SetParent would make '" + name + "' its own ancestor; ignored");
            return;
        }
    // World values are read while the old parent still applies; after the switch they would
    // already reflect the new one.
    glm::vec3 worldPosition = transform_.position();
    glm::quat worldRotation = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();
    if (newParent && newParent->scene_ != scene_) {
        Log::Warning("SetParent across scenes is not supported: '" + name + "'");
        return;
    }
    // Both refusals come earlier, so a rejected call leaves the hierarchy untouched.
    DetachFromParent();
    parent_ = newParent;
    transform_.MarkChanged();
    if (newParent)
        newParent->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        // Divided per axis: a world scale of 6 under a parent scale of 2 gives a local scale of 3.
        transform_.localScale = worldScale / parentScale;
    }
    // Last, so that hooks triggered by the move see the new parent and the final transform.
    RecomputeActiveInHierarchy();
}

void GameObject::RecomputeActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActivation(now);
}

int GameObject::GetSiblingIndex() const {
    const std::vector<GameObject*>& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetAsLastSibling() {
    std::vector<GameObject*>& list = parent_ ? parent_->children_ : scene_->roots_;
    // Erasing before adding keeps a single entry and the order of the other siblings.
    std::erase(list, this);
    list.push_back(this);
}

void GameObject::SetAsFirstSibling() {
    std::vector<GameObject*>& list = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(list, this);
    list.insert(list.begin(), this);
}

}  // namespace engine
