/*
 * Runs one game at a time: it owns the scenes, the engine systems and the clock-driven queues, and
 * moves them all forward once per tick. An object enters a scene, may get whenBuilt, and is then
 * activated. Activation creates and enables its components, puts them on the ticking list and
 * queues their start for the next tick that reaches the start phase. Destruction, scene loads and
 * calls from other threads are queued and carried out at fixed points of the tick, so hooks can
 * request them from anywhere. Hooks run behind a guard that logs what they throw, which keeps one
 * failing component from stopping the rest.
 */
#include "engine/scene/engine.hpp"

#include <algorithm>

#include <cxxabi.h>

#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/storage/preference_store.hpp"

namespace lk {
namespace {

/// Seconds of slack when comparing a due time with a clock that sums ticks.
constexpr double kPhysicsSlack = 1e-6;

// Runs the call and turns anything it throws into a log entry, so the caller's loop carries on
// with the next item. The path is worked out inside the handler, after the call has run, so a
// non-null `where` must still be alive then. Null stands for code that belongs to no component.
template <typename F>
void guard(const Handled* where, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        logFault("engine", "{} in {} of {}", e.what(), what, where != nullptr ? where->describePath() : "the game");
    } catch (...) {
        logFault("engine", "an unknown error in {} of {}", what, where != nullptr ? where->describePath() : "the game");
    }
}

// Lives as long as the process and does not restart with a new engine. It is incremented before it
// is handed out, so the first order is 1.
std::uint64_t orderCounter = 0;

struct SystemMaker {
    int order;
    std::unique_ptr<EngineSystem> (*make)();
};

// The local static is built on first use, so registerSystem works during static initialisation
// whichever source file is initialised first.
std::vector<SystemMaker>& systemMakers() {
    static std::vector<SystemMaker> makers;
    return makers;
}

}  // namespace

// Keeps the makers sorted after each registration. The stable sort leaves equal orders in
// registration order: registering 20, 10 and another 10 gives the first 10, the second 10, then
// 20. The constant result lets a registration serve as the initialiser of a global. An engine
// reads the list in its constructor, so a later registration reaches the next engine, not the
// running one.
bool registerSystem(int order, std::unique_ptr<EngineSystem> (*make)()) {
    auto& makers = systemMakers();
    makers.push_back({order, make});
    std::stable_sort(makers.begin(), makers.end(),
                     [](const SystemMaker& a, const SystemMaker& b) { return a.order < b.order; });
    return true;
}

// ---- lifecycle

std::uint64_t Lifecycle::nextOrder() { return ++orderCounter; }

void Lifecycle::built(Component& component) { component.whenBuilt(); }

// Calls whenBuilt on a parent's components before those of its children, whether or not the
// objects are active. It runs before activation, so whenBuilt comes ahead of whenCreated.
void Lifecycle::builtSubtree(Object& object) {
    for (const auto& c : object.components_) {
        Component* component = c.get();
        Engine::guarded(component, "whenBuilt", [component] { built(*component); });
    }
    for (const auto& child : object.children_) builtSubtree(*child);
}

void Lifecycle::setScene(Object& object, Scene* scene) {
    object.scene_ = scene;
    for (auto& child : object.children_) setScene(*child, scene);
}

// Does nothing unless the object is in a scene, switched on itself and below an active parent, so
// callers may call it without checking first.
void Lifecycle::activate(Object& object) {
    if (object.activeInHierarchy_ || object.scene_ == nullptr || !object.activeSelf_) return;
    if (object.parent_ != nullptr && !object.parent_->activeInHierarchy_) return;
    // The whole subtree counts as active before the first hook runs, so that a hook finds the active objects below
    // its own by tag, name or type. Hooks then run in document order, parents first.
    std::vector<Object*> becoming;
    markActive(object, becoming);
    for (Object* o : becoming) {
        // The size is read again on each pass because a hook may add components to this object.
        // The object pointers stay usable since destroy() queues the work instead of freeing at
        // once.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;  // A hook deactivated it again.
            attach(*o->components_[i]);
        }
    }
}

// Stops at a child that is switched off, which leaves everything below it inactive. With A on, B
// off and C on in a chain, marking A leaves both B and C out.
void Lifecycle::markActive(Object& object, std::vector<Object*>& marked) {
    object.activeInHierarchy_ = true;
    marked.push_back(&object);
    for (const auto& child : object.children_) {
        if (child->activeSelf_ && !child->activeInHierarchy_) markActive(*child, marked);
    }
}

