#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"

namespace lk {

class Sprite;

/// Speed factor of the finger's slide for the distance between its start and its destination: longer slides
/// go faster, within limits.
float pointerSpeedMultiply(float distance);
/// The tag of the mixing vessel that a colour bottle pours into, chosen by the name of the bottle's second child.
std::string bottleDestinationTag(const std::string& secondChildName);

/// The hint finger. It loops one gesture until hidden: fades in at the start, presses, slides to the destination,
/// lifts, fades out and jumps back to the start, which it reads again from the start object. Speeds and fades are
/// per frame, not per second. Place a start first, then a destination: the destination sets the slide's speed
/// from the start and shows the finger.
class PointerAnim final : public Component {
public:
    Ref<Object> startPositionTransform;        ///< The start object, read again at the end of each loop.
    Ref<Object> destinationPositionTransform;  ///< The destination object.
    glm::vec3 destinationPosition{0.0F};       ///< The destination point, in world space.
    glm::vec3 startPosition{0.0F};             ///< The start point, in world space.
    float speed = 0.13F;                       ///< World units per frame; set when the finger first starts.
    Picture pressedSprite;                     ///< The finger pressing.
    Picture relesedSprite;                     ///< The finger lifted.
    bool slower = false;                       ///< Slide at the slower speed.
    float FadeSpeed = 0.031F;                  ///< Alpha per frame; set when the finger first starts.
    bool noRelease = false;                    ///< Keeps pressing until the fade-out has ended.

    static void describe(Schema<PointerAnim>& schema);

    /// Restarts the gesture at object `position`. Does not show a hidden finger.
    void SetStartTransform(Ref<Object> position);
    /// Slides to object `position`, and shows the finger.
    void SetDestinationTransform(Ref<Object> position);
    void SetStartVector(glm::vec3 position);
    void SetDestinationVector(glm::vec3 position);
    void SetStartTransformDelay(Ref<Object> position);
    void SetDestinationDelay(Ref<Object> position);
    void SetDestinationDelayKosarka(Ref<Object> position);
    /// Starts at the object carrying the tag and makes it tappable. Nothing happens when no object carries it.
    void SetStartTransform(std::string positionObjTag);
    /// Slides to the object carrying the tag and makes it tappable. Nothing happens when no object carries it.
    void SetDestinationTransform(std::string positionObjTag);
    void SetStartTransformDelay(std::string positionObjTag);
    void ResetOnDestination(bool b);
    void SetOrderHundred();
    void Deactivate();
    void ChangeSprite();

    float currentSpeedMultiply() const { return speedMultiply; }

protected:
    void whenEnabled() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    bool FadeIn = false;
    bool FadeOut = false;
    bool corutineStarted = false;     ///< A press or arrival runs; the finger stands still meanwhile.
    bool newOrderForPointer = false;  ///< Draw the child finger at sorting order 100.
    float speedMultiply = 1.0F;       ///< Of `speed`, from the slide's length.
    Ref<Object> current;              ///< Start object waiting for `SetStartTransformDelay`.
    Ref<Object> destination;          ///< Destination object waiting for a delayed destination.
    Ref<Object> halperObj;            ///< Stands for a start point; made once, beside the finger.
    Ref<Object> halperObj1;           ///< Stands for a destination point; made once, beside the finger.
    bool resetOnDestination = false;  ///< Reset the next bottle destination first, once.
    std::string currentString;        ///< Tag waiting for the delayed tag start.

    Sprite* finger() const;
    Sprite* face() const;
    void setAlpha(float alpha);
    float alpha() const;
    void showReleased();
    glm::vec3 destinationPoint() const;
    void updateSpeedMultiply(const glm::vec3& from, const glm::vec3& to);
    Object& anchor(Ref<Object>& slot, const char* name);
    void startFromTag(const std::string& tag, bool withGlass);

    Routine press();
    Routine arrive();
    void test();
    void test2();
    void DelayTest();
};

/// A finger that shuttles between two objects, slower on the way back.
class PointerMoveBase : public Component {
public:
    Ref<Object> StartPosition;
    Ref<Object> Destination;
    float speed = 0.07F;             ///< World units per frame.
    float lessSpeedMultiply = 0.0F;  ///< Share of the speed on the way back; 0 keeps the full speed.
    Picture sr1;                     ///< The finger pressing.
    Picture sr2;                     ///< The finger lifted.
    float FadeSpeed = 0.033F;        ///< Alpha per frame.

    static void describe(Schema<PointerMoveBase>& schema);

    void StartPos(Ref<Object> position);
    void SetStartTransform(Ref<Object> position);
    void SetDestinationTransform(Ref<Object> position);
    void FadeOutDelay();

protected:
    /// What each twin sets when it first starts, and how long it presses.
    struct Tuning {
        float fadeSpeed;
        float pressSeconds;
        float liftSeconds;
        bool setsSpeeds;
    };
    virtual Tuning tuning() const = 0;

    void whenEnabled() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    float rightSpeed = 0.0F;  ///< The speed kept during the press.
    bool FadeIn = false;
    bool FadeOut = false;
    Ref<Object> currentDestination;  ///< Where it moves now.
    float startSpeed = 0.0F;         ///< `speed` when it was last shown.

    Sprite* finger() const;
    void setAlpha(float alpha);
    Routine press();
};

class PointerMove final : public PointerMoveBase {
public:
    static void describe(Schema<PointerMove>& schema);

protected:
    Tuning tuning() const override { return {0.033F, 0.4F, 0.4F, false}; }
};

/// The slower twin, which comes back at half speed.
class PointerMove1 final : public PointerMoveBase {
public:
    static void describe(Schema<PointerMove1>& schema);

protected:
    Tuning tuning() const override { return {0.05F, 0.65F, 0.5F, true}; }
};

/// A turning gesture played by the finger's animator, repeated until the finger is hidden.
class PointerRotate final : public Component {
public:
    Picture relesed;  ///< The finger lifted.

    static void describe(Schema<PointerRotate>& schema);

    void RepeatAnim(int times);
    void StartAnim();
    /// Animation events at the end of the two turning states.
    void AnimationDone();
    void AnimationDoneOposite();
    void CheckEnding();
    void SetOpositeDirection(bool b);

private:
    int repeatTimes = 0;
    int repeatedTimes = 0;
    bool opositeDirection = false;

    Sprite* sprite() const;
    Routine fadeIn();
    Routine fadeOut();
};

/// Walks the finger on the same object through a list of objects, one slide at a time.
class PointerPokretHallper final : public Component {
public:
    std::vector<Ref<Object>> instanciraniObjekti;  ///< Filled by the owning puzzle, in order.

    static void describe(Schema<PointerPokretHallper>& schema);

    void PointerToNext();
    void DelayPointToNext(float delay);
    void ActivateListeneronNextBoja(int index);
    void DeactivateListenerOnNextBoja(int index);

private:
    int current = 0;
};

}  // namespace lk
