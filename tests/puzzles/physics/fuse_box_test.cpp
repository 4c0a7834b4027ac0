// The fuse box: selecting the tester and a fuse by taps, the tester's drag and its springing back, the fuse that
// finishes the room, items dropped on the close-up, and the box's taps with an item in hand.

#include "puzzles/physics/fuse_box/fuse_box.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests load the fuse box room and call the handlers of its Glinerica pieces, which share one
// static selection, clicked. Click on a piece selects it and moves the bobbing over from the
// previous one, and the slot and the target then act according to that selection. Items held from
// the bar are a second, separate selection in AssetBar::selected, used by the close-up area and by
// FuseBox. GlinericaCheck depends on neither and looks at the contact recorded in its trigger
// relay.
class FuseBoxRoom : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/fuse_box")->root());
        ticks(1);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Glinerica& piece(const std::string& path) { return *at(path).get<Glinerica>(); }
    bool playing(const std::string& path) { return at(path).get<Animator>()->getBool("play"); }
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    Object* room_ = nullptr;
};

TEST_F(FuseBoxRoom, OnlyTheFuseFinishesAtTheSlotAndTheTesterOnlyAtItsTarget) {
    // The slot lies three levels below the box, and finishing works up through those parents to
    // the box, so the nesting in the room has to be kept.
    const std::string slot = "closeUp/box/rail/row/slot";
    piece("Glinerica").Click();
    EXPECT_TRUE(playing("Glinerica"));
    piece(slot).OnOsiguracClick();
    EXPECT_FALSE(Level::doorOpened.get()) << "the tester does nothing at the fuse's slot";
    EXPECT_TRUE(at(slot).get<BoxCollider>()->enabled());

    // This works without a new Click because the failed try at the slot left the tester selected.
    piece("target").OnRightClick();
    EXPECT_FALSE(at("target").activeSelf());
    EXPECT_TRUE(at("lampLit").activeSelf());
    EXPECT_FALSE(at("lampDark").activeSelf());

    piece("Osigurac").Click();
    EXPECT_FALSE(playing("Glinerica")) << "the previous piece stops bobbing";
    EXPECT_TRUE(playing("Osigurac"));
    piece(slot).OnOsiguracClick();
    EXPECT_TRUE(Level::doorOpened.get());
    EXPECT_FALSE(at(slot).get<BoxCollider>()->enabled());
    EXPECT_FALSE(at(slot).get<Sprite>()->enabled());
    EXPECT_TRUE(at("newFuse").activeSelf());
    EXPECT_FALSE(at("oldFuse").activeSelf());
    // Removing a component takes effect at the end of the frame, so the box's collider is looked
    // for one tick later.
    ticks(1);
    EXPECT_EQ(at("closeUp/box").get<BoxCollider>(), nullptr) << "the box three levels up takes no more taps";
    // The closing has two stages about a second apart: first Front is cleared while the box is
    // still shown, then the box itself is hidden.
    wait(1.05F);
    EXPECT_FALSE(at("closeUp").get<Animator>()->getBool("Front"));
    EXPECT_TRUE(at("closeUp/box").activeSelf());
    wait(1.0F);
    EXPECT_FALSE(at("closeUp/box").activeSelf());
}

TEST_F(FuseBoxRoom, TheTargetTappedWithTheFuseSelectedClearsTheSelection) {
    piece("Osigurac").Click();
    // The wrong piece leaves the target in place but costs the player the selection, unlike the
    // tester at the slot, which stays selected.
    piece("target").OnRightClick();
    EXPECT_TRUE(at("target").activeSelf());
    EXPECT_FALSE(playing("Osigurac"));
    EXPECT_EQ(Glinerica::clicked.get().get(), nullptr);
}

