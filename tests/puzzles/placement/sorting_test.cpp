// Sorting pieces into boxes: the rules as plain functions, then a small close-up of a Greek and a Roman box in which
// pieces are chosen by a tap and judged by a box tap, or dragged over a box and let go.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "kit/counters/counter.hpp"
#include "kit/kit_fixture.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/placement/sorting/sort_pieces.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- the rules

TEST(SortRules, BoxTriggersByName) {
    // The match is on the exact name, case included: "Kutija" is box 1 while "kutija" is none. The
    // numbers are the same ones that KutijaClick takes and toKutija holds.
    EXPECT_EQ(sorting::boxOfTrigger("kutijaGrcka"), 1);
    EXPECT_EQ(sorting::boxOfTrigger("kutijaRim"), 2);
    EXPECT_EQ(sorting::boxOfTrigger("kutijaEgipat"), 3);
    EXPECT_EQ(sorting::boxOfTrigger("Kutija"), 1) << "the single box of other rooms counts as the first";
    EXPECT_EQ(sorting::boxOfTrigger("kutija"), std::nullopt);
    EXPECT_EQ(sorting::boxOfTrigger("Kutu"), std::nullopt) << "the animal box is another puzzle's";
}

// The step is the distance divided by 15, held between the two bounds: 0.1 / 15 is about 0.007 and
// rises to 0.05, 30 / 15 is 2 and falls to 0.3, and 3 / 15 = 0.2 lies between them. A first
// argument other than zero is returned as it is, so the step does not shrink as the piece nears
// its target.
TEST(SortRules, AMoveCoversAFifteenthOfItsWayWithinTheSpeedBounds) {
    EXPECT_FLOAT_EQ(sorting::moveStep(0.0F, 0.1F, 0.05F, 0.3F), 0.05F) << "a short way at the least speed";
    EXPECT_FLOAT_EQ(sorting::moveStep(0.0F, 30.0F, 0.05F, 0.3F), 0.3F) << "a long way at the most";
    EXPECT_FLOAT_EQ(sorting::moveStep(0.0F, 3.0F, 0.05F, 0.3F), 0.2F);
    EXPECT_FLOAT_EQ(sorting::moveStep(0.1F, 30.0F, 0.05F, 0.3F), 0.1F) << "a move under way keeps its step";
}

TEST(SortRules, ATapCountsStrictlyInsideTheSquareAtHome) {
    const glm::vec3 home{1.0F, 1.0F, 8.0F};
    // The point is 0.4 off on both axes, about 0.57 in a straight line, so a circle of radius 0.5
    // would refuse it. x and y are compared separately.
    EXPECT_TRUE(sorting::withinRange({1.4F, 0.6F, 3.0F}, home, 0.5F)) << "depth does not matter";
    EXPECT_FALSE(sorting::withinRange({1.5F, 1.0F, 8.0F}, home, 0.5F)) << "the edge is outside";
    EXPECT_FALSE(sorting::withinRange({1.0F, 0.4F, 8.0F}, home, 0.5F));
    EXPECT_TRUE(sorting::withinRange({1.9F, 1.0F, 8.0F}, home, 1.0F));
}

TEST(SortRules, ASelectedPiecePulsesBetweenItsSizes) {
    sorting::Pulse pulse{true, false, true, 0.0F};
    glm::vec3 scale{1.0F};
    const glm::vec3 raised{1.2F, 1.2F, 1.0F};
    const glm::vec3 normal{1.0F};
    int frames = 0;
    // The cap of 200 frames makes a swing that does not end fail the checks below instead of
    // hanging the test. A swing takes about a second, 60 frames, with one more allowed for
    // rounding.
    while (pulse.scaleUp && frames < 200) {
        sorting::pulseStep(pulse, scale, raised, normal, 1.0F / 60.0F);
        ++frames;
    }
    EXPECT_TRUE(math::nearlyEqual(scale, raised)) << "it ends the swing on reaching its size";
    EXPECT_LE(frames, 61);
    EXPECT_TRUE(pulse.scaleDown) << "it turns round";
    // The speed goes back to zero at the turn, so that the swing down works out its own.
    EXPECT_EQ(pulse.speed, 0.0F);

    sorting::Pulse once{false, true, false, 0.0F};
    scale = raised;
    // Seventy frames run past the end of the swing, so the checks also see that the piece stays at
    // rest afterwards.
    for (int i = 0; i < 70; ++i) sorting::pulseStep(once, scale, raised, normal, 1.0F / 60.0F);
    EXPECT_TRUE(math::nearlyEqual(scale, normal));
    EXPECT_FALSE(once.scaleUp) << "without pulsing it rests at its normal size";
    EXPECT_FALSE(once.scaleDown);
}

