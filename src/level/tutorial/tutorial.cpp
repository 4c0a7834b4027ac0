/*
 * Runs the tutorial dialogs, the scripted zoom and hint lessons, and the choice of the guide's
 * pictures. In Tutorial a tap flag and canClick together gate page turns: everyFrame consumes the
 * tap, fires the next page's event and waits for the delayed Delay call before accepting another,
 * and past the last page it fires onAllFinishedDialogs and hides itself. The lesson helpers reach
 * into the level interface and the level's own objects by child index, so reordering those
 * children breaks them. DevojcicaController keeps the picture variant in the shared azija, which
 * showPose reads for both its own images and those of the current DevojcicaLevel.
 */
#include "level/tutorial/tutorial.hpp"

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "kit/faders/faders.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "puzzles/physics/tilt/shake.hpp"

namespace lk {

LK_COMPONENT(Tutorial);
LK_COMPONENT(TutorialAfterFinished);
LK_COMPONENT(ZoomTutorial);
LK_COMPONENT(TutorialLvl4Helper);
LK_COMPONENT(TutorialUIHelper);
LK_COMPONENT(TutorialCompleteHelper);
LK_COMPONENT(DevojcicaController);
LK_COMPONENT(DevojcicaLevel);

namespace {

constexpr float kPromptAfter = 0.02F;      ///< Seconds after showing before the level's prompt appears.
constexpr float kPageDelay = 0.3F;         ///< Seconds before the next tap may turn a page.
constexpr std::size_t kLevelUiPrompt = 7;  ///< The level interface's child shown while a tutorial shows.
constexpr float kZoomStart = 2.0F;
constexpr float kZoomHold = 0.6F;
constexpr float kZoomEnd = 1.0F;
constexpr float kZoomDepth = 4.0F;  ///< The camera's z at which the glide turns back.
constexpr float kHelpDelay = 0.6F;
constexpr int kUseHintListener = 7;
constexpr Color kShade{0.0F, 0.0F, 0.0F, 0.4F};

void setActive(Object& o, std::size_t child, bool active) {
    if (child < o.childCount()) o.child(child).setActive(active);
}

/// The child at a path of indexes, or null.
Object* childAt(Object& o, std::initializer_list<std::size_t> path) {
    Object* at = &o;
    for (std::size_t i : path) {
        if (i >= at->childCount()) return nullptr;
        at = &at->child(i);
    }
    return at;
}

// With keepCamera the canvas keeps its own mode and camera, and only the plane distance changes.
void placeOnMainCamera(Object& o, float planeDistance, bool keepCamera) {
    if (auto* canvas = o.get<Canvas>()) {
        if (!keepCamera) {
            canvas->mode = CanvasMode::CameraPlane;
            canvas->camera = {};
        }
        canvas->planeDistance = planeDistance;
    }
}

void showPose(const std::vector<Ref<Image>>& images, const std::vector<Picture>& pictures) {
    // The variant indexes the pose's pictures. A list too short for it leaves the images as they
    // were, and a negative value becomes huge in the conversion and is caught by the same test.
    const auto variant = static_cast<std::size_t>(DevojcicaController::azija.get());
    if (variant >= pictures.size()) return;
    for (const Ref<Image>& image : images) {
        if (Image* i = image.get()) i->picture = pictures[variant];
    }
}

}  // namespace

// A girl type of "red" or "black" overrides the language: "red" with "korean" still gives 0. With
// another type the language decides, so "korean" gives 1 and "english" gives 0.
int guideVariant(const std::string& girlType, const std::string& language) {
    if (girlType == "red") return 0;
    if (girlType == "black") return 1;
    return language == "korean" || language == "japanese" || language == "chinese" ? 1 : 0;
}

// ---- Tutorial

std::string Tutorial::dialog(int n) { return LanguageControllerNew::sharedText("Tutorial.dialog" + std::to_string(n)); }

std::string Tutorial::tapToContinue() { return LanguageControllerNew::sharedText("Tutorial.tapToContinue"); }

void Tutorial::describe(Schema<Tutorial>& schema) {
    schema.field("onAllFinishedDialogs", &Tutorial::onAllFinishedDialogs)
        .field("dialogs", &Tutorial::dialogs)
        .field("index", &Tutorial::index)
        .field("canClick", &Tutorial::canClick)
        .field("gym", &Tutorial::gym)
        .field("txt1", &Tutorial::txt1)
        .field("txt2", &Tutorial::txt2)
        .field("txt3", &Tutorial::txt3)
        .field("txt4", &Tutorial::txt4)
        .field("txt5", &Tutorial::txt5)
        .field("txt6", &Tutorial::txt6)
        .field("txt7", &Tutorial::txt7)
        .field("txt8", &Tutorial::txt8)
        .field("txt9", &Tutorial::txt9)
        .field("txt10", &Tutorial::txt10)
        .field("txt11", &Tutorial::txt11)
        .field("txt12", &Tutorial::txt12)
        .field("txt13", &Tutorial::txt13)
        .field("txt14", &Tutorial::txt14)
        .field("tapToContinueText", &Tutorial::tapToContinueText);
    // The delayed calls below pass these names to invoke(), so a renamed operation has to be
    // renamed there too.
    schema.operation("DisableListenerOnAllFinishedDialogs", &Tutorial::DisableListenerOnAllFinishedDialogs)
        .operation("OnDisableHint", &Tutorial::OnDisableHint)
        .operation("Delay", &Tutorial::Delay)
        .operation("showLevelUiPrompt", &Tutorial::showLevelUiPrompt);
}

// The position decides the text: the n-th entry receives dialog n. Pointers to the fields are
// returned, so the callers work on the labels bound at that moment.
std::array<Ref<Label>*, Tutorial::kTexts> Tutorial::texts() {
    return {&txt1, &txt2, &txt3, &txt4, &txt5, &txt6, &txt7, &txt8, &txt9, &txt10, &txt11, &txt12, &txt13, &txt14};
}

void Tutorial::applyTexts() {
    int n = 1;
    for (Ref<Label>* field : texts()) {
        if (Label* label = field->get()) label->setText(dialog(n));
        // Counted for an unbound label as well, so the numbering holds: without txt2, txt3 still
        // gets "Tutorial.dialog3".
        ++n;
    }
    if (Label* prompt = tapToContinueText.get()) prompt->setText(tapToContinue());
}

// Pairs the same labels and texts as applyTexts, with the same numbering, but leaves the labels
// unchanged. A change to one loop belongs in the other.
std::vector<WrittenText> Tutorial::writtenTexts() {
    std::vector<WrittenText> written;
    int n = 1;
    for (Ref<Label>* field : texts()) {
        if (Label* label = field->get()) written.push_back({label, dialog(n)});
        ++n;
    }
    if (Label* prompt = tapToContinueText.get()) written.push_back({prompt, tapToContinue()});
    return written;
}

void Tutorial::whenStarted() {
    instance = Ref<Tutorial>(this);
    placeOnMainCamera(object(), 8.0F, false);
    // Drops a tap left from before, which would otherwise turn the first page as soon as canClick
    // is set.
    clickOnBackground = false;
    // Page 0 is fired here and not in everyFrame, which increases the index before it fires. With
    // gym set, the first page is left unfired.
    if (!gym && !dialogs.empty()) dialogs.front().fire();
    index = 0;
    applyTexts();
}

void Tutorial::whenEnabled() {
    applyTexts();
    if (Label* prompt = tapToContinueText.get()) prompt->object().setActive(false);
    // Starts a chain of two delayed calls: showLevelUiPrompt after 0.02 s, then Delay 0.3 s later,
    // so the first tap counts about 0.32 s after showing. With gym set, the chain isn't started
    // here.
    if (!gym) invoke("showLevelUiPrompt", kPromptAfter);
}

void Tutorial::showLevelUiPrompt() {
    LevelController* host = LevelController::instance.get().get();
    if (host != nullptr && host->LevelUI) setActive(*host->LevelUI, kLevelUiPrompt, true);
    invoke("Delay", kPageDelay);
}

// Ends the pause after a page: the prompt appears at the same moment as taps begin to count.
void Tutorial::Delay() {
    if (Label* prompt = tapToContinueText.get()) prompt->object().setActive(true);
    canClick = true;
}

void Tutorial::everyFrame() {
    // The flag is cleared here only when it is acted on, so a tap made during the pause can still
    // turn the page once Delay has run.
    if (clickOnBackground && canClick) {
        clickOnBackground = false;
        ++index;
        // With three dialogs, page 0 is already showing, the first two taps fire pages 1 and 2,
        // and the third makes the index 3 and ends the tutorial. An empty list ends at the first
        // tap.
        if (index < static_cast<int>(dialogs.size())) {
            canClick = false;
            invoke("Delay", kPageDelay);
            dialogs[static_cast<std::size_t>(index)].fire();
        } else {
            onAllFinishedDialogs.fire();
            object().setActive(false);
            return;
        }
    }
    // Written again each frame, so zoom that is switched on elsewhere doesn't stay on while this
    // tutorial runs in that level.
    if (Object* parent = object().parent(); parent != nullptr && parent->name() == "2(Clone)") {
        TouchController::zoomEnabled = false;
    }
}

void Tutorial::whenDisabled() {
    canClick = false;
    LevelController* host = LevelController::instance.get().get();
    if (host != nullptr && host->LevelUI) setActive(*host->LevelUI, kLevelUiPrompt, false);
    // Drops a pending showLevelUiPrompt or Delay. Otherwise a late call could bring the level
    // prompt back, or set canClick, after the tutorial was hidden.
    cancelInvoke();
}

void Tutorial::DisableListenerOnAllFinishedDialogs(int i) {
    // The sign is tested first because a negative number would become a huge index when converted.
    if (i >= 0) onAllFinishedDialogs.setEnabled(static_cast<std::size_t>(i), false);
}

// Ends the tutorial in the same way as the last page does, whatever page is showing.
void Tutorial::OnDisableHint() {
    onAllFinishedDialogs.fire();
    object().setActive(false);
}

// ---- TutorialAfterFinished

void TutorialAfterFinished::describe(Schema<TutorialAfterFinished>& /*schema*/) {}

void TutorialAfterFinished::whenStarted() {
    Level* level = object().get<Level>();
    if (level == nullptr) return;
    const std::vector<int> points = StoredValues::getIntArray("points");
    const auto at = static_cast<std::size_t>(level->id);
    // Any stored value other than -1 counts, so -2 passes as well. The range tests come first: a
    // negative ID or an array that is too short means not solved and is never used as an index.
    const bool solved = level->id >= 0 && at < points.size() && points[at] != -1;
    HintWithAssets* plan = object().get<HintWithAssets>();
    const auto enableBackground = [this](std::size_t child) {
        if (Object* o = childAt(object(), {child})) {
            if (auto* background = o->get<BackgroundController>()) background->setEnabled(true);
        }
    };
    if (solved) {
        if (plan != nullptr) {
            // Level 2 has hint steps 0 to 2 to mark, while levels 0, 1 and 3 have just step 0.
            // Levels above 3 are left alone.
            const int last = level->id == 2 ? 2 : 0;
            if (level->id <= 3) {
                for (int step = 0; step <= last; ++step) plan->SetStepDone(step);
            }
        }
        if (level->id == 0) enableBackground(0);
        if (level->id == 3) enableBackground(1);
        // Level 2 gets its shake detection and the collider of child 1 switched on directly. On an
        // unsolved level this component leaves both as they are.
        if (level->id == 2) {
            if (auto* shake = object().get<AccelerometerShake>()) shake->setEnabled(true);
            if (Object* piece = childAt(object(), {1})) {
                if (auto* box = piece->get<BoxCollider>()) box->setEnabled(true);
            }
        }
        if (level->id == 3) level->DeactivateListenerOnFinish(0);
    } else if (level->id == 3 && PlayerPrefs::GetInt("hintsLeft") <= 0) {
        // The hint lesson needs a hint to spend.
        if (PlayerPrefsController* p = PlayerPrefsController::instance.get().get()) p->AddHints(1);
    }
}

// ---- ZoomTutorial

void ZoomTutorial::describe(Schema<ZoomTutorial>& schema) {
    schema.field("camera", &ZoomTutorial::camera)
        .field("kljuc", &ZoomTutorial::kljuc)
        .field("pointerZoom", &ZoomTutorial::pointerZoom)
        .field("speed", &ZoomTutorial::speed);
    schema.operation("demonstrate", &ZoomTutorial::demonstrate);
}

void ZoomTutorial::whenStarted() {
    if (Object* main = Engine::current().findWithTag("MainCamera")) camera = Ref<Camera>(main->get<Camera>());
    start(demonstrate());
}

Routine ZoomTutorial::demonstrate() {
    // Without a camera both glides are skipped, yet the waits still run, so the hint steps are
    // marked after 2 + 0.6 + 1 = 3.6 seconds.
    co_await seconds(kZoomStart);
    const auto moveTowards = [](const glm::vec3& from, const glm::vec3& to) {
        const glm::vec3 d = to - from;
        const float distance = glm::length(d);
        // Moves at most kStep per physics step. Within one step it returns the target itself,
        // which avoids dividing by a zero distance and lets the way back end on an exact
        // comparison.
        return distance <= kStep ? to : from + d / distance * kStep;
    };
    // The camera is tested again after each wait, since it may be gone by then. The glide ends
    // only at z 4 or more, so kljuc has to stand at least that deep.
    while (camera && camera->transform().position().z < kZoomDepth) {
        Transform& t = camera->transform();
        // Read anew at each step, so the glide follows kljuc if it moves; without it the camera
        // heads for (0, 0, 4).
        const glm::vec3 target = kljuc ? kljuc->transform().position() : glm::vec3(0.0F, 0.0F, kZoomDepth);
        t.setPosition(moveTowards(t.position(), target));
        logDebug("tutorial", "ZoomIn z={}", t.position().z);
        co_await physicsStep();
    }
    co_await seconds(kZoomHold);
    // Exact equality works here because moveTowards ends by returning the origin itself and not a
    // computed point near it.
    while (camera && camera->transform().position() != glm::vec3(0.0F)) {
        Transform& t = camera->transform();
        t.setPosition(moveTowards(t.position(), glm::vec3(0.0F)));
        logDebug("tutorial", "ZoomOut z={}", t.position().z);
        co_await physicsStep();
    }
    co_await seconds(kZoomEnd);
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) {
        // Marks steps 0 to 2, the same three that TutorialAfterFinished marks when level 2 is
        // already solved.
        for (int step = 0; step < 3; ++step) plan->SetStepDone(step);
    }
    if (Object* p = pointerZoom.get()) p->setActive(false);
}

