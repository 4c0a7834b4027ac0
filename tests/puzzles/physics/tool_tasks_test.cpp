// Tool tasks: the spanner's bolts and the crowbar's planks, the hammer on the cracks, the scissors on the pot, the
// flower bed's four uses, the ice and the hot stove, the laptop that only takes the CD and the squeaking mouse.

#include "puzzles/physics/tools/tool_tasks.hpp"

#include <gmock/gmock.h>

#include "engine/animation/skeleton.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/counters/counter.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/skeleton/spine_helper.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ToolTasks : public KitTest {
protected:
    // The tick gives the new objects their first frame. The call to said() then throws away
    // anything reported while loading, so later checks see only what the test caused.
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/tools")->root());
        ticks(1);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    /// Puts the bar item of slot `slot`, child 0, in hand.
    Object& hold(const std::string& slot) {
        Object& item = at("canvas/bar/" + slot).child(0);
        AssetBar::selected = Ref<Object>(item);
        return item;
    }
    static Object* inHand() { return AssetBar::selected.get().get(); }
    // Adding a half rounds to the nearest tick instead of cutting off: 0.62 s is 37.2 ticks and
    // becomes 37.
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    std::string clip() { return at("rig").get<Skeleton>()->currentAnimation(); }
    /// The highlight alpha of a slot, in 8-bit steps.
    int highlightAlpha(const std::string& slot) {
        // Rounding to whole 8-bit steps lets tests compare exactly: an alpha of 0.6 reads as 153,
        // even if the product falls a hair below it.
        return static_cast<int>(at("canvas/bar/" + slot + "/highlight").get<Image>()->color.a * 255.0F + 0.5F);
    }
    // This asks findPath directly because at() dereferences the result and cannot be used for
    // something that may be missing.
    bool gone(const std::string& path) { return room_->findPath(path) == nullptr; }
    Object* room_ = nullptr;
};

struct BoltOrder {
    bool leftFirst;
    const char* first;   ///< The clip of the first bolt.
    const char* second;  ///< The clip of the second.
};

// The parameter runs the same test body for both orders of the bolts, since each order has its own
// pair of clips.
class Bolts : public ToolTasks, public ::testing::WithParamInterface<BoltOrder> {};

INSTANTIATE_TEST_SUITE_P(BothOrders, Bolts,
                         ::testing::Values(BoltOrder{true, "animation", "animation1.2"},
                                           BoltOrder{false, "animation 1", "animation2"}));

TEST_P(Bolts, EachWaitsForTheOtherAndTheSecondPlaysTheClipThatFollowsTheFirst) {
    {
        const BoltOrder c = GetParam();
        auto& bolts = *at("bolts").get<MetalBar>();
        // Pointers to members let one body play either order: first and second name the handlers,
        // and the flags checked below are chosen by the same condition.
        auto first = c.leftFirst ? &MetalBar::LeftClick : &MetalBar::RightClick;
        auto second = c.leftFirst ? &MetalBar::RightClick : &MetalBar::LeftClick;

        (bolts.*first)();
        EXPECT_FALSE(bolts.left || bolts.right) << "a tap with empty hands does nothing";
        hold("slot0");
        (bolts.*first)();
        EXPECT_EQ(clip(), c.first);
        EXPECT_TRUE(sounding(SOUND_IDS::ODSRAFLJIVANJE_SRAFOVA));
        EXPECT_FALSE(at("pointer").activeSelf());
        // Emptying the hand imitates the bar at the end of a tap. The task has to put the spanner
        // back by itself within the next ticks, or the second bolt could not be tapped.
        AssetBar::selected = nullptr;  // the bar took the spanner back as the tap ended
        ticks(2);
        EXPECT_TRUE(gone(c.leftFirst ? "leftBolt" : "rightBolt"));
        EXPECT_EQ(inHand(), &at("canvas/bar/slot0").child(0)) << "the spanner is back in hand";
        EXPECT_EQ(highlightAlpha("slot0"), 153);

        (bolts.*second)();
        // The second tap comes while the lock is on and must leave its flag unset. After 3.5 s the
        // first clip has been halted, by a time scale of 0, and blockClick is released, so the
        // same call then succeeds.
        EXPECT_FALSE(c.leftFirst ? bolts.right : bolts.left) << "the first animation still runs";
        wait(3.5F);
        EXPECT_EQ(at("rig").get<Skeleton>()->timeScale, 0.0F) << "the first clip stopped";
        EXPECT_FALSE(bolts.blockClick);
        (bolts.*second)();
        EXPECT_EQ(clip(), c.second);
        EXPECT_EQ(at("counter").get<Counter>()->counter, 1);
        EXPECT_FALSE(at("bolts").activeSelf()) << "the task switches itself off";
        EXPECT_FALSE(at("canvas/bar/slot0").get<Image>()->enabled()) << "the spanner is used up";

        // The sounds and the fade go on after the object is off.
        registry().StopAllSoundsIgnore();
        // All sounds were stopped just before, so one heard a second later must have been started
        // anew. This wait and the next add up to 3.5 s, just past the 3.4 s after which the rig
        // fades.
        wait(1.0F);
        EXPECT_TRUE(sounding(SOUND_IDS::ODSRAFLJIVANJE_SRAFOVA)) << "its second turn sounds";
        wait(2.5F);
        EXPECT_TRUE(at("rig").get<SpineHelper>()->fadeOut) << "the rig fades 3.4 s after the last bolt";
    }
}

