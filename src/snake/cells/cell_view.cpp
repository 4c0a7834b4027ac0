/*
 * Turns a picture number and a colour index into one active child of a board cell, and drives the
 * special-food indicator the same way. In a cell, the picture is first mapped to a child and that
 * child is then switched on and tinted; the index of the shown child is remembered so that the
 * next change has to hide only that one. The indicator keeps no such memory and sets the state of
 * its icons afresh on each call.
 */
#include "snake/cells/cell_view.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"

namespace lk {

LK_COMPONENT(ParceTableExpert);
LK_COMPONENT(SpecijalkeTreca);

namespace {

/// The picture of special food 74 keeps the colour it is drawn in.
constexpr int kOwnColourChild = 31;

}  // namespace

void ParceTableExpert::describe(Schema<ParceTableExpert>& schema) {
    using Self = ParceTableExpert;
    schema.field("Deca", &Self::Deca)
        .field("bojeSve", &Self::bojeSve)
        .field("prethodnoUkljuceno", &Self::prethodnoUkljuceno);
    schema.operation("UkljuciDeo", &Self::UkljuciDeo)
        .operation("UkljuciDete", &Self::UkljuciDete)
        .operation("IskljuciSve", &Self::IskljuciSve);
}

void ParceTableExpert::UkljuciDeo(int deo, int boja) {
    if (deo == static_cast<int>(TipParceta::PraznoPolje)) {
        IskljuciSve();
        return;
    }
    if (const auto child = snake::childForPicture(deo)) UkljuciDete(*child, boja);
}

// The switch is skipped when the child is already shown, but the tint below still runs, so a cell
// can change colour without changing picture.
void ParceTableExpert::UkljuciDete(int dete, int boja) {
    if (dete != prethodnoUkljuceno) {
        if (prethodnoUkljuceno != -1) Deca.at(static_cast<std::size_t>(prethodnoUkljuceno))->setActive(false);
        Deca.at(static_cast<std::size_t>(dete))->setActive(true);
        prethodnoUkljuceno = dete;
    }
    const Color colour = bojeSve.at(static_cast<std::size_t>(boja));
    // The colour goes to the hidden children as well, except the one with its own colour.
    for (std::size_t i = 0; i < Deca.size(); ++i) {
        if (static_cast<int>(i) == kOwnColourChild) continue;
        if (auto* sprite = Deca[i]->get<Sprite>()) sprite->color = colour;
    }
}

void ParceTableExpert::IskljuciSve() {
    if (prethodnoUkljuceno != -1) Deca.at(static_cast<std::size_t>(prethodnoUkljuceno))->setActive(false);
    prethodnoUkljuceno = -1;
}

void SpecijalkeTreca::describe(Schema<SpecijalkeTreca>& schema) {
    using Self = SpecijalkeTreca;
    schema.field("pozadina", &Self::pozadina).field("Deca", &Self::Deca);
    schema.operation("UkljuciDete", &Self::UkljuciDete).operation("IskljuciSve", &Self::IskljuciSve);
}

void SpecijalkeTreca::UkljuciDete(int dete) {
    pozadina->setActive(true);
    // With `dete` 2, icon 2 goes on and the others go off; an index without an icon leaves the
    // background alone.
    for (std::size_t i = 0; i < Deca.size(); ++i) Deca[i]->setActive(static_cast<int>(i) == dete);
}

void SpecijalkeTreca::IskljuciSve() {
    pozadina->setActive(false);
    for (const Ref<Object>& icon : Deca) icon->setActive(false);
}

}  // namespace lk
