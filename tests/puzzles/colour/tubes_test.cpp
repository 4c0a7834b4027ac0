// The test tubes: the pouring and wrong-tube rules and the looks by table, the turn draw, and on a fixture the pours,
// the syringe and its steps, the finish, the one-time reset and the hint's helpers.

#include "puzzles/colour/tubes/tubes.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pure rules are tested by table, then the tubes are played on a loaded room where tube 0 must
// become green and tube 1 purple. A tap reads the item in AssetBar::selected, changes the tube's
// content and then updates looks, hint steps and the centrifuge's listeners. The item comes back
// in hand two ticks later, unless a hint plays or the puzzle is solved. A wrong tube reopens the
// syringe's steps, and the syringe empties a tube. The static selection is shared state, so the
// helpers set it before a tap and clear it after.
TEST(TubeRules, PouringFollowsTheMixingRuleAndChangesNothingElse) {
    struct Case {
        tubes::Bottle bottle;
        const char* before;
        const char* after;  ///< Null for no change.
    };
    using B = tubes::Bottle;
    // A row reads: bottle, content before, content after. Yellow into red gives orange, while
    // yellow into yellow or into green changes nothing, so a mix takes no third colour.
    const Case cases[] = {
        {B::Yellow, "", "yellow"},    {B::Yellow, "red", "orange"},  {B::Yellow, "yellow", nullptr},
        {B::Yellow, "blue", "green"}, {B::Yellow, "green", nullptr}, {B::Red, "", "red"},
        {B::Red, "red", nullptr},     {B::Red, "yellow", "orange"},  {B::Red, "blue", "purple"},
        {B::Red, "orange", nullptr},  {B::Blue, "", "blue"},         {B::Blue, "red", "purple"},
        {B::Blue, "yellow", "green"}, {B::Blue, "blue", nullptr},    {B::Blue, "purple", nullptr},
        {B::Blue, "spric", nullptr},
    };
    for (const Case& c : cases) {
        const auto after = tubes::poured(c.bottle, c.before);
        if (c.after == nullptr) {
            EXPECT_FALSE(after.has_value()) << c.before;
        } else {
            // value_or turns a missing result into "none", which fails with a readable message
            // where a plain dereference would be invalid.
            EXPECT_EQ(after.value_or("none"), c.after) << c.before;
        }
    }
    EXPECT_EQ(tubes::bottleNamed("16.1.AB-flasa-plava"), B::Blue);
    // The syringe is an item of the same bar but no bottle, so its name gives no value.
    EXPECT_FALSE(tubes::bottleNamed("16.1.AB-Spric").has_value());
}

TEST(TubeRules, ATubeIsWrongOnlyWhenItCanNoLongerReachItsTarget) {
    struct Case {
        const char* content;
        const char* target;
        bool wrong;
    };
    // A tube is right when it equals the target or can still be mixed into it. Blue can become
    // green and is fine; red cannot and is wrong. Orange for red is wrong as well, because pouring
    // does not take a colour out.
    const Case cases[] = {
        {"", "green", false},     {"green", "green", false},   {"yellow", "green", false}, {"blue", "green", false},
        {"red", "green", true},   {"red", "purple", false},    {"blue", "purple", false},  {"yellow", "purple", true},
        {"red", "orange", false}, {"yellow", "orange", false}, {"blue", "orange", true},   {"purple", "green", true},
        {"red", "blue", true},    {"blue", "blue", false},     {"orange", "red", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tubes::isWrong(c.content, c.target), c.wrong) << c.content << " for " << c.target;
}

TEST(TubeRules, LooksAndSyringeLayersByContent) {
    // The names stand in the order of their finished looks, 0 to 5. The syringe's layers follow
    // another order: green is layer 6 and red is layer 2.
    const std::vector<std::string> contents{"green", "purple", "orange", "blue", "yellow", "red"};
    const std::vector<int> finished{0, 1, 2, 3, 4, 5};
    const std::vector<int> layers{6, 7, 5, 3, 4, 2};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        EXPECT_EQ(tubes::finishedChild(contents[i]), finished[i]) << contents[i];
        EXPECT_EQ(tubes::syringeLayer(contents[i]), layers[i]) << contents[i];
    }
    EXPECT_FALSE(tubes::finishedChild("").has_value());
    EXPECT_FALSE(tubes::syringeLayer("spric").has_value());
}