// Runs whenCreated once in a component's life, even if it is disabled, then enables it if its
// state allows. A component already marked for destruction is left alone, so it cannot be enabled
// again in what remains of its last tick.
void Lifecycle::attach(Component& c) {
    if (c.destroying_) return;
    if (!c.created_) {
        // Set before the hook, so that a hook which leads back here does not run whenCreated
        // twice.
        c.created_ = true;
        guard(&c, "whenCreated", [&c] { c.whenCreated(); });
    }
    // Checked after whenCreated, which may have changed all of this. If that hook called
    // setEnabled(true) on a disabled component, the nested attach has already listed it, and
    // listed_ prevents a second enable.
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.listed_) enable(c);
}

// Works from the top down: the object's own components are disabled before its children are
// deactivated. An inactive object returns at once, and its subtree needs no visit because nothing
// below an inactive object is active.
void Lifecycle::deactivate(Object& object) {
    if (!object.activeInHierarchy_) return;
    object.activeInHierarchy_ = false;
    Engine& engine = Engine::current();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Stops scheduled work for disabled components too. setEnabled(false) takes no such step,
        // so routines are stopped here by deactivating the object but not there by disabling the
        // component.
        engine.scheduler().stopAll(c);
        if (c.listed_) disable(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) deactivate(*object.children_[i]);
}

// Recomputes the state from the scene, the object's own switch and its parent. Both branches
// return early when the state already matches, so repeated calls run no hook twice.
void Lifecycle::refreshActivation(Object& object) {
    const bool should = object.scene_ != nullptr && object.activeSelf_ &&
                        (object.parent_ == nullptr || object.parent_->activeInHierarchy_);
    if (should) {
        activate(object);
    } else {
        deactivate(object);
    }
}

void Lifecycle::enable(Component& c) {
    Engine& engine = Engine::current();
    c.listed_ = true;
    engine.list(c);
    // Queued by handle because the component may be gone before the queue runs. Enabling,
    // disabling and enabling again before the start leaves two entries; runPendingStarts skips the
    // second because started_ is set by then.
    if (!c.started_) engine.pendingStarts_.push_back(c.handle());
    guard(&c, "whenEnabled", [&c] { c.whenEnabled(); });
}

void Lifecycle::disable(Component& c) {
    Engine& engine = Engine::current();
    // Cleared before the hook, so that a whenDisabled which switches the component back on finds
    // it unlisted and attach can list it afresh.
    c.listed_ = false;
    engine.unlist(c);
    guard(&c, "whenDisabled", [&c] { c.whenDisabled(); });
}

// ---- component

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

// On an inactive object this just records the wish; activate reads it later through attach.
// Setting the value it already has runs no hook.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ == nullptr || !owner_->activeInHierarchy_) return;
    if (enabled) {
        Lifecycle::attach(*this);
    } else if (listed_) {
        Lifecycle::disable(*this);
    }
}

bool Component::activeAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->activeInHierarchy_; }

RoutineHandle Component::start(Routine routine) {
    return Engine::current().scheduler().start(*this, std::move(routine));
}

// Takes the first operation of that name that returns a routine and has no parameters. Other
// overloads are passed over, and with no match a warning is logged and an empty handle returned.
RoutineHandle Component::start(std::string_view routineName) {
    for (const OperationInfo* op : type().operations(routineName)) {
        if (op->returnsRoutine && op->parameters.empty()) {
            RoutineHandle handle;
            guard(this, "a routine", [&] {
                op->invoke(*this, {});
                // The result of invoke is not used; the handle comes from the scheduler, as the
                // one started last. This must follow the invoke directly, before anything else can
                // start a routine. If the operation throws, the handle stays empty.
                handle = Engine::current().scheduler().lastStarted();
            });
            // A routine that ended within its first step leaves nothing to stop.
            return Engine::current().scheduler().isRunning(handle) ? handle : RoutineHandle{};
        }
    }
    logWarning("engine", "{} has no routine {}", describePath(), routineName);
    return {};
}

void Component::stop(RoutineHandle routine) { Engine::current().scheduler().stop(routine); }
void Component::stop(std::string_view routineName) { Engine::current().scheduler().stopNamed(*this, routineName); }
void Component::stopAll() { Engine::current().scheduler().stopAll(*this); }

