#pragma once

#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"

namespace lk {

/// What the relays of one partner share: the partner's name, the partner inside, and the enter and exit events that
/// content binds. Warning: stay mode fires at every physics step and release mode at every lift of the finger, so
/// their listeners must be safe to repeat. A partner deactivated inside sends no exit and stays recorded.
class PartnerRelay : public Component {
public:
    std::string otherName;  ///< The partner's object name, compared exactly.
    bool onRelese = false;  ///< Entering only records the partner; the enter event waits for the finger to lift.
    Event onOtherEnter;
    Event onOtherExit;
    Ref<Object> otherObj;           ///< The partner inside, or none; puzzles clear it to forget one.
    bool useOnTriggerStay = false;  ///< Staying also fires the events while `done` is clear.
    bool done = false;              ///< The enter event has fired for the partner inside.

protected:
    bool isPartner(const Object& other) const { return other.name() == otherName; }
    void partnerEnters(Object& other);
    void partnerLeaves(Object& other);
    /// The partner's stay: fires the enter event for it and the exit event for anything else, while not done.
    void stays(Object& other);
    /// Release mode: fires the enter event at each lift of the finger while the partner is inside.
    void everyFrame() override;
    /// A relay switched off forgets its partner: it hears no exit meanwhile, and shown again it hears a fresh enter
    /// for whatever it then touches. Otherwise an item in hand put away inside a place would still count as there.
    void whenDisabled() override;
    /// Tells the item in hand that it is over its destination, or no longer; a partner that carries none is not marked.
    virtual void markItem(Object& other, bool over);
};

/// The general relay: reacts to its partner in 3D and 2D, can record whatever stays, and lets content switch single
/// listeners.
class OnTriggerEnterEvent final : public PartnerRelay {
public:
    bool useOnTriggerStayOnly = false;  ///< Every 3D stay records the staying object, whatever its name.

    static void describe(Schema<OnTriggerEnterEvent>& schema);

    /// Lets physics move the relay's own body once the level's interface shows.
    void TurnOffAndOnPhisics();
    /// Switches listener `index` of the enter event off.
    void DeactivateListenerOnCloseOnEnter(int index);
    /// Switches listener `index` of the exit event on.
    void ActivateListenerOnCloseOnExit(int index);

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerEntered2D(Collider2D& other) override;
    void whenTriggerExited2D(Collider2D& other) override;
    void whenTriggerStaying2D(Collider2D& other) override;

private:
    Routine releaseBody();
};

/// A relay of one partner in 3D that, in 2D, only hears the enter.
class PartnerRelay3D : public PartnerRelay {
protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerEntered2D(Collider2D& other) override;
};

/// A relay of one partner that marks the item in hand.
class TriggerEventTwo final : public PartnerRelay3D {
public:
    static void describe(Schema<TriggerEventTwo>& schema);
};

/// The music room's relay: as `TriggerEventTwo`, marking the music room's item in hand.
class OnTriggerEnterEvenLvl1 final : public PartnerRelay3D {
public:
    static void describe(Schema<OnTriggerEnterEvenLvl1>& schema);

protected:
    void markItem(Object& other, bool over) override;
};

/// A relay of two partners in 3D, with an event once both have come. Warning: `onBothEnter` fires in every frame
/// from then on, since nothing clears the two marks.
class OnTriggerDestination final : public Component {
public:
    std::string otherName1;
    std::string otherName2;
    bool onRelese = false;  ///< Entering only records; the enter events wait for the finger to lift.
    Event onOtherEnter1;
    Event onOtherEnter2;
    Event onBothEnter;
    Event onOtherExit1;
    Event onOtherExit2;
    Ref<Object> otherObj;  ///< The partner that came or stayed last.
    bool useOnTriggerStay = false;
    bool dot1 = false;  ///< Partner 1 has come; never cleared.
    bool dot2 = false;  ///< Partner 2 has come; never cleared.
    bool done = false;

    static void describe(Schema<OnTriggerDestination>& schema);

protected:
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
};

/// Records its partner while it stays in 3D, for puzzles to read and clear.
class TriggerEvent final : public Component {
public:
    std::string otherName;
    Ref<Object> otherObj;

    static void describe(Schema<TriggerEvent>& schema);

protected:
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
};

/// Checks that objects are let go in it in a fixed order, sounding the error for a wrong one.
class TriggerEnterError final : public Component {
public:
    std::vector<Ref<Object>> correctObjects;  ///< The order they are expected in.
    bool wrongObjEntered = false;
    bool correctObjEntered = false;
    /// The position in `correctObjects` of the next expected object: one sequence per scene, restarted whenever a
    /// checker starts. Other code advances it when the right item is used directly.
    static inline ClassWide<int> correctObjectIndex{0};

    static void describe(Schema<TriggerEnterError>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
};

/// The relay under the rubbish that the broom sweeps: reports its partner's coming and, when asked, its going.
class DjubreTriggerEnter final : public Component {
public:
    std::string otherName;
    Event OnOtherEnter;
    Event OnOtherExit;
    Ref<Object> otherObj;
    bool OnExit = false;  ///< Fires `OnOtherExit` when the partner leaves.

    static void describe(Schema<DjubreTriggerEnter>& schema);

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
};

}  // namespace lk