TEST_F(ToolTasks, TheSpannerReleasedOnABoltNeedsNoNameTestButTheLockStillHolds) {
    auto& bolts = *at("bolts").get<MetalBar>();
    // Nothing is in hand here, yet the drag handler accepts the bolt: a release on the target has
    // been matched to its item already. The second drag is refused only because the first
    // animation holds the lock.
    bolts.LeftDrag();
    EXPECT_TRUE(bolts.left);
    bolts.RightDrag();
    EXPECT_FALSE(bolts.right);
    hold("slot1");
    bolts.RightClick();
    wait(3.6F);
    EXPECT_FALSE(bolts.right) << "the CD is not the spanner";
}

TEST_F(ToolTasks, TheCrowbarLiftsBothPlanksAndTheSecondWaitsForTheFirst) {
    // Planks and bolts share one component. Here the upper plank sets the left flag and the lower
    // one the right, and the accepted item is the crowbar.
    auto& planks = *at("planks").get<MetalBar>();
    hold("slot0");
    planks.ClickUp();
    EXPECT_FALSE(planks.left) << "the spanner is not the crowbar";
    hold("slot2");
    planks.ClickUp();
    EXPECT_EQ(clip(), "animation1");
    EXPECT_FALSE(sounding(SOUND_IDS::SKIDANJE_DASKE_PAJSEROM));
    wait(0.6F);
    EXPECT_TRUE(sounding(SOUND_IDS::SKIDANJE_DASKE_PAJSEROM)) << "0.58 s after the tap";
    planks.DragDown();
    EXPECT_FALSE(planks.right) << "locked for 5.5 s";
    // Together with the 0.6 s already waited this makes 5.6 s, just beyond the 5.5 s lock.
    wait(5.0F);
    planks.DragDown();
    EXPECT_EQ(clip(), "animation3");
    EXPECT_FALSE(at("planks").activeSelf());
    EXPECT_FALSE(at("canvas/bar/slot2").get<Image>()->enabled()) << "the crowbar is used up";
    EXPECT_TRUE(gone("upperPlank"));
    // The last plank is looked up only after a tick, because an object destroyed by a handler
    // leaves the scene when the frame is over.
    ticks(1);
    EXPECT_TRUE(gone("lowerPlank"));
}

