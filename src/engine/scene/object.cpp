/*
 * Works out poses in the object tree, changes that tree and copies subtrees. A transform stores
 * values relative to its parent, and world values are computed on request by walking up the
 * parents, so nothing has to be refreshed when an ancestor moves. A list in the parent or the
 * scene owns an object; setParent moves it between lists, then lets Lifecycle bring scene and
 * active state in line. Cloning first builds the new tree and a map from old to new handles, then
 * copies component fields through that map.
 */
#include "engine/scene/object.hpp"

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/math.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/lifecycle.hpp"

namespace lk {

// ---- transform

glm::vec3 Transform::localEulerAngles() const { return math::toEuler(rotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { rotation_ = math::fromEuler(degrees); }

// Scale applies first, then rotation, then translation. The parent's matrix stands on the left, so
// it acts on the result of the child's.
glm::mat4 Transform::localToWorld() const {
    glm::mat4 local =
        glm::translate(glm::mat4(1.0F), position_) * glm::mat4_cast(rotation_) * glm::scale(glm::mat4(1.0F), scale_);
    if (const Object* parent = owner_.parent()) return parent->transform().localToWorld() * local;
    return local;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

// Carries the point up one level at a time without matrices: a child at (1, 0, 0) under an
// unrotated parent at (10, 0, 0) with scale 2 ends at 2 * 1 + 10 = 12 on x.
glm::vec3 Transform::position() const {
    glm::vec3 p = position_;
    for (const Object* o = owner_.parent(); o != nullptr; o = o->parent()) {
        const Transform& t = o->transform();
        p = t.rotation_ * (t.scale_ * p) + t.position_;
    }
    return p;
}

void Transform::setPosition(const glm::vec3& position) {
    if (const Object* parent = owner_.parent()) {
        position_ = parent->transform().inverseTransformPoint(position);
    } else {
        position_ = position;
    }
}

glm::quat Transform::rotation() const {
    glm::quat r = rotation_;
    for (const Object* o = owner_.parent(); o != nullptr; o = o->parent()) r = o->transform().rotation_ * r;
    return r;
}

void Transform::setRotation(const glm::quat& rotation) {
    if (const Object* parent = owner_.parent()) {
        // The world rotation is parent * local, so local is inverse(parent) * world.
        rotation_ = glm::inverse(parent->transform().rotation()) * rotation;
    } else {
        rotation_ = rotation;
    }
}

glm::vec3 Transform::eulerAngles() const { return math::toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(math::fromEuler(degrees)); }

// Multiplies the scales per axis and leaves rotations out, so below a rotated parent with uneven
// scale the result is only an approximation.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = scale_;
    for (const Object* o = owner_.parent(); o != nullptr; o = o->parent()) s *= o->transform().scale_;
    return s;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0F));
}

// Reverses the steps of position at each level: subtract the position, turn back, divide by the
// scale, which must not be zero on any axis. The owner is part of the chain, so the result is in
// its own space; setPosition therefore calls this on the parent. Under a parent at 10 with scale
// 2, world 12 gives (12 - 10) / 2 = 1.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    // Undo each level from the root down, which stays exact for plain translations.
    std::vector<const Transform*> chain;
    for (const Object* o = &owner_; o != nullptr; o = o->parent()) chain.push_back(&o->transform());
    glm::vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        p = glm::inverse(t.rotation_) * (p - t.position_);
        p = p / t.scale_;
    }
    return p;
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

// Multiplying on the right turns about the object's own axes; rotateWorld multiplies on the left
// of the world rotation and so turns about the world's axes.
void Transform::rotate(const glm::vec3& degrees) { rotation_ = rotation_ * math::fromEuler(degrees); }

void Transform::rotateWorld(const glm::vec3& degrees) {
    const glm::quat world = rotation();
    setRotation(math::fromEuler(degrees) * world);
}

// The offset runs along the object's own axes but counts in world units, as no scale is applied to
// it.
void Transform::translate(const glm::vec3& offset) { setPosition(position() + rotation() * offset); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

// ---- object

Object::Object(std::string name) : transform_(*this), name_(std::move(name)) {}

// Clearing by hand fixes the order, children before components, and does it while this object's
// name and transform still exist.
Object::~Object() {
    // Children and components go with their object; handles to them read as none from now on.
    children_.clear();
    components_.clear();
}

// Setting the same value again does nothing, so hooks do not repeat. An object without a scene
// just stores the flag.
void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_ == nullptr) return;
    if (active) {
        Lifecycle::activate(*this);
    } else {
        Lifecycle::deactivate(*this);
    }
}