TEST(TubeRules, ATurnNeverRepeatsTheFirstDrawWhenTheHolderStandsThere) {
    // Many seeds are tried because a single one could avoid the repeated value by luck.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random first(seed);
        const int drawn = first.range(0, tubes::kTurnChoices);
        // The same seed repeats the same draws, so the first draw inside drawTurn is known to be
        // the value drawn above.
        Random again(seed);
        // The function passed in says whether the holder already stands at turn k; here it does at
        // exactly the first draw, which forces another choice.
        const int turn = tubes::drawTurn(again, [drawn](int k) { return k == drawn; });
        EXPECT_NE(turn, drawn) << "seed " << seed;
        EXPECT_GE(turn, 0);
        EXPECT_LT(turn, tubes::kTurnChoices);
        Random free(seed);
        EXPECT_EQ(tubes::drawTurn(free, [](int) { return false; }), drawn) << "a holder elsewhere takes the first draw";
    }
}

// Holds the tubes room, with short ways to its controller, its plan and the item in hand.
class Tubes : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/tubes")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    EpruveteController& tubes() { return *at("holder").get<EpruveteController>(); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    bool done(int step) { return plan().stepsDone.at(static_cast<std::size_t>(step)); }
    /// Puts the item of a bar slot in hand.
    Object& hold(const std::string& slot) {
        // The item is the first child of its slot.
        Object& item = at("canvas/bar/" + slot).child(0);
        AssetBar::selected = Ref<Object>(item);
        return item;
    }
    // Gives null when nothing is in hand, so the tests can compare plain pointers.
    static Object* inHand() { return AssetBar::selected.get().get(); }
    /// Pours the item of a slot into a tube, and lets the bar take it back as the tap ends.
    void pour(const std::string& slot, int tube) {
        hold(slot);
        tubes().EpruvetaClick(tube);
        // Clearing the hand means that an item found there later was put back by the tubes.
        AssetBar::selected = nullptr;
    }
    /// The listeners of the centrifuge's close and tap events that are on.
    std::vector<std::string> centrifugeListeners() {
        // Older entries are dropped first, so the returned list holds just the answers to the two
        // events fired below.
        said();
        at("centrifuge").get<MiniGameContrloller>()->onClose.fire();
        at("centrifuge").get<ObjectClickEvents>()->onClick.fire();
        return said();
    }
    // Both ends are included: markAll(3, 5) marks 3, 4 and 5.
    void markAll(int from, int to) {
        for (int s = from; s <= to; ++s) plan().SetStepDone(s);
    }
    Object* room_ = nullptr;
};

