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

void show(const Ref<Object>& o) {
    if (Object* shown = o.get()) shown->setActive(true);
}

void markOver(Object& item, bool over) {
    if (auto* controller = item.get<AssetItemMouseController>()) controller->enterInDestination = over;
}

}  // namespace

namespace bottles {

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

// ---- the destination of the primaries

void OnTriggerDestinationAllBottles::describe(Schema<OnTriggerDestinationAllBottles>& schema) {
    using Self = OnTriggerDestinationAllBottles;
    schema.field("crvena", &Self::crvena)
        .field("plava", &Self::plava)
        .field("zuta", &Self::zuta)
        .field("onCrvenaEnter", &Self::onCrvenaEnter)
        .field("onPlavaEnter", &Self::onPlavaEnter)
        .field("onZutaEnter", &Self::onZutaEnter)
        .field("onCrvenaExit", &Self::onCrvenaExit)
        .field("onPlavaExit", &Self::onPlavaExit)
        .field("onZutaExit", &Self::onZutaExit)
        .field("onTwoEnter", &Self::onTwoEnter)
        .field("narandzasta", &Self::narandzasta)
        .field("ljubicasta", &Self::ljubicasta)
        .field("zelena", &Self::zelena)
        .field("crvenaBool", &Self::crvenaBool)
        .field("plavaBool", &Self::plavaBool)
        .field("zutaBool", &Self::zutaBool)
        .field("onRelese", &Self::onRelese)
        .field("useOnTriggerStay", &Self::useOnTriggerStay)
        .field("done", &Self::done)
        .field("otherObj", &Self::otherObj);
}

void OnTriggerDestinationAllBottles::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    const std::string& name = o.name();
    Event* enter = nullptr;
    bool* flag = nullptr;
    if (name == crvena) {
        enter = &onCrvenaEnter;
        flag = &crvenaBool;
    } else if (name == plava) {
        enter = &onPlavaEnter;
        flag = &plavaBool;
    } else if (name == zuta) {
        enter = &onZutaEnter;
        flag = &zutaBool;
    }
    if (enter == nullptr) return;
    otherObj = Ref<Object>(o);
    if (onRelese) return;
    enter->fire();
    *flag = true;
    done = true;
    mixCheck();
}

void OnTriggerDestinationAllBottles::whenTriggerExited(Collider& other) {
    const std::string& name = other.object().name();
    const std::pair<const std::string*, Event*> exits[] = {
        {&crvena, &onCrvenaExit}, {&plava, &onPlavaExit}, {&zuta, &onZutaExit}};
    for (const auto& [partner, exit] : exits) {
        if (name != *partner) continue;
        otherObj = nullptr;
        done = false;
        exit->fire();
    }
}

void OnTriggerDestinationAllBottles::whenTriggerStaying(Collider& other) {
    if (!useOnTriggerStay || done) return;
    Object& o = other.object();
    const std::tuple<const std::string*, Event*, Event*> colours[] = {{&plava, &onPlavaEnter, &onPlavaExit},
                                                                      {&zuta, &onZutaEnter, &onZutaExit},
                                                                      {&crvena, &onCrvenaEnter, &onCrvenaExit}};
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
    const bottles::MixResult mix = bottles::destinationMix({crvenaBool, plavaBool, zutaBool});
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
    schema.field("crvena", &Self::crvena)
        .field("plava", &Self::plava)
        .field("zuta", &Self::zuta)
        .field("onCrvenaEnter", &Self::onCrvenaEnter)
        .field("onPlavaEnter", &Self::onPlavaEnter)
        .field("onZutaEnter", &Self::onZutaEnter)
        .field("onCrvenaExit", &Self::onCrvenaExit)
        .field("onPlavaExit", &Self::onPlavaExit)
        .field("onZutaExit", &Self::onZutaExit)
        .field("onTwoEnter", &Self::onTwoEnter)
        .field("narandzasta", &Self::narandzasta)
        .field("ljubicasta", &Self::ljubicasta)
        .field("zelena", &Self::zelena)
        .field("crvenaBool", &Self::crvenaBool)
        .field("plavaBool", &Self::plavaBool)
        .field("zutaBool", &Self::zutaBool)
        .field("onRelese", &Self::onRelese)
        .field("useOnTriggerStay", &Self::useOnTriggerStay)
        .field("otherObj", &Self::otherObj);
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
    const std::string& name = o.name();
    if (name == crvena) {
        onCrvenaEnter.fire();
    } else if (name == plava) {
        onPlavaEnter.fire();
    } else if (name == zuta) {
        onZutaEnter.fire();
    } else {
        return;
    }
    mixCheck();
}

