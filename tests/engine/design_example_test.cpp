// The component that shows how every component of the game is written compiles and works as written there.

#include <gtest/gtest.h>

#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/class_wide.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// A lamp that flickers when tapped, then stays lit.
class Lampa final : public Component {
public:
    Ref<Sprite> svetlo;  ///< The glow.
    float delay = 0.1F;
    Event onLit;

    static void describe(Schema<Lampa>& schema);

    void Upali();

    static int lit() { return counter.get(); }

private:
    static inline ClassWide<int> counter;  ///< Lamps lit in this room.

    void whenStarted() override { counter = 0; }
    Routine flicker();
};

LK_COMPONENT(Lampa);

void Lampa::describe(Schema<Lampa>& schema) {
    schema.field("svetlo", &Lampa::svetlo).field("delay", &Lampa::delay).field("onLit", &Lampa::onLit);
    schema.operation("Upali", &Lampa::Upali);
}

void Lampa::Upali() { start(flicker()); }

Routine Lampa::flicker() {
    for (const bool lit : {true, false, true}) {
        svetlo->setEnabled(lit);
        co_await seconds(delay);
    }
    ++counter;
    onLit.fire();
}

namespace {

class DesignExample : public EngineTest {};

TEST_F(DesignExample, TheLampFlickersThenStaysLitAndTellsItsListeners) {
    Object& room = engine().instantiate(engine().library().load("scenes/lamp")->root());
    ticks(1);
    Object& glow = *room.findPath("lamp/glow");
    room.findPath("lamp")->get<Lampa>()->Upali();
    EXPECT_TRUE(glow.get<Sprite>()->enabled());
    ticks(7);
    EXPECT_FALSE(glow.get<Sprite>()->enabled());
    ticks(12);
    EXPECT_TRUE(glow.get<Sprite>()->enabled());
    EXPECT_EQ(Lampa::lit(), 1);
    EXPECT_EQ(room.get<Probe>()->count, 1);
    EXPECT_TRUE(room.findChild("drawer")->activeSelf()) << "listener 4 runs; the gap before it is harmless";
}

}  // namespace
}  // namespace lk::testing
