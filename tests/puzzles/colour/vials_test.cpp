// The vial rooms: the bucket room's shared state across a restart, its taps, drags, bucket and slots, and the ordered
// room's mixer, pots and made vials, each on a small fixture.

#include "puzzles/colour/vials/vials.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

// Drives two small puzzle rooms and compares what they show with the static members of Lvl1ArtRoom
// and MoveColors, after a plain check of the order rule. In the bucket room a tap is a pointer
// touch followed by a direct ClickedColor call, and its effects are read from the statics and from
// the vials added under the room. In the ordered room the tests set the flags or touch the pots,
// and the mixer acts on them in a later tick. The statics outlive a destroyed room, so a freshly
// opened room has to reset them.
TEST(VialRules, OnlyGreenOrangePurpleFinishes) {
    EXPECT_TRUE(vials::madeInOrder({1, 2, 3}));
    EXPECT_TRUE(vials::madeInOrder({1, 2, 3, 1}));
    EXPECT_FALSE(vials::madeInOrder({1, 3, 2}));
    EXPECT_FALSE(vials::madeInOrder({3, 1, 2}));
    EXPECT_FALSE(vials::madeInOrder({1, 2}));
}

class VialRoom : public KitTest {
protected:
    // The two ticks let the new objects start before a test touches them; room_ then serves as the
    // root for child and made.
    Object& open(const std::string& fixture) {
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/" + fixture)->root());
        ticks(2);
        return *room_;
    }
    /// Takes the room down and builds it again, as a restart does.
    Object& restart(const std::string& fixture) {
        // The old room has to be gone before the new one starts, since both would work on the same
        // static state.
        engine().destroy(room_);
        ticks(1);
        return open(fixture);
    }
    // The path must exist in the fixture, because the result of findPath is dereferenced
    // unchecked.
    Object& child(const std::string& path) { return *room_->findPath(path); }
    /// Puts the finger on an object, so that the ray of a tap finds it.
    void pointAt(const std::string& path) {
        // Press and lift fall in separate ticks, so that the room sees a finger held down and then
        // released.
        press(screenOf(child(path).transform().position()));
        ticks(1);
        lift(screenOf(child(path).transform().position()));
        ticks(1);
    }
    void tap(const std::string& pot) {
        pointAt(pot);
        child(pot).get<Lvl1ArtRoom>()->ClickedColor();
    }
    /// A made vial of that name: the slots carry the same names, and the vials come after them.
    Object* made(const std::string& name) {
        // The index is tested before it is decremented, so with 3 children the loop visits 2, 1, 0
        // and an empty room is not entered at all.
        for (std::size_t i = room_->childCount(); i-- > 0;) {
            Object& c = room_->child(i);
            // Without the component check the slot would be returned once no vial of that name is
            // left, and the bucket test could not see that Purple is gone.
            if (c.name() == name && c.get<Lvl1ArtRoom>() != nullptr) return &c;
        }
        return nullptr;
    }

    Object* room_ = nullptr;
};

TEST_F(VialRoom, TheBucketRoomStartsCleanAfterARestartButNotWhenAVialIsMade) {
    open("bucket-vials");
    tap("ColorBlue");
    tap("ColorYellow");
    ASSERT_NE(made("Green"), nullptr);
    ticks(2);
    EXPECT_FALSE(Lvl1ArtRoom::activator.get()) << "the made vial's start leaves the shared state alone";
    EXPECT_TRUE(Lvl1ArtRoom::green.get());
    EXPECT_FALSE(child("EmptyVial").activeSelf());

    // Destroying the room does not touch the statics, so green would still count as made if the
    // new room did not clear it.
    restart("bucket-vials");
    EXPECT_TRUE(Lvl1ArtRoom::activator.get());
    EXPECT_FALSE(Lvl1ArtRoom::green.get()) << "green can be made again";
    EXPECT_EQ(Lvl1ArtRoom::counter.get(), 0);
    EXPECT_TRUE(child("EmptyVial").activeSelf());
    tap("ColorBlue");
    tap("ColorYellow");
    EXPECT_NE(made("Green"), nullptr);
}