TEST_F(ToolTasks, TwoHitsBreakTheWallAndItsColliderGoesForGood) {
    auto& cracks = *at("cracks").get<Pukotine_13_1>();
    // The collider is looked up afresh on every use. The second hit destroys it, and a pointer
    // kept from the beginning would then dangle, whereas the lookup gives null.
    auto collider = [&] { return at("cracks").get<BoxCollider>(); };
    auto pictures = [&] {
        return std::vector<bool>{at("cracks/crack1").activeSelf(), at("cracks/crack2").activeSelf(),
                                 at("cracks/crack3").activeSelf()};
    };
    hold("slot0");
    cracks.Udari();
    AssetBar::selected = nullptr;
    EXPECT_FALSE(collider()->enabled());
    ticks(2);
    EXPECT_NE(inHand(), nullptr) << "the hammer is back in hand for the second hit";
    // With the two ticks before it this makes 56 ticks, about 0.93 s, just after the picture
    // changes at 0.92 s. The 37 ticks further down bring the total to 1.55 s, past the 1.52 s for
    // which the collider is off.
    wait(0.9F);
    EXPECT_THAT(pictures(), ElementsAre(false, true, false)) << "the second crack state shows after 0.92 s";
    EXPECT_TRUE(sounding(SOUND_IDS::CEKIC));
    EXPECT_TRUE(at("dust").get<ParticleEmitter>()->isEmitting());
    EXPECT_FALSE(collider()->enabled());
    wait(0.62F);
    EXPECT_TRUE(collider()->enabled()) << "off for 1.52 s after the first hit";

    cracks.Udari();
    AssetBar::selected = nullptr;
    ticks(2);
    EXPECT_EQ(collider(), nullptr) << "a third hit cannot happen";
    EXPECT_EQ(inHand(), nullptr) << "the hammer is used up";
    EXPECT_FALSE(at("canvas/bar/slot0").get<Image>()->enabled());
    EXPECT_EQ(highlightAlpha("slot0"), 0);
    EXPECT_FALSE(at("pointer").activeSelf());
    wait(1.6F);
    EXPECT_THAT(pictures(), ElementsAre(false, false, true));
    // The counter stands at 3 after two hits, so it is the number of the crack state now shown and
    // not the number of hits.
    EXPECT_EQ(cracks.udareno, 3);
}

TEST_F(ToolTasks, OnlyTheScissorsCutThePotDown) {
    auto& pot = *at("pot").get<SaksijaDrop>();
    hold("slot0");
    pot.ClickCut();
    EXPECT_THAT(said(), IsEmpty());
    Object& scissors = hold("slot1");
    // The pot recognises its tool by the object's name, so renaming the bar item is enough to turn
    // it into the scissors.
    scissors.setName("14.2.AB-Makaze");
    pot.ClickCut();
    EXPECT_THAT(said(), ElementsAre("cut"));
    EXPECT_EQ(inHand(), nullptr);
    ticks(1);
    EXPECT_EQ(at("pot").get<BoxCollider>(), nullptr);
}

TEST_F(ToolTasks, EachUseOfTheFlowerBedTakesOnlyItsOwnItem) {
    auto& bed = *at("bed").get<LopaticaZemlja>();
    struct Case {
        void (LopaticaZemlja::*use)();
        const char* item;
    };
    const Case cases[] = {{&LopaticaZemlja::CheckIfLopatica, "14.2.AB-lopatica"},
                          {&LopaticaZemlja::CheckIfLopaticaZemlja, "14.2.AB-lopatica-Zemlja"},
                          {&LopaticaZemlja::OnSemeClick, "14.2.AB-seme"},
                          {&LopaticaZemlja::OnFlowerClick, "14.2-kantica-skrivena"}};
    // Every use is tried with every item, 16 pairs of which 4 match. The item is taken in hand
    // again each time because a match empties the hand, and said() is emptied by each check, so
    // one pair cannot affect the next.
    for (const Case& c : cases) {
        for (const Case& other : cases) {
            hold("slot1").setName(other.item);
            (bed.*c.use)();
            const bool match = std::string(c.item) == other.item;
            EXPECT_EQ(said().size(), match ? 1U : 0U) << c.item << " with " << other.item;
            EXPECT_EQ(inHand() == nullptr, match) << "a matching item goes back to the bar";
        }
    }
    // The shovel's match, the first of the table, started the digging's timers.
    wait(0.25F);
    // No tick passes inside the loops, so the digging's timers still stand at zero when they end.
    // The checks fall at 0.25, 0.35 and 0.85 s, on either side of the start at 0.3 s and after the
    // stop at 0.8 s.
    EXPECT_FALSE(sounding(SOUND_IDS::SHOVEL_DIGGING));
    wait(0.1F);
    EXPECT_TRUE(sounding(SOUND_IDS::SHOVEL_DIGGING)) << "the digging starts 0.3 s after the tap";
    wait(0.5F);
    EXPECT_FALSE(sounding(SOUND_IDS::SHOVEL_DIGGING)) << "and stops 0.8 s after it";
    bed.DisableDirt();
    EXPECT_FALSE(at("soil").activeSelf());
    bed.EnableDirt();
    EXPECT_TRUE(at("soil").activeSelf());
}

