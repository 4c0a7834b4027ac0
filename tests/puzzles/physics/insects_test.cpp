// Insects: the wander rule, flies and bees in flight, the fly that feeds the carnivorous plants, and the swatter and
// the net that catch them.

#include "puzzles/physics/insects/insects.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One row of the table below: where the insect starts, how its random draws fall and which target
// must come out. The text in `what` is printed with a failed check, because the generated test
// names carry just the row's index.
struct WanderCase {
    const char* what;
    glm::vec3 from;
    float draw;  ///< Where in its bounds every random draw falls: 0 the lower bound, 1 the upper.
    insects::WanderBox box;
    glm::vec3 expected;
};

class Wander : public ::testing::TestWithParam<WanderCase> {};

// The expected values follow from a step of 1 and the draw. With draw 1, a start at x 2.5 steps to
// 3.5, past the side at 3, so the target comes from the range 2.5 to 2.75 and lands on 2.75. In
// the thin box y stays at 1.0 with draw 0.5, is pulled to the middle of -0.2 to 0.05, and is then
// raised to the middle of 0.25 to 0.5, which is 0.375. The bottom has the last word, so that
// target may lie above the top at 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wander,
    ::testing::Values(
        WanderCase{"a step inside the box stays", {0.0F, 0.0F, 3.0F}, 1.0F, {-3, 3, -2, 2}, {1.0F, 1.0F, 0.0F}},
        WanderCase{"beyond the top it lands 0.25 to 0.5 below",
                   {2.5F, 1.5F, 0.0F},
                   1.0F,
                   {-3, 3, -2, 2},
                   {2.75F, 1.75F, 0.0F}},
        WanderCase{"reaching the top counts as beyond", {0.0F, 1.0F, 0.0F}, 0.0F, {-3, 3, -2, 1}, {-1.0F, 0.0F, 0.0F}},
        WanderCase{"below the bottom it lands 0.25 to 0.5 above",
                   {-2.5F, -1.5F, 0.0F},
                   0.0F,
                   {-3, 3, -2, 2},
                   {-2.75F, -1.75F, 0.0F}},
        WanderCase{"in a thin box, pulled below the top and then raised over the bottom",
                   {0.0F, 1.0F, 0.0F},
                   0.5F,
                   {-3, 3, 0.0F, 0.3F},
                   {0.0F, 0.375F, 0.0F}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_P(Wander, PullsAStepBackInsideTheBox) {
    const WanderCase& c = GetParam();
    // Replaces the random source so that the target can be predicted: with draw 0.5 the range 0.25
    // to 0.5 gives 0.375.
    const auto uniform = [&c](float low, float high) { return low + (high - low) * c.draw; };
    const glm::vec3 to = insects::wanderTarget(c.from, 1.0F, c.box, uniform);
    EXPECT_NEAR(to.x, c.expected.x, 1e-5F) << c.what;
    EXPECT_NEAR(to.y, c.expected.y, 1e-5F) << c.what;
    // The first row starts at z 3 and must still end at 0, so the target never inherits the depth
    // of the start.
    EXPECT_EQ(to.z, 0.0F) << c.what;
}

class Insects : public KitTest {
protected:
    // The tick lets the room's objects start, and said() is emptied so that a test sees just the
    // messages it causes itself.
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/insects")->root());
        ticks(1);
        said();
    }
    // findPath gives null when nothing has that path and this dereferences it, so use it for
    // objects that must exist. A check that something is gone calls findPath directly.
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Muva& insect(const std::string& name) { return *at("flies/" + name).get<Muva>(); }
    static Object* inHand() { return AssetBar::selected.get().get(); }
    // A second is 60 ticks. Adding 0.5 rounds to the nearest tick, so 0.35 s is 21 ticks even if
    // the product falls a hair below 21.
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    Object* room_ = nullptr;
};

// Follows ten seconds of flight. The checks in the loop are ASSERTs, so the first bad frame ends
// the test instead of flooding the log.
TEST_F(Insects, AFlyStaysInItsBoxAtItsSpeedAndFacesWhereItGoes) {
    Muva& fly = insect("fly1");
    Object& body = at("flies/fly1");
    for (int frame = 0; frame < 600; ++frame) {
        const glm::vec3 before = body.transform().localPosition();
        ticks(1);
        const glm::vec3 after = body.transform().localPosition();
        // A speed of 2 units a second allows 0.0333 units a frame, and the small extra absorbs
        // rounding. There is no lower bound, because a fly may cover less in the frame in which it
        // reaches its target.
        ASSERT_LE(glm::length(after - before), 2.0F / 60.0F + 1e-4F) << "frame " << frame;
        ASSERT_GE(after.x, -3.0F - 1e-4F);
        ASSERT_LE(after.x, 3.0F + 1e-4F);
        ASSERT_GE(after.y, -2.0F - 1e-4F);
        ASSERT_LE(after.y, 2.0F + 1e-4F);
        const float facing = body.transform().localScale().x;
        // The fly turns by the sign of its x scale, so its size of 0.55 must survive the flips
        // unchanged.
        ASSERT_EQ(std::abs(facing), 0.55F);
        // Within 0.01 of the target neither direction is demanded, since the fly has practically
        // arrived.
        if (fly.nextPos.x > after.x + 0.01F) {
            ASSERT_GT(facing, 0.0F) << "frame " << frame;
        }
        if (fly.nextPos.x < after.x - 0.01F) {
            ASSERT_LT(facing, 0.0F) << "frame " << frame;
        }
    }
    EXPECT_EQ(std::abs(at("flies/bee1").transform().localScale().x), 1.0F) << "a bee keeps its size";
}

TEST_F(Insects, AFeedingFlyIsEatenByAPlantAndComesBack) {
    Muva& fly = insect("feeder");
    Object& body = at("flies/feeder");
    Animator& plants = *at("plants").get<Animator>();
    EXPECT_LT(glm::length(body.transform().position() - glm::vec3(8.0F, 5.0F, 0.0F)), 0.1F) << "starts out of view";

    wait(1.05F);
    ASSERT_TRUE(fly.stop) << "its countdown of one second ran out";
    EXPECT_FALSE(fly.countTime);
    EXPECT_TRUE(math::nearlyEqual(fly.nextPos, {5.0F, -1.0F, 0.0F}));
    // From (8, 5) to (5, -1) is about 6.7 units, or some 3.05 s at speed 2.2, so about 183 ticks.
    // The limit of 240 keeps the loop from running on if the fly never arrives, which is
    // recognised by its speed becoming 0.
    for (int frame = 0; frame < 240 && fly.speed != 0.0F; ++frame) ticks(1);
    ASSERT_EQ(fly.speed, 0.0F) << "arrived";
    EXPECT_FALSE(fly.stop);
    // `current` counts from 0 but the animator's states count from 1: plant 0 bites in
    // "Mesozderka1" and later goes to "Mesozderka-1".
    const std::string bite = "Mesozderka" + std::to_string(fly.current + 1);
    // From here the waits add up from the arrival: idle at 0.45 s, biting at 0.55, fly hidden at
    // 0.65, the second state at 6.05, still hidden at 24.95 and back at 25.05. Changing one wait
    // shifts all the later checks.
    wait(0.45F);
    EXPECT_EQ(plants.currentState(), "Idle");
    wait(0.1F);
    EXPECT_EQ(plants.currentState(), bite);
    EXPECT_TRUE(body.get<Sprite>()->enabled());
    wait(0.1F);
    EXPECT_FALSE(body.get<Sprite>()->enabled()) << "eaten";
    wait(5.4F);
    EXPECT_EQ(plants.currentState(), "Mesozderka-" + std::to_string(fly.current + 1));
    wait(18.9F);
    EXPECT_FALSE(body.get<Sprite>()->enabled()) << "24.9 s after its arrival";
    wait(0.1F);
    EXPECT_TRUE(body.get<Sprite>()->enabled()) << "back 25 s after its arrival";
    // The fly may have been back for up to 0.1 s, in which it can cover 0.22 units at speed 2.2,
    // hence the wider tolerance than at the start.
    EXPECT_LT(glm::length(body.transform().position() - glm::vec3(8.0F, 5.0F, 0.0F)), 0.3F);
    EXPECT_TRUE(fly.countTime);
    // The next countdown is 20 s, not the single second it began with.
    EXPECT_NEAR(fly.time, 20.0F, 0.1F);
    EXPECT_EQ(fly.speed, 2.2F);
}

TEST_F(Insects, TheSwatterStaysInHandUntilTheLastFlyAndThenLeavesTheBar) {
    auto& swatter = *at("swatter").get<MuvaChecker>();
    Object& tool = at("canvas/bar/swatterSlot/Muhotep");
    // The buzz has to be sounding before Check, or the later check that it stopped would prove
    // nothing.
    registry().PlaySound(SOUND_IDS::FLIES_1);
    AssetBar::selected = Ref<Object>(tool);

    // An inactive fly counts as swatted. fly2 is still active, so this Check must not finish the
    // puzzle.
    at("flies/fly1").setActive(false);
    swatter.Check();
    EXPECT_THAT(said(), ElementsAre("swat"));
    EXPECT_TRUE(sounding(SOUND_IDS::FLYSWATTER));
    EXPECT_FALSE(sounding(SOUND_IDS::FLIES_1));
    EXPECT_EQ(inHand(), &tool) << "the toggle let it go, the second tap took it again";
    EXPECT_FALSE(swatter.finish);
    // Empties the hand, so the next check passes only if the delayed selection runs. Two ticks are
    // 0.033 s, enough to cover its 0.02 s.
    AssetBar::selected = nullptr;
    ticks(2);
    EXPECT_EQ(inHand(), &tool) << "back in hand 0.02 s later";

    for (SOUND_IDS buzz : {SOUND_IDS::FLIES_2, SOUND_IDS::FLIES_3})
        registry().entryAt(static_cast<int>(buzz))->PlaySound();
    at("flies/fly2").setActive(false);
    swatter.Check();
    EXPECT_FALSE(sounding(SOUND_IDS::FLIES_2));
    EXPECT_FALSE(sounding(SOUND_IDS::FLIES_3));
    EXPECT_EQ(inHand(), nullptr);
    EXPECT_FALSE(tool.activeSelf());
    EXPECT_FALSE(at("canvas/bar/swatterSlot").activeSelf());
    const Color spent = at("canvas/bar/swatterSlot/highlight").get<Image>()->color;
    EXPECT_NEAR(spent.r, 251.0F / 255.0F, 1e-6F);
    EXPECT_EQ(spent.b, 0.0F);
    EXPECT_EQ(spent.a, 0.0F);
    ticks(1);
    // Uses findPath itself, because at() would dereference the null expected here.
    EXPECT_EQ(room_->findPath("swatterMove"), nullptr) << "the swatter in hand is gone";
}

TEST_F(Insects, TheNetCatchesOneBeeAtATimeAndMirrorsItselfForABeeFacingLeft) {
    auto& net = *at("netter").get<MuvaChecker>();
    Object& tool = at("canvas/bar/netSlot/14.4.AB-Mrezica");
    AssetBar::selected = Ref<Object>(tool);
    // The relay is filled by hand in place of a real trigger contact. PcelicaCheck takes the bee
    // from otherObj and empties it afterwards.
    auto* relay = at("netTrigger").get<OnTriggerEnterEvent>();
    relay->otherObj = Ref<Object>(at("flies/bee2"));
    net.PcelicaCheck(Ref<OnTriggerEnterEvent>(relay));
    EXPECT_THAT(said(), ElementsAre("caught"));
    EXPECT_TRUE(at("flies/bee2/net").activeSelf());
    EXPECT_EQ(at("flies/bee2/net").transform().localScale().x, -1.0F);
    EXPECT_EQ(relay->otherObj.get(), nullptr);
    EXPECT_TRUE(sounding(SOUND_IDS::HVATANJE_OSE_MREZICOM));
    EXPECT_TRUE(HintWithAssets::instance.get()->stepsDone[1]);

    net.PcelicaCheckClick(Ref<Object>(at("flies/bee1")));
    EXPECT_THAT(said(), IsEmpty()) << "a second bee within 0.35 s escapes";
    EXPECT_FALSE(insect("bee1").stop);
    // These 21 ticks end the catch: the bee is switched off and `current` is emptied, which frees
    // the net for the next bee.
    wait(0.35F);
    EXPECT_FALSE(at("flies/bee2").activeSelf());
    EXPECT_EQ(net.current.get(), nullptr);

    // A tap on the bee catches it only with the net in hand.
    AssetBar::selected = Ref<Object>(at("canvas/bar/swatterSlot/Muhotep"));
    // The net is free again by now, so the refusal can come only from the wrong tool being in
    // hand.
    net.CheckIfMrezica(Ref<Object>(at("flies/bee1")));
    EXPECT_THAT(said(), IsEmpty());
    AssetBar::selected = Ref<Object>(tool);
    net.CheckIfMrezica(Ref<Object>(at("flies/bee1")));
    EXPECT_THAT(said(), ElementsAre("caught"));
    EXPECT_TRUE(insect("bee1").stop);
    EXPECT_EQ(at("flies/bee1/net").transform().localScale().x, at("flies/bee1").transform().localScale().x)
        << "the net faces as the bee does";
    // The last message is bracketed: nothing yet at 0.3 s, and by 0.4 s the 0.35 s catch is over.
    wait(0.3F);
    EXPECT_THAT(said(), IsEmpty());
    wait(0.1F);
    EXPECT_THAT(said(), ElementsAre("all caught"));
}

// The call goes to the swatter's own checker, so its flies get the new size while the bee, which
// belongs to the net, keeps a different one.
TEST_F(Insects, FixCollidersGivesEveryInsectTheSameBox) {
    at("swatter").get<MuvaChecker>()->FixColliders();
    EXPECT_EQ(at("flies/fly1").get<BoxCollider>()->size, glm::vec3(1.0F, 1.0F, 0.2F));
    EXPECT_EQ(at("flies/fly2").get<BoxCollider>()->size, glm::vec3(1.0F, 1.0F, 0.2F));
    EXPECT_NE(at("flies/bee1").get<BoxCollider>()->size, glm::vec3(1.0F, 1.0F, 0.2F)) << "not its insect";
}

}  // namespace
}  // namespace lk::testing
