/*
 * Runs one room from entry to win screen. Set-up restores the per-level state and starts the
 * ambience, the frame update measures the time and drains the score, and finishing latches the
 * door, stops the clock and starts the timed door sequence. The win screen is a separate call that
 * settles score, events and coins by whether points are already stored for the level. The flags
 * doorOpened and finished, with points and timePass, carry the state between these steps.
 * Controllers are looked up at the point of use and tested for null, so a room also runs where one
 * is absent. The closing part checks a stored room against what the running code relies on.
 */
#include "level/room/level.hpp"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_refs.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/sound/music_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "foundation/texts/fonts.hpp"
#include "host/communication_controller.hpp"
#include "host/ftu_events.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_asset_list.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level_controller.hpp"
#include "level/screens/level_complete.hpp"
#include "shop/notifications/retention.hpp"

namespace lk {

LK_COMPONENT(Level);

namespace {

constexpr float kLevelStartReport = 1.5F;      ///< Seconds before the level-start event goes out.
constexpr float kMetronomeDelay = 0.4F;        ///< Seconds of real time before the music room's metronome.
constexpr float kDoorToTarget = 0.3F;          ///< Seconds between the door opening and the way out appearing.
constexpr float kTargetToMelody = 0.4F;        ///< Seconds between the way out appearing and the closing melody.
constexpr float kRetryDelay = 0.02F;           ///< Seconds between looks for the finger's click marker.
constexpr float kTutorialFullScore = 1000.0F;  ///< Levels below `kFirstScoredLevel` always score this.
// Compared with the id, not with the order number, so ids 0 to 3 are the fixed-score levels.
constexpr int kFirstScoredLevel = 4;
constexpr int kResetCoins = 30;
constexpr int kSkippedInPlace = 99;           ///< The level whose skip opens its door and leaves the player in it.
constexpr std::size_t kSkipRemovesLast = 14;  ///< The last of the children that that skip removes.
constexpr float kSecondZoomOut = 0.75F;  ///< Seconds before the door's second glide back to the whole room.  ///< The
                                         ///< level's coins after a progress reset, in place of the host's.
constexpr float kReverbOn = 0.0F;
constexpr float kReverbOff = -80.0F;
/// The sound registry's positions of the ambience loops that rooms start.
constexpr int kElectricalHum = 83;
constexpr int kSteam = 160;
constexpr int kQuietSteam = 175;

/// One row of the room-sound table: in `room` (and only in `instance`, when given) play an effect, start a loop by
/// registry position, or set the gym's reverb.
struct RoomSound {
    // Effect rows use `effect` and Loop rows use `position`. Metronome and Reverb rows need
    // neither, because roomSounds and metronome hold their sound and levels.
    enum class Kind { Effect, Loop, Reverb, Metronome };
    Kind kind;
    std::string_view room;
    std::string_view instance;  ///< Empty for any instance.
    SOUND_IDS effect = SOUND_IDS::ACHIEVEMENT;
    int position = 0;
};

using K = RoomSound::Kind;

/// The ambience of a level's start, in its order.
constexpr std::array kStartSounds{
    RoomSound{K::Metronome, "Muzicko", "", SOUND_IDS::MUSIC_ART_METRONOME},
    RoomSound{K::Loop, "Podrum", "104(Clone)", {}, kElectricalHum},
    RoomSound{K::Effect, "Hemija", "61(Clone)", SOUND_IDS::GORIONIK},
    RoomSound{K::Effect, "Hemija", "", SOUND_IDS::HEMIJA_POTION_BOILING},
    RoomSound{K::Effect, "Informatika", "", SOUND_IDS::INFORMATIKA_MOUSE_CLICK},
    RoomSound{K::Effect, "Fizicko", "", SOUND_IDS::GYM_ROPE},
    RoomSound{K::Effect, "Fizicko", "", SOUND_IDS::GYM_RINGS},
    RoomSound{K::Reverb, "", ""},
    RoomSound{K::Loop, "Podrum", "", {}, kQuietSteam},
    RoomSound{K::Loop, "Garaza", "", {}, kQuietSteam},
    RoomSound{K::Loop, "Kantina", "91(Clone)", {}, kElectricalHum},
    RoomSound{K::Loop, "Basta", "22(Clone)", {}, kElectricalHum},
    RoomSound{K::Effect, "Kantina", "27(Clone)", SOUND_IDS::FLIES_1},
    RoomSound{K::Effect, "Kantina", "27(Clone)", SOUND_IDS::FLIES_2},
    RoomSound{K::Effect, "Kantina", "27(Clone)", SOUND_IDS::FLIES_3},
};

/// The ambience after a progress reset: the same sounds in another order, with the steam of level 107.
constexpr std::array kResetSounds{
    RoomSound{K::Metronome, "Muzicko", "", SOUND_IDS::MUSIC_ART_METRONOME},
    RoomSound{K::Effect, "Hemija", "61(Clone)", SOUND_IDS::GORIONIK},
    RoomSound{K::Effect, "Hemija", "", SOUND_IDS::HEMIJA_POTION_BOILING},
    RoomSound{K::Effect, "Informatika", "", SOUND_IDS::INFORMATIKA_MOUSE_CLICK},
    RoomSound{K::Effect, "Fizicko", "", SOUND_IDS::GYM_ROPE},
    RoomSound{K::Effect, "Fizicko", "", SOUND_IDS::GYM_RINGS},
    RoomSound{K::Reverb, "", ""},
    RoomSound{K::Loop, "Basta", "22(Clone)", {}, kElectricalHum},
    RoomSound{K::Loop, "Kantina", "91(Clone)", {}, kElectricalHum},
    RoomSound{K::Loop, "Podrum", "104(Clone)", {}, kElectricalHum},
    RoomSound{K::Loop, "Podrum", "107(Clone)", {}, kSteam},
    RoomSound{K::Loop, "Podrum", "", {}, kQuietSteam},
    RoomSound{K::Loop, "Garaza", "", {}, kQuietSteam},
    RoomSound{K::Effect, "Kantina", "27(Clone)", SOUND_IDS::FLIES_1},
    RoomSound{K::Effect, "Kantina", "27(Clone)", SOUND_IDS::FLIES_2},
    RoomSound{K::Effect, "Kantina", "27(Clone)", SOUND_IDS::FLIES_3},
};

/// The level numbers that report their completion by name to analytics, to the attribution service alone, and as
/// conversion points.
constexpr std::array kNamedCompletions{1, 2, 3, 4, 5, 8, 10, 15, 20, 30, 40, 60, 80, 99};
// The numbers in these lists are order positions counted from 1, so 4 stands for the level at
// index 3.
constexpr std::array kAttributionCompletions{4, 38, 72, 106, 140};
constexpr std::array kConversionCompletions{10, 33};

template <std::size_t N>
bool listed(const std::array<int, N>& numbers, int n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

SoundsController* sounds() { return SoundsController::soundsController.get().get(); }

void playEffect(SOUND_IDS effect) {
    if (SoundsController* s = sounds()) s->PlaySound(effect);
}

/// Starts a registry entry's source by position, unless it is already playing.
void startLoop(int position) {
    SoundsController* s = sounds();
    if (s == nullptr) return;
    if (SoundClass* entry = s->entryAt(position)) {
        if (SoundSource* source = entry->Clip.get(); source != nullptr && !source->isPlaying()) source->play();
    }
}

LevelController* host() { return LevelController::instance.get().get(); }

// Stands for "the player is really in a level": the clock, the level-start report and zooming all
// depend on it. Without a host it is false, so none of them runs.
bool levelInterfaceShown() {
    LevelController* h = host();
    return h != nullptr && h->LevelUI && h->LevelUI->activeInHierarchy();
}

CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

// Gives the level's place in the order, counted from 0; callers that report a level number add 1.
// Without an order object the id itself serves as the place.
int orderIndexOf(int id) {
    RasporedNivoa* order = RasporedNivoa::instance.get().get();
    return order != nullptr ? order->UzmiIndexPoID(id) : id;
}

}  // namespace

// Works out in one step the decline that everyFrame applies bit by bit. With 1000 points and a
// maxTime 100 seconds short of kZeroPointsTime, each late second costs 10, so 30 seconds past
// maxTime leave 700, as long as that is not below kFloorBelow. maxTime must be less than
// kZeroPointsTime, or the divisor is zero or negative.
float fallingScore(float fullPoints, float maxTime, float timePass) {
    if (timePass <= maxTime) return fullPoints;
    const float perSecond = fullPoints / (Level::kZeroPointsTime - maxTime);
    const float score = fullPoints - perSecond * (timePass - maxTime);
    return score < Level::kFloorBelow ? Level::kPointsFloor : score;
}

void Level::describe(Schema<Level>& schema) {
    schema.field("room", &Level::room)
        .field("id", &Level::id)
        .field("tezina", &Level::tezina)
        .field("door", &Level::door)
        .field("youWinScreen", &Level::youWinScreen)
        .field("pointsScreen", &Level::pointsScreen)
        .field("wellDoneScreen", &Level::wellDoneScreen)
        .field("toNextLvl", &Level::toNextLvl)
        .field("enebleToNextLvlAfter", &Level::enebleToNextLvlAfter)
        .field("onFinishLevel", &Level::onFinishLevel)
        .field("points", &Level::points)
        .field("averageTime", &Level::averageTime)
        .field("maxTime", &Level::maxTime)
        .field("zeroPointsTime", &Level::zeroPointsTime)
        .field("coins", &Level::coins)
        .field("startTimer", &Level::startTimer)
        .field("finished", &Level::finished)
        .field("pointsPerSecound", &Level::pointsPerSecound)
        .field("timePass", &Level::timePass)
        .field("doorAnimator", &Level::doorAnimator)
        .field("colliders", &Level::colliders)
        .field("winScreen", &Level::winScreen)
        .field("lvlStarted", &Level::lvlStarted)
        .field("soundDelay", &Level::soundDelay);
    // The timed calls below name "CheckingLvlStarted", "delay" and "test" by these same strings,
    // so keep both sides in step. "Test" and "test" are two different operations: the first sets
    // the room up again, the second turns zooming on.
    schema.operation("FinishLevel", &Level::FinishLevel)
        .operation("ToYouWinScreen", &Level::ToYouWinScreen)
        .operation("StartTimer", &Level::StartTimer)
        .operation("ContinueTimer", &Level::ContinueTimer)
        .operation("CheckLvlStarted", &Level::CheckLvlStarted)
        .operation("AddCoins", &Level::AddCoins)
        .operation("TutorialEnd", &Level::TutorialEnd)
        .operation("End", &Level::End)
        .operation("GoToNextLvl", &Level::GoToNextLvl)
        .operation("DisableTouchFor", &Level::DisableTouchFor)
        .operation("DisableTouch", &Level::DisableTouch)
        .operation("EnableTouch", &Level::EnableTouch)
        .operation("ActivateListenerOnFinish", &Level::ActivateListenerOnFinish)
        .operation("DeactivateListenerOnFinish", &Level::DeactivateListenerOnFinish)
        .operation("SetZoom", &Level::SetZoom)
        .operation("SetZoomTrueDelay", &Level::SetZoomTrueDelay)
        .operation("StopAllSoundsIgnore", &Level::StopAllSoundsIgnore)
        .operation("Test", &Level::Test)
        .operation("CalculateLocalPercentage", &Level::CalculateLocalPercentage)
        .operation("CheckingLvlStarted", &Level::CheckingLvlStarted)
        .operation("delay", &Level::delay)
        .operation("test", &Level::test)
        .operation("doorRoutine", &Level::doorRoutine)
        .operation("metronome", &Level::metronome);
}

// The level created last takes over as the shared instance.
void Level::whenCreated() { instance = Ref<Level>(this); }

void Level::whenStarted() {
    if (FontController* fonts = FontController::instance.get().get()) fonts->SetFontForRoom();
    // The flag is static, so a value left behind by an earlier room would otherwise carry over
    // into this one.
    TouchController::interactable = true;
    setUp(false);
}

// Shared by the first start and by Test. A reset uses its own sound table and a fixed number of
// coins, and returns before the timer start and the music hand-over, which belong to a first start
// alone.
void Level::setUp(bool reset) {
    roomSounds(reset);
    if (ArrowToHelp* arrow = ArrowToHelp::instance.get().get()) arrow->RestartTimeForHelp();
    zeroPointsTime = kZeroPointsTime;
    // Both hint marks go out with the completion event in ToYouWinScreen, so they must be cleared
    // before play or this level would report an earlier use.
    LevelController::hintUsed = false;
    askUsUsed = false;
    LevelController* h = host();
    if (levelInterfaceShown()) {
        Object& levelUi = *h->LevelUI;
        // The coin label is found by position, as child 1 of the interface's child 5. Both counts
        // are tested first, so a shorter hierarchy only skips the coin display. Reordering the
        // interface's children breaks this lookup.
        if (levelUi.childCount() > 5 && levelUi.child(5).childCount() > 1) {
            if (PlayerPrefsController* p = PlayerPrefsController::instance.get().get()) {
                p->LoadCoins(Ref<Label>(levelUi.child(5).child(1).get<Label>()));
            }
        }
        // Pending calls are dropped first, so that setting up twice in quick succession leaves one
        // level-start report waiting, not two.
        cancelInvoke();
        invoke("CheckingLvlStarted", kLevelStartReport);
    }
    TouchController::zoomEnabled = levelInterfaceShown();
    doorOpened = false;
    levelCamera = Ref<Camera>(object().getInChildren<Camera>(true));
    if (h != nullptr) {
        // The host's screens replace those stored with the room; without a host the stored ones
        // stay in use.
        youWinScreen = h->youWinScreen;
        pointsScreen = h->pointsScreen;
        wellDoneScreen = h->wellDoneScreen;
    }
    // On a first start without a bridge neither branch runs, and the room keeps the coins it was
    // stored with.
    if (reset) {
        coins = kResetCoins;
    } else if (CommunicationController* b = bridge()) {
        coins = b->GetLevelCompleteCoins();
    }
    if (h != nullptr) {
        if (Button* b = h->useHintBtn.get()) b->setInteractable(true);
        if (Button* b = h->useSkipBtn.get()) b->setInteractable(true);
    }
    // Stores the place in the order, not the id, and takes it from the host's current level rather
    // than from this object's own id.
    PlayerPrefs::SetInt("lastPlayed", orderIndexOf(LevelController::currentLevelID));
    timePass = 0.0F;
    doorAnimator = door ? Ref<Animator>(door->get<Animator>()) : Ref<Animator>();
    // The rate is fixed here from the points as they stand at set-up, so the later decline is a
    // straight line that would reach zero at kZeroPointsTime. With 1000 points and 200 seconds
    // between maxTime and that time, it is 5 points a second.
    pointsPerSecound = points / (kZeroPointsTime - maxTime);
    if (TouchController* touch = TouchController::instance.get().get()) touch->setEnabled(true);
    AssetItemMouseController::counter = 0;
    if (reset) return;
    StartTimer(true);
    MusicController* main = MusicController::_instance.get().get();
    MusicController* own = MusicController::_instanceTwo.get().get();
    // Both controllers need at least one entry, because front() on an empty container is
    // undefined.
    if (main != nullptr && own != nullptr && !main->room.empty() && !own->room.empty()) {
        main->room.front().musicLoop = own->room.front().musicLoop;
    }
    if (h != nullptr) h->CheckBackgroundMusic();
}

void Level::roomSounds(bool reset) {
    // Compared in full with the table's instance column, suffix included: "104(Clone)" matches the
    // spawned copy, while an object named plain "104" would not match.
    const std::string& name = object().name();
    const auto play = [&](const RoomSound& row) {
        // Handled before the room filter, since its row names no room and would be dropped there.
        // It has to run in every room: the gym sets the level to 0, and the next other room brings
        // it back to -80.
        if (row.kind == K::Reverb) {
            MixerRef {
                } -> setLevel("reverb", room == "Fizicko" ? kReverbOn : kReverbOff);
            return;
        }
        // An empty instance lets the row through for any copy. At a first start, "104(Clone)" in
        // "Podrum" therefore gets both the hum and the quiet steam, while "105(Clone)" gets the
        // steam alone.
        if (row.room != room || (!row.instance.empty() && row.instance != name)) return;
        switch (row.kind) {
            case K::Metronome:
                // Started as a coroutine, so its wait does not hold up the rows that follow.
                start(metronome());
                break;
            case K::Effect:
                playEffect(row.effect);
                break;
            case K::Loop:
                startLoop(row.position);
                break;
            // Not reached, because Reverb rows return before the switch; the case keeps the switch
            // covering the whole enum.
            case K::Reverb:
                break;
        }
    };
    if (reset) {
        for (const RoomSound& row : kResetSounds) play(row);
    } else {
        for (const RoomSound& row : kStartSounds) play(row);
    }
}

Routine Level::metronome() {
    co_await realSeconds(kMetronomeDelay);
    playEffect(SOUND_IDS::MUSIC_ART_METRONOME);
}

// lvlStarted lets the report go out once. If the interface is hidden when the call falls due,
// nothing is latched, so CheckLvlStarted can still schedule the report later.
void Level::CheckingLvlStarted() {
    if (lvlStarted || !levelInterfaceShown()) return;
    lvlStarted = true;
    // Events count levels from 1, so order index 0 is sent as 1. The restart mark is cleared right
    // afterwards, so it colours this one report and not the next.
    if (CommunicationController* b = bridge()) b->LogEventUsingFlurryLevelStart(orderIndexOf(id) + 1, restarted);
    restarted = false;
    if (id == 0) FtuEventsController::TryLogEvent(FtuEventsController::FtuEvent::LEVEL_ONE_START);
}

void Level::everyFrame() {
    if (!finished && levelInterfaceShown()) {
        const float dt = Engine::current().time().deltaTime();
        timePass += dt;
        // Time up to maxTime costs nothing. Past it, the floor is tested before the subtraction,
        // so a frame may leave points under kFloorBelow; the next frame then puts them at
        // kPointsFloor and sets finished, which also stops timePass.
        if (timePass > maxTime) {
            if (points < kFloorBelow) {
                points = kPointsFloor;
                finished = true;
            } else {
                points -= pointsPerSecound * dt;
            }
        }
    }
    // Repeated every frame, so it overrides any other code that switches the skip button back on
    // after the door has opened.
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetSkipBtnInteractive(!doorOpened);
    // A room without that plan (the book room) still may not spend a skip once solved: it would forfeit the score.
    if (doorOpened) {
        if (LevelController* h = host(); h != nullptr && h->useSkipBtn) h->useSkipBtn->setInteractable(false);
    }
}

void Level::FinishLevel() {
    // A second call returns here, so the finish event, the door sequence and the notification step
    // run once until setUp clears doorOpened.
    if (doorOpened) return;
    doorOpened = true;
    // Stops the clock in everyFrame, so that points and timePass keep their values while the door
    // opens.
    finished = true;
    if (CommunicationController* b = bridge()) b->LoadInterstitial("NEXT_LEVEL");
    // YouWinScreenVideoReward.coinsWon = 2 * coins, once the rewarded-video front exists.
    onFinishLevel.fire();
    if (auto* plan = object().get<HintWithAssets>()) {
        if (Button* hint = HintWithAssets::useHintBtn.get().get()) hint->setInteractable(plan->pointerAtEnd);
    }
    if (auto* list = object().get<HintWihtAssetLIST>()) {
        if (Button* hint = HintWihtAssetLIST::useHintBtn.get().get()) hint->setInteractable(list->pointerAtEnd);
    }
    const auto* playing = object().get<HintWithAssets>();
    const auto* listPlaying = object().get<HintWihtAssetLIST>();
    // Must follow the two settings above, because the last one wins: with a hint still playing,
    // the button ends up off even where pointerAtEnd is true.
    if ((playing != nullptr && playing->playHint) || (listPlaying != nullptr && listPlaying->playHint)) {
        if (Button* hint = playing != nullptr ? HintWithAssets::useHintBtn.get().get()
                                              : HintWihtAssetLIST::useHintBtn.get().get()) {
            hint->setInteractable(false);
        }
    }
    if (TouchController* touch = TouchController::instance.get().get()) {
        touch->ZoomOutAndDisableZoom();
        touch->ZoomOutAndDisableZoom(kSecondZoomOut);
    }
    // The plan's last step stays open here; ToYouWinScreen marks it.
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetDoneExceptLast();
    start(doorRoutine());
    // finished is already set, so the percentile is taken from a score that no longer falls.
    CalculateLocalPercentage();
    if (RetentionNotifController* retention = RetentionNotifController::instance.get().get()) retention->PresoNivo();
}

// The waits add up. With enebleToNextLvlAfter at 1 second, the door opens at 1.0, the way out
// appears at 1.3 and the melody plays at 1.7. The way out must stay hidden until then, or the
// player could leave through a closed door.
Routine Level::doorRoutine() {
    if (YouWinHelper* helper = YouWinHelper::instance.get().get()) helper->CheckAd();
    co_await seconds(enebleToNextLvlAfter);
    if (Animator* a = doorAnimator.get()) a->play("openDoor");
    CheckMusic();
    // Drawn for the gym as well, whose door has a single sound, so each opening uses up one random
    // number whatever the room.
    const int draw = Engine::current().random().range(0, 2);
    if (room == "Fizicko") {
        playEffect(SOUND_IDS::DOOR_OPEN_FIZICKO);
    } else {
        playEffect(draw == 1 ? SOUND_IDS::DOOR_OPENED_1 : SOUND_IDS::DOOR_OPENED_2);
    }
    co_await seconds(kDoorToTarget);
    if (Object* target = toNextLvl.get()) target->setActive(true);
    co_await seconds(kTargetToMelody);
    playEffect(SOUND_IDS::MELODY_ENDING);
}

void Level::CheckMusic() {
    // A text that names no known room leaves the music as it is, and so does "Universal", whose
    // music is the one this method would switch to.
    if (!roomNamed(room) || room == "Universal") return;
    if (MusicController* main = MusicController::_instance.get().get())
        main->PlayMusicFadeOut(Room::Universal, soundDelay);
}

void Level::ToYouWinScreen() {
    const int i = orderIndexOf(id);
    const std::vector<int> stored = StoredValues::getIntArray("points");
    // A stored value of 0 or more means the level was solved before. A negative entry, a negative
    // index or an index past the end of the stored list all count as not yet solved.
    const bool solvedBefore =
        i >= 0 && static_cast<std::size_t>(i) < stored.size() && stored[static_cast<std::size_t>(i)] >= 0;
    LevelController* h = host();
    // A level solved before gets the well-done screen only: this branch sends no completion events
    // and hands in no points or coins, so a replay cannot count twice.
    if (solvedBefore) {
        if (Object* o = wellDoneScreen.get()) o->setActive(true);
        if (Object* o = pointsScreen.get()) o->setActive(false);
    } else {
        // Must come before UpdatePointsAndProgress, so that ids 0 to 3 hand in 1000 however much
        // the clock has taken off.
        if (id < kFirstScoredLevel) points = kTutorialFullScore;
        if (h != nullptr) h->SetText();
        if (Object* o = wellDoneScreen.get()) o->setActive(false);
        if (Object* o = pointsScreen.get()) o->setActive(true);
        if (PlayerPrefsController* p = PlayerPrefsController::instance.get().get()) {
            const int n = i + 1;
            // The time is cut to whole seconds, so 75.9 is reported as 75.
            const int s = static_cast<int>(timePass);
            // Padded to three digits for the attribution names: level 4 gives
            // "wom_lvl_004_complete", level 140 gives "wom_lvl_140_complete".
            const std::string padded = fmt::format("{:03}", n);
            if (CommunicationController* b = bridge()) {
                const HintWithAssets* plan = HintWithAssets::instance.get().get();
                b->LogEventUsingFlurryEndLevel(n, LevelController::hintUsed, false, askUsUsed,
                                               plan != nullptr && plan->replayHintUsed, static_cast<float>(s));
                b->LogToFirebaseLevelCompletedWithTime(levelCompleteEvent(n), s);
                // The three lists are tested independently, because a level may be in several.
                // Level 4 sends both the attribution event and "level_4_completed"; level 10 sends
                // "level_10_completed" as a plain event and as a conversion point.
                if (listed(kAttributionCompletions, n)) b->LogEventOnlyAppsflyer("wom_lvl_" + padded + "_complete");
                if (listed(kNamedCompletions, n)) b->LogEventUsingFirebase(fmt::format("level_{}_completed", n));
                if (listed(kConversionCompletions, n))
                    b->LogEventConversionPoints(fmt::format("level_{}_completed", n));
                // Whole seconds between the two times. 86399 is the last second before 24 hours
                // are full and 172799 the last before 48, so a level 20 finished at exactly 86400
                // no longer counts as fast.
                const auto sinceInstall =
                    static_cast<long long>(CommunicationController::startTimeInGame.get() -
                                           static_cast<double>(CommunicationController::installTime.get()));
                std::string fast;
                if (n == 10 && sinceInstall <= 86399) fast = "lvl_10_under_24h";
                if (n == 20 && sinceInstall <= 86399) fast = "lvl_20_under_24h";
                if (n == 30 && sinceInstall <= 172799) fast = "lvl_30_under_48h";
                // Stays empty for other levels and for slow players. A fast level 10 sends its
                // extra event on top of the ordinary ones above.
                if (!fast.empty()) {
                    b->LogEventConversionPoints(fast);
                    b->LogEventUsingFirebase(fast);
                }
            }
            // Progress is kept under the id, whereas the events above use the order number n; the
            // two must not be swapped.
            p->UpdatePointsAndProgress(id, points, coins);
        }
    }
    // Touch stays off behind the win screen; setUp turns it on again.
    if (TouchController* touch = TouchController::instance.get().get()) touch->setEnabled(false);
    if (Object* o = youWinScreen.get()) o->setActive(true);
    if (h != nullptr) h->SetPosition();
    // The test for an empty plan matters, because its size minus 1 would otherwise ask for step
    // -1.
    if (HintWithAssets* plan = HintWithAssets::instance.get().get(); plan != nullptr && !plan->steps.empty()) {
        plan->SetStepDone(static_cast<int>(plan->steps.size()) - 1);
    }
    invoke("delay", kRetryDelay);
}

// Looks for the click marker every 0.02 seconds until one is found, then hides it and stops. The
// marker may turn up only after the win screen has opened, so a single look would not be enough.
void Level::delay() {
    if (Object* marker = Engine::current().findWithTag("pointerKlik")) {
        marker->setActive(false);
        return;
    }
    invoke("delay", kRetryDelay);
}

void Level::StartTimer(bool b) {
    startTimer = b;
    // This flag, not startTimer, is what everyFrame obeys, hence the inverted value. The time
    // already passed is kept; only setUp puts it back to 0.
    finished = !b;
    if (ArrowToHelp* arrow = ArrowToHelp::instance.get().get()) arrow->StartCountingTimeForHelp(b, tezina);
}

// Treats the level clock just as StartTimer does. The difference lies in the help arrow, which is
// told to continue counting instead of to start.
void Level::ContinueTimer(bool b) {
    startTimer = b;
    finished = !b;
    if (ArrowToHelp* arrow = ArrowToHelp::instance.get().get()) arrow->ContinueCounting(b, tezina);
}

void Level::CheckLvlStarted() {
    cancelInvoke();
    invoke("CheckingLvlStarted", kLevelStartReport);
}

void Level::AddCoins(int n) {
    // Pays only in the level with id 3, and only while tutorialDone is still 0; anywhere else the
    // call does nothing.
    if (id != 3 || PlayerPrefs::GetInt("tutorialDone") != 0) return;
    if (PlayerPrefsController* p = PlayerPrefsController::instance.get().get()) p->CoinsPlus(n);
}

void Level::TutorialEnd() {
    if (LevelController* h = host()) h->TutorialEnd();
}

void Level::End() {
    if (LevelController* h = host()) h->CheckLastLevel();
}

void Level::GoToNextLvl() {
    if (LevelController* h = host()) h->nextLevel();
}

Routine Level::DisableTouchFor(float secounds) {
    DisableTouch();
    co_await seconds(secounds);
    EnableTouch();
}

void Level::DisableTouch() {
    colliders.clear();
    for (Collider* c : object().getAllInChildren<Collider>(false)) {
        // Colliders that are already off are left out of the list, so EnableTouch does not switch
        // on something the room itself had disabled.
        if (!c->enabled()) continue;
        colliders.emplace_back(c);
        c->setEnabled(false);
    }
}

void Level::EnableTouch() {
    for (const Ref<Collider>& c : colliders) {
        // A reference that no longer yields a collider is passed over.
        if (Collider* collider = c.get()) collider->setEnabled(true);
    }
}

void Level::ActivateListenerOnFinish(int index) {
    // The sign is tested before the cast, because -1 as std::size_t would become the largest
    // possible position.
    if (index >= 0) onFinishLevel.setEnabled(static_cast<std::size_t>(index), true);
}

void Level::DeactivateListenerOnFinish(int index) {
    if (index >= 0) onFinishLevel.setEnabled(static_cast<std::size_t>(index), false);
}

void Level::SetZoom(bool b) {
    if (TouchController* touch = TouchController::instance.get().get()) touch->SetZoomEnabled(b);
}

// Inside this method `delay` is the parameter, not the method of the same name. The string names
// test, which turns zooming on.
void Level::SetZoomTrueDelay(float delay) { invoke("test", delay); }

void Level::test() {
    if (TouchController* touch = TouchController::instance.get().get()) touch->SetZoomEnabled(true);
}

void Level::StopAllSoundsIgnore() {
    if (SoundsController* s = sounds()) s->StopAllSoundsIgnore();
}

// Sets the room up again as after a progress reset: 30 coins, the reset ambience, and the timer
// left as it is.
void Level::Test() { setUp(true); }

// Compares the stored room with what the running code depends on, such as the "openDoor" state
// that doorRoutine plays and the way out that it reveals.
void Level::checkRoom(RoomCheck& check) const {
    const Object& root = object();
    if (&root != &check.room()) check.fail(*this, "the level belongs on the room's root");
    // A room with id 42 must be stored as "42"; the sound tables list spawned rooms under that
    // name with "(Clone)" added.
    if (root.name() != std::to_string(id))
        check.fail(*this, "id " + std::to_string(id) + " differs from the room's name \"" + root.name() + "\"");
    if (root.activeSelf()) check.fail(*this, "the room's root is stored active; store it inactive");
    const std::optional<Room> named = roomNamed(room);
    // roomNamed accepts Universal too, but CheckMusic uses that for the music after a solved
    // level, so it is refused separately as a room.
    if (!named || *named == Room::Universal) check.fail(*this, "\"" + room + "\" is not one of the sixteen rooms");
    // The tests run from left to right and each protects the next: no door, a door without an
    // animator, an animator without the state.
    if (const Object* d = door.get();
        d == nullptr || d->get<Animator>() == nullptr || !d->get<Animator>()->hasState("openDoor")) {
        check.fail(*this, "the door needs an animator with the state \"openDoor\"");
    }
    if (const Object* out = toNextLvl.get(); out == nullptr) {
        check.fail(*this, "toNextLvl, the way out through the open door, is missing");
    } else if (out->activeSelf()) {
        check.fail(*this, "toNextLvl must start hidden: it shows once the door has opened");
    }
    if (id == kSkippedInPlace) checkSkipInPlace(check);
}

void Level::checkSkipInPlace(RoomCheck& check) const {
    // The level host's skip of this room keeps the player in it and reaches into its children by position.
    const Object& root = object();
    if (const Object* background = check.child(*this, root, 1, "the room background that the skip closes");
        background != nullptr && background->get<RoomBackground>() == nullptr) {
        check.fail(*this, "child 1 must be the room background, which the skip closes");
    }
    // A null object is passed over, so a missing child does not also bring a message about its
    // collider.
    const auto box = [&](const Object* o, const std::string& where) {
        if (o != nullptr && o->get<BoxCollider>() == nullptr)
            check.fail(*this, where + " needs the box collider that the skip removes");
    };
    // Positions count from 0, so child 4 is the fifth. Each deeper child is looked up only once
    // its parent has been found.
    if (const Object* fifth = check.child(*this, root, 4, "what the skip makes untappable")) {
        if (const Object* inner = check.child(*this, *fifth, 0, "the skip's first tier")) {
            box(check.child(*this, *inner, 0, "what the skip makes untappable"),
                "child 4, its child 0, that one's child 0");
        }
    }
    if (const Object* sixth = check.child(*this, root, 5, "what the skip makes untappable")) {
        box(check.child(*this, *sixth, 0, "what the skip makes untappable"), "child 5, its child 0");
    }
    // The result is not needed, only the lookup itself. Positions have no gaps, so a child at 14
    // means the root has at least 15 children and every lower position is filled as well.
    check.child(*this, root, kSkipRemovesLast, "the last of the three children that the skip removes");
}

void Level::CalculateLocalPercentage() {
    const std::array<int, 7> counts = Database::bucketsOf(id);
    // Ids 0 to 3 have a fixed score that says nothing about the player, so percentText is left
    // untouched for them.
    if (id < kFirstScoredLevel) return;
    LevelController::percentText = percentileText(counts, points);
}

}  // namespace lk
