// The stained-glass flower: choosing, turning and swapping shards with their steps, the finish, the missing shards
// put in through the free positions, and the window's tap target, on a small window placed as a room holds it.

#include "puzzles/placement/flower/glass_flower.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

constexpr int kTicksPerSecond = 60;

class GlassFlower : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/glass_flower")->root());
        item_ = &at("item");
        // By the end of these ticks the shards have judged how they lie, which the first test
        // reads with no action of its own.
        ticks(2);
        said();
    }
    void TearDown() override {
        AssetBar::selected = nullptr;
        KitTest::TearDown();
    }

    Object& at(const std::string& path) { return *room_->findPath(path); }
    FlowerVitrazPiece& shard(const std::string& name) { return *at("window/shards/" + name).get<FlowerVitrazPiece>(); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    /// A hint of the plan's only hint number plays, as the hint button starts it.
    void playHint() {
        plan().playHint = true;
        HintWithAssets::hintPlaying = 0;
    }
    bool done(int step) { return plan().stepsDone[static_cast<std::size_t>(step)]; }
    bool tappable(const std::string& name) {
        // The finish removes colliders, while a shrinking shard only disables its own; both count
        // as not tappable.
        const auto* box = at("window/shards/" + name).get<BoxCollider>();
        return box != nullptr && box->enabled();
    }
    float scale(const std::string& name) { return at("window/shards/" + name).transform().localScale().x; }
    void tap(const std::string& name) { shard(name).Click(); }
    /// Chooses the shard, lets it shrink, and turns it by a quarter.
    void turn(const std::string& name) {
        // The first tap chooses the shard, the second on the same shard starts the turn. Nothing
        // may be chosen beforehand, or the first tap would swap the two. Click is called directly,
        // past the collider, so the wait for the shrink has to be kept here.
        tap(name);
        ticks(5);
        tap(name);
        ticks(12);
    }
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }
    /// Holds a bar item of that name, as a tap on the bar does.
    void hold(const std::string& name) {
        item_->setName(name);
        AssetBar::selected = Ref<Object>(*item_);
    }

    Object* room_ = nullptr;
    Object* item_ = nullptr;
};

TEST_F(GlassFlower, TheStartLayoutMarksTheStepsOfWhatLiesRight) {
    // The shards a, b and d have three steps each: two for the place, then one for the angle.
    // goodPlace needs both, so d, on its own place but turned, has 21 and 22 without 23 and is not
    // right yet.
    EXPECT_TRUE(done(12) && done(13) && done(14)) << "a lies right";
    EXPECT_FALSE(done(15) || done(16)) << "b lies on c's place";
    EXPECT_TRUE(done(17)) << "b lies straight";
    EXPECT_TRUE(done(21) && done(22)) << "d lies on its own place";
    EXPECT_FALSE(done(23)) << "d is turned";
    EXPECT_TRUE(shard("a").goodPlace);
    EXPECT_FALSE(shard("d").goodPlace);
}

TEST_F(GlassFlower, AChosenShardShrinksInFiveFramesAndTurnsByAQuarterInTwelve) {
    tap("a");
    EXPECT_TRUE(sounding(SOUND_IDS::ALL_PIECES_TURNING));
    EXPECT_EQ(FlowerVitrazPiece::selected.get().get(), &at("window/shards/a"));
    EXPECT_FALSE(tappable("a")) << "its collider rests while it shrinks";
    ticks(4);
    EXPECT_GT(scale("a"), 0.85F);
    ticks(1);
    EXPECT_FLOAT_EQ(scale("a"), 0.85F);
    EXPECT_TRUE(tappable("a"));

    tap("a");
    // The choice is given up as soon as the turn starts, not when it ends; for the 12 ticks of the
    // turn the collider is off.
    EXPECT_TRUE(FlowerVitrazPiece::selected.get().none());
    ticks(11);
    EXPECT_TRUE(shard("a").rotate);
    EXPECT_FALSE(tappable("a"));
    ticks(1);
    EXPECT_FALSE(shard("a").rotate);
    EXPECT_EQ(shard("a").angle(), 90.0F);
    EXPECT_FLOAT_EQ(scale("a"), 1.0F) << "it grew back while turning";
    EXPECT_TRUE(tappable("a"));
    EXPECT_FALSE(done(14)) << "turned away from 0 outside a hint, its angle step is undone";
    EXPECT_TRUE(done(12)) << "its place is still right";
}