// The number in brackets is added to the first event of the name: eg1 starts at 0, gr1 at 4 and
// rim at 8, so "gr1 (2)" is 6 and "rim (3)" is 11. Each name has four events, hence "rim (4)"
// gives -1 and does not run on to 12. A missing space or a trailing one also gives -1. The eg1
// pieces have events but add to neither count.
TEST(SortRules, HistoryPiecesAndVenomousAnimalsByName) {
    struct Case {
        const char* name;
        int event;
        sorting::HistoryCount count;
    };
    using enum sorting::HistoryCount;
    for (const Case& c : {Case{"eg1", 0, None}, Case{"eg1 (3)", 3, None}, Case{"gr1", 4, Greek},
                          Case{"gr1 (2)", 6, Greek}, Case{"rim", 8, Roman}, Case{"rim (3)", 11, Roman},
                          Case{"rim (4)", -1, None}, Case{"rim(1)", -1, None}, Case{"gr1 (1) ", -1, None}}) {
        const sorting::HistoryPiece piece = sorting::historyPiece(c.name);
        EXPECT_EQ(piece.event, c.event) << c.name;
        EXPECT_EQ(piece.count, c.count) << c.name;
    }
    EXPECT_EQ(sorting::venomousAnimal("Skorpija"), sorting::Venomous::Scorpion);
    EXPECT_EQ(sorting::venomousAnimal("kobra"), sorting::Venomous::Cobra);
    EXPECT_EQ(sorting::venomousAnimal("pauk tarantula"), sorting::Venomous::Tarantula);
    EXPECT_EQ(sorting::venomousAnimal("skorpija"), sorting::Venomous::None);
}

// ---- the close-up

class Sorting : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/sorting")->root());
        ticks(2);
        // said() hands over the messages collected so far and empties the list. Calling it here,
        // and before a second act in a test, keeps earlier messages out of the next comparison.
        said();
    }
    // This hides the two-argument at() that the other fixtures call; paths here start from the
    // room.
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Slovo& piece(const std::string& name) { return *at("pieces/" + name).get<Slovo>(); }
    Slovo1& oldPiece(const std::string& name) { return *at("oldPieces/" + name).get<Slovo1>(); }
    glm::vec3 where(const std::string& path) { return at(path).transform().position(); }
    int count() { return at("count").get<Counter>()->counter; }
    bool colliderOn(const std::string& path) { return at(path).get<BoxCollider>()->enabled(); }
    /// Ticks until no piece moves, or `most` ticks.
    void settle(int most = 600) {
        // Both the requested moves and the routines that carry them out are looked at, since
        // either can be set while the other is not. Only these three pieces are watched, so the
        // older pieces need a fixed number of ticks. Running out of ticks is not reported here;
        // the position checks after the call catch a piece that is stuck.
        for (int i = 0; i < most; ++i) {
            bool moving = false;
            for (const char* name : {"rim", "rim (1)", "gr1"}) {
                const Slovo& p = piece(name);
                moving = moving || p.lerpToPosition || p.moveToPosition || p.lerpToPositionCorutine ||
                         p.moveToPositionCorutine;
            }
            if (!moving) return;
            ticks(1);
        }
    }
    /// A tap on a piece at home: the dispatcher's release, then its tap.
    void tapPiece(const std::string& name) {
        // The order matters: the release also starts a move home, and the tap selects the piece
        // only while it is within range of its home.
        piece(name).Pressed();
        piece(name).Relesed();
        piece(name).Clicked();
    }
    Object* room_ = nullptr;
};

