// Sorting animals into a box: the sounds, the idle cycle and the fish's drawing order as plain rules, then a small
// close-up of the box "Kutu" with animals that know their box.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "kit/kit_fixture.hpp"
#include "puzzles/placement/animals/animal_box.hpp"
#include "puzzles/placement/sorting/sort_pieces.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- the rules

TEST(AnimalRules, EachAnimalHasItsSound) {
    EXPECT_EQ(animals::soundOf("ptica"), SOUND_IDS::BIRD);
    EXPECT_EQ(animals::soundOf("ribica"), SOUND_IDS::FISH);
    EXPECT_EQ(animals::soundOf("zaba"), SOUND_IDS::FROG);
    EXPECT_EQ(animals::soundOf("Pacov"), SOUND_IDS::RAT);
    EXPECT_EQ(animals::soundOf("skorpija"), SOUND_IDS::SCORPION);
    EXPECT_EQ(animals::soundOf("puz"), SOUND_IDS::SNAIL);
    EXPECT_EQ(animals::soundOf("zmija"), SOUND_IDS::SNAKE);
    // The lookup is case sensitive: "Pacov" has a sound and "pacov" has none. A name outside the
    // table gives an empty result, not a default sound.
    EXPECT_EQ(animals::soundOf("pacov"), std::nullopt);
    EXPECT_EQ(animals::soundOf("ovca"), std::nullopt);
}

TEST(AnimalRules, TheLastFrameOfACycleIsNeverSeen) {
    // Three frames, a second each, resting 2 s or more between cycles.
    struct Case {
        int count;
        int shown, next;
        float wait;
        bool pause;
    };
    // With three frames, counts 0 and 1 show their own frame for a second. Count 2 would be the
    // last frame, but it shows frame 0, resets the count to 0 and rests for 2 s. Count 9 lies past
    // the end and is treated as a fresh start: frame 0, next count 1.
    for (const Case& c : {Case{0, 0, 1, 1.0F, false}, Case{1, 1, 2, 1.0F, false}, Case{2, 0, 0, 2.0F, true},
                          Case{9, 0, 1, 1.0F, false}}) {
        const animals::CycleStep step = animals::cycleStep(c.count, 3, 1.0F, 2.0F);
        EXPECT_EQ(step.shown, c.shown) << "at " << c.count;
        EXPECT_EQ(step.count, c.next) << "at " << c.count;
        EXPECT_EQ(step.next, c.wait) << "at " << c.count;
        EXPECT_EQ(step.pause, c.pause) << "at " << c.count;
    }
    // A negative wait is the sign that no further step follows.
    EXPECT_LT(animals::cycleStep(2, 3, 1.0F, 0.0F).next, 0.0F) << "with no rest the cycle stops on its first frame";
    const animals::CycleStep none = animals::cycleStep(0, 0, 1.0F, 2.0F);
    EXPECT_EQ(none.shown, -1) << "no frames leave the picture alone";
    EXPECT_EQ(none.count, 1);
}

// The arguments are the frame's name, whether the fish is chosen and whether it is held. Being
// held wins over the frame and gives 18. Otherwise frames such as 7 and 13 give 7 in either state,
// frame 14 gives 7 unless chosen, and other frames give 9 unless chosen. A result of -1 means the
// present order is kept.
TEST(AnimalRules, TheFishSwimsBehindTheWeedOnSomeFrames) {
    EXPECT_EQ(animals::fishOrder("ribica7", false, false), 7);
    EXPECT_EQ(animals::fishOrder("ribica13", true, false), 7) << "these frames go behind even while chosen";
    EXPECT_EQ(animals::fishOrder("ribica14", false, false), 7);
    EXPECT_EQ(animals::fishOrder("ribica14", true, false), -1) << "the last frame keeps its order while chosen";
    EXPECT_EQ(animals::fishOrder("ribica3", false, false), 9);
    EXPECT_EQ(animals::fishOrder("ribica3", true, false), -1);
    EXPECT_EQ(animals::fishOrder("ribica8", false, true), 18) << "held in front of everything";
    EXPECT_EQ(animals::fishOrder("ribica1", false, true), 18);
}

