#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/color.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

template <typename T>
class Schema;
class Sprite;
class MiniGameContrloller;
class PolygonCollider2D;

namespace painting {

/// The plan step that picking a palette colour marks done; -1 for a palette index that has none (above 5).
int pickStepOf(int paletteIndex);
/// Whether two paints are the same, channel by channel: the squared differences sum to less than 1e-10.
bool sameColour(const Color& a, const Color& b);

}  // namespace painting

/// The brush of a painting by numbers: a palette tap loads a colour, a field tap paints the field with it, and the
/// picture with every field right solves the room. Its level is found on its parent, so the brush stands directly
/// under the level's root.
class Cetkica final : public Component {
public:
    std::vector<Color> bojeVrhova;            ///< The paint colour of each palette index.
    std::vector<Picture> vrhovi;              ///< The brush tip's picture for each palette index.
    Ref<Sprite> vrh;                          ///< The brush tip, showing the loaded paint.
    std::vector<Ref<Sprite>> poljaZaBojenje;  ///< The fields to paint.
    std::vector<Color> ispravneBojeZaPolja;   ///< Each field's right colour.
    std::vector<int> stepIDzaPolja;           ///< The plan step of painting field k right.
    /// The plan step of picking field k's colour; expected to be that colour's fixed pick step.
    std::vector<int> stepZaOdabirBoja;
    glm::vec3 originalPos{0.0F};       ///< World position of the brush when it is brought out.
    Ref<MiniGameContrloller> bojanka;  ///< The painting's close-up.
    Ref<Object> Leptir;                ///< The picture; its polygon colliders go off when it is done.
    Event onChangeColor;               ///< Every palette tap, also after the picture is done.
    Event onFieldFilled;               ///< Every field tap that reaches the picture.
    Event onFinished;                  ///< The picture is done.

    int selektovanaBoja = -1;                 ///< The palette index in the brush; -1 for none.
    glm::vec3 hidePos{0.0F};                  ///< World position of the brush at rest, taken when it starts.
    bool show = false;                        ///< Moving to `originalPos`.
    bool hide = false;                        ///< Moving back to `hidePos`.
    bool cetkicaSelected = false;             ///< Palette taps are taken; set at start and never cleared.
    bool fillEnabled = false;                 ///< A field was painted less than 0.1 s ago; no fill until it clears.
    bool finished = false;                    ///< Every field is right.
    glm::vec3 oldPosition{0.0F};              ///< The finger's world point at the last press or drag step.
    std::vector<Ref<PolygonCollider2D>> col;  ///< The picture's colliders, once switched off.

    static void describe(Schema<Cetkica>& schema);

    void ClickOnPalleteColor(int id);
    void ClickOnField(Ref<Object> field);
    void Pressed();
    void Draging();
    void Show();
    void Hide();
    /// Loads palette colour `id`: marks its pick step and unmarks the picks of fields left waiting for another paint.
    void SelectColor(int id);
    /// Paints one field with the loaded colour, unless none is loaded or a fill has just happened.
    void FillColorSprite(Ref<Sprite> field);
    /// Marks the fields' paint steps and finishes the picture once every field is right.
    void CheckCorrection();
    void delaySound();
    /// Lets the next fill through after 0.1 s.
    Routine DisableFillFor();

protected:
    void whenStarted() override;
    void everyFrame() override;
};

/// A marker that hint content may carry; nothing reads it.
class ColorHintChecker final : public Component {
public:
    static void describe(Schema<ColorHintChecker>& schema);
};

}  // namespace lk
