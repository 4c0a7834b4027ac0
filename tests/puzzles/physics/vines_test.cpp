// The vine close-up: the grow and shrink cans on the plants, the result check two seconds after each use, the plan
// steps a hint follows, and the pouring can's effect.

#include "puzzles/physics/vines/vines.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particles.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "puzzles/physics/vines/vine_rules.hpp"

namespace lk::testing {
namespace {

using vines::CanAnswer;

// Counts stay between 0 and 6. Growing adds two but stops at the top, so 4 gives 6 while 5 gives 6
// and not 7, and 6 stays as it is. Shrinking takes one and stops at zero, so an empty plant stays
// at 0.
TEST(VineRules, GrowthAddsTwoSegmentsOrOneAtFiveAndShrinkingTakesOne) {
    struct Case {
        int count, grown, shrunk;
    };
    for (const Case c : {Case{0, 2, 0}, Case{1, 3, 0}, Case{4, 6, 3}, Case{5, 6, 4}, Case{6, 6, 5}}) {
        EXPECT_EQ(vines::grownCount(c.count), c.grown) << c.count;
        EXPECT_EQ(vines::shrunkCount(c.count), c.shrunk) << c.count;
    }
}

// The order of the tests inside the rule matters here. With no close-up open both cans are
// ignored. In the wrong close-up, or when it cannot act, the grow can stays silent while the
// shrink can answers with the error. A hint's target is weighed after these refusals.
TEST(VineRules, OnlyThePlantsCloseUpTakesTheCansAndTheShrinkCanSaysNoAloud) {
    struct Case {
        bool growCan, canAct;
        int count, target;
        bool hint, open;
        const char* opened;
        CanAnswer answer;
    };
    // Each row reads: grow can or shrink can, able to act, segments now, segments wanted, hint
    // playing, close-up open, its name, expected answer. In the hint rows the grow can at 5 for a
    // target of 3 is dropped, and so is the shrink can at 2 for a target of 4. The shrink can
    // exactly on target, 4 for 4, is still accepted.
    const Case cases[] = {
        {true, true, 2, 4, false, true, "plants(Clone)", CanAnswer::Accept},
        {true, true, 6, 4, false, true, "plants(Clone)", CanAnswer::Ignore},   // at the top
        {true, false, 2, 4, false, true, "plants(Clone)", CanAnswer::Ignore},  // switched off
        {true, true, 2, 4, false, true, "shelf", CanAnswer::Ignore},           // another close-up
        {true, true, 2, 4, false, false, "", CanAnswer::Ignore},               // none open
        {false, true, 0, 4, false, true, "plants(Clone)", CanAnswer::Error},   // nothing to take
        {false, false, 3, 2, false, true, "plants(Clone)", CanAnswer::Error},
        {false, true, 3, 2, false, true, "shelf", CanAnswer::Error},
        {false, true, 3, 2, false, false, "", CanAnswer::Ignore},
        {false, true, 3, 2, false, true, "plants(Clone)", CanAnswer::Accept},
        // During a hint, a can that leads away from the target only leaves the hand.
        {true, true, 5, 3, true, true, "plants(Clone)", CanAnswer::Drop},
        {true, true, 5, 3, false, true, "plants(Clone)", CanAnswer::Accept},
        {false, true, 2, 4, true, true, "plants(Clone)", CanAnswer::Drop},
        {false, true, 4, 4, true, true, "plants(Clone)", CanAnswer::Accept},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vines::answerToCan(c.growCan, c.canAct, c.count, c.target, c.hint, c.open, c.opened), c.answer)
            << (c.growCan ? "grow " : "shrink ") << c.count << " to " << c.target << " in " << c.opened;
    }
}

// Works on a fresh room with the plants' close-up marked as open, since the cans are refused
// anywhere else. Plant 1 starts with 2 segments and needs 4; plant 2 starts with 5 and needs 3.
// The timings in the tests depend on these starting counts.
class Vines : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/vines")->root());
        ticks(1);
        openPlants();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    VineCounter& puzzle() { return *at("puzzle").get<VineCounter>(); }
    VineGenerator& plant(int n) { return *at("puzzle/p" + std::to_string(n) + "/vine").get<VineGenerator>(); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    BackgroundController& bc() { return *at("background").get<BackgroundController>(); }
    // Sets just the reference that the puzzle reads, with no tap or camera move. A test can
    // therefore switch to another close-up, or to none, by assigning it again.
    void openPlants() { bc().opened = Ref<Object>(at("plants(Clone)")); }
    // Puts the can in hand directly, without going through a tap on the bar. The path is the slot
    // followed by the item in it.
    Object& hold(const char* can) {
        Object& item = at(std::string("canvas/bar/") + can);
        AssetBar::selected = Ref<Object>(item);
        return item;
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so
    // 0.95 s is 57 frames even if the float product lands slightly under a whole number and would
    // otherwise be cut to 56.
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    // Needs the collider to exist. Once the puzzle is finished the colliders are gone, so the test
    // for that looks for a null component and does not call this.
    bool plantTakesTaps(int n) { return at("puzzle/p" + std::to_string(n) + "/vine").get<BoxCollider>()->enabled(); }
    Object* room_ = nullptr;
};

// Segments are numbered from s0, so a plant of two gains s2 and then s3. The waits add up from the
// moment of use: s2 at about 1 s, its leaves by 1.3 s, s3 by 1.65 s, on target by 1.75 s, the
// check at 2 s, and taps accepted again by 2.55 s.
TEST_F(Vines, TheGrowCanAddsTwoSegmentsAndTheCheckTwoSecondsLaterAlreadySeesThem) {
    Object& can = hold("upSlot/14.AB-kanticaUp");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(1)));
    AssetBar::selected = nullptr;  // as the bar's release lets go of it
    EXPECT_FALSE(at("background").get<BoxCollider>()->enabled());
    EXPECT_TRUE(at("pouring").activeSelf());
    EXPECT_TRUE(at("pouring/effects/grow").activeSelf());
    EXPECT_FALSE(at("pouring/effects/shrink").activeSelf());
    EXPECT_EQ(at("pouring").transform().position(), at("puzzle/p1/canPlace").transform().position());
    EXPECT_FALSE(plantTakesTaps(1));
    EXPECT_FALSE(plantTakesTaps(2)) << "one plant changes at a time";

