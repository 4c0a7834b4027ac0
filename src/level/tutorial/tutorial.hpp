#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "foundation/texts/written_texts.hpp"

namespace lk {

template <typename T>
class Schema;
class Camera;
class Image;
class Label;
class DevojcicaLevel;

/// The guide's variant (0 or 1) for the host's choice of `girlType` and the language: "red" 0, "black" 1, and
/// otherwise 1 for Korean, Japanese and Chinese, 0 for every other language.
int guideVariant(const std::string& girlType, const std::string& language);

/// A level's guide dialogs: pages that the player turns by tapping the background, each shown by its event. Other
/// rooms use the same canvas for their own guide dialogs.
class Tutorial final : public Component, public WritesTexts {
public:
    static constexpr int kTexts = 14;
    static inline ClassWide<Ref<Tutorial>> instance;  ///< The tutorial of the current level.
    Event onAllFinishedDialogs;
    std::vector<Event> dialogs;  ///< One event per page, in order; each shows its page.
    int index = 0;               ///< The page shown.
    bool canClick = false;       ///< A tap may turn the page.
    bool gym = false;            ///< The level's content drives the pages; none starts by itself.
    /// Where the texts "dialog1" to "dialog14" are shown; each optional.
    Ref<Label> txt1, txt2, txt3, txt4, txt5, txt6, txt7, txt8, txt9, txt10, txt11, txt12, txt13, txt14;
    Ref<Label> tapToContinueText;
    /// The background was tapped and the tap has not turned a page yet.
    static inline ClassWide<bool> clickOnBackground;

    /// Text `n` (1 to 14) of the guide dialogs, and the tap prompt, in the language in use.
    static std::string dialog(int n);
    static std::string tapToContinue();

    static void describe(Schema<Tutorial>& schema);

    void DisableListenerOnAllFinishedDialogs(int index);
    /// Ends the dialogs: fires `onAllFinishedDialogs` and hides the tutorial.
    void OnDisableHint();
    void Delay();

    /// Each page's field with its dialog, and the tap prompt.
    std::vector<WrittenText> writtenTexts() override;

private:
    void whenStarted() override;
    void whenEnabled() override;
    void everyFrame() override;
    void whenDisabled() override;
    void applyTexts();
    /// The text fields in order, `txt1` first.
    std::array<Ref<Label>*, kTexts> texts();
    void showLevelUiPrompt();
};

/// Makes a tutorial level that the player solved before playable without its lessons.
class TutorialAfterFinished final : public Component {
public:
    static void describe(Schema<TutorialAfterFinished>& schema);

private:
    void whenStarted() override;
};

/// Shows how zooming works: the camera glides to an object and back, then the lesson's steps are done.
class ZoomTutorial final : public Component {
public:
    static constexpr float kStep = 0.135F;  ///< World units the camera moves per physics step.
    Ref<Camera> camera;                     ///< The main camera, taken at start.
    Ref<Object> kljuc;                      ///< What the camera zooms in on.
    Ref<Object> pointerZoom;                ///< The two-finger gesture picture; hidden at the end.
    float speed = 0.0F;                     ///< Not read: the glide moves `kStep` per physics step.

    static void describe(Schema<ZoomTutorial>& schema);

private:
    void whenStarted() override;
    Routine demonstrate();
};

/// Level 3's lesson of the help and use-hint buttons, under the object tagged "levelUI".
class TutorialLvl4Helper final : public Component {
public:
    static inline ClassWide<bool> disabled;  ///< The Back key is held off while set.

    static void describe(Schema<TutorialLvl4Helper>& schema);

    void SetPointerOnHelpBtn();
    void SetPointOnUseHintBtn();
    void Delay();

private:
    void whenStarted() override;
    void everyFrame() override;
};

/// Sets a tutorial canvas up in front of the main camera.
class TutorialUIHelper final : public Component {
public:
    float planeDistance = 8.0F;
    bool snake = false;  ///< Keeps the camera it has (the snake game's canvases).

    static void describe(Schema<TutorialUIHelper>& schema);

    void TurnOn() {}
    void TurnOff() {}
    void TurnAnimOn() {}
    void TurnAnimOff() {}

private:
    void whenStarted() override;
};

/// Shows the coins that the end of the tutorial grants.
class TutorialCompleteHelper final : public Component {
public:
    Ref<Label> coinText;

    static void describe(Schema<TutorialCompleteHelper>& schema);

private:
    void whenEnabled() override;
};

/// The guide character of the game's interface, drawn in two variants chosen by the host or by the language.
class DevojcicaController final : public Component {
public:
    static inline ClassWide<Ref<DevojcicaController>> instance;
    std::vector<Picture> explaining, oops, pointing, worried, complete, rate, youWin, specialOffer;
    std::vector<Ref<Image>> explainingObj, oopsObj, pointingObj, worriedObj, completeObj, rateObj, youWinObj,
        specialOfferObj;
    static inline ClassWide<int> azija;                         ///< The variant in use, 0 or 1.
    static inline ClassWide<Ref<DevojcicaLevel>> currentLevel;  ///< The current level's guide images, if any.
    /// The variant the host asks for: "red", "black", or anything else for the language's.
    static inline ClassWide<std::string> girl_type{std::string("default")};

    static void describe(Schema<DevojcicaController>& schema);

    /// The language is about to change to `noviJezik`: the guide follows when her variant changes.
    void PromeniJezik(std::string noviJezik);
    void PodesiDevojcicu();
    void SetujZaInterface();

private:
    void whenCreated() override;
    void whenStarted() override;
};

/// The guide's images inside a level template; the variant comes from the interface's guide.
class DevojcicaLevel final : public Component {
public:
    std::vector<Ref<Image>> explainingObj, oopsObj, pointingObj, worriedObj, completeObj, rateObj, youWinObj;

    static void describe(Schema<DevojcicaLevel>& schema);

    void PodesiDevojcicu();

private:
    void whenStarted() override;
};

}  // namespace lk