TEST_F(Sorting, ATapThenARightBoxFliesThePieceInAndCountsIt) {
    tapPiece("rim");
    // The selection is static and shared by the pieces, which is why a box tap on gr1's component
    // can judge rim.
    EXPECT_EQ(Slovo::selected.get().get(), &at("pieces/rim"));
    EXPECT_EQ(at("pieces/rim").get<Sprite>()->sortingOrder, 19);
    piece("gr1").KutijaClick(2);  // a box tap may be bound to any piece's component
    // "right" is missing although the box is right: that event belongs to the component that
    // received the tap, here gr1's. The tests that judge through rim's own component expect "rim"
    // and then "right".
    EXPECT_THAT(said(), ElementsAre("rim")) << "the sorter reads the judged piece by name";
    EXPECT_EQ(Slovo::selected.get().get(), nullptr);
    // The collider goes off and the count goes up at the judgement, before the piece has flown
    // anywhere; only the resting place and the mask wait for settle().
    EXPECT_FALSE(colliderOn("pieces/rim"));
    EXPECT_EQ(count(), 1);
    settle();
    EXPECT_TRUE(math::nearlyEqual(where("pieces/rim"), {3.0F, -0.5F, 8.0F})) << "it rests in the box";
    EXPECT_EQ(at("pieces/rim").get<Sprite>()->maskInteraction, MaskInteraction::VisibleOutside);
    EXPECT_EQ(Slovo::finished->size(), 1U);
}

TEST_F(Sorting, AWrongBoxSendsEveryPlacedPieceHomeAndStartsTheCountAgain) {
    tapPiece("rim");
    piece("rim").KutijaClick(2);
    // The first piece must have landed and been masked, so that the checks below can see both
    // undone.
    settle();
    said();
    tapPiece("rim (1)");
    // The selected piece is rim (1), and box 1 is wrong for it. The piece already lying in box 2
    // is sent back too, and its collider is on again before it has flown home.
    piece("rim").KutijaClick(1);
    EXPECT_THAT(said(), ElementsAre("all home", "wrong"));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(at("check").get<SlovoCheck>()->countRim, 0);
    EXPECT_TRUE(Slovo::finished->empty());
    EXPECT_TRUE(colliderOn("pieces/rim"));
    settle();
    EXPECT_TRUE(math::nearlyEqual(where("pieces/rim"), {-1.0F, -2.0F, 8.0F}));
    EXPECT_EQ(at("pieces/rim").get<Sprite>()->maskInteraction, MaskInteraction::None);
    EXPECT_TRUE(math::nearlyEqual(where("pieces/rim (1)"), {1.0F, -2.0F, 8.0F})) << "the tapped piece stays home";
}

TEST_F(Sorting, AWrongBoxWithNothingPlacedStillSoundsAndResets) {
    // The count is set by hand with no piece placed, so the 0 below must come from the reset
    // itself and not from pieces being taken back.
    at("count").get<Counter>()->counter = 2;
    tapPiece("gr1");
    piece("rim").KutijaClick(3);
    EXPECT_THAT(said(), ElementsAre("all home", "wrong")) << "the judging component's events fire";
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_EQ(count(), 0);
    // Box 2 is tried after the wrong one: the failed judgement has already dropped the selection,
    // so there is nothing left to judge.
    piece("rim").KutijaClick(2);
    EXPECT_THAT(said(), IsEmpty()) << "a box tap with nothing selected does nothing";
}

// Without the mend, the piece sent home mid-flight arrives home, is masked there and sinks into the box uncounted.
TEST_F(Sorting, APieceSentHomeWhileItFliesToItsBoxStaysHome) {
    tapPiece("rim");
    piece("rim").KutijaClick(2);
    // Three ticks leave the piece in mid-flight; settle() would let it land and the test would
    // lose its point. The assertion guards against a flight that is already over.
    ticks(3);
    ASSERT_TRUE(piece("rim").moveToPositionCorutine) << "still on its way to the box";
    tapPiece("rim (1)");
    piece("rim").KutijaClick(3);
    settle();
    EXPECT_TRUE(math::nearlyEqual(where("pieces/rim"), {-1.0F, -2.0F, 8.0F}));
    EXPECT_EQ(at("pieces/rim").get<Sprite>()->maskInteraction, MaskInteraction::None);
    EXPECT_FALSE(piece("rim").done);
    EXPECT_TRUE(colliderOn("pieces/rim"));
}

