#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class AssetBar;
class BoxCollider;
class Object;
class OnTriggerEnterEvenLvl1;
class PointerAnim;
template <typename T>
class Schema;

namespace flower {

/// One missing shard of the window: the bar item that carries it, the shard's field in the empty-position helper,
/// the window picture's child that shows it, and the plan step that its arrival marks.
struct MissingShard {
    std::string_view item;
    int child;
    int step;
};

/// The shard carried by the bar item of that name, or none for any other item.
const MissingShard* missingShard(std::string_view itemName);

}  // namespace flower

/// One shard of the stained-glass flower. A tap chooses it (it shrinks a little), a tap on another shard swaps the
/// two, and a second tap on the chosen one turns it by 90 degrees. Every shard must end on `finalPosID` at angle 0.
/// A shard also stands for each empty position of the window, as its placeholder (`originalPosition`,
/// `originalID`); placeholders must lie outside the shards' parent, which the finish test reads.
///
/// The shards share one parent; the close-up with its `MiniGameContrloller` is found above it. Steps of the plan:
/// `posStep` + 2 and + 3 for the position, `angleStep` + 2 for the angle.
class FlowerVitrazPiece final : public Component {
public:
    static inline ClassWide<Ref<Object>> selected;  ///< The chosen shard, or none.

    Ref<BoxCollider> background;  ///< Destroyed at the finish.
    Ref<BoxCollider> helper;      ///< Destroyed at the finish.
    int currentPosID = 0;         ///< The position the shard occupies now.
    int finalPosID = 0;           ///< The shard's right position.
    bool goodPlace = false;       ///< On `finalPosID` at angle 0, as the last judgement found it.
    int posStep = 0;              ///< Base of the position steps (+2 and +3).
    int angleStep = 0;            ///< Base of the angle step (+2).
    bool scaleDown = false;       ///< Shrinking to `newScale`.
    bool scaleUp = false;         ///< Growing back to `normalScale`.
    bool rotate = false;          ///< Turning towards `currentAngle`.
    glm::vec3 newScale{0.85F, 0.85F, 0.85F};
    glm::vec3 normalScale{1.0F, 1.0F, 1.0F};
    float currentAngle = 0.0F;     ///< Degrees: the z angle that the turn in progress ends at, up to 360.
    Ref<Object> originalPosition;  ///< On a placeholder: where a shard put into its position goes.
    int originalID = 0;            ///< On a placeholder: the position id that shard takes.

    static void describe(Schema<FlowerVitrazPiece>& schema);

    /// The shard's tap: chooses, swaps or turns.
    void Click();
    /// Judges the shard and marks or unmarks its steps.
    void CheckPlace();
    /// Starts the finish once every shard under the parent is right.
    void CheckFinish();
    /// The close event: the chosen shard grows back and none stays chosen.
    void DeselectOnClose();
    void OpenDoor();
    /// Switches on the collider of each shard under the same parent that lies on position `index`.
    void TurnCollider(int index);

    /// The shard's z angle in degrees, 0..360.
    float angle() const;

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    BoxCollider* collider() const;
    /// Switches the collider on, or off while a hint shows this shard's choosing step.
    void colliderBackAfterMove();
    Routine Finish();
};

/// The window's empty positions: each child is one free position, with its tap and collider, and is hidden once a
/// shard fills it. A shard item used on the window moves its shard into the first free position.
class EmptyPosHelper final : public Component {
public:
    Ref<Object> deo4;  ///< The shards of the four missing pieces, each with its `FlowerVitrazPiece`.
    Ref<Object> deo7;
    Ref<Object> deo10;
    Ref<Object> deo15;
    Ref<PointerAnim> pa;  ///< The hint finger.
    int allPieces = 0;    ///< Shards put into the window so far.
    Ref<Object> vitraz;   ///< The window's opener, with its tap and its `MiniGameContrloller`.

    static void describe(Schema<EmptyPosHelper>& schema);

    /// A free position's tap with an item in hand: a shard item's shard goes to `fvp`'s place.
    void ClickEmptyPos(Ref<FlowerVitrazPiece> fvp);
    /// Taps the first free position.
    void CheckFirstFree();
    /// Taps the object that the relay holds, if any.
    void ReleaseOnEmptyPos(Ref<OnTriggerEnterEvenLvl1> otee);
    void ReleaseOnEmptyPosTwo();
    /// Hides `obj` while an item is in hand.
    void DisableObj(Ref<Object> obj);
    /// Sends the hint finger to the first free position and makes it tappable.
    void CheckFirstFreeHint();

private:
    Object* firstFree() const;
    Object* shardFor(std::string_view itemName) const;
};

/// The picture of the window to which the missing shards are added (children 0 to 3), with the hint markers and the
/// whole window that the finish shows in its place.
class VitrazPomesan final : public Component {
public:
    static inline ClassWide<Ref<VitrazPomesan>> instance;  ///< Set when created; the shards reach it.

    int pieces = 0;             ///< Shards added so far.
    Event onAllPieces;          ///< The fourth shard is in.
    Ref<Object> ceo;            ///< The whole window, shown at the finish.
    Ref<AssetBar> ab;           ///< The inventory bar.
    Ref<Object> background;     ///< Its box collider is destroyed at the finish.
    Ref<Object> pointerPokret;  ///< The hint marker of a move.
    Ref<Object> pointerKlik;    ///< The hint marker of a tap.

    static void describe(Schema<VitrazPomesan>& schema);

    /// Shows child `index`, counts it and marks its step.
    void AddPiece(int index);
    /// Counts the item in hand, shows its shard and takes it out of the bar.
    void AddPieceClick();

protected:
    void whenCreated() override;

private:
    void count();
};

/// The window's tap target in the room: with an item in hand it fills the first free position, otherwise it opens
/// the window, unless a hint shows something else.
class VitrazHelperObj final : public Component {
public:
    Ref<Object> vitraz;       ///< The window's opener, whose tap this one passes on.
    Ref<EmptyPosHelper> eph;  ///< The free positions.

    static void describe(Schema<VitrazHelperObj>& schema);

    void Click();

    static constexpr int kOpenStep = 5;  ///< The hint steps at which a tap opens the window.
    static constexpr int kReopenStep = 10;
};

}  // namespace lk