void onTriggerBottle::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    const std::string& name = o.name();
    if (name != crvena && name != plava && name != zuta) return;
    otherObj = Ref<Object>(o);
    if (!onRelese) enters(o);
}

void onTriggerBottle::everyFrame() {
    if (!otherObj || !kit::pointerLifted()) return;
    enters(*otherObj);
}

void onTriggerBottle::whenTriggerExited(Collider& other) {
    const std::string& name = other.object().name();
    const std::pair<const std::string*, Event*> exits[] = {
        {&crvena, &onCrvenaExit}, {&plava, &onPlavaExit}, {&zuta, &onZutaExit}};
    for (const auto& [partner, exit] : exits) {
        if (name != *partner) continue;
        otherObj = nullptr;
        exit->fire();
    }
}

void onTriggerBottle::mixCheck() {
    const bottles::MixResult mix = bottles::bottleMix({crvenaBool, plavaBool, zutaBool});
    const Ref<Object>* shown = mix.orange ? &narandzasta : mix.purple ? &ljubicasta : mix.green ? &zelena : nullptr;
    if (shown == nullptr) return;
    onTwoEnter.fire();
    show(*shown);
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

std::array<std::pair<const std::string*, Event*>, 3> onTriggerReset::partners() {
    return {{{&zelena, &onZelenaEnter}, {&narandzasta, &onNarandzastaEnter}, {&ljubicasta, &onLjubicastaEnter}}};
}

void onTriggerReset::enters(Object& o) {
    for (const auto& [partner, enter] : partners()) {
        if (o.name() != *partner) continue;
        otherObj = Ref<Object>(o);
        markOver(o, true);
        if (onRelese) continue;
        enter->fire();
        done = true;
    }
}

void onTriggerReset::leaves(Object& o) {
    for (const auto& [partner, enter] : partners()) {
        if (o.name() != *partner) continue;
        otherObj = nullptr;
        markOver(o, false);
        done = false;
        onOtherExit.fire();
    }
}

void onTriggerReset::whenTriggerEntered(Collider& other) { enters(other.object()); }

void onTriggerReset::whenTriggerEntered2D(Collider2D& other) { enters(other.object()); }

void onTriggerReset::whenTriggerExited(Collider& other) { leaves(other.object()); }

void onTriggerReset::whenTriggerExited2D(Collider2D& other) { leaves(other.object()); }

void onTriggerReset::everyFrame() {
    if (!onRelese || !otherObj || !kit::pointerLifted()) return;
    const std::string name = otherObj->name();
    for (const auto& [partner, enter] : partners()) {
        if (name != *partner) continue;
        done = true;
        enter->fire();
    }
}

void onTriggerReset::whenTriggerStaying(Collider& other) {
    if (!useOnTriggerStay || done) return;
    Object& o = other.object();
    for (const auto& [partner, enter] : partners()) {
        if (o.name() == *partner) {
            otherObj = Ref<Object>(o);
            enter->fire();
        } else {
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
    const std::pair<const std::string*, Event*> partners[] = {
        {&zelena1, &onZelena1Enter},           {&zelena2, &onZelena2Enter},
        {&zelena3, &onZelena3Enter},           {&narandzasta1, &onNarandzasta1Enter},
        {&narandzasta2, &onNarandzasta2Enter}, {&narandzasta3, &onNarandzasta3Enter},
        {&ljubicasta1, &onLjubicasta1Enter},   {&ljubicasta2, &onLjubicasta2Enter},
        {&ljubicasta3, &onLjubicasta3Enter}};
    for (const auto& [partner, enter] : partners) {
        if (o.name() != *partner) continue;
        otherObj = Ref<Object>(o);
        markOver(o, true);
        if (onRelese) continue;
        enter->fire();
        done = true;
    }
}

}  // namespace lk
