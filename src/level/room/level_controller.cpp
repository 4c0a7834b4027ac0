/*
 * Loads, shows, swaps and restarts level rooms, and drives the hint, skip and level-complete
 * controls around them. `currentLevelID` says which level is meant, `currentLvlInstance` holds the
 * room on show and `nextLvlInstance` one that waits inactive. Behind the loading overlay,
 * `LoadNextLevel` first has the controller load the next room, and `EndLoading` later starts the
 * routine that swaps it in and fades the overlay. Direct moves such as `ToLevel`, `RestartLevel`
 * and a skip replace the room without that overlay. IDs name templates while indexes give the
 * place in the play order, so the helpers below convert between them before stored points are read
 * by index.
 */
#include "level/room/level_controller.hpp"

#include <array>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/sound/music_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_asset_list.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "level/screens/level_complete.hpp"
#include "shop/achievements/achievements.hpp"
#include "shop/notifications/retention.hpp"

namespace lk {

LK_COMPONENT(LevelController);
LK_COMPONENT(LoadNextLevel);

namespace {

constexpr int kLastTutorialLevel = 3;     ///< Hints in the tutorial's rooms count for no achievement.
// The gap lets the new room become active before `delay` looks up its step plan and plays the
// opening.
constexpr float kStartRuleDelay = 0.02F;  ///< Seconds between a swap, restart or skip and the start rule.
constexpr float kOverlayAlpha = 0.784F;   ///< The overlay's image while the next level loads.
constexpr float kFadeSeconds = 0.5F;
constexpr float kFadeStep = 0.02F;           ///< Seconds, and the fraction of `kFadeSeconds`, of one step of the fade.
constexpr float kExitAnimationTime = 0.37F;  ///< Where level 0's overlay plays "exit" from, as a normalised time.
constexpr const char* kRoomsFolder = "rooms/";
/// The first of the level-complete screen's three markers for the layout with and without the percentile line.
constexpr std::size_t kMarkersWithLine = 14;
constexpr std::size_t kMarkersWithoutLine = 11;

/// The level numbers that report their completion by name, and as conversion points.
constexpr std::array kNamedCompletions{1, 2, 3, 4, 5, 8, 10, 15, 20, 30, 40, 60, 80, 99};
// These are one-based numbers like those above. Number 10 stands in both lists, so skipping it for
// the first time sends "level_10_completed" once as a named event and once as a conversion point.
constexpr std::array kConversionCompletions{10, 33};

template <std::size_t N>
bool listed(const std::array<int, N>& numbers, int n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

RasporedNivoa* order() { return RasporedNivoa::instance.get().get(); }

// Without an order object, ID and index are taken as equal: index 5 gives ID 5, `indexOf` gives 5
// back and `nextAfter` gives 6.
int idAt(int index) {
    RasporedNivoa* o = order();
    return o != nullptr ? o->UzmiIDPoIndexu(index) : index;
}

int indexOf(int id) {
    RasporedNivoa* o = order();
    return o != nullptr ? o->UzmiIndexPoID(id) : id;
}

int nextAfter(int id) {
    RasporedNivoa* o = order();
    return o != nullptr ? o->UzmiSledeci(id) : id + 1;
}

int levelTotal() {
    RasporedNivoa* o = order();
    return o != nullptr ? o->ukupnoNivoa : 0;
}

CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

MusicController* mainMusic() { return MusicController::_instance.get().get(); }

// An index outside the stored array gives -1, the same value callers take to mean that the level
// has no result yet. A negative index from a failed lookup therefore needs no check of its own.
int storedPointsAt(int index) {
    const std::vector<int> points = StoredValues::getIntArray("points");
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return -1;
    return points[static_cast<std::size_t>(index)];
}

void setActive(const Ref<Object>& object, bool active) {
    if (Object* o = object.get()) o->setActive(active);
}

// The reference is cleared in the same step, so code that tests it right afterwards sees no
// object, whenever the engine carries out the destruction.
void destroyObject(Ref<Object>& object) {
    if (Object* o = object.get()) Engine::current().destroy(o);
    object = {};
}

/// Whether the registered step plan stands on the level instance of that name.
bool planOn(std::string_view instanceName) {
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    return plan != nullptr && plan->object().name() == instanceName;
}

// Goes through the touch controller's instance; the static `TouchController::zoomEnabled`, which
// the overlay clears each frame, is written separately.
void zoomOff() {
    if (TouchController* touch = TouchController::instance.get().get()) touch->SetZoomEnabled(false);
}

void placeMainCameraHome() {
    if (Object* camera = Engine::current().findWithTag("MainCamera")) camera->transform().setPosition({0, 0, 0});
}

}  // namespace

// The tests go by the instance's name, suffix included, so renaming a template changes its
// opening. An unfinished tutorial room gets its first hint, except 2 and 63, which fire their
// start event. Any other case fires the start event too, except room 2: once it is finished, or if
// its plan is no tutorial, nothing happens.
LevelOpening levelOpening(const std::string& instanceName, bool tutorial, bool unfinished) {
    const bool startsWithEvent = instanceName == "2(Clone)" || instanceName == "63(Clone)";
    if (tutorial && unfinished) return startsWithEvent ? LevelOpening::StartEvent : LevelOpening::FirstHint;
    if (instanceName != "2(Clone)") return LevelOpening::StartEvent;
    return LevelOpening::Nothing;
}

// Numbers are padded to three digits: 7 gives "l_007_level_complete" and 100 gives
// "l_100_level_complete".
std::string levelCompleteEvent(int n) { return fmt::format("l_{:03}_level_complete", n); }

void LevelController::describe(Schema<LevelController>& schema) {
    using Self = LevelController;
    schema.field("parentForlRooms", &Self::parentForlRooms)
        .field("useHintBtn", &Self::useHintBtn)
        .field("useSkipBtn", &Self::useSkipBtn)
        .field("YouWinButton", &Self::YouWinButton)
        .field("percentTextField", &Self::percentTextField)
        .field("youWinScreen", &Self::youWinScreen)
        .field("winPoints", &Self::winPoints)
        .field("pointsScreen", &Self::pointsScreen)
        .field("wellDoneScreen", &Self::wellDoneScreen)
        .field("LevelUI", &Self::LevelUI)
        .field("LevelUIDialogs", &Self::LevelUIDialogs)
        .field("MainCanvas", &Self::MainCanvas)
        .field("levelText", &Self::levelText)
        .field("continueWinScreenBtn", &Self::continueWinScreenBtn)
        .field("TouchCamera", &Self::TouchCamera)
        .field("currentLvlInstance", &Self::currentLvlInstance)
        .field("SelectStatePrefab", &Self::SelectStatePrefab)
        .field("nextLvlInstance", &Self::nextLvlInstance)
        .field("current", &Self::current)
        .field("musicFadeInDelay", &Self::musicFadeInDelay)
        .field("musicFadeOutDelay", &Self::musicFadeOutDelay)
        .field("startScreen", &Self::startScreen)
        .field("levelMissingNotice", &Self::levelMissingNotice);
    // Operations are bound by these strings. "delay" must keep its name, because the swap, restart
    // and skip paths pass it to `invoke` as text, where a rename would not be caught by the
    // compiler.
    schema.operation("ToLevel", &Self::ToLevel)
        .operation("StartTimer", &Self::StartTimer)
        .operation("ContinueTimer", &Self::ContinueTimer)
        .operation("CheckLvlStarted", &Self::CheckLvlStarted)
        .operation("DestroyCurrentNextDeactiveLvl", &Self::DestroyCurrentNextDeactiveLvl)
        .operation("InstantiateNextLvl", &Self::InstantiateNextLvl)
        .operation("DirectToNextLevel", &Self::DirectToNextLevel)
        .operation("PreviousLevel", &Self::PreviousLevel)
        .operation("nextLevel", &Self::nextLevel)
        .operation("RestartLevel", &Self::RestartLevel)
        .operation("RestartLevelBackBtn", &Self::RestartLevelBackBtn)
        .operation("SetLevelRestarted", &Self::SetLevelRestarted)
        .operation("UseHint", &Self::UseHint)
        .operation("CheckLevelDialogs", &Self::CheckLevelDialogs)
        .operation("UseSkip", &Self::UseSkip)
        .operation("CheckBackgroundMusic", &Self::CheckBackgroundMusic)
        .operation("CheckBackgroundMusicNoDelay", &Self::CheckBackgroundMusicNoDelay)
        .operation("DestroyCurrentLvlInstance", &Self::DestroyCurrentLvlInstance)
        .operation("SetText", &Self::SetText)
        .operation("SetPosition", &Self::SetPosition)
        .operation("YouwinScreenOnStart", &Self::YouwinScreenOnStart)
        .operation("TutorialEnd", &Self::TutorialEnd)
        .operation("TutorialReturn", &Self::TutorialReturn)
        .operation("CheckLastLevel", &Self::CheckLastLevel)
        .operation("CheckLastLevelReturn", &Self::CheckLastLevelReturn)
        .operation("delay", &Self::delay)
        .operation("loading", &Self::loading)
        .operation("swap", &Self::swap);
}

void LevelController::whenCreated() { instance = Ref<LevelController>(this); }

void LevelController::everyFrame() {
    // IDs count from 0 and the label from 1, so ID 0 reads "Level : 1".
    if (Label* label = levelText.get()) label->setText("Level : " + std::to_string(currentLevelID.get() + 1));
}

// Gives an inactive copy under `parentForlRooms`, or null. The caller must activate the copy and
// keep a reference to it. ID 7 loads "rooms/7". On null the start screen is already showing, so
// callers only have to leave their room reference empty.
Object* LevelController::loadLevel(int levelId) {
    const std::string name = kRoomsFolder + std::to_string(levelId);
    std::shared_ptr<const Template> level;
    // Broken content is caught here and handled like a missing template: a log entry and a return
    // to the start screen instead of an exception passing through a button handler or routine.
    try {
        level = Engine::current().library().load(name);
    } catch (const ContentError& error) {
        logFault("level", "level {} cannot be shown: {}", levelId, error.what());
        backToStartScreen();
        return nullptr;
    }
    if (level == nullptr) {
        logFault("level", "level {} has no template \"{}\"", levelId, name);
        backToStartScreen();
        return nullptr;
    }
    Object& copy = Engine::current().instantiate(level->root(), parentForlRooms.get());
    // Switched off at once, so that a room loaded ahead stays hidden behind the one still on show
    // until `swap` activates it.
    copy.setActive(false);
    return &copy;
}

// The overlay is closed along with the level's UI, since a load can fail while it covers the
// screen and it would otherwise hide the notice.
void LevelController::backToStartScreen() {
    setActive(LevelUIDialogs, false);
    setActive(LevelUI, false);
    if (LoadNextLevel* overlay = LoadNextLevel::instance.get().get()) overlay->object().setActive(false);
    setActive(startScreen, true);
    setActive(levelMissingNotice, true);
}

// Looks on the room on show, not at `Level::instance`, which is the level component created last
// and may belong to a room that is still waiting. Null when there is no room or its root has no
// `Level`.
Level* LevelController::currentLevel() const {
    Object* o = currentLvlInstance.get();
    return o != nullptr ? o->get<Level>() : nullptr;
}

void LevelController::ToLevel(int id) {
    // Has to come before the room is destroyed: the check inside needs `currentLvlInstance` to be
    // set still.
    silenceSolvedRoom();
    destroyObject(currentLvlInstance);
    currentLevelID = transformGivenID ? idAt(id) : id;
    // The flag holds for one call only; whoever wants the conversion sets it again before the next
    // call.
    transformGivenID = false;
    if (Object* level = loadLevel(idAt(id))) {
        level->setActive(true);
        currentLvlInstance = Ref<Object>(level);
    }
    if (SoundsController* s = SoundsController::soundsController.get().get()) s->StopAllSoundsIgnore();
    CheckBackgroundMusic();
    // Comes after `currentLvlInstance` is set, because the clock is reached through it. After a
    // failed load there is no level and the call does nothing.
    StartTimer(true);
}

void LevelController::StartTimer(bool b) {
    if (Level* level = currentLevel()) level->StartTimer(b);
    if (!b) pressPlanBackground();
}

void LevelController::ContinueTimer(bool b) {
    if (Level* level = currentLevel()) level->ContinueTimer(b);
    if (!b) pressPlanBackground();
}

void LevelController::pressPlanBackground() {
    // An item in hand goes back, or shows again, when a dialog stops the clock.
    HintWithAssets* plan = HintWithAssets::instance.get().get();
    if (plan == nullptr) return;
    if (BackgroundController* background = plan->bc.get()) background->Pressed();
}

void LevelController::CheckLvlStarted() {
    if (Level* level = currentLevel()) level->CheckLvlStarted();
}

// The room on show stays where it is. This only moves the ID on, starting again at the first level
// once the index passes the total, and loads that room into `nextLvlInstance`; `swap` does the
// replacement later.
void LevelController::DestroyCurrentNextDeactiveLvl() {
    currentLevelID = nextAfter(currentLevelID);
    if (indexOf(currentLevelID) > levelTotal()) currentLevelID = idAt(0);
    start(loading());
    StartTimer(true);
}

Routine LevelController::loading() {
    Object* next = loadLevel(currentLevelID);
    nextLvlInstance = Ref<Object>(next);
    while (!nextLvlInstance) co_await nextFrame();
    if (CommunicationController* b = bridge()) b->ShowInterstitial("NEXT_LEVEL");
    applyOpening(false);
}

void LevelController::InstantiateNextLvl() { start(swap()); }

// Second half of the change behind the overlay: the old room goes inactive, then is destroyed, and
// only then does the new one become active, so two rooms are never active together here.
Routine LevelController::swap() {
    silenceSolvedRoom();
    if (Object* old = currentLvlInstance.get()) {
        old->setActive(false);
        while (currentLvlInstance && currentLvlInstance->activeSelf()) co_await nextFrame();
    }
    destroyObject(currentLvlInstance);
    if (Object* next = nextLvlInstance.get()) {
        next->setActive(true);
        currentLvlInstance = nextLvlInstance;
    }
    // Only the reference is dropped. `currentLvlInstance` now refers to the same room, which a
    // later `loading` must not find here as a room still waiting.
    nextLvlInstance = {};
    invoke("delay", kStartRuleDelay);
}

// `loading` calls this without music while the overlay is up; `delay` calls it with music once the
// room is on show. A room without a step plan skips the opening but still gets its music.
void LevelController::applyOpening(bool withMusic) {
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) {
        const Level* level = plan->object().get<Level>();
        // A plan whose object has no `Level` gets -1, which fails the `id >= 0` test below, so the
        // room counts as finished and no tutorial hint is forced.
        const int id = level != nullptr ? level->id : -1;
        // The points array is read at the level ID here: the tutorial levels stand at their own order indexes.
        switch (levelOpening(plan->object().name(), plan->tutorial, id >= 0 && storedPointsAt(id) == -1)) {
            case LevelOpening::FirstHint:
                plan->PlayHint();
                break;
            case LevelOpening::StartEvent:
                plan->doAtTheStart.fire();
                break;
            case LevelOpening::Nothing:
                break;
        }
    }
    if (!withMusic) return;
    if (MusicController* music = mainMusic()) music->UnmuteMusic();
    CheckBackgroundMusic();
}

void LevelController::delay() { applyOpening(true); }

// Moves on without a score. A level whose points are still negative is reported with -2, which
// sets a skip apart from the -1 that `UseSkip` and `applyOpening` look for; a level with a real
// score keeps it.
void LevelController::DirectToNextLevel() {
    const int i = indexOf(currentLevelID);
    PlayerPrefsController* progress = PlayerPrefsController::instance.get().get();
    if (progress != nullptr && i >= 0 && static_cast<std::size_t>(i) < progress->pointsArray.size() &&
        progress->pointsArray[static_cast<std::size_t>(i)] < 0) {
        // `i` is a place in the order, while this call is given a level ID, hence the conversion
        // back.
        progress->UpdatePointsAndProgress(idAt(i), -2.0F, 0);
    }
    currentLevelID = nextAfter(currentLevelID);
    showCurrentLevel();
}

// Callers set `currentLevelID` first. The old room goes before the new one is loaded, so a failed
// load leaves no room at all behind the start screen.
void LevelController::showCurrentLevel() {
    destroyObject(currentLvlInstance);
    if (Object* level = loadLevel(currentLevelID)) {
        level->setActive(true);
        currentLvlInstance = Ref<Object>(level);
    }
    StartTimer(true);
}

void LevelController::PreviousLevel() {
    RasporedNivoa* o = order();
    currentLevelID = o != nullptr ? o->GetPreviousOne(currentLevelID) : currentLevelID - 1;
    showCurrentLevel();
}

void LevelController::nextLevel() {
    if (Object* ui = LevelUI.get()) {
        // Fires the level UI's enable event by hand, so that its handlers run for the new level
        // although the UI object itself was not switched off and on.
        if (auto* hub = ui->get<OnStart>()) hub->onEnable.fire();
    }
    currentLevelID = nextAfter(currentLevelID);
    if (indexOf(currentLevelID) > levelTotal()) currentLevelID = idAt(0);
    showCurrentLevel();
}

void LevelController::silenceSolvedRoom() {
    // A solved room's tune has faded to silence but still plays, so a next room with the same tune would stay silent.
    if (!currentLvlInstance || !Level::doorOpened) return;
    if (MusicController* music = mainMusic()) {
        music->stopAll();
        music->TurnOffAllMusic();
    }
}

void LevelController::stopSolvedRoomMusic() {
    if (MusicController* music = mainMusic()) {
        music->stopAll();
        music->TurnOffAllMusic();
    }
    // With everything stopped, the check finds no loop playing and can start the background music
    // afresh.
    CheckBackgroundMusic();
}

void LevelController::RestartLevel() {
    // Loaded before the old copy is destroyed, yet the old one goes even if the load fails,
    // because the start screen has then taken over.
    Object* fresh = loadLevel(currentLevelID);
    destroyObject(currentLvlInstance);
    if (fresh != nullptr) {
        fresh->setActive(true);
        currentLvlInstance = Ref<Object>(fresh);
    }
    StartTimer(true);
    placeMainCameraHome();
    invoke("delay", kStartRuleDelay);
    if (Level::doorOpened) stopSolvedRoomMusic();
}

// Restarts the clock and puts the camera back without reloading the room. Progress inside the room
// is left alone by this method.
void LevelController::RestartLevelBackBtn() {
    StartTimer(true);
    placeMainCameraHome();
    if (Level::doorOpened) stopSolvedRoomMusic();
    if (MusicController* music = mainMusic()) music->UnmuteMusic();
}

void LevelController::SetLevelRestarted() { Level::restarted = true; }

// A hint list, where one exists, plays without further checks; otherwise the step plan decides.
// `o` is shown when the hint is refused and hidden when one is played.
void LevelController::UseHint(Ref<Object> o) {
    if (HintWihtAssetLIST* list = HintWihtAssetLIST::instance.get().get()) {
        list->PlayHint();
    } else if (HintWithAssets* plan = HintWithAssets::instance.get().get()) {
        CommunicationController* b = bridge();
        // Both refusals return before the count below, so a refused request costs no hint.
        if (plan->playToastMsg || plan->playHint) {
            if (b != nullptr) b->CallToastMsgNoMoreHints(ToastMsgComplete());
            setActive(o, true);
            return;
        }
        // With all steps done there is nothing left to show, except after the door has opened in a
        // room whose plan ends with a pointer. There one more hint is allowed.
        if (plan->allDone && !(Level::doorOpened && plan->pointerAtEnd)) {
            if (b != nullptr) b->CallToastMsgNoMoreHints(ToastMsgToPassLevel());
            setActive(o, true);
            return;
        }
        plan->PlayHint();
    }
    setActive(o, false);
    Level* level = Level::instance.get().get();
    const int id = level != nullptr ? level->id : -1;
    // Hints in level 3 are free and leave `hintUsed` unset. Other levels, the earlier tutorial
    // rooms included, pay one from "hintsLeft".
    if (id != 3) {
        hintUsed = true;
        PlayerPrefs::SetInt("hintsLeft", PlayerPrefs::GetInt("hintsLeft") - 1);
    }
    if (id > kLastTutorialLevel) GPlayAchievements::IncrementAchievement(MyAchievementName::use_hint_5_times);
}

void LevelController::CheckLevelDialogs(Ref<Object> o) {
    if (HintWihtAssetLIST::instance.get()) return;
    HintWithAssets* plan = HintWithAssets::instance.get().get();
    if (plan == nullptr) return;
    const bool hintsLeft = PlayerPrefs::GetInt("hintsLeft") != 0;
    const bool somethingToHint = !plan->allDone && hintsLeft;
    const bool doorHintDue = Level::doorOpened && plan->pointerAtEnd && hintsLeft;
    // `o` shows when no hint can be given now. With all steps done, the door open, `pointerAtEnd`
    // set and 2 hints left, the door hint is due and `o` is hidden; with 0 hints left it is shown.
    setActive(o, plan->playToastMsg || plan->playHint || !(somethingToHint || doorHintDue));
}

void LevelController::UseSkip() {
    placeMainCameraHome();
    const int i = indexOf(currentLevelID);
    if (RetentionNotifController* retention = RetentionNotifController::instance.get().get()) retention->PresoNivo();
    // Reported only for a level without a result, and before `DirectToNextLevel` changes both the
    // points and `currentLevelID`. For index 9, `n` is 10 and the event is "l_010_level_complete".
    if (storedPointsAt(i) == -1) {
        const int n = i + 1;
        if (CommunicationController* b = bridge()) {
            Level* level = currentLevel();
            const HintWithAssets* plan = HintWithAssets::instance.get().get();
            // The time is cut to whole seconds: 73.9 is sent as 73.
            b->LogEventUsingFlurryEndLevel(
                n, hintUsed, true, Level::askUsUsed, plan != nullptr && plan->replayHintUsed,
                level != nullptr ? static_cast<float>(static_cast<int>(level->timePass)) : 0.0F);
            b->LogToFirebaseLevelCompletedWithTime(levelCompleteEvent(n), level != nullptr ? level->averageTime : 0);
            if (listed(kNamedCompletions, n)) b->LogEventUsingFirebase(fmt::format("level_{}_completed", n));
            if (listed(kConversionCompletions, n)) b->LogEventConversionPoints(fmt::format("level_{}_completed", n));
        }
    }
    HintWithAssets* plan = HintWithAssets::instance.get().get();
    Object* room = plan != nullptr ? &plan->object() : nullptr;
    // This room is solved on the spot instead of being left. The branch takes the skip from
    // "skipsLeft" itself and returns, so the shared path below cannot charge a second one.
    if (room != nullptr && room->name() == "99(Clone)") {
        skipInPlace(*room);
        return;
    }
    DirectToNextLevel();
    GPlayAchievements::UnlockAchievement(MyAchievementName::use_skip_once);
    PlayerPrefs::SetInt("skipsLeft", PlayerPrefs::GetInt("skipsLeft") - 1);
    invoke("delay", kStartRuleDelay);
    // The music is turned off before `CheckBackgroundMusic`, which leaves a loop that is still
    // playing as it is.
    if (MusicController* music = mainMusic()) music->TurnOffAllMusic();
    if (SoundsController* s = SoundsController::soundsController.get().get()) s->StopAllSoundsIgnore();
    CheckBackgroundMusic();
    if (MusicController* music = mainMusic()) music->UnmuteMusic();
    start(ObrisiResurse());
    CommunicationController::timesCalled = CommunicationController::timesCalled + 1;
}

// Opens the door through `FinishLevel` and clears what stands in the way by child position.
// Reordering the children of this room's template would make it remove the wrong objects, so
// template and numbers must change together.
void LevelController::skipInPlace(Object& room) {
    if (Level* level = room.get<Level>()) level->FinishLevel();
    if (Button* hint = useHintBtn.get()) hint->setInteractable(false);
    if (room.childCount() > 1) {
        if (auto* background = room.child(1).get<BackgroundController>()) background->CloseOpenedObject();
    }
    // Follows child indexes down from the room: {4, 0, 0} is the first child of the first child of
    // child 4. A path that leaves the tree, or an object without a box collider, ends quietly.
    const auto destroyBoxAt = [&room](std::initializer_list<std::size_t> path) {
        Object* o = &room;
        for (std::size_t i : path) {
            if (i >= o->childCount()) return;
            o = &o->child(i);
        }
        if (auto* box = o->get<BoxCollider>()) Engine::current().destroy(box);
    };
    destroyBoxAt({4, 0, 0});
    destroyBoxAt({5, 0});
    for (std::size_t i = 12; i < 15 && i < room.childCount(); ++i) Engine::current().destroy(&room.child(i));
    PlayerPrefs::SetInt("skipsLeft", PlayerPrefs::GetInt("skipsLeft") - 1);
    invoke("delay", kStartRuleDelay);
}

// The level's room name only decides whether the universal loop is wanted; the tune played is
// always that of `Room::Universal`. Unknown names and universal rooms change nothing, and a first
// loop that already plays is not restarted. The empty test protects `front()` below.
void LevelController::CheckBackgroundMusic() {
    Level* level = currentLevel();
    MusicController* music = mainMusic();
    if (level == nullptr || music == nullptr) return;
    const std::optional<Room> room = roomNamed(level->room);
    if (!room || *room == Room::Universal || music->room.empty()) return;
    SoundSource* loop = music->room.front().musicLoop.get();
    if (loop != nullptr && loop->isPlaying()) return;
    music->PlayMusicForCurrentRoom(Room::Universal, true, musicFadeInDelay);
}

// Same conditions as `CheckBackgroundMusic`, but it passes false as the second argument and gives
// "Informatika" a fade-in of 0.
void LevelController::CheckBackgroundMusicNoDelay() {
    Level* level = currentLevel();
    MusicController* music = mainMusic();
    if (level == nullptr || music == nullptr) return;
    const std::optional<Room> room = roomNamed(level->room);
    if (!room || *room == Room::Universal || music->room.empty()) return;
    SoundSource* loop = music->room.front().musicLoop.get();
    if (loop != nullptr && loop->isPlaying()) return;
    music->PlayMusicForCurrentRoom(Room::Universal, false, level->room == "Informatika" ? 0.0F : musicFadeInDelay);
}

void LevelController::DestroyCurrentLvlInstance() { destroyObject(currentLvlInstance); }

Routine LevelController::ObrisiResurse() {
    // The release is immediate here; the wait keeps the shape of a release that takes frames.
    Engine::current().releaseUnused();
    co_await nextFrame();
}

// ---- LoadNextLevel

void LoadNextLevel::describe(Schema<LoadNextLevel>& schema) {
    schema.field("toInterstitialDeley", &LoadNextLevel::toInterstitialDeley)
        .field("changeLvlAfter", &LoadNextLevel::changeLvlAfter)
        .field("fadeOutAfter", &LoadNextLevel::fadeOutAfter)
        .field("onFadeOut", &LoadNextLevel::onFadeOut);
    schema.operation("EndLoading", &LoadNextLevel::EndLoading)
        .operation("ToInterstitial", &LoadNextLevel::ToInterstitial)
        .operation("release", &LoadNextLevel::release)
        .operation("reveal", &LoadNextLevel::reveal);
}

void LoadNextLevel::whenCreated() { instance = Ref<LoadNextLevel>(this); }

void LoadNextLevel::setAlpha(float alpha) {
    if (object().childCount() == 0) return;
    if (auto* image = object().child(0).get<Image>()) {
        Color c = image->color;
        c.a = alpha;
        image->setColor(c);
    }
}

// Enabling the overlay object is what starts a level change. Image and second child are restored
// each time, because the last `reveal` left the image almost transparent and the child switched
// off.
void LoadNextLevel::whenEnabled() {
    BackButton::listenEscape = false;
    setAlpha(kOverlayAlpha);
    if (object().childCount() > 0) object().child(0).setActive(true);
    if (object().childCount() > 1) object().child(1).setActive(true);
    start(release());
}

Routine LoadNextLevel::release() {
    // Unused resources are released before the next room is loaded, so that less is held at the
    // same time.
    co_await LevelController::ObrisiResurse();
    invoke("ToInterstitial", toInterstitialDeley);
}

void LoadNextLevel::ToInterstitial() {
    if (LevelController* host = LevelController::instance.get().get()) host->DestroyCurrentNextDeactiveLvl();
}

// Entry to the second half of the change. It expects the next room to be in `nextLvlInstance`,
// since `reveal` swaps in whatever is there after `changeLvlAfter` seconds.
void LoadNextLevel::EndLoading() {
    if (planOn("99(Clone)")) zoomOff();
    start(reveal());
}

Routine LoadNextLevel::reveal() {
    if (planOn("99(Clone)")) zoomOff();
    co_await seconds(changeLvlAfter);
    if (LevelController* host = LevelController::instance.get().get()) host->InstantiateNextLvl();
    if (planOn("0(Clone)")) zoomOff();
    // The overlay stays opaque during this wait, which hides the swap and the new room's opening.
    co_await seconds(fadeOutAfter);
    Object* parent = object().parent();
    Animator* animator = parent != nullptr ? parent->get<Animator>() : nullptr;
    if (animator != nullptr) animator->play("NextLevel");
    if (object().childCount() > 1) object().child(1).setActive(false);
    onFadeOut.fire();
    if (planOn("0(Clone)")) {
        zoomOff();
        if (animator != nullptr) animator->play("exit", kExitAnimationTime);
    }
    for (float t = 0.0F; t < kFadeSeconds; t += kFadeStep) {
        // The factor 2 is 1 / `kFadeSeconds`, so both must change together. Alpha starts at 0.784,
        // is 0.392 at t = 0.25 and about 0.03 in the last step at 0.48.
        setAlpha(kOverlayAlpha - 2.0F * kOverlayAlpha * t);
        co_await seconds(kFadeStep);
    }
    // Escape was switched off in `whenEnabled` and comes back only here, so the back button cannot
    // act halfway through a swap.
    BackButton::listenEscape = true;
    object().setActive(false);
    // Set after the overlay is switched off, because its `everyFrame` clears this flag for as long
    // as it runs.
    TouchController::zoomEnabled = true;
}

void LoadNextLevel::everyFrame() { TouchController::zoomEnabled = false; }

// ---- the level-complete screen

std::string LevelController::percentText1() {
    return LanguageControllerNew::sharedText("LevelController.percentText1");
}
std::string LevelController::percentText3() {
    return LanguageControllerNew::sharedText("LevelController.percentText3");
}
std::string LevelController::ToastMsgComplete() {
    return LanguageControllerNew::sharedText("LevelController.ToastMsgComplete");
}
std::string LevelController::ToastMsgToPassLevel() {
    return LanguageControllerNew::sharedText("LevelController.ToastMsgToPassLevel");
}

namespace {

/// "Level N: You are in the top P% of players!", with the number on the other side in Arabic.
std::string percentLine(int levelNumber, const std::string& percent) {
    const bool arabic = PlayerPrefs::GetString("language") == "arabic";
    // For level 12 the line reads text, space, "12", ": " and the percentile text; in Arabic it
    // reads text, " :", "12", space and the percentile text.
    return LevelController::percentText3() + (arabic ? " :" : " ") + std::to_string(levelNumber) +
           (arabic ? " " : ": ") + LanguageControllerNew::ReplaceConstChars(LevelController::percentText1(), percent);
}

}  // namespace

void LevelController::SetText() {
    Label* line = percentTextField.get();
    if (line == nullptr) return;
    line->setText(percentLine(indexOf(currentLevelID) + 1, percentText));
    // "-1" stands for no percentile. The text is still written, but the label is disabled so it
    // does not appear.
    line->setEnabled(percentText.get() != "-1");
}

std::vector<WrittenText> LevelController::writtenTexts() {
    Label* line = percentTextField.get();
    if (line == nullptr) return {};
    // A sample with the highest level number and a three-digit percentile stands in for the real
    // line. The lower bound of 1 keeps the number valid when there is no order object.
    return {{line, percentLine(std::max(levelTotal(), 1), "99.9")}};
}

void LevelController::SetPosition() {
    Label* line = percentTextField.get();
    Object* parent = line != nullptr ? line->object().parent() : nullptr;
    if (parent == nullptr) return;
    // The layout with the line needs a percentile and an ID above 3, so the tutorial levels use
    // the shorter layout even when a percentile exists.
    const bool withLine = !percentText.get().empty() && percentText.get() != "-1" && currentLevelID > 3;
    moveToMarkers(*parent, withLine ? kMarkersWithLine : kMarkersWithoutLine);
}

// ---- the level-complete screen's continue modes

void LevelController::switchLevelComplete(bool hubOn, int listener, bool on) {
    if (Object* screen = youWinScreen.get()) {
        if (auto* hub = screen->get<OnStart>()) hub->onDisable.setAllEnabled(hubOn);
    }
    Object* button = continueWinScreenBtn.get();
    Button* b = button != nullptr ? button->get<Button>() : nullptr;
    if (b == nullptr) return;
    b->onClick.setEnabled(0, hubOn);
    b->onClick.setEnabled(static_cast<std::size_t>(listener), on);
}

void LevelController::TutorialEnd() {
    // The stored flag makes this a one-time step: a repeated call neither switches the button nor
    // pays coins again. Without the bridge the reward is 0.
    if (PlayerPrefs::GetInt("tutorialDone") != 0) return;
    switchLevelComplete(false, 1, true);
    PlayerPrefs::SetInt("tutorialDone", 1);
    CommunicationController* b = bridge();
    if (PlayerPrefsController* p = PlayerPrefsController::instance.get().get()) {
        p->CoinsPlus(b != nullptr ? b->GetTutorialCompletedCoins() : 0);
    }
}

void LevelController::TutorialReturn() { switchLevelComplete(true, 1, false); }

// Works like the tutorial's mode but with listener 3; `CheckLastLevelReturn` undoes it.
void LevelController::CheckLastLevel() { switchLevelComplete(false, 3, true); }

void LevelController::CheckLastLevelReturn() { switchLevelComplete(true, 3, false); }

// Enables or disables the whole `OnStart` component, whereas `switchLevelComplete` touches only
// the handlers of its `onDisable` event.
void LevelController::YouwinScreenOnStart(bool b) {
    if (Object* screen = youWinScreen.get()) {
        if (auto* hub = screen->get<OnStart>()) hub->setEnabled(b);
    }
}

}  // namespace lk
