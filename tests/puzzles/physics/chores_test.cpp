// Item uses of the garden and the kitchen: lanterns filled and lit, the scale that gives a bowl back, the pot lid
// lifted with the glove and the parrot fed from the spoon.

#include "puzzles/physics/chores/chores.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every test runs in a fresh instance of the chores room and drives it through the shared
// AssetBar::selected, either by calling the puzzle methods directly or by sending pointer input
// through tapPot. Results are read back from object states, sounds and said(), the log that the
// room's reactions write to. Reading said() also empties it, so SetUp reads it once after the
// first tick to drop anything logged while the room starts. Timed effects are bracketed by
// counting frames at 60 a second, which makes the number of ticks between two expectations part of
// what is tested.
class Chores : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/chores")->root());
        ticks(1);
        said();
    }
    // The result of findPath is dereferenced unchecked, so the path must exist. Inactive objects
    // are found too, which lets tests look at hidden ones.
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Object& barItem(const std::string& slot, const std::string& name) { return at("canvas/bar/" + slot + "/" + name); }
    // Writes the selection directly, without a tap on the bar, and replaces whatever was in hand
    // before.
    Object& hold(const std::string& slot, const std::string& name) {
        Object& item = barItem(slot, name);
        AssetBar::selected = Ref<Object>(item);
        return item;
    }
    // The first get reads the shared selection and the second unwraps the reference to a raw
    // pointer, which is null for an empty hand.
    static Object* inHand() { return AssetBar::selected.get().get(); }
    // The added 0.5 rounds to the nearest frame instead of cutting off: 0.95 s is 57 frames and
    // 0.1 s is 6.
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    // True once the object has been destroyed. A merely deactivated one is still found, so use
    // activeSelf for that.
    bool gone(const std::string& path) { return room_->findPath(path) == nullptr; }
    /// A tap on the pot: the pointer goes down and up over its middle.
    void tapPot() {
        // The point is worked out from the pot's present position on every call, so it stays right
        // if the fixture moves the pot.
        const glm::vec2 point = screenOf(at("stove/pot").transform().position());
        press(point);
        ticks(2);
        lift(point);
        ticks(1);
    }
    Object* room_ = nullptr;
};

TEST_F(Chores, TheCanStaysInHandUntilTheLastLanternIsFullAndThenGoesAfterItsReaction) {
    auto& lanterns = *at("lanterns").get<SvetloCheck>();
    Object& can = hold("canSlot", "Petrolej");
    // An inactive lamp counts as done here: with lamp1 alone switched off Check leaves finish
    // false, and with lamp2 off as well it sets it.
    at("lamp1").setActive(false);
    lanterns.Check();
    EXPECT_TRUE(sounding(SOUND_IDS::PETROLEUM_INTO_LANTERN));
    EXPECT_FALSE(lanterns.finish);
    AssetBar::selected = nullptr;  // the release took the can back into the bar
    // One frame is about 0.017 s, short of the 0.035 s delay; the two further ticks below bring it
    // to 0.05 s.
    ticks(1);
    EXPECT_EQ(inHand(), nullptr) << "the can comes back 0.035 s later";
    ticks(2);
    EXPECT_EQ(inHand(), &can);
    EXPECT_THAT(said(), IsEmpty());

    at("lamp2").setActive(false);
    lanterns.Check();
    EXPECT_TRUE(lanterns.finish);
    EXPECT_THAT(said(), ElementsAre("filled")) << "the last lantern fires the can's own reaction";
    EXPECT_FALSE(gone("canMove")) << "its in-hand object lasts until the end of the frame";
    // Destruction takes effect at the end of a frame, so the path can be tested for absence after
    // this tick and not before.
    ticks(1);
    EXPECT_TRUE(gone("canMove"));
}

TEST_F(Chores, TheFirstMatchOnlySoundsAndTheSecondLightsAndIsUsedUp) {
    auto& lanterns = *at("lanterns").get<SvetloCheck>();
    Object& matches = hold("matchesSlot", "Sibica");
    lanterns.Sibica();
    EXPECT_TRUE(sounding(SOUND_IDS::MATCHES));
    // The count is what tells the two strikes apart: the first raises it to 1, and the second
    // finds it at 1 and lights.
    EXPECT_EQ(lanterns.count, 1);
    EXPECT_THAT(said(), IsEmpty());
    AssetBar::selected = nullptr;
    ticks(2);
    EXPECT_EQ(inHand(), &matches) << "back in hand for the second strike";

    // Silences the first strike, so that the sound expected below can come from the second one
    // alone.
    registry().StopAllSoundsIgnore();
    lanterns.Sibica();
    EXPECT_TRUE(sounding(SOUND_IDS::MATCHES));
    EXPECT_THAT(said(), ElementsAre("lit"));
    EXPECT_FALSE(matches.activeSelf());
    ticks(1);
    EXPECT_TRUE(gone("matchesMove"));
    EXPECT_EQ(lanterns.count, 1) << "stays at 1";
}

