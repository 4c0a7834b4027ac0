#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "foundation/texts/written_texts.hpp"

namespace lk {

class BackgroundController;
class Canvas;
class Label;

/// Idle-time rule of the pointer to the hint button: how long the player may stay idle before it shows.
struct IdleTimes {
    float startArrowAfter = 0.0F;  ///< Seconds of idle time before the first showing.
    float arrowEvery = 0.0F;       ///< Seconds of idle time before each later showing.

    /// 20 s plus 3 s for each step of difficulty, and twice that between later showings.
    static IdleTimes forDifficulty(int tezinaNivoa);
};

/// Watches how long the player has been idle in a room, then points at the hint button; the first time ever it
/// also shows an explanatory arrow. A touch hides it and starts the count again, with a longer wait.
class ArrowToHelp final : public Component {
public:
    float startArrowAfter = 20.0F;  ///< Seconds of idle time before the pointer comes up.
    float arrowEvery = 40.0F;       ///< Seconds of idle time between later showings.
    Ref<Object> arrow;              ///< The explanatory arrow; its third child is switched on at each showing.
    Ref<Object> pointer;            ///< The pointer to the hint button.
    static inline ClassWide<Ref<ArrowToHelp>> instance;  ///< The level screen's idle pointer.
    /// Seconds of idle time counted in this room. Warning: the plans take 10 s off it when a hint starts, and the
    /// room background sets it to 15 s when a close-up closes.
    float timePass = 0.0F;
    bool startTimer = false;  ///< The idle time is being counted.
    /// The next showing may also show the explanatory arrow; cleared only at a skip-offer room.
    static inline ClassWide<bool> upaliTekst{true};

    static void describe(Schema<ArrowToHelp>& schema);

    /// The level clock started: counting starts from 0 with the room's difficulty. A difficulty of 0 keeps the
    /// previous room's settings.
    void StartCountingTimeForHelp(bool b, int tezinaNivoa);
    /// The level clock goes on after a pause: 5 s of idle time are forgiven.
    void ContinueCounting(bool b, int tezinaNivoa);
    void RestartTimeForHelp();
    /// Shows the pointer when the room still allows it, or tries again in 2 s.
    void Delay();

protected:
    void whenCreated() override;
    void whenEnabled() override;
    void everyFrame() override;

private:
    bool listenClick = false;  ///< A shown pointer waits for the next touch.
    int arrowPref = 0;         ///< The stored "arrow" flag as last read.

    void hide();
};

/// The tutorial's pointer on the help button: it follows its target from the room into the screen layer and
/// shrinks to its final size.
class HintBtnHelper final : public Component {
public:
    float speed = 0.0F;  ///< Scale units per frame.
    Ref<Object> target;  ///< The room object followed.
    Ref<Canvas> canvas;  ///< The screen layer the pointer lives in.
    glm::vec3 startScale{1.0F};
    float minValue = 0.0F;  ///< The final x and y scale.

    static void describe(Schema<HintBtnHelper>& schema);

    void PointTo();
    /// A world point seen by the main camera, as a world point on the screen layer.
    static glm::vec3 worldToUISpace(Ref<Canvas> parentCanvas, const glm::vec3& worldPos);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    bool scaleDown = false;  ///< Shrinking.
};

/// Fills up to eight instruction texts from texts that the language service keeps.
class TextHints final : public Component, public WritesTexts {
public:
    static constexpr int kTexts = 8;
    /// Text i + 1 goes to entry i; entries may be none. Texts 4 to 6 have no tag and stay empty.
    std::vector<Ref<Label>> txts;

    static void describe(Schema<TextHints>& schema);

    /// Text `number` (1 to 8) in the current language.
    static std::string text(int number);

    std::vector<WrittenText> writtenTexts() override;

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void fill();
};

/// Shows an instruction text for a gesture on the label of its object.
class ChangeText final : public Component, public WritesTexts {
public:
    enum class TextType { ZOOM, SHAKE, SHAKE_MOVE, TILT };
    TextType textType = TextType::ZOOM;

    static void describe(Schema<ChangeText>& schema);

    void PromeniText();
    /// The gesture's text in the current language.
    static std::string textFor(TextType type);

    std::vector<WrittenText> writtenTexts() override;

protected:
    void everyFrame() override;
};

template <>
struct EnumNames<ChangeText::TextType> {
    static constexpr std::array<std::string_view, 4> names{"ZOOM", "SHAKE", "SHAKE_MOVE", "TILT"};
};

/// A small sequencer of up to five scripted hints that a room can use in place of the step plan.
class HintTest final : public Component {
public:
    static constexpr int kHints = 5;
    Ref<BackgroundController> bc;  ///< The room background whose open close-up the hints start from.
    Ref<Object> openObject;        ///< The close-up the hints start from.
    std::vector<bool> HintsBool;   ///< Hint i is done.
    std::vector<Event> Hints;      ///< The start of hint i.
    std::vector<Event> Steps;      ///< The steps of hint 0; `Steps2` to `Steps5` those of hints 1 to 4.
    std::vector<Event> Steps2;
    std::vector<Event> Steps3;
    std::vector<Event> Steps4;
    std::vector<Event> Steps5;
    bool playingHint = false;

    static void describe(Schema<HintTest>& schema);

    void HintDone(int index);
    void CheckHintToPlay();
    void PlaySteps();
    void NextStep();
    void StopHint();

protected:
    void whenStarted() override;

private:
    int countNumber = 0;  ///< The hint being played.
    int stepCount = 0;    ///< Its step.

    std::vector<Event>* stepsOf(int hint);
    void playStep();
};

}  // namespace lk
