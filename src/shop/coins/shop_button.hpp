#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_events.hpp"

namespace lk {

template <typename T>
class Schema;
class Button;

/// A button of the shop, settings and language screens: its click sound, what shows while it is held, the
/// affordability tick of hint and skip packs, the network checks, the more-rewards button and language marks.
class onPressButton final : public Component, public InterfaceHandler {  // NOLINT(readability-identifier-naming)
public:
    Ref<Object> checkmark;                      ///< Ticks when a pack can be afforded; its animator has "check".
    std::vector<Ref<Object>> objForActivation;  ///< Shown while held, or marking the language in use.
    bool interactable = false;                  ///< This language button is the language in use.
    Event InternetOn;
    Event InternetOff;
    bool locked = false;   ///< The button was interactable when pressed (despite the name).
    bool pressed = false;  ///< Held down.

    static void describe(Schema<onPressButton>& schema);

    /// Ticks the checkmark when the stored coins reach the price of pack `index`: 0 to 3 the hint packs of the
    /// host's list, 4 to 8 its skip packs, any other index the price 0. Spends nothing.
    void CheckBuy(int index);
    void CheckInternet();
    void CheckInternetSpinner();
    void SetButtonEventOff(int index);
    void pressThisButton();
    void Izlaz();
    void SetDisableFalse();
    void TurnAssetBarOn();
    void TurnAssetBarOff();
    void AssetBarOn();
    void AssetBarOff();
    void AssetAnimOn();
    void AssetAnimOff();

private:
    void whenEnabled() override;
    unsigned interfaceEvents() const override { return kDown | kUp | kClick | kEnter | kExit; }
    void whenInterfaceDown(const PointerEvent& event) override;
    void whenInterfaceUp(const PointerEvent& event) override;
    void whenInterfaceClicked(const PointerEvent& event) override;
    void whenInterfaceEntered(const PointerEvent& event) override;
    void whenInterfaceExited(const PointerEvent& event) override;

    Button* button() const;
    bool buttonInteractable() const;
    bool inLanguageScreen() const;
    /// Six or more ancestors.
    bool deepEnough() const;
    void showHeld(bool shown);
    Routine checkMoreRewards();
};

}  // namespace lk
