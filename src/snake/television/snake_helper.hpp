#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Animator;
class Camera;
class Level;
template <typename T>
class Schema;

namespace snake {

/// What the television's two digits show for `n` apples still to eat.
struct TvDigits {
    enum class Tens { Hidden, Ten, Twenty };
    Tens tens = Tens::Hidden;  ///< Hidden below 10: the units digit then moves to the middle.
    int units = 0;
};
TvDigits tvDigits(int n);

}  // namespace snake

/// The television in the room: its two-digit display of the apples still to eat, the exit sign that turns green at
/// the win, and the room's finish once the game is won.
class SnakeHelper final : public Component {
public:
    /// The units digit's place while the tens digit shows; the display's template must start so.
    static constexpr glm::vec3 kUnitsBesideTens{0.149F, 0.0F, 0.0F};

    Ref<Object> snakeScreen;   ///< What `ShowSnakeGame` shows.
    Ref<Object> HintObj;       ///< The room's hint bubble (`OnEnableCloud`), faded out when the game closes.
    Ref<Object> firstNumber;   ///< The tens digit, with a sprite.
    Ref<Object> secondNumber;  ///< The units digit, with a sprite.
    Picture tenApples;         ///< The tens digit for 10..19.
    Picture twentyApples;      ///< The tens digit for 20 and more.
    std::vector<Picture> secondNumberOfApples;  ///< Units digits 0..9.
    Ref<Object> exitHolder;                     ///< The exit sign; its first child carries the sprite.
    Picture greenExit;
    Picture redExit;
    Ref<Level> levelScript;
    Ref<Animator> anim;  ///< The television close-up's animator, with the bool "Front".

    static void describe(Schema<SnakeHelper>& schema);

    /// Shows `n` apples still to eat. It never brings the tens digit back; the board's reset does.
    void SetNumberOfApplesOnTv(int n);
    /// The win: the exit sign turns green and the room is finished 1.3 s later.
    void EndGame();
    /// The board's close routine, 3.75 s after the win; finishes the room once at most.
    void HideSnakeGame();
    void ShowSnakeGame();

private:
    bool once = false;  ///< The hide step has run.

    /// Fades the hint bubble out, closes the close-up and sounds the success.
    void test();
    void FinishGameDelay();
};

/// Opens the television's close-up for a moment as the room starts, so that the board is set up behind it, then
/// closes it and gives the room its taps back. It sits on the room's background, beside its `BackgroundController`.
class SnakeDelay final : public Component {
public:
    Ref<Object> Snake;      ///< The television close-up's opener.
    Ref<Object> SnakeAnim;  ///< The object whose animator brings the close-up to the front.
    Ref<Object> SnakeCam;   ///< The board's camera.
    Ref<Object> sound;      ///< The snake's sound object.

    static void describe(Schema<SnakeDelay>& schema);

protected:
    void whenStarted() override;

private:
    Routine openAndClose();
};

/// Pointer events of an on-screen arrow of the snake: a press, a release (a click when the finger lifts over the
/// arrow, as its own camera sees it), a drag, and over and exit while pressed.
class ObjectClickEventsSnake final : public Component {
public:
    Event onPressedEvent;
    Event onRelesedEvent;
    Event onClick;
    Event onDrag;
    Event onOver;  ///< Every frame over the arrow while pressed, or once a press with `onOverLoop`.
    Event onExit;
    bool onOverLoop = false;
    Ref<Camera> clickCamera;  ///< The board's camera, through which the release is tested.

    static void describe(Schema<ObjectClickEventsSnake>& schema);

    void Clicked();

protected:
    void whenPointerDown() override;
    void whenPointerUp() override;
    void whenPointerDrag() override;
    void whenPointerOver() override;
    void whenPointerExited() override;

private:
    bool pressed = false;
    bool overInvoked = false;
};

/// A marker of the snake's hint; it has no behaviour.
class SnakeHintHelper final : public Component {
public:
    static void describe(Schema<SnakeHintHelper>& schema);
};

}  // namespace lk
