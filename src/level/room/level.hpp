#pragma once

#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "level/room/room_check.hpp"

namespace lk {

template <typename T>
class Schema;
class Animator;
class Camera;
class Collider;

/// The score after `timePass` seconds of a level worth `fullPoints` up to `maxTime` seconds, falling linearly so
/// that it would reach 0 at 600 s, with a floor of 50 below 51. Matches the frame-by-frame fall to within one frame.
float fallingScore(float fullPoints, float maxTime, float timePass);

/// The room's own runtime, on the root of every level template: it starts the room's ambience, runs the level clock
/// and the falling score, and owns `FinishLevel`, by which a puzzle declares the room solved and the door opens.
/// Puzzles reach the current level through `instance` and ignore moves once `doorOpened` is set.
class Level final : public Component, public RoomRequirements {
public:
    /// Seconds at which the falling score would reach 0.
    static constexpr float kZeroPointsTime = 600.0F;
    /// The floor of the falling score, and the score below which it is reached.
    static constexpr float kPointsFloor = 50.0F;
    static constexpr float kFloorBelow = 51.0F;

    static inline ClassWide<Ref<Level>> instance;  ///< The level component created last.

    std::string room;  ///< The room's name, such as "Hemija"; selects ambience, door sound and music.
    int id = 0;        ///< The level ID, 0 to 139; the number in the template's name.
    int tezina = 0;    ///< Difficulty; sets the idle wait before the pointer to the hint button.
    Ref<Object> door;  ///< Its animator plays "openDoor".
    /// The level-complete screen and its two variants; the level host's objects of these names replace them at start.
    Ref<Object> youWinScreen;
    Ref<Object> pointsScreen;
    Ref<Object> wellDoneScreen;
    Ref<Object> toNextLvl;              ///< The tap target through the open door; inactive until the door opens.
    float enebleToNextLvlAfter = 0.0F;  ///< Seconds between `FinishLevel` and the door opening.
    Event onFinishLevel;
    float points = 1000.0F;                    ///< The full score; during play the current score.
    int averageTime = 0;                       ///< Typical solving time, in seconds.
    float maxTime = 60.0F;                     ///< Seconds up to which the full score holds.
    float zeroPointsTime = 600.0F;             ///< Seconds; set to 600 at start.
    int coins = 0;                             ///< Coins for the first completion; from the host at start.
    static inline ClassWide<bool> doorOpened;  ///< From `FinishLevel` until the next level starts.
    bool startTimer = false;                   ///< The last value given to `StartTimer` or `ContinueTimer`.
    bool finished = false;                     ///< The clock is stopped.
    float pointsPerSecound = 0.0F;             ///< Score lost per second after `maxTime`.
    float timePass = 0.0F;                     ///< Seconds played in this level, in game time.
    Ref<Animator> doorAnimator;
    std::vector<Ref<Collider>> colliders;              ///< Switched off by `DisableTouch`.
    Ref<Object> winScreen;                             ///< Not read.
    static inline ClassWide<Ref<Camera>> levelCamera;  ///< The first camera under the level's root, if any.
    static inline ClassWide<bool> restarted;           ///< Entered by a restart; sent with the level-start event.
    bool lvlStarted = false;                           ///< The level-start event went out for this instance.
    static inline ClassWide<bool> askUsUsed;           ///< The ask-us help was used in this level.
    float soundDelay = 2.0F;                           ///< Seconds of the music's fade-out when the door opens.

    static void describe(Schema<Level>& schema);

    /// The room is solved: opens the door (once) and computes the percentile.
    void FinishLevel();
    /// The tap through the open door: stores a first completion and shows the level-complete screen.
    void ToYouWinScreen();
    void StartTimer(bool b);
    void ContinueTimer(bool b);
    void CheckLvlStarted();
    /// Pays the tutorial's coins in level 3, before "tutorialDone" is stored.
    void AddCoins(int n);
    void TutorialEnd();
    void End();
    /// Goes to the next level whatever its lock. Content must not bind it.
    void GoToNextLvl();
    Routine DisableTouchFor(float secounds);
    void DisableTouch();
    void EnableTouch();
    void ActivateListenerOnFinish(int index);
    void DeactivateListenerOnFinish(int index);
    void SetZoom(bool b);
    void SetZoomTrueDelay(float delay);
    void StopAllSoundsIgnore();
    /// The start set-up again, after a progress reset, with the coins of a reset and no clock or music.
    void Test();
    /// The percentile of this level's score among all players, into `LevelController::percentText`.
    void CalculateLocalPercentage();

    /// The root is stored inactive and named after `id`, the room is one of the sixteen, the door can open and the
    /// way out starts hidden.
    void checkRoom(RoomCheck& check) const override;

private:
    /// What the level host's skip of the last room reaches by position.
    void checkSkipInPlace(RoomCheck& check) const;
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;
    /// The start set-up shared by a level's start and `Test`.
    void setUp(bool reset);
    void roomSounds(bool reset);
    void CheckingLvlStarted();
    Routine doorRoutine();
    Routine metronome();
    void CheckMusic();
    void delay();
    void test();
};

}  // namespace lk