    wait(0.95F);
    EXPECT_FALSE(at("puzzle/p1/vine/s2").activeSelf());
    wait(0.1F);
    EXPECT_TRUE(at("puzzle/p1/vine/s2").activeSelf()) << "segment 2 sprouts a second after the use";
    EXPECT_FALSE(at("puzzle/p1/vine/s2/leaves").activeSelf()) << "its leaves follow";
    EXPECT_EQ(AssetBar::selected.get().get(), &can) << "the can is back in hand";
    wait(0.25F);  // 1.3 s
    EXPECT_TRUE(at("puzzle/p1/vine/s2/leaves").activeSelf());
    EXPECT_EQ(plant(1).vineCount, 4);
    // The count is already 4 here, but the plant is not reported as on target until its last
    // segment has grown. That has to happen before the check at two seconds, or the check would
    // miss a plant that has just been put right.
    EXPECT_FALSE(plant(1).goodPlace);
    wait(0.35F);  // 1.65 s
    EXPECT_TRUE(at("puzzle/p1/vine/s3").activeSelf());
    EXPECT_FALSE(plant(1).goodPlace);
    wait(0.1F);  // 1.75 s
    EXPECT_TRUE(plant(1).goodPlace);

    // Plant 2 still has 5 segments where 3 are wanted, so the check leaves the puzzle running and
    // the grow can usable.
    wait(0.4F);  // 2.15 s: the check ran, and the second plant is still too tall
    EXPECT_TRUE(puzzle().grow);
    EXPECT_FALSE(plantTakesTaps(1));
    wait(0.4F);  // 2.55 s
    EXPECT_TRUE(plantTakesTaps(1)) << "back once the routine has rested";
    EXPECT_TRUE(at("background").get<BoxCollider>()->enabled());
}

