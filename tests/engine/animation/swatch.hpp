#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/animation/animation_system.hpp"
#include "engine/base/color.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// A value of a type that animation knows only through its described reader.
enum class Mood { Calm, Cross, Glad };

}  // namespace lk::testing

template <>
struct lk::EnumNames<lk::testing::Mood> {
    static constexpr std::array<std::string_view, 3> names{"Calm", "Cross", "Glad"};
};

namespace lk::testing {

/// Stands in for a sprite in animation tests: a colour, a picture name and a value of an enumeration.
class Swatch final : public Component {
public:
    Color colour;
    std::string frame;
    Mood mood = Mood::Calm;
    int count = 0;

    static void describe(Schema<Swatch>& schema);
};

/// Stands in for the game's components that name an animator's states and parameters.
class Opener final : public Component {
public:
    Ref<Object> door;   ///< The object whose animator `state` names a state of.
    std::string state;  ///< Checked against the animator of `door`.
    std::string last;   ///< What the last operation was given.

    static void describe(Schema<Opener>& schema);

    void Open(std::string name) { last = name; }
    void Raise(std::string name) { last = name; }
};

/// A fresh engine with animation, and documents of tests/fixtures/animated placed in it.
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnimationSystem::install(engine());
    }
    Object& place(const std::string& name) {
        Object& placed = engine().instantiate(engine().library().load("animated/" + name)->root());
        journal().clear();
        return placed;
    }
    static float angle(const Object& o) { return o.transform().localEulerAngles().z; }
};

}  // namespace lk::testing