// The taps run blue, blue, red, red. The first two bring the counter to 2, the third sets it to 0
// without raising the red flag, and the fourth raises it. Blue is still held from the start, so
// that fourth tap completes Purple.
TEST_F(VialRoom, TapsCountToTwoAndATintFollowsTheLastPot) {
    open("bucket-vials");
    tap("ColorBlue");
    tap("ColorBlue");
    EXPECT_EQ(Lvl1ArtRoom::counter.get(), 2);
    EXPECT_EQ(child("EmptyVial").get<Sprite>()->color, vials::kBlue);
    tap("ColorRed");
    EXPECT_EQ(Lvl1ArtRoom::counter.get(), 0) << "a third tap only starts the count again";
    EXPECT_FALSE(Lvl1ArtRoom::red.get());
    tap("ColorRed");
    ASSERT_NE(made("Purple"), nullptr);
    EXPECT_EQ(made("Purple")->get<Sprite>()->color, vials::kMagenta);
    EXPECT_EQ(child("EmptyVial").get<Sprite>()->color, vials::kRed) << "the empty vial keeps its last tint";
}

// Contact with the empty vial raises the yellow flag by another way than ClickedColor, so the
// counter stays 0 and the sprite keeps its default colour.
TEST_F(VialRoom, APotDraggedOntoTheEmptyVialAddsWithoutCountingOrTint) {
    open("bucket-vials");
    move(child("ColorYellow"), child("EmptyVial").transform().position());
    steps(2);
    EXPECT_TRUE(Lvl1ArtRoom::yellow.get());
    EXPECT_EQ(Lvl1ArtRoom::counter.get(), 0);
    EXPECT_EQ(child("EmptyVial").get<Sprite>()->color, Color{});
}

TEST_F(VialRoom, TheBucketAndTheSlots) {
    open("bucket-vials");
    tap("ColorBlue");
    tap("ColorYellow");
    Object& green = *made("Green");
    move(green, child("Green").transform().position());
    steps(2);
    // Locking renames the vial, so made("Green") no longer finds it; the reference taken before
    // the move is still good.
    EXPECT_EQ(green.name(), "ColorLockedGreen");
    EXPECT_EQ(green.get<Lvl1ArtRoom>()->pieceStatus, "locked");
    EXPECT_TRUE(Lvl1ArtRoom::activator.get());

    tap("ColorBlue");
    tap("ColorRed");
    Object& purple = *made("Purple");
    move(purple, child("Bucket").transform().position());
    steps(2);
    ticks(1);
    EXPECT_EQ(made("Purple"), nullptr) << "the bucket takes the vial";
    // Purple's flag is cleared so that it can be mixed again, as happens below, while the locked
    // green needs no second vial.
    EXPECT_TRUE(Lvl1ArtRoom::green.get()) << "a locked green stays";
    EXPECT_FALSE(Lvl1ArtRoom::purple.get());

    tap("ColorYellow");
    tap("ColorRed");
    move(*made("Orange"), child("Orange").transform().position());
    // Between placing Orange and this tap's ClickedColor only the ticks inside pointAt run, and
    // Orange has to lock within them.
    tap("ColorBlue");
    tap("ColorRed");
    move(*made("Purple"), child("Purple").transform().position());
    steps(2);
    ticks(1);
    EXPECT_TRUE(Level::doorOpened.get()) << "three locked vials finish the room";
}

