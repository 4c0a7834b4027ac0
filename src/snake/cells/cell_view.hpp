#pragma once

#include <vector>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "snake/cells/cell_pictures.hpp"

namespace lk {

template <typename T>
class Schema;

/// One cell of the snake board: it shows at most one of its children, one a picture, tinted from its colour table.
/// The board tells it what to show after every step; it changes the child only when the picture changes.
class ParceTableExpert final : public Component {
public:
    std::vector<Ref<Object>> Deca;  ///< One child a picture, at least 39, all inactive in the template.
    /// Colours by the index the board passes: 0..9 apples and bodies, 10 untinted. Needs eleven entries.
    std::vector<Color> bojeSve;
    int prethodnoUkljuceno = -1;  ///< The child shown now; -1 when none.

    static void describe(Schema<ParceTableExpert>& schema);

    /// Shows picture `deo` (a `TipParceta` value) in colour `boja`; values outside the pictures do nothing.
    void UkljuciDeo(int deo, int boja);
    /// Shows child `dete` in colour `boja`.
    void UkljuciDete(int dete, int boja);
    void IskljuciSve();
};

/// The indicator beside the board that shows which special food lies on it.
class SpecijalkeTreca final : public Component {
public:
    Ref<Object> pozadina;           ///< The indicator's background.
    std::vector<Ref<Object>> Deca;  ///< One icon a special food, by code - 72.

    static void describe(Schema<SpecijalkeTreca>& schema);

    /// Shows the background and icon `dete` alone.
    void UkljuciDete(int dete);
    void IskljuciSve();
};

}  // namespace lk
