/*
 * Trigger relays that recognise a bottle by its object's name and fire the event paired with that
 * name; for the primary colours they also turn two flags into a mix and show its object. Entering
 * records the bottle in otherObj, then either fires at once or, with onRelese set, holds back. Two
 * of the relays look for the pointer's lift in everyFrame to report a recorded bottle. The mixing
 * rules are plain functions over three flags, and the two primary relays differ in who sets those
 * flags and what remains after a mix.
 */
#include "puzzles/colour/bottle_relays/bottle_relays.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk {

LK_COMPONENT(OnTriggerDestinationAllBottles);
LK_COMPONENT(onTriggerBottle);
LK_COMPONENT(onTriggerReset);
LK_COMPONENT(OnTriggerEnterBocice);

namespace {

// An unset reference is skipped, so a mix without an object still fires its event.
void show(const Ref<Object>& o) {
    if (Object* shown = o.get()) shown->setActive(true);
}

// Tells the item's mouse controller whether it is over a destination; an object without that
// controller is left alone.
void markOver(Object& item, bool over) {
    if (auto* controller = item.get<AssetItemMouseController>()) controller->enterInDestination = over;
}

}  // namespace

namespace bottles {

// At most one mix comes out. After orange, yellow is cleared, so the green test below fails even
// when blue was set; purple or a lone red returns before reaching it.
MixResult destinationMix(PrimaryFlags flags) {
    MixResult result;
    if (flags.red) {
        if (flags.yellow) {
            result.orange = true;
            flags.red = flags.yellow = false;
        } else if (flags.blue) {
            result.purple = true;
            flags.red = flags.blue = false;
            result.left = flags;
            return result;
        } else {
            // A lone red is kept, so that a later yellow or blue can join it.
            result.left = flags;
            return result;
        }
    }
    if (flags.blue && flags.yellow) {
        result.green = true;
        flags.blue = flags.yellow = false;
    }
    result.left = flags;
    return result;
}

// The leftover flags are filled in only when no mix was made; otherwise they keep their default,
// all false. Red, blue and yellow together give orange and lose the blue, which destinationMix
// would keep.
MixResult bottleMix(PrimaryFlags flags) {
    MixResult result;
    if (flags.red && flags.yellow) {
        result.orange = true;
    } else if (flags.red && flags.blue) {
        result.purple = true;
    } else if (!flags.red && flags.blue && flags.yellow) {
        result.green = true;
    } else {
        result.left = flags;
    }
    return result;
}

}  // namespace bottles

// ---- the relays of the primaries

namespace {

template <typename T>
Schema<T>& describePrimaries(Schema<T>& schema) {
    // Returns the schema so that a relay can chain its own fields after the shared ones.
    return schema.field("crvena", &T::crvena)
        .field("plava", &T::plava)
        .field("zuta", &T::zuta)
        .field("onCrvenaEnter", &T::onCrvenaEnter)
        .field("onPlavaEnter", &T::onPlavaEnter)
        .field("onZutaEnter", &T::onZutaEnter)
        .field("onCrvenaExit", &T::onCrvenaExit)
        .field("onPlavaExit", &T::onPlavaExit)
        .field("onZutaExit", &T::onZutaExit)
        .field("onTwoEnter", &T::onTwoEnter)
        .field("narandzasta", &T::narandzasta)
        .field("ljubicasta", &T::ljubicasta)
        .field("zelena", &T::zelena)
        .field("crvenaBool", &T::crvenaBool)
        .field("plavaBool", &T::plavaBool)
        .field("zutaBool", &T::zutaBool)
        .field("onRelese", &T::onRelese)
        .field("useOnTriggerStay", &T::useOnTriggerStay)
        .field("otherObj", &T::otherObj);
}

}  // namespace

// The pointers lead into this component's own members, so writing through the flag changes the
// relay itself. Should two names be equal, the first match in the order red, blue, yellow wins.
PrimaryBottleRelay::Primary PrimaryBottleRelay::primaryNamed(const std::string& name) {
    if (name == crvena) return {&onCrvenaEnter, &crvenaBool};
    if (name == plava) return {&onPlavaEnter, &plavaBool};
    if (name == zuta) return {&onZutaEnter, &zutaBool};
    return {};
}