void Component::invoke(std::string_view operation, float delay) {
    // The -1 fills the place where invokeRepeating passes its period, so one scheduler call serves
    // both.
    Engine::current().scheduler().invoke(*this, operation, delay, -1.0F);
}
void Component::invokeRepeating(std::string_view operation, float delay, float period) {
    Engine::current().scheduler().invoke(*this, operation, delay, period);
}
void Component::cancelInvoke(std::string_view operation) {
    Engine::current().scheduler().cancelInvoke(*this, operation);
}
void Component::cancelInvoke() { Engine::current().scheduler().cancelInvokes(*this); }
bool Component::isInvoking(std::string_view operation) const {
    return Engine::current().scheduler().isInvoking(*this, operation);
}
bool Component::isInvoking() const { return Engine::current().scheduler().isInvoking(*this); }

// Picks the first overload that fits: no argument needs an operation without parameters, any other
// needs exactly one parameter of a fitting kind. If nothing fits, it returns an empty value
// without a log entry, so a message may be sent to components that do not know it. Exceptions pass
// through to the caller.
Value Component::call(std::string_view operation, const Value& argument) {
    for (const OperationInfo* op : type().operations(operation)) {
        if (argument.isNone() && op->parameters.empty()) return op->invoke(*this, {});
        if (!argument.isNone() && op->parameters.size() == 1) {
            const ValueKind wanted = op->parameters[0];
            const ValueKind given = argument.kind();
            // Int is accepted where Float is wanted, and Component where Object is wanted, but not
            // the other way round. The argument is handed on unconverted, so an Int 3 reaches a
            // Float operation still as an Int. Since the first fit wins, a Float overload listed
            // before an Int one takes that 3.
            const bool fits = wanted == given || (wanted == ValueKind::Float && given == ValueKind::Int) ||
                              (wanted == ValueKind::Object && given == ValueKind::Component);
            if (fits) {
                const Value args[1] = {argument};
                return op->invoke(*this, args);
            }
        }
    }
    return {};
}

// Copes with a missing owner or type because it is used in fault messages, where the component may
// be in any state.
std::string Component::describePath() const {
    return (owner_ != nullptr ? owner_->path() : std::string("(detached)")) + " " +
           (type_ != nullptr ? type_->name() : std::string("component"));
}

// The base version marks the whole type as having no per-frame work. A type without an override
// thus costs one call, after which runFrames skips its components. An override must not call this
// base version, or it would switch off its own type. everyPhysicsStep works the same way for
// runPhysics.
void Component::everyFrame() { type_->runsEveryFrame = false; }
void Component::everyPhysicsStep() { type_->runsEveryPhysicsStep = false; }

void Component::describe(Schema<Component>& schema) {
    // Registered under both spellings, so a call by name reaches it with either.
    schema.operation("setEnabled", &Component::setEnabled);
    schema.operation("SetEnabled", &Component::setEnabled);
}

// ---- engine

Engine::Engine(EngineSetup setup)
    : setup_(std::move(setup)),
      random_(setup_.seed),
      clock_(setup_.clock ? setup_.clock : Clock::system()),
      screen_(setup_.screen),
      scheduler_(time_),
      library_(std::make_unique<Library>(setup_.assets)),
      active_(std::make_unique<Scene>("", -1)),
      kept_(std::make_unique<Scene>("kept", -1)) {
    // A throw here skips the destructor, so the engine already running remains the current one.
    if (current_ != nullptr) throw std::logic_error("only one engine can run at a time");
    // Set before the systems are made, so a maker or a system's constructor can already use
    // Engine::current().
    current_ = this;
    EngineGeneration::advance();
    for (const SystemMaker& maker : systemMakers()) addSystem(maker.make());
}

Engine::~Engine() {
    // Free the scenes while the engine is still current, since hooks and handles reach it.
    for (auto* scene : {active_.get(), kept_.get()}) {
        // Both scenes are deactivated in full before the first whenDestroyed, so every
        // whenDisabled runs while the objects of both scenes still exist.
        for (auto& root : scene->roots_) Lifecycle::deactivate(*root);
    }
    for (auto* scene : {active_.get(), kept_.get()}) {
        for (auto& root : scene->roots_) {
            root->visit([](Object& o) {
                for (auto& c : o.components_) {
                    if (c->created_) guard(c.get(), "whenDestroyed", [&c] { c->whenDestroyed(); });
                }
            });
        }
        scene->roots_.clear();
    }
    ticking_.clear();
    // Last added first, so a system may rely on the systems before it for as long as it lives.
    while (!systems_.empty()) systems_.pop_back();
    library_.reset();
    // Comes after the hooks and the destructors of the systems, so that anything they stored is
    // part of this last commit.
    if (preferences_) preferences_->commit();
    preferences_.reset();
    current_ = nullptr;
}