// Without the mend, the routine's running mark outlives the routine, and the piece hangs in the air for good.
TEST_F(Sorting, APieceHiddenWhileItFliesGoesOnWhenShownAgain) {
    tapPiece("rim");
    piece("rim").KutijaClick(2);
    ticks(3);
    // Hiding the parent makes the flying piece inactive with its move unfinished. Once shown, it
    // has to take up the same move and still reach the resting place in box 2.
    at("pieces").setActive(false);
    ticks(2);
    at("pieces").setActive(true);
    settle();
    EXPECT_TRUE(math::nearlyEqual(where("pieces/rim"), {3.0F, -0.5F, 8.0F}));
}

TEST_F(Sorting, AReleaseOverABoxJudgesTheDraggedPiece) {
    Object& rim = at("pieces/rim");
    // The finger goes down on the piece's centre before Pressed, so the offset kept for the drag
    // is zero and the piece follows to x = 3.2.
    press(screenOf(rim.transform().position()));
    ticks(1);
    piece("rim").Pressed();
    drag(screenOf({3.2F, 0.1F, 8.0F}));
    ticks(1);
    piece("rim").Move();
    EXPECT_NEAR(rim.transform().position().x, 3.2F, 1e-3F) << "it keeps its offset from the finger";
    steps(2);
    EXPECT_EQ(piece("rim").toKutija, 2);
    // The release alone is the judgement here, with no tap and no selection. It uses the box that
    // the trigger stored in toKutija, and the piece then goes to the box's resting place, not to
    // where it was dropped.
    piece("rim").Relesed();
    EXPECT_THAT(said(), ElementsAre("rim", "right"));
    EXPECT_EQ(count(), 1);
    settle();
    EXPECT_TRUE(math::nearlyEqual(rim.transform().position(), {3.0F, -0.5F, 8.0F}));
    EXPECT_FALSE(at("pieces/rim/shadow").activeSelf()) << "a piece in a box shows no shadow";
}

TEST_F(Sorting, LeavingABoxForgetsItAndALetGoFarFromHomeBringsTheShadowBack) {
    Object& rim = at("pieces/rim");
    piece("rim").Pressed();
    EXPECT_FALSE(at("pieces/rim/shadow").activeSelf());
    rim.transform().setPosition({3.0F, 0.0F, 8.0F});
    steps(2);
    ASSERT_EQ(piece("rim").toKutija, 2);
    rim.transform().setPosition({0.0F, 0.0F, 8.0F});
    steps(2);
    // -1 stands for no box. If the 2 stayed behind, the release below would be judged as a drop
    // into the Roman box and counted.
    EXPECT_EQ(piece("rim").toKutija, -1);
    piece("rim").Relesed();
    EXPECT_THAT(said(), IsEmpty()) << "a drop outside every box is no judgement";
    EXPECT_EQ(count(), 0);
    settle();
    EXPECT_TRUE(math::nearlyEqual(rim.transform().position(), {-1.0F, -2.0F, 8.0F}));
    // settle() watches movement only, so the shadow gets further ticks of its own to fade in.
    ticks(30);
    EXPECT_TRUE(at("pieces/rim/shadow").activeSelf());
    EXPECT_GE(at("pieces/rim/shadow").get<Sprite>()->color.a, 1.0F) << "faded back in";
}

TEST_F(Sorting, ATapAwayFromHomeSelectsNothing) {
    // Home is (-1, -2), so the piece is 0.6 away. Clicked is called alone because the release in
    // tapPiece would start to bring it home.
    at("pieces/rim").transform().setPosition({-1.0F, -1.4F, 8.0F});
    piece("rim").Clicked();
    EXPECT_EQ(Slovo::selected.get().get(), nullptr);
}

TEST_F(Sorting, APauseEndsTheSelectionOnce) {
    tapPiece("rim");
    engine().time().setTimeScale(0.0F);
    ticks(2);  // a piece that starts a move in a frame skips its pause watch then
    EXPECT_EQ(Slovo::selected.get().get(), nullptr);
    // Time is still stopped for this second tap. The pause has already ended one selection and
    // must not end this one in the ticks that follow.
    tapPiece("rim");
    ticks(3);
    EXPECT_EQ(Slovo::selected.get().get(), &at("pieces/rim")) << "a selection made during the pause holds";
    engine().time().setTimeScale(1.0F);
    ticks(1);
    EXPECT_FALSE(piece("rim").canDeactivate);
}

