#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Label;
class LocalizedText;

/// The cross-promotion buttons: each opens the store page of one of the maker's other games, at the address that
/// the remote configuration gives it (empty unless set).
class AppsController final : public Component {
public:
    static void describe(Schema<AppsController>& schema);

    void OpenFirstGame();
    void OpenSecondGame();
    void OpenThirdGame();

    /// The remote value that holds the store page address of the cross-promoted game `n` (1 to 3).
    static std::string addressSetting(int n);

private:
    static void open(int n);
};

/// Puts the platform's developer-and-publisher notice on the credits screen.
class CreditController final : public Component {
public:
    Ref<Label> textToChange;
    std::string androidPart = "Developed and published by the Latchkey team";
    std::string iOSPart = "Developed by the Latchkey team, published for iOS by the Latchkey team";

    static void describe(Schema<CreditController>& schema);

    void SetText();

private:
    void whenEnabled() override;
};

/// Gives the rate dialog's text the platform's tag, and switches that text with the dialog.
class RateDialog final : public Component {
public:
    Ref<LocalizedText> lt;
    std::string androidTag;  ///< The text tag for Android.
    std::string iOSTag;      ///< The text tag for iOS; not used here.

    static void describe(Schema<RateDialog>& schema);

    void SetText();

private:
    void whenEnabled() override;
    void whenDisabled() override;
};

/// The privacy screen's text needs no platform part: both of its steps do nothing.
class PrivacyPolicyController final : public Component {
public:
    static void describe(Schema<PrivacyPolicyController>& schema);

    void SetText() {}

private:
    void whenEnabled() override {}
};

}  // namespace lk