TEST_F(GlassFlower, AShardTurnedOnFrom270EndsExactlyAt0) {
    tap("d");
    ticks(5);
    tap("d");
    ticks(12);
    EXPECT_FALSE(shard("d").rotate);
    // The comparison is exact: 270 + 90 has to be stored as 0, not as 360 or a value close to it.
    EXPECT_EQ(shard("d").angle(), 0.0F);
    EXPECT_TRUE(shard("d").goodPlace);
    EXPECT_TRUE(done(23));
}

TEST_F(GlassFlower, ASwapRejudgesBothAndTheLastRightShardFinishesTheWindow) {
    const glm::vec3 b = at("window/shards/b").transform().position();
    const glm::vec3 c = at("window/shards/c").transform().position();
    tap("b");
    ticks(5);
    tap("c");
    EXPECT_EQ(at("window/shards/b").transform().position(), c);
    EXPECT_EQ(at("window/shards/c").transform().position(), b);
    // The position numbers trade along with the positions: b goes from 2 to 3, its own place, and
    // c the other way. No tick passes before these checks, so the swap and the chosen shard's
    // return to full size happen at once, unlike a turn.
    EXPECT_EQ(shard("b").currentPosID, 3);
    EXPECT_EQ(shard("c").currentPosID, 2);
    EXPECT_FLOAT_EQ(scale("b"), 1.0F);
    EXPECT_TRUE(done(15) && done(16) && done(18) && done(19));
    EXPECT_TRUE(FlowerVitrazPiece::selected.get().none());

    // d turns right, and deo7 comes in through the free position: only then is every shard right.
    turn("d");
    EXPECT_FALSE(at("whole").activeSelf()) << "deo7 is still missing";
    hold("14.6.AB-vitraz-deo7");
    at("window/gaps/gap").get<ObjectClickEvents>()->onClick.fire();
    // With an item in hand a tap only sounds, so the hand has to be emptied before the turns
    // below.
    AssetBar::selected = nullptr;
    // deo7 comes in straight, but its arrival alone does not finish the window. Three quarters
    // leave it at 270, and the end of the fourth turn, back at 0, brings the finish.
    for (int i = 0; i < 3; ++i) turn("deo7");
    EXPECT_FALSE(at("whole").activeSelf()) << "deo7 lies on its place but turned";
    turn("deo7");
    EXPECT_TRUE(FlowerVitrazPiece::selected.get().none());
    ASSERT_TRUE(at("whole").activeSelf()) << "turned four times, deo7 is straight again on its place";
    EXPECT_FALSE(at("picture").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    ticks(1);
    EXPECT_EQ(at("window").get<BoxCollider>(), nullptr) << "every collider of the close-up goes";
    EXPECT_EQ(at("window/frame").get<BoxCollider>(), nullptr);
    EXPECT_EQ(at("window/shards/a").get<BoxCollider>(), nullptr);
    EXPECT_EQ(at("picture/back").get<BoxCollider>(), nullptr);
    EXPECT_FALSE(at("tap").activeSelf());
    said();
    // Counted from the finish, the window has closed by tick 122 and the door opens between then
    // and tick 183. Close listener 3 still answers, because only one shard came in through a
    // position.
    seconds(2.0F);
    EXPECT_THAT(said(), ElementsAre("close 0", "close 1", "close 2", "close 3"));
    EXPECT_FALSE(Level::doorOpened.get());
    seconds(1.0F);
    EXPECT_TRUE(Level::doorOpened.get());
}

TEST_F(GlassFlower, DuringAHintAWrongPlaceKeepsItsStepsAndChoosingAStraightShardMarksIt) {
    playHint();
    tap("b");
    EXPECT_TRUE(done(15)) << "choosing a straight shard in a hint marks its choosing step";
    ticks(5);
    // The swap puts b on a's place, wrong for both. Step 16 is marked for the swap itself and a
    // keeps 12; only goodPlace shows that a now lies wrong.
    tap("a");
    EXPECT_TRUE(done(16)) << "the swap marks the chosen shard's second step";
    EXPECT_TRUE(done(12)) << "a, now on the wrong place, keeps its steps while the hint plays";
    EXPECT_FALSE(shard("a").goodPlace);

    turn("d");
    EXPECT_TRUE(done(23));
}

TEST_F(GlassFlower, AShardChosenInAHintStaysTappableOnceTheHintIsLeft) {
    playHint();
    tap("b");
    plan().playHint = false;
    // The close comes before a single tick of the shrink, while the choice has the collider
    // switched off. It has to drop the choice, and once the shrink's five ticks are over, size and
    // collider must be back.
    at("window").get<MiniGameContrloller>()->Close();
    ticks(5);
    EXPECT_TRUE(FlowerVitrazPiece::selected.get().none());
    EXPECT_FLOAT_EQ(scale("b"), 1.0F);
    ASSERT_NE(at("window/shards/b").get<BoxCollider>(), nullptr);
    EXPECT_TRUE(tappable("b")) << "left on its wrong place, b must still be movable";
}

TEST_F(GlassFlower, ATapWithAnItemInHandOnlySounds) {
    hold("14.6.AB-vitraz-deo10");
    tap("a");
    EXPECT_TRUE(sounding(SOUND_IDS::ALL_PIECES_TURNING));
    EXPECT_TRUE(FlowerVitrazPiece::selected.get().none());
    EXPECT_FLOAT_EQ(scale("a"), 1.0F);
}

TEST_F(GlassFlower, AShardItemMovesItsShardInAndEveryItemIsCountedAndShown) {
    auto& positions = *at("window/gaps").get<EmptyPosHelper>();
    auto& picture = *at("picture").get<VitrazPomesan>();
    Object& gap = at("window/gaps/gap");
    hold("14.6.AB-vitraz-deo7");
    // The held item's name decides what happens: which shard moves into the gap, which picture
    // child is shown and which step is marked, here deo7, child 0 and step 9.
    at("target").get<VitrazHelperObj>()->Click();
    EXPECT_EQ(at("window/shards/deo7").transform().position(), gap.transform().position())
        << "a tap on the window with a shard in hand fills the first free position";
    EXPECT_EQ(shard("deo7").currentPosID, 5);
    EXPECT_EQ(positions.allPieces, 1);
    EXPECT_FALSE(gap.activeSelf());
    EXPECT_TRUE(at("picture/shard0").activeSelf());
    EXPECT_TRUE(done(9));
    EXPECT_FALSE(at("move").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    EXPECT_EQ(picture.pieces, 1);

    // Another item is counted and plays the sound, but moves nothing and shows nothing.
    hold("14.6.AB-Lupa");
    // Two counts run apart. allPieces counts shards put into positions and stays at 1. pieces
    // counts what is added to the picture: 2 after this item, 3 and 4 with the two AddPiece calls
    // below, where four fires the event, and 5 at the end, which fires nothing.
    positions.ClickEmptyPos(Ref<FlowerVitrazPiece>(gap.get<FlowerVitrazPiece>()));
    picture.AddPieceClick();
    EXPECT_EQ(positions.allPieces, 1);
    EXPECT_EQ(picture.pieces, 2);

    picture.AddPiece(1);
    EXPECT_TRUE(at("picture/shard1").activeSelf());
    EXPECT_TRUE(done(7));
    EXPECT_THAT(said(), ElementsAre());
    picture.AddPiece(3);
    EXPECT_THAT(said(), ElementsAre("all in")) << "the fourth shard, however it came";
    EXPECT_TRUE(done(6));
    picture.AddPieceClick();
    EXPECT_THAT(said(), ElementsAre()) << "only the count of four fires it";
}

TEST_F(GlassFlower, TheFourthShardSwitchesOffTheWindowsThirdListeners) {
    auto& positions = *at("window/gaps").get<EmptyPosHelper>();
    // Set to 3 so that a single shard makes the fourth. The listeners it switches off have index
    // 3, which leaves 0 to 2 answering.
    positions.allPieces = 3;
    hold("14.6.AB-vitraz-deo7");
    positions.ClickEmptyPos(Ref<FlowerVitrazPiece>(at("window/gaps/gap").get<FlowerVitrazPiece>()));
    AssetBar::selected = nullptr;
    said();
    at("window").get<ObjectClickEvents>()->onClick.fire();
    EXPECT_THAT(said(), ElementsAre("open 0", "open 1", "open 2"));
    at("window").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), ElementsAre("close 0", "close 1", "close 2"));
}

