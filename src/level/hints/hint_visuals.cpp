/*
 * Drives two visuals of a hint: a sparkle that visits places in a room and a speech bubble that
 * fades in and out. StartChangeing and the single sparkles set the step checks of the plan above
 * them, stop the running routine and start a new one, which switches the checks on and fires an
 * event when it runs through. The disable flag tells whenEnabled that a single sparkle, not a
 * route, is being shown. The bubble works through flags that its operations set and everyFrame
 * turns into alpha changes, until the bubble switches itself off.
 */
#include "level/hints/hint_visuals.hpp"

#include <algorithm>
#include <set>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/room_links.hpp"
#include "puzzles/colour/cauldron/cauldron.hpp"

namespace lk {

LK_COMPONENT(ChangePositionsDeley);
LK_COMPONENT(OnEnableCloud);

namespace {

constexpr std::string_view kTopic = "hints";
constexpr int kSilentLevel = 78;       ///< A room whose highlight never sounds.
constexpr int kLastSparkleLevel = 34;  ///< A room whose last sparkle is silent once its clues are found.
constexpr const char* kLastSparkle = "CFX4 Shiny (10)";
constexpr const char* kQuietPlanRoom = "22(Clone)";  ///< Its plan's highlights do not sound at the start.
constexpr int kSoundingMoveLevels[] = {97, 82};      ///< Rooms where moving the sparkle sounds.
constexpr float kShowOnceDelay = 1.4F;               ///< Seconds before a delayed single sparkle.
constexpr float kStepDoneDelay = 1.4F;               ///< Seconds before the highlight marks its step.
constexpr float kShadeAlpha = 0.7F;                  ///< The shade stops fading in here.
constexpr float kAlphaSlack = 1e-4F;                 ///< Per-frame steps summed in float land a hair off their mark.
constexpr float kNoEndDelay = 0.7F;                  ///< Seconds of `CallFadeInNoEndDelay`.
constexpr int kBubbleStep = 3;                       ///< The plan step after which the bubble without end stays away.
constexpr int kBubbleAlwaysLevel = 113;              ///< A room whose bubble shows whatever that step says.
constexpr const char* kSoundPromptBubble = "TurnOnSound";
constexpr const char* kColours[] = {"Zelena", "Narandzasta", "Ljubicasta"};  ///< Bottle names of the three mixes.
constexpr const char* kColourTags[] = {"zelena", "narandzasta", "ljubicasta"};

// Stays silent when there is no sound controller.
void playHintSound() {
    if (SoundsController* sounds = SoundsController::soundsController.get().get())
        sounds->PlaySound(SOUND_IDS::HINT_EFFECT);
}

void moveTo(Object& mover, const Object& place) { mover.transform().setPosition(place.transform().position()); }

}  // namespace

// Without a plan nothing sounds. In room 34 with steps 1 and 3 done, the highlight named by
// kLastSparkle is silent; if one of the two steps is still open, it sounds.
bool highlightStartSounds(bool planExists, const std::string& planObjectName, int currentLevelID, bool step1Done,
                          bool step3Done, const std::string& highlightName) {
    if (!planExists || planObjectName == kQuietPlanRoom) return false;
    if (currentLevelID == kSilentLevel) return false;
    return !(currentLevelID == kLastSparkleLevel && step1Done && step3Done && highlightName == kLastSparkle);
}

// Gives one flag per bottle, in the order of the names. The first bottle of a colour is kept while
// its mix is not shown; repeats and other names are marked for emptying. With Zelena not shown,
// the names Zelena, Zelena, Plava give false, true, true.
std::vector<bool> bottlesToEmpty(const std::vector<std::string>& bottleNames,
                                 const std::vector<std::pair<std::string, bool>>& colourShown) {
    std::vector<bool> empty;
    std::set<std::string> seen;
    for (const std::string& name : bottleNames) {
        const bool colour = std::find(std::begin(kColours), std::end(kColours), name) != std::end(kColours);
        // insert reports false in its second value for a name seen before, which sends a repeated
        // colour to the else branch.
        if (colour && seen.insert(name).second) {
            const auto found = std::find_if(colourShown.begin(), colourShown.end(),
                                            [&name](const auto& entry) { return entry.first == name; });
            // A colour missing from the list counts as not shown, so its first bottle is kept.
            empty.push_back(found != colourShown.end() && found->second);
        } else {
            empty.push_back(true);
        }
    }
    return empty;
}

// ---- the moving highlight

void ChangePositionsDeley::describe(Schema<ChangePositionsDeley>& schema) {
    using Self = ChangePositionsDeley;
    schema.field("positions", &Self::positions)
        .field("offsetPositions", &Self::offsetPositions)
        .field("tags", &Self::tags)
        .field("useOffsetPositionsAsLocal", &Self::useOffsetPositionsAsLocal)
        .field("useTags", &Self::useTags)
        .field("enableSteps", &Self::enableSteps)
        .field("startAfter", &Self::startAfter)
        .field("deley", &Self::deley)
        .field("OnFinished", &Self::OnFinished)
        .field("OnFinishedOnePosition", &Self::OnFinishedOnePosition)
        .field("disable", &Self::disable)
        .field("toPosition", &Self::toPosition)
        .field("current", &Self::current);
    // Activation and ShowOnceDeley are also called by string through invoke, so their names must
    // match those strings.
    schema.operation("StartChangeing", &Self::StartChangeing)
        .operation("SetActiveAfter", &Self::SetActiveAfter)
        .operation("Activation", &Self::Activation)
        .operation("ShowOnOnePosition", &Self::ShowOnOnePosition)
        .operation("ShowOnOnePositionAfer", &Self::ShowOnOnePositionAfer)
        .operation("ShowOnceDeley", &Self::ShowOnceDeley)
        .operation("ChangePositionParticle", &Self::ChangePositionParticle)
        .operation("SetStepDone", &Self::SetStepDone);
}

// While disable is set, a single sparkle is under way, and switching the object on must not start
// the route over it.
void ChangePositionsDeley::whenEnabled() {
    if (disable) return;
    if (!offsetPositions.empty() || !positions.empty() || !tags.empty()) StartChangeing();
}

// Despite the name, true switches the plan's step checks on and false switches them off. The plan
// is looked up among the parents, not through the class-wide instance; without one nothing
// happens.
void ChangePositionsDeley::holdPlan(bool enabled) {
    if (HintWithAssets* plan = object().getInParent<HintWithAssets>()) plan->enableCheckSteps = enabled;
}

void ChangePositionsDeley::playParticles() {
    if (auto* particles = object().get<ParticleEmitter>()) particles->play();
}

void ChangePositionsDeley::StartChangeing() {
    holdPlan(enableSteps);
    // Has to come before rebuildFromTags, which clears the list that a running route reads by
    // index.
    stopAll();
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    // A missing plan or a list too short for the step counts as not done.
    const auto done = [plan](std::size_t k) {
        return plan != nullptr && k < plan->stepsDone.size() && plan->stepsDone[k];
    };
    if (highlightStartSounds(plan != nullptr, plan != nullptr ? plan->object().name() : std::string(),
                             room::currentLevelID(), done(1), done(3), object().name()))
        playHintSound();
    // Local offsets take precedence: tags and positions are then not used.
    if (useOffsetPositionsAsLocal) {
        start(localRoute());
        return;
    }
    if (useTags) rebuildFromTags();
    start(route());
}

// Replaces whatever positions held, with one entry per tag in the same order.
void ChangePositionsDeley::rebuildFromTags() {
    positions.clear();
    for (const std::string& tag : tags) {
        Object* place = engine().findWithTag(tag);
        if (place == nullptr) {
            // An object may be missing because it is still held in a vessel, so the vessels are
            // emptied and the tag is looked up a second time.
            emptyVessels();
            place = engine().findWithTag(tag);
        }
        if (place == nullptr)
            logWarning(kTopic, "{}: no object carries the tag \"{}\"; the route skips it", describePath(), tag);
        // A tag without an object still adds an empty entry, which route passes over without
        // waiting.
        positions.emplace_back(place);
    }
}

// Washes the vessels that bottlesToEmpty marks, so that objects for the route can be found again.
void ChangePositionsDeley::emptyVessels() {
    std::vector<std::pair<std::string, bool>> shown;
    for (std::size_t c = 0; c < std::size(kColours); ++c) {
        // A mix counts as shown when its first child is switched on; a missing or childless one
        // does not. kColours and kColourTags are read with the same index, so their orders must
        // agree.
        const Object* mix = engine().findWithTag(kColourTags[c]);
        shown.emplace_back(kColours[c], mix != nullptr && mix->childCount() > 0 && mix->child(0).activeSelf());
    }
    const std::vector<Object*> bottles = engine().findAllWithTag("pair");
    std::vector<std::string> names;
    // The name comes from the second child. A bottle without one still adds an entry, which keeps
    // names, flags and bottles aligned by index.
    for (const Object* bottle : bottles)
        names.push_back(bottle->childCount() > 1 ? bottle->child(1).name() : std::string());
    const std::vector<bool> empty = bottlesToEmpty(names, shown);
    // The checks are off during the washing, so the plan does not judge the room halfway through,
    // and are on afterwards.
    holdPlan(false);
    for (std::size_t i = 0; i < bottles.size(); ++i) {
        if (!empty[i]) continue;
        cauldron::washVesselOf(*bottles[i]);
    }
    holdPlan(true);
}

bool ChangePositionsDeley::alreadySolved(const Object& /*place*/) const {
    // A piece already in its masked place, its box collider off, needs no sparkle:
    // (place.get<AnimalBox>() || place.get<Slovo>()) && masked sprite && !place.get<BoxCollider>()->enabled(),
    // or place.name() == "KobraPos" && place.parent()->get<Slovo>() with a masked sprite.
    return false;
}

// Visits the places in order, then switches its object off. With startAfter 0.5, deley 2 and three
// existing places it ends after 0.5 + 3 * 2 = 6.5 s.
Routine ChangePositionsDeley::route() {
    if (!positions.empty()) {
        // Moves before the first wait, so the sparkle does not linger at its old place during
        // startAfter.
        if (const Object* first = positions.front().get()) moveTo(object(), *first);
    }
    co_await seconds(startAfter);
    const int count = static_cast<int>(positions.size());
    for (int i = 0; i < count; ++i) {
        const Object* place = positions[static_cast<std::size_t>(i)].get();
        if (place == nullptr || alreadySolved(*place)) continue;
        moveTo(object(), *place);
        // The sound belongs to routes of two or more entries; empty entries count towards that
        // number.
        if (count >= 2 && room::currentLevelID() != kSilentLevel) playHintSound();
        co_await seconds(deley);
        // Restarted right before the next move, with no wait between, so the burst appears at the
        // next place. After the last place there is none.
        if (i + 1 < count) playParticles();
    }
    holdPlan(true);
    // Fires while the object is still active, after the plan's checks are back on.
    OnFinished.fire();
    object().setActive(false);
}

// Unlike route, it leaves the object switched on at the end. With three offsets the whole run
// takes startAfter plus three times deley.
Routine ChangePositionsDeley::localRoute() {
    // Ends without OnFinished and leaves the plan's checks as StartChangeing set them.
    if (offsetPositions.empty()) co_return;
    transform().setLocalPosition(offsetPositions.front());
    co_await seconds(startAfter);
    co_await seconds(deley);
    for (std::size_t i = 1; i < offsetPositions.size(); ++i) {
        transform().setLocalPosition(offsetPositions[i]);
        // An object without an emitter still moves, but silently.
        if (object().get<ParticleEmitter>() != nullptr) {
            playParticles();
            playHintSound();
        }
        co_await seconds(deley);
    }
    holdPlan(true);
    OnFinished.fire();
}

void ChangePositionsDeley::SetActiveAfter(float sec) { invoke("Activation", sec); }

void ChangePositionsDeley::Activation() { object().setActive(true); }

void ChangePositionsDeley::ShowOnOnePosition(Ref<Object> t) {
    Object& place = *t;
    // Must be set before setActive below, or whenEnabled could start the route. The place must
    // exist, as it is dereferenced unchecked.
    disable = true;
    holdPlan(enableSteps);
    stopAll();
    moveTo(object(), place);
    object().setActive(true);
    start(sparkleOnce());
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    // Under a plan whose object is not named by kQuietPlanRoom it sounds at each call. Otherwise a
    // repeat at the same place is silent, which is why current is updated after this test.
    if ((plan != nullptr && plan->object().name() != kQuietPlanRoom) || !(t == current)) playHintSound();
    current = t;
}

Routine ChangePositionsDeley::sparkleOnce() {
    co_await seconds(deley);
    object().setActive(false);
    holdPlan(true);
    OnFinishedOnePosition.fire();
    // Cleared last, so a listener of OnFinishedOnePosition that switches the object on does not
    // start the route.
    disable = false;
}

void ChangePositionsDeley::ShowOnOnePositionAfer(Ref<Object> t) {
    toPosition = t;
    // Set at once, not after the delay, so that the object can be switched on in the meantime
    // without starting its route.
    disable = true;
    invoke("ShowOnceDeley", kShowOnceDelay);
}

// Sounds without comparing places and leaves current alone. With no place stored, it sparkles
// where it stands.
void ChangePositionsDeley::ShowOnceDeley() {
    playHintSound();
    holdPlan(enableSteps);
    stopAll();
    if (const Object* place = toPosition.get()) moveTo(object(), *place);
    object().setActive(true);
    start(sparkleOnce());
}

// Moves the sparkle without touching its routine or the plan's checks; the place must exist.
void ChangePositionsDeley::ChangePositionParticle(Ref<Object> t) {
    moveTo(object(), *t);
    const int level = room::currentLevelID();
    if (std::find(std::begin(kSoundingMoveLevels), std::end(kSoundingMoveLevels), level) !=
        std::end(kSoundingMoveLevels))
        playHintSound();
}

Routine ChangePositionsDeley::SetStepDone(int index) {
    co_await seconds(kStepDoneDelay);
    // The plan is looked up after the wait, since it may have gone or changed in those 1.4 s.
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetStepDone(index);
}

// ---- the speech bubble

void OnEnableCloud::describe(Schema<OnEnableCloud>& schema) {
    using Self = OnEnableCloud;
    schema.field("onEnd", &Self::onEnd)
        .field("fadeSpeed", &Self::fadeSpeed)
        .field("objectForFade", &Self::objectForFade)
        .field("background", &Self::background)
        .field("tapToContinueField", &Self::tapToContinueField)
        .field("sprites", &Self::sprites)
        .field("txt", &Self::txt)
        .field("fading", &Self::fading)
        .field("back", &Self::back)
        .field("fadeIn", &Self::fadeIn)
        .field("fadeOut", &Self::fadeOut)
        .field("canEnd", &Self::canEnd)
        .field("playSoundOnAwake", &Self::playSoundOnAwake)
        .field("once", &Self::once)
        .field("second", &Self::second);
    schema.operation("CallFadeIn", &Self::CallFadeIn)
        .operation("EnabledCanEnd", &Self::EnabledCanEnd)
        .operation("CallFadeInNoEnd", &Self::CallFadeInNoEnd)
        .operation("CallFadeInNoEndRepeat", &Self::CallFadeInNoEndRepeat)
        .operation("CallFadeInNormal", &Self::CallFadeInNormal)
        .operation("CallFadeInNoEndDelay", &Self::CallFadeInNoEndDelay)
        .operation("FadeOutHintEnd", &Self::FadeOutHintEnd)
        .operation("FadeOutHintEndRepeat", &Self::FadeOutHintEndRepeat)
        .operation("ZoomFadeOut", &Self::ZoomFadeOut)
        .operation("CloudDestroy", &Self::CloudDestroy)
        .operation("AddText", &Self::AddText);
}

// Rebuilds the lists from what lies under objectForFade; without that object the lists keep their
// contents.
void OnEnableCloud::gather(bool images) {
    Object* root = objectForFade.get();
    if (root == nullptr) return;
    txt.clear();
    for (Label* label : root->getAllInChildren<Label>(false)) txt.emplace_back(label);
    if (!images) return;
    sprites.clear();
    for (Image* image : root->getAllInChildren<Image>(false)) sprites.emplace_back(image);
}

void OnEnableCloud::whenCreated() {
    // Labels are gathered this early so that AddText has one to write to before whenStarted runs.
    gather(false);
    // Overwrites the value the field held before: the object's name alone decides.
    playSoundOnAwake = object().name() != kSoundPromptBubble;
}

// Gathers the images too and makes everything transparent, so the first fade-in starts from 0.
void OnEnableCloud::whenStarted() {
    gather(true);
    for (const Ref<Image>& image : sprites) {
        if (Image* i = image.get()) i->color.a = 0.0F;
    }
    for (const Ref<Label>& label : txt) {
        if (Label* l = label.get()) l->color.a = 0.0F;
    }
    if (Image* shade = background.get()) shade->color.a = 0.0F;
}

void OnEnableCloud::whenEnabled() {
    if (playSoundOnAwake) playHintSound();
    // Hidden at each enabling until EnabledCanEnd brings it back.
    if (Label* prompt = tapToContinueField.get()) prompt->object().setActive(false);
}

// Changes alpha by fadeSpeed per frame, not per second. At 0.05 the shade needs about 14 frames to
// reach 0.7, and the images and labels about 20 to reach 1.
void OnEnableCloud::everyFrame() {
    const Input& input = engine().input();
    if ((input.buttonDown(0) || input.buttonDown(1)) && canEnd) {
        // The event fires at the start of the fade-out, not when the bubble is gone. Clearing
        // canEnd keeps a second tap from firing it again.
        onEnd.fire();
        fadeOut = true;
        canEnd = false;
    }
    Image* shade = background.get();
    if (back && shade != nullptr) {
        shade->color.a += fadeSpeed;
        if (shade->color.a >= kShadeAlpha - kAlphaSlack) back = false;
    }
    if (fadeIn) {
        bool full = false;
        for (const Ref<Image>& image : sprites) {
            Image* i = image.get();
            // The shade can be among the gathered images; it is skipped because its own branch
            // moves it and stops it at 0.7.
            if (i == nullptr || i == shade) continue;
            i->color.a += fadeSpeed;
            // The first item to reach full alpha ends the fade-in for the whole group, which works
            // out evenly when they all start from the same alpha.
            full = full || i->color.a >= 1.0F - kAlphaSlack;
        }
        for (const Ref<Label>& label : txt) {
            if (Label* l = label.get()) {
                l->color.a += fadeSpeed;
                full = full || l->color.a >= 1.0F - kAlphaSlack;
            }
        }
        if (full) fadeIn = false;
    }
    if (!fadeOut) return;
    // One item at 0 is enough to end the fade-out. From a shade at 0.7 and labels at 1, the shade
    // runs out first, and the bubble switches off with the labels at about 0.3.
    bool gone = false;
    if (Object* root = objectForFade.get()) {
        for (Sprite* s : root->getAllInChildren<Sprite>(false)) {
            // A running animator could write its own colour over the fade.
            if (auto* animator = s->object().get<Animator>()) animator->setEnabled(false);
            s->color.a -= fadeSpeed;
            gone = gone || s->color.a <= 0.0F;
        }
    }
    for (const Ref<Image>& image : sprites) {
        Image* i = image.get();
        if (i == nullptr || i == shade) continue;
        i->color.a -= fadeSpeed;
        gone = gone || i->color.a <= 0.0F;
    }
    for (const Ref<Label>& label : txt) {
        if (Label* l = label.get()) {
            l->color.a -= fadeSpeed;
            gone = gone || l->color.a <= 0.0F;
        }
    }
    if (shade != nullptr) {
        shade->color.a -= fadeSpeed;
        gone = gone || shade->color.a <= 0.0F;
    }
    if (gone) {
        fadeOut = false;
        fading = false;
        object().setActive(false);
    }
}

// Shows the bubble and lets a tap close it once the given delay has passed.
void OnEnableCloud::CallFadeIn(float Delay) {
    // Drops an EnabledCanEnd pending from an earlier call, which would allow the tap too early.
    cancelInvoke();
    invoke("EnabledCanEnd", Delay);
    fadeOut = false;
    fading = true;
    object().setActive(true);
    back = true;
    fadeIn = true;
}

void OnEnableCloud::EnabledCanEnd() {
    if (Label* prompt = tapToContinueField.get()) prompt->object().setActive(true);
    canEnd = true;
}

// Schedules no EnabledCanEnd, so the bubble is meant to stay until one of the fade-out operations
// closes it.
void OnEnableCloud::showWithoutEnd() {
    fading = true;
    object().setActive(true);
    back = true;
    fadeIn = true;
    // Remembers the showing, so CallFadeInNoEnd and CallFadeInNormal do nothing from then on.
    second = true;
}

void OnEnableCloud::CallFadeInNoEnd() {
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    const bool stepDone = plan != nullptr && plan->stepsDone.size() > kBubbleStep && plan->stepsDone[kBubbleStep];
    // Room 113 lifts the test of step 3 but not that of second, so even there this call shows the
    // bubble just once.
    if ((stepDone && room::levelId() != kBubbleAlwaysLevel) || second) return;
    showWithoutEnd();
}

// Skips both the step test and second, so it can show the bubble again.
void OnEnableCloud::CallFadeInNoEndRepeat() { showWithoutEnd(); }

void OnEnableCloud::CallFadeInNormal() {
    if (!second) showWithoutEnd();
}

// The conditions are tested after the 0.7 s, so a step finished in that time still keeps the
// bubble away.
void OnEnableCloud::CallFadeInNoEndDelay() { invoke("CallFadeInNoEnd", kNoEndDelay); }

void OnEnableCloud::closeWithEnd() {
    fadeOut = true;
    onEnd.fire();
    canEnd = false;
    // With these left set, everyFrame would add in the same frame what the fade-out takes away.
    back = false;
    fadeIn = false;
}

void OnEnableCloud::FadeOutHintEnd() {
    // A call while the bubble is inactive does not use up the single closing.
    if (once || !object().activeInHierarchy()) return;
    closeWithEnd();
    once = true;
}

void OnEnableCloud::FadeOutHintEndRepeat() {
    if (!object().activeInHierarchy()) return;
    closeWithEnd();
    // Also uses up the single closing, so a later FadeOutHintEnd does nothing.
    once = true;
}

// Fades out without firing onEnd, unlike the other ways to close.
void OnEnableCloud::ZoomFadeOut() {
    fadeOut = true;
    canEnd = false;
}

void OnEnableCloud::CloudDestroy() {
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetHintBtnInteractive(false);
    engine().destroy(&object());
}

// Writes to the first gathered label; with none gathered the text is dropped.
void OnEnableCloud::AddText(std::string asd) {
    if (!txt.empty()) {
        if (Label* first = txt.front().get()) first->setText(std::move(asd));
    }
}

}  // namespace lk
