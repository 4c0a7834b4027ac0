#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/reflect/value.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scheduler.hpp"
#include "engine/time/time.hpp"

namespace lk {

class Library;
class PreferenceStore;

/// One loaded scene: its root objects in order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::size_t rootCount() const { return roots_.size(); }
    Object& root(std::size_t i) const { return *roots_.at(i); }

private:
    friend class Engine;
    friend class Object;
    friend class Lifecycle;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// A scene load that finishes in a later tick. Routines can wait for it with `until`.
class SceneLoad {
public:
    bool done() const { return done_; }
    float progress() const { return done_ ? 1.0F : 0.0F; }

private:
    friend class Engine;
    int buildIndex = 0;
    bool done_ = false;
};

/// The size of the drawing surface in pixels.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0F;
};

/// A part of the engine that joins the tick at fixed points: physics, pointer notifications, animation, drawing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Where the system runs at each point of the tick, lowest first; physics runs before the interface, so that
    /// pointer notifications on colliders come before interface events.
    virtual int order() const { return 500; }
    /// After input is taken, before pending starts.
    virtual void afterInput() {}
    /// One physics step of `seconds` game time, after `everyPhysicsStep` of the components.
    virtual void physicsStep(float /*seconds*/) {}
    /// Pointer notifications on colliders and interface events.
    virtual void pointerEvents() {}
    virtual void animate() {}
    virtual void layout() {}
    virtual void draw() {}
    /// An object or component is about to be freed.
    virtual void forget(Handled& /*target*/) {}
    /// The app went to the background (true) or came back (false).
    virtual void paused(bool /*paused*/) {}
};

/// Registers a system that every engine has; it is made with each engine. At each point of the tick, systems run by
/// `order`, lowest first. Used once per system through `LK_ENGINE_SYSTEM`.
bool registerSystem(int order, std::unique_ptr<EngineSystem> (*make)());

#define LK_ENGINE_SYSTEM(Type, order)   \
    static const bool lkSystem_##Type = \
        ::lk::registerSystem(order, []() -> std::unique_ptr<::lk::EngineSystem> { return std::make_unique<Type>(); })

/// What an engine is made with. Everything that would make two runs differ is injected here.
struct EngineSetup {
    std::filesystem::path assets;     ///< The packaged assets folder.
    std::vector<std::string> scenes;  ///< Scene names in build order, as files under assets/scenes.
    std::shared_ptr<Clock> clock;     ///< The wall clock; the system's when empty.
    std::uint64_t seed = 1;           ///< Seeds the random source.
    Screen screen;
};

/// The engine: objects and scenes, the tick, time, input and the services of one run. One exists at a time; making a
/// new one resets every `ClassWide` value.
class Engine {
public:
    explicit Engine(EngineSetup setup);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run. Throws when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Clock& clock() { return *clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Screen& screen() { return screen_; }
    Library& library() { return *library_; }
    /// The preference store, or null when the run has none.
    PreferenceStore* preferences() { return preferences_.get(); }
    void setPreferences(std::unique_ptr<PreferenceStore> store);

    void addSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* system() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // ---- objects

    /// A new active object in the active scene, or under `parent`.
    Object& create(std::string name, Object* parent = nullptr);
    /// Copies an object (live or from a template) under `parent`, or as a root of the active scene. The copy of a
    /// template's root is named after it plus "(Clone)" and keeps its active flag; references inside follow the copy.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                        Object* parent = nullptr);
    /// Destroys at the end of the tick, or after `delay` seconds of game time. Twice, or on none, is harmless.
    void destroy(Object* object, float delay = 0.0F);
    void destroy(Component* component, float delay = 0.0F);
    /// Keeps a root object and its subtree across scene loads.
    void keep(Object& object);

    /// The first active object with that name (or path of names), in hierarchy order; null when none.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    /// Every active object's components of type T, in hierarchy order.
    template <typename T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        forEachRoot([&found](Object& root) {
            auto part = root.getAllInChildren<T>(false);
            found.insert(found.end(), part.begin(), part.end());
        });
        return found;
    }
    template <typename T>
    T* findFirst() const {
        T* found = nullptr;
        forEachRoot([&found](Object& root) {
            if (found == nullptr) found = root.getInChildren<T>(false);
        });
        return found;
    }
    /// Visits the roots of the active scene, then the kept ones.
    void forEachRoot(const std::function<void(Object&)>& visit) const;

    // ---- scenes

    Scene& activeScene() { return *active_; }
    /// Loads a scene at the end of this tick, replacing the active one; kept objects stay.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    /// Loads a scene over the coming ticks; the returned load reports when it is done.
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    int sceneIndex(std::string_view name) const;
    /// Called after each scene load, with the new scene.
    std::vector<std::function<void(Scene&)>>& sceneLoaded() { return sceneLoaded_; }
    /// Forgets templates and pictures that nothing uses any more.
    void releaseUnused();

    // ---- messages

    /// Calls the operation `name` on every component of `target` that has one; a missing operation does nothing.
    void sendMessage(Object& target, std::string_view name, const Value& argument = {});
    /// The same on every active object of the subtree.
    void broadcastMessage(Object& target, std::string_view name, const Value& argument = {});

    // ---- the run

    /// Queues a call for the start of the next tick, on the main thread; safe from any thread. Platform answers
    /// arrive this way, also while the time scale is 0.
    void post(std::function<void()> call);

    /// One tick at 60 Hz.
    void tick();
    /// The app went to the background or came back; `away` is the time spent in the background, in seconds.
    void pause(bool paused, double away = 0.0);
    void focus(bool focused);
    /// Tells every component that the app quits; `quitRequested` turns true.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    /// Runs `call` inside the fault guard: a thrown error is logged with `where`'s path and the run goes on.
    static void guarded(const Handled* where, const char* what, const std::function<void()>& call);

private:
    friend class Object;
    friend class Component;
    friend class Lifecycle;

    void runPendingStarts();
    void runFrames();
    void runPhysics();
    void runDestruction();
    void runSceneLoad();
    void unloadActiveScene();
    void buildScene(int buildIndex);
    void list(Component& component);
    void unlist(Component& component);
    void compactList();
    void freeObject(Object& object);

    EngineSetup setup_;
    Time time_;
    Input input_;
    Random random_;
    std::shared_ptr<Clock> clock_;
    Screen screen_;
    Scheduler scheduler_;
    std::unique_ptr<Library> library_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::vector<Component*> ticking_;  ///< Enabled components on active objects, by creation order.
    bool ticklistDirty_ = false;
    std::vector<Handle> pendingStarts_;
    std::vector<Handle> destroyQueue_;
    std::uint64_t nextOrder_ = 1;
    int requestedScene_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    double awayPending_ = 0.0;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    bool quitRequested_ = false;
    float physicsAccumulator_ = 0.0F;

    static inline Engine* current_ = nullptr;
};

/// Shortcuts for components.
inline Engine& engine() { return Engine::current(); }

}  // namespace lk
