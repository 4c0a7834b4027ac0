#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class AssetBar;
class BoxCollider;
class HintWithAssets;
class OnTriggerEnterEvent;
class PointerAnim;
class Random;
class ZoomAnimation;
template <typename T>
class Schema;

namespace tubes {

/// What a tube can hold. The empty text is an empty tube.
inline constexpr std::string_view kEmpty;
inline constexpr std::string_view kRed = "red";
inline constexpr std::string_view kYellow = "yellow";
inline constexpr std::string_view kBlue = "blue";
inline constexpr std::string_view kOrange = "orange";
inline constexpr std::string_view kGreen = "green";
inline constexpr std::string_view kPurple = "purple";
/// What a tap on a tube passes on when its entry holds none of the seven contents.
inline constexpr std::string_view kSyringeContent = "spric";

/// The items from the bar that act on a tube, by name, and their bar slots.
inline constexpr std::string_view kYellowBottle = "16.1.AB-flasa-zuta";
inline constexpr std::string_view kRedBottle = "16.1.AB-flasa-crvena";
inline constexpr std::string_view kBlueBottle = "16.1.AB-flasa-plava";
inline constexpr std::string_view kSyringe = "16.1.AB-Spric";
inline constexpr int kYellowSlot = 0;
inline constexpr int kRedSlot = 1;
inline constexpr int kBlueSlot = 2;
inline constexpr int kSyringeSlot = 3;

/// How many of the holder's stored rotations a turn draws from.
inline constexpr int kTurnChoices = 10;

/// The three bottles of paint.
enum class Bottle { Yellow, Red, Blue };

/// The bottle an item of the bar is, by its name.
std::optional<Bottle> bottleNamed(std::string_view itemName);
/// The bar slot of a bottle.
int slotOf(Bottle bottle);
/// Whether a text is one of the seven contents a tube can hold.
bool isContent(std::string_view content);
/// What a tube holds once the bottle is poured into it; none when the pour changes nothing.
std::optional<std::string> poured(Bottle bottle, std::string_view content);
/// Whether a tube's content can no longer become its target: it is neither the target, nor empty, nor a primary of
/// the target's mix.
bool isWrong(std::string_view content, std::string_view target);
/// The tube's child that shows it finished with this content; none for the empty tube.
std::optional<int> finishedChild(std::string_view content);
/// The syringe's colour layer (a child of the syringe's animation) for this content; none for any other text.
std::optional<int> syringeLayer(std::string_view content);
/// The rotation the holder turns to next. When it already stands at the first draw, it draws again until another
/// index comes up.
int drawTurn(Random& random, const std::function<bool(int)>& alreadyThere);

}  // namespace tubes

/// The test tubes of the centrifuge: each must end up holding its own target content, poured from the bottles of the
/// bar; a tube that can no longer reach its target is emptied with the syringe. A finished tube locks and the
/// holder turns; once every tube is right the bar is cleared, the red button turns green and the code shows. The
/// syringe's steps of the plan follow whether a wrong tube exists.
class EpruveteController final : public Component {
public:
    Color red;  ///< The liquid's tint for each content.
    Color green;
    Color blue;
    Color purple;
    Color orange;
    Color yellow;
    std::vector<std::string> currentColor;  ///< Each tube's content.
    std::vector<std::string> finalColors;   ///< Each tube's target.
    /// The tubes: children 0 to 5 their finished looks, child 6 the tinted liquid, a box collider and a helper.
    std::vector<Ref<Object>> epruvete;
    /// The rotations the holder can turn to; at least `tubes::kTurnChoices`.
    std::vector<Ref<Object>> positions;
    std::vector<Ref<Object>> spricPos;  ///< Where the syringe's animation stands for each tube.
    /// The syringe's animation, with colour layers on children 2 to 7 and the animator state "SpricAnim".
    Ref<Object> spricMain;
    Ref<Object> objToRotate;     ///< Turns along with the holder, one step ahead.
    Ref<Object> crvenoDugme;     ///< The red button, shown until solved.
    Ref<Object> zelenoDugme;     ///< The green button, shown once solved.
    Ref<Object> sifra;           ///< The code, shown once solved.
    Ref<AssetBar> ab;            ///< The inventory bar.
    Ref<ZoomAnimation> za;       ///< The close-up's fade, told of new sprites after each use.
    Ref<HintWithAssets> hwa;     ///< The level's step plan.
    Ref<BoxCollider> spric;      ///< The syringe's collider, gone once solved.
    Ref<Object> centrifuga;      ///< The centrifuge close-up, whose close and tap listeners the syringe switches.
    Ref<Object> PointerPokret;   ///< The hint pointer, hidden after each use of an item.
    bool tookSpric = false;      ///< The syringe was taken.
    bool spricHint = false;      ///< A syringe hint is running.
    bool spricHintDone = false;  ///< The syringe's part of the plan is closed for good.
    bool onceSpric = false;      ///< The syringe's use step was re-opened once.
    bool once = false;           ///< `ResetAllWrong` has run.
    bool rotate = false;         ///< The holder is turning.
    int random = 0;              ///< Index into `positions` of the rotation it turns to.
    bool finish = false;         ///< Every tube is right.
    bool stopAll_ = false;       ///< No more taking the bottle back in hand. Content knows it as "stopAll".
    int assetID = 0;             ///< Bar slot of the item used last.

    static void describe(Schema<EpruveteController>& schema);

    /// A tap on tube `index`, with whatever is in hand.
    void EpruvetaClick(int index);
    void ColorEpruveta(int index, std::string content);
    /// Re-opens or closes the syringe's steps by whether a wrong tube exists.
    void CheckIfWrong();
    void Check();
    void SetStepsDone();
    void SetSpricHintDone();
    void SetSpricHintTrue() { spricHint = true; }
    void TookSpric();
    /// Empties every wrong tube, only the first time; a hint calls it before showing the first pour.
    void ResetAllWrong();
    /// A drop of an item on a tube, told by the relay of the item in hand: taps the tube.
    void Release(Ref<OnTriggerEnterEvent> relay);
    /// Points the hint at the first wrong tube, or closes the syringe's part of the plan when none is left.
    void GetFirstWrong(Ref<PointerAnim> pa);
    /// Takes the item used last back in hand, unless the hand is full, the puzzle is solved or a hint plays.
    void DelaySelect();
    void Rotate();
    void ClearAll();

protected:
    void everyFrame() override;

private:
    void useSyringe(int index, const std::string& content);
    /// The tube's box collider, or null once it is gone.
    BoxCollider* colliderOf(int index) const;
    const Color& tintOf(std::string_view content) const;
    bool wrongAt(std::size_t index) const;
    void setStep(int step, bool done) const;
    void switchCentrifugeClose(int index, bool on) const;
    void switchCentrifugeTap(int index, bool on) const;
    void refreshFade() const;
    Routine Deactivate();
};

/// One tube's part in the plan: the two bottles that make its target and the step each of them solves.
class EpruvetaHelper final : public Component {
public:
    std::string hint1;  ///< The bar item that solves `step1`.
    std::string hint2;
    int step1 = 0;  ///< A step of the plan; 0 for none.
    int step2 = 0;

    static void describe(Schema<EpruvetaHelper>& schema);

    /// Marks the step of the item in hand, if it is one of the two and not yet done.
    void CheckHint();
    /// Re-opens both steps, after the tube was emptied.
    void Undo();
};

}  // namespace lk
