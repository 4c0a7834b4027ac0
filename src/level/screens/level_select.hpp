#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_events.hpp"

namespace lk {

template <typename T>
class Schema;
class LevelController;
class ScrollView;

/// The level grid's content width, in canvas units, for a screen of `aspect` = width / height.
float levelGridWidth(float aspect);

/// Level select: a scrolling grid with one button per level of the player's order. A button (tagged "LevelButton")
/// has at least eleven children, used by index: 2 solved mark, 3 skipped mark, 4 lock, 5 label with an outline,
/// 6 button, 7 and 8 selection of an unsolved level, 9 and 10 of a solved one. Its parent is the grid slot, whose
/// second child hides once the level is open.
class LevelChoese final : public Component {
public:
    Ref<Object> startScreen;          ///< Hidden when a level is started from here.
    Ref<Object> levelsScreen;         ///< Shown when a level is started from here.
    std::vector<Ref<Object>> scores;  ///< The level buttons, the k-th for order index k.
    Ref<LevelController> lvlController;
    int selectedID = 0;  ///< The order index of the selected level.

    static void describe(Schema<LevelChoese>& schema);

    void SelectLevel(int id);
    void PlaySelected();
    void SetLevelsScore();

private:
    void whenStarted() override;
    void whenEnabled() override;
    Object* button(int k) const;
};

/// On level buttons; does nothing.
class LevelChoeseBtn final : public Component {
public:
    static void describe(Schema<LevelChoeseBtn>& schema);
};

/// On each grid slot: a tap on a locked level sounds the lock.
class LevelsHelper final : public Component, public InterfaceHandler {
public:
    bool lockd = false;  ///< The lock was hidden at the last press.

    static void describe(Schema<LevelsHelper>& schema);

    unsigned interfaceEvents() const override { return kDown | kClick; }
    void whenInterfaceDown(const PointerEvent& event) override;
    void whenInterfaceClicked(const PointerEvent& event) override;
};

/// The start screen's horizontal progress strip: opens scrolled to the current level and shows its arrows while
/// there is more to either side. On the strip's content; the scroll view is on its grandparent.
class ScrollProgress final : public Component {
public:
    Ref<Object> left;
    Ref<Object> right;
    int fieldsPerScreen = 0;        ///< Not read.
    float oneFieldWidth = 328.32F;  ///< Canvas units of one level's field.
    int currentLvlPlace = 0;        ///< The field at which the current level is shown.
    float velocity = 2000.0F;       ///< Canvas units per second that the arrows fling the strip.
    float startX = 0.0F;            ///< Not read.
    Ref<ScrollView> scrollRect;
    float maxRight = 0.0F;  ///< The position beyond which nothing more lies to the right.

    static void describe(Schema<ScrollProgress>& schema);

    void ScrollLeft();
    void ScrollRight();

private:
    void whenStarted() override;
    void whenEnabled() override;
    void everyFrame() override;
    void checkArrows();
};

/// Sizes the level grid's content to the screen's shape.
class ContentGridWeight final : public Component {
public:
    static void describe(Schema<ContentGridWeight>& schema);

private:
    void whenCreated() override;
};

}  // namespace lk
