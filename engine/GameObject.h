/*
 * Declares the scene object and the templates that add components to it and search them by type.
 * AddComponent builds the component and hands it to Attach, which stores it and may run its hooks;
 * the searches then walk the stored list and skip components already marked destroyed. Only the
 * World can construct an object, through friendship.
 */
#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// Objects are created in and owned by the world; Destroy takes effect after the current phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class GameObject {
public:
    // Creates an active object at the root of the current world.
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Find(std::string_view name);  // first active object of that name
    static void Destroy(GameObject* object);         // deferred
    static void Destroy(Component* component);       // deferred
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject();
    // Not copyable: the transform and the components point back to this very object.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }

    // Hooks may run inside Attach, before the caller has the pointer, so values they need must
    // come through the constructor arguments.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Returns the first match in the order of adding, or null. The cast also accepts types derived
    // from T, so a base class or interface can be asked for.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Looks at this object first, then goes depth first through the children, inactive ones
    // included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Unlike the searches above, this list can still contain components marked destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    explicit GameObject(std::string name) : name_(std::move(name)), transform_(this) {}
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // This object's own switch; activeInHierarchy combines it with the ancestors'.
    bool active_ = true;
    bool destroyed_ = false;
    // Set on a root by DontDestroyOnLoad, so a child of a persistent root still reads false.
    bool persistent_ = false;
    Transform transform_;
    // Declared after transform_ and so destroyed before it: a component's destructor can still
    // reach the transform.
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the body needs the complete GameObject.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
