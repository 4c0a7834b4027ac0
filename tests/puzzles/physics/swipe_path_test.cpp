// The swiped path: which neighbour a swipe chooses, a walk along the whole path to the room's end, a wrong move and
// its return, the hint taking the ball over, and the tapped form's table and count.

#include "puzzles/physics/swipe_path/swipe_path.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

// Directions are numbered clockwise from straight up: 0 is up, 2 right, 4 down and 6 left, with
// the diagonals on the odd numbers. An empty result means that no neighbour is chosen yet. The row
// at (0.2, 0.2) is about 0.28 from the ball and still gives nothing, while 0.3 along one axis is
// enough.
TEST(SwipePathRules, ASwipeChoosesOneOfEightDirectionsOnceItLeavesTheBall) {
    struct Case {
        glm::vec2 fromBall;
        glm::vec2 fromPress;
        std::optional<int> direction;
    };
    const Case cases[] = {
        {{0.2F, 0.2F}, {0.2F, 0.2F}, std::nullopt},  // still near the ball
        {{-0.25F, 0.0F}, {-0.25F, 0.0F}, std::nullopt},
        {{0.3F, 0.25F}, {0.3F, 0.25F}, 1},    // up-right
        {{0.7F, 0.25F}, {0.7F, 0.25F}, 2},    // too skewed for a diagonal: right
        {{-0.3F, -0.3F}, {-0.3F, -0.3F}, 5},  // down-left
        {{0.3F, -0.3F}, {0.3F, -0.3F}, 3},
        {{-0.3F, 0.3F}, {-0.3F, 0.3F}, 7},
        {{0.0F, 0.3F}, {0.0F, 0.3F}, 0},
        {{0.1F, -0.3F}, {0.1F, -0.3F}, 4},
        {{-0.4F, 0.1F}, {-0.4F, 0.1F}, 6},
        // The direction is read from where the press was, the distance from where the ball was.
        {{0.3F, 0.0F}, {-0.1F, 0.0F}, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(swipe_path::swipeDirection(c.fromBall, c.fromPress), c.direction)
            << c.fromBall.x << "," << c.fromBall.y;
    }
}

// The argument is the number of right taps so far. Counts 0, 8 and 13 have an entry, while 14 and
// -1 lie outside the table and give an empty optional.
TEST(SwipePathRules, TheTappedFormsTableOfWrongPoints) {
    const auto first = swipe_path::tapMistakes(0);
    ASSERT_TRUE(first);
    EXPECT_THAT(first->on, ElementsAre(3, 5, 7, 16, 10));
    EXPECT_FALSE(first->othersOff) << "only the first count switches nothing off";
    EXPECT_THAT(swipe_path::tapMistakes(8)->on, ElementsAre(5, 16, 10, 12, 13));
    EXPECT_THAT(swipe_path::tapMistakes(13)->on, ElementsAre(13, 15));
    EXPECT_TRUE(swipe_path::tapMistakes(13)->othersOff);
    EXPECT_FALSE(swipe_path::tapMistakes(14));
    EXPECT_FALSE(swipe_path::tapMistakes(-1));
}

class SwipePath : public KitTest {
protected:
    // Reading said() also empties it, so the call at the end discards whatever was reported during
    // loading, and a test's first look shows just its own reports.
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/swipe_path")->root());
        ticks(1);
        said();
    }
    // The path must exist, since the result of findPath is dereferenced without a check.
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Object& ball() { return at("opener/front/grid/ball"); }
    glm::vec3 where(const std::string& point) { return at("opener/front/grid/" + point).transform().position(); }
    /// Presses on the ball and drags by `by` world units, in a few moves. The room camera that turns a press into
    /// the ball's press event is not here, so the ball hears of the press and of each move directly.
    void swipe(const glm::vec2& by) {
        // The ball's place is taken once, before the press. All drag points are measured from it,
        // so they stay on one straight line even if the ball sets off before the finger lifts.
        auto& moves = *ball().get<MoveBall>();
        const glm::vec3 from = ball().transform().position();
        press(screenOf(from));
        ticks(1);
        moves.Pressed();
        for (int k = 1; k <= 4; ++k) {
            // The finger advances by quarters: a leftward swipe of 0.5 passes -0.125, -0.25,
            // -0.375 and -0.5, and the rule table above counts -0.25 as still near the ball. The
            // tick comes before the handler call so that the handler runs after the engine's frame
            // with the new pointer position.
            drag(screenOf(from + glm::vec3(by * (static_cast<float>(k) / 4.0F), 0.0F)));
            ticks(1);
            moves.Draging();
        }
        lift(screenOf(from + glm::vec3(by, 0.0F)));
        ticks(1);
    }
    bool near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 0.01F; }
    Object* room_ = nullptr;
};

