#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"

namespace lk {

class AssetBar;
class OnTriggerEnterEvent;

/// The UV lamp that needs two batteries before it lights. A battery may go on the lamp, the lamp on a battery, or
/// one be dragged onto the other inside the bar; each way uses the battery up and marks its plan step, and after the
/// second the lamp takes its lit looks. It sits on the inventory bar's object. The lamp's bar item is named
/// "16.1.AB-UV Lampa" and each battery's "16.2.AB-baterija"; every bar item's parent is its slot, and the lamp and
/// the batteries each carry the relay that reports the other dragged over them.
class UVLampa final : public Component {
public:
    Ref<Object> battery1;  ///< The first battery's bar item; it marks step 5.
    Ref<Object> battery2;  ///< The second battery's bar item; it marks step 6.
    Ref<Object> off;       ///< The lamp's unlit looks.
    Ref<Object> ugasena;
    Ref<Object> on;  ///< The lamp's lit looks.
    Ref<Object> upaljena;
    Ref<Object> trigger;        ///< Shown once the lamp is lit.
    Ref<Object> PointerPokret;  ///< The hint's drag pointer, hidden at the first battery.
    int x = 0;                  ///< Batteries put in.
    Ref<Object> current;        ///< The lamp's bar item, taken in hand again a moment after a battery went in.
    Ref<Object> current2;       ///< The same, for the lamp let go over a battery.
    Ref<Object> oteeObj;        ///< The battery whose relay reported the lamp.

    static void describe(Schema<UVLampa>& schema);

    /// A battery in hand used on the lamp, whose bar item this is.
    void CheckBatery(Ref<Object> lamp);
    /// The lamp in hand used on this battery's bar item, or the battery's relay reporting the lamp over it.
    void CheckUVLight(Ref<Object> battery);
    /// The lamp let go over a battery; the argument is the lamp's own relay.
    void OnRelease(Ref<OnTriggerEnterEvent> relay);
    /// Counts one battery.
    void CheckFinal();

private:
    AssetBar* bar() const;
    /// Marks the battery's step, if it is one of the two, and hides the drag pointer.
    void mark(const Object* battery);
    /// Frees the battery's slot and dims its highlight, then hides the battery.
    void useUp(Object& battery);
    Routine putBackAfter();
    Routine lampBackAfter();
    Routine releasedLampBackAfter();
};

}  // namespace lk
