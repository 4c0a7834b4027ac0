// The butterfly's rings: the upright rule, and a whole picture turned ring by ring.

#include "puzzles/drawing/rings/butterfly_rings.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

// Turns a picture made of three rings whose pieces pass from one ring to another at two shared
// places. A tap is a direct call of the ring's Click method, which moves the pieces a quarter turn
// and updates the ring's own list as well as the static references to the shared pieces. The
// picture's CheckFinish then decides whether everything stands upright, and the tests learn of it
// from a "finish" in the journal. That entry stays until the journal is cleared, so a test that
// needs a second verdict has to clear it first.
TEST(RingRules, AnAngleIsUprightWhenItRoundsToNoTurnOrAWholeOne) {
    struct Case {
        float degrees;
        bool upright;
    };
    // The cases sit on both sides of the rounding limit: 359.6 rounds to 360 and is upright, 359.4
    // rounds to 359 and is not; 0.4 rounds to 0, 0.6 to 1.
    const std::vector<Case> cases = {{0.0F, true},  {0.4F, true},   {359.99F, true}, {359.6F, true}, {359.4F, false},
                                     {0.6F, false}, {90.0F, false}, {270.0F, false}, {180.0F, false}};
    for (const Case& c : cases) EXPECT_EQ(rings::upright(c.degrees), c.upright) << c.degrees;
}