// ---- the close-up

class AnimalSorting : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/animals")->root());
        ticks(2);
        // Reading the reports also empties them, so this drops whatever loading the room produced
        // and each test starts with an empty list.
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    AnimalBox& animal(const std::string& name) { return *at("table/" + name).get<AnimalBox>(); }
    int count() { return at("count").get<CounterBio>()->counter; }
    /// Holds the finger over a world point of the room's plane and lets the animal follow it.
    void dragTo(const std::string& name, const glm::vec3& to) {
        drag(screenOf(to));
        ticks(1);
        animal(name).Move();
        steps(2);
    }
    // Goes through a tap in its real order, press, release, click. It leaves the animal chosen,
    // ready for KutijaClick to send it to a box without dragging.
    void tapAnimal(const std::string& name) {
        animal(name).Pressed();
        animal(name).Relesed();
        animal(name).Clicked();
        ticks(1);
    }
    Object* room_ = nullptr;
};

TEST_F(AnimalSorting, PressingAnAnimalMakesItsSound) {
    animal("zaba").Pressed();
    EXPECT_TRUE(sounding(SOUND_IDS::FROG));
    animal("zaba").Relesed();
    ticks(70);
    animal("ovca").Pressed();
    EXPECT_FALSE(sounding(SOUND_IDS::FROG)) << "the previous effect is stopped";
    for (const SOUND_IDS id : {SOUND_IDS::BIRD, SOUND_IDS::FISH, SOUND_IDS::FROG, SOUND_IDS::RAT, SOUND_IDS::SCORPION,
                               SOUND_IDS::SNAIL, SOUND_IDS::SNAKE})
        EXPECT_FALSE(sounding(id)) << "an animal the table does not know is silent";
}

TEST_F(AnimalSorting, ARightDropSinksTheAnimalIntoTheBoxAndCountsIt) {
    animal("ptica").Pressed();
    dragTo("ptica", {3.0F, 0.0F, 8.0F});
    // The box number is set while the animal hovers, before it is let go. The release then
    // compares it with the animal's own box.
    EXPECT_EQ(animal("ptica").toKutija, 1);
    animal("ptica").Relesed();
    EXPECT_THAT(said(), ElementsAre("ptica", "right"));
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(at("table/ptica").get<BoxCollider>()->enabled());
    // Fifteen seconds at 60 frames a second, enough for the slide to settle at 0.2 below the drop
    // point. The sprite is then drawn only outside the mask, which hides the part that has sunk
    // into the box.
    for (int i = 0; i < 900; ++i) ticks(1);
    EXPECT_TRUE(math::nearlyEqual(at("table/ptica").transform().position(), {3.0F, -0.2F, 8.0F}));
    EXPECT_EQ(at("table/ptica").get<Sprite>()->maskInteraction, MaskInteraction::VisibleOutside);
}

TEST_F(AnimalSorting, TheBoxTriggerIsAlwaysBoxOne) {
    tapAnimal("ptica");
    animal("ptica").KutijaClick(1);
    ASSERT_EQ(count(), 1);
    // Discards the reports of the bird's correct placement, so that the list below holds just the
    // wrong drop.
    said();
    animal("zaba").Pressed();
    dragTo("zaba", {3.0F, 0.0F, 8.0F});
    animal("zaba").Relesed();
    EXPECT_THAT(said(), ElementsAre("wrong")) << "an animal of box 2 is wrong over \"Kutu\"";
    EXPECT_TRUE(sounding(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE));
    // One wrong drop undoes all progress. The count falls from 1 to 0, the list of finished
    // animals is emptied, and the bird can be pressed again while it travels back.
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(AnimalBox::finished->empty());
    EXPECT_TRUE(at("table/ptica").get<BoxCollider>()->enabled());
    EXPECT_TRUE(animal("ptica").lerpToPosition) << "the placed bird heads home";
    EXPECT_FALSE(animal("ptica").MoveToPosition);
}

