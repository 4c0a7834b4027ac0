// The shake detector: its swing and rub rules, the desktop's shake key and mouse rub through the real input path,
// the apple that a shake knocks down, and the garden tutorial that switches the detector on.

#include "puzzles/physics/tilt/shake.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/sound_system.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "level/tutorial/tutorial.hpp"
#include "platform/desktop/input_stand_in.hpp"
#include "puzzles/physics/props/room_props.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0F / 60.0F;

/// Plays one acceleration a frame, written as a letter: R and L swing well past the limits, r and l read exactly
/// the limits, a dot is no tilt. Returns the frames at which the swings made a shake.
std::vector<int> shakesOf(std::string_view frames, float maxPause = 0.5F) {
    TiltSwings swings;
    const SwingLimits limits{-0.15F, 0.15F, 5, maxPause};
    std::vector<int> at;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        float ax = 0.0F;
        switch (frames[i]) {
            case 'R':
                ax = 0.6F;
                break;
            case 'L':
                ax = -0.6F;
                break;
            case 'r':
                ax = 0.15F;
                break;
            case 'l':
                ax = -0.15F;
                break;
            default:
                break;
        }
        if (swings.step(ax, kFrame, limits, false)) at.push_back(static_cast<int>(i));
    }
    return at;
}

std::string rest(int frames) { return std::string(static_cast<std::size_t>(frames), '.'); }

TEST(ShakeRules, FiveAlternatingSwingsWithoutALongPauseMakeAShake) {
    struct Case {
        std::string frames;
        std::vector<int> shakes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"RLRLR", {4}, "the fifth alternating swing"},
        {"RRRRLLLLRRRRLLLLRRRR", {16}, "a swing held for several frames counts once"},
        {"RRRRRRRRRRRR", {}, "swinging to one side counts once"},
        {"rlrlrlrlrl", {}, "exactly at the limits is no swing"},
        {"RLRL" + rest(20) + "R", {24}, "a short pause keeps the count"},
        {"RLRL" + rest(40) + "RLRL", {}, "a pause longer than the limit starts again"},
        {"RLRL" + rest(40) + "RLRLR", {48}, "and five more make a shake"},
        {"RLRL" + rest(40) + "LRLRL", {}, "after a pause, a swing to the side last counted does not count"},
        {"RLRLR" + std::string("LRLRL"), {4, 9}, "the count starts again after a shake"},
    };
    for (const Case& c : cases) EXPECT_EQ(shakesOf(c.frames), c.shakes) << c.why << ": " << c.frames;
}

TEST(ShakeRules, WhileDoneNothingCountsAndThePauseGoesOn) {
    TiltSwings swings;
    const SwingLimits limits{-0.15F, 0.15F, 5, 0.5F};
    for (const float ax : {0.6F, -0.6F, 0.6F, -0.6F}) EXPECT_FALSE(swings.step(ax, kFrame, limits, false));
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(swings.step(0.6F, kFrame, limits, true));
    EXPECT_EQ(swings.shaked, 0) << "a swing while done is paused time, which ran out";
    EXPECT_TRUE(swings.shakedLeft) << "and it records no side";
}

/// Plays a finger one position a frame, each a letter: R and L move 20 pixels sideways, r and l exactly 15, a dot
/// stays, u jumps 151 pixels up (U while moving 20 to the right), and | lifts the finger and puts it down again where
/// it is. It follows the finger as the detector does, not after it left the band. Returns the frames at which the rub
/// made a shake.
std::vector<int> rubsOf(std::string_view frames) {
    FingerRub rub;
    glm::vec2 at{600.0F, 300.0F};
    rub.begin(at);
    std::vector<int> shakes;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        switch (frames[i]) {
            case 'R':
                at.x += 20.0F;
                break;
            case 'L':
                at.x -= 20.0F;
                break;
            case 'r':
                at.x += 15.0F;
                break;
            case 'l':
                at.x -= 15.0F;
                break;
            case 'u':
                at.y += 151.0F;
                break;
            case 'U':
                at += glm::vec2(20.0F, 151.0F);
                break;
            case '|':
                rub.begin(at);
                continue;
            default:
                break;
        }
        if (!rub.stop && rub.follow(at, kFrame, false)) shakes.push_back(static_cast<int>(i));
    }
    return shakes;
}