Object& Object::child(std::size_t i) const {
    if (i >= children_.size()) {
        throw MissingReference("child " + std::to_string(i) + " of " + path() + ", which has " +
                               std::to_string(children_.size()));
    }
    return *children_[i];
}

// An object with neither parent nor scene searches its own children, does not find itself there
// and so gets 0.
std::size_t Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void Object::setSiblingIndex(std::size_t index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (list == nullptr) return;
    const std::size_t from = siblingIndex();
    // A large index means the last place. The index counts positions after the removal: in A B C
    // D, moving A to 2 gives B C A D.
    index = std::min(index, list->size() - 1);
    // Taken over before the erase, which would otherwise destroy the object.
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

Object* Object::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// Goes one part at a time: an empty part or "." stays, ".." goes up, and another name picks the
// first child so named. "../Door" finds a sibling, and an empty path gives the object itself.
// Going above the root or missing a name ends the walk with null.
Object* Object::findPath(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        at = part.empty() ? at : part == ".." ? at->parent_ : part == "." ? at : at->findChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

// An object counts as its own descendant here, which lets setParent refuse an object as its own
// parent.
bool Object::isDescendantOf(const Object& ancestor) const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string Object::path() const {
    std::vector<const Object*> chain;
    for (const Object* o = this; o != nullptr; o = o->parent_) chain.push_back(o);
    std::string p;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p += "/" + (*it)->name_;
    return p;
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->isDescendantOf(*this)) {
        throw MissingReference("an object cannot become a child of its own subtree: " + path());
    }
    // Read before the links change, since world values follow the parent pointers.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    // Take this object out of its present list.
    std::unique_ptr<Object> self;
    auto* from = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (from != nullptr) {
        const auto it = std::find_if(from->begin(), from->end(), [this](const auto& p) { return p.get() == this; });
        if (it != from->end()) {
            self = std::move(*it);
            from->erase(it);
        }
    }
    // When this throws, no list or link has changed yet.
    if (!self) throw MissingReference("only an object in a scene or under a parent can be moved: " + path());

    // Without a new parent the object stays in its present scene and becomes its last root.
    Scene* scene = parent != nullptr ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(self));
    } else if (scene != nullptr) {
        scene->roots_.push_back(std::move(self));
    }
    if (scene != scene_) Lifecycle::setScene(*this, scene);

    if (keepWorldPose) {
        if (parent != nullptr) {
            transform_.setLocalPosition(parent->transform().inverseTransformPoint(worldPosition));
            transform_.setLocalRotation(glm::inverse(parent->transform().rotation()) * worldRotation);
            // Undoes the product of lossyScale per axis: a world scale of 6 under a parent scale
            // of 2 gives a local scale of 3.
            const glm::vec3 parentScale = parent->transform().lossyScale();
            transform_.setLocalScale(worldScale / parentScale);
        } else {
            transform_.setLocalPosition(worldPosition);
            transform_.setLocalRotation(worldRotation);
            transform_.setLocalScale(worldScale);
        }
    }
    // Comes last, so that hooks it runs see the new parent, scene and pose.
    Lifecycle::refreshActivation(*this);
}

Component& Object::addComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    Component& c = *component;
    // Owner, type and order are set, and the component is in the list, before attach can run hooks
    // that use them. On an inactive object nothing is attached here.
    c.owner_ = this;
    c.type_ = &type;
    c.order_ = Lifecycle::nextOrder();
    components_.push_back(std::move(component));
    if (activeInHierarchy_) Lifecycle::attach(c);
    return c;
}

// ---- cloning