Engine& Engine::current() {
    if (current_ == nullptr) throw std::logic_error("no engine is running");
    return *current_;
}

Engine* Engine::currentOrNull() { return current_; }

void Engine::setPreferences(std::unique_ptr<PreferenceStore> store) { preferences_ = std::move(store); }

// May be called from any thread. The call runs on the ticking thread, near the start of the next
// tick to collect the queue.
void Engine::post(std::function<void()> call) {
    const std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(call));
}

// Inserts behind systems of the same order: adding a 10 to 10 and 20 puts it between them. The
// phases of a tick walk this vector from the front, so a lower order runs earlier in each phase.
void Engine::addSystem(std::unique_ptr<EngineSystem> system) {
    const int order = system->order();
    const auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                                     [](int o, const std::unique_ptr<EngineSystem>& s) { return o < s->order(); });
    systems_.insert(at, std::move(system));
}

void Engine::guarded(const Handled* where, const char* what, const std::function<void()>& call) {
    guard(where, what, call);
}

// Slots emptied by unlist stay null until compactList runs, so the comparison must not follow the
// pointer before checking it.
void Engine::list(Component& component) {
    const auto at = std::lower_bound(
        ticking_.begin(), ticking_.end(), component.order_,
        [](const Component* c, std::uint64_t order) { return c != nullptr ? c->order_ < order : true; });
    ticking_.insert(at, &component);
}

// Blanks the slot and leaves the erasing to compactList, so many removals cost a single sweep
// before the next pass over the list.
void Engine::unlist(Component& component) {
    const auto it = std::find(ticking_.begin(), ticking_.end(), &component);
    if (it != ticking_.end()) {
        *it = nullptr;
        ticklistDirty_ = true;
    }
}

void Engine::compactList() {
    if (!ticklistDirty_) return;
    std::erase(ticking_, nullptr);
    ticklistDirty_ = false;
}

// The scene is set before activation, which refuses an object without one. Below an inactive
// parent the new object stays inactive until that parent is activated.
Object& Engine::create(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(std::move(name));
    Object& o = *object;
    if (parent != nullptr) {
        o.parent_ = parent;
        o.scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        o.scene_ = active_.get();
        active_->roots_.push_back(std::move(object));
    }
    Lifecycle::activate(o);
    return o;
}

// The copy is named after the original, so a copy of "Crate" is called "Crate(Clone)" and a copy
// of that copy "Crate(Clone)(Clone)".
Object& Engine::instantiate(const Object& original, Object* parent) {
    return place(original.cloneTree(), original.name_ + "(Clone)", parent, nullptr);
}

Object& Engine::instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                            Object* parent) {
    const std::pair<glm::vec3, glm::quat> pose{position, rotation};
    return place(original.cloneTree(), original.name_ + "(Clone)", parent, &pose);
}

// Links a finished copy into the tree and brings it to life. The order matters: the scene must be
// set before activation, and the pose is applied between whenBuilt and activation. So whenCreated
// finds the requested position, while whenBuilt still sees the one that came with the copy.
Object& Engine::place(std::unique_ptr<Object> copy, std::string name, Object* parent,
                      const std::pair<glm::vec3, glm::quat>* pose) {
    copy->name_ = std::move(name);
    Object& o = *copy;
    Scene* scene = parent != nullptr ? parent->scene_ : active_.get();
    if (parent != nullptr) {
        o.parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        active_->roots_.push_back(std::move(copy));
    }
    Lifecycle::setScene(o, scene);
    Lifecycle::builtSubtree(o);
    if (pose != nullptr) {
        o.transform().setPosition(pose->first);
        o.transform().setRotation(pose->second);
    }
    Lifecycle::activate(o);
    return o;
}

// Marks and queues the object; runDestruction frees it later, and until then its hooks keep
// running. The mark makes a second call harmless. With a positive delay the mark is not set yet,
// so an object waiting for its delay can still be destroyed sooner.
void Engine::destroy(Object* object, float delay) {
    if (object == nullptr || object->destroying_) return;
    if (delay > 0.0F) {
        scheduler_.destroyLater(object->handle(), delay);
        return;
    }
    object->destroying_ = true;
    destroyQueue_.push_back(object->handle());
}