TEST_F(AnimalSorting, AWrongBoxWithNothingPlacedStillSoundsAndResets) {
    // The count is raised by hand while no animal is placed, so its fall to 0 shows that the reset
    // does not depend on there being an animal to send home.
    at("count").get<CounterBio>()->counter = 1;
    tapAnimal("ovca");
    animal("ovca").KutijaClick(1);
    EXPECT_THAT(said(), ElementsAre("wrong"));
    EXPECT_TRUE(sounding(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE));
    EXPECT_EQ(count(), 0);
}

TEST_F(AnimalSorting, TheFishIsMarkedWhenPlacedAndKeepsTheSparkleAway) {
    auto& check = *at("check").get<SlovoCheck>();
    tapAnimal("ribica");
    animal("ribica").KutijaClick(1);
    EXPECT_THAT(said(), ElementsAre("ribica", "right"));
    EXPECT_TRUE(check.ribica);
    check.RibicaWrong();
    EXPECT_FALSE(check.ribica);
}

TEST_F(AnimalSorting, OnceSolvedNoAnimalMovesOrIsChosen) {
    tapAnimal("ptica");
    animal("ptica").KutijaClick(1);
    tapAnimal("ribica");
    animal("ribica").KutijaClick(1);
    // The reports are not read in between, so the list shows the whole order: each animal's name
    // comes before its "right", and "solved" follows the second correct one.
    EXPECT_THAT(said(), ElementsAre("ptica", "right", "ribica", "right", "solved"));
    ASSERT_TRUE(AnimalBox::disabled.get());
    // Taken before the attempt, so an unchanged position proves that the drag was ignored. Press,
    // move, release and click are all tried, because each is a separate way in.
    const glm::vec3 home = at("table/zaba").transform().position();
    animal("zaba").Pressed();
    dragTo("zaba", {0.0F, 1.0F, 8.0F});
    EXPECT_EQ(at("table/zaba").transform().position(), home);
    animal("zaba").Relesed();
    animal("zaba").Clicked();
    EXPECT_EQ(AnimalBox::selected.get().get(), nullptr);
}

TEST_F(AnimalSorting, TheIdleCycleRestsOnItsFirstFrameAndAChosenAnimalShowsItInFront) {
    Object& bird = at("table/ptica");
    auto& idle = bird.add<animatBio>();
    for (const char* frame : {"shapes/disc", "shapes/square", "shapes/frame"})
        idle.animalSprite.push_back(Picture::named(frame));
    idle.delay = 2.0F;
    ticks(2);  // it starts and shows its first frame
    const auto shows = [&] { return bird.get<Sprite>()->spriteName(); };
    EXPECT_EQ(shows(), "disc");
    ticks(61);
    EXPECT_EQ(shows(), "square");
    ticks(60);
    EXPECT_EQ(shows(), "disc") << "the third frame is replaced at once";
    // Together with the frame before it, this stays under the 120 frames of the two-second rest,
    // so the first frame must still be showing.
    ticks(110);
    EXPECT_EQ(shows(), "disc") << "it rests at least two seconds";
    tapAnimal("ptica");
    // Nine is past the end of the three frames, which parks the cycle while the bird is chosen.
    // Letting go restarts it: one step shows the first frame and leaves the count at 1.
    EXPECT_EQ(idle.Count, 9);
    EXPECT_EQ(bird.get<Sprite>()->sortingOrder, 18);
    animal("ptica").DeactivateSelected();
    EXPECT_EQ(idle.Count, 1) << "its cycle starts again";
}

}  // namespace
}  // namespace lk::testing
