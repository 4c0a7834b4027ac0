/*
 * Works out the next move that leads to a wanted colour and points the player at it. look() copies
 * the scene into a CauldronView, planMove chooses a move from that view alone, and
 * SetPointerPositions turns the move into a pointer path and two enabled colliders.
 * UseHintForColor starts this and first waits for a visible animation to end. When the move is a
 * wash, KazanUsed plans again after a delay, so several washes can follow one another until a pour
 * or a delivery is possible.
 */
#include "puzzles/colour/cauldron/cauldron_hint.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "level/hints/pointer_anim.hpp"
#include "puzzles/colour/cauldron/cauldron.hpp"

namespace lk {

LK_COMPONENT(BociceHintHelper);

namespace {

constexpr float kAnimationPoll = 0.2F;  ///< Seconds between looks at a playing animation.
// Longer than the 2 s after which a washed vessel starts to fade in, so the new plan points at a
// vessel that can be seen again.
constexpr float kAfterWash = 2.5F;      ///< Seconds from a use of the cauldron to the next plan.
constexpr int kHintListener = 0;        ///< The vessel's listener of `onNextBoja` that a first pour of a hint runs.
constexpr int kGreenHint = 0;           /// The hint's colour numbers, one less than the vessels' mix ids.
constexpr int kPurpleHint = 1;
constexpr int kOrangeHint = 2;
/// A name that no liquid carries: the vessel test with it finds only the other name.
constexpr const char* kNoLiquid = "aaa";

bool shown(const Object* o) { return o != nullptr && o->activeInHierarchy(); }

}  // namespace

// ---- the plan

namespace cauldron {

int colourIndex(Boja colour) {
    switch (colour) {
        case Boja::ZELENA:
            return kGreenHint;
        case Boja::LJUBICASTA:
            return kPurpleHint;
        case Boja::NARANDZASTA:
            break;
    }
    return kOrangeHint;
}

namespace {

// Holds references into the view, so a Needs must not outlive the CauldronView it was made from.
struct Needs {
    const std::string& c1;
    const std::string& c2;
};

Needs needsOf(const CauldronView& view, int colour) {
    if (colour == kGreenHint) return {view.blue, view.yellow};
    if (colour == kPurpleHint) return {view.blue, view.red};
    return {view.yellow, view.red};
}

/// The first vessel whose liquid is in play and named `a` or `b`; -1 none.
int vesselHolding(const CauldronView& view, const std::string& a, const std::string& b) {
    for (int v = 0; v < kVessels; ++v) {
        const VesselView& vessel = view.vessels[static_cast<std::size_t>(v)];
        // An empty name means a vessel without liquid and is never a match. With several matches
        // the lowest index wins.
        if (vessel.liquidActive && !vessel.liquid.empty() && (vessel.liquid == a || vessel.liquid == b)) return v;
    }
    return -1;
}

HintMove washVessel(int v, bool mend = false) {
    HintMove move;
    move.kind = HintMove::Kind::Wash;
    move.vessel = v;
    move.washMend = mend;
    return move;
}

}  // namespace

// The cases run from the least work left to the most: deliver a finished bottle, complete a
// started vessel, start an empty one, and clean up when none of these is possible. `colour` is
// used as an array index and must be 0, 1 or 2.
HintMove planMove(const CauldronView& view, int colour) {
    const auto c = static_cast<std::size_t>(colour);
    HintMove move;
    const std::vector<bool>& bottles = view.bottles[c];
    for (std::size_t i = 0; i < bottles.size(); ++i) {
        if (!bottles[i]) continue;
        move.kind = HintMove::Kind::Deliver;
        move.colour = colour;
        move.bottle = static_cast<int>(i);
        return move;
    }
    const Needs needs = needsOf(view, colour);
    if (const int v = vesselHolding(view, needs.c1, needs.c2); v >= 0) {
        move.kind = HintMove::Kind::AddPrimary;
        move.vessel = v;
        // Asks for whichever primary the vessel lacks. For green, a vessel holding blue gives
        // yellow, and one holding yellow gives blue.
        move.primary = view.vessels[static_cast<std::size_t>(v)].liquid == needs.c1 ? needs.c2 : needs.c1;
        return move;
    }
    for (int v = 0; v < kVessels; ++v) {
        const VesselView& vessel = view.vessels[static_cast<std::size_t>(v)];
        // An inactive vessel has given way to its filled bottle, so its empty liquid does not make
        // it free for a new mix.
        if (!vessel.vesselActive || !vessel.liquid.empty()) continue;
        move.kind = HintMove::Kind::StartVessel;
        move.vessel = v;
        // A new vessel starts with the first of the two needed primaries: blue for green or
        // purple, yellow for orange. The next plan then finds that liquid and asks for the other.
        move.primary = needs.c1;
        return move;
    }
    return CheckAlreadyFinished(view);
}

// Picks something to wash in three stages: a surplus filled bottle, a vessel whose primary is of
// no more use, then a vessel that repeats another one's liquid. The last loop takes over when none
// of them finds anything.
HintMove CheckAlreadyFinished(const CauldronView& view) {
    for (int colour = 0; colour < kColours; ++colour) {
        const auto c = static_cast<std::size_t>(colour);
        const int allowance = view.targetFilled[c] ? 0 : 1;
        int count = 0;
        for (std::size_t i = 0; i < view.bottles[c].size(); ++i) {
            // The count rises for visible bottles only. With an unfilled target the allowance is
            // 1, so for shown, hidden, shown the first bottle is kept, the second is not counted,
            // and the third makes 2 and is washed. A filled target allows 0, so the first visible
            // bottle goes.
            if (!view.bottles[c][i] || ++count <= allowance) continue;
            HintMove move;
            move.kind = HintMove::Kind::Wash;
            move.colour = colour;
            move.bottle = static_cast<int>(i);
            return move;
        }
    }
    const auto& filled = view.targetFilled;
    int unneeded = -1;
    bool primaryRuleHolds = true;
    // With two targets filled, the primary that both of them share is not part of the remaining
    // colour. Green and purple done leaves orange, made of yellow and red, so a vessel holding
    // blue can go.
    if (filled[kGreenHint] && filled[kPurpleHint]) {
        unneeded = vesselHolding(view, view.blue, kNoLiquid);
    } else if (filled[kGreenHint] && filled[kOrangeHint]) {
        unneeded = vesselHolding(view, view.yellow, kNoLiquid);
    } else if (filled[kOrangeHint] && filled[kPurpleHint]) {
        unneeded = vesselHolding(view, view.red, kNoLiquid);
    } else {
        primaryRuleHolds = false;
    }
    if (unneeded >= 0) return washVessel(unneeded);
    if (!primaryRuleHolds) {
        std::array<std::string, kVessels> names;
        for (int v = 0; v < kVessels; ++v) {
            const VesselView& vessel = view.vessels[static_cast<std::size_t>(v)];
            // An inactive vessel gets a name with its own number, such as "2_neaktivna", so it
            // never equals another vessel in the comparisons below. Coming from planMove, active
            // vessels all hold a liquid here, as an empty one would have been used already.
            names[static_cast<std::size_t>(v)] =
                vessel.vesselActive ? vessel.liquid : std::to_string(v + 1) + "_neaktivna";
        }
        if (names[0] == names[1] || names[0] == names[2]) return washVessel(0);
        if (names[1] == names[2]) return washVessel(1);
    }
    // Nothing above applies (green asked while the vessels hold red, purple and orange, say): without a wash the
    // bottles would stay locked and the hint would hang, so the first vessel that holds a primary goes.
    for (int v = 0; v < kVessels; ++v) {
        const VesselView& vessel = view.vessels[static_cast<std::size_t>(v)];
        // The true argument sets washMend, which tells this last resort apart from the washes
        // chosen by the rules above.
        if (vessel.vesselActive && !vessel.liquid.empty()) return washVessel(v, true);
    }
    return {};
}

}  // namespace cauldron

// ---- the component

void BociceHintHelper::describe(Schema<BociceHintHelper>& schema) {
    using Self = BociceHintHelper;
    schema.field("pointerDrag", &Self::pointerDrag)
        .field("osnovna_plava", &Self::osnovna_plava)
        .field("osnovna_zuta", &Self::osnovna_zuta)
        .field("osnovna_crvena", &Self::osnovna_crvena)
        .field("sprite_prazna_1", &Self::sprite_prazna_1)
        .field("sprite_prazna_2", &Self::sprite_prazna_2)
        .field("sprite_prazna_3", &Self::sprite_prazna_3)
        .field("kazan", &Self::kazan)
        .field("gotova_zelena", &Self::gotova_zelena)
        .field("gotova_ljubicasta", &Self::gotova_ljubicasta)
        .field("gotova_narandzasta", &Self::gotova_narandzasta)
        .field("pomesane_zelene", &Self::pomesane_zelene)
        .field("pomesane_ljubicaste", &Self::pomesane_ljubicaste)
        .field("pomesane_narandzaste", &Self::pomesane_narandzaste)
        .field("spineObjects", &Self::spineObjects)
        .field("plava_boja_ime", &Self::plava_boja_ime)
        .field("zuta_boja_ime", &Self::zuta_boja_ime)
        .field("crvena_boja_ime", &Self::crvena_boja_ime)
        .field("boja_za_spajanje", &Self::boja_za_spajanje)
        .field("cekajBrisanjeKazan", &Self::cekajBrisanjeKazan);
    schema.operation("UseHintForColor", &Self::UseHintForColor)
        .operation("KazanUsed", &Self::KazanUsed)
        .operation("WaitWhileAnimationActive", &Self::WaitWhileAnimationActive)
        .operation("DeleyAftarResetColor", &Self::DeleyAftarResetColor);
}

void BociceHintHelper::UseHintForColor(int colour) {
    // The colour is stored because the delayed plans read it again later. A number outside 0 to 2
    // leaves the previous colour in place.
    if (colour == kGreenHint) boja_za_spajanje = Boja::ZELENA;
    if (colour == kPurpleHint) boja_za_spajanje = Boja::LJUBICASTA;
    if (colour == kOrangeHint) boja_za_spajanje = Boja::NARANDZASTA;
    for (const Ref<Object>& animation : spineObjects) {
        if (!shown(animation.get())) continue;
        object().setActive(true);
        // The wait covers the first visible animation in the list, and planning follows as soon as
        // that one has ended. Returning here keeps the plan from being made twice.
        start(WaitWhileAnimationActive(animation));
        return;
    }
    SetPointerPositions(boja_za_spajanje);
}

Routine BociceHintHelper::WaitWhileAnimationActive(Ref<Object> animation) {
    while (shown(animation.get())) co_await seconds(kAnimationPoll);
    SetPointerPositions(boja_za_spajanje);
}

void BociceHintHelper::KazanUsed() {
    // Uses of the cauldron count only when the last plan asked for a wash; the player's own washes
    // do not start a new plan.
    if (!cekajBrisanjeKazan) return;
    if (PointerAnim* pointer = pointerDrag.get()) pointer->object().setActive(false);
    start(DeleyAftarResetColor());
}

Routine BociceHintHelper::DeleyAftarResetColor() {
    co_await seconds(kAfterWash);
    SetPointerPositions(boja_za_spajanje);
}

// ---- looking and pointing

Object* BociceHintHelper::vesselOf(int index) const {
    // The order here must match the list in look(), because the vessel number of a planned move is
    // turned back into an object through it. `index` must be 0, 1 or 2.
    const Ref<Sprite>* liquids[] = {&sprite_prazna_1, &sprite_prazna_2, &sprite_prazna_3};
    const Sprite* liquid = liquids[index]->get();
    return liquid == nullptr ? nullptr : liquid->object().parent();
}

cauldron::CauldronView BociceHintHelper::look() const {
    cauldron::CauldronView view;
    view.blue = plava_boja_ime;
    view.yellow = zuta_boja_ime;
    view.red = crvena_boja_ime;
    const Ref<Sprite>* liquids[] = {&sprite_prazna_1, &sprite_prazna_2, &sprite_prazna_3};
    for (int v = 0; v < cauldron::kVessels; ++v) {
        cauldron::VesselView& vessel = view.vessels[static_cast<std::size_t>(v)];
        const Sprite* liquid = liquids[v]->get();
        vessel.vesselActive = shown(vesselOf(v));
        vessel.liquidActive = liquid != nullptr && shown(&liquid->object());
        // The vessel's content is told by the name of its picture, so the three configured liquid
        // names have to equal the names of the pictures that the vessels show.
        vessel.liquid = liquid == nullptr ? std::string() : liquid->art.name();
    }
    for (int colour = 0; colour < cauldron::kColours; ++colour) {
        // Every entry adds a flag, also an unset or hidden one, so that position i in the view
        // stays position i in the list when the move is carried out.
        for (const Ref<Object>& bottle : bottlesOf(colour))
            view.bottles[static_cast<std::size_t>(colour)].push_back(shown(bottle.get()));
        view.targetFilled[static_cast<std::size_t>(colour)] = shown(targetOf(colour));
    }
    return view;
}

const std::vector<Ref<Object>>& BociceHintHelper::bottlesOf(int colour) const {
    if (colour == kGreenHint) return pomesane_zelene;
    if (colour == kPurpleHint) return pomesane_ljubicaste;
    return pomesane_narandzaste;
}

Object* BociceHintHelper::targetOf(int colour) const {
    if (colour == kGreenHint) return gotova_zelena.get();
    if (colour == kPurpleHint) return gotova_ljubicasta.get();
    return gotova_narandzasta.get();
}

Object* BociceHintHelper::primaryBottle(const std::string& name) const {
    if (name == plava_boja_ime) return osnovna_plava.get();
    if (name == zuta_boja_ime) return osnovna_zuta.get();
    // Any name that is neither blue nor yellow gives the red bottle.
    return osnovna_crvena.get();
}

// The pointer's end and the collider that receives the drag may be on different objects, hence the
// third argument. The colliders are enabled here because SetPointerPositions has just switched the
// group off. pointerDrag must be set.
void BociceHintHelper::point(Object& from, Object& to, Object& toCollider) {
    PointerAnim& pointer = *pointerDrag;
    pointer.SetStartTransform(Ref<Object>(from));
    pointer.SetDestinationTransform(Ref<Object>(to));
    if (auto* collider = from.get<Collider>()) collider->setEnabled(true);
    if (auto* collider = toCollider.get<Collider>()) collider->setEnabled(true);
}

void BociceHintHelper::SetPointerPositions(Boja colour) {
    // Cleared before every plan and set again only by the wash case, so KazanUsed ignores the
    // cauldron after any other move.
    cekajBrisanjeKazan = false;
    if (BocaHelper* helper = BocaHelper::instance.get().get()) helper->SetAllColliders(false);
    const cauldron::HintMove move = cauldron::planMove(look(), cauldron::colourIndex(colour));
    using Kind = cauldron::HintMove::Kind;
    auto* walker = pointerDrag ? pointerDrag->object().get<PointerPokretHallper>() : nullptr;
    switch (move.kind) {
        case Kind::None:
            return;
        case Kind::Deliver: {
            Object& bottle = *bottlesOf(move.colour)[static_cast<std::size_t>(move.bottle)];
            Object& target = *targetOf(move.colour);
            // The target object is visible only once it is filled, so the collider to enable is
            // looked for on its parent, if it has one.
            point(bottle, target, target.parent() != nullptr ? *target.parent() : target);
            return;
        }
        case Kind::AddPrimary:
        case Kind::StartVessel: {
            Object& vessel = *vesselOf(move.vessel);
            point(*primaryBottle(move.primary), vessel, vessel);
            if (walker == nullptr) return;
            if (move.kind == Kind::AddPrimary) {
                // The listener is for the first pour of a mix. It is switched on when a vessel is
                // to be started and off when the second primary completes one, so the second pour
                // does not run it again.
                walker->DeactivateListenerOnNextBoja(kHintListener);
            } else {
                walker->ActivateListeneronNextBoja(kHintListener);
            }
            return;
        }
        case Kind::Wash: {
            // A bottle index from 0 up means a surplus filled bottle is to be washed; otherwise
            // the move names a vessel.
            Object& washed = move.bottle >= 0 ? *bottlesOf(move.colour)[static_cast<std::size_t>(move.bottle)]
                                              : *vesselOf(move.vessel);
            point(washed, *kazan, *kazan);
            cekajBrisanjeKazan = true;
            return;
        }
    }
}

}  // namespace lk
