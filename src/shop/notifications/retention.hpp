#pragma once

#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

/// Brings the player back when the app goes to the background: the motivational notification for a player stuck
/// on a level, or the praise notification for a player who solved many levels quickly in this run. It also rules
/// the motivational skip gift and points the player at the skip button after one. Lives on an object that is
/// always active, since rooms report solved levels to it while screens come and go.
class RetentionNotifController final : public Component {
public:
    static constexpr int MOTIVATIONAL_NOTIFICATION_ID = 1012;
    static constexpr int PRAISE_NOTIFICATION_ID = 1011;
    /// Seconds of play that `UbrzajVremeZaMotivacionu` gives the current level.
    static constexpr float kTestPlayTime = 1000.0F;

    static inline ClassWide<Ref<RetentionNotifController>> instance;
    /// The order index of the level whose skip button is pointed at; -1 when none.
    static inline ClassWide<int> ponudiSkipZaLevel{-1};

    int pocetniNivo = 0;     ///< Level number (order index + 1) at which this run began: the stored "progress" + 1.
    int zadjniPredjeni = 0;  ///< The highest level number solved or skipped in this run; 0 before any.
    float ukupnoVremePredjenih = 0.0F;  ///< Seconds: the play times of the levels counted in this run, added up.
    float ukupnoProsecnoVreme = 0.0F;   ///< Seconds: their average times, added up.
    int pohvalnaVreme = 600;            ///< Not read.

    static void describe(Schema<RetentionNotifController>& schema);

    /// The current level was solved or skipped.
    void PresoNivo();
    /// Asked by the bridge for a motivational gift: true when one skip is to be granted. Uses up a gift either way
    /// when one is still possible; a player who has skips is shown the skip button instead.
    bool MotivacionaNagradaMoguca();
    /// Shows the idle pointer at once, without its arrow, and marks the level at "progress" for the skip pointer.
    void PonudiKorisnikuSkip();
    /// A test control: the current level counts as played for 1000 s, so that the motivational rule applies.
    void UbrzajVremeZaMotivacionu();

private:
    void whenCreated() override;
    void whenStarted() override;
    void whenPaused(bool paused) override;
};

/// The pointer at the skip button after a motivational gift: it shows on the level that the gift was for while the
/// player has a skip, and goes at the first press.
class RetentionPointerForSkip final : public Component {
public:
    int indexTrenutnog = 0;      ///< The order index of the current level, taken when the button shows.
    Ref<Object> pointer;         ///< The first child.
    bool upalioPointer = false;  ///< The pointer is shown.

    static void describe(Schema<RetentionPointerForSkip>& schema);

private:
    void whenEnabled() override;
    void everyFrame() override;
    void whenDisabled() override;
    void show();
    /// Hides the pointer; the offer is spent with it.
    void hide();
};

/// The daily reminder: when the app goes to the background it schedules notification 999 with its text from the
/// packaged notification-text document, in the player's language, unless a free-spin timer woke in this run and
/// keeps 999 for itself.
class NotificationsController final : public Component {
public:
    static constexpr int DAILY_NOTIFICATION_ID = 999;
    static constexpr int kDailySeconds = 86400;

    /// One notification as content lists it; no operation reads these.
    struct Notification {
        int id = 0;
        int interval = 0;  ///< Seconds.
        int giftID = 0;
        bool uslovna = false;  ///< Sent only under a condition.

        static void describe(Record<Notification>& record);
    };

    /// The notification-text document: a file under the assets ("texts/notifications.xml").
    std::string xml;
    std::vector<Notification> notifications;

    static void describe(Schema<NotificationsController>& schema);

private:
    void whenPaused(bool paused) override;
};

}  // namespace lk
