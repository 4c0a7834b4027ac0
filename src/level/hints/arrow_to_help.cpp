/*
 * Nudges an idle player towards the hint button, keeps instruction labels in the current language
 * and steps through scripted hints. ArrowToHelp adds up idle time in everyFrame; when the wait
 * runs out it schedules Delay, which tests the room again and then shows the pointer or retries. A
 * touch on a shown pointer starts a new, longer count. HintBtnHelper carries its pointer from room
 * space to a screen layer while it shrinks. In HintTest, CheckHintToPlay picks the hint whose
 * steps PlaySteps and NextStep then fire, so it has to run first.
 */
#include "level/hints/arrow_to_help.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/texts/localization.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/hint_with_asset_list.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/room_links.hpp"
#include "level/room/level.hpp"
#include "shop/notifications/retention.hpp"

namespace lk {

LK_COMPONENT(ArrowToHelp);
LK_COMPONENT(HintBtnHelper);
LK_COMPONENT(TextHints);
LK_COMPONENT(ChangeText);
LK_COMPONENT(HintTest);

namespace {

constexpr std::string_view kTopic = "hints";
constexpr float kBaseIdle = 20.0F;           ///< Seconds of idle time at difficulty 0.
constexpr float kIdlePerDifficulty = 3.0F;   ///< Seconds more for each step of difficulty.
constexpr float kShowDelay = 1.2F;           ///< Seconds between the idle time running out and the pointer.
constexpr float kRetryDelay = 2.0F;          ///< Seconds before `Delay` tries again.
constexpr float kForgivenOnContinue = 5.0F;  ///< Seconds of idle time forgiven when the clock goes on.
constexpr float kLeastIdleToShow = 20.0F;    ///< The pointer never shows before this much idle time.
constexpr std::size_t kArrowPart = 2;        ///< The arrow's child switched on at each showing.
/// Idle time and wait at a room where a skip is offered: the pointer comes up about a second in, without its arrow.
constexpr float kOfferedIdleTime = 21.0F;
constexpr float kOfferedArrowAfter = 21.02F;

/// Whether a finger is on the screen this tick.
bool touching() { return engine().input().touchCount() > 0; }

/// The room's plan is playing a hint: the book room's list plan when there is one, else the step plan. With
/// neither, nothing plays.
bool planPlaysHint() {
    // A list plan decides alone, even when it is idle: the step plan is then not asked.
    if (const HintWihtAssetLIST* list = HintWihtAssetLIST::instance.get().get()) return list->playHint;
    if (const HintWithAssets* plan = HintWithAssets::instance.get().get()) return plan->playHint;
    return false;
}

// A reference to nothing is skipped, so a room may leave the arrow or the pointer unset.
void show(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->setActive(shown);
}

}  // namespace

IdleTimes IdleTimes::forDifficulty(int tezinaNivoa) {
    // Difficulty 4 gives 4 * 3 + 20 = 32 s before the first showing and 64 s before later ones;
    // difficulty 0 gives 20 s and 40 s.
    const float first = static_cast<float>(tezinaNivoa) * kIdlePerDifficulty + kBaseIdle;
    return {first, 2.0F * first};
}

// ---- the idle pointer

void ArrowToHelp::describe(Schema<ArrowToHelp>& schema) {
    using Self = ArrowToHelp;
    schema.field("startArrowAfter", &Self::startArrowAfter)
        .field("arrowEvery", &Self::arrowEvery)
        .field("arrow", &Self::arrow)
        .field("pointer", &Self::pointer)
        .field("timePass", &Self::timePass)
        .field("startTimer", &Self::startTimer);
    // The invoke calls name Delay by string, so renaming it means changing those strings too.
    schema.operation("StartCountingTimeForHelp", &Self::StartCountingTimeForHelp)
        .operation("ContinueCounting", &Self::ContinueCounting)
        .operation("RestartTimeForHelp", &Self::RestartTimeForHelp)
        .operation("Delay", &Self::Delay);
}

void ArrowToHelp::whenCreated() { instance = Ref<ArrowToHelp>(this); }

// Counting resumes when the wait has not run out yet. Past it, both flags keep their values, so a
// shown pointer still waits for its touch.
void ArrowToHelp::whenEnabled() {
    if (timePass < startArrowAfter) {
        startTimer = true;
        listenClick = false;
    }
}

void ArrowToHelp::hide() {
    show(pointer, false);
    show(arrow, false);
}

// Works as a small state machine. With startTimer set, idle time grows until the showing is handed
// to Delay; with startTimer clear and listenClick set, a touch puts the count back to 0. With both
// clear the count stands still.
void ArrowToHelp::everyFrame() {
    const bool doorOpen = room::doorOpened();
    if (startTimer) {
        // An open door or a playing hint freezes the count without resetting it.
        if (!doorOpen && !planPlaysHint()) timePass += engine().time().deltaTime();
        // An open close-up or a finger on the screen holds back the hand-over but not the count,
        // so timePass can run past startArrowAfter.
        if (timePass >= startArrowAfter && !doorOpen && room::openCloseUp() == nullptr && !touching()) {
            // Cleared here so that the following frames do not schedule Delay again during the 1.2
            // s wait.
            startTimer = false;
            invoke("Delay", kShowDelay);
        }
    } else if (listenClick && touching()) {
        hide();
        startTimer = true;
        listenClick = false;
        timePass = 0.0F;
    }
    // Runs in either state, so a touch hides both objects even when it does not restart the count.
    if (touching() || engine().input().buttonDown(0)) hide();
    // Comes last, so an open door hides the pointer whatever the steps above did; the arrow is
    // left as it is.
    if (doorOpen) show(pointer, false);
}

void ArrowToHelp::Delay() {
    logInfo(kTopic, "DELAY");
    // Without the step plan (the book room has none) its flags read as false, and the list plan says whether a
    // hint plays.
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    const bool tutorialRoom = plan != nullptr && plan->tutorial;
    const bool solved = plan != nullptr && plan->allDone;
    // Tested again because the room can change between the hand-over and this call. A count that
    // was lowered to 20 s or less in the meantime also fails.
    if (!touching() && !planPlaysHint() && !tutorialRoom && !solved && !room::doorOpened() &&
        timePass > kLeastIdleToShow) {
        show(pointer, true);
        if (upaliTekst) {
            // A stored 0 means that the arrow has not been shown yet. Storing 1 at once keeps
            // later showings, also after a restart, from switching it on again.
            arrowPref = PlayerPrefs::GetInt("arrow");
            if (arrowPref == 0) {
                show(arrow, true);
                arrowPref = 1;
                PlayerPrefs::SetInt("arrow", 1);
            }
        }
        // Set again after the test above, so a skip offer suppresses the arrow for one showing.
        // The flag is class-wide and would otherwise stay false in later rooms.
        upaliTekst = true;
        // Index 2 needs at least three children. The child is switched on even when the arrow
        // itself stays hidden.
        if (Object* a = arrow.get(); a != nullptr && a->childCount() > kArrowPart) a->child(kArrowPart).setActive(true);
        startTimer = false;
        listenClick = true;
        // At difficulty 2 the first showing waits 26 s; after the touch that hides it, the count
        // runs from 0 to 52 s.
        startArrowAfter = arrowEvery;
    } else {
        logInfo(kTopic, "DELAY CALL AGAIN");
        // everyFrame has already cleared startTimer, so this repeat keeps the showing alive until
        // the conditions hold or cancelInvoke drops it.
        invoke("Delay", kRetryDelay);
    }
}

void ArrowToHelp::StartCountingTimeForHelp(bool b, int tezinaNivoa) {
    timePass = 0.0F;
    hide();
    // Drops a Delay still pending from before, which would otherwise run against the new count.
    cancelInvoke();
    if (tezinaNivoa != 0) {
        startTimer = b;
        // Both flags can be set together, because everyFrame looks at listenClick only while
        // startTimer is clear.
        listenClick = b;
        const IdleTimes times = IdleTimes::forDifficulty(tezinaNivoa);
        startArrowAfter = times.startArrowAfter;
        arrowEvery = times.arrowEvery;
    }
    // At the room where the retention offer gives a skip, with a skip stored, the pointer comes up at once.
    const Level* level = Level::instance.get().get();
    const RasporedNivoa* order = RasporedNivoa::instance.get().get();
    if (level != nullptr && order != nullptr &&
        order->UzmiIndexPoID(level->id) == RetentionNotifController::ponudiSkipZaLevel &&
        PlayerPrefs::GetInt("skipsLeft") >= 1) {
        upaliTekst = false;
        // Starting at 21 s already meets the 20 s that Delay demands. The count passes 21.02 s
        // after 0.02 s, and with the 1.2 s wait the pointer comes up after about 1.22 s.
        timePass = kOfferedIdleTime;
        startArrowAfter = kOfferedArrowAfter;
    }
}

void ArrowToHelp::ContinueCounting(bool b, int tezinaNivoa) {
    // A count of 12 s becomes 7 s, and one of 3 s becomes 0 instead of going negative.
    timePass = std::max(timePass - kForgivenOnContinue, 0.0F);
    hide();
    cancelInvoke();
    if (tezinaNivoa != 0) {
        // The Delay dropped above comes back through startTimer: if the count is still past the
        // wait, everyFrame schedules it anew. The waits themselves stay unchanged, as the
        // difficulty is merely compared with 0 here.
        startTimer = b;
        listenClick = b;
    }
}

// Changes the count alone: the timer flags, a shown pointer and a pending Delay stay as they are.
void ArrowToHelp::RestartTimeForHelp() { timePass = 0.0F; }

// ---- the tutorial's pointer on the help button

void HintBtnHelper::describe(Schema<HintBtnHelper>& schema) {
    using Self = HintBtnHelper;
    schema.field("speed", &Self::speed)
        .field("target", &Self::target)
        .field("canvas", &Self::canvas)
        .field("startScale", &Self::startScale)
        .field("minValue", &Self::minValue);
    schema.operation("PointTo", &Self::PointTo);
}

void HintBtnHelper::whenStarted() { PointTo(); }

// Starts the shrink from startScale, also in the middle of an earlier one.
void HintBtnHelper::PointTo() {
    transform().setLocalScale(startScale);
    scaleDown = true;
}

// Projects the point to the screen with the main camera, then back into the world with the layer's
// own camera. Without a main camera the point is taken as a screen point already; without a layer
// camera, screen pixels serve as world units at the layer's z. The canvas must exist, since it is
// dereferenced unchecked.
glm::vec3 HintBtnHelper::worldToUISpace(Ref<Canvas> parentCanvas, const glm::vec3& worldPos) {
    const Camera* room = Camera::main();
    const glm::vec3 screen = room != nullptr ? room->worldToScreenPoint(worldPos) : worldPos;
    const Canvas& layer = *parentCanvas;
    const Camera* own = layer.viewingCamera();
    if (own == nullptr) return {screen.x, screen.y, layer.transform().position().z};
    const Transform& eye = own->transform();
    // The distance to the layer measured along the viewing direction, not the straight line, so
    // that the result lies at the layer's depth for a layer that faces the camera.
    const float depth = glm::dot(layer.transform().position() - eye.position(), eye.forward());
    return own->screenToWorldPoint({screen.x, screen.y, depth});
}

void HintBtnHelper::everyFrame() {
    if (const Object* followed = target.get(); followed != nullptr && canvas) {
        const glm::vec3 place = worldToUISpace(canvas, room::worldPointOf(*followed));
        if (auto* rect = object().get<RectTransform>()) {
            rect->placeAt(place);
        } else {
            transform().setPosition(place);
        }
    }
    if (!scaleDown) return;
    glm::vec3 scale = transform().localScale();
    // The step is per frame, not per second, so the duration follows the frame rate: from 1.0 to
    // 0.5 at a speed of 0.02 takes about 25 frames.
    scale.x -= speed;
    scale.y -= speed;
    // x alone decides the end. y is set to minValue with it, whatever it had reached, and z drops
    // to 0.
    if (scale.x <= minValue) {
        scaleDown = false;
        scale = {minValue, minValue, 0.0F};
    }
    transform().setLocalScale(scale);
}

// ---- instruction texts

void TextHints::describe(Schema<TextHints>& schema) { schema.field("txts", &TextHints::txts); }

// The number counts from 1, so entry 2 of the list asks for the tag "TextHints.text3".
std::string TextHints::text(int number) {
    return LanguageControllerNew::sharedText(fmt::format("TextHints.text{}", number));
}

std::vector<WrittenText> TextHints::writtenTexts() {
    std::vector<WrittenText> written;
    // Entries beyond the eighth are ignored, as in fill, so the reported pairs match what fill
    // writes.
    const int count = std::min(static_cast<int>(txts.size()), kTexts);
    for (int i = 0; i < count; ++i) {
        if (Label* label = txts[static_cast<std::size_t>(i)].get()) written.push_back({label, text(i + 1)});
    }
    return written;
}

void TextHints::whenStarted() { fill(); }

// Rewriting the labels each frame lets a change of language show without a notice, and overwrites
// text that other code puts in them.
void TextHints::everyFrame() { fill(); }

void TextHints::fill() {
    const int count = std::min(static_cast<int>(txts.size()), kTexts);
    for (int i = 0; i < count; ++i) {
        if (Label* label = txts[static_cast<std::size_t>(i)].get()) label->setText(text(i + 1));
    }
}

void ChangeText::describe(Schema<ChangeText>& schema) {
    schema.field("textType", &ChangeText::textType);
    schema.operation("PromeniText", &ChangeText::PromeniText);
}

std::string ChangeText::textFor(TextType type) {
    switch (type) {
        case TextType::ZOOM:
            return LanguageControllerNew::sharedText("ChangeText.zoomText");
        case TextType::SHAKE:
            return LanguageControllerNew::sharedText("ChangeText.shakeText");
        case TextType::SHAKE_MOVE:
            return LanguageControllerNew::sharedText("ChangeText.shakeMove");
        case TextType::TILT:
            return LanguageControllerNew::sharedText("ChangeText.tiltText");
    }
    // Reached just for a value outside the four enumerators; it yields an empty text.
    return {};
}

void ChangeText::PromeniText() {
    if (Label* label = object().get<Label>()) label->setText(textFor(textType));
}

std::vector<WrittenText> ChangeText::writtenTexts() {
    Label* label = object().get<Label>();
    if (label == nullptr) return {};
    return {{label, textFor(textType)}};
}

void ChangeText::everyFrame() { PromeniText(); }

// ---- scripted hints

void HintTest::describe(Schema<HintTest>& schema) {
    using Self = HintTest;
    schema.field("bc", &Self::bc)
        .field("openObject", &Self::openObject)
        .field("HintsBool", &Self::HintsBool)
        .field("Hints", &Self::Hints)
        .field("Steps", &Self::Steps)
        .field("Steps2", &Self::Steps2)
        .field("Steps3", &Self::Steps3)
        .field("Steps4", &Self::Steps4)
        .field("Steps5", &Self::Steps5)
        .field("playingHint", &Self::playingHint);
    schema.operation("HintDone", &Self::HintDone)
        .operation("CheckHintToPlay", &Self::CheckHintToPlay)
        .operation("PlaySteps", &Self::PlaySteps)
        .operation("NextStep", &Self::NextStep)
        .operation("StopHint", &Self::StopHint);
}

// HintsBool is left alone, so hints already marked as done are still skipped.
void HintTest::whenStarted() {
    stepCount = 0;
    playingHint = false;
}

// Returns a pointer to the member list itself, so nothing is copied; a number outside 0 to 4 gives
// null.
std::vector<Event>* HintTest::stepsOf(int hint) {
    switch (hint) {
        case 0:
            return &Steps;
        case 1:
            return &Steps2;
        case 2:
            return &Steps3;
        case 3:
            return &Steps4;
        case 4:
            return &Steps5;
        default:
            return nullptr;
    }
}

// Fires nothing once stepCount is past the end of the list, so extra NextStep calls do no harm.
void HintTest::playStep() {
    std::vector<Event>* list = stepsOf(countNumber);
    if (list != nullptr && stepCount >= 0 && stepCount < static_cast<int>(list->size()))
        (*list)[static_cast<std::size_t>(stepCount)].fire();
}

// Marks the hint without ending it: playingHint stays set until StopHint.
void HintTest::HintDone(int index) {
    if (index < 0 || index >= static_cast<int>(HintsBool.size())) {
        logError(kTopic, "{}.HintDone: hint {} is outside the {} hints", describePath(), index, HintsBool.size());
        return;
    }
    HintsBool[static_cast<std::size_t>(index)] = true;
}

void HintTest::CheckHintToPlay() {
    if (playingHint) return;
    const auto firstOpen = std::find(HintsBool.begin(), HintsBool.end(), false);
    // The first hint not yet done is chosen: flags true, true, false give 2. With no false flag
    // the result is the number of flags, so the range tests below have to come before the event
    // fires.
    countNumber = static_cast<int>(firstOpen - HintsBool.begin());
    if (countNumber < kHints && countNumber < static_cast<int>(Hints.size())) {
        playingHint = true;
        Hints[static_cast<std::size_t>(countNumber)].fire();
    }
}

void HintTest::PlaySteps() {
    stepCount = 0;
    BackgroundController* background = bc.get();
    Object* open = background != nullptr ? background->opened.get() : nullptr;
    // With the wanted close-up already open, step 0 is skipped and step 1 fires. Another open
    // close-up is closed first and the steps start from 0, as they do when nothing is open.
    if (open != nullptr && open == openObject.get()) {
        stepCount = 1;
    } else if (open != nullptr) {
        background->CloseOpenedObject();
    }
    playStep();
}

void HintTest::NextStep() {
    if (!playingHint) return;
    ++stepCount;
    playStep();
}

// Clearing the flag lets CheckHintToPlay choose again and makes NextStep do nothing; the step
// number stays until PlaySteps resets it.
void HintTest::StopHint() { playingHint = false; }

}  // namespace lk