void Engine::destroy(Component* component, float delay) {
    if (component == nullptr || component->destroying_) return;
    if (delay > 0.0F) {
        scheduler_.destroyLater(component->handle(), delay);
        return;
    }
    component->destroying_ = true;
    destroyQueue_.push_back(component->handle());
}

// Moves a root into the scene that survives scene changes. Children, and objects without a scene,
// are ignored without a message. The object keeps its address and its active state, so no hook
// runs.
void Engine::keep(Object& object) {
    if (object.parent_ != nullptr || object.scene_ == kept_.get() || object.scene_ == nullptr) return;
    auto& roots = object.scene_->roots_;
    const auto it = std::find_if(roots.begin(), roots.end(), [&object](const auto& p) { return p.get() == &object; });
    if (it == roots.end()) return;
    // The pointer is moved out first, so the erase below removes an empty entry and not the
    // object.
    kept_->roots_.push_back(std::move(*it));
    roots.erase(it);
    Lifecycle::setScene(object, kept_.get());
}

// Visits the active scene before the kept one, inactive roots included. It cannot be stopped
// early, which is why the searches below test whether they have already found something. Going by
// index lets a visitor add roots, and those are visited as well.
void Engine::forEachRoot(const std::function<void(Object&)>& visit) const {
    for (auto* scene : {active_.get(), kept_.get()}) {
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) visit(*scene->roots_[i]);
    }
}

// A name with a slash is a path from a root; one without is looked for at any depth.
// "/Level/Door/Handle" drops its leading slash, matches the root "Level" and asks it for
// "Door/Handle". "/Level" therefore matches roots alone, whereas "Level" also matches nested
// objects.
Object* Engine::find(std::string_view name) const {
    const bool isPath = name.find('/') != std::string_view::npos;
    if (isPath) {
        std::string_view rest = name;
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        const auto slash = rest.find('/');
        const std::string_view first = rest.substr(0, slash);
        Object* found = nullptr;
        forEachRoot([&](Object& root) {
            if (found == nullptr && root.activeInHierarchy() && root.name() == first) {
                // If this root lacks the rest of the path, the search goes on with the next root
                // of the same name.
                Object* o = slash == std::string_view::npos ? &root : root.findPath(rest.substr(slash + 1));
                if (o != nullptr && o->activeInHierarchy()) found = o;
            }
        });
        return found;
    }
    Object* found = nullptr;
    forEachRoot([&](Object& root) {
        if (found != nullptr) return;
        root.visit(
            [&](Object& o) {
                if (found == nullptr && o.name() == name) found = &o;
            },
            false);
    });
    return found;
}

Object* Engine::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    forEachRoot([&](Object& root) {
        if (found != nullptr) return;
        root.visit(
            [&](Object& o) {
                if (found == nullptr && o.tag() == tag) found = &o;
            },
            false);
    });
    return found;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    forEachRoot([&](Object& root) {
        root.visit(
            [&](Object& o) {
                if (o.tag() == tag) found.push_back(&o);
            },
            false);
    });
    return found;
}

// Gives the position in the setup's scene list, which is also the build index. The first of two
// equal names wins, and -1 means there is none.
int Engine::sceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < setup_.scenes.size(); ++i) {
        if (setup_.scenes[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Records the request, and runSceneLoad acts on it late in the tick. A later request replaces an
// earlier one: asking for 1 and then 2 builds just 2.
void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(setup_.scenes.size())) {
        logError("engine", "there is no scene {} to load", buildIndex);
        return;
    }
    requestedScene_ = buildIndex;
}

void Engine::loadScene(std::string_view name) {
    const int index = sceneIndex(name);
    if (index < 0) {
        logError("engine", "there is no scene named {}", name);
        return;
    }
    loadScene(index);
}

// Queues the load and returns an object to watch. The building itself still happens within a tick,
// on the same thread, with at most one load taken from the queue each time.
std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(setup_.scenes.size())) {
        logError("engine", "there is no scene {} to load", buildIndex);
        // Marked as done although nothing was loaded, so code that waits for the load does not
        // wait forever.
        load->done_ = true;
        return load;
    }
    loads_.push_back(load);
    return load;
}

void Engine::releaseUnused() { library_->releaseUnused(); }

// Collects references first, because a handler may add or remove components. One that has gone by
// its turn is skipped, and one added meanwhile does not get the message.
void Engine::sendMessage(Object& target, std::string_view name, const Value& argument) {
    std::vector<Ref<Component>> components;
    components.reserve(target.components_.size());
    for (const auto& c : target.components_) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref.get()) guard(c, "a message", [&] { c->call(name, argument); });
    }
}

