// The hint finger: its slide between start and destination, its press, its loop, and placing it by tag.

#include "level/hints/pointer_anim.hpp"

#include <gtest/gtest.h>

#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/room_links.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

// Builds the finger by hand instead of loading a room, so a test controls its pictures, its single
// child and both end points. Tests place the finger with the SetStart and SetDestination calls,
// step frames with ticks() and read back position, picture and alpha.
class HintFinger : public EngineTest {
protected:
    /// A finger whose first child draws it, with its two pictures, and two places 4 units apart.
    void SetUp() override {
        EngineTest::SetUp();
        Object& holder = engine().create("finger");
        // The holder stays inactive until the pictures and the drawing child are in place, so the
        // finger does not start half built. Activating it and ticking once then lets it start with
        // everything set.
        holder.setActive(false);
        finger_ = &holder.add<PointerAnim>();
        finger_->pressedSprite = Picture::named("shapes/disc");
        finger_->relesedSprite = Picture::named("shapes/square");
        engine().create("hand", &holder).add<Sprite>();
        a_ = &engine().create("a");
        a_->transform().setPosition({0, 0, 8});
        b_ = &engine().create("b");
        b_->transform().setPosition({4, 0, 8});
        holder.setActive(true);
        ticks(1);
    }
    PointerAnim& finger() { return *finger_; }
    // Relies on child 0 of the finger's object carrying the Sprite; a child created before "hand"
    // in SetUp would break this lookup.
    Sprite& hand() { return *finger_->object().child(0).get<Sprite>(); }
    glm::vec3 at() { return finger_->object().transform().position(); }
    bool pressing() { return hand().art == finger_->pressedSprite; }
    Object& a() { return *a_; }
    Object& b() { return *b_; }

private:
    PointerAnim* finger_ = nullptr;
    Object* a_ = nullptr;
    Object* b_ = nullptr;
};

TEST_F(HintFinger, TheSlideIsFasterForLongerDistancesWithinLimits) {
    // The pairs fit distance / 5 held between 0.6 and 1.4: 4 gives 0.8 and 5 gives 1.0, while 10
    // would give 2.0 and is cut to 1.4, and 1 would give 0.2 and is raised to 0.6.
    for (const auto& [distance, factor] : {std::pair{10.0F, 1.4F}, std::pair{4.0F, 0.8F}, std::pair{1.0F, 0.6F},
                                           std::pair{0.0F, 0.6F}, std::pair{5.0F, 1.0F}}) {
        EXPECT_FLOAT_EQ(pointerSpeedMultiply(distance), factor) << distance;
    }
    // The two objects stand 4 units apart, so the factor for this slide must be the 0.8 of the
    // table above.
    finger().SetStartTransform(Ref<Object>(a()));
    finger().SetDestinationTransform(Ref<Object>(b()));
    EXPECT_FLOAT_EQ(finger().currentSpeedMultiply(), 0.8F);
    EXPECT_FLOAT_EQ(finger().speed, 0.13F) << "the normal speed, set when the finger first started";
}

