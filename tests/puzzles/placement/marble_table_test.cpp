// The marble table: a move into the empty neighbouring hole, the travel that carries the marble that started it,
// the reset, and the win check, on a row of three holes.

#include "puzzles/placement/marbles/marble_table.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "kit/kit_fixture.hpp"

namespace lk::testing {
namespace {

class MarbleTable : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/marble_table")->root());
        ticks(2);
    }
    void TearDown() override {
        KuglicaPiece::selected = nullptr;
        KitTest::TearDown();
    }
    Object& at(const std::string& path) { return *room_->findPath("box/closeUp/table/" + path); }
    KuglicaPiece& piece(const std::string& path) { return *at(path).get<KuglicaPiece>(); }
    Kuglice& table() { return *at("").get<Kuglice>(); }

    Object* room_ = nullptr;
};

TEST(MarbleRules, AMarblesNameReadsAsItsHole) {
    EXPECT_EQ(marbles::numberOfName("7"), 7);
    EXPECT_EQ(marbles::numberOfName("12"), 12);
    EXPECT_EQ(marbles::numberOfName("Kuglica"), 0);
    EXPECT_EQ(marbles::numberOfName("7a"), 0);
}

TEST_F(MarbleTable, AMoveCarriesTheMarbleThatStartedItAndRefusesAnotherUntilItArrives) {
    Object& m3 = *room_->findPath("box/closeUp/table/markers/m3");
    piece("marbles/1").Click();
    piece("markers/m3").EmptyPos();
    EXPECT_TRUE(piece("markers/m3").move);
    EXPECT_EQ(table().places[2].get(), &at("marbles/1"));
    EXPECT_TRUE(table().places[1].none());
    EXPECT_TRUE(at("markers/m2").activeSelf()) << "its old hole shows its marker";

    // Another marble chosen while the first is on its way neither moves nor starts a move.
    piece("marbles/2").Click();
    piece("markers/m2").EmptyPos();
    EXPECT_FALSE(piece("markers/m2").move);
    EXPECT_EQ(piece("marbles/2").positionID, 1);
    const glm::vec3 two = at("marbles/2").transform().position();
    ticks(10);
    EXPECT_EQ(at("marbles/2").transform().position(), two);
    EXPECT_EQ(at("marbles/1").transform().position(), m3.transform().position());
    EXPECT_FALSE(m3.activeSelf()) << "arrived, the hole's marker hides";
    EXPECT_EQ(KuglicaPiece::selected.get().get(), &at("marbles/2"));

    // Outside a hint the marble stays selected, and the next tap on an empty neighbour moves it again.
    piece("markers/m2").EmptyPos();
    ticks(10);
    EXPECT_EQ(piece("marbles/2").positionID, 2);
}

TEST_F(MarbleTable, TheResetCancelsATravelAndPutsTheMarblesBack) {
    piece("marbles/1").Click();
    piece("markers/m3").EmptyPos();
    table().ResetAll();
    EXPECT_FALSE(piece("markers/m3").move);
    ticks(10);
    EXPECT_EQ(at("marbles/1").transform().position(), at("markers/m2").transform().position());
    EXPECT_EQ(piece("marbles/1").positionID, 2);
    EXPECT_EQ(table().places[0].get(), &at("marbles/2"));
    EXPECT_EQ(table().places[1].get(), &at("marbles/1"));
    EXPECT_TRUE(KuglicaPiece::selected.get().none());
}

TEST_F(MarbleTable, TheTableIsSolvedWithEveryMarbleInItsHoleAndOneHoleEmpty) {
    piece("marbles/1").Click();
    piece("markers/m3").EmptyPos();
    ticks(10);
    piece("marbles/2").Click();
    piece("markers/m2").EmptyPos();
    ticks(10);
    EXPECT_FALSE(room_->findChild("open")->activeSelf()) << "marble 1 lies in hole 3";
    piece("marbles/1").Click();
    piece("markers/m1").EmptyPos();
    ticks(10);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(KuglicaPiece::selected.get().none());
    ticks(static_cast<int>(2.5F * 60) + 2);
    EXPECT_TRUE(room_->findChild("open")->activeSelf());
}

}  // namespace
}  // namespace lk::testing