// ---- TutorialLvl4Helper

void TutorialLvl4Helper::describe(Schema<TutorialLvl4Helper>& schema) {
    schema.operation("SetPointerOnHelpBtn", &TutorialLvl4Helper::SetPointerOnHelpBtn)
        .operation("SetPointOnUseHintBtn", &TutorialLvl4Helper::SetPointOnUseHintBtn)
        .operation("Delay", &TutorialLvl4Helper::Delay);
}

void TutorialLvl4Helper::whenStarted() { disabled = false; }

void TutorialLvl4Helper::everyFrame() {
    // Repeated each frame from SetPointerOnHelpBtn on, so the back key stays ignored even if other
    // code turns listening on again. In this class, only whenStarted resets the flag.
    if (disabled) BackButton::listenEscape = false;
}

void TutorialLvl4Helper::SetPointerOnHelpBtn() {
    disabled = true;
    // Delay looks the interface up for itself, so it is scheduled before the null check below.
    invoke("Delay", kHelpDelay);
    Object* ui = Engine::current().findWithTag("levelUI");
    if (ui == nullptr) return;
    setActive(*ui, 11, true);
    // The first children of 11 and 12 are hidden while child 11 fades in; Delay shows them again
    // 0.6 s later.
    if (Object* o = childAt(*ui, {11, 0})) o->setActive(false);
    if (Object* o = childAt(*ui, {12, 0})) o->setActive(false);
    if (ui->childCount() > 11) {
        if (auto* fade = ui->child(11).get<FadeInImage>()) fade->FadeIn();
    }
    if (ui->childCount() > 14) {
        if (auto* pulse = ui->child(14).get<HintBtnHelper>()) pulse->PointTo();
    }
    setActive(*ui, 14, true);
    setActive(*ui, 13, true);
}