TEST_F(HintFinger, OneLoopFadesInPressesSlidesLiftsFadesOutAndStartsOver) {
    finger().SetStartTransform(Ref<Object>(a()));
    finger().SetDestinationTransform(Ref<Object>(b()));
    EXPECT_TRUE(math::nearlyEqual(at(), a().transform().position()));
    EXPECT_EQ(hand().color.a, 0.0F);

    int frames = 0;
    // The limit of 100 turns a fade that never completes into a failed count rather than an
    // endless loop. At 0.031 a frame, 32 frames reach 0.992 and the 33rd passes 1.
    while (hand().color.a < 1.0F && frames < 100) {
        ticks(1);
        ++frames;
        EXPECT_TRUE(math::nearlyEqual(at(), a().transform().position())) << "it stays at the start while fading in";
    }
    EXPECT_EQ(frames, 33) << "0.031 a frame";
    ticks(5);
    EXPECT_TRUE(pressing()) << "pressed 0.05 s after fading in, before the slide";
    EXPECT_TRUE(math::nearlyEqual(at(), a().transform().position()));

    float lastX = at().x;
    bool slid = false;
    // A full step is 0.13 * 0.8 = 0.104 units, so 4 units take at least 39 frames; 80 leaves room
    // for the wait before the slide.
    for (int i = 0; i < 80 && !math::nearlyEqual(at(), b().transform().position()); ++i) {
        ticks(1);
        EXPECT_GE(at().x, lastX);
        EXPECT_LE(at().x - lastX, 0.13F * 0.8F + 1e-5F) << "speed times the factor, per frame";
        EXPECT_EQ(at().y, 0.0F);
        // Records that the finger was seen strictly between the two ends, so a finger that never
        // travelled cannot pass.
        slid = slid || (at().x > 0.0F && at().x < 4.0F);
        lastX = at().x;
    }
    EXPECT_TRUE(slid);
    // Fatal, because the lift and the fade-out below mean nothing unless the finger has arrived.
    ASSERT_TRUE(math::nearlyEqual(at(), b().transform().position())) << "it lands exactly on the destination";
    ticks(10);
    EXPECT_FALSE(pressing()) << "lifted at the destination";
    EXPECT_LT(hand().color.a, 1.0F) << "and fading out";

    // The start object moves while the finger is at the other end. Returning to the new point
    // shows that the loop reads the object's position afresh and keeps no copy from the time of
    // the call.
    a().transform().setPosition({-1, 1, 8});
    ticks(40);
    EXPECT_TRUE(math::nearlyEqual(at(), a().transform().position())) << "back at the start, read again from its object";
    ticks(20);
    EXPECT_GT(hand().color.a, 0.0F) << "the next loop fades in";
}

TEST_F(HintFinger, WithNoReleaseItLiftsOnlyBackAtTheStart) {
    finger().noRelease = true;
    finger().SetStartTransform(Ref<Object>(a()));
    finger().SetDestinationTransform(Ref<Object>(b()));
    // Runs until the slide ends, with a limit that also covers the fade-in and the press before
    // it.
    for (int i = 0; i < 200 && !math::nearlyEqual(at(), b().transform().position()); ++i) ticks(1);
    ticks(20);
    EXPECT_TRUE(pressing()) << "still pressing while it fades out";
    // Stops on the first tick that finds the finger back at the start, so the picture is checked
    // at that moment and not later in the next loop.
    for (int i = 0; i < 60 && !math::nearlyEqual(at(), a().transform().position()); ++i) ticks(1);
    // The loop above can also end by running out of ticks, so the arrival is checked on its own.
    EXPECT_TRUE(math::nearlyEqual(at(), a().transform().position()));
    EXPECT_FALSE(pressing());
}

TEST_F(HintFinger, PointsAndOrderFollowTheirOperations) {
    finger().SetStartVector({1, 2, 8});
    finger().SetDestinationVector({3, 2, 8});
    EXPECT_TRUE(math::nearlyEqual(at(), {1, 2, 8}));
    // The points lie 2 units apart, which would give 0.4 and is raised to the lower limit of 0.6.
    EXPECT_FLOAT_EQ(finger().currentSpeedMultiply(), 0.6F);
    EXPECT_TRUE(math::nearlyEqual(finger().startPositionTransform->transform().position(), {1, 2, 8}));
    // The vector form keeps its point in an object of its own. Comparing the pointer after a
    // second call with another point shows that the object is moved, not replaced.
    Object* anchor = finger().startPositionTransform.get();
    finger().SetStartVector({2, 2, 8});
    EXPECT_EQ(finger().startPositionTransform.get(), anchor) << "one start anchor, made once";

    // The fixture sets no sorting order, so 23 is the finger's ordinary one.
    EXPECT_EQ(hand().sortingOrder, 23);
    finger().SetOrderHundred();
    ticks(1);
    EXPECT_EQ(hand().sortingOrder, 100);
    finger().Deactivate();
    EXPECT_FALSE(finger().object().activeSelf());
    finger().SetDestinationTransform(Ref<Object>(b()));
    EXPECT_TRUE(finger().object().activeSelf()) << "a destination shows the finger";
}