TEST_F(FuseBoxRoom, AReleasedTesterReturnsWhereItsDragBeganAndTakesContactsAtItsTipMeanwhile) {
    Object& tester = at("Glinerica");
    // While dragged, the tester's collider shrinks to a 0.3 square off its centre, at the tip, and
    // its own sprite replaces the one of its rest child.
    piece("Glinerica").Press();
    auto* box = tester.get<BoxCollider>();
    EXPECT_EQ(box->size, glm::vec3(0.3F, 0.3F, 1.0F));
    EXPECT_EQ(box->center, glm::vec3(1.39F, -1.13F, 0.0F));
    EXPECT_TRUE(tester.get<Sprite>()->enabled());
    EXPECT_FALSE(at("Glinerica/rest").get<Sprite>()->enabled());
    // Moved directly instead of by pointer; Release has to bring it back from wherever it is.
    tester.transform().setPosition(glm::vec3(1.0F, 1.5F, 7.0F));
    piece("Glinerica").Release();
    EXPECT_EQ(tester.transform().position(), glm::vec3(-2.0F, 0.0F, 7.0F));
    // The full-size collider must come back as well, or the resting tester could be picked up by
    // its tip alone.
    EXPECT_EQ(box->size, glm::vec3(1.2F, 4.3F, 0.4F));
    EXPECT_FALSE(tester.get<Sprite>()->enabled());
    EXPECT_TRUE(at("Glinerica/rest").get<Sprite>()->enabled());
}

TEST_F(FuseBoxRoom, AnItemDroppedOnTheCloseUpShowsForAMomentAndEndsBackInTheBar) {
    AssetBar::selected = Ref<Object>(at("canvas/bar/testerSlot/GlinericaAsset"));
    piece("area").CheckClick();
    EXPECT_TRUE(at("testerPicture").activeSelf());
    // The hand is empty after two frames, while the picture lasts longer: it is gone by the 20th
    // frame, about a third of a second.
    ticks(2);
    EXPECT_EQ(AssetBar::selected.get().get(), nullptr);
    wait(0.3F);
    EXPECT_FALSE(at("testerPicture").activeSelf());
    EXPECT_FALSE(at("testerPicture/glow").activeSelf());
    EXPECT_EQ(at("canvas/bar/testerSlot/highlight").get<Image>()->color.a, 0.0F);

    AssetBar::selected = nullptr;
    piece("area").CheckClick();
    EXPECT_FALSE(at("testerPicture").activeSelf() || at("fusePicture").activeSelf()) << "empty hands show nothing";
}

TEST_F(FuseBoxRoom, TapsOnTheBoxCountAsTheTestersTouchOrTheFusesDrop) {
    auto& box = *at("closeUp/box").get<FuseBox>();
    // With empty hands neither check reacts, so the log has to stay empty.
    box.CheckPokvaren();
    box.CheckOsigurac();
    EXPECT_THAT(said(), IsEmpty());
    AssetBar::selected = Ref<Object>(at("canvas/bar/testerSlot/GlinericaAsset"));
    // Both checks are called with the tester in hand, and a single entry must result: the fuse's
    // check ignores the tester.
    box.CheckPokvaren();
    box.CheckOsigurac();
    EXPECT_THAT(said(), ElementsAre("touched"));
    AssetBar::selected = Ref<Object>(at("canvas/bar/fuseSlot/OsiguracAsset"));
    box.CheckOsigurac();
    EXPECT_THAT(said(), ElementsAre("fuse in"));

    auto& contact = *at("closeUp/box/contact").get<GlinericaCheck>();
    contact.Check();
    EXPECT_THAT(said(), IsEmpty()) << "no tip recorded";
    // The tip's contact is written by hand here, so no physics step is needed. Clear has to forget
    // it, after which Check is silent again.
    at("closeUp/box/contact").get<TriggerEventTwo>()->otherObj = Ref<Object>(at("Glinerica"));
    contact.Check();
    EXPECT_THAT(said(), ElementsAre("touched"));
    contact.Clear();
    contact.Check();
    EXPECT_THAT(said(), IsEmpty());
    contact.PlayGlinericaCheck();
    EXPECT_TRUE(sounding(SOUND_IDS::PHASOMETER));

    box.TurnFadeOn();
    ticks(1);
    EXPECT_EQ(at("closeUp/box/empty").get<Sprite>()->color.b, 0.6F);
    box.DelayBoxCollider();
    wait(1.05F);
    EXPECT_EQ(at("closeUp/box").get<BoxCollider>(), nullptr);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
}

}  // namespace
}  // namespace lk::testing
