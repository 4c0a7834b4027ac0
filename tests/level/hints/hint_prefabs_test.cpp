// The game's hint prefabs load and work in a room: the finger and the sparkle that step events place.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/render/sprite.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_visuals.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "support/engine_test.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

namespace fs = std::filesystem;

// Runs the game's own hint prefabs in a small room and checks what a player would see after a hint
// or a long idle wait. SetUp fills a temporary assets folder first and only then makes the engine
// on it, so each test can load the room by name. The first test follows a hint from PlayHint
// through the step's calls to the finger, the sparkle and the speech bubble. The second leaves the
// room idle until the pointer shows itself.
class HintPrefabs : public EngineTest {
protected:
    /// An assets folder with the game's hint prefabs, stand-in pictures of their names and one room that uses them.
    void SetUp() override {
        EngineTest::SetUp();
        const fs::path game = assets() / ".." / ".." / "assets";
        fs::create_directories(folder_ / "prefabs");
        fs::create_directories(folder_ / "art" / "hints");
        fs::create_directories(folder_ / "art" / "ui");
        fs::copy_file(assets() / "art" / "shapes" / "square.png", folder_ / "art" / "ui" / "icon_bulb.png");
        fs::create_directories(folder_ / "rooms");
        // The prefabs come straight from the game's folder, so a renamed or deleted one stops the
        // setup here, because copy_file throws when its source is absent.
        for (const char* prefab : {"hint_finger.xml", "hint_sparkle.xml", "speech_bubble.xml", "idle_pointer.xml"})
            fs::copy_file(game / "prefabs" / prefab, folder_ / "prefabs" / prefab);
        for (const char* picture : {"finger", "finger_pressed", "sparkle", "bubble", "arrow", "help_pulse"}) {
            // The game keeps these pictures as SVG while the room gets a plain square PNG under
            // the same name. Without this check a picture renamed in the game would go unnoticed,
            // since the square would still load.
            ASSERT_TRUE(fs::exists(game / "art" / "hints" / (std::string(picture) + ".svg"))) << picture;
            fs::copy_file(assets() / "art" / "shapes" / "square.png",
                          folder_ / "art" / "hints" / (std::string(picture) + ".png"));
        }
        // The plan has a single step in hint 0, and its four calls are the whole effect of a hint.
        // The sparkle's positions are paths relative to the sparkle itself, so its route is chalk
        // and then board.
        writeBytes(folder_ / "rooms" / "4.xml", R"(<object name="4">
  <HintWithAssets stepsHint="0">
    <steps><item>
      <call on="finger" do="PointerAnim.SetStartTransform" with="chalk"/>
      <call on="finger" do="PointerAnim.SetDestinationTransform" with="board"/>
      <call on="sparkle" do="setActive" with="true"/>
      <call on="canvas/speechBubble" do="OnEnableCloud.CallFadeIn" with="0.5"/>
    </item></steps>
  </HintWithAssets>
  <object name="chalk" at="-2 -1 8"/>
  <object name="board" at="2 1 8"/>
  <use prefab="hint_finger"/>
  <use prefab="hint_sparkle" deley="0.2" startAfter="0" positions="../chalk;../board"/>
  <object name="canvas">
    <RectTransform/>
    <Canvas mode="overlay"/>
    <use prefab="speech_bubble"/>
    <use prefab="idle_pointer"/>
  </object>
</object>
)");
        EngineSetup setup;
        setup.assets = folder_.path();
        makeEngine(setup);
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    }

private:
    TempFolder folder_;
};

TEST_F(HintPrefabs, AStepShowsTheFingerAndTheSparkleFromThePrefabs) {
    Object& room = engine().instantiate(engine().library().load("rooms/4")->root());
    ticks(1);
    Object& finger = *room.findChild("finger");
    Object& sparkle = *room.findChild("sparkle");
    EXPECT_FALSE(finger.activeSelf());
    EXPECT_FALSE(sparkle.activeSelf());
    room.get<HintWithAssets>()->PlayHint();
    ticks(2);
    EXPECT_TRUE(finger.activeSelf());
    EXPECT_EQ(finger.get<PointerAnim>()->destinationPositionTransform.get(), room.findChild("board"));
    EXPECT_EQ(finger.child(0).get<Sprite>()->spriteName(), "finger");
    EXPECT_TRUE(sparkle.activeSelf());
    EXPECT_TRUE(math::nearlyEqual(sparkle.transform().position(), room.findChild("chalk")->transform().position()));
    auto& bubble = *room.findPath("canvas/speechBubble")->get<OnEnableCloud>();
    EXPECT_TRUE(bubble.object().activeSelf());
    // At 60 ticks a second the sparkle's two stops of 0.2 s take 24 ticks and the bubble's delay
    // of 0.5 s takes 30. Both are over by now, counting the two ticks already run.
    ticks(30);
    EXPECT_FALSE(sparkle.activeSelf()) << "the route ends and hides the sparkle";
    EXPECT_NEAR(bubble.background->color.a, 0.7F, 1e-4F);
    EXPECT_NEAR(bubble.txt.at(0)->color.a, 1.0F, 1e-4F);
    EXPECT_TRUE(bubble.canEnd);
}

TEST_F(HintPrefabs, TheIdlePointerComesUpWithItsArrowAndRing) {
    Object& room = engine().instantiate(engine().library().load("rooms/4")->root());
    ticks(1);
    auto& idle = *room.findPath("canvas/idlePointer")->get<ArrowToHelp>();
    idle.StartCountingTimeForHelp(true, 1);
    // That is 24 seconds at 60 ticks each, with 20 ticks more so that the check does not fall on
    // the very frame of the change.
    ticks(24 * 60 + 20);
    EXPECT_TRUE(idle.pointer->activeSelf());
    EXPECT_TRUE(idle.arrow->activeSelf());
    EXPECT_TRUE(idle.arrow->findChild("ring")->activeSelf());
}

}  // namespace
}  // namespace lk::testing
