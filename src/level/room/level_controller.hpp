#pragma once

#include <string>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "foundation/texts/written_texts.hpp"

namespace lk {

template <typename T>
class Schema;
class Button;
class Camera;
class Label;
class Level;
class Template;

/// What a freshly shown level does first.
enum class LevelOpening { Nothing, FirstHint, StartEvent };

/// The start rule: an unfinished tutorial level plays its first hint by itself (levels "2(Clone)" and "63(Clone)" fire
/// their start event instead); any other level fires its start event, except level 2 once solved.
LevelOpening levelOpening(const std::string& instanceName, bool tutorial, bool unfinished);

/// "l_007_level_complete": the completion event of the level shown as number `n`.
std::string levelCompleteEvent(int n);

/// The level host, on the main scene's camera: loads a level's template by its ID under the room holder, restarts,
/// skips and steps between levels, and swaps the old instance for the next one behind the between-levels overlay.
/// It keeps `currentLevelID`, on which the whole game keys level-specific behaviour.
class LevelController final : public Component, public WritesTexts {
public:
    static inline ClassWide<Ref<LevelController>> instance;

    Ref<Object> parentForlRooms;  ///< The room holder; every level instance goes under it.
    Ref<Button> useHintBtn;       ///< The in-level hint button; interactable at each level start.
    Ref<Button> useSkipBtn;
    Ref<Button> YouWinButton;     ///< Not read.
    Ref<Label> percentTextField;  ///< The percentile line of the level-complete screen.
    Ref<Object> youWinScreen;
    Ref<Object> winPoints;  ///< Not read.
    Ref<Object> pointsScreen;
    Ref<Object> wellDoneScreen;
    Ref<Object> LevelUI;         ///< The in-level interface; while it is active a level is being played.
    Ref<Object> LevelUIDialogs;  ///< The in-level dialogs; while active, taps do not reach the room.
    Ref<Object> MainCanvas;
    Ref<Label> levelText;                         ///< Shows "Level : " and the level ID + 1.
    Ref<Object> continueWinScreenBtn;             ///< The level-complete screen's continue button.
    Ref<Camera> TouchCamera;                      ///< Turns screen points into world points for keypads.
    static inline ClassWide<int> currentLevelID;  ///< The level ID of the level shown.
    Ref<Object> currentLvlInstance;
    Ref<Object> SelectStatePrefab;           ///< The highlight behind the item in hand, copied by each bar item.
    static inline ClassWide<bool> hintUsed;  ///< A hint was spent in this level.
    /// The percentile to show, or "-1" for none.
    static inline ClassWide<std::string> percentText;
    /// The percentile line's texts in the language in use: "better than X*X%" and "level".
    static std::string percentText1();
    static std::string percentText3();
    Ref<Object> nextLvlInstance;  ///< The next level while the overlay runs.
    /// The next `ToLevel` argument is an order index whose level ID becomes `currentLevelID`.
    static inline ClassWide<bool> transformGivenID;
    /// The toasts that refuse a hint, in the language in use.
    static std::string ToastMsgComplete();
    static std::string ToastMsgToPassLevel();
    std::string current;             ///< Not read.
    float musicFadeInDelay = 1.0F;   ///< Seconds of the room music's fade-in.
    float musicFadeOutDelay = 1.0F;  ///< Not read.
    /// Where a level that cannot be shown leads: back to the start screen, with a notice that says so.
    Ref<Object> startScreen;
    Ref<Object> levelMissingNotice;

    static void describe(Schema<LevelController>& schema);

    /// Shows the level at order index `id`.
    void ToLevel(int id);
    void StartTimer(bool b);
    void ContinueTimer(bool b);
    void CheckLvlStarted();
    void DestroyCurrentNextDeactiveLvl();
    void InstantiateNextLvl();
    /// Leaves the level as skipped.
    void DirectToNextLevel();
    /// Steps to the previous or next level at once, whatever their locks. Content must not bind them.
    void PreviousLevel();
    void nextLevel();
    void RestartLevel();
    void RestartLevelBackBtn();
    void SetLevelRestarted();
    /// Plays a hint; `o` is shown when the hint is refused.
    void UseHint(Ref<Object> o);
    void CheckLevelDialogs(Ref<Object> o);
    void UseSkip();
    void CheckBackgroundMusic();
    void CheckBackgroundMusicNoDelay();
    void DestroyCurrentLvlInstance();
    /// Releases what nothing refers to any more, and waits until that is done.
    static Routine ObrisiResurse();

    // ---- the level-complete screen

    void SetText();
    /// The percentile line, at its longest: the last level and a standing with a decimal.
    std::vector<WrittenText> writtenTexts() override;
    void SetPosition();
    void YouwinScreenOnStart(bool b);
    void TutorialEnd();
    void TutorialReturn();
    void CheckLastLevel();
    void CheckLastLevelReturn();

    /// The instance of level `levelId`'s template under the room holder, inactive. When the template is missing or
    /// does not load: null, a fault naming the document, and the player is back on the start screen with a notice;
    /// nothing stored changes.
    Object* loadLevel(int levelId);

private:
    void whenCreated() override;
    void everyFrame() override;
    Level* currentLevel() const;
    /// Replaces the instance in play with a fresh one of `currentLevelID` and starts its clock.
    void showCurrentLevel();
    void backToStartScreen();
    void delay();
    Routine loading();
    Routine swap();
    /// The music steps of leaving a solved room.
    void stopSolvedRoomMusic();
    /// Before a solved room is left: its music's fades stop and every tune is turned off.
    void silenceSolvedRoom();
    /// The step plan's room background takes a press: an item in hand goes back or shows again.
    void pressPlanBackground();
    /// Level 99's skip: the door opens in the room, and the pieces that would still take taps go.
    void skipInPlace(Object& room);
    void applyOpening(bool withMusic);
    void switchLevelComplete(bool hubOn, int listener, bool on);
    friend class LoadNextLevel;
};

/// The between-levels overlay: each time it is enabled, releases what is no longer used, lets the host load the next
/// level and ask for the advert; `EndLoading` then swaps the levels and fades the overlay out. Its first child is the
/// image that fades, its second is shown while the next level loads, and its parent's animator has the states
/// "NextLevel" and "exit".
class LoadNextLevel final : public Component {
public:
    static inline ClassWide<Ref<LoadNextLevel>> instance;  ///< Not read.
    float toInterstitialDeley = 0.0F;  ///< Seconds between the release and the loading of the next template.
    float changeLvlAfter = 0.0F;       ///< Seconds before the swap.
    float fadeOutAfter = 0.0F;         ///< Seconds between the swap and the fade.
    Event onFadeOut;

    static void describe(Schema<LoadNextLevel>& schema);

    /// Starts the reveal: the swap and the fade. Content calls it once the advert has been answered.
    void EndLoading();

private:
    void whenCreated() override;
    void whenEnabled() override;
    void everyFrame() override;
    Routine release();
    void ToInterstitial();
    Routine reveal();
    void setAlpha(float alpha);
};

}  // namespace lk
