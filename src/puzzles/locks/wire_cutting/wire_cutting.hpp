#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

template <typename T>
class Schema;
class AssetBarItem;
class BackgroundController;
class BoxCollider;
class HintWithAssets;
class KljestaSecenje;
class MiniGameContrloller;
class OnTriggerEnterEvent;
class SetAnimationBool;
class Sprite;

namespace wire_cutting {

/// Sprite names of the two wires that must stay whole: the blue one and the red one.
inline constexpr std::string_view kWholeBlue = "zica plava cela";
inline constexpr std::string_view kWholeRed = "zica crvena cela";
/// The object name of the pliers' bar item.
inline constexpr std::string_view kPliersItem = "Kljesta Asset";
/// Entries of the panel's wires that the whole-wire cuts show cut: the red wire's and the blue wire's.
inline constexpr int kRedWireEntry = 10;
inline constexpr int kBlueWireEntry = 11;
/// A wire's entry i among the panel's wires is plan step i + kFirstWireStep.
inline constexpr int kFirstWireStep = 3;
/// Sorting orders that show and hide the halves of a cut wire.
inline constexpr int kHalfShown = 8;
inline constexpr int kHalfHidden = -5;

/// Whether a sprite name is one of the two wires that must stay whole.
bool isWholeWire(std::string_view spriteName);
/// Whether two wires make a pair: both have their halves and show the same wire picture.
bool makePair(std::string_view first, bool firstHasHalves, std::string_view second, bool secondHasHalves);
/// The plan step of the wire at entry `entry`.
constexpr int stepOfWire(int entry) { return entry + kFirstWireStep; }

}  // namespace wire_cutting

/// The cutting logic of the wire panel: one on every wire and one on the pliers' item in hand, all with the same
/// panel references. The two wires of a pair show the same picture; a wrong pair or a whole wire restores the panel.
class Kljesta final : public Component {
public:
    std::vector<Ref<BoxCollider>> colliders;   ///< Every wire, in a fixed order: the position is the plan step - 3.
    Ref<BoxCollider> background;               ///< The close-up's background.
    Ref<AssetBarItem> kljestaAsset;            ///< The pliers' bar item, named "Kljesta Asset".
    Ref<OnTriggerEnterEvent> otee;             ///< The relay on the pliers' item in hand: the wire under the pliers.
    Ref<KljestaSecenje> kljestaAnimacijaCut;   ///< The pliers shown cutting on the panel.
    glm::vec3 kljestaAnimacijaPozicija{0.0F};  ///< Local position of the pliers' cut at this wire.
    Ref<Object> numberToShow;                  ///< May be none: shown when this wire completes a pair.
    Ref<Object> par;                           ///< May be none: a pair marker shown with the number.
    Ref<HintWithAssets> hintWithAssets;        ///< The level's step plan.
    Ref<MiniGameContrloller> kuciste;          ///< The box close-up.
    Ref<Sprite> ugasenaCrvena;                 ///< The red overlay that blinks at the end.
    Ref<Sprite> ugasenaPlava;                  ///< The blue overlay that blinks at the end.
    Event onRestart;
    Event onFinish;
    bool finish = false;  ///< The result of the last completion test.

    static inline ClassWide<Ref<Object>> firstWire;  ///< The first wire of the pair being cut.
    /// The panel has been finished: the completion runs once, since it uses the pliers up.
    static inline ClassWide<bool> panelDone{false};

    static void describe(Schema<Kljesta>& schema);

    void Cut();
    void CutRelease();
    /// The whole blue wire released on: shows the cut of entry 11. Warning: named after the other colour.
    void RedCut();
    /// The whole red wire released on: shows the cut of entry 10.
    void BlueCut();
    void Restart();
    void RestartDelay();
    void UpaliBrojeve();
    void CheckCollider();
    void CheckZice();
    void ClearClick();
    void test();

protected:
    void whenStarted() override;

private:
    bool pliersSelected() const;
    void wholeWireCut(int entry);
    void selectPliers();
    void cutFirst(Object& wire);
    Routine finishPanel();
};

/// The pliers' cutting animation on the panel: its two jaws, children 0 and 1, close and open once a cut.
class KljestaSecenje final : public Component {
public:
    Ref<Object> deo1;           ///< The first jaw.
    Ref<Object> deo2;           ///< The second jaw.
    glm::vec3 startRot1{0.0F};  ///< The jaws' local Euler angles when it started, in degrees.
    glm::vec3 startRot2{0.0F};

    static void describe(Schema<KljestaSecenje>& schema);

    /// Shows the cut of one wire at a local position; the wire goes cut 0.3 s later.
    void PreseciZicu(glm::vec3 position, Ref<Object> wire);

protected:
    void whenStarted() override;

private:
    RoutineHandle jaws_;
    bool jawsRunning_ = false;
    Routine jawRoutine();
    Routine wireRoutine(Ref<Object> wire);
};

/// Forgets the first wire of a pair as the room starts.
class KljestaStart final : public Component {
public:
    static void describe(Schema<KljestaStart>& schema);

protected:
    void whenStarted() override;
};

/// The box housing the wire panel: a tap opens its close-up, unless an item is in hand.
class Kuciste final : public Component {
public:
    Ref<SetAnimationBool> tablaAnim;       ///< The close-up's animator bool.
    Ref<BackgroundController> background;  ///< The room's background.
    Ref<Kljesta> trigger;                  ///< A wire's cutting logic.
    Ref<BoxCollider> kljesta;              ///< May be none: switched off as the box opens.

    static void describe(Schema<Kuciste>& schema);

    void Click();
};

/// The panel's number display.
class ZiceChecker final : public Component {
public:
    static inline ClassWide<Ref<ZiceChecker>> instance;  ///< Set when it wakes.
    std::vector<Ref<Object>> numbers;  ///< The display's digits, at least 12; 4 and 11 are the final ones.

    static void describe(Schema<ZiceChecker>& schema);

    void ResetNumber();
    void Finish();

protected:
    void whenCreated() override;
};

}  // namespace lk
