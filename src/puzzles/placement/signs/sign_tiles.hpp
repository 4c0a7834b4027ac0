#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Collider;
class Level;
class Object;
template <typename T>
class Schema;

namespace signs {

/// The signs of an equation's places, in order: place 0 holds "plus", 1 "jednako" (equals), 2 "minus".
inline constexpr std::array<const char*, 3> kAnswer{"plus", "jednako", "minus"};
/// The plan step of a sign: "plus" 1, "jednako" 2, "minus" 3; none for any other name.
std::optional<int> stepOfSign(const std::string& sign);
/// Whether the signs read from the places, in order, are the answer; an empty place is none.
bool rightEquation(const std::vector<std::optional<std::string>>& signs);
/// The sign a tile shows: the name of its first child; none for a tile without children.
std::optional<std::string> signOf(const Object& tile);

}  // namespace signs

/// The board of the sign puzzle that fills three places by swaps: it judges the equation as soon as every place holds a
/// tile, finishing the room when the signs read plus, equals, minus, and sending every tile home with the error sound
/// 0.8 s later otherwise. Each place carries a `TriggerEvent` whose partner is the tile lying in it and a box
/// collider that is on while the place is free.
class CombinationMini final : public Component {
public:
    Event onPlaced;                           ///< Fired at the start of every check.
    std::vector<Ref<BoxCollider>> colliders;  ///< The tiles'.
    std::vector<Ref<Object>> places;          ///< Places 0, 1 and 2 of the equation.
    Ref<Level> lvl;                           ///< Its object's animator has "Front".
    Ref<Object> tabla;                        ///< The board, with a box collider.
    bool check = false;                       ///< Every place was filled at the last check.
    bool once = false;                        ///< The success sound has played.

    static void describe(Schema<CombinationMini>& schema);

    void Check();
    /// Every placed tile home and every place emptied; the tiles' colliders off.
    void Restart();
    /// The tiles' colliders on, and each place's exactly while it is free.
    void ActivateBoxColliders();
    void DeactivateBoxColliders();
    void ActivateListenerOnPlaced(int index);
    void DeactivateListenerOnPlaced(int index);

private:
    void tilesEnabled(bool on);
    void placesEnabled(bool on);
    Routine FinisLevel();
    /// Sends the tiles of a wrong board home after a pause. A place that a restart emptied meanwhile is skipped.
    Routine ReturnDelay();
};

/// A sign tile of the swap board (also on each place, for its tap). It is dragged by its centre and let go on a
/// place, on another tile (the two change places, or a tray tile replaces a placed one) or on nothing (it goes home);
/// or tapped (it pulses) and then a place or a tile tapped. The tile carries an `OnTriggerEnterEvent` whose partner
/// is a place, a `TriggerEventTwo` whose partner is another tile, an animator with the bool "play", a box collider,
/// and a first child named after its sign.
class Znakovi final : public Component {
public:
    Ref<Object> oldPlace;       ///< Home in the tray.
    Ref<CombinationMini> comb;  ///< The board.
    Ref<Object> fromPlace;      ///< The place it lay in when pressed, or none.

    static inline ClassWide<Ref<Object>> selected;    ///< The tile pressed last.
    static inline ClassWide<Ref<Object>> clickedObj;  ///< The tile chosen by a tap, pulsing.

    static void describe(Schema<Znakovi>& schema);

    void Press();
    void OnDragging();
    /// The end of a drag: a drop on another tile, or on nothing.
    void Release();
    /// The tile let go over a free place.
    void placeDropped();
    /// A tap on a tile.
    void Click();
    /// A tap on a free place; the component sits on the place.
    void placeClicked();
    void TurnOff();
    void TurnOnPulse();
    void TurnOffPulse();
    void test();

private:
    /// Puts `tile` into `place`: the tile's relay and the place's record name each other, and the tile moves there.
    static void putInto(Object& tile, Object& place);
    void finishDrop(Object* place);
};

class Pozicija;

/// A sign tile of the slot board, which has one right slot. A short release selects it (it pulses); a drag drops it
/// into the slot it lies over, or home. Each change of rightness marks or unmarks its sign's step.
class Znak_nov final : public Component {
public:
    static inline ClassWide<Ref<Znak_nov>> selected;        ///< The selected tile, pulsing.
    static inline ClassWide<float> distanceForMove{0.17F};  ///< Local units under which a release is a tap.
    glm::vec3 startPosition{0.0F};                          ///< Local home, taken when the tile starts.
    glm::vec3 pressedPosition{0.0F};                        ///< Local position at the press.
    Ref<Pozicija> current;                                  ///< The slot it lies in or over.
    Ref<Pozicija> tacnaPozicija;                            ///< Its right slot.
    bool tacno = false;                                     ///< Right at the last evaluation.

    static void describe(Schema<Znak_nov>& schema);

    void OnPressed();
    void OnMove();
    void OnRelese();
    void Select();
    void Deselect();
    /// Home, in no slot.
    void VratiNaPocetnoMesto();

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
};

/// A slot of the slot board, which holds one tile.
class Pozicija final : public Component {
public:
    std::vector<Ref<Pozicija>> pozicije;  ///< Every slot of the puzzle.
    Ref<Znak_nov> current;                ///< The tile in it.

    static void describe(Schema<Pozicija>& schema);

    /// Puts the tile into this slot: out of any other slot, and the slot's tile before it home.
    void PostaviZnak(Ref<Object> znakObj);
    void SkloniTrenutniZnak();
    /// The slot's tap: the selected tile comes here, and the board is judged.
    void onClick();
};

/// The slot board's judge: marks each sign's step as its tile becomes right or wrong, and finishes the room half a
/// second after every tile is right.
class ZnakoviController final : public Component {
public:
    static inline ClassWide<Ref<ZnakoviController>> instance;  ///< The board created last.
    std::vector<Ref<Znak_nov>> znakovi;                        ///< Every tile.

    static void describe(Schema<ZnakoviController>& schema);

    void ProveriTacnostPozicija();
    void SetujTacnostNaPoziciju(std::string znakIme, bool tacanZnakNaPoziciji);
    void Finish();
    void VratiSveNaPocetnoMesto();
    void IsprazniPozicijuZaZnak(int i);
    void DeselektujSelektovani();

protected:
    void whenCreated() override;
};

}  // namespace lk