TEST_F(Tubes, PoursMixInEitherOrderLockTheTubeAndGiveTheBottleBack) {
    pour("red", 1);
    EXPECT_TRUE(sounding(SOUND_IDS::LIQUIDS));
    EXPECT_TRUE(at("holder/tube1/liquid").activeSelf());
    EXPECT_EQ(at("holder/tube1/liquid").get<Sprite>()->color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(done(10)) << "the tube's step of the red bottle";
    // The bottle is taken back after two ticks, not during the tap.
    ticks(2);
    EXPECT_EQ(inHand(), &at("canvas/bar/red").child(0)) << "the bottle is back in hand";
    // The slot's highlight returns with the bottle, at an alpha of 153 / 255 = 0.6.
    EXPECT_FLOAT_EQ(at("canvas/bar/red/highlight").get<Image>()->color.a, 153.0F / 255.0F);

    pour("blue", 1);
    EXPECT_EQ(tubes().currentColor[1], "purple");
    EXPECT_EQ(at("holder/tube1/liquid").get<Sprite>()->color, (Color{1, 0, 1, 1}));
    EXPECT_TRUE(at("holder/tube1/look1").activeSelf()) << "the finished purple look";
    EXPECT_TRUE(tubes().rotate);
    // The drawn turn is kept here to work out the rotation expected after the movement.
    const int turn = tubes().random;
    EXPECT_NE(turn, 0) << "the holder stands at the first turn, so it never draws it";
    ticks(1);
    EXPECT_EQ(at("holder/tube1").get<BoxCollider>(), nullptr) << "a finished tube takes no more taps";
    // Two seconds are enough for the turn to end.
    ticks(120);
    EXPECT_FALSE(tubes().rotate);
    // One turn is 36 degrees, so turn 3 would stand at 108. The lid below has to end at the same
    // angle.
    EXPECT_EQ(at("holder").transform().eulerAngles().z, static_cast<float>(turn * 36)) << "it turns to that rotation";
    EXPECT_EQ(at("lid").transform().eulerAngles().z, static_cast<float>(turn * 36));

    // Tube 0 is filled with blue first, to show that the order of the bottles does not matter for
    // green.
    pour("blue", 0);
    pour("yellow", 0);
    EXPECT_EQ(tubes().currentColor[0], "green") << "blue, then yellow";
}

TEST_F(Tubes, ABottleThatChangesNothingIsSilentButComesBackInHand) {
    pour("yellow", 0);
    pour("blue", 0);
    ticks(60);
    said();
    pour("yellow", 1);
    // The sound of the first yellow has to end before the second is poured; otherwise the silence
    // checked below would prove nothing.
    ticks(70);
    EXPECT_FALSE(sounding(SOUND_IDS::LIQUIDS));
    pour("yellow", 1);
    ticks(1);
    EXPECT_EQ(tubes().currentColor[1], "yellow");
    EXPECT_FALSE(sounding(SOUND_IDS::LIQUIDS)) << "yellow on yellow sounds nothing";
    // Steps 10 and 11 belong to tube 1, and yellow has no part in purple, so neither is marked.
    EXPECT_FALSE(done(10) || done(11));
    ticks(1);
    EXPECT_EQ(inHand(), &at("canvas/bar/yellow").child(0));
}

TEST_F(Tubes, AWrongTubeReopensTheSyringeStepsAndTheSyringeClosesThem) {
    // The steps are marked done beforehand, so that reopening them can be seen.
    markAll(3, 5);
    pour("red", 0);  // red can never become green
    EXPECT_FALSE(done(3)) << "take the syringe";
    EXPECT_TRUE(done(4));
    EXPECT_FALSE(done(5));
    // All listeners answer while a tube is wrong, among them "close 6" and "tap 7", which the
    // syringe's use switches off further down.
    EXPECT_THAT(centrifugeListeners(),
                ElementsAre("close 0", "close 1", "close 2", "close 3", "close 4", "close 5", "close 6", "close 7",
                            "close 8", "tap 0", "tap 1", "tap 2", "tap 3", "tap 4", "tap 5", "tap 6", "tap 7"));

    ticks(2);
    // The red bottle has come back in hand by now and is put away before the syringe is taken.
    AssetBar::selected = nullptr;
    tubes().TookSpric();
    EXPECT_TRUE(done(3));
    hold("syringe");
    tubes().EpruvetaClick(0);
    // An emptied tube holds an empty string and can be filled from the start.
    EXPECT_EQ(tubes().currentColor[0], "");
    EXPECT_FALSE(at("holder/tube0/liquid").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::COLOR_PICK));
    EXPECT_TRUE(at("squirt").activeSelf());
    EXPECT_TRUE(at("squirt/layer2").activeSelf()) << "the red layer";
    // The squirt appears at the place that belongs to the tapped tube, here number 0.
    EXPECT_EQ(at("squirt").transform().position(), at("syringeAt0").transform().position());
    EXPECT_TRUE(done(4) && done(5));
    const auto on = centrifugeListeners();
    EXPECT_THAT(on, ::testing::Not(::testing::Contains("close 6")));
    EXPECT_THAT(on, ::testing::Not(::testing::Contains("tap 7")));
    // 61 ticks are just over one second.
    ticks(61);
    EXPECT_FALSE(at("squirt").activeSelf()) << "the squirt hides a second later";
}

TEST_F(Tubes, TheSyringeOnAnEmptyTubeIsSilentButStillChecks) {
    // Red in tube 0 can no longer become green, so one tube stays wrong during the whole test.
    pour("red", 0);
    // Step 4 is opened by hand to show that using the syringe marks it, even on a tube with
    // nothing in it.
    plan().SetStepNotDone(4);
    pour("syringe", 1);
    EXPECT_FALSE(sounding(SOUND_IDS::COLOR_PICK));
    EXPECT_FALSE(at("squirt").activeSelf());
    EXPECT_TRUE(done(4));
    // Step 5 needs all tubes to be free of wrong colours, and emptying tube 1 did not help tube 0.
    EXPECT_FALSE(done(5)) << "the red tube is still wrong";
    ticks(2);
    EXPECT_EQ(inHand(), &at("canvas/bar/syringe").child(0)) << "the syringe comes back in hand";
}

TEST_F(Tubes, TheLastRightTubeClearsTheBarAndShowsTheCode) {
    // Yellow and blue make tube 0 green, red and blue make tube 1 purple; the last pour finishes
    // the puzzle.
    pour("yellow", 0);
    pour("blue", 0);
    pour("red", 1);
    pour("blue", 1);
    EXPECT_TRUE(tubes().finish);
    EXPECT_FALSE(at("redButton").activeSelf());
    EXPECT_TRUE(at("greenButton").activeSelf());
    EXPECT_TRUE(at("code").activeSelf());
    EXPECT_TRUE(done(6) && done(7));
    EXPECT_FALSE(at("canvas/bar/yellow").get<Image>()->enabled()) << "the bottles are used up";
    EXPECT_FALSE(at("canvas/bar/yellow/highlight").activeSelf());
    const auto on = centrifugeListeners();
    EXPECT_THAT(on, ::testing::Not(::testing::Contains("close 6")));
    EXPECT_THAT(on, ::testing::Not(::testing::Contains("close 7")));
    // Three ticks are more than the two after which a bottle normally comes back.
    ticks(3);
    EXPECT_EQ(inHand(), nullptr) << "nothing is taken back in hand once solved";
    EXPECT_EQ(at("syringeCollider").get<BoxCollider>(), nullptr);
    // The last pour also started a turn, which has to run to its end although the puzzle is
    // solved.
    ticks(120);
    EXPECT_FALSE(tubes().rotate) << "the last turn ends";
}