TEST_F(VialRoom, TheOrderedRoomMixesAnyTwoFlagsAndFinishesOnlyInOrder) {
    open("ordered-vials");
    // Sets the three flags directly, bypassing the pots, and gives the mixer one tick to use them.
    // Two raised flags make a vial: blue and yellow Green, yellow and red Orange, blue and red
    // Purple.
    const auto mix = [&](bool blue, bool yellow, bool red) {
        MoveColors::blue = blue;
        MoveColors::yellow = yellow;
        MoveColors::red = red;
        ticks(1);
    };
    mix(true, true, false);
    Object* green = child("made").findChild("Green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->transform().localPosition(), glm::vec3(-3.716F, -0.506F, -1.0F));
    EXPECT_FALSE(child("Empty").activeSelf());
    mix(false, true, true);
    ASSERT_NE(child("made").findChild("Orange"), nullptr);
    EXPECT_EQ(child("made").findChild("Orange")->get<Sprite>()->color, vials::kCyan);
    mix(true, false, true);
    // The tick that makes the third vial does not open the door yet; the finish is noticed one
    // tick later.
    EXPECT_FALSE(Level::doorOpened.get());
    ticks(1);
    EXPECT_TRUE(Level::doorOpened.get());
    // The mixer records the vials as numbers in the order they were made: 1 for Green, 2 for
    // Orange, 3 for Purple.
    EXPECT_THAT(child("mixer").get<ClickedColor>()->colors, ::testing::ElementsAre(1, 2, 3));
}

TEST_F(VialRoom, AWrongOrderNeverFinishes) {
    open("ordered-vials");
    // The flags make Purple, Green, Orange, recorded as 3, 1, 2. The counter reaches 3 all the
    // same, so the door stays shut because of the order and not for want of vials.
    for (const auto& flags : {std::vector<bool>{true, false, true}, {true, true, false}, {false, true, true}}) {
        MoveColors::blue = flags[0];
        MoveColors::yellow = flags[1];
        MoveColors::red = flags[2];
        ticks(2);
    }
    EXPECT_EQ(child("mixer").get<ClickedColor>()->counter, 3);
    EXPECT_FALSE(Level::doorOpened.get());
}

TEST_F(VialRoom, ThePotsFlagsAreClearedWhenALevelStarts) {
    open("ordered-vials");
    // Red alone makes no vial, so the flag is still raised when the room is taken down.
    MoveColors::red = true;
    restart("ordered-vials");
    EXPECT_FALSE(MoveColors::red.get()) << "a red tapped before the restart would make orange before green";
}

TEST_F(VialRoom, APotTappedOrDraggedOntoTheEmptyVialSetsItsFlag) {
    open("ordered-vials");
    Object& yellow = child("ColorYellow");
    // A copy, because the pot itself moves with the finger.
    const glm::vec3 home = yellow.transform().position();
    press(screenOf(home));
    ticks(2);
    drag(screenOf(child("Empty").transform().position()));
    ticks(1);
    steps(2);
    // The flag is checked before the lift: touching the empty vial is enough, the pot need not be
    // dropped there.
    EXPECT_TRUE(MoveColors::yellow.get());
    lift(screenOf(child("Empty").transform().position()));
    ticks(2);
    EXPECT_EQ(yellow.transform().position(), home) << "the pot goes home";
    // With yellow still raised the blue tap would complete a pair for Green, and this part is
    // about one flag alone.
    MoveColors::yellow = false;
    press(screenOf(child("ColorBlue").transform().position()));
    ticks(1);
    lift(screenOf(child("ColorBlue").transform().position()));
    ticks(1);
    EXPECT_TRUE(MoveColors::blue.get());
}

TEST_F(VialRoom, AMadeVialLocksInTheSlotOfItsName) {
    open("ordered-vials");
    MoveColors::blue = MoveColors::yellow = true;
    ticks(1);
    Object& green = *child("made").findChild("Green");
    move(green, child("Purple").transform().position());
    steps(2);
    EXPECT_TRUE(green.get<VialMove>()->pieceStatus.empty()) << "another slot does not take it";
    move(green, child("Green").transform().position());
    steps(2);
    EXPECT_EQ(green.get<VialMove>()->pieceStatus, "locked");
    // Making the vial hid the empty one; locking it brings the empty one back for the next mix.
    EXPECT_TRUE(child("Empty").activeSelf());
}

}  // namespace
}  // namespace lk::testing
