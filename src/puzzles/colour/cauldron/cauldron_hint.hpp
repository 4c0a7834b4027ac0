#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class PointerAnim;
class Sprite;

/// The mixed colours as the cauldron's hint numbers them. The order is stored in templates.
enum class Boja { ZELENA = 0, NARANDZASTA = 1, LJUBICASTA = 2 };

template <>
struct EnumNames<Boja> {
    static constexpr std::array<std::string_view, 3> names{"ZELENA", "NARANDZASTA", "LJUBICASTA"};
};

namespace cauldron {

/// The colours in the order that the planner walks them: green, purple, orange (the vessels' mix ids less one).
inline constexpr int kColours = 3;
inline constexpr int kVessels = 3;

/// What the planner sees of one vessel: whether it and its liquid are in play, and the liquid's picture name
/// (empty for an empty vessel).
struct VesselView {
    bool vesselActive = true;
    bool liquidActive = true;
    std::string liquid;
};

/// What the planner sees of the whole puzzle.
struct CauldronView {
    std::array<VesselView, kVessels> vessels;
    /// For each colour (green, purple, orange), whether each of its filled bottles is in play, in list order.
    std::array<std::vector<bool>, kColours> bottles;
    std::array<bool, kColours> targetFilled{};
    /// The liquid picture names of blue, yellow and red.
    std::string blue = "boja plava";
    std::string yellow = "boja zuta";
    std::string red = "boja crvena";
};

/// The one move that the hint shows.
struct HintMove {
    enum class Kind { None, Deliver, AddPrimary, StartVessel, Wash };
    Kind kind = Kind::None;
    int colour = -1;        ///< Deliver, or Wash of a filled bottle: the bottle's colour (0 green, 1 purple, 2 orange).
    int bottle = -1;        ///< That bottle's index in its colour's list.
    int vessel = -1;        ///< AddPrimary, StartVessel, or Wash of a vessel: the vessel's index.
    std::string primary;    ///< AddPrimary and StartVessel: the liquid name of the bottle to pour.
    bool washMend = false;  ///< Wash: nothing else was found, so the first vessel with a primary goes.
};

/// The planner's colour index (0 green, 1 purple, 2 orange) of a `Boja`.
int colourIndex(Boja colour);
/// The move that brings `colour` nearer. A wash is found by `CheckAlreadyFinished`.
HintMove planMove(const CauldronView& view, int colour);
/// What to wash when no other move helps: a surplus filled bottle, a primary no colour left needs, or one of two
/// vessels with the same primary; failing those, the first vessel in play that holds a primary.
HintMove CheckAlreadyFinished(const CauldronView& view);

}  // namespace cauldron

/// The cauldron's hint: looks at the bottles, vessels and targets, and aims the drag pointer at the one move that
/// brings the asked colour nearer. It waits for a pour or wash animation of its list before it looks, and after a
/// wash it looks again by itself.
class BociceHintHelper final : public Component {
public:
    Ref<PointerAnim> pointerDrag;  ///< The hint's drag pointer; its object carries the pointer walker too.
    Ref<Object> osnovna_plava;     ///< The blue primary bottle.
    Ref<Object> osnovna_zuta;
    Ref<Object> osnovna_crvena;
    Ref<Sprite> sprite_prazna_1;  ///< The liquid of vessel 1; its parent is the vessel.
    Ref<Sprite> sprite_prazna_2;
    Ref<Sprite> sprite_prazna_3;
    Ref<Object> kazan;                         ///< The cauldron.
    Ref<Object> gotova_zelena;                 ///< The green target's filled look, its child 0.
    Ref<Object> gotova_ljubicasta;             ///< The purple target's filled look.
    Ref<Object> gotova_narandzasta;            ///< The orange target's filled look.
    std::vector<Ref<Object>> pomesane_zelene;  ///< Every filled bottle of green, of all vessels.
    std::vector<Ref<Object>> pomesane_ljubicaste;
    std::vector<Ref<Object>> pomesane_narandzaste;
    std::vector<Ref<Object>> spineObjects;        ///< The animations whose playing it waits out.
    std::string plava_boja_ime = "boja plava";    ///< The picture name of the blue liquid.
    std::string zuta_boja_ime = "boja zuta";      ///< The picture name of the yellow liquid.
    std::string crvena_boja_ime = "boja crvena";  ///< The picture name of the red liquid.
    Boja boja_za_spajanje = Boja::ZELENA;         ///< The colour being planned; replanning uses it.
    bool cekajBrisanjeKazan = false;              ///< The pointer shows a wash, and a use of the cauldron replans.

    static void describe(Schema<BociceHintHelper>& schema);

    /// Shows how to make colour 0 green, 1 purple or 2 orange; another value keeps the colour asked last.
    void UseHintForColor(int colour);
    /// The cauldron was used; replans 2.5 s later when the pointer showed a wash.
    void KazanUsed();
    void SetPointerPositions(Boja colour);

private:
    cauldron::CauldronView look() const;
    Object* vesselOf(int index) const;
    Object* primaryBottle(const std::string& name) const;
    const std::vector<Ref<Object>>& bottlesOf(int colour) const;
    Object* targetOf(int colour) const;
    void point(Object& from, Object& to, Object& toCollider);
    Routine WaitWhileAnimationActive(Ref<Object> animation);
    Routine DeleyAftarResetColor();
};

}  // namespace lk