TEST_F(Chores, TheScaleGivesTheBowlBackAndUndoesItsTurnSoItCanBeWeighedAgain) {
    auto& scale = *at("scale").get<Vaga>();
    Object& bowl = at("BelaCinijaMove");
    auto* bowlItem = barItem("bowlSlot", "BelaCinija").get<AssetBarItem>();
    // Cleared once, before the loop: the first round shows the bowl being put back, the second
    // that it stays.
    bowlItem->item = nullptr;  // as a room takes the bowl off the bar while it is weighed
    // The second round starts from what the first left behind, so a collider, picture or reference
    // not restored would show up there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bowl.setActive(true);
        // Check works on otherObj, which is filled by the physics contact. The bowl has to be
        // moved and stepped before Check is called.
        move(bowl, at("scale").transform().position());
        steps(2);
        ASSERT_EQ(scale.otherObj.get(), &bowl);
        AssetItemMouseController::counter = 1;  // the bowl's use in turn
        at("scale").get<BoxCollider>()->setEnabled(false);
        at("scale/red").setActive(true);
        scale.Check();
        // 57 frames end just before the one-second delay and the 6 below end at 63 frames, 1.05 s,
        // just after it.
        wait(0.95F);
        EXPECT_TRUE(bowl.activeSelf()) << "the bowl stays on the scale for a second";
        wait(0.1F);
        EXPECT_FALSE(bowl.activeSelf());
        // The bowl is sent to the origin, which is why each round has to move it to the scale
        // again.
        EXPECT_EQ(bowl.transform().position(), glm::vec3(0.0F));
        EXPECT_EQ(scale.otherObj.get(), nullptr);
        EXPECT_EQ(AssetItemMouseController::counter.get(), 0);
        EXPECT_EQ(bowlItem->item.get(), &bowl) << "the bar item has its bowl again";
        EXPECT_TRUE(barItem("bowlSlot", "BelaCinija").get<CapsuleCollider>()->enabled());
        EXPECT_TRUE(at("scale").get<BoxCollider>()->enabled());
        EXPECT_FALSE(at("scale/red").activeSelf());
        EXPECT_TRUE(at("scale/plate").activeSelf()) << "only the three bowl pictures are hidden";
        // With the bowl the hint delay ends at 0; with another object, as in the next test, it is
        // 0.3.
        EXPECT_EQ(HintWithAssets::instance.get()->delay, 0.0F);
    }
}

TEST_F(Chores, SomethingElseOnTheScaleOnlyResetsTheScale) {
    auto& scale = *at("scale").get<Vaga>();
    Object& spoon = at("spoonOnTable");
    move(spoon, at("scale").transform().position());
    steps(2);
    ASSERT_EQ(scale.otherObj.get(), &spoon);
    // Set to 1 so that an undone turn would be visible as 0. For anything but the bowl it has to
    // stay 1.
    AssetItemMouseController::counter = 1;
    at("scale/white").setActive(true);
    at("scale").get<BoxCollider>()->setEnabled(false);
    scale.Check();
    wait(1.05F);
    EXPECT_TRUE(spoon.activeSelf());
    EXPECT_EQ(scale.otherObj.get(), &spoon);
    EXPECT_EQ(AssetItemMouseController::counter.get(), 1);
    EXPECT_FALSE(at("scale/white").activeSelf());
    EXPECT_TRUE(at("scale").get<BoxCollider>()->enabled());
    EXPECT_EQ(HintWithAssets::instance.get()->delay, 0.3F);
}