bool PrimaryBottleRelay::primaryLeft(const std::string& name, bool* alsoClear) {
    const std::pair<const std::string*, Event*> exits[] = {
        {&crvena, &onCrvenaExit}, {&plava, &onPlavaExit}, {&zuta, &onZutaExit}};
    bool left = false;
    for (const auto& [partner, exit] : exits) {
        if (name != *partner) continue;
        // The bottle and the caller's flag are cleared before the event fires, so listeners find
        // the relay already reset. The colour flags are not touched: a primary that has left still
        // counts towards the next mix.
        otherObj = nullptr;
        if (alsoClear != nullptr) *alsoClear = false;
        left = true;
        exit->fire();
    }
    return left;
}

// ---- the destination of the primaries

void OnTriggerDestinationAllBottles::describe(Schema<OnTriggerDestinationAllBottles>& schema) {
    describePrimaries(schema).field("done", &OnTriggerDestinationAllBottles::done);
}

void OnTriggerDestinationAllBottles::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    const Primary primary = primaryNamed(o.name());
    if (primary.enter == nullptr) return;
    otherObj = Ref<Object>(o);
    // With onRelese set, neither a flag nor done changes, so no mix can come from entering.
    if (onRelese) return;
    primary.enter->fire();
    *primary.flag = true;
    // Stops the stay callback from reporting again until a primary leaves and clears it.
    done = true;
    // Runs after the flag is set, so this bottle can complete a mix with a colour stored by an
    // earlier one.
    mixCheck();
}

void OnTriggerDestinationAllBottles::whenTriggerExited(Collider& other) { primaryLeft(other.object().name(), &done); }

void OnTriggerDestinationAllBottles::whenTriggerStaying(Collider& other) {
    // This callback does not set done itself, so the events below repeat on each stay call until
    // something else does.
    if (!useOnTriggerStay || done) return;
    Object& o = other.object();
    const std::tuple<const std::string*, Event*, Event*> colours[] = {{&plava, &onPlavaEnter, &onPlavaExit},
                                                                      {&zuta, &onZutaEnter, &onZutaExit},
                                                                      {&crvena, &onCrvenaEnter, &onCrvenaExit}};
    // One bottle reports for all three colours: blue staying fires blue's enter, then the exits of
    // yellow and red. An object that is no primary fires all three exits. Flags are not set here,
    // so staying makes no mix.
    for (const auto& [partner, enter, exit] : colours) {
        if (o.name() == *partner) {
            otherObj = Ref<Object>(o);
            enter->fire();
        } else {
            exit->fire();
        }
    }
}

void OnTriggerDestinationAllBottles::mixCheck() {
    // The braces fill red, blue and yellow by position, so their order has to follow PrimaryFlags.
    const bottles::MixResult mix = bottles::destinationMix({crvenaBool, plavaBool, zutaBool});
    // Stored before the events fire, so listeners see the used colours already cleared. Red from
    // before and yellow now leave all three false and show the orange object.
    crvenaBool = mix.left.red;
    plavaBool = mix.left.blue;
    zutaBool = mix.left.yellow;
    if (mix.orange) {
        onTwoEnter.fire();
        show(narandzasta);
    }
    if (mix.purple) {
        onTwoEnter.fire();
        show(ljubicasta);
    }
    if (mix.green) {
        onTwoEnter.fire();
        show(zelena);
    }
}

// ---- the mixing bottle

void onTriggerBottle::describe(Schema<onTriggerBottle>& schema) {
    using Self = onTriggerBottle;
    describePrimaries(schema);
    schema.operation("ResetBools", &Self::ResetBools)
        .operation("setCrvenaBool", &Self::setCrvenaBool)
        .operation("setPlavaBool", &Self::setPlavaBool)
        .operation("setZutaBool", &Self::setZutaBool);
}

void onTriggerBottle::ResetBools() { crvenaBool = plavaBool = zutaBool = false; }

