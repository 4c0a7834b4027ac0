#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/reflect/schema.hpp"

namespace lk {

/// The pictures of a board cell, by value. The cell's children do not follow this order exactly
/// (`snake::childForPicture`).
enum class TipParceta {
    NormalnoLevo = 0,
    NormalnoDesno,
    NormalnoGore,
    NormalnoDole,
    Krivina1,
    Krivina2,
    Krivina3,
    Krivina4,
    PojedenoLevo,
    PojedenoDesno,
    PojedenoGore,
    PojedenoDole,
    PojedenoKrivina1,
    PojedenoKrivina2,
    PojedenoKrivina3,
    PojedenoKrivina4,
    GlavaDesno,
    GlavaLevo,
    GlavaGore,
    GlavaDole,
    GlavaPojedenoDesno,
    GlavaPojedenoLevo,
    GlavaPojedenoGore,
    GlavaPojedenoDole,
    RepDesno,
    RepLevo,
    RepGore,
    RepDole,
    PraznoPolje,
    Hrana,
    HranaSpec1Levo,
    HranaSpec1Desno,
    HranaSpec2Levo,
    HranaSpec2Desno,
    HranaSpec3Levo,
    HranaSpec3Desno,
    HranaSpec4Levo,
    HranaSpec4Desno,
    HranaSpec5Levo,
    HranaSpec5Desno,
};

template <>
struct EnumNames<TipParceta> {
    static constexpr std::array<std::string_view, 40> names{
        "NormalnoLevo",      "NormalnoDesno",     "NormalnoGore",
        "NormalnoDole",      "Krivina1",          "Krivina2",
        "Krivina3",          "Krivina4",          "PojedenoLevo",
        "PojedenoDesno",     "PojedenoGore",      "PojedenoDole",
        "PojedenoKrivina1",  "PojedenoKrivina2",  "PojedenoKrivina3",
        "PojedenoKrivina4",  "GlavaDesno",        "GlavaLevo",
        "GlavaGore",         "GlavaDole",         "GlavaPojedenoDesno",
        "GlavaPojedenoLevo", "GlavaPojedenoGore", "GlavaPojedenoDole",
        "RepDesno",          "RepLevo",           "RepGore",
        "RepDole",           "PraznoPolje",       "Hrana",
        "HranaSpec1Levo",    "HranaSpec1Desno",   "HranaSpec2Levo",
        "HranaSpec2Desno",   "HranaSpec3Levo",    "HranaSpec3Desno",
        "HranaSpec4Levo",    "HranaSpec4Desno",   "HranaSpec5Levo",
        "HranaSpec5Desno"};
};

namespace snake {

/// The colour index of untinted pictures; 0..9 are the apple and body colours.
inline constexpr int kUntinted = 10;
/// Pictures and their children: the last picture's value.
inline constexpr int kPictures = 40;

/// What a cell shows for a board code.
struct CellLook {
    TipParceta picture = TipParceta::PraznoPolje;
    int colour = kUntinted;
};

/// The picture and colour of a board code; `bodyColour` is the cell's body colour, `appleColour` the apple's. None
/// for a code that is not drawn (the cell keeps what it shows).
std::optional<CellLook> lookOfCode(int code, int bodyColour, int appleColour);
/// The child of a cell that shows `picture`: straight and swallowed pictures to the left and right swap places, the
/// foods sit one lower than their value. None for `PraznoPolje` and values outside the table.
std::optional<int> childForPicture(int picture);

}  // namespace snake
}  // namespace lk
