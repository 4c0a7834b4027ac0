// The formula beaker: the formula text by table, and on a fixture the orders that make the acid, the caps, the
// overfill, cobalt, a second water, the waste bin and the press that turns into a drag.

#include "puzzles/colour/beaker/beaker.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/world_text.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

TEST(BeakerRules, TheFormulaNamesEachElementWithItsCount) {
    struct Case {
        beaker::Contents c;
        const char* text;
    };
    // The fields are water, carbon, oxygen and cobalt. Water's own oxygen is already in the oxygen
    // count, so {true, 1, 3, 0} reads H2CO3, and a count of one is left unwritten.
    const Case cases[] = {
        {{false, 0, 0, 0}, ""},     {{true, 0, 1, 0}, "H2O"},  {{true, 1, 3, 0}, "H2CO3"},
        {{false, 2, 5, 0}, "C2O5"}, {{false, 0, 0, 1}, "Co"},  {{false, 0, 0, 3}, "Co3"},
        {{false, 1, 0, 0}, "C"},    {{true, 0, 5, 0}, "H2O5"}, {{false, 0, 2, 0}, "O2"},
    };
    for (const Case& c : cases) EXPECT_EQ(beaker::formulaOf(c.c), c.text);
    // Five carbon and five oxygen are too much only together with water.
    EXPECT_TRUE((beaker::Contents{true, 5, 5, 0}).overfilled());
    EXPECT_FALSE((beaker::Contents{false, 5, 5, 0}).overfilled());
}

class Beaker : public KitTest {
protected:
    // Also called directly by the test of the three orders, to get an unsolved room for each
    // order.
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/beaker")->root());
        ticks(2);
        // Drops whatever was logged while the room started, so that later checks see only their
        // own messages.
        said();
    }
    // The path must exist in the fixture, since the result is dereferenced straight away.
    Object& at(const std::string& path) { return *room_->findPath(path); }
    KiselinaMix& mix() { return *at("beaker").get<KiselinaMix>(); }
    bool done(int step) { return room_->get<HintWithAssets>()->stepsDone.at(static_cast<std::size_t>(step)); }
    std::string bubble() { return at("beaker/bubble/text").get<WorldText>()->text; }
    /// The formulas shown after each addition.
    std::vector<std::string> add(const std::vector<void (KiselinaMix::*)()>& uses) {
        std::vector<std::string> shown;
        for (auto use : uses) {
            (mix().*use)();
            // Read with no tick in between, so the bubble has to change within the call itself.
            shown.push_back(bubble());
        }
        return shown;
    }
    // Refers to the instance made in SetUp and does not own it.
    Object* room_ = nullptr;
};

using M = KiselinaMix;

TEST_F(Beaker, ThreeOrdersMakeTheAcidAndTheSoundWaitsForTheLastGas) {
    struct Order {
        std::vector<void (KiselinaMix::*)()> uses;
        std::vector<std::string> shown;
        int soundAfter;  ///< Ticks from the last addition to the success sound.
    };
    // Each oxygen adds two and water brings one: water, oxygen, coal gives O1, O3, then the
    // carbon. All the orders end at H2CO3, but the sound comes later when oxygen goes in last.
    const Order orders[] = {
        {{&M::AddWater, &M::AddOxygen, &M::AddCoal}, {"H2O", "H2O3", "H2CO3"}, 42},
        {{&M::AddOxygen, &M::AddWater, &M::AddCoal}, {"O2", "H2O3", "H2CO3"}, 42},
        {{&M::AddCoal, &M::AddWater, &M::AddOxygen}, {"C", "H2CO", "H2CO3"}, 120},
    };
    for (const Order& o : orders) {
        SetUp();
        EXPECT_EQ(add(o.uses), o.shown);
        EXPECT_TRUE(at("beaker/acid").activeSelf());
        EXPECT_FALSE(at("beaker/water").activeSelf());
        EXPECT_TRUE(done(2) && done(7) && done(8) && done(9));
        // Brackets the moment instead of naming one tick: for 42 the sound must be absent after 40
        // ticks and playing after 43.
        ticks(o.soundAfter - 2);
        EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT));
        ticks(3);
        EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
        said();
        at("beaker").get<ObjectClickEvents>()->onClick.fire();
        EXPECT_THAT(said(), ElementsAre("tap 1")) << "only listener 1 is left once solved";
        // Losing its collider keeps the cobalt from being clicked once the acid is made.
        EXPECT_EQ(at("cobalt").get<BoxCollider>(), nullptr);
    }
}