TEST_F(Vines, AtFiveTheVineGrowsByOneAndAtSixTheGrowCanIsIgnoredSilently) {
    hold("upSlot/14.AB-kanticaUp");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    wait(1.3F);
    EXPECT_EQ(plant(2).vineCount, 6);
    EXPECT_TRUE(at("puzzle/p2/vine/s5").activeSelf());
    wait(1.2F);
    EXPECT_TRUE(plantTakesTaps(2)) << "2.23 s after the use";

    // Clears the traces of the first use, so that a pour or an error seen below could come only
    // from the second one. The can is not picked up again because the first use returns it to the
    // hand.
    registry().StopAllSoundsIgnore();
    at("pouring").setActive(false);
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    EXPECT_FALSE(at("pouring").activeSelf());
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
    EXPECT_TRUE(plantTakesTaps(2));
}

TEST_F(Vines, TheShrinkCanTakesTheTopSegmentAndAnEmptyPlantAnswersWithTheError) {
    // Changes the count alone and leaves the segment objects as they are; the refusal depends on
    // the count.
    plant(1).vineCount = 0;
    hold("downSlot/14.AB-kanticaDown");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(1)));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_FALSE(at("pouring").activeSelf());

    // Through the trigger relay, with the plant as its partner, which it then forgets.
    auto* relay = at("puzzle/p2").get<OnTriggerEnterEvent>();
    ASSERT_NE(relay, nullptr);
    // Remove takes the plant from the relay's partner, so the partner must be set before the call.
    // The top segment of a plant of five, s4, is switched on so that there is something to take
    // away.
    relay->otherObj = Ref<Object>(at("puzzle/p2/vine"));
    at("puzzle/p2/vine/s4").setActive(true);
    puzzle().Remove(Ref<OnTriggerEnterEvent>(*relay));
    EXPECT_EQ(relay->otherObj.get(), nullptr);
    EXPECT_TRUE(at("pouring/effects/shrink").activeSelf());
    // Unlike growth, where the count has already risen by 1.3 s, shrinking lowers it only when the
    // stem goes. It is still 5 at 1.3 s and 4 at 1.4 s.
    wait(1.3F);
    EXPECT_EQ(plant(2).vineCount, 5) << "the stem goes 0.35 s after the leaves";
    wait(0.1F);
    EXPECT_EQ(plant(2).vineCount, 4);
}

TEST_F(Vines, CansDoNothingOutsideThePlantsCloseUp) {
    bc().opened = Ref<Object>(at("shelf"));
    hold("downSlot/14.AB-kanticaDown");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    bc().opened = nullptr;
    // Silences the error from the shelf case, so the single check below covers both cans with no
    // close-up open.
    registry().StopAllSoundsIgnore();
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    hold("upSlot/14.AB-kanticaUp");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(1)));
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
    // Longer than a whole use, so a change started by mistake would have reached the counts by
    // now.
    wait(3.0F);
    EXPECT_EQ(plant(1).vineCount, 2);
    EXPECT_EQ(plant(2).vineCount, 5);
}

TEST_F(Vines, DuringAHintTheCanThatLeadsAwayOnlyDropsFromTheHandAndAChangeMarksThePlantsSteps) {
    plan().playHint = true;
    Object& up = hold("upSlot/14.AB-kanticaUp");
    puzzle().selected = Ref<Object>(up);  // remembered from an earlier use
    // Plant 2 has 5 segments and needs 3, so growing leads away from the target. The refusal has
    // to clear both the bar's selection and the puzzle's own memory of the can, as well as the
    // highlight.
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    EXPECT_EQ(AssetBar::selected.get().get(), nullptr);
    EXPECT_EQ(puzzle().selected.get(), nullptr);
    EXPECT_EQ(at("canvas/bar/upSlot/highlight").get<Image>()->color.a, 0.0F);
    EXPECT_FALSE(at("pouring").activeSelf());

    hold("downSlot/14.AB-kanticaDown");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    // Passes the check at two seconds, which is what updates the plan. Steps 5 and 6 belong to
    // plant 2.
    wait(2.7F);
    EXPECT_EQ(plant(2).vineCount, 4) << "still one too many";
    EXPECT_TRUE(plan().stepsDone[5]) << "growing is no longer asked";
    EXPECT_FALSE(plan().stepsDone[6]) << "shrinking still is";
    EXPECT_EQ(plan().delay, 0.0F);
}

