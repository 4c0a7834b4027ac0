// The colour-sum number board: the colour cycle and the sums as tables, then the board on its plate.

#include "puzzles/locks/colour_board/colour_board.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk::testing {
namespace {

using colour_board::Shade;
using ::testing::ElementsAre;

/// Every colouring of the nine buttons that lights the three chips.
int winningColourings() {
    // Tries all 4^9 = 262144 colourings. Each code is read as nine digits in base 4, one for each
    // button: 0 is white and adds to no sum, 1 is green, 2 red and 3 blue. Code 6, for instance,
    // is 2 + 1 * 4, so button 0 is red, button 1 green and the rest white.
    int wins = 0;
    int total = 1;
    for (int i = 0; i < colour_board::kButtons; ++i) total *= 4;
    for (int code = 0; code < total; ++code) {
        colour_board::Sums sums;
        int rest = code;
        for (int i = 0; i < colour_board::kButtons; ++i) {
            const int shade = rest % 4;
            rest /= 4;
            if (shade == 1) sums.green += colour_board::kValues[static_cast<std::size_t>(i)];
            if (shade == 2) sums.red += colour_board::kValues[static_cast<std::size_t>(i)];
            if (shade == 3) sums.blue += colour_board::kValues[static_cast<std::size_t>(i)];
        }
        if (colour_board::litChips(sums) == 3) ++wins;
    }
    return wins;
}

TEST(ColourBoardRules, FourTapsComeBackAndTwelveColouringsWin) {
    // The sums start away from zero and from each other, so a tap that overwrote a sum or touched
    // the wrong one would show.
    colour_board::Sums sums{5, 6, 7};
    Shade shade = Shade::White;
    for (int i = 0; i < 4; ++i) {
        // tap takes the shade the button has before the change, takes the value out of that sum
        // and adds it to the next. With 14, green goes from 5 to 19, then falls back to 5 as red
        // rises from 6 to 20.
        colour_board::tap(sums, shade, 14);
        shade = colour_board::next(shade);
        if (i == 0) {
            EXPECT_EQ(sums.green, 19);
        } else if (i == 1) {
            EXPECT_EQ(sums.red, 20);
        } else if (i == 2) {
            EXPECT_EQ(sums.blue, 21);
        }
    }
    EXPECT_EQ(shade, Shade::White);
    EXPECT_EQ(sums.green, 5);
    EXPECT_EQ(sums.red, 6);
    EXPECT_EQ(sums.blue, 7);
    EXPECT_EQ(winningColourings(), 12) << "the hinted colouring is one of them";

    colour_board::Sums hinted;
    for (std::size_t i = 0; i < colour_board::kHinted.size(); ++i) {
        Shade at = Shade::White;
        // The hinted shades are reached the way a player reaches them: one tap for green, two for
        // red, three for blue. The sums on the way cancel out, so only the last shade counts.
        while (at != colour_board::kHinted[i]) {
            colour_board::tap(hinted, at, colour_board::kValues[i]);
            at = colour_board::next(at);
        }
    }
    EXPECT_EQ(colour_board::litChips(hinted), 3);
}

class ColourBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/colour-board")->root());
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    Ploca& board() { return *in("plate/closeUp/board").get<Ploca>(); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    // Works only from a white button, since the number of taps is the shade's place in the cycle.
    // On a button already coloured it would go on from there.
    void colour(int button, Shade shade) {
        for (int i = 0; i < static_cast<int>(shade); ++i) board().Click(button);
    }
    bool chip(const char* name) { return in(std::string("plate/closeUp/board/chips/") + name).activeSelf(); }

    Object* room_ = nullptr;
};

// The nine values add up to 110, exactly the 48, 27 and 35 that light the chips here, so this
// solution leaves no button white.
TEST_F(ColourBoard, ATapThatCompletesTwoSumsLightsTwoChipsAndStillClicks) {
    colour(1, Shade::Green);  // 12
    colour(6, Shade::Green);  // 13
    colour(8, Shade::Red);    // 3
    colour(7, Shade::Red);    // 15
    colour(5, Shade::Red);    // 8: 26 red
    colour(3, Shade::Blue);   // 14
    colour(4, Shade::Blue);   // 21: 35 blue
    // On its way to red the button passes through green, which stands at 26 for one tap and
    // returns to 25. The second tap then fills red, while blue has been full since button 4.
    colour(2, Shade::Red);    // 1: 27 red
    EXPECT_EQ(board().count, 2);
    EXPECT_TRUE(chip("red"));
    EXPECT_TRUE(chip("blue"));
    EXPECT_FALSE(chip("green"));
    EXPECT_TRUE(sounding(SOUND_IDS::DIGITAL_KEYPAD_BUTTON));
    EXPECT_EQ(in("plate/closeUp/board/buttons/b2").get<Sprite>()->color, board().red);

    board().Click(0);  // 23: 48 green
    // The tap that lights the third chip solves the board at once, so its results are read without
    // a tick between.
    EXPECT_EQ(board().count, 3);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(in("fan").get<Animator>()->enabled());
    EXPECT_TRUE(in("plateTwo").activeSelf());
    EXPECT_FALSE(in("error").activeSelf());
    auto& screwdriver = *in("screwdriver").get<AssetItemMouseController>();
    EXPECT_EQ(screwdriver.destination.get(), &in("plateTwo"));
    // Reads which of the screwdriver's eleven release listeners are switched on after the solve,
    // in index order.
    std::vector<bool> uses;
    for (std::size_t k = 0; k < 11; ++k) uses.push_back(screwdriver.onDestinationRelesed.isEnabled(k));
    EXPECT_THAT(uses, ElementsAre(false, false, true, true, true, false, true, false, true, true, true));
    for (int step = 4; step <= 12; ++step) EXPECT_TRUE(plan().stepsDone[static_cast<std::size_t>(step)]);
    ticks(1);
    EXPECT_EQ(in("plate/closeUp/board/buttons/b0").get<BoxCollider>(), nullptr);
    EXPECT_EQ(in("plate").get<BoxCollider>(), nullptr);
    // Gives the plate time to close, after which exactly one line must have been heard.
    ticks(100);
    EXPECT_THAT(said(), ElementsAre("closed")) << "listener 6 of the close is off";
}

TEST_F(ColourBoard, SolvedDuringAHintMarksOnlyWhatTheTapsMarked) {
    // Both values together make the board believe a hint is playing, so the taps mark steps and
    // the solve does not add its own.
    plan().playHint = true;
    HintWithAssets::hintPlaying = 99;
    // The buttons are taken in index order, and each is finished before the next is touched.
    for (std::size_t i = 0; i < colour_board::kHinted.size(); ++i)
        colour(static_cast<int>(i), colour_board::kHinted[i]);
    EXPECT_EQ(board().count, 3);
    EXPECT_FALSE(in("pointer").activeSelf());
    int marked = 0;
    for (const bool step : plan().stepsDone) marked += step ? 1 : 0;
    EXPECT_EQ(marked, 9) << "one step per button, from the first";
    // Without a hint, the solve marks steps 4 to 12 itself. Step 9 staying clear shows that it did
    // not do so here.
    EXPECT_FALSE(plan().stepsDone[9]);
}

TEST_F(ColourBoard, ResetWhitensTheBoardAndDarkensTheChips) {
    // 14 and 21 make the 35 that lights the blue chip with no other button coloured.
    colour(3, Shade::Blue);
    colour(4, Shade::Blue);
    EXPECT_TRUE(chip("blue"));
    board().Reset();
    EXPECT_FALSE(chip("blue"));
    EXPECT_EQ(board().valueThree, 0);
    EXPECT_EQ(in("plate/closeUp/board/buttons/b3").get<Sprite>()->color, Color::white());
    // This tap shows that the shade went back as well as the paint. A button still counted as blue
    // would turn white here and leave valueOne at 0.
    board().Click(3);
    EXPECT_EQ(board().valueOne, 14) << "white again: the next tap makes it green";
}

}  // namespace
}  // namespace lk::testing