void TutorialLvl4Helper::Delay() {
    // Looked up again and not kept from SetPointerOnHelpBtn, since the interface may have gone
    // during the wait.
    Object* ui = Engine::current().findWithTag("levelUI");
    if (ui == nullptr) return;
    if (Object* o = childAt(*ui, {12, 0})) o->setActive(true);
    if (Object* o = childAt(*ui, {11, 0})) o->setActive(true);
}

void TutorialLvl4Helper::SetPointOnUseHintBtn() {
    Object* ui = Engine::current().findWithTag("levelUI");
    // Follows child 11, its child 0 and that one's child 5 to the button whose click listener 7 is
    // switched on. If any part of the path is missing, nothing changes.
    Object* holder = ui != nullptr ? childAt(*ui, {11, 0, 5}) : nullptr;
    if (holder == nullptr) return;
    if (auto* button = holder->get<Button>()) button->onClick.setEnabled(kUseHintListener, true);
}

// ---- TutorialUIHelper, TutorialCompleteHelper

void TutorialUIHelper::describe(Schema<TutorialUIHelper>& schema) {
    schema.field("planeDistance", &TutorialUIHelper::planeDistance).field("snake", &TutorialUIHelper::snake);
    schema.operation("TurnOn", &TutorialUIHelper::TurnOn)
        .operation("TurnOff", &TutorialUIHelper::TurnOff)
        .operation("TurnAnimOn", &TutorialUIHelper::TurnAnimOn)
        .operation("TurnAnimOff", &TutorialUIHelper::TurnAnimOff);
}