void onTriggerBottle::setCrvenaBool(bool b) { crvenaBool = b; }

void onTriggerBottle::setPlavaBool(bool b) { plavaBool = b; }

void onTriggerBottle::setZutaBool(bool b) { zutaBool = b; }

void onTriggerBottle::enters(const Object& o) {
    // Only the event is taken from the primary; unlike the destination, this relay leaves the flag
    // to the setters.
    Event* enter = primaryNamed(o.name()).enter;
    if (enter == nullptr) return;
    // Fired before the check, so a flag that a listener sets through a setter counts in this same
    // mix.
    enter->fire();
    mixCheck();
}

void onTriggerBottle::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    // Other objects leave here, so they cannot replace the bottle already recorded.
    if (primaryNamed(o.name()).enter == nullptr) return;
    otherObj = Ref<Object>(o);
    if (!onRelese) enters(o);
}

void onTriggerBottle::everyFrame() {
    // A recorded bottle is the only gate besides the lift; onRelese is not looked at. Each lift
    // reports the bottle again until it leaves or a mix clears it.
    if (!otherObj || !kit::pointerLifted()) return;
    enters(*otherObj);
}

// No done flag exists here to clear, so only the name is passed.
void onTriggerBottle::whenTriggerExited(Collider& other) { primaryLeft(other.object().name()); }

void onTriggerBottle::mixCheck() {
    const bottles::MixResult mix = bottles::bottleMix({crvenaBool, plavaBool, zutaBool});
    // bottleMix sets one mix at most, so the order of this chain does not affect the choice.
    const Ref<Object>* shown = mix.orange ? &narandzasta : mix.purple ? &ljubicasta : mix.green ? &zelena : nullptr;
    if (shown == nullptr) return;
    onTwoEnter.fire();
    show(*shown);
    // Forgetting the bottle keeps the next lift from reporting it again. Clearing the flags comes
    // after the event, so listeners of onTwoEnter still see the colours that made the mix.
    otherObj = nullptr;
    ResetBools();
}

// ---- the destination of the mixes

void onTriggerReset::describe(Schema<onTriggerReset>& schema) {
    using Self = onTriggerReset;
    schema.field("zelena", &Self::zelena)
        .field("narandzasta", &Self::narandzasta)
        .field("ljubicasta", &Self::ljubicasta)
        .field("onZelenaEnter", &Self::onZelenaEnter)
        .field("onNarandzastaEnter", &Self::onNarandzastaEnter)
        .field("onLjubicastaEnter", &Self::onLjubicastaEnter)
        .field("onOtherExit", &Self::onOtherExit)
        .field("onRelese", &Self::onRelese)
        .field("useOnTriggerStay", &Self::useOnTriggerStay)
        .field("done", &Self::done)
        .field("otherObj", &Self::otherObj);
}

// Built anew on each call from pointers to this component's members, so renamed bottles are picked
// up at once.
std::array<std::pair<const std::string*, Event*>, 3> onTriggerReset::partners() {
    return {{{&zelena, &onZelenaEnter}, {&narandzasta, &onNarandzastaEnter}, {&ljubicasta, &onLjubicastaEnter}}};
}

void onTriggerReset::enters(Object& o) {
    for (const auto& [partner, enter] : partners()) {
        // The loop goes on after a match, so two partners with the same name would both fire.
        if (o.name() != *partner) continue;
        otherObj = Ref<Object>(o);
        // Marked before the onRelese test, because the item has to know it is over the destination
        // in both modes.
        markOver(o, true);
        // The event and done are then left to everyFrame.
        if (onRelese) continue;
        enter->fire();
        done = true;
    }
}

void onTriggerReset::leaves(Object& o) {
    for (const auto& [partner, enter] : partners()) {
        if (o.name() != *partner) continue;
        // State is reset before the event, so listeners of onOtherExit find no bottle and done
        // false. The three colours share this one exit event.
        otherObj = nullptr;
        markOver(o, false);
        done = false;
        onOtherExit.fire();
    }
}

void onTriggerReset::whenTriggerEntered(Collider& other) { enters(other.object()); }

