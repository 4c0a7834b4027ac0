// The moving highlight and the speech bubble that hint steps show.

#include "level/hints/hint_visuals.hpp"

#include <gtest/gtest.h>

#include "engine/base/math.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

// Checks two plain rules with tables of inputs, then runs the highlight and the speech bubble
// frame by frame. The highlight's waits are set in seconds and the engine runs 60 ticks a second,
// while the bubble's fade moves by a fixed amount each frame, so the tick counts in the tests
// follow from those settings. Both fixtures build their objects inactive, so that the references
// are in place before a component first wakes. Alpha is a sum of many small steps, hence the
// tolerance.
constexpr float kSlack = 1e-4F;

TEST(HighlightRules, TheStartSoundIsSilentOnlyWhereRoomsAskForIt) {
    struct Case {
        bool plan;
        const char* planName;
        int level;
        bool step1;
        bool step3;
        const char* highlight;
        bool sounds;
    };
    // The last three rows belong together: room 34 is silent with both step flags set and this
    // highlight, and changing either the second flag or the highlight's name brings the sound
    // back.
    const std::vector<Case> cases = {
        {true, "5(Clone)", 5, false, false, "CFX4 Shiny (10)", true},
        {false, "5(Clone)", 5, false, false, "spark", false},
        {true, "22(Clone)", 22, false, false, "spark", false},
        {true, "78(Clone)", 78, false, false, "spark", false},
        {true, "34(Clone)", 34, true, true, "CFX4 Shiny (10)", false},
        {true, "34(Clone)", 34, true, false, "CFX4 Shiny (10)", true},
        {true, "34(Clone)", 34, true, true, "CFX4 Shiny (9)", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(highlightStartSounds(c.plan, c.planName, c.level, c.step1, c.step3, c.highlight), c.sounds)
            << c.planName << " " << c.highlight;
    }
}

TEST(HighlightRules, EveryBottleButTheFirstOfAMissingColourIsEmptied) {
    const std::vector<std::pair<std::string, bool>> shown = {
        {"Zelena", true}, {"Narandzasta", false}, {"Ljubicasta", false}};
    const std::vector<std::string> bottles = {"Zelena", "Narandzasta", "Plava", "Narandzasta", "Ljubicasta", "Zelena"};
    // A colour counts as missing when its entry in shown is false. Narandzasta is missing, so its
    // first bottle stays full and its second is emptied. Ljubicasta has one bottle, which stays
    // full. Both Zelena bottles are emptied because that colour is already shown, and so is Plava,
    // which has no entry at all.
    EXPECT_EQ(bottlesToEmpty(bottles, shown), (std::vector<bool>{true, false, true, true, false, true}));
    EXPECT_TRUE(bottlesToEmpty({}, shown).empty());
}

// A plan on the room's root with a hidden highlight below it and three places in a row at x 0, 1
// and 2. Tests switch the highlight on themselves, since activating the room leaves the child
// inactive.
class Highlight : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        Object& room = engine().create("7(Clone)");
        room.setActive(false);
        plan_ = &room.add<HintWithAssets>();
        Object& spark = engine().create("spark", &room);
        spark.setActive(false);
        highlight_ = &spark.add<ChangePositionsDeley>();
        for (int i = 0; i < 3; ++i) {
            Object& place = engine().create("place " + std::to_string(i), &room);
            place.transform().setPosition({static_cast<float>(i), 1, 8});
            places_.push_back(&place);
        }
        room.setActive(true);
        ticks(1);
        // Two counters tell the end of a whole route from the end of a single showing, which
        // report through different events.
        highlight_->OnFinished.add([this] { ++finished_; });
        highlight_->OnFinishedOnePosition.add([this] { ++finishedOne_; });
    }
    HintWithAssets& plan() { return *plan_; }
    ChangePositionsDeley& highlight() { return *highlight_; }
    Object& place(int i) { return *places_[static_cast<std::size_t>(i)]; }
    bool at(int i) { return math::nearlyEqual(highlight_->transform().position(), place(i).transform().position()); }
    int finished_ = 0;
    int finishedOne_ = 0;