TEST_F(Sorting, TheFourthRomanPieceMarksItsStepEachTimeBeforeItsEventFires) {
    auto& check = *at("check").get<SlovoCheck>();
    auto& plan = *room_->get<HintWithAssets>();
    // Setting the count to 3 makes the next right piece the fourth. Step 0 belongs to the Roman
    // count and step 1 to the Greek one.
    check.countRim = 3;
    tapPiece("rim");
    piece("rim").KutijaClick(2);
    EXPECT_TRUE(plan.stepsDone[0]);
    EXPECT_FALSE(plan.stepsDone[1]);
    EXPECT_THAT(said(), ElementsAre("rim", "right"));
    // Unmarked by hand so that a second marking can be seen: the Greek piece's judgement looks at
    // both counts, and the Roman one is still 4.
    plan.stepsDone[0] = false;
    check.countGrcka = 3;
    tapPiece("gr1");
    piece("gr1").KutijaClick(1);
    EXPECT_TRUE(plan.stepsDone[1]);
    EXPECT_TRUE(plan.stepsDone[0]) << "the Roman count still stands at four, so its step is marked again";
}

TEST_F(Sorting, TheOlderPieceCrawlsIntoItsBoxAndAWrongBoxSendsItsPlacedPiecesHome) {
    Object& old = at("oldPieces/old");
    oldPiece("old").Pressed();
    oldPiece("old").Relesed();
    oldPiece("old").Clicked();
    ticks(1);  // the box tap comes later than the piece's, once the home move of its release is over
    oldPiece("old").KutijaClick(1);
    EXPECT_EQ(count(), 1);
    // Ten frames at 0.003 make the 0.03 checked next, measured from the piece's home at (-6, -3).
    ticks(10);
    EXPECT_NEAR(glm::distance(old.transform().position(), {-6.0F, -3.0F, 8.0F}), 0.03F, 1e-4F)
        << "a box tap crawls 0.003 a frame";
    // A drag-drop keeps the quick home move running beside the crawl.
    Object& older = at("oldPieces/older");
    oldPiece("older").Pressed();
    older.transform().setPosition({-6.0F, 0.0F, 8.0F});
    steps(2);
    ASSERT_EQ(oldPiece("older").toKutija, 1);
    oldPiece("older").Relesed();
    EXPECT_EQ(count(), 0) << "box 1 is wrong for the second piece";
    // The first piece is still crawling when the second is judged wrong. Its crawl has to be
    // called off, or it would work against the move home.
    EXPECT_FALSE(oldPiece("old").MoveToPosition);
    for (int i = 0; i < 120; ++i) ticks(1);
    EXPECT_TRUE(math::nearlyEqual(old.transform().position(), {-6.0F, -3.0F, 8.0F}));
    EXPECT_TRUE(math::nearlyEqual(older.transform().position(), {-5.0F, -3.0F, 8.0F}));
}

TEST_F(Sorting, ADecorationOfAPlacedPieceHidesWhenShown) {
    Object& mark = engine().create("mark");
    // The object is inactive while the component is added and given its collider, so its reaction
    // to being shown first runs with slovo already set.
    mark.setActive(false);
    mark.add<SlovoOnEnable>().slovo = *at("pieces/rim").get<BoxCollider>();
    mark.setActive(true);
    EXPECT_TRUE(mark.activeSelf());
    mark.setActive(false);
    at("pieces/rim").get<BoxCollider>()->setEnabled(false);
    mark.setActive(true);
    EXPECT_FALSE(mark.activeSelf());
}

TEST_F(Sorting, TheBoxColliderCheckFollowsWhatLiesInABox) {
    auto& check = *at("check").get<SlovoCheck>();
    check.InBox = {Ref<Object>(at("pieces/rim")), Ref<Object>(at("pieces/gr1"))};
    // The two pieces start out the wrong way round: rim is not done but has its collider off, gr1
    // is done but has it on. The check sets each collider to the opposite of done.
    piece("gr1").done = true;
    at("pieces/rim").get<BoxCollider>()->setEnabled(false);
    check.CheckBoxCollider();
    EXPECT_TRUE(colliderOn("pieces/rim"));
    EXPECT_FALSE(colliderOn("pieces/gr1"));
    piece("gr1").done = false;
    ticks(2);
    EXPECT_TRUE(colliderOn("pieces/gr1")) << "the check repeats";
}

}  // namespace
}  // namespace lk::testing
