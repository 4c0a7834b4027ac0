#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/color.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;

namespace vials {

/// The tints of the paints and of the made vials. The orange vial is tinted cyan, as the rooms were drawn for it.
inline constexpr Color kBlue{0.0F, 0.0F, 1.0F, 1.0F};
inline constexpr Color kRed{1.0F, 0.0F, 0.0F, 1.0F};
inline constexpr Color kYellow{1.0F, 0.92156863F, 0.015686275F, 1.0F};
inline constexpr Color kGreen{0.0F, 1.0F, 0.0F, 1.0F};
inline constexpr Color kMagenta{1.0F, 0.0F, 1.0F, 1.0F};
inline constexpr Color kCyan{0.0F, 1.0F, 1.0F, 1.0F};

/// The ids of the made vials in `ClickedColor::colors`: green 1, orange 2, purple 3.
inline constexpr int kGreenId = 1;
inline constexpr int kOrangeId = 2;
inline constexpr int kPurpleId = 3;

/// Whether the first three vials were made in the order that finishes the room: green, orange, purple.
bool madeInOrder(const std::vector<int>& colors);

/// Prefix of a vial locked in its slot: "Green" becomes "ColorLockedGreen".
inline constexpr std::string_view kLockedPrefix = "ColorLocked";
inline constexpr std::string_view kLocked = "locked";

}  // namespace vials

/// The vial room with a bucket: one component on the manager, on every pot and on the vial template, each instance
/// running the same rule. Two different primaries added to the empty vial, by tapping pots or dragging them onto
/// it, make a vial of their mix; a made vial goes into the slot of its name or into the bucket. Three locked vials
/// finish the room through the parent's level.
class Lvl1ArtRoom final : public Component {
public:
    Ref<Object> prifab;     ///< The vial template copied for a mix; it carries this component too.
    Ref<Object> parent;     ///< Where the made vials are created.
    Ref<Object> emptyVial;  ///< The empty vial, tinted by the pot tapped last.
    Ref<Object> backet;     ///< The bucket, matched by name.
    Ref<Object> colorBlue;  ///< The blue pot, matched by name.
    Ref<Object> colorYellow;
    Ref<Object> colorRed;
    std::string pieceStatus;           ///< "locked" once the vial sits in its slot.
    glm::vec3 positionStarting{0.0F};  ///< Where it was when the finger went down.

    static inline ClassWide<bool> blue{false};  ///< That primary is in the empty vial.
    static inline ClassWide<bool> yellow{false};
    static inline ClassWide<bool> red{false};
    static inline ClassWide<bool> green{false};  ///< A vial of that mix exists, made and not thrown away.
    static inline ClassWide<bool> orange{false};
    static inline ClassWide<bool> purple{false};
    static inline ClassWide<int> counter{0};        ///< Primaries added by tapping.
    static inline ClassWide<bool> activator{true};  ///< The empty vial is shown.

    static void describe(Schema<Lvl1ArtRoom>& schema);

    /// A tap on a pot: adds its primary, at most two taps in a row.
    void ClickedColor();
    /// Makes the vial of the first mix whose two primaries are in and which does not exist yet.
    void ColorCheck();
    void ColorDrag();
    void ColorPresed();
    /// Back where it was; a release over itself counts as a tap. Bound on the pots only.
    void ColorRealised();
    /// The object under the finger, up to 30 units away, or none.
    Ref<Object> RelesedObject();

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;

private:
    void makeVial(const char* name, const Color& tint);
};

/// The ordered vial room's mixer and finish check: every two primaries set make a vial, and the first three made
/// finish the room only in the order green, orange, purple.
class ClickedColor final : public Component {
public:
    Ref<Object> prifab;  ///< The vial template.
    Ref<Object> parent;  ///< Where the made vials are created.
    Ref<Object> vial;    ///< The empty vial, hidden while a made vial waits for its slot.
    /// The same empty vial, for the made vials to show again.
    static inline ClassWide<Ref<Object>> vial2;
    int counter = 0;          ///< Vials made.
    std::vector<int> colors;  ///< The ids of the vials in the order made.

    static void describe(Schema<ClickedColor>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void make(const char* name, const Color& tint, int id);
};

/// A paint pot of the ordered vial room, named "ColorBlue", "ColorRed" or "ColorYellow": a tap or a drag onto the
/// empty vial ("Empty") adds its primary.
class MoveColors final : public Component {
public:
    float posZ = 0.0F;  ///< Screen depth of the dragged pot.
    static inline ClassWide<bool> blue{false};
    static inline ClassWide<bool> red{false};
    static inline ClassWide<bool> yellow{false};
    glm::vec3 positionStarting{0.0F};

    static void describe(Schema<MoveColors>& schema);

    /// Sets the flag of the pot's own colour.
    void Clicked();

protected:
    void whenStarted() override;
    void whenPointerDown() override;
    void whenPointerDrag() override;
    void whenPointerUp() override;
    void whenTriggerEntered(Collider& other) override;
};

/// A made vial of the ordered vial room: dragged until its 2D collider meets the slot of its own name, where it
/// locks and the empty vial shows again.
class VialMove final : public Component {
public:
    float posZ = 0.0F;        ///< Screen depth of the dragged vial.
    std::string pieceStatus;  ///< "locked" once placed.

    static void describe(Schema<VialMove>& schema);

protected:
    void whenPointerDrag() override;
    void whenTriggerEntered2D(Collider2D& other) override;
};

}  // namespace lk