class Rings : public EngineTest {
protected:
    // Preferences, physics and animation are in place before the room is built, as its objects may
    // ask for them when they start. The store lives in memory, so no saved progress reaches the
    // next test.
    void SetUp() override {
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        PhysicsSystem::install(engine());
        AnimationSystem::install(engine());
        room_ = &engine().instantiate(engine().library().load("drawing/rings")->root());
        ticks(2);
        // Drops what the room said while starting, so that finished() judges the test's own moves.
        journal().clear();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Object& piece(const std::string& name) { return at("opener/closeUp/picture/" + name); }
    MiniGameLeptirKrug& ring(const std::string& name) { return *piece(name).get<MiniGameLeptirKrug>(); }
    MiniGameLeptir& picture() { return *at("opener/closeUp/picture").get<MiniGameLeptir>(); }
    float z(const Object& o) { return o.transform().localEulerAngles().z; }
    glm::vec2 xy(const std::string& name) { return glm::vec2(piece(name).transform().position()); }
    bool finished() {
        const std::vector<std::string> said = saidBy("room");
        return std::find(said.begin(), said.end(), "finish") != said.end();
    }
    Object* room_ = nullptr;
};

// One tap is a clockwise quarter turn: left goes to top, top to right, right to bottom and bottom
// to left. So pS1 moves from (-0.6, 0) to (0, 0.6), and its angle from 0 to 270.
TEST_F(Rings, TappingTheMiddleRingBringsANewPieceOntoEachSharedPlace) {
    ring("middle").ClickMiddlePiece();
    EXPECT_EQ(MiniGameLeptirKrug::leftMiddlePiece.get().get(), &piece("pMb")) << "the bottom piece comes round left";
    EXPECT_EQ(MiniGameLeptirKrug::rightMiddlePiece.get().get(), &piece("pMt"));
    // The ring's list leaves out the two shared places, so it now holds the pieces that have just
    // left them.
    EXPECT_THAT(ring("middle").pieces, ElementsAre(Ref<Object>(piece("pS2")), Ref<Object>(piece("pS1"))));
    const glm::vec2 top = xy("pS1");
    EXPECT_NEAR(top.x, 0.0F, 1e-4) << "the left shared piece moves up to the middle ring's top";
    EXPECT_NEAR(top.y, 0.6F, 1e-4);
    EXPECT_FLOAT_EQ(z(piece("pS1")), 270.0F);
    EXPECT_EQ(piece("pS1").parent(), &at("opener/closeUp/picture")) << "the pieces go back under the picture";
    EXPECT_FALSE(finished());
}

TEST_F(Rings, FourTapsOnAnyRingTurnItsPiecesRoundAndLeaveThePictureWhole) {
    for (const std::string name : {"left", "middle", "right"}) {
        // The left ring uses the room from SetUp. The others need a new one, because a finished
        // picture takes its taps away, and a cleared journal, because the old "finish" would pass
        // for theirs.
        if (name != "left") {
            engine().destroy(room_);
            ticks(1);
            room_ = &engine().instantiate(engine().library().load("drawing/rings")->root());
            ticks(2);
            journal().clear();
        }
        for (int i = 0; i < 4; ++i) {
            // Checked before each tap, for 0 to 3 quarter turns; only the fourth brings the angle
            // to 360.
            EXPECT_FALSE(finished()) << name << " after " << i;
            if (name == "left") ring(name).ClickLeftPiece();
            if (name == "middle") ring(name).ClickMiddlePiece();
            if (name == "right") ring(name).ClickRightPiece();
        }
        EXPECT_TRUE(finished()) << name << " turned a whole turn is at its start";
        EXPECT_NEAR(xy("pS1").x, -0.6F, 1e-4) << name;
        EXPECT_NEAR(xy("pS1").y, 0.0F, 1e-4) << name;
        EXPECT_TRUE(rings::upright(z(piece(name)))) << name;
    }
}

TEST_F(Rings, APieceOrARingOffByAQuarterKeepsThePictureUnfinishedButOneOffByAHairDoesNot) {
    piece("pRt").transform().setLocalEulerAngles({0.0F, 0.0F, 90.0F});
    picture().CheckFinish();
    EXPECT_FALSE(finished());
    // The piece is put right before the ring is turned, so the second refusal can come from the
    // ring alone.
    piece("pRt").transform().setLocalEulerAngles({0.0F, 0.0F, 0.0F});
    piece("right").transform().setLocalEulerAngles({0.0F, 0.0F, 90.0F});
    picture().CheckFinish();
    EXPECT_FALSE(finished()) << "the left ring at its start and the right one at a quarter";
    // Small errors on both sides of zero, such as repeated quarter turns can leave behind.
    piece("right").transform().setLocalEulerAngles({0.0F, 0.0F, -0.01F});
    piece("pMt").transform().setLocalEulerAngles({0.0F, 0.0F, 359.99F});
    picture().CheckFinish();
    EXPECT_TRUE(finished()) << "359.99 rounds to a whole turn";
}

TEST_F(Rings, TheWholePictureTakesTheTapsAwayClosesAndOpensTheBox) {
    ring("right").ClickRightPiece();
    for (int i = 0; i < 3; ++i) ring("right").ClickRightPiece();
    ASSERT_TRUE(finished());
    ticks(2);
    // The colliders of the opener and the tap area are removed for good, while the background's is
    // only switched off and comes back at the end.
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
    EXPECT_EQ(at("tapMiddle").get<BoxCollider>(), nullptr);
    EXPECT_FALSE(at("background").get<BoxCollider>()->enabled());
    // With the 2 ticks above this makes 79, just past the 78 that 1.3 seconds take at 60 a second.
    ticks(77);  // 1.3 s
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    ticks(60);
    EXPECT_TRUE(at("box").activeSelf());
    // The box appears before its content can be tapped; another second passes until the content's
    // collider is on.
    EXPECT_FALSE(at("box/content").get<BoxCollider>()->enabled());
    ticks(60);
    EXPECT_TRUE(at("box/content").get<BoxCollider>()->enabled());
    EXPECT_EQ(at("box/content").get<Animator>(), nullptr);
    EXPECT_TRUE(at("background").get<BoxCollider>()->enabled());
}

TEST_F(Rings, TheHintPutsPiecesRingsAndListsBackAsItFoundThemFirst) {
    picture().GetHintPos();
    // The two rings share the place of pS1, so these taps mix their pieces, and putting back
    // positions alone would not undo it.
    ring("left").ClickLeftPiece();
    ring("middle").ClickMiddlePiece();
    picture().HintReturnPieces();
    EXPECT_NEAR(xy("pLb").y, -0.6F, 1e-4);
    EXPECT_FLOAT_EQ(z(piece("pMb")), 0.0F);
    EXPECT_FLOAT_EQ(z(piece("middle")), 0.0F);
    EXPECT_THAT(ring("left").pieces,
                ElementsAre(Ref<Object>(piece("pLb")), Ref<Object>(piece("pLl")), Ref<Object>(piece("pLt"))));
    EXPECT_EQ(MiniGameLeptirKrug::leftMiddlePiece.get().get(), &piece("pS1"));
    // And the board plays on from there as from the start.
    for (int i = 0; i < 4; ++i) ring("middle").ClickMiddlePiece();
    EXPECT_TRUE(finished());
}

}  // namespace
}  // namespace lk::testing
