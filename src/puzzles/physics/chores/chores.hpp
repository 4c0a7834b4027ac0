#pragma once

#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

class OnTriggerEnterEvent;

/// Lanterns filled from a petroleum can and lit with matches. Content hides each lantern of `lampe` as it is filled
/// and then calls `Check`; the can stays in hand until the last one is full. The matches need two strikes: the first
/// only sounds, the second lights and uses them up. Both items' final reactions are their in-hand objects'
/// `onDestinationRelesed`, which this component fires just before the object goes.
class SvetloCheck final : public Component {
public:
    bool finish = false;        ///< The last lantern is full.
    int count = 0;              ///< Strikes of the matches so far, kept at 1 after the first.
    Ref<Object> SibicaAsset;    ///< The matches' bar item.
    Ref<Object> SibicaMove;     ///< The matches in hand.
    Ref<Object> PetrolejAsset;  ///< The petroleum can's bar item.
    Ref<Object> PetrolejMove;   ///< The can in hand.
    /// The lanterns still to fill: an active one is still empty. Warning: content hides a lantern before `Check`.
    std::vector<Ref<Object>> lampe;

    static void describe(Schema<SvetloCheck>& schema);

    /// Petroleum poured into a lantern.
    void Check();
    /// A match struck at a lantern.
    void Sibica();

private:
    /// Takes the item of a bar item back in hand after `wait` seconds, unless it is in hand already.
    Routine reselectAfter(Ref<Object> barItem, float wait);
};

/// A kitchen scale that gives back whatever bowl was put on it. Its box collider is the trigger that notes the bowl,
/// and its first three children are the pictures of the weighed bowls; content shows one and switches the collider
/// off when a bowl is put on, since the scale remembers only the last thing that entered.
class Vaga final : public Component {
public:
    float timeToReturn = 1.0F;  ///< Seconds a bowl stays on the scale.
    Ref<Object> otherObj;       ///< The object that last entered the scale's trigger.

    static void describe(Schema<Vaga>& schema);

    /// Something was put on the scale: it comes back after `timeToReturn`.
    void Check();

protected:
    void whenTriggerEntered(Collider& other) override;

private:
    Routine giveBack();
};

/// A steaming pot whose lid is lifted with the glove. Releasing the pointer over the pot with the glove in hand
/// puffs steam and lifts the lid: the pot's picture fades out and the key inside rises to its place, where it can
/// be taken. The glove goes back in hand.
class Serpa final : public Component {
public:
    bool once = false;               ///< The lid's sound has played.
    bool fade = false;               ///< The pot's picture fades.
    bool lerp = false;               ///< The key moves to its place.
    Ref<Object> steamParticle;       ///< The steam puff's template.
    float speed = 0.05F;             ///< World units per frame, not scaled by time.
    Ref<Object> Kljuc;               ///< The key, with a box collider that is switched on once it arrives.
    Ref<Object> SerpaCol;            ///< Carries the lid's box collider; the steam rises above it.
    Ref<Object> KljucPos;            ///< The key's place: this object's world position.
    Ref<Object> rukavicaUAssetBaru;  ///< The glove's bar item.
    bool mouseIsOver = false;        ///< The pointer is over the pot.

    static void describe(Schema<Serpa>& schema);

    /// A puff of steam from under the lid.
    void Press();
    /// The lid is lifted: the pot's colliders go off and the picture fades.
    void Check();

protected:
    void everyFrame() override;
    void whenPointerEntered() override { mouseIsOver = true; }
    void whenPointerExited() override { mouseIsOver = false; }

private:
    bool keySent_ = false;  ///< The fade has set the key moving.
};

/// A parrot fed from a spoon. The spoon takes food (`SetBool` true), which plays a little scene with the spoon's bar
/// slot, the third of the bar, hidden for two seconds; a tap on the parrot with food in the spoon feeds it.
class KasikaHrana final : public Component {
public:
    Event onFood;                   ///< The parrot was fed.
    bool food = false;              ///< The spoon holds food.
    Ref<OnTriggerEnterEvent> otee;  ///< The relay between spoon and parrot; its partner is forgotten at feeding.

    static void describe(Schema<KasikaHrana>& schema);

    /// Food taken into the spoon, or not.
    void SetBool(bool b);
    /// A tap on the parrot: feeds it when the spoon holds food. Any item in hand will do.
    void CanClick();

private:
    Routine scoop();
};

}  // namespace lk
