#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/loader/library.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/touch_controller.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// The small room of `camera/room`, played through the engine's input as a finger would: presses, moves and
/// releases are queued and then ticked.
class RoomTest : public EngineTest {
protected:
    static constexpr int kFirst = 0;
    static constexpr int kSecond = 1;

    void SetUp() override {
        EngineTest::SetUp();
        enter();
    }
    /// Starts a new engine with that screen and enters the room again.
    void relaunch(Screen screen) {
        EngineSetup setup;
        setup.screen = screen;
        makeEngine(std::move(setup));
        enter();
    }

    /// The document of the room that each test enters.
    virtual const char* document() const { return "camera/room"; }

    Object& at(const char* path) { return *level_->findPath(path); }
    TouchController& touch() { return *TouchController::instance.get(); }
    BackgroundController& background() { return *at("Room/Background").get<BackgroundController>(); }
    Camera& roomCamera() { return *at("RoomCamera").get<Camera>(); }
    glm::vec3 cameraAt() { return at("RoomCamera").transform().position(); }

    /// Where a point of the room plane (z = 8) is on the screen now, through the room camera.
    glm::vec2 onScreen(const glm::vec3& world) { return glm::vec2(roomCamera().worldToScreenPoint(world)); }
    glm::vec2 onScreen(const char* path) { return onScreen(at(path).transform().position()); }
    /// The point of the room plane under a screen point now.
    glm::vec3 onRoom(const glm::vec2& screen) {
        return roomCamera().screenToWorldPoint(glm::vec3(screen, kRoomDepth - cameraAt().z));
    }
    glm::vec2 screenCentre() {
        return {static_cast<float>(engine().screen().width) / 2, static_cast<float>(engine().screen().height) / 2};
    }

    void send(InputEvent::Kind kind, int finger, const glm::vec2& p) {
        InputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = p;
        engine().input().queue(e);
    }
    void press(const glm::vec2& p, int finger = kFirst) {
        send(InputEvent::Kind::PointerMove, finger, p);
        send(InputEvent::Kind::PointerDown, finger, p);
        ticks(1);
    }
    void moveTo(const glm::vec2& p, int finger = kFirst) {
        send(InputEvent::Kind::PointerMove, finger, p);
        ticks(1);
    }
    void release(const glm::vec2& p, int finger = kFirst) {
        send(InputEvent::Kind::PointerMove, finger, p);
        send(InputEvent::Kind::PointerUp, finger, p);
        ticks(1);
    }
    void tap(const glm::vec2& p) {
        press(p);
        release(p);
    }
    void tap(const char* path) { tap(onScreen(path)); }

    /// Two fingers down about `centre`, `from` pixels apart side by side, moved to `to` apart over `steps` ticks;
    /// `check` runs after every tick of the pinch.
    template <typename Check>
    void pinch(const glm::vec2& centre, float from, float to, int steps, Check check, bool lift = true) {
        const glm::vec2 side(1, 0);
        send(InputEvent::Kind::PointerMove, kFirst, centre - side * from / 2.0F);
        send(InputEvent::Kind::PointerDown, kFirst, centre - side * from / 2.0F);
        send(InputEvent::Kind::PointerMove, kSecond, centre + side * from / 2.0F);
        send(InputEvent::Kind::PointerDown, kSecond, centre + side * from / 2.0F);
        ticks(1);
        check();
        for (int i = 1; i <= steps; ++i) {
            const float apart = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            send(InputEvent::Kind::PointerMove, kFirst, centre - side * apart / 2.0F);
            send(InputEvent::Kind::PointerMove, kSecond, centre + side * apart / 2.0F);
            ticks(1);
            check();
        }
        if (!lift) return;
        send(InputEvent::Kind::PointerUp, kFirst, centre - side * to / 2.0F);
        send(InputEvent::Kind::PointerUp, kSecond, centre + side * to / 2.0F);
        ticks(1);
    }
    void pinch(const glm::vec2& centre, float from, float to, int steps) {
        pinch(centre, from, to, steps, [] {});
    }
    /// As the level host does when a level begins.
    void allowZoom() { engine().sendMessage(at("RoomCamera"), "SetZoomTrue"); }

    /// What the room's listeners said since the last call, in order.
    std::vector<std::string> said() {
        std::vector<std::string> out = saidBy("room");
        journal().clear();
        return out;
    }

private:
    void enter() {
        PhysicsSystem::install(engine());
        level_ = &engine().instantiate(engine().library().load(document())->root());
        ticks(2);
        journal().clear();
    }
    Object* level_ = nullptr;
};

}  // namespace lk::testing