TEST_F(Vines, TheLastPlantOnTargetGrowsTheFlowerWithTheKeyEvenWithTheCanPutAway) {
    // Count and on-target flag are set together, because writing the count does not update the
    // flag. Plant 2 then needs two uses, 5 to 4 and 4 to 3, and the second one solves the puzzle.
    plant(1).vineCount = 4;
    plant(1).goodPlace = true;
    hold("downSlot/14.AB-kanticaDown");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    // Lets the first use end completely; a plant takes no taps while one is running.
    wait(3.4F);
    ASSERT_EQ(plant(2).vineCount, 4);
    hold("downSlot/14.AB-kanticaDown");
    puzzle().ClickOnPlant(Ref<VineGenerator>(plant(2)));
    wait(0.5F);
    AssetBar::selected = nullptr;  // the player puts the can away while the check waits
    wait(1.6F);                    // the check has run
    EXPECT_FALSE(puzzle().grow);
    EXPECT_FALSE(puzzle().remove);
    for (int step = 3; step <= 6; ++step) EXPECT_TRUE(plan().stepsDone[static_cast<std::size_t>(step)]) << step;
    EXPECT_FALSE(at("cans/up").activeSelf());
    EXPECT_FALSE(at("cans/down").activeSelf());
    EXPECT_EQ(at("note").get<BoxCollider>(), nullptr);
    EXPECT_EQ(at("puzzle/p1/vine").get<BoxCollider>(), nullptr) << "the finished puzzle takes no more taps";
    EXPECT_EQ(at("puzzle/p1/vine").get<ObjectClickEvents>(), nullptr);
    EXPECT_FALSE(at("flowerBud").activeSelf());
    EXPECT_TRUE(at("key").activeSelf());
    EXPECT_EQ(at("key").siblingIndex(), 0U) << "the key goes first among its siblings";
    EXPECT_EQ(at("puzzle").get<BoxCollider>(), nullptr);

    // The ending comes in stages after the second use: bud gone and key out by 2.1 s, flower and
    // achievement sound by 3.5 s, close-up closed by 4.55 s. Step 8 is marked only at that last
    // stage.
    wait(1.4F);
    EXPECT_TRUE(at("puzzle/p1/vine/flower").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(plan().stepsDone[8]);
    wait(1.05F);
    EXPECT_EQ(bc().opened.get(), nullptr) << "the close-up closes";
    EXPECT_TRUE(plan().stepsDone[8]);
}

TEST_F(Vines, ReadingTheNoteReportsThePlantsOnlyOnce) {
    plant(1).vineCount = 4;
    puzzle().SetVineStepsDone();
    EXPECT_TRUE(plan().stepsDone[3] && plan().stepsDone[4]);
    EXPECT_TRUE(plan().stepsDone[5]) << "the second plant is too tall: it is not asked to grow";
    EXPECT_FALSE(plan().stepsDone[6]);
    EXPECT_TRUE(plan().stepsDone[7]);
    ticks(1);
    EXPECT_EQ(at("note").get<BoxCollider>(), nullptr);
    // Puts plant 1 two segments short of its target again. Step 3 stays done because each plant
    // reports once.
    plant(1).vineCount = 2;
    plant(1).CheckStepDonOnce();
    EXPECT_TRUE(plan().stepsDone[3]) << "the second report does nothing";
}

TEST_F(Vines, TheWaterSoundsAMomentAfterThePourAndTheSeedsAtOnce) {
    auto& water = *at("pouring").get<WateringCanParticle>();
    at("pouring").setActive(true);
    // The object must be active before the effect is played. The sound is absent right after the
    // call and present within 0.25 s, while the seeds below sound in the same frame.
    water.PlayParticle();
    EXPECT_TRUE(at("pouring/effects/drops").get<ParticleEmitter>()->isPlaying());
    EXPECT_FALSE(sounding(SOUND_IDS::ZALIVANJE));
    wait(0.25F);
    EXPECT_TRUE(sounding(SOUND_IDS::ZALIVANJE));
    water.StopParticle();
    EXPECT_FALSE(at("pouring/effects/drops").activeSelf());

    at("seeds").get<WateringCanParticle>()->PlayParticle();
    EXPECT_TRUE(sounding(SOUND_IDS::BROOMING));
    at("seeds").get<WateringCanParticle>()->StopParticle();
    EXPECT_TRUE(at("seeds/grains").activeSelf()) << "a looping effect keeps its object";
}

}  // namespace
}  // namespace lk::testing