private:
    HintWithAssets* plan_ = nullptr;
    ChangePositionsDeley* highlight_ = nullptr;
    std::vector<Object*> places_;
};

TEST_F(Highlight, TheRouteVisitsEachPlaceHoldingThePlanThenReportsAndHides) {
    highlight().positions = {Ref<Object>(place(0)), Ref<Object>(place(1)), Ref<Object>(place(2))};
    highlight().startAfter = 0.5F;
    highlight().deley = 0.25F;
    // With enableSteps off the highlight holds the plan's step checks while it is shown and gives
    // them back when it finishes.
    highlight().enableSteps = false;
    highlight().object().setActive(true);
    // The first place is taken at once on activation; startAfter delays only the moves that
    // follow.
    EXPECT_TRUE(at(0));
    EXPECT_FALSE(plan().enableCheckSteps) << "steps marked done meanwhile do not move the plan";
    // The start delay of 0.5 s is 30 ticks and each stop of 0.25 s is 15, so the move to place 1
    // is due at about tick 45, to place 2 at 60, and the end at 75. The checks fall at 46, 61 and
    // 77.
    ticks(31 + 15);
    EXPECT_TRUE(at(1));
    ticks(15);
    EXPECT_TRUE(at(2));
    EXPECT_EQ(finished_, 0);
    ticks(16);
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(plan().enableCheckSteps);
    EXPECT_FALSE(highlight().object().activeSelf());
}

TEST_F(Highlight, ASingleSparkleShowsOnceAndHidesAgain) {
    highlight().deley = 0.5F;
    highlight().enableSteps = false;
    highlight().ShowOnOnePosition(Ref<Object>(place(2)));
    EXPECT_TRUE(at(2));
    EXPECT_TRUE(highlight().object().activeSelf());
    EXPECT_TRUE(highlight().disable) << "showing it does not start the route";
    EXPECT_FALSE(plan().enableCheckSteps);
    // The showing lasts deley, 0.5 s or 30 ticks, plus one tick of margin.
    ticks(31);
    EXPECT_FALSE(highlight().object().activeSelf());
    EXPECT_EQ(finishedOne_, 1);
    EXPECT_EQ(finished_, 0);
    EXPECT_FALSE(highlight().disable);
    EXPECT_TRUE(plan().enableCheckSteps);
    EXPECT_EQ(highlight().current.get(), &place(2));
}

TEST_F(Highlight, ItMarksItsStepAfterAPause) {
    plan().steps.resize(2);
    plan().stepsHint = {0, 1};
    plan().stepsDone = {false, false};
    highlight().object().setActive(true);
    // The method is called by name, the way step events in a room's data reach it.
    highlight().call("SetStepDone", 1);
    // The pause of 1.4 s is 84 ticks, so the two checks at 80 and 86 ticks enclose it.
    ticks(80);
    EXPECT_FALSE(plan().stepsDone[1]) << "1.4 s";
    ticks(6);
    EXPECT_TRUE(plan().stepsDone[1]);
}

class SpeechBubble : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Object& cloud = engine().create("cloud");
        cloud.setActive(false);
        bubble_ = &cloud.add<OnEnableCloud>();
        // Shade, picture and text sit under the content that fades, while the prompt hangs beside
        // it and is switched on and off separately.
        Object& content = engine().create("content", &cloud);
        shade_ = &engine().create("shade", &content).add<Image>();
        picture_ = &engine().create("picture", &content).add<Image>();
        text_ = &engine().create("text", &content).add<Label>();
        prompt_ = &engine().create("prompt", &cloud).add<Label>();
        bubble_->objectForFade = Ref<Object>(content);
        bubble_->background = Ref<Image>(shade_);
        bubble_->tapToContinueField = Ref<Label>(prompt_);
        // Alpha changes by 0.05 a frame: the shade reaches its limit of 0.7 in 14 frames and the
        // pictures reach 1 in 20.
        bubble_->fadeSpeed = 0.05F;
        bubble_->onEnd.add([this] { ++ended_; });
    }
    OnEnableCloud& bubble() { return *bubble_; }
    // Press and release go in separate ticks, so every tap also moves the fades and delays on by
    // two frames.
    void tap() {
        engine().input().queue({InputEvent::Kind::PointerDown, 0, {10, 10}});
        ticks(1);
        engine().input().queue({InputEvent::Kind::PointerUp, 0, {10, 10}});
        ticks(1);
    }
    Image* shade_ = nullptr;
    Image* picture_ = nullptr;
    Label* text_ = nullptr;
    Label* prompt_ = nullptr;
    int ended_ = 0;

