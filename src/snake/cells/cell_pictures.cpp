/*
 * Translates a board cell's code into a picture and a tint, and a picture's number into the index
 * of the child that shows it. In most codes the tens tell the part of the snake and the units its
 * direction or corner. Neither function keeps state, and both return an empty optional when there
 * is nothing to show.
 */
#include "snake/cells/cell_pictures.hpp"

#include "snake/board/snake_board.hpp"

namespace lk::snake {

namespace {

// Each of these is the first picture of a run of four, reached by adding 0 to 3, so TipParceta
// must keep such runs together and in code order.
constexpr int kHeadPictures = static_cast<int>(TipParceta::GlavaDesno);
constexpr int kOpenHeadPictures = static_cast<int>(TipParceta::GlavaPojedenoDesno);
constexpr int kTailPictures = static_cast<int>(TipParceta::RepDesno);
constexpr int kCornerPictures = static_cast<int>(TipParceta::Krivina1);
constexpr int kSwallowedCornerPictures = static_cast<int>(TipParceta::PojedenoKrivina1);
constexpr int kFirstSpecialPicture = static_cast<int>(TipParceta::HranaSpec1Levo);
constexpr int kBodyColouredSpecials = 78;  ///< Foods from this code on take the body colour.
constexpr int kLastDrawnCode = 81;

/// Straight pictures by direction (right, left, up, down), whose values do not follow the directions.
constexpr std::array<TipParceta, 4> kStraightPictures{TipParceta::NormalnoDesno, TipParceta::NormalnoLevo,
                                                      TipParceta::NormalnoGore, TipParceta::NormalnoDole};
constexpr std::array<TipParceta, 4> kSwallowedStraightPictures{TipParceta::PojedenoDesno, TipParceta::PojedenoLevo,
                                                               TipParceta::PojedenoGore, TipParceta::PojedenoDole};

TipParceta picture(int value) { return static_cast<TipParceta>(value); }

}  // namespace

// Code 12 gives d = 1, the second tail picture; code 23 gives d = 2, the upward straight one in
// the body colour. Codes ending in 0 make d -1, but the ranges that use d admit only units 1 to 4,
// so the arrays are not read out of bounds.
std::optional<CellLook> lookOfCode(int code, int bodyColour, int appleColour) {
    const int d = code % 10 - 1;  // the direction, or the corner's number - 1
    if (code == kEmpty) return CellLook{TipParceta::PraznoPolje, kUntinted};
    if (code >= 1 && code <= 4) return CellLook{picture(kHeadPictures + d), kUntinted};
    if (code >= 11 && code <= 14) return CellLook{picture(kTailPictures + d), kUntinted};
    if (code >= 21 && code <= 24) return CellLook{kStraightPictures[d], bodyColour};
    if (code >= 31 && code <= 34) return CellLook{picture(kCornerPictures + d), bodyColour};
    if (code >= 41 && code <= 44) return CellLook{kSwallowedStraightPictures[d], bodyColour};
    if (code >= 51 && code <= 54) return CellLook{picture(kSwallowedCornerPictures + d), bodyColour};
    if (code >= 61 && code <= 64) return CellLook{picture(kOpenHeadPictures + d), kUntinted};
    if (code == kApple) return CellLook{TipParceta::Hrana, appleColour};
    if (code > kApple && code <= kLastDrawnCode) {
        // Special foods follow their codes one to one from HranaSpec1Levo. Codes 78 to 81 take the
        // body colour, those below stay untinted.
        const int colour = code >= kBodyColouredSpecials ? bodyColour : kUntinted;
        return CellLook{picture(kFirstSpecialPicture + code - kFirstSpecial), colour};
    }
    return std::nullopt;
}

std::optional<int> childForPicture(int value) {
    const auto p = picture(value);
    if (value < 0 || value >= kPictures || p == TipParceta::PraznoPolje) return std::nullopt;
    // Left and right are exchanged for the straight pieces, plain and swallowed: asking for
    // NormalnoLevo gives the index of NormalnoDesno, and the reverse.
    if (p == TipParceta::NormalnoLevo) return static_cast<int>(TipParceta::NormalnoDesno);
    if (p == TipParceta::NormalnoDesno) return static_cast<int>(TipParceta::NormalnoLevo);
    if (p == TipParceta::PojedenoLevo) return static_cast<int>(TipParceta::PojedenoDesno);
    if (p == TipParceta::PojedenoDesno) return static_cast<int>(TipParceta::PojedenoLevo);
    // From Hrana on, the child sits one place below the picture's value, so Hrana + 2 gives Hrana
    // + 1.
    if (value >= static_cast<int>(TipParceta::Hrana)) return value - 1;
    return value;
}

}  // namespace lk::snake