// The 2D callbacks run the same code as the 3D ones; staying is handled for 3D only.
void onTriggerReset::whenTriggerEntered2D(Collider2D& other) { enters(other.object()); }

void onTriggerReset::whenTriggerExited(Collider& other) { leaves(other.object()); }

void onTriggerReset::whenTriggerExited2D(Collider2D& other) { leaves(other.object()); }

void onTriggerReset::everyFrame() {
    if (!onRelese || !otherObj || !kit::pointerLifted()) return;
    // A copy, so the remaining comparisons still work if a listener clears otherObj.
    const std::string name = otherObj->name();
    for (const auto& [partner, enter] : partners()) {
        if (name != *partner) continue;
        // Set before the event here, while enters sets it after. It does not hold back later
        // lifts, which fire again while the bottle is inside.
        done = true;
        enter->fire();
    }
}

void onTriggerReset::whenTriggerStaying(Collider& other) {
    // Staying does not set done, so it keeps firing until a lift or an entry does.
    if (!useOnTriggerStay || done) return;
    Object& o = other.object();
    for (const auto& [partner, enter] : partners()) {
        if (o.name() == *partner) {
            otherObj = Ref<Object>(o);
            enter->fire();
        } else {
            // Fires once for each name that does not match: an orange bottle gives exit, enter,
            // exit, and a stranger gives three exits.
            onOtherExit.fire();
        }
    }
}

// ---- the destination of the numbered mixes

void OnTriggerEnterBocice::describe(Schema<OnTriggerEnterBocice>& schema) {
    using Self = OnTriggerEnterBocice;
    schema.field("zelena1", &Self::zelena1)
        .field("zelena2", &Self::zelena2)
        .field("zelena3", &Self::zelena3)
        .field("narandzasta1", &Self::narandzasta1)
        .field("narandzasta2", &Self::narandzasta2)
        .field("narandzasta3", &Self::narandzasta3)
        .field("ljubicasta1", &Self::ljubicasta1)
        .field("ljubicasta2", &Self::ljubicasta2)
        .field("ljubicasta3", &Self::ljubicasta3)
        .field("onZelena1Enter", &Self::onZelena1Enter)
        .field("onZelena2Enter", &Self::onZelena2Enter)
        .field("onZelena3Enter", &Self::onZelena3Enter)
        .field("onNarandzasta1Enter", &Self::onNarandzasta1Enter)
        .field("onNarandzasta2Enter", &Self::onNarandzasta2Enter)
        .field("onNarandzasta3Enter", &Self::onNarandzasta3Enter)
        .field("onLjubicasta1Enter", &Self::onLjubicasta1Enter)
        .field("onLjubicasta2Enter", &Self::onLjubicasta2Enter)
        .field("onLjubicasta3Enter", &Self::onLjubicasta3Enter)
        .field("onRelese", &Self::onRelese)
        .field("done", &Self::done)
        .field("otherObj", &Self::otherObj);
}

void OnTriggerEnterBocice::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    // Pairs each name with its event; a new bottle needs a line here as well as its two fields in
    // describe.
    const std::pair<const std::string*, Event*> partners[] = {
        {&zelena1, &onZelena1Enter},           {&zelena2, &onZelena2Enter},
        {&zelena3, &onZelena3Enter},           {&narandzasta1, &onNarandzasta1Enter},
        {&narandzasta2, &onNarandzasta2Enter}, {&narandzasta3, &onNarandzasta3Enter},
        {&ljubicasta1, &onLjubicasta1Enter},   {&ljubicasta2, &onLjubicasta2Enter},
        {&ljubicasta3, &onLjubicasta3Enter}};
    for (const auto& [partner, enter] : partners) {
        if (o.name() != *partner) continue;
        otherObj = Ref<Object>(o);
        // This relay has no exit callback, so it does not take the mark back itself.
        markOver(o, true);
        if (onRelese) continue;
        enter->fire();
        // Nothing in this class clears done again, and it does not stop later bottles from firing.
        done = true;
    }
}

}  // namespace lk