TEST_F(GlassFlower, TheWindowsTapTargetOpensItOnlyAtItsHintSteps) {
    auto& target = *at("target").get<VitrazHelperObj>();
    target.Click();
    EXPECT_THAT(said(), ElementsAre("open 0", "open 1", "open 2", "open 3"));
    playHint();
    // While a hint plays, only the two steps tried below let the tap open the window, and 7 is
    // neither of them.
    HintWithAssets::currentStep = 7;
    target.Click();
    EXPECT_THAT(said(), ElementsAre());
    for (int step : {VitrazHelperObj::kOpenStep, VitrazHelperObj::kReopenStep}) {
        HintWithAssets::currentStep = step;
        target.Click();
        EXPECT_EQ(said().size(), 4U) << "step " << step;
    }
    // With every position filled, a tap with an item in hand reaches none.
    at("window/gaps/gap").setActive(false);
    at("window/gaps/spare").setActive(false);
    hold("14.6.AB-vitraz-deo7");
    target.Click();
    EXPECT_THAT(said(), ElementsAre());
}

TEST_F(GlassFlower, TheHintHooksFindTheFirstFreePositionAndTheShardOnAPosition) {
    at("window/gaps/gap").get<BoxCollider>()->setEnabled(false);
    at("window/gaps").get<EmptyPosHelper>()->CheckFirstFreeHint();
    EXPECT_TRUE(at("window/gaps/gap").get<BoxCollider>()->enabled());

    at("window/shards/c").get<BoxCollider>()->setEnabled(false);
    at("window/shards/b").get<BoxCollider>()->setEnabled(false);
    // The number is a position, not a shard. At the start c lies on position 3, the place that
    // belongs to b, so c's collider comes on and b's stays off, although the call goes through a.
    shard("a").TurnCollider(3);
    EXPECT_TRUE(tappable("c"));
    EXPECT_FALSE(tappable("b"));
}

TEST(GlassFlowerItems, EachShardItemNamesItsPictureChildAndStep) {
    struct Case {
        const char* item;
        int child;
        int step;
    };
    // The steps do not follow the order of the picture's children, so each pair is spelled out:
    // child 0 marks step 9, child 1 step 7.
    for (const Case& c : {Case{"14.6.AB-vitraz-deo7", 0, 9}, Case{"14.6.AB-vitraz-deo10", 1, 7},
                          Case{"14.6.AB-vitraz-deo15", 2, 8}, Case{"14.6.AB-vitraz-deo4", 3, 6}}) {
        const flower::MissingShard* shard = flower::missingShard(c.item);
        ASSERT_NE(shard, nullptr) << c.item;
        EXPECT_EQ(shard->child, c.child) << c.item;
        EXPECT_EQ(shard->step, c.step) << c.item;
    }
    // A name that is no missing shard gives null, so a caller has to check before reading child or
    // step.
    EXPECT_EQ(flower::missingShard("14.6.AB-vitraz-deo1"), nullptr);
}

}  // namespace
}  // namespace lk::testing