TEST(ShakeRules, FourReversalsOfAQuickRubInItsBandMakeAShake) {
    struct Case {
        std::string frames;
        std::vector<int> shakes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"RLRLR", {4}, "the fourth reversal, in the fifth leg"},
        {"RLRL", {}, "three reversals are not enough"},
        {"RR.LL.RR.LL.RR", {12}, "frames that stay give no direction"},
        {"rlrlrlrlrl", {}, "15 pixels in a frame is no movement"},
        {"RLRLuR", {}, "a finger that leaves the band stops counting"},
        {"RLRLU", {4}, "the frame that leaves the band still counts"},
        {"RLRLu|R", {}, "a new touch counts anew"},
        {"R" + rest(90) + "LRLR", {}, "more than 1.5 s after the touch is too slow"},
        {"R" + rest(80) + "LRLR", {84}, "within 1.5 s it counts"},
        {"R|LRLR", {5}, "the last direction survives from one touch to the next"},
        {"RLRLRLRLR", {4, 8}, "after a shake it counts from 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(rubsOf(c.frames), c.shakes) << c.why << ": " << c.frames;
}

/// The garden fixture with a level host whose level screen shows, played through the desktop's input stand-in.
class Garden : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Object& host = engine().create("host");
        levelScreen_ = &engine().create("LevelUI", &host);
        host.add<LevelController>().LevelUI = Ref<Object>(*levelScreen_);
        garden_ = &engine().instantiate(engine().library().load("puzzles/physics/garden")->root());
        ticks(1);
        journal().clear();
    }

    /// Hands the desktop's input to the engine for `n` ticks.
    void play(int n) {
        std::vector<InputEvent> events;
        for (int i = 0; i < n; ++i) {
            events.clear();
            desk_.tick(events);
            for (const InputEvent& e : events) engine().input().queue(e);
            ticks(1);
        }
    }
    /// One press of the shake key, held for `held` ticks, then a second to let the swings end.
    void pressSpace(int held = 3) {
        desk_.keyChanged(Key::Space, true);
        play(held);
        desk_.keyChanged(Key::Space, false);
        play(60);
    }
    /// A mouse rub: down, then `legs` legs of `perLeg` ticks moving 20 pixels a tick, alternately right and left.
    void rub(int legs, int perLeg = 2, float startY = 300.0F) {
        glm::vec2 at{600.0F, startY};
        desk_.mouseMoved(at);
        desk_.mouseButton(0, true, at);
        play(1);
        for (int leg = 0; leg < legs; ++leg) {
            for (int t = 0; t < perLeg; ++t) {
                at.x += leg % 2 == 0 ? 20.0F : -20.0F;
                desk_.mouseMoved(at);
                play(1);
            }
        }
        desk_.mouseButton(0, false, at);
        play(1);
    }
    /// What the garden said, and forgets it.
    static std::vector<std::string> said() {
        std::vector<std::string> out;
        for (const std::string& line : journal()) {
            if (line.find("says [shaken]") != std::string::npos) out.emplace_back("shaken");
        }
        journal().clear();
        return out;
    }

    AccelerometerShake& detector() const { return *garden_->get<AccelerometerShake>(); }
    Object& at(const std::string& path) const { return *garden_->findPath(path); }

    InputStandIn desk_;
    Object* levelScreen_ = nullptr;
    Object* garden_ = nullptr;
};

TEST_F(Garden, ThePressOfTheShakeKeyKnocksTheAppleDownOnce) {
    EXPECT_EQ(detector().accelerationLeft, -0.15F) << "the swing settings are the detector's own";
    EXPECT_EQ(detector().accelerationRight, 0.15F);
    EXPECT_EQ(detector().shakeTimes, 5);
    EXPECT_EQ(detector().enableAfterTime, 0.0F);
    EXPECT_EQ(detector().maxPauseBetween, 0.5F) << "the pause is content's";

    desk_.keyChanged(Key::Space, true);
    play(3);
    desk_.keyChanged(Key::Space, false);
    int shakenAt = -1;
    for (int tick = 3; tick < 60 && shakenAt < 0; ++tick) {
        play(1);
        if (!said().empty()) shakenAt = tick;
    }
    EXPECT_NEAR(shakenAt, 4 * InputStandIn::kShakeLegTicks, 1) << "in the fifth swing";
    const float fallen = 2.0F - at("apple").transform().position().y;
    EXPECT_GT(fallen, 0.0F) << "the apple is falling";
    EXPECT_LE(fallen, 3.0F * kFrame + 1e-5F) << "by at most its speed times the frame";
    play(60);
    EXPECT_THAT(said(), IsEmpty()) << "the rest of the burst does not shake it again";

    EXPECT_EQ(at("apple").transform().position(), glm::vec3(1, -1, 8)) << "it lies where it lands";
    EXPECT_TRUE(at("shadow").activeSelf());
    EXPECT_TRUE(at("grass").activeSelf());

    pressSpace();
    EXPECT_THAT(said(), ElementsAre("shaken")) << "a second press shakes again";
}

