#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Object;
class Label;
class CommunicationControllerPrvaScena;

namespace gifts {

/// What a link that opened the game asks for: a gift at a location, the shop at start, or nothing.
struct LinkRequest {
    std::string location;  ///< "gift" or "loot_boy"; empty when the link pays nothing.
    bool shop = false;     ///< The shop opens at start.
};

/// Reads a link: "gift" first, then "loot_boy", then "shop", anywhere in its text.
LinkRequest requestOfLink(std::string_view link);
/// The coins a link pays at `location` to a player holding `coins`: the poorer get more of the plain gift.
int linkGiftCoins(std::string_view location, long long coins);

}  // namespace gifts

/// The notification gift screen: shows the rows of what the host's gift granted, and opens the full-screen offer
/// when the gift asked for it, once the screen closes, or at once when nothing else was given.
class GiftScreenHelper final : public Component {
public:
    static inline ClassWide<Ref<GiftScreenHelper>> instance;

    Ref<Object> coins;  ///< The coin gift's row.
    Ref<Object> hints;  ///< The hint gift's row.
    Ref<Object> skips;  ///< The skip gift's row.

    static void describe(Schema<GiftScreenHelper>& schema);

    /// Lays the screen out from the bridge's gift flags; bound to the screen's opening.
    void CheckWhatToSet();

private:
    void whenCreated() override;
};

/// The gift of a link that opened the game: pays once a run, shows its popup with the amount, and remembers a link's
/// request to open the shop at start. It lives for the whole run.
class DeepLinkGiftScreen final : public Component {
public:
    static constexpr int kRewardSoundPosition = 15;  ///< The sound registry's reward entry.

    static inline ClassWide<Ref<DeepLinkGiftScreen>> instance;

    Ref<Label> coins;                            ///< Shows the coins paid.
    Ref<Object> content;                         ///< The popup; while it shows, only its own close takes Back.
    Ref<CommunicationControllerPrvaScena> ccps;  ///< Pays while the loading scene shows, before the controller.
    bool shopOnStart = false;                    ///< A link asked for the shop at start.
    std::string location;                        ///< "gift" or "loot_boy", as paid last.
    bool collected = false;                      ///< A gift was paid in this run.

    static void describe(Schema<DeepLinkGiftScreen>& schema);

    /// Pays the gift of a location, once a run.
    void CollectCoins(std::string location_);
    /// Whether the popup shows now, or showed when this frame began: the Back key that closes it is then seen by
    /// the other Back-key listeners of the same frame, which must leave it alone too.
    static bool showing();

private:
    void whenCreated() override;
    void whenStarted() override;
    void whenDestroyed() override;
    void everyFrame() override;
    void linkArrived(const std::string& link);

    int subscription_ = 0;            ///< Its handler's number with the links, 0 while none.
    bool shownAtFrameStart_ = false;  ///< The popup showed when this frame's steps began.
};

/// A seasonal decoration: hides its first two children, and lights its parent's picture for the guide's variant.
class HalloweenController final : public Component {
public:
    bool devojcica = false;   ///< The guide's variant shows.
    bool dekoracije = false;  ///< Set in content; nothing reads it.

    static void describe(Schema<HalloweenController>& schema);

private:
    void whenStarted() override;
    void whenEnabled() override;
    void hideFirstTwo();
};

/// Placed in content for a seasonal gift; it does nothing.
class HalloweenGiftDialog final : public Component {
public:
    static void describe(Schema<HalloweenGiftDialog>& /*schema*/) {}
};

/// Placed in content for a seasonal effect; it does nothing.
class HalloweenParticle final : public Component {
public:
    static void describe(Schema<HalloweenParticle>& /*schema*/) {}
};

/// Placed in content for a daily reward; it does nothing.
class DailyRewardBtn final : public Component {
public:
    static void describe(Schema<DailyRewardBtn>& /*schema*/) {}
};

}  // namespace lk
