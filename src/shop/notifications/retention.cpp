/*
 * Decides, when the app goes to the background, which reminders to schedule, and handles the skip
 * gift. Solved levels reach PresoNivo, which adds up the run's play times; a pause weighs those
 * totals, the current level and the stored preferences through the retention rules and passes the
 * outcome to the bridge. A gift request updates the stored counter and may mark a level in the
 * static ponudiSkipZaLevel, which the skip pointer polls every frame and clears on a press. The
 * daily reminder works apart from this and reads its text afresh at each pause that it handles.
 */
#include "shop/notifications/retention.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "shop/notifications/retention_rules.hpp"
#include "shop/wheels/free_spin_timer.hpp"

namespace lk {

LK_COMPONENT(RetentionNotifController);
LK_COMPONENT(RetentionPointerForSkip);
LK_COMPONENT(NotificationsController);

namespace {

constexpr std::string_view kTopic = "retention";
/// The idle pointer's idle time and wait after a skip offer: it comes up about a second later, without its arrow.
constexpr float kOfferedIdleTime = 21.0F;
constexpr float kOfferedArrowAfter = 21.02F;

/// The order index of the level in play; none without a level or a level order.
std::optional<int> currentOrderIndex() {
    const Level* level = Level::instance.get().get();
    const RasporedNivoa* order = RasporedNivoa::instance.get().get();
    if (level == nullptr || order == nullptr) return std::nullopt;
    return order->UzmiIndexPoID(level->id);
}

// Asks for the state of the whole parent chain, so a level screen under a hidden parent counts as
// not shown. Without a controller or a screen object the answer is false.
bool levelScreenShown() {
    const LevelController* host = LevelController::instance.get().get();
    const Object* ui = host == nullptr ? nullptr : host->LevelUI.get();
    return ui != nullptr && ui->activeInHierarchy();
}

}  // namespace

// ---- RetentionNotifController

void RetentionNotifController::describe(Schema<RetentionNotifController>& schema) {
    using Self = RetentionNotifController;
    schema.field("pocetniNivo", &Self::pocetniNivo)
        .field("zadjniPredjeni", &Self::zadjniPredjeni)
        .field("ukupnoVremePredjenih", &Self::ukupnoVremePredjenih)
        .field("ukupnoProsecnoVreme", &Self::ukupnoProsecnoVreme)
        .field("pohvalnaVreme", &Self::pohvalnaVreme);
    schema.operation("PresoNivo", &Self::PresoNivo)
        .operation("MotivacionaNagradaMoguca", &Self::MotivacionaNagradaMoguca)
        .operation("PonudiKorisnikuSkip", &Self::PonudiKorisnikuSkip)
        .operation("UbrzajVremeZaMotivacionu", &Self::UbrzajVremeZaMotivacionu);
}

void RetentionNotifController::whenCreated() { instance = Ref<RetentionNotifController>(this); }

void RetentionNotifController::whenStarted() {
    // "progress" doubles as the order index of the next level, hence the + 1: a stored 12 makes 13
    // the first level number that counts for this run.
    pocetniNivo = PlayerPrefs::GetInt("progress") + 1;
    zadjniPredjeni = 0;
    ukupnoVremePredjenih = 0.0F;
    ukupnoProsecnoVreme = 0.0F;
    logInfo(kTopic, "___________RetentionNotif Start : pocetniNivo={}", pocetniNivo);
}

// Adds the current level to the run's totals once. In a run that began at 13, order index 12 gives
// n = 13 and counts; a second report of it fails n > zadjniPredjeni and changes nothing.
void RetentionNotifController::PresoNivo() {
    const Level* level = Level::instance.get().get();
    const std::optional<int> index = currentOrderIndex();
    if (level == nullptr || !index) return;
    const int n = *index + 1;
    if (!retention::countsForRun(n, pocetniNivo, zadjniPredjeni)) {
        logInfo(kTopic, "___________RetentionNotif Preso vec predjen nivo");
        return;
    }
    // Moved on only after the check above, which would otherwise compare n with itself and reject
    // every level.
    zadjniPredjeni = n;
    ukupnoVremePredjenih += level->timePass;
    ukupnoProsecnoVreme += static_cast<float>(level->averageTime);
    logInfo(kTopic, "___________RetentionNotif Preso zadjniPredjeni={} ukupnoVremePredjenih={} ukupnoProsecnoVreme={}",
            zadjniPredjeni, ukupnoVremePredjenih, ukupnoProsecnoVreme);
}

// The motivational notice is judged first and returns when due, so one pause schedules at most one
// of the two. The totals are not cleared here, so a later pause judges the whole run again.
void RetentionNotifController::whenPaused(bool paused) {
    if (!paused) return;
    logInfo(kTopic, "___________RetentionNotif OnApplicationPause");
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    const int motivaciona = PlayerPrefs::GetInt("motivaciona");
    const int progress = PlayerPrefs::GetInt("progress");
    if (const Level* level = Level::instance.get().get()) {
        const bool shown = levelScreenShown();
        logInfo(kTopic, "___________RetentionNotif timePass={} averageTime={} levelUI={} motivaciona={} progress={}",
                level->timePass, level->averageTime, shown, motivaciona, progress);
        // With an average time of 100 s, 130 s of play is past the 1.2 share (120 s) and 110 s is
        // not.
        if (retention::motivationalDue(level->timePass, level->averageTime, shown, motivaciona, progress)) {
            // Without a known order index the notice names level 1.
            const int current = currentOrderIndex().value_or(0) + 1;
            logInfo(kTopic, "___________RetentionNotif motivaciona za nivo {}", current);
            if (bridge != nullptr) bridge->SqueduleRetentionNotif(MOTIVATIONAL_NOTIFICATION_ID, 0, 0, 0, current);
            return;
        }
    }
    logInfo(kTopic,
            "___________RetentionNotif pocetniNivo={} zadjniPredjeni={} ukupnoVremePredjenih={} "
            "ukupnoProsecnoVreme={}",
            pocetniNivo, zadjniPredjeni, ukupnoVremePredjenih, ukupnoProsecnoVreme);
    // The count of solved levels comes from the level numbers, both ends included: a run from 13
    // to 22 gives 22 - 13 + 1 = 10, just enough. Before any counted level the play time is 0,
    // which rules praise out.
    if (retention::praiseDue(pocetniNivo, zadjniPredjeni, ukupnoVremePredjenih, ukupnoProsecnoVreme)) {
        logInfo(kTopic, "___________RetentionNotif pohvalna");
        if (bridge != nullptr) {
            bridge->SqueduleRetentionNotif(PRAISE_NOTIFICATION_ID, pocetniNivo, zadjniPredjeni,
                                           static_cast<int>(ukupnoVremePredjenih), 0);
        }
    }
}

// False means either that no gift is left or that the player was pointed at the skip button
// instead. With counter 0, "progress" 12 and 3 skips, the counter becomes 2, the button is offered
// and the result is false; with counter 1, "progress" 5 and no skips, the counter becomes 2 and
// the result is true.
bool RetentionNotifController::MotivacionaNagradaMoguca() {
    const int before = PlayerPrefs::GetInt("motivaciona");
    logInfo(kTopic, "___________RetentionNotif motivaciona={}", before);
    const retention::MotivationalGift gift =
        retention::motivationalGift(before, PlayerPrefs::GetInt("progress"), PlayerPrefs::GetInt("skipsLeft"));
    // Leaves before the write, so a used-up counter stays as stored.
    if (!gift.possible) return false;
    PlayerPrefs::SetInt("motivaciona", gift.motivaciona);
    if (gift.pointAtSkip) PonudiKorisnikuSkip();
    return gift.grantSkip;
}

void RetentionNotifController::PonudiKorisnikuSkip() {
    if (ArrowToHelp* arrow = ArrowToHelp::instance.get().get()) {
        // Hidden and shown again, so that it starts counting afresh from the idle time set here.
        arrow->object().setActive(false);
        arrow->timePass = kOfferedIdleTime;
        arrow->startArrowAfter = kOfferedArrowAfter;
        ArrowToHelp::upaliTekst = false;
        arrow->object().setActive(true);
    }
    // Set even when there is no idle pointer, since the skip pointer depends on this value alone.
    // It is compared with an order index, so "progress" is stored without the + 1.
    ponudiSkipZaLevel = PlayerPrefs::GetInt("progress");
    logInfo(kTopic, "___________RetentionNotif ponudiSkipZaLevel={}", ponudiSkipZaLevel.get());
}

// 1000 s exceeds 1.2 times the average for averages up to 833 s; the rule's other conditions still
// have to hold.
void RetentionNotifController::UbrzajVremeZaMotivacionu() {
    if (Level* level = Level::instance.get().get()) level->timePass = kTestPlayTime;
}

// ---- RetentionPointerForSkip

void RetentionPointerForSkip::describe(Schema<RetentionPointerForSkip>& schema) {
    using Self = RetentionPointerForSkip;
    schema.field("indexTrenutnog", &Self::indexTrenutnog)
        .field("pointer", &Self::pointer)
        .field("upalioPointer", &Self::upalioPointer);
}

// Index and child are looked up again at each enabling, because the level may have changed while
// the component was off. Without a level or an order the index is 0, the same as for the first
// level.
void RetentionPointerForSkip::whenEnabled() {
    indexTrenutnog = currentOrderIndex().value_or(0);
    pointer = object().childCount() > 0 ? Ref<Object>(&object().child(0)) : Ref<Object>();
}

void RetentionPointerForSkip::everyFrame() {
    // The test for upalioPointer keeps show() from running again on each frame while the pointer
    // is up.
    if (indexTrenutnog == RetentionNotifController::ponudiSkipZaLevel && PlayerPrefs::GetInt("skipsLeft") > 0 &&
        !upalioPointer) {
        show();
    }
    // Runs after the show above, so a press in the same frame hides the pointer at once. A press
    // also ends an offer whose pointer is not showing.
    if (engine().input().buttonDown(0)) hide();
}

void RetentionPointerForSkip::whenDisabled() {
    // An offer not shown yet is left in place, so it can still come up after the next enabling.
    if (upalioPointer) hide();
}

void RetentionPointerForSkip::show() {
    upalioPointer = true;
    if (Object* p = pointer.get()) p->setActive(true);
}

void RetentionPointerForSkip::hide() {
    // Without this reset the condition in everyFrame would hold again on the next frame and bring
    // the pointer back.
    RetentionNotifController::ponudiSkipZaLevel = -1;
    upalioPointer = false;
    if (Object* p = pointer.get()) p->setActive(false);
}

// ---- NotificationsController

void NotificationsController::Notification::describe(Record<Notification>& record) {
    record.field("id", &Notification::id)
        .field("interval", &Notification::interval)
        .field("giftID", &Notification::giftID)
        .field("uslovna", &Notification::uslovna);
}

void NotificationsController::describe(Schema<NotificationsController>& schema) {
    using Self = NotificationsController;
    schema.field("xml", &Self::xml)
        .checked([](const CheckedText& text) {
            std::error_code error;
            // The overload with an error code is used so that a file system error is reported as a
            // missing document instead of being thrown.
            if (!std::filesystem::is_regular_file(Engine::current().library().root() / text.text, error)) {
                text.fail("no notification-text document \"" + text.text + "\" under the assets");
            }
        })
        .field("notifications", &Self::notifications);
}

void NotificationsController::whenPaused(bool paused) {
    if (!paused) return;
    logInfo(kTopic, "CRASH_TAG OnApplicationPause2!!!!!!");
    const std::filesystem::path file = engine().library().root() / xml;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    // Copying through rdbuf() leaves the state of `in` itself alone, so this test reports a file
    // that could not be opened.
    if (!in) {
        logWarning(kTopic, "cannot read the notification texts \"{}\"", file.string());
        return;
    }
    const std::optional<std::string> text =
        retention::notificationText(read.str(), DAILY_NOTIFICATION_ID, PlayerPrefs::GetString("language", "english"));
    if (!text) {
        logWarning(kTopic, "no daily notification text for \"{}\"", PlayerPrefs::GetString("language", "english"));
        return;
    }
    // Tested last, so a missing document or text is logged even in a run where the free-spin timer
    // keeps the notification.
    if (!Timer::timerStarted) {
        HostCalls::call("SqueduleNotif", {HostArgument(std::int32_t{DAILY_NOTIFICATION_ID}), HostArgument(*text),
                                          HostArgument(std::int32_t{kDailySeconds})});
    }
    logInfo(kTopic, "CRASH_TAG OnApplicationPause3!!!!!!");
}

}  // namespace lk