TEST_F(HintFinger, ATagPlacesTheFingerAndMakesItsObjectTappable) {
    b().setTag("VitrazPlace");
    auto& place = b().add<BoxCollider>();
    // Both colliders start disabled, so that one being switched on by the tag calls can be told
    // from one left alone.
    place.setEnabled(false);
    a().setTag("piece");
    auto& piece = a().add<BoxCollider>();
    piece.setEnabled(false);
    // A std::string argument selects the overload that searches by tag; the Ref overload takes the
    // object itself.
    finger().SetStartTransform(std::string("piece"));
    finger().SetDestinationTransform(std::string("VitrazPlace"));
    EXPECT_TRUE(math::nearlyEqual(at(), a().transform().position()));
    EXPECT_EQ(finger().destinationPositionTransform.get(), &b());
    EXPECT_TRUE(place.enabled()) << "the glass place takes the piece";
    EXPECT_FALSE(piece.enabled()) << "a start without tap events keeps its collider";

    // The tag form waits 0.02 s, unlike the Ref form of the same call, which waits 1.2 s. One tick
    // is too short for it and three are enough.
    finger().SetStartTransformDelay(std::string("VitrazPlace"));
    ticks(1);
    EXPECT_TRUE(math::nearlyEqual(at(), a().transform().position())) << "the tag start waits 0.02 s";
    ticks(2);
    EXPECT_TRUE(math::nearlyEqual(at(), b().transform().position()));
}

TEST_F(HintFinger, ATagThatNoObjectCarriesLeavesTheFingerWhereItWas) {
    finger().SetStartTransform(Ref<Object>(a()));
    finger().SetDestinationTransform(Ref<Object>(b()));
    finger().SetStartTransform(std::string("nothing"));
    finger().SetDestinationTransform(std::string("nowhere"));
    // "Empty" is handled like a tag that nothing carries: the destination stays as it was.
    finger().SetDestinationTransform(std::string("Empty"));
    finger().SetStartTransformDelay(std::string("nothing"));
    // Three ticks outlast the 0.02 s delay, so the delayed search has also run and failed before
    // the checks.
    ticks(3);
    EXPECT_EQ(finger().startPositionTransform.get(), &a());
    EXPECT_EQ(finger().destinationPositionTransform.get(), &b());
}

TEST_F(HintFinger, DelayedPlacingsWaitTheirTime) {
    finger().SetStartTransformDelay(Ref<Object>(b()));
    finger().SetDestinationDelayKosarka(Ref<Object>(a()));
    // Both delays run side by side: after three ticks the 0.03 s destination has been set while
    // the 1.2 s start is still pending.
    ticks(3);
    EXPECT_EQ(finger().destinationPositionTransform.get(), &a()) << "0.03 s";
    EXPECT_NE(finger().startPositionTransform.get(), &b());
    ticks(70);
    EXPECT_EQ(finger().startPositionTransform.get(), &b()) << "1.2 s";
}

TEST_F(HintFinger, TheListHelperWalksTheFingerRoundItsObjects) {
    auto& walker = finger().object().add<PointerPokretHallper>();
    Object& c = engine().create("c");
    walker.instanciraniObjekti = {Ref<Object>(a()), Ref<Object>(b()), Ref<Object>(c)};
    // Each call slides from one entry to the next; the third pair wraps from the last entry to the
    // first.
    const std::vector<std::pair<Object*, Object*>> slides = {{&a(), &b()}, {&b(), &c}, {&c, &a()}};
    for (const auto& [from, to] : slides) {
        walker.PointerToNext();
        EXPECT_EQ(finger().startPositionTransform.get(), from);
        EXPECT_EQ(finger().destinationPositionTransform.get(), to);
    }
}