TEST_F(Beaker, TooMuchSpillsAndOxygenStopsAtFive) {
    // Two plus two gives O4, and the water's single oxygen then brings the count to exactly five.
    EXPECT_EQ(add({&M::AddOxygen, &M::AddOxygen}), (std::vector<std::string>{"O2", "O4"}));
    EXPECT_FALSE(done(6)) << "more than three oxygen";
    EXPECT_EQ(add({&M::AddWater}), std::vector<std::string>{"H2O5"});
    mix().AddOxygen();  // at five: spilled
    EXPECT_TRUE(sounding(SOUND_IDS::SIPANJE_U_OTPAD));
    EXPECT_TRUE(at("beaker/spill").activeSelf());
    EXPECT_TRUE(done(6));
    // The spill leaves step 7 not done, although water had gone in before it.
    EXPECT_FALSE(done(7));
    EXPECT_EQ(bubble(), "H2O5") << "the bubble keeps its last formula";

    // The spill emptied the beaker, so carbon counts from zero again and five still fit.
    for (int k = 0; k < 5; ++k) mix().AddCoal();
    EXPECT_EQ(bubble(), "C5");
    mix().AddCoal();
    EXPECT_EQ(mix().coal, 0) << "a sixth carbon spills";

    for (int k = 0; k < 5; ++k) mix().AddCoal();
    // The third oxygen takes the count from four to five, not six, and does not spill. Only an
    // addition made at five does.
    add({&M::AddOxygen, &M::AddOxygen, &M::AddOxygen});
    EXPECT_EQ(bubble(), "C5O5");
    mix().AddWater();
    EXPECT_EQ(mix().coal, 0) << "water, five carbon and five oxygen boil over";
    EXPECT_FALSE(at("beaker/bubble").activeSelf());
}

// Cobalt mixes with nothing, whichever goes in first, and five is its limit too. Each spill
// empties the beaker, so the next group of additions starts from zero.
TEST_F(Beaker, CobaltStandsAloneAndASecondWaterOnlyPutsTheItemDown) {
    EXPECT_EQ(add({&M::AddCobalt, &M::AddCobalt}), (std::vector<std::string>{"Co", "Co2"}));
    mix().AddWater();
    EXPECT_EQ(mix().cobaltAdded, 0) << "anything into cobalt spills";
    add({&M::AddCobalt, &M::AddCobalt, &M::AddCobalt, &M::AddCobalt, &M::AddCobalt});
    EXPECT_EQ(bubble(), "Co5");
    mix().AddCobalt();
    EXPECT_EQ(mix().cobaltAdded, 0) << "a sixth cobalt spills";
    mix().AddCoal();
    mix().AddCobalt();
    EXPECT_EQ(mix().coal, 0) << "cobalt into anything spills";

    // This water goes into an empty beaker and stays. The next one must change neither the
    // contents nor the formula, and only clear the selection.
    mix().AddWater();
    Object item("16.water");
    AssetBar::selected = Ref<Object>(item);
    mix().AddWater();
    EXPECT_EQ(AssetBar::selected.get().get(), nullptr) << "the water is put down";
    EXPECT_TRUE(mix().water);
    EXPECT_EQ(bubble(), "H2O");
}

TEST_F(Beaker, TheWasteBinEmptiesAFullBeakerOnly) {
    auto& bin = *at("bin").get<OnTriggerEnterEvent>();
    // Set by hand in place of a real collision: the relay's otherObj tells the bin what touched
    // it.
    bin.otherObj = Ref<Object>(at("beaker"));
    mix().ResetOtpad(Ref<OnTriggerEnterEvent>(bin));
    EXPECT_FALSE(at("smoke").activeSelf()) << "an empty beaker is not emptied";
    mix().AddWater();
    mix().AddCoal();
    // Now the beaker holds something, so the same call empties it, shows the smoke and clears the
    // relay's reference.
    mix().ResetOtpad(Ref<OnTriggerEnterEvent>(bin));
    EXPECT_TRUE(at("smoke").activeSelf());
    EXPECT_TRUE(bin.otherObj.none());
    EXPECT_FALSE(at("beaker/water").activeSelf() || at("beaker/coal").activeSelf());
    EXPECT_FALSE(at("beaker/spill").activeSelf()) << "the bin leaves no spill";
    // Emptying takes back the steps for what was inside, so the player has to add it again.
    EXPECT_FALSE(done(7) || done(9));
}

// With an item selected, a press could be a use of that item or the start of a drag, and the
// distance moved decides which.
TEST_F(Beaker, APressWithAnItemInHandDragsOnlyBeyondFiftyPixels) {
    Object item("16.water");
    AssetBar::selected = Ref<Object>(item);
    const glm::vec3 home = at("beaker").transform().position();
    press({640.0F, 360.0F});
    ticks(1);
    mix().Press();
    EXPECT_FALSE(mix().canDrag);
    // 40 across and 30 down is exactly 50 pixels from the press, which is not yet beyond the
    // limit.
    drag({680.0F, 330.0F});
    ticks(1);
    mix().Drag();
    EXPECT_EQ(at("beaker").transform().position(), home);
    EXPECT_NE(AssetBar::selected.get().get(), nullptr);
    // Now 60 pixels from the press, so the drag begins.
    drag({700.0F, 360.0F});
    ticks(1);
    mix().Drag();
    EXPECT_TRUE(mix().canDrag);
    EXPECT_EQ(AssetBar::selected.get().get(), nullptr) << "the item is put down";
    // The position is checked after a further call with the pointer unmoved, so the beaker must
    // make up the distance covered before the drag began.
    mix().Drag();
    EXPECT_GT(at("beaker").transform().position().x, home.x) << "it follows the whole way from the press";
    // Letting go away from a target puts the beaker back at once, without waiting for a tick.
    mix().Release();
    EXPECT_EQ(at("beaker").transform().position(), home);
    lift({700.0F, 360.0F});
}

}  // namespace
}  // namespace lk::testing