TEST_F(ToolTasks, TheIceMeltsOnTheSecondCallAndEmptyHandsGetBurnt) {
    auto& stove = *at("stove").get<LedController>();
    stove.Melt();
    wait(2.0F);
    EXPECT_TRUE(at("iceCube").activeSelf()) << "the first call changes nothing visible";
    stove.Melt();
    EXPECT_FALSE(at("iceCube").activeSelf());
    // The fade is checked 1.4 s after the second call, just before its delay ends, and again at
    // 4.4 s, when both pictures must have finished changing. The third call only raises the
    // counter.
    wait(1.4F);
    EXPECT_EQ(at("stove/thawed").get<Sprite>()->color.a, 0.0F) << "the fades wait 1.5 s";
    wait(3.0F);
    EXPECT_GT(at("stove/thawed").get<Sprite>()->color.a, 0.99F);
    EXPECT_LT(at("stove/frozen").get<Sprite>()->color.a, 0.01F);
    stove.Melt();
    EXPECT_EQ(stove.counter, 3);

    stove.KantinaBurnSmoke(nullptr);
    EXPECT_TRUE(sounding(SOUND_IDS::OPEKOTINA));
    // The puff is a copy and is found by the name given to copies. It is a child of the stove's
    // parent, so a search below the stove itself would not find it.
    Object* puff = at("stove").parent()->findChild("smoke(Clone)");
    ASSERT_NE(puff, nullptr) << "the puff rises beside the stove, under its parent";
    EXPECT_EQ(puff->transform().position(), glm::vec3(1.0F, 2.4F, 0.0F));
    registry().StopAllSoundsIgnore();
    hold("slot1");
    stove.KantinaBurnSmoke(nullptr);
    EXPECT_FALSE(sounding(SOUND_IDS::OPEKOTINA)) << "with an item in hand the tap goes on to the destination";
}

TEST_F(ToolTasks, TheLaptopAnswersAWrongItemWithTheErrorAndKeepsItInHand) {
    auto& laptop = *at("laptop").get<LaptopError>();
    laptop.LaptopClick();
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR)) << "empty hands";
    // The error sound from the first tap is cut off, otherwise it would still count as sounding
    // and the next check would prove nothing.
    registry().StopAllSoundsIgnore();
    Object& spanner = hold("slot0");
    laptop.LaptopClick();
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_EQ(inHand(), &spanner);
    registry().StopAllSoundsIgnore();
    hold("slot1");
    laptop.LaptopClick();
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR)) << "the CD goes to the laptop's own destination";
}

TEST_F(ToolTasks, TheMouseTakesTapsOnlyWithEmptyHandsAndDoesNotRestartItsSqueak) {
    auto& mouse = *at("mouse").get<MisZvukHelper>();
    hold("slot0");
    // The collider follows the hand once per frame, so a change of selection shows only after a
    // tick.
    ticks(1);
    EXPECT_FALSE(at("mouse").get<BoxCollider>()->enabled());
    AssetBar::selected = nullptr;
    ticks(1);
    EXPECT_TRUE(at("mouse").get<BoxCollider>()->enabled());
    mouse.CheckIfSelected();
    EXPECT_TRUE(sounding(SOUND_IDS::RAT_SQUEAK));
    // Twenty ticks are about 0.33 s. A restarted squeak would be back near 0, so a playing time
    // above 0.3 s shows that the second tap left it running.
    ticks(20);
    mouse.CheckIfSelected();
    EXPECT_GT(soundTime(SOUND_IDS::RAT_SQUEAK), 0.3F) << "not restarted while it squeaks";
}

}  // namespace
}  // namespace lk::testing