TEST_F(SwipePath, FourteenRightSwipesWalkThePathAndFinishTheRoom) {
    const glm::vec3 start = ball().transform().position();
    swipe({0.2F, 0.0F});
    ticks(10);
    EXPECT_TRUE(near(ball().transform().position(), start)) << "a short drag moves nothing";

    // Swipe k ends on point pk with the count at k + 1, so the first one leads to p0 and a count
    // of 1. The last swipe is left out of these checks because its arrival starts the finish,
    // which sets the count back to 0.
    for (int k = 0; k < 14; ++k) {
        swipe({0.5F, 0.0F});
        ticks(10);
        if (k < 13) {
            ASSERT_TRUE(near(ball().transform().position(), where("p" + std::to_string(k)))) << k;
            EXPECT_EQ(MoveSphere1::counter.get(), k + 1);
        }
    }
    EXPECT_TRUE(at("opener/front/grid/p14").get<SphereCollider>()->enabled()) << "the entry after the path";
    EXPECT_EQ(MoveSphere1::counter.get(), 0) << "cleared as the finish starts";
    EXPECT_FALSE(Level::doorOpened.get());
    // At 60 ticks a second 1.3 s is 78 ticks. The last swipe has already used a little over 10, so
    // 60 more stay short of the mark, and the polling loop below then allows up to 30 further
    // ticks.
    ticks(60);
    EXPECT_FALSE(Level::doorOpened.get()) << "1.3 s after the last point, not before";
    for (int k = 0; k < 30 && !Level::doorOpened.get(); ++k) ticks(1);
    EXPECT_TRUE(Level::doorOpened.get());
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(said().empty()) << "no mistakes on the way";
}

TEST_F(SwipePath, ArrivalsGiveTheBallTheirNeighboursAndTheirColliders) {
    swipe({0.5F, 0.0F});
    ticks(10);
    auto& moves = *ball().get<MoveBall>();
    // After one right swipe the ball stands on p0: desno holds the point a right swipe leads to,
    // levo the one to the left and gore the one above. An arrival replaces the whole set, empty
    // entries included; a leftover gore would still lead from p0 to w, which lies above the start.
    EXPECT_EQ(moves.desno.get(), &at("opener/front/grid/p1"));
    EXPECT_EQ(moves.levo.get(), &at("opener/front/grid/start"));
    EXPECT_FALSE(moves.gore) << "the start's upper neighbour is not p0's";
    EXPECT_TRUE(at("opener/front/grid/p1").get<SphereCollider>()->enabled());
    EXPECT_FALSE(at("opener/front/grid/w").get<SphereCollider>()->enabled());
    EXPECT_TRUE(ball().get<SphereCollider>()->enabled()) << "the ball keeps its own";

    const glm::vec3 there = ball().transform().position();
    swipe({0.0F, -0.5F});
    ticks(10);
    EXPECT_TRUE(near(ball().transform().position(), there)) << "no neighbour below: nothing moves";
}

TEST_F(SwipePath, AWrongMoveGoesThereAndComesBackWithOneError) {
    swipe({0.5F, 0.0F});
    ticks(10);
    swipe({-0.5F, 0.0F});  // back to the start, which is not on the path
    EXPECT_TRUE(sounding(SOUND_IDS::MOVING_BALL_COMPAS));
    // Three ticks are enough to leave p0 but not to finish the trip, so this tells a real move
    // there and back from a ball that is simply put back.
    ticks(3);
    EXPECT_FALSE(near(ball().transform().position(), where("p0"))) << "it first heads there";
    ticks(30);
    EXPECT_TRUE(near(ball().transform().position(), where("start")));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_EQ(MoveSphere1::counter.get(), 0);
    EXPECT_THAT(said(), ElementsAre("mistake start")) << "the trailing returns are silent";
    EXPECT_TRUE(HintWithAssets::instance.get()->stepsDone[0]);
    EXPECT_EQ(ball().get<MoveBall>()->desno.get(), &at("opener/front/grid/p0")) << "the start's neighbours again";

    // The ball is on the start again, so this swipe needs no preparation. The earlier said()
    // emptied the log, which is why just the new mistake is expected afterwards.
    swipe({0.0F, 0.5F});  // up, to the wrong point
    ticks(40);
    EXPECT_TRUE(near(ball().transform().position(), where("start")));
    EXPECT_THAT(said(), ElementsAre("mistake w"));
}