void TutorialUIHelper::whenStarted() {
    placeOnMainCamera(object(), planeDistance, snake);
    // An object that also has a Tutorial keeps its own background color; on others, the first
    // child's image becomes black at 40% opacity.
    if (object().get<Tutorial>() != nullptr || object().childCount() == 0) return;
    if (auto* image = object().child(0).get<Image>()) image->setColor(kShade);
}

void TutorialCompleteHelper::describe(Schema<TutorialCompleteHelper>& schema) {
    schema.field("coinText", &TutorialCompleteHelper::coinText);
}

void TutorialCompleteHelper::whenEnabled() {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    // Read at each showing. Without the bridge the label keeps the text it has.
    if (Label* text = coinText.get(); text != nullptr && bridge != nullptr) {
        text->setText(std::to_string(bridge->GetTutorialCompletedCoins()));
    }
}

// ---- DevojcicaController, DevojcicaLevel

void DevojcicaController::describe(Schema<DevojcicaController>& schema) {
    using Self = DevojcicaController;
    // Each pose is a pair: a list of pictures indexed by variant, and under the name ending in Obj
    // the images that show it. A new pose also needs a line in SetujZaInterface.
    schema.field("explaining", &Self::explaining)
        .field("explainingObj", &Self::explainingObj)
        .field("oops", &Self::oops)
        .field("oopsObj", &Self::oopsObj)
        .field("pointing", &Self::pointing)
        .field("pointingObj", &Self::pointingObj)
        .field("worried", &Self::worried)
        .field("worriedObj", &Self::worriedObj)
        .field("complete", &Self::complete)
        .field("completeObj", &Self::completeObj)
        .field("rate", &Self::rate)
        .field("rateObj", &Self::rateObj)
        .field("youWin", &Self::youWin)
        .field("youWinObj", &Self::youWinObj)
        .field("specialOffer", &Self::specialOffer)
        .field("specialOfferObj", &Self::specialOfferObj);
    schema.operation("PromeniJezik", &Self::PromeniJezik)
        .operation("PodesiDevojcicu", &Self::PodesiDevojcicu)
        .operation("SetujZaInterface", &Self::SetujZaInterface);
}