void Engine::broadcastMessage(Object& target, std::string_view name, const Value& argument) {
    std::vector<Ref<Object>> objects;
    // The objects are gathered before the first message is sent, so handlers can rearrange the
    // tree without disturbing the walk.
    target.visit([&objects](Object& o) { objects.emplace_back(o); }, false);
    for (const Ref<Object>& ref : objects) {
        if (Object* o = ref.get()) sendMessage(*o, name, argument);
    }
}

// Repeats until the queue is empty, so a component enabled by another's whenStarted is started in
// the same call.
void Engine::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Handle> pending;
        pending.swap(pendingStarts_);
        for (const Handle handle : pending) {
            auto* c = static_cast<Component*>(Handles::resolve(handle));
            // A component disabled before its turn is dropped here with started_ still false, so
            // enabling it again queues it anew.
            if (c == nullptr || c->started_ || !c->listed_) continue;
            c->started_ = true;
            guard(c, "whenStarted", [c] { c->whenStarted(); });
        }
    }
}

// Runs as many fixed steps as the elapsed time holds, possibly none, and carries the remainder
// over. Were the step 0.02, a tick of 0.05 would run two steps and keep 0.01.
void Engine::runPhysics() {
    physicsAccumulator_ += time_.deltaTime();
    // The slack absorbs rounding. With a step of 0.02, a sum of 0.0199999995 counts as full and
    // leaves -0.0000000005, which is carried on, so no time is gained in the long run.
    while (physicsAccumulator_ + kPhysicsSlack >= Time::kPhysicsStep) {
        physicsAccumulator_ -= Time::kPhysicsStep;
        compactList();
        // Copied for each step because hooks change the list. The flags are read again at each
        // component's turn: one disabled by an earlier hook is skipped, and one never started
        // waits for runPendingStarts in a later tick.
        const std::vector<Component*> snapshot = ticking_;
        for (Component* c : snapshot) {
            if (c != nullptr && c->listed_ && c->started_ && c->type_->runsEveryPhysicsStep) {
                guard(c, "everyPhysicsStep", [c] { c->everyPhysicsStep(); });
            }
        }
        for (std::size_t i = 0; i < systems_.size(); ++i)
            guard(nullptr, "a physics step", [&] { systems_[i]->physicsStep(Time::kPhysicsStep); });
        scheduler_.runAfterPhysicsStep();
    }
}

void Engine::runFrames() {
    compactList();
    const std::vector<Component*> snapshot = ticking_;
    for (Component* c : snapshot) {
        if (c != nullptr && c->listed_ && c->started_ && c->type_->runsEveryFrame) {
            guard(c, "everyFrame", [c] { c->everyFrame(); });
        }
    }
}

// Disables, then calls whenDestroyed, then makes the systems forget the subtree, and frees it
// last. This way the hooks run while the systems still know the objects. The object must be in a
// scene, since a root is looked up in its scene's list.
void Engine::freeObject(Object& object) {
    Lifecycle::deactivate(object);
    object.visit([](Object& o) {
        for (auto& c : o.components_) {
            // A component that was never activated never saw whenCreated, so it gets no
            // whenDestroyed either.
            if (c->created_) guard(c.get(), "whenDestroyed", [&c] { c->whenDestroyed(); });
        }
    });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        object.visit([s = systems_[i].get()](Object& o) {
            s->forget(o);
            for (auto& c : o.components_) s->forget(*c);
        });
    }
    // The hooks above may have moved it; take it from wherever it is now.
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    const auto it = std::find_if(list.begin(), list.end(), [&object](const auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);
}

// Continues until no hook queues anything more, so objects destroyed from whenDestroyed go in the
// same tick. Handles are resolved one at a time: if a parent and its child are both queued, the
// child's handle no longer resolves once the parent is freed, and both casts give null.
void Engine::runDestruction() {
    while (!destroyQueue_.empty()) {
        std::vector<Handle> queue;
        queue.swap(destroyQueue_);
        for (const Handle handle : queue) {
            Handled* target = Handles::resolve(handle);
            if (auto* object = dynamic_cast<Object*>(target)) {
                if (object->scene_ != nullptr) freeObject(*object);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                // The owner is fetched up front because erasing from its list is what destroys the
                // component, which must not be touched afterwards.
                Object& owner = *c->owner_;
                scheduler_.stopAll(*c);
                if (c->listed_) Lifecycle::disable(*c);
                if (c->created_) guard(c, "whenDestroyed", [c] { c->whenDestroyed(); });
                for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->forget(*c);
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            }
        }
    }
}

