// The infirmary safe: the wheel's steps as a table, then a wheel of twelve positions with the code 1 0 1 0 1.

#include "puzzles/locks/dial_safe/dial_safe.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

TEST(DialSafeRules, TheWheelWrapsBothWaysAndPositionTenReadsZero) {
    EXPECT_EQ(dial_safe::stepIndex(11, 12, true), 0);
    EXPECT_EQ(dial_safe::stepIndex(0, 12, false), 11);
    EXPECT_EQ(dial_safe::stepIndex(4, 12, true), 5);
    EXPECT_EQ(dial_safe::stepIndex(4, 12, false), 3);
    // Position 10 is the only one tested whose digit differs from its index. Position 11 reads 11,
    // which can match no single digit of a code, so on a wheel of twelve the digit 0 stands at two
    // places, 0 and 10.
    EXPECT_EQ(dial_safe::digitAt(10), 0);
    EXPECT_EQ(dial_safe::digitAt(11), 11);
    EXPECT_EQ(dial_safe::digitAt(7), 7);
}

// Loads the safe's room and plays it by direct calls to Rotate and Click. The tests follow one
// rhythm: an arrow starts a turn, ten ticks let the wheel arrive, and only then does a
// confirmation count.
class DialSafeTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/dial-safe")->root());
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    SefAmbulanta& safe() { return *in("safe").get<SefAmbulanta>(); }
    /// One arrow tap, then the wheel's turn to its place.
    void turn(const char* way) {
        safe().Rotate(way);
        ticks(10);
    }
    // Confirms after each turn, so the list has one direction per digit. From position 0, right
    // then left enters 1 and then 0.
    void enter(std::initializer_list<const char*> ways) {
        for (const char* way : ways) {
            turn(way);
            safe().Click();
        }
    }
    float wheel() { return in("wheel").transform().eulerAngles().z; }

    Object* room_ = nullptr;
};

TEST_F(DialSafeTest, FiveDigitsFromAlternateSidesOpenTheSafe) {
    safe().SetStetoskopTrue();
    turn("right");
    EXPECT_TRUE(sounding(SOUND_IDS::SEF_POGODAK)) << "the stethoscope hears the expected digit";
    // One step to the right is a twelfth of a circle the negative way: -30 degrees, read back as
    // 330.
    EXPECT_NEAR(wheel(), 330.0F, 1e-3F);
    safe().Click();
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    EXPECT_FALSE(in("pointer").activeSelf());
    // Together with the digit confirmed above this is 1 0 1 0 1, with the wheel going between
    // positions 1 and 0 and so reaching each digit from the side opposite to the last.
    enter({"left", "right", "left", "right"});
    EXPECT_EQ(safe().passcode, 5);
    ticks(1);
    EXPECT_EQ(in("parts/0").get<BoxCollider>(), nullptr);
    EXPECT_EQ(in("closeUp").get<BoxCollider>(), nullptr);
    // The lid keeps its collider and only has it disabled, while the part and the close-up lose
    // theirs altogether.
    EXPECT_FALSE(in("lid").get<BoxCollider>()->enabled());
    in("closeUp").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), ElementsAre("close 6")) << "the open safe needs no reset on closing";
    // The safe is still shut after 40 ticks and open 6 later, so the swap of the sprites comes
    // after a delay and not with the last digit.
    ticks(40);
    EXPECT_FALSE(in("open").activeSelf());
    ticks(6);
    EXPECT_TRUE(in("open").activeSelf());
    EXPECT_TRUE(in("openSprite").activeSelf());
    EXPECT_FALSE(in("closed").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::SAFE_OPENING));
}

TEST_F(DialSafeTest, AWrongDigitOrAWrongSideStartsAgainAndTheWheelTurnsBack) {
    turn("right");
    EXPECT_FALSE(sounding(SOUND_IDS::SEF_POGODAK)) << "no stethoscope, no click";
    safe().Click();
    EXPECT_EQ(safe().passcode, 1);
    // The first digit was right, so the wheel stands at 1 and this turn takes it to 2 where the
    // code wants 0. The error throws away the digit already taken and expects the right side
    // again.
    turn("right");
    safe().Click();
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR)) << "2 where 0 is wanted";
    EXPECT_EQ(safe().passcode, 0);
    EXPECT_TRUE(safe().rightCorrectSide);
    ticks(20);
    EXPECT_NEAR(wheel(), 0.0F, 1e-3F) << "back at position 0 by itself";

    // The wanted 1, reached from the left.
    turn("right");
    // From 0 the wheel goes to 1, on to 2 and back to 1. The digit is the wanted one but the last
    // move was to the left, and that alone makes it an error.
    turn("right");
    turn("left");
    safe().Click();
    EXPECT_EQ(safe().passcode, 0);
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
}

TEST_F(DialSafeTest, ArrowsAndConfirmationWaitForTheTurn) {
    safe().Rotate("right");
    // Both this arrow and the Click after it come while the first turn is still running and must
    // be dropped, not queued: the index stays at 1 and no digit is taken until the ten ticks have
    // passed.
    safe().Rotate("right");
    safe().Click();
    EXPECT_EQ(safe().index, 1);
    EXPECT_EQ(safe().passcode, 0);
    ticks(10);
    safe().Click();
    EXPECT_EQ(safe().passcode, 1);
}

// A hint's last digit reached from the wrong side used to be taken without opening, and the next tap read past the
// code.
TEST_F(DialSafeTest, InAHintTheLastDigitFromTheWrongSideStillOpensAndNothingIsTakenAfter) {
    safe().Reset();
    ticks(10);
    // Enters 1 0 1 0, which leaves the wheel at 0 with one digit to go. The five turns after it
    // run 1, 0, 1, 2, 1, so the last 1 is reached by a left turn where a right one is expected.
    enter({"right", "left", "right", "left"});
    turn("right");
    turn("left");
    turn("right");
    turn("right");
    turn("left");
    safe().Click();
    EXPECT_EQ(safe().passcode, 5);
    // With five digits taken there is no sixth to compare with, so both the arrow and the
    // confirmation must be ignored from here on.
    turn("right");
    safe().Click();
    EXPECT_EQ(safe().passcode, 5);
    EXPECT_EQ(safe().index, 1) << "the wheel no longer turns";
    ticks(46);
    EXPECT_TRUE(in("open").activeSelf());
}

}  // namespace
}  // namespace lk::testing