TEST_F(Tubes, ResetAllWrongEmptiesWrongTubesOnlyTheFirstTime) {
    // The delay is set to a value other than zero so that the reset can be seen to clear it.
    plan().delay = 1.0F;
    pour("blue", 0);
    pour("red", 0);  // purple in the green tube
    EXPECT_TRUE(done(9)) << "the blue bottle's step of the green tube";
    pour("yellow", 1);
    tubes().ResetAllWrong();
    EXPECT_EQ(plan().delay, 0.0F);
    EXPECT_EQ(tubes().currentColor[0], "");
    EXPECT_FALSE(at("holder/tube0/liquid").activeSelf());
    // The steps of the emptied tube are taken back with its content, since both bottles have to be
    // poured again.
    EXPECT_FALSE(done(8) || done(9));
    EXPECT_EQ(tubes().currentColor[1], "") << "wrong too: yellow never makes purple";
    // The tube is made wrong a second time, so the next call would have something to empty.
    pour("red", 0);
    tubes().ResetAllWrong();
    EXPECT_EQ(tubes().currentColor[0], "red") << "a second reset empties nothing";
}

TEST_F(Tubes, DuringAHintAMarkedPourPutsTheBottleAwayAndAStepAlreadyDoneKeepsIt) {
    plan().playHint = true;
    hold("yellow");
    tubes().EpruvetaClick(0);
    // Yellow is one of the two colours of tube 0, so this pour marks its step and the hand is
    // emptied at once.
    EXPECT_TRUE(done(8));
    EXPECT_EQ(inHand(), nullptr);
    // The flag is set again so that the call below surely runs during a hint.
    plan().playHint = true;
    // Called directly, so the test does not have to wait for the delayed return of the bottle.
    tubes().DelaySelect();
    EXPECT_EQ(inHand(), nullptr) << "no bottle is taken back during a hint";

    // With step 11 already done, CheckHint has nothing new to mark for the blue bottle at tube 1.
    plan().SetStepDone(11);
    hold("blue");
    at("holder/tube1").get<EpruvetaHelper>()->CheckHint();
    EXPECT_EQ(inHand(), &at("canvas/bar/blue").child(0)) << "a step already done leaves the item in hand";
}

TEST_F(Tubes, TheHintPointsAtTheFirstWrongTubeOrClosesTheSyringePart) {
    // Yellow cannot become purple, so tube 1 is the wrong tube that the finger must be sent to.
    pour("yellow", 1);
    auto& finger = *at("finger").get<PointerAnim>();
    tubes().GetFirstWrong(Ref<PointerAnim>(finger));
    EXPECT_TRUE(tubes().spricHint);
    EXPECT_EQ(finger.destinationPositionTransform.get(), &at("holder/tube1"));
    EXPECT_FALSE(tubes().spricHintDone);

    hold("syringe");
    tubes().EpruvetaClick(1);
    EXPECT_FALSE(tubes().spricHint) << "the syringe's use ends its hint";
    // No tube is wrong any more, so the same call now closes the syringe part instead of pointing.
    tubes().GetFirstWrong(Ref<PointerAnim>(finger));
    EXPECT_TRUE(tubes().spricHintDone);
    EXPECT_TRUE(done(3) && done(4));
    // Red in the green tube would normally reopen step 3 and the listeners.
    pour("red", 0);
    EXPECT_TRUE(done(3)) << "nothing reopens once the syringe part is closed";
    EXPECT_THAT(centrifugeListeners(), ::testing::Not(::testing::Contains("tap 7")));
}

TEST_F(Tubes, AReleaseOnATubeTapsItThroughTheRelay) {
    auto& relay = *at("relay").get<OnTriggerEnterEvent>();
    // The relay touches nothing yet, so a release must do nothing.
    tubes().Release(Ref<OnTriggerEnterEvent>(relay));
    EXPECT_THAT(said(), IsEmpty());
    // The contact is set by hand, in place of moving an object onto a tube.
    relay.otherObj = Ref<Object>(at("holder/tube0"));
    tubes().Release(Ref<OnTriggerEnterEvent>(relay));
    EXPECT_THAT(said(), ElementsAre("tube 0 tapped"));
    // The relay's reference is cleared after the tap, so another release without a new contact has
    // no tube to tap.
    EXPECT_EQ(relay.otherObj.get(), nullptr);
}

}  // namespace
}  // namespace lk::testing