TEST_F(Chores, OnlyTheGloveLiftsTheLidAndTheKeyRisesByAFixedStepPerFrame) {
    auto& pot = *at("stove/pot").get<Serpa>();
    hold("spoonSlot", "Kasika");
    tapPot();
    EXPECT_FALSE(pot.fade) << "any other item does nothing";
    EXPECT_FALSE(pot.once);

    Object& glove = hold("gloveSlot", "Rukavica");
    tapPot();
    EXPECT_EQ(at("stove/steamHolder").childCount(), 1U) << "the puff goes under the pot's first sibling";
    EXPECT_NEAR(at("stove/steamHolder").child(0).transform().position().y, 1.1F, 1e-5F);
    EXPECT_TRUE(sounding(SOUND_IDS::POT_LID_OPENED));
    EXPECT_FALSE(at("stove/pot").get<BoxCollider>()->enabled());
    EXPECT_FALSE(at("stove/lid").get<BoxCollider>()->enabled());
    // The same item ends up in hand, so this line alone could not tell a release from none; the
    // lid's changes above show that the tap was taken.
    EXPECT_EQ(inHand(), &glove) << "released and taken again";
    EXPECT_EQ(at("key").transform().position().z, 8.0F);

    // The first fading frame sets the key going; from the next on it moves 0.1 a frame to its place one unit up.
    ticks(5);
    // Five ticks are one frame that starts the key and four steps of 0.1, giving 0.4. Ten ticks
    // give 0.9, and the eleventh completes the unit and switches the key's collider on.
    EXPECT_NEAR(at("key").transform().position().y, 0.4F, 1e-4F);
    EXPECT_FALSE(at("key").get<BoxCollider>()->enabled());
    ticks(5);
    EXPECT_FALSE(at("key").get<BoxCollider>()->enabled());
    ticks(1);
    EXPECT_TRUE(at("key").get<BoxCollider>()->enabled());
    EXPECT_FALSE(pot.lerp);
    ticks(20);
    EXPECT_FALSE(pot.fade);
    // The fade may step past zero, so the alpha is compared with at most 0 and not with exactly 0.
    EXPECT_LE(at("stove/pot").get<Sprite>()->color.a, 0.0F);
}

TEST_F(Chores, ALaterReleaseWithTheGloveDoesNotLiftTheLidAgain) {
    hold("gloveSlot", "Rukavica");
    tapPot();
    // Well over the 11 ticks the key needs, so its rise is over before it is moved away.
    ticks(30);
    ASSERT_TRUE(at("key").get<BoxCollider>()->enabled());
    // The key flies off to the bar; another tap where the pot stood, with the glove still in hand, must not lift the
    // lid again: the pointer counts as off the pot once its collider is off.
    at("key").transform().setPosition({4.0F, 2.0F, 8.0F});
    tapPot();
    ticks(2);
    EXPECT_EQ(at("stove/steamHolder").childCount(), 1U) << "no second puff";
    EXPECT_FALSE(at("stove/pot").get<Serpa>()->fade);
    EXPECT_EQ(at("key").transform().position(), glm::vec3(4.0F, 2.0F, 8.0F));
}

TEST_F(Chores, TheSpoonTakesFoodBehindATwoSecondSceneAndAnyItemFeedsTheParrot) {
    auto& parrot = *at("parrot").get<KasikaHrana>();
    parrot.CanClick();
    EXPECT_THAT(said(), IsEmpty()) << "an empty spoon feeds nobody";

    // Scooping hides the spoon and its highlight and blocks touches at once; the spoon and the
    // touches come back together when the scene ends.
    parrot.SetBool(true);
    EXPECT_FALSE(barItem("spoonSlot", "Kasika").activeSelf());
    EXPECT_FALSE(at("canvas/bar/spoonSlot/highlight").activeSelf());
    EXPECT_FALSE(TouchController::interactable.get());
    // The sound is bracketed between 21 frames (0.35 s) and 27 frames (0.45 s).
    wait(0.35F);
    EXPECT_FALSE(sounding(SOUND_IDS::FALLING_INTO_THE_GRASS));
    wait(0.1F);
    EXPECT_TRUE(sounding(SOUND_IDS::FALLING_INTO_THE_GRASS));
    // 90 more frames make 117, or 1.95 s, with touches still blocked; the next 6 pass the
    // two-second mark at 2.05 s.
    wait(1.5F);
    EXPECT_FALSE(TouchController::interactable.get());
    wait(0.1F);
    EXPECT_TRUE(TouchController::interactable.get()) << "two seconds after the scoop";
    EXPECT_TRUE(barItem("spoonSlot", "Kasika").activeSelf());

    parrot.CanClick();
    EXPECT_THAT(said(), IsEmpty()) << "nothing in hand";
    // The contact is written by hand, so no physics step is needed. Feeding must clear it again,
    // as checked below.
    at("parrot").get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(at("spoonMove"));
    // The glove is used on purpose: with food ready, the parrot takes whatever is in hand and that
    // bar item is hidden.
    Object& glove = hold("gloveSlot", "Rukavica");
    parrot.CanClick();
    EXPECT_THAT(said(), ElementsAre("fed"));
    EXPECT_TRUE(sounding(SOUND_IDS::PARROT));
    EXPECT_FALSE(glove.activeSelf());
    EXPECT_FALSE(parrot.food);
    EXPECT_EQ(at("parrot").get<OnTriggerEnterEvent>()->otherObj.get(), nullptr);

    parrot.SetBool(false);
    EXPECT_TRUE(TouchController::interactable.get()) << "false only clears the food";
}

}  // namespace
}  // namespace lk::testing