TEST_F(SwipePath, TheHintTakesTheBallAndOnlyItsPointTakesTaps) {
    swipe({0.5F, 0.0F});
    ticks(10);
    swipe({0.5F, 0.0F});
    ticks(10);
    ASSERT_EQ(MoveSphere1::counter.get(), 2);
    // The call goes to one point but acts on the whole puzzle: the count and the hint mode are
    // static, the ball returns to the start, and the click listeners of the other points are
    // affected too.
    at("opener/front/grid/p0").get<MoveSphere1>()->ResetartAndStartHintMode();
    EXPECT_TRUE(MoveSphere1::hintMode.get());
    EXPECT_EQ(MoveSphere1::counter.get(), 0);
    EXPECT_TRUE(near(ball().transform().position(), where("start")));
    // Index 0 is the event's first listener. Switching listeners rather than colliders decides who
    // answers: p0 is the next point and takes taps, p1 does not, and the ball's drag listener is
    // off so that swipes cannot compete with the hint.
    EXPECT_FALSE(at("opener/front/grid/p1").get<ObjectClickEvents>()->onClick.isEnabled(0));
    EXPECT_TRUE(at("opener/front/grid/p0").get<ObjectClickEvents>()->onClick.isEnabled(0));
    EXPECT_FALSE(ball().get<ObjectClickEvents>()->onDrag.isEnabled(0));

    at("opener/front/grid/p0").get<ObjectClickEvents>()->InvokeOnClick();
    ticks(10);
    EXPECT_TRUE(near(ball().transform().position(), where("p0")));
    EXPECT_EQ(MoveSphere1::counter.get(), 1);
    // Before the hint the ball stood on p1, whose right neighbour is p2. A normal arrival on p0
    // would have set desno to p1, so still finding p2 shows that the neighbours were left
    // untouched.
    EXPECT_EQ(ball().get<MoveBall>()->desno.get(), &at("opener/front/grid/p2")) << "hint arrivals change nothing";
    EXPECT_TRUE(at("opener/front/grid/p2").get<SphereCollider>()->enabled());
}

TEST_F(SwipePath, TheTappedFormStartsItsCountAfreshAndResetsAWrongTap) {
    // The count is static and outlives any one room. A second copy of the tapped form is made just
    // to run its start-up once more; it is destroyed again, with a tick to complete that, before
    // the original is played.
    MoveSphere::counter = 14;  // as a finished tapped path leaves it for the room played again
    Object& again = engine().instantiate(at("tapped"));
    ticks(1);
    EXPECT_EQ(MoveSphere::counter.get(), 0) << "the count left from the earlier game is cleared";
    engine().destroy(&again);
    ticks(1);
    auto& t0 = *at("tapped/front/grid/t0").get<MoveSphere>();
    auto& t2 = *at("tapped/front/grid/t2").get<MoveSphere>();
    Object& tappedBall = at("tapped/front/grid/ball");
    t0.Activator();
    ticks(30);
    EXPECT_TRUE(near(tappedBall.transform().position(), at("tapped/front/grid/t0").transform().position()));
    EXPECT_EQ(MoveSphere::counter.get(), 1);
    EXPECT_TRUE(at("tapped/front/grid/t1").get<SphereCollider>()->enabled());
    EXPECT_FALSE(at("tapped/front/grid/t0").get<SphereCollider>()->enabled());

    // After t0 the open point is t1, so t2 is out of order. The reset has three parts, checked
    // below: the count returns to 0, the ball goes back, and t0 takes taps again in place of t1.
    t2.Activator();
    ticks(35);
    EXPECT_EQ(MoveSphere::counter.get(), 0);
    EXPECT_TRUE(near(tappedBall.transform().position(), glm::vec3(-2.0F, -2.0F, 8.0F)));
    EXPECT_TRUE(at("tapped/front/grid/t0").get<SphereCollider>()->enabled());
    EXPECT_FALSE(at("tapped/front/grid/t1").get<SphereCollider>()->enabled());
}

}  // namespace
}  // namespace lk::testing
