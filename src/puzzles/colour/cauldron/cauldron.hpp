#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class SpineHelper;
template <typename T>
class Schema;

namespace cauldron {

/// Primary ids of the bottles and vessels: 1 blue, 2 yellow, 3 red, and -1 for none.
inline constexpr int kNoBottle = -1;
inline constexpr int kBlue = 1;
inline constexpr int kYellow = 2;
inline constexpr int kRed = 3;

/// Mix ids of the vessels: 1 green, 2 purple, 3 orange.
inline constexpr int kGreen = 1;
inline constexpr int kPurple = 2;
inline constexpr int kOrange = 3;

/// The mix id of two primary ids, in either order; 0 when they make no mix (the same primary, or not a primary).
int mixId(int first, int second);
/// The skin of the pouring animation for a primary id; every id but blue and yellow pours red.
std::string_view pourSkin(int primary);
/// Washes the vessel of a filled bottle (the one its `Boca` names) and clears that vessel's liquid, as the hint
/// visuals do with surplus bottles; nothing when the bottle names no vessel.
void washVesselOf(Object& filledBottle);
/// Names that mark the cauldron's pieces in content.
inline constexpr std::string_view kPrimaryBottle = "boca";
inline constexpr std::string_view kFilledTag = "pair";
/// Whether `name` is the name of a filled bottle: "pomesana1", "pomesana2" or "pomesana3".
bool isFilledBottle(std::string_view name);

/// The hint steps that a filled bottle's colour re-opens when its last bottle goes, named by the bottle's child 1
/// ("Zelena", "Ljubicasta", "Narandzasta"). Content's step plan numbers its steps to match.
struct ReopenedSteps {
    int first;
    int second;
};
ReopenedSteps stepsReopenedBy(std::string_view bottleColour);
/// The tag of the target that takes a filled bottle of that colour name.
std::string_view targetTagOf(std::string_view bottleColour);

}  // namespace cauldron

/// A bottle of the cauldron: one of the three primaries ("boca"), or a filled bottle of a mix ("pomesana1..3",
/// tagged "pair", its child 1 named after its colour). It is dragged into a vessel to pour, or tapped to be picked.
class Boca final : public Component {
public:
    int idBoce = cauldron::kNoBottle;  ///< The primary it pours: 1 blue, 2 yellow, 3 red.
    bool entered = false;              ///< It is inside a vessel's trigger.
    /// The vessel it is over; on a filled bottle, the vessel whose mix it shows, which every wash of it reaches.
    Ref<Object> bocaController;
    /// Where it stands when it starts, and goes back to: in its parent's space, since a close-up moves while it
    /// opens.
    glm::vec3 startPos{0.0F};
    glm::vec3 oldPosition{0.0F};  ///< The finger's world point at the last drag step.
    /// The bottle picked by a tap, or none.
    static inline ClassWide<Ref<Object>> selected;

    static void describe(Schema<Boca>& schema);

    void Pressed();
    void OnDraging();
    /// Pours into the vessel it is over, if any, and goes home in any case.
    void Relese();
    void ResetPosition();
    /// Picks the bottle, unless it has been moved half a unit or more from home.
    void Click();
    /// Re-opens the hint steps of `bottle`'s colour when no other bottle of it is left and its target is empty.
    void ProveriGasenjeZaStepNotDone(Ref<Object> bottle);
    void SetEntered(bool isEntered, Ref<Object> vessel);

protected:
    void whenStarted() override;
};