// Takes down the active scene alone; roots moved away by keep() are not in this list. All roots
// are deactivated before the first whenDestroyed runs.
void Engine::unloadActiveScene() {
    auto& roots = active_->roots_;
    for (std::size_t i = 0; i < roots.size(); ++i) Lifecycle::deactivate(*roots[i]);
    for (auto& root : roots) {
        root->visit([](Object& o) {
            for (auto& c : o.components_) {
                if (c->created_) guard(c.get(), "whenDestroyed", [&c] { c->whenDestroyed(); });
            }
        });
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            root->visit([s = systems_[i].get()](Object& o) {
                s->forget(o);
                for (auto& c : o.components_) s->forget(*c);
            });
        }
    }
    roots.clear();
}

void Engine::buildScene(int buildIndex) {
    const std::string& name = setup_.scenes[static_cast<std::size_t>(buildIndex)];
    std::shared_ptr<const Template> scene;
    try {
        // Loaded before the old scene is touched, so a failure leaves the current scene running.
        scene = library_->load("scenes/" + name);
    } catch (const std::exception& e) {
        logFault("engine", "the scene {} cannot be loaded: {}", name, e.what());
        return;
    }
    unloadActiveScene();
    active_ = std::make_unique<Scene>(name, buildIndex);
    std::vector<const Object*> prototypes;
    for (const auto& prototype : scene->roots()) prototypes.push_back(prototype.get());
    // A separate list, because hooks may add roots to the scene or move them out of it while the
    // loops below run.
    std::vector<Object*> roots;
    for (std::unique_ptr<Object>& copy : Object::cloneTrees(prototypes)) {
        roots.push_back(copy.get());
        Lifecycle::setScene(*copy, active_.get());
        active_->roots_.push_back(std::move(copy));
    }
    // Every root is in the scene and built before the first is activated. Activation goes root by
    // root, so the hooks of an earlier root run while later ones are not yet active.
    for (Object* root : roots) Lifecycle::builtSubtree(*root);
    for (Object* root : roots) Lifecycle::activate(*root);
    logInfo("engine", "scene {} loaded", name);
    // Iterates over a copy, so a listener may add or remove listeners.
    for (const auto& listener : std::vector(sceneLoaded_))
        guard(nullptr, "a scene-loaded listener", [&] { listener(*active_); });
}

// Builds at most one scene per tick. A direct request goes first, and queued loads wait for a tick
// without one.
void Engine::runSceneLoad() {
    int index = requestedScene_;
    // Reset before building, so a request made by a hook of the new scene is kept for the next
    // tick.
    requestedScene_ = -1;
    std::shared_ptr<SceneLoad> async;
    if (index < 0 && !loads_.empty()) {
        async = loads_.front();
        loads_.erase(loads_.begin());
        index = async->buildIndex;
    }
    if (index < 0) return;
    buildScene(index);
    // Set whether or not the build succeeded, so it tells that the attempt is over, not that the
    // scene is there.
    if (async) async->done_ = true;
}