private:
    OnEnableCloud* bubble_ = nullptr;
};

TEST_F(SpeechBubble, FadesInWaitsForATapAfterItsDelayAndFadesOut) {
    bubble().CallFadeIn(1.0F);
    EXPECT_TRUE(bubble().fading);
    EXPECT_FALSE(prompt_->object().activeSelf());
    ticks(13);
    EXPECT_TRUE(bubble().back);
    ticks(1);
    EXPECT_FALSE(bubble().back) << "the shade stops after 14 frames";
    EXPECT_NEAR(shade_->color.a, 0.7F, kSlack);
    ticks(5);
    EXPECT_TRUE(bubble().fadeIn);
    ticks(1);
    EXPECT_FALSE(bubble().fadeIn) << "the pictures are full after 20 frames";
    EXPECT_NEAR(picture_->color.a, 1.0F, kSlack);
    EXPECT_NEAR(text_->color.a, 1.0F, kSlack);
    EXPECT_NEAR(shade_->color.a, 0.7F, kSlack);

    tap();
    EXPECT_EQ(ended_, 0) << "a tap before the delay does nothing";
    // The fade took 20 ticks and the early tap two, so these 40 bring the total to 62, just past
    // the delay of 1 s.
    ticks(40);
    EXPECT_TRUE(prompt_->object().activeSelf());
    tap();
    EXPECT_EQ(ended_, 1);
    tap();
    EXPECT_EQ(ended_, 1) << "once";
    // Clearing the shade from 0.7 at 0.05 a frame takes 14 frames.
    ticks(14);
    EXPECT_FALSE(bubble().object().activeSelf()) << "gone when the shade is";
    EXPECT_FALSE(bubble().fading);
}

TEST_F(SpeechBubble, CloseAndShowCallsActOnceEach) {
    // Closing a hidden bubble must not use up its single close, or the real close further down
    // would do nothing.
    bubble().FadeOutHintEnd();
    EXPECT_FALSE(bubble().once) << "a hidden bubble is not closed";
    EXPECT_EQ(ended_, 0);
    bubble().CallFadeInNormal();
    EXPECT_TRUE(bubble().object().activeSelf());
    EXPECT_TRUE(bubble().second);
    EXPECT_FALSE(bubble().canEnd) << "closed only by a call";
    bubble().FadeOutHintEnd();
    EXPECT_EQ(ended_, 1);
    bubble().FadeOutHintEnd();
    EXPECT_EQ(ended_, 1);
    // The repeat form ignores the once flag, so it reports an end again even though the bubble has
    // already been closed.
    bubble().FadeOutHintEndRepeat();
    EXPECT_EQ(ended_, 2);
    ticks(30);
    EXPECT_FALSE(bubble().object().activeSelf());
    bubble().CallFadeInNormal();
    // Both calls are refused because the first showing already set second; only the repeat form
    // below gets past it.
    bubble().CallFadeInNoEnd();
    EXPECT_FALSE(bubble().object().activeSelf()) << "a bubble fades in once without end";
    bubble().CallFadeInNoEndRepeat();
    EXPECT_TRUE(bubble().object().activeSelf());
}

}  // namespace
}  // namespace lk::testing