/// A small mixing vessel: a first primary colours it, a second different one mixes, and 1.5 s later the vessel gives
/// way to a filled bottle of the mix. A wash in the cauldron empties it again. Its child 0 carries a second sprite
/// and fader, its child 1 is the liquid (`prvaBojaObj`); its own object has a sprite, a fader and a box collider
/// whose trigger takes the bottles.
class BocaController final : public Component {
public:
    int idPrvaBoca = cauldron::kNoBottle;   ///< The first primary poured, -1 none.
    int idDrugaBoca = cauldron::kNoBottle;  ///< The second primary poured, -1 none.
    int idDobijeneBoce = 0;                 ///< The mix it made last: 1 green, 2 purple, 3 orange.
    Ref<Object> zelena;                     ///< Its filled bottle of green; hidden while the vessel is in play.
    Ref<Object> ljubicanstvena;             ///< Its filled bottle of purple.
    Ref<Object> narandzasta;                ///< Its filled bottle of orange.
    Picture plava;                          ///< The liquid of blue.
    Picture zuta;                           ///< The liquid of yellow.
    Picture crvena;                         ///< The liquid of red.
    Ref<Object> prvaBojaObj;                ///< The liquid, with a sprite and a fader; no picture is an empty vessel.
    Ref<SpineHelper> sh;                    ///< The pouring animation, which hides itself when it ends.
    Ref<SpineHelper> washingBottle;         ///< The washing animation, which hides itself when it ends.
    Ref<Object> kazan;                      ///< The cauldron, with the relays that a wash clears.
    Event onNextBoja;                       ///< Fired after every pour, a refused one too; listeners switch by index.
    glm::vec3 startPos{0.0F};               ///< Home in its parent's space, for dragging the vessel itself.
    glm::vec3 oldPosition{0.0F};            ///< The finger's world point at the last drag step.
    /// The vessel picked by a tap, or none.
    static inline ClassWide<Ref<Object>> selectedBocica;

    static void describe(Schema<BocaController>& schema);

    /// A tap on the vessel: pours the picked primary bottle.
    void Click();
    void ClickBocica();
    void ClearBocica();
    /// The wash: the vessel comes back empty, fading in after 2 s.
    void Reset();
    /// Washes every active vessel beside this one and every filled bottle's vessel, clearing their liquid.
    void ResetAllNotDone();
    /// Washes the vessel of the picked filled bottle.
    void ResetOnClick();
    /// Washes the vessel if it holds a liquid; bound to the release of the dragged vessel over the cauldron.
    void ResetOnRelease();
    /// Washes the vessel when it is the picked one.
    void ResetColor();
    /// Delivers the picked filled bottle to `target`, through the target's relays that name it.
    void FinalPlaseClick(Ref<Object> target);
    void Pressed();
    void OnDraging();
    void ResetPosition();
    void ActivateListeneronNextBoja(int index);
    void DeactivateListeneronNextBoja(int index);
    /// One pour of primary `id`.
    void SetBoca(int id);

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    void PomesajBoje(int id);
    void ColorBlue();
    void ColorYellow();
    void ColorRed();
    void TurnGreen();
    void TurnPurple();
    void TurnOrange();
    void TurnOffNormalColor();
    void SetCollidersFalse();
    void SetCollidersTrue();
    void FadeInBottle();
    void showLiquid(const Picture& liquid);
    void clearLiquid();
    void playPour(int id);
    void showFilled(const Ref<Object>& bottle);
    void setOwnSprites(bool vessel, bool child0);
};

/// The cauldron puzzle's group of colliders (bottles, vessels and the cauldron), switched together while pours and
/// washes play, and the hint's drag pointer.
class BocaHelper final : public Component {
public:
    /// The puzzle of the room now played; set when it is created.
    static inline ClassWide<Ref<BocaHelper>> instance;
    std::vector<Ref<BoxCollider>> bottles;  ///< The colliders switched as a group.
    Ref<Object> pointerDrag;                ///< The hint's drag pointer.
    bool locked = false;                    ///< While set, `SetAllColliders` changes nothing.

    static void describe(Schema<BocaHelper>& schema);

    void SetAllColliders(bool b);
    void SetAndLockColliders(bool b);
    void SetAndUnlockColliders(bool b);
    void SetPointerDrag(bool b);

protected:
    void whenCreated() override;

private:
    void setAll(bool b);
};

/// A target's relay that answers to one object, by identity rather than by name, and forgets it after a release
/// report.
class OnTriggerEnterObj final : public Component {
public:
    Ref<Object> otherObjEnter;      ///< The one object it answers to.
    bool onRelese = false;          ///< Reports at the next lift of the finger instead of on entering.
    bool useOnTriggerStay = false;  ///< Staying also reports, while `done` is clear.
    Event onOtherEnter;
    Event onOtherExit;
    Ref<Object> otherObj;  ///< The partner while it is inside.
    bool done = false;

    static void describe(Schema<OnTriggerEnterObj>& schema);

protected:
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;

private:
    bool isPartner(const Object& other) const { return otherObjEnter.get() == &other; }
};

}  // namespace lk