TEST_F(HintFinger, TheBottleNamesChooseTheirVessel) {
    EXPECT_EQ(bottleDestinationTag("Zelena"), "zelena");
    EXPECT_EQ(bottleDestinationTag("Narandzasta"), "narandzasta");
    EXPECT_EQ(bottleDestinationTag("Ljubicasta"), "ljubicasta");
    // Two bottle names share one vessel: "Plava" leads to the same tag as "Ljubicasta" and not to
    // a lower-case form of itself.
    EXPECT_EQ(bottleDestinationTag("Plava"), "ljubicasta");
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

// Loads hint documents from the library, so the links between steps, finger and targets come from
// content and not from test code.
class FingerInARoom : public HostTest {};

TEST_F(FingerInARoom, StepEventsPlaceTheFingerByPathOrByTag) {
    Object& room = engine().instantiate(engine().library().load("hints/finger")->root());
    ticks(1);
    auto& plan = *room.get<HintWithAssets>();
    auto& finger = *room.findChild("finger")->get<PointerAnim>();
    plan.PlayHint();
    EXPECT_TRUE(plan.playHint);
    ticks(2);
    EXPECT_TRUE(room.findChild("finger")->activeSelf()) << "the destination shows the finger";
    EXPECT_EQ(finger.startPositionTransform.get(), room.findChild("book"));
    EXPECT_EQ(finger.destinationPositionTransform.get(), room.findChild("shelf"));
    // Marking step 0 as done does not move the finger by itself; the second PlayHint plays the
    // next step, whose two ends are swapped.
    plan.SetStepDone(0);
    plan.PlayHint();
    ticks(2);
    EXPECT_EQ(finger.startPositionTransform.get(), room.findChild("shelf"));
    EXPECT_EQ(finger.destinationPositionTransform.get(), room.findChild("book"));
}

TEST_F(FingerInARoom, APathThatLeadsNowhereIsStillALoadError) {
    // Caught by hand because the message matters: it must name the target that was not found and
    // the document's line. The error comes from load itself, before anything is instantiated.
    try {
        engine().library().load("hints/finger-bad-path");
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("shelves"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("finger-bad-path.xml:4"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

// An interface element's own position does not follow its laid-out rectangle, and its canvas stands nearer than the
// room: the finger starts at the room's depth under the element, and a ring that follows it stands on it.
TEST_F(EngineTest, HintsFindABarItemWhereTheScreenShowsIt) {
    Object& room = engine().instantiate(engine().library().load("hints/bar-finger")->root());
    ticks(2);
    const Object& item = *room.findPath("canvas/item");
    glm::vec2 shown{0.0F};
    // Fatal, because on failure the point would stay at zero and the comparisons below would
    // measure against the screen's corner.
    ASSERT_TRUE(room::screenPointOf(item, shown));
    // Guards the test's own setup: near the middle of the screen, a wrong depth would hardly shift
    // the projected point and the mistake would go unseen.
    EXPECT_GT(shown.x, static_cast<float>(engine().screen().width) * 0.8F) << "the item is at the right edge";

    auto& finger = *room.findChild("finger")->get<PointerAnim>();
    finger.SetStartTransform(Ref<Object>(*room.findPath("canvas/item")));
    const glm::vec3 start = finger.object().transform().position();
    EXPECT_NEAR(start.z, 8.0F, 1e-3F) << "the finger keeps the room's depth";
    // Projecting the finger back to the screen compares it with the element in pixels, where their
    // different depths no longer matter.
    const glm::vec3 seen = Camera::main()->worldToScreenPoint(start);
    EXPECT_NEAR(seen.x, shown.x, 1.0F);
    EXPECT_NEAR(seen.y, shown.y, 1.0F);

    const Object& ring = *room.findPath("canvas/ring");
    const glm::vec3 ringSeen = Camera::main()->worldToScreenPoint(ring.transform().position());
    EXPECT_NEAR(ringSeen.x, shown.x, 1.0F);
    EXPECT_NEAR(ringSeen.y, shown.y, 1.0F);
}

}  // namespace
}  // namespace lk::testing