// Set at creation, so that a DevojcicaLevel can find the guide when it starts.
void DevojcicaController::whenCreated() { instance = Ref<DevojcicaController>(this); }

void DevojcicaController::whenStarted() {
    const std::string language = PlayerPrefs::GetString("language");
    // The variant has to be set before SetujZaInterface, because showPose takes it from azija and
    // not from an argument.
    azija = guideVariant(girl_type, language);
    SetujZaInterface();
    logDebug("tutorial", "the guide is drawn in variant {} (\"{}\", {})", azija.get(), girl_type.get(), language);
}

void DevojcicaController::PromeniJezik(std::string noviJezik) {
    const int wanted = guideVariant(girl_type, noviJezik);
    // Languages that share a variant need no redraw: from "korean" to "japanese" both give 1. A
    // type of "red" or "black" gives the same variant in any language.
    if (wanted == azija) return;
    azija = wanted;
    PodesiDevojcicu();
}

void DevojcicaController::PodesiDevojcicu() {
    SetujZaInterface();
    // The level's images belong to DevojcicaLevel, so the current one, if any, is asked to redraw
    // its own.
    if (DevojcicaLevel* level = currentLevel.get().get()) level->PodesiDevojcicu();
}

void DevojcicaController::SetujZaInterface() {
    showPose(explainingObj, explaining);
    showPose(oopsObj, oops);
    showPose(pointingObj, pointing);
    showPose(worriedObj, worried);
    showPose(completeObj, complete);
    showPose(rateObj, rate);
    showPose(youWinObj, youWin);
    showPose(specialOfferObj, specialOffer);
}