TEST_F(Garden, HoldingTheShakeKeyGoesOnShaking) {
    pressSpace(120);
    EXPECT_GE(said().size(), 3U);
}

TEST_F(Garden, AStoppedRoomOrAHiddenLevelScreenTakesNoShakeButARubStillCounts) {
    engine().time().setTimeScale(0.0F);
    pressSpace();
    EXPECT_THAT(said(), ElementsAre("shaken")) << "a shake counts while time stands still";
    EXPECT_EQ(at("apple").transform().position().y, 2.0F) << "but the apple waits for time";
    rub(5);
    EXPECT_THAT(said(), IsEmpty()) << "a rub does not count while time stands still";
    engine().time().setTimeScale(1.0F);
    play(2);
    EXPECT_LT(at("apple").transform().position().y, 2.0F);

    levelScreen_->setActive(false);
    pressSpace();
    EXPECT_THAT(said(), IsEmpty()) << "no shake without the level screen";
    rub(5);
    EXPECT_THAT(said(), ElementsAre("shaken")) << "but a rub of the mouse counts";
}

TEST_F(Garden, ARubCountsWithOneFingerInItsBandAndNeverWhileTheDetectorIsOff) {
    rub(4);
    EXPECT_THAT(said(), IsEmpty()) << "three reversals";
    rub(5);
    EXPECT_THAT(said(), ElementsAre("shaken"));

    // The right button is the second finger: with both held, a rub counts nothing.
    desk_.mouseButton(1, true, {600, 300});
    play(1);
    rub(7);
    desk_.mouseButton(1, false, {600, 300});
    play(1);
    EXPECT_THAT(said(), IsEmpty()) << "two fingers";

    detector().setEnabled(false);
    rub(7);
    pressSpace();
    EXPECT_THAT(said(), IsEmpty()) << "switched off";
    detector().setEnabled(true);
    pressSpace();
    EXPECT_THAT(said(), ElementsAre("shaken")) << "and on again";
}

TEST_F(Garden, RestartForgetsTheSwingsSoFar) {
    const auto tilt = [this](float x) {
        InputEvent e;
        e.kind = InputEvent::Kind::Acceleration;
        e.acceleration = InputStandIn::kAtRest + glm::vec3(x, 0, 0);
        engine().input().queue(e);
        ticks(1);
    };
    for (const float x : {0.6F, -0.6F, 0.6F, -0.6F}) tilt(x);
    EXPECT_EQ(detector().swings.shaked, 4);
    detector().Restart();
    tilt(0.6F);
    EXPECT_THAT(said(), IsEmpty());
    for (const float x : {-0.6F, 0.6F, -0.6F, 0.6F}) tilt(x);
    EXPECT_THAT(said(), ElementsAre("shaken"));
}

/// A tutorial room of level ID `id` holding its shake detector switched off, as the garden tutorial's template does.
class TutorialShake : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None,
                                                  std::filesystem::path(LATCHKEY_TEST_ASSETS) / "../../assets/sounds"});
    }
    AccelerometerShake& start(int id, bool solvedBefore) {
        std::vector<int> points(140, -1);
        if (solvedBefore) points[static_cast<std::size_t>(id)] = 1000;
        StoredValues::setIntArray("points", points);
        Object& level = engine().create(std::to_string(id) + "(Clone)");
        level.setActive(false);
        level.add<Level>().id = id;
        level.add<TutorialAfterFinished>();
        auto& shake = level.add<AccelerometerShake>();
        shake.setEnabled(false);
        level.setActive(true);
        ticks(2);
        return shake;
    }
};

TEST_F(TutorialShake, TheGardenTutorialSwitchesTheDetectorOnOnlyInARoomSolvedBefore) {
    EXPECT_FALSE(start(2, false).enabled()) << "a new player is taught first";
    EXPECT_TRUE(start(2, true).enabled());
    EXPECT_FALSE(start(1, true).enabled()) << "only the garden's";
}

}  // namespace
}  // namespace lk::testing