namespace {

/// Where each original went. A copy of much of the world looks its originals up in a table indexed by handle, since
/// handles are dense; a small copy, such as one of many cells of a board, uses a hash map, so that it never pays for
/// a table as long as every handle in the world.
class HandleMap final : public CloneMap {
public:
    // With 1600 slots in the world, a copy of 100 handles takes the table, as 100 * 16 reaches
    // 1600; one of 99 gives 1584 and takes the hash map.
    explicit HandleMap(std::size_t size) : dense_(size * kDenseShare >= Handles::capacity()) {
        if (dense_) {
            table_.resize(Handles::capacity());
        } else {
            sparse_.reserve(size);
        }
    }
    void add(Handle from, Handle to) {
        if (!dense_) {
            sparse_[from.index] = Entry{from.generation, to};
            return;
        }
        if (from.index >= table_.size()) table_.resize(from.index + 1);
        table_[from.index] = Entry{from.generation, to};
    }
    Handle remap(Handle original) const override {
        const Entry* e = nullptr;
        if (dense_) {
            if (original.index < table_.size()) e = &table_[original.index];
        } else if (const auto it = sparse_.find(original.index); it != sparse_.end()) {
            e = &it->second;
        }
        if (e == nullptr) return original;
        // The generation must match too, or a stale reference to an earlier user of the slot would
        // be led to the copy. Index 0 marks a table entry that was never filled. What is not in
        // the map comes back unchanged, so references out of the subtree keep their target.
        return e->generation == original.generation && e->to.index != 0 ? e->to : original;
    }

private:
    struct Entry {
        std::uint32_t generation = 0;
        Handle to;
    };
    /// A copy of at least one in this many of the world's handles takes the table.
    static constexpr std::size_t kDenseShare = 16;
    bool dense_;
    std::vector<Entry> table_;
    std::unordered_map<std::uint32_t, Entry> sparse_;
};

// Counts the handles a copy will map: one for each object and one for each component of the
// subtree.
std::size_t countTree(const Object& o) {
    std::size_t n = 1 + o.components().size();
    for (std::size_t i = 0; i < o.childCount(); ++i) n += countTree(o.child(i));
    return n;
}

}  // namespace

/// Copies a subtree in two passes: first the objects and components, then their described fields, so that references
/// anywhere inside the subtree can follow the copy.
class Cloner {
public:
    static std::unique_ptr<Object> run(const Object& original) {
        auto copies = runMany({&original});
        return std::move(copies.front());
    }

    /// Copies several subtrees together, as the roots of one scene: references between them follow the copies too.
    static std::vector<std::unique_ptr<Object>> runMany(const std::vector<const Object*>& originals) {
        std::size_t size = 0;
        for (const Object* o : originals) size += countTree(*o);
        HandleMap map(size);
        std::vector<std::pair<const Component*, Component*>> pairs;
        std::vector<std::unique_ptr<Object>> copies;
        for (const Object* o : originals) copies.push_back(copyObjects(*o, map, pairs));
        // Waits until the whole tree exists, because a field may refer to an object that comes
        // later in it, whose new handle is unknown during the first pass.
        for (auto& [from, to] : pairs) {
            for (const FieldInfo& f : from->type().fields()) {
                f.type->copy(f.address(static_cast<Component*>(to)), f.address(const_cast<Component*>(from)), map);
            }
        }
        // Copies are told they are built once they stand in their scene (`Lifecycle::builtSubtree`).
        return copies;
    }

private:
    static std::unique_ptr<Object> copyObjects(const Object& from, HandleMap& map,
                                               std::vector<std::pair<const Component*, Component*>>& pairs) {
        // Members are filled in directly, without setActive, setParent or addComponent, so that no
        // activation or attaching happens on a half-built copy.
        auto to = std::make_unique<Object>(from.name_);
        to->tag_ = from.tag_;
        to->layer_ = from.layer_;
        to->activeSelf_ = from.activeSelf_;
        to->transform_.setLocalPosition(from.transform_.localPosition());
        to->transform_.setLocalRotation(from.transform_.localRotation());
        to->transform_.setLocalScale(from.transform_.localScale());
        map.add(from.handle(), to->handle());
        to->components_.reserve(from.components_.size());
        for (const auto& c : from.components_) {
            std::unique_ptr<Component> copy = c->type().create();
            copy->owner_ = to.get();
            copy->type_ = c->type_;
            copy->enabled_ = c->enabled_;
            // A new number for each copy, given parents first and in list order, so the copies
            // follow the order of the tree and not the numbers of their originals.
            copy->order_ = Lifecycle::nextOrder();
            map.add(c->handle(), copy->handle());
            pairs.emplace_back(c.get(), copy.get());
            to->components_.push_back(std::move(copy));
        }
        to->children_.reserve(from.children_.size());
        for (const auto& child : from.children_) {
            auto copy = copyObjects(*child, map, pairs);
            copy->parent_ = to.get();
            to->children_.push_back(std::move(copy));
        }
        return to;
    }
};

// The caller owns the result, which stands in no scene or parent's list yet; placing it and
// reporting it as built come afterwards.
std::unique_ptr<Object> Object::cloneTree() const { return Cloner::run(*this); }

std::vector<std::unique_ptr<Object>> Object::cloneTrees(const std::vector<const Object*>& originals) {
    return Cloner::runMany(originals);
}

}  // namespace lk