void DevojcicaLevel::describe(Schema<DevojcicaLevel>& schema) {
    using Self = DevojcicaLevel;
    schema.field("explainingObj", &Self::explainingObj)
        .field("oopsObj", &Self::oopsObj)
        .field("pointingObj", &Self::pointingObj)
        .field("worriedObj", &Self::worriedObj)
        .field("completeObj", &Self::completeObj)
        .field("rateObj", &Self::rateObj)
        .field("youWinObj", &Self::youWinObj);
    schema.operation("PodesiDevojcicu", &Self::PodesiDevojcicu);
}

void DevojcicaLevel::whenStarted() {
    // Registering here lets a later change of language reach this level's images. The next level
    // to start takes the place over.
    DevojcicaController::currentLevel = Ref<DevojcicaLevel>(this);
    PodesiDevojcicu();
}

void DevojcicaLevel::PodesiDevojcicu() {
    // The level holds just the images; the pictures come from the guide. Without a guide, the
    // images keep the pictures they have.
    DevojcicaController* guide = DevojcicaController::instance.get().get();
    if (guide == nullptr) return;
    showPose(explainingObj, guide->explaining);
    showPose(oopsObj, guide->oops);
    showPose(pointingObj, guide->pointing);
    showPose(worriedObj, guide->worried);
    showPose(completeObj, guide->complete);
    showPose(rateObj, guide->rate);
    showPose(youWinObj, guide->youWin);
}

}  // namespace lk
