/*
 * Checks the strike line drawn over an old price, and the object an offer sets aside for later.
 * strikeScale is tried alone with character counts. The Widgets fixture then loads the "widgets"
 * scene, changes labels and objects found under "offer", and reads the result back.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/widgets/small_components.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

TEST(StrikeScale, GrowsByNineHundredthsACharacterOfThePrice) {
    struct Case {
        std::size_t price, word;
        float x;
    };
    // The cases fit x = 0.09 * (price - word) - 0.33, so 10 and 4 give 0.54 - 0.33 = 0.21. Nothing
    // is clamped: a short price gives a negative x.
    for (const Case& c : {Case{10, 4, 0.21F}, Case{5, 0, 0.12F}, Case{4, 4, -0.33F}, Case{0, 4, -0.69F}}) {
        const glm::vec3 s = strikeScale(c.price, c.word);
        EXPECT_NEAR(s.x, c.x, 1e-5F) << c.price << " " << c.word;
        EXPECT_EQ(s.y, 1.0F);
        EXPECT_EQ(s.z, 1.0F);
    }
}

class Widgets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineSetup setup;
        setup.scenes = {"widgets"};
        makeEngine(std::move(setup));
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        // Stored before the scene loads, so its components start with the language already set.
        PlayerPrefs::SetString("language", "english");
        engine().loadScene(0);
        ticks(2);
    }
    Object& at(const char* path) { return *engine().find("offer")->findPath(path); }
};

TEST_F(Widgets, TheStrikeLineFollowsThePriceEveryFrame) {
    EXPECT_NEAR(at("line").transform().localScale().x, 0.21F, 1e-5F) << "ten characters, \"Only\" taken off";
    // Twelve characters, as the euro sign counts once although it takes three bytes in UTF-8: 0.09
    // * (12 - 4) - 0.33 = 0.39.
    at("oldPrice").get<Label>()->setText("Only €129.99");
    ticks(1);
    EXPECT_NEAR(at("line").transform().localScale().x, 0.39F, 1e-5F) << "characters, not bytes";
}

TEST_F(Widgets, TheLastOpenedObjectComesBackOnlyOnceSetAside) {
    LastOpenedHelper& helper = *at("dialog").get<LastOpenedHelper>();
    helper.OpenLastObj();
    EXPECT_TRUE(at("shop").activeSelf());
    helper.SetForLater(Ref<Object>(at("shop")));
    EXPECT_FALSE(at("shop").activeSelf());
    helper.OpenLastObj();
    EXPECT_TRUE(at("shop").activeSelf());
}

}  // namespace
}  // namespace lk::testing
