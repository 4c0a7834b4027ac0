// The small room props: the calendar's flips, the water drops' turns, the blinking lamps and the safe's marker.

#include <string>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/props/room_props.hpp"

namespace lk::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

class RoomProps : public KitTest {
protected:
    // said() is emptied after the start-up ticks, so later message checks begin from nothing.
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/props")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    // Uses at(), so a step number outside the list throws instead of reading past its end.
    bool done(int step) const { return HintWithAssets::instance.get()->stepsDone.at(static_cast<std::size_t>(step)); }

    Object* room_ = nullptr;
};

// A flip shows the new side at once but hides the old one when the fade ends. Until then room taps
// and the close-up's zoom are off, and both must come back afterwards.
TEST_F(RoomProps, TheCalendarFlipsBackAndFrontAndMarksItsStepsOnce) {
    Kalendar& calendar = *at("opener/closeUp/puzzle").get<Kalendar>();
    calendar.SwitchCalendar();
    EXPECT_TRUE(sounding(SOUND_IDS::PAPER));
    EXPECT_FALSE(TouchController::interactable.get()) << "room taps wait for the flip";
    EXPECT_FALSE(at("opener/closeUp").get<ZoomAnimation>()->enabled());
    EXPECT_TRUE(at("opener/closeUp/puzzle/back").activeSelf());
    EXPECT_TRUE(done(12));
    EXPECT_TRUE(done(13));
    // 70 ticks are about 1.17 s, long enough for the fade to finish.
    ticks(70);
    EXPECT_FALSE(at("opener/closeUp/puzzle/front").activeSelf()) << "the front has faded out";
    EXPECT_TRUE(TouchController::interactable.get());
    EXPECT_TRUE(at("opener/closeUp").get<ZoomAnimation>()->enabled());

    // Clears step 12 so that a later flip marking it again would be noticed. The third flip turns
    // to the back just as the first did, so the direction cannot explain why the step stays clear.
    HintWithAssets::instance.get()->SetStepNotDone(12);
    calendar.SwitchCalendar();
    ticks(70);
    EXPECT_TRUE(at("opener/closeUp/puzzle/front").activeSelf());
    EXPECT_FALSE(at("opener/closeUp/puzzle/back").activeSelf());
    calendar.SwitchCalendar();
    EXPECT_FALSE(done(12)) << "only the first flip marks the steps";

    at("opener").get<MiniGameContrloller>()->Close();
    // Kept in a variable because said() empties the list, and two checks need the same messages.
    const auto closed = said();
    EXPECT_THAT(closed, Contains("close 7"));
    EXPECT_THAT(closed, Not(Contains("close 8")));
}

// Five splashes over three places give x 0, 1, 2, 0, 1. The template changes before the fifth,
// which still lands on 1, so the change does not restart the turn.
TEST_F(RoomProps, SplashesTakeTheDropPlacesInTurnAndTheChosenTemplate) {
    Kapljice& tap = *at("tap").get<Kapljice>();
    for (int i = 0; i < 4; ++i) tap.ChangeSplash();
    tap.ChangeToSecond();
    tap.ChangeSplash();
    ticks(1);
    std::vector<float> xs;
    int big = 0;
    // The copies are found among the room's children by their "(Clone)" names, which leaves the
    // templates out. The children's order also gives the order in which the splashes appeared.
    for (std::size_t i = 0; i < room_->childCount(); ++i) {
        Object& c = room_->child(i);
        if (c.name() == "splash(Clone)" || c.name() == "bigSplash(Clone)") {
            xs.push_back(c.transform().position().x);
            EXPECT_FLOAT_EQ(c.transform().position().y, -2.41F);
            EXPECT_TRUE(c.activeSelf());
        }
        if (c.name() == "bigSplash(Clone)") ++big;
    }
    EXPECT_THAT(xs, ::testing::ElementsAre(0.0F, 1.0F, 2.0F, 0.0F, 1.0F));
    EXPECT_EQ(big, 1);
}

TEST_F(RoomProps, TheLampsBlinkThreeTimesFourTenthsOfASecondApart) {
    at("lamps").get<InformatikaLevel09>()->StartDelay();
    // Reads one lamp as the state and checks in every sample that the other agrees and that the
    // face's sorting order follows: 555 when lit, -5 when dark.
    auto lit = [this] {
        const bool red = at("lamps/red/light").activeSelf();
        EXPECT_EQ(at("lamps/blue/light").activeSelf(), red);
        EXPECT_EQ(at("lamps/red/face").get<Sprite>()->sortingOrder, red ? 555 : -5);
        return red;
    };
    std::vector<bool> seen;
    ticks(3);  // Sampled half-way between switches.
    // Takes 26 samples, the last at 2.55 s. A fourth blink would begin at 2.4 s and show in the
    // last two.
    for (int tick = 0; tick <= 150; tick += 6) {
        seen.push_back(lit());
        ticks(6);
    }
    // Every 0.1 s from 0.05 s: on at 0, off at 0.4, on at 0.8, off at 1.2, on at 1.6, off from 2.0.
    const std::vector<bool> expected{true, true, true,  true,  false, false, false, false, true,
                                     true, true, true,  false, false, false, false, true,  true,
                                     true, true, false, false, false, false, false, false};
    EXPECT_EQ(seen, expected);
}

// The ticks in SetUp have already run the marker's start, so nothing else needs to happen here.
TEST_F(RoomProps, TheSafeMarkerHidesItselfAtItsStart) { EXPECT_FALSE(at("safe").activeSelf()); }

}  // namespace
}  // namespace lk::testing
