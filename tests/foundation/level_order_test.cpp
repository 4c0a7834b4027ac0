/*
 * Checks how RasporedNivoa orders the levels: 100 old ones, with ids 0 to 99, and 40 new ones, 100
 * to 139, mixed in at fixed places. A test sets the progress and the host's answer, then calls
 * FixLevels through build, which takes a stored order if there is one and otherwise makes and
 * stores a new one. The component is found through a static instance, so builds within one test
 * work on the same object, and preferences live in memory to keep tests apart.
 */
#include "foundation/order/level_order.hpp"

#include <gmock/gmock.h>

#include "engine/storage/preference_store.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "platform/services.hpp"
#include "support/engine_test.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

class LevelOrder : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        host_ = std::make_shared<RecordingHost>();
        Services::setHost(host_);
    }
    void TearDown() override {
        // Services holds the host statically, so it is removed here or the next test would still
        // see it.
        Services::setHost(nullptr);
        EngineTest::TearDown();
    }
    /// A fresh order component, as the loading scene makes it, built at the given progress.
    RasporedNivoa& build(int progress, bool fix = false) {
        host_->willReturn("CheckFixForRasporedNivoa_v_3_5_6", fix);
        PlayerPrefs::SetInt("progress", progress);
        // A second build in a test reuses the component and so starts with the order it already
        // holds in memory. References returned earlier show the new result.
        if (RasporedNivoa::instance.get() == nullptr) engine().create("order").add<RasporedNivoa>();
        RasporedNivoa& order = *RasporedNivoa::instance.get();
        order.FixLevels();
        return order;
    }
    // Reads the list directly by position. The range must lie inside it, as no bounds are checked.
    static std::vector<int> ids(const RasporedNivoa& order, int from, int count) {
        std::vector<int> out;
        for (int i = from; i < from + count; ++i) out.push_back(order.finalList[static_cast<std::size_t>(i)].index);
        return out;
    }
    std::shared_ptr<RecordingHost> host_;
};

TEST_F(LevelOrder, ANewPlayerMeetsEveryNewLevelAtItsPlace) {
    const RasporedNivoa& order = build(0);
    ASSERT_EQ(order.LevelsCount(), 140);
    EXPECT_THAT(ids(order, 0, 20),
                ElementsAre(0, 1, 2, 3, 4, 55, 6, 7, 8, 9, 10, 11, 100, 12, 70, 131, 101, 102, 14, 40));
    for (std::size_t i = 0; i < order.placesForNewLevels.size(); ++i) {
        // Looking up by id is the reverse of looking up by position: level 100 is at position 12
        // and level 131 at 15, as in the list above.
        EXPECT_EQ(order.UzmiIndexPoID(100 + static_cast<int>(i)), order.placesForNewLevels[i]) << "level " << 100 + i;
    }
    EXPECT_EQ(order.UzmiIndexPoID(139), 27);
    // Going forward from the last level wraps to the first.
    EXPECT_EQ(order.UzmiSledeci(order.UzmiIDPoIndexu(139)), order.UzmiIDPoIndexu(0));
    EXPECT_EQ(order.GetPreviousOne(order.UzmiIDPoIndexu(0)), order.UzmiIDPoIndexu(139));
    // Going back never reaches position 0: both position 0 and position 1 lead to the last level.
    EXPECT_EQ(order.GetPreviousOne(order.UzmiIDPoIndexu(1)), order.UzmiIDPoIndexu(139));
    EXPECT_EQ(order.GetPreviousOne(order.UzmiIDPoIndexu(5)), order.UzmiIDPoIndexu(4));
    // An unknown id also gives 0, the same answer as for the level in first place.
    EXPECT_EQ(order.UzmiIndexPoID(9999), 0);
    EXPECT_EQ(order.UzmiIDPoIndexu(140), 0) << "out of range answers the first level";
    EXPECT_TRUE(order.rasporedUcitan);
    EXPECT_EQ(StoredValues::getIntArray("novi_raspored_nivoa").size(), 140U);
}

