#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/ref.hpp"

namespace lk {

class Component;
class Object;
class Scene;
class TypeInfo;
template <typename T>
const TypeInfo& typeInfo();

/// An object's place in the world: position, rotation and scale relative to its parent.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return position_; }
    void setLocalPosition(const glm::vec3& position) { position_ = position; }
    const glm::quat& localRotation() const { return rotation_; }
    void setLocalRotation(const glm::quat& rotation) { rotation_ = rotation; }
    const glm::vec3& localScale() const { return scale_; }
    void setLocalScale(const glm::vec3& scale) { scale_ = scale; }
    /// Degrees in [0, 360); whole degrees read back exactly.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    /// World position.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void setRotation(const glm::quat& rotation);
    /// World Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    /// World scale, ignoring rotation between parents.
    glm::vec3 lossyScale() const;

    /// Local to world.
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;

    /// Turns by Euler degrees about the object's own axes.
    void rotate(const glm::vec3& degrees);
    /// Turns by Euler degrees about the world axes.
    void rotateWorld(const glm::vec3& degrees);
    void translate(const glm::vec3& offset);
    /// The object's +z, +y and +x in world space.
    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

private:
    Object& owner_;
    glm::vec3 position_{0.0F};
    glm::quat rotation_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 scale_{1.0F};
};

/// An object of a scene: a named node with a transform, children and components.
class Object final : public Handled {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    /// Its own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Its own flag and every ancestor's, in a live scene. Objects of a template are never active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates at once; hooks run before this returns, parents first.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    /// Changes the parent, keeping the world pose unless `keepWorldPose` is false. Null makes it a root.
    void setParent(Object* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    /// Child i. Throws `MissingReference` when i is out of range.
    Object& child(std::size_t i) const;
    /// The index among its parent's children, or among the scene's roots.
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    /// The first direct child with that name, active or not; null when none.
    Object* findChild(std::string_view name) const;
    /// Follows a path of child names separated by "/".
    Object* findPath(std::string_view path) const;
    Object& root();
    bool isDescendantOf(const Object& ancestor) const;

    Scene* scene() const { return scene_; }
    /// A template's objects are never activated: they are copied into scenes.
    bool isTemplate() const { return scene_ == nullptr; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a component of a registered type; on a live active object its hooks run at once.
    Component& addComponent(const TypeInfo& type);
    template <typename T>
    T& add();
    /// The first component of type T (or derived from it), including disabled ones; null when none.
    template <typename T>
    T* get() const;
    template <typename T>
    std::vector<T*> getAll() const;
    /// Searches this object and its descendants, skipping inactive ones unless `includeInactive`.
    template <typename T>
    T* getInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    /// Searches this object and its ancestors.
    template <typename T>
    T* getInParent() const;

    /// Visits this object and its descendants in document order, parents first.
    template <typename F>
    void visit(F&& f, bool includeInactive = true);

    /// "/root/child/name".
    std::string path() const;
    std::string describePath() const override { return path(); }

    bool destroying() const { return destroying_; }

    /// Copies this subtree; references inside it follow the copy. Not attached to any scene until placed.
    std::unique_ptr<Object> cloneTree() const;
    /// Copies several subtrees at once, as the roots of a scene: references among all of them follow the copies.
    static std::vector<std::unique_ptr<Object>> cloneTrees(const std::vector<const Object*>& originals);

private:
    friend class Engine;
    friend class Scene;
    friend class Lifecycle;
    friend class Cloner;
    friend class Component;
    friend class TemplateAssembly;

    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lk

#include "engine/scene/component.hpp"

namespace lk {

template <typename T>
T& Object::add() {
    return static_cast<T&>(addComponent(typeInfo<T>()));
}

template <typename T>
T* Object::get() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::getAll() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <typename T>
T* Object::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<Object*>(this)->visit(
        [&found](Object& o) {
            for (const auto& c : o.components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
            }
        },
        includeInactive);
    return found;
}

template <typename T>
T* Object::getInParent() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->get<T>()) return t;
    }
    return nullptr;
}

template <typename F>
void Object::visit(F&& f, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    f(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f, includeInactive);
}

}  // namespace lk