// Runs one frame, and the order of phases is part of the contract. Starts precede physics and
// per-frame hooks, which skip components not yet started. Destruction and scene loads come after
// all gameplay, when no loop holds component pointers. Drawing follows them, so a newly loaded
// scene is drawn in this tick, although its whenStarted hooks wait for the next.
void Engine::tick() {
    time_.advance(awayPending_);
    awayPending_ = 0.0;
    const std::uint64_t tick = time_.frameCount();

    input_.beginTick();
    std::vector<std::function<void()>> posted;
    {
        // The lock covers the swap alone. A call that posts another therefore does not block on
        // it, and the new one runs in the next tick.
        const std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (const auto& call : posted) guard(nullptr, "a platform answer", call);
    for (std::size_t i = 0; i < systems_.size(); ++i) guard(nullptr, "input", [&] { systems_[i]->afterInput(); });
    runPendingStarts();
    runPhysics();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        guard(nullptr, "pointer events", [&] { systems_[i]->pointerEvents(); });
    runFrames();
    scheduler_.runDue(tick);
    for (std::size_t i = 0; i < systems_.size(); ++i) guard(nullptr, "animation", [&] { systems_[i]->animate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) guard(nullptr, "layout", [&] { systems_[i]->layout(); });
    runDestruction();
    runSceneLoad();
    if (preferences_) preferences_->commit();
    for (std::size_t i = 0; i < systems_.size(); ++i) guard(nullptr, "drawing", [&] { systems_[i]->draw(); });
    scheduler_.runEndOfFrame();
}

namespace {

// Gathers the active, enabled components first and then calls f on those that still exist, since f
// runs hooks that may change the tree.
template <typename F>
void everyComponent(Engine& engine, F&& f) {
    std::vector<Ref<Component>> all;
    engine.forEachRoot([&all](Object& root) {
        root.visit(
            [&all](Object& o) {
                for (const auto& c : o.components()) {
                    if (c->activeAndEnabled()) all.emplace_back(c.get());
                }
            },
            false);
    });
    for (const Ref<Component>& ref : all) {
        if (Component* c = ref.get()) f(*c);
    }
}

}  // namespace

/// Lets the engine reach the hooks of pause, focus and quit.
class AppHooks {
public:
    static void paused(Component& c, bool p) {
        guard(&c, "whenPaused", [&] { c.whenPaused(p); });
    }
    static void focused(Component& c, bool f) {
        guard(&c, "whenFocused", [&] { c.whenFocused(f); });
    }
    static void quitting(Component& c) {
        guard(&c, "whenQuitting", [&] { c.whenQuitting(); });
    }
};

// Defines a guarded forwarder. The component parameter must be named c, and the other must have
// the name used in the call, because the body uses both as written. The call's text becomes the
// label in the log, as in "whenTriggerEntered(other)".
#define LK_HOOK(name, call, ...)           \
    void Hooks::name(__VA_ARGS__) {        \
        guard(&c, #call, [&] { c.call; }); \
    }
LK_HOOK(triggerEntered, whenTriggerEntered(other), Component& c, Collider& other)
LK_HOOK(triggerStaying, whenTriggerStaying(other), Component& c, Collider& other)
LK_HOOK(triggerExited, whenTriggerExited(other), Component& c, Collider& other)
LK_HOOK(triggerEntered2D, whenTriggerEntered2D(other), Component& c, Collider2D& other)
LK_HOOK(triggerStaying2D, whenTriggerStaying2D(other), Component& c, Collider2D& other)
LK_HOOK(triggerExited2D, whenTriggerExited2D(other), Component& c, Collider2D& other)
LK_HOOK(collisionEntered, whenCollisionEntered(contact), Component& c, const Collision& contact)
LK_HOOK(collisionExited, whenCollisionExited(contact), Component& c, const Collision& contact)
LK_HOOK(collisionEntered2D, whenCollisionEntered2D(contact), Component& c, const Collision2D& contact)
LK_HOOK(collisionExited2D, whenCollisionExited2D(contact), Component& c, const Collision2D& contact)
LK_HOOK(pointerDown, whenPointerDown(), Component& c)
LK_HOOK(pointerDrag, whenPointerDrag(), Component& c)
LK_HOOK(pointerUp, whenPointerUp(), Component& c)
LK_HOOK(pointerClicked, whenPointerClicked(), Component& c)
LK_HOOK(pointerEntered, whenPointerEntered(), Component& c)
LK_HOOK(pointerOver, whenPointerOver(), Component& c)
LK_HOOK(pointerExited, whenPointerExited(), Component& c)
#undef LK_HOOK

void Engine::pause(bool paused, double away) {
    // Time away counts on resuming and adds up until the next tick uses it: two returns after 3
    // and 5 seconds advance the clock by 8 away seconds at once.
    if (!paused) awayPending_ += away;
    for (std::size_t i = 0; i < systems_.size(); ++i) guard(nullptr, "a pause", [&] { systems_[i]->paused(paused); });
    everyComponent(*this, [paused](Component& c) { AppHooks::paused(c, paused); });
}

void Engine::focus(bool focused) {
    // Cleared before the hooks, so whenFocused already sees the reset input.
    if (!focused) input_.reset();
    everyComponent(*this, [focused](Component& c) { AppHooks::focused(c, focused); });
}

// Sets the flag and runs the hooks at once, but does not tear the engine down. The commit comes
// last, to include what whenQuitting stored.
void Engine::quit() {
    quitRequested_ = true;
    everyComponent(*this, [](Component& c) { AppHooks::quitting(c); });
    if (preferences_) preferences_->commit();
}

}  // namespace lk