TEST_F(LevelOrder, TheEarlyLevelFixHoldsUntilProgressTwelve) {
    build(0, true);  // A new player's order, stored at the first start.
    // With the fix on and progress below 12, position 12 holds level 12 again, where the stored
    // order has level 100. New levels come much later, with 100 at position 129.
    const RasporedNivoa& order = build(11, true);
    EXPECT_EQ(order.UzmiIDPoIndexu(12), 12);
    EXPECT_EQ(order.UzmiIDPoIndexu(16), 14);
    EXPECT_EQ(order.UzmiIDPoIndexu(129), 100);
    EXPECT_EQ(order.UzmiIDPoIndexu(130), 102);
    EXPECT_EQ(PlayerPrefs::GetInt("fix_v_3_5_6"), 1);
    // Two builds but one question: the first answer was stored as 1 and is read from there
    // afterwards.
    EXPECT_EQ(host_->callsTo("CheckFixForRasporedNivoa_v_3_5_6").size(), 1U);
    build(12, false);  // The stored answer stands: the host is not asked again.
    EXPECT_EQ(order.UzmiIDPoIndexu(12), 100) << "from progress 12 on the stored order applies";
    EXPECT_EQ(host_->callsTo("CheckFixForRasporedNivoa_v_3_5_6").size(), 1U);
}

TEST_F(LevelOrder, ASilentHostMeansNoFix) {
    host_->failEverything();
    PlayerPrefs::SetInt("progress", 0);
    // Calls the component without build, because build would give the host an answer.
    engine().create("order").add<RasporedNivoa>().FixLevels();
    EXPECT_EQ(RasporedNivoa::instance.get()->UzmiIDPoIndexu(12), 100);
    // The default of -1 tells a stored 0 apart from nothing stored.
    EXPECT_EQ(PlayerPrefs::GetInt("fix_v_3_5_6", -1), 0);
}

TEST_F(LevelOrder, PlayersFromTheFirstReleaseKeepTheirPlayedLevels) {
    struct Case {
        int progress;
        int levels;
    };
    // New levels whose place lies within the played part are left out. At progress 12 only level
    // 100, at position 12, is lost: 140 - 1 = 139. At 20 it is the five ids listed below, which
    // gives 135, and at 99 all 40, which leaves the old 100.
    for (const Case c : {Case{12, 139}, Case{20, 135}, Case{99, 100}}) {
        // A new engine and an empty store for each case, since an order stored by the case before
        // would be taken over whatever the progress.
        makeEngine();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        const RasporedNivoa& order = build(c.progress);
        EXPECT_EQ(order.LevelsCount(), c.levels) << "progress " << c.progress;
        for (int i = 0; i <= c.progress; ++i) EXPECT_EQ(order.UzmiIDPoIndexu(i), i) << "the played prefix stays";
        if (c.progress == 20) {
            // Here 0 means not found: position 0 is checked above to hold level 0.
            for (const int absent : {100, 131, 101, 102, 103}) EXPECT_EQ(order.UzmiIndexPoID(absent), 0) << absent;
        }
    }
}

TEST_F(LevelOrder, AStoredOrderComesBackAtAnyProgressAndARestoredOneWinsOverMemory) {
    // A copy, because the next build works on the same object and could change the list.
    std::vector<int> first = build(0).raspored;
    const std::vector<int> again = build(60).raspored;
    EXPECT_EQ(again, first);
    // A restore puts another order into the store while this one is in memory: the next build takes the store's.
    std::vector<int> restored = first;
    // Any order that a build at progress 60 would not make by itself will do. If the one in memory
    // won, the last check would get the unswapped list back.
    std::swap(restored[20], restored[21]);
    StoredValues::setIntArray("novi_raspored_nivoa", restored);
    EXPECT_EQ(build(60).raspored, restored);
}

TEST_F(LevelOrder, OnlyTheFirstOrderRegistersAndSurvivesSceneLoads) {
    // Two scenes are needed, because the difference between the two components shows only when the
    // second scene replaces the first.
    makeEngine(EngineSetup{assets(), {"one", "two"}, nullptr, 1, {}});
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    engine().loadScene(0);
    ticks(1);
    auto& first = engine().create("order").add<RasporedNivoa>();
    auto& second = engine().create("order again").add<RasporedNivoa>();
    EXPECT_EQ(RasporedNivoa::instance.get(), &first);
    // Ref can be tested after its object is gone, while the plain references above must not be
    // used once the scene has changed.
    const Ref<RasporedNivoa> kept(first);
    const Ref<RasporedNivoa> dropped(second);
    engine().loadScene(1);
    ticks(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace lk::testing
