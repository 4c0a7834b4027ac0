/*
 * Drives the level grid and the start screen's progress strip from the player's level order,
 * stored points and stored progress. Grid positions are order indexes, not level IDs:
 * currentIndex() converts, and button(), pointsAt() and selectedID work in indexes. Showing the
 * grid collects the tagged buttons once, then SetLevelsScore hides surplus slots, selects the
 * current level and opens the reached ones; PlaySelected hands the selection to LevelController.
 * The strip is placed when shown, and its arrows are recomputed from its position each frame. A
 * missing button or child skips just its own step.
 */
#include "level/screens/level_select.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(LevelChoese);
LK_COMPONENT(LevelChoeseBtn);
LK_COMPONENT(LevelsHelper);
LK_COMPONENT(ScrollProgress);
LK_COMPONENT(ContentGridWeight);

namespace {

constexpr std::size_t kSolvedMark = 2;
constexpr std::size_t kSkippedMark = 3;
constexpr std::size_t kLock = 4;
constexpr std::size_t kLabel = 5;
constexpr std::size_t kButton = 6;
constexpr std::size_t kUnsolvedSelection[] = {7, 8};
constexpr std::size_t kSolvedSelection[] = {9, 10};
constexpr std::size_t kSlotCover = 1;  ///< The slot's child that hides once its level is open.
constexpr Color kSkippedLabel{38.0F / 255, 36.0F / 255, 37.0F / 255, 1.0F};
constexpr Color kOpenLabel{254.0F / 255, 248.0F / 255, 194.0F / 255, 1.0F};
/// The strip's right end: this many canvas units a level, from this start.
constexpr float kStripPerLevel = -328.32F;
constexpr float kStripStart = 886.0F;
constexpr float kLeftArrowFrom = -300.0F;  ///< The left arrow shows while the strip's x + 800 is below this.
constexpr float kStripHalfScreen = 800.0F;

RasporedNivoa* order() { return RasporedNivoa::instance.get().get(); }

// Without an order, the level ID itself serves as the index.
int currentIndex() {
    RasporedNivoa* o = order();
    const int id = LevelController::currentLevelID;
    return o != nullptr ? o->UzmiIndexPoID(id) : id;
}

// Returns -1 for a level without a result, which includes an index outside the stored array.
// Callers read -2 as skipped and 0 or more as solved.
int pointsAt(int k) {
    PlayerPrefsController* p = PlayerPrefsController::instance.get().get();
    if (p == nullptr || k < 0 || static_cast<std::size_t>(k) >= p->pointsArray.size()) return -1;
    return p->pointsArray[static_cast<std::size_t>(k)];
}

void setChildActive(Object& o, std::size_t i, bool active) {
    if (i < o.childCount()) o.child(i).setActive(active);
}

void playSound(SOUND_IDS id) {
    if (SoundsController* s = SoundsController::soundsController.get().get()) s->PlaySound(id);
}

}  // namespace

// The steps are tested from widest to narrowest, so their order matters. 1920 x 1080 is 1.78 and
// gives 6297; 16:10 is 1.6, fails the 1.61 test and gives 5386; 4:3 falls through to 4894.
float levelGridWidth(float aspect) {
    if (aspect >= 1.84F) return 7749.0F;
    if (aspect > 1.71F) return 6297.0F;
    if (aspect > 1.61F) return 6196.0F;
    if (aspect > 1.51F) return 5386.0F;
    if (aspect > 1.41F) return 5286.0F;
    return 4894.0F;
}

// ---- LevelChoese

void LevelChoese::describe(Schema<LevelChoese>& schema) {
    schema.field("startScreen", &LevelChoese::startScreen)
        .field("levelsScreen", &LevelChoese::levelsScreen)
        .field("scores", &LevelChoese::scores)
        .field("lvlController", &LevelChoese::lvlController)
        .field("selectedID", &LevelChoese::selectedID);
    schema.operation("SelectLevel", &LevelChoese::SelectLevel)
        .operation("PlaySelected", &LevelChoese::PlaySelected)
        .operation("SetLevelsScore", &LevelChoese::SetLevelsScore);
}

void LevelChoese::whenStarted() {
    lvlController = LevelController::instance;
    selectedID = currentIndex();
}

void LevelChoese::whenEnabled() {
    // Collected on the first showing and then kept. The k-th entry must be the button of order
    // index k, so the sequence in which the tagged objects are found decides which level each
    // button stands for.
    if (scores.empty()) {
        for (Object* b : Engine::current().findAllWithTag("LevelButton")) scores.emplace_back(b);
    }
    SetLevelsScore();
    start(LevelController::ObrisiResurse());
}

Object* LevelChoese::button(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= scores.size()) return nullptr;
    return scores[static_cast<std::size_t>(k)].get();
}

void LevelChoese::SetLevelsScore() {
    RasporedNivoa* o = order();
    const int levels = o != nullptr ? o->ukupnoNivoa : static_cast<int>(scores.size());
    const int all = o != nullptr ? o->sviNivoi : levels;
    // Slots past the order's length are hidden whole, through the button's parent. With
    // ukupnoNivoa 100 and sviNivoi 120, slots 100 to 119 disappear.
    for (int k = levels; k < all; ++k) {
        if (Object* b = button(k); b != nullptr && b->parent() != nullptr) b->parent()->setActive(false);
    }
    SelectLevel(currentIndex());
    // A stored progress past the order (a restored snapshot of a longer one) stops at its last level.
    const int last = std::min(PlayerPrefs::GetInt("progress"), levels - 1);
    // Progress is itself an open index, so the bound is inclusive: progress 4 opens 0 to 4, and
    // progress 250 with 100 levels opens 0 to 99. Buttons beyond the bound keep the state they
    // have; nothing here locks one again.
    for (int k = 0; k <= last; ++k) {
        Object* b = button(k);
        if (b == nullptr) continue;
        if (Object* slot = b->parent()) setChildActive(*slot, kSlotCover, false);
        // -2 shows the skipped mark and the darker label without its outline, 0 or more shows the
        // solved mark, and -1 shows neither mark.
        const int e = pointsAt(k);
        const bool skipped = e == -2;
        setChildActive(*b, kSkippedMark, skipped);
        setChildActive(*b, kLock, false);
        setChildActive(*b, kLabel, true);
        if (kLabel < b->childCount()) {
            Object& label = b->child(kLabel);
            if (auto* text = label.get<Label>()) text->setColor(skipped ? kSkippedLabel : kOpenLabel);
            if (auto* outline = label.get<Outline>()) outline->setEnabled(!skipped);
        }
        if (kButton < b->childCount()) {
            if (auto* open = b->child(kButton).get<Button>()) open->setInteractable(true);
        }
        setChildActive(*b, kSolvedMark, e >= 0);
    }
}

void LevelChoese::SelectLevel(int id) {
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    // All four selection children are cleared, because the level may have been solved since it was
    // selected: it could have been lit with 7 and 8 while its points now call for 9 and 10.
    if (Object* previous = button(selectedID)) {
        for (std::size_t i : kUnsolvedSelection) setChildActive(*previous, i, false);
        for (std::size_t i : kSolvedSelection) setChildActive(*previous, i, false);
    }
    selectedID = id;
    if (Object* chosen = button(id)) {
        // A skipped level (-2) gets the unsolved selection too. Both index arrays need the same
        // length, or this conditional would yield a pointer that the loop can't iterate.
        for (std::size_t i : pointsAt(id) < 0 ? kUnsolvedSelection : kSolvedSelection) setChildActive(*chosen, i, true);
    }
}

void LevelChoese::PlaySelected() {
    // Set before ToLevel, which is given an order index here and not a level ID. The timer starts
    // last, once the screens have been switched; the switch happens even when no controller is
    // found.
    LevelController::transformGivenID = true;
    LevelController* host = lvlController.get();
    if (host == nullptr) host = LevelController::instance.get().get();
    if (host != nullptr) host->ToLevel(selectedID);
    if (Object* o = levelsScreen.get()) o->setActive(true);
    if (Object* o = startScreen.get()) o->setActive(false);
    if (host != nullptr) host->StartTimer(true);
}

// ---- LevelChoeseBtn, LevelsHelper

void LevelChoeseBtn::describe(Schema<LevelChoeseBtn>& /*schema*/) {}

void LevelsHelper::describe(Schema<LevelsHelper>& schema) { schema.field("lockd", &LevelsHelper::lockd); }

void LevelsHelper::whenInterfaceDown(const PointerEvent& /*event*/) {
    Object& slot = object();
    // Sampled at the press and used by the click that follows. The tests run from slot to button
    // to lock, so each child is known to exist before it is read; a slot with too few children
    // counts as locked.
    lockd = slot.childCount() > 0 && slot.child(0).childCount() > kLock && !slot.child(0).child(kLock).activeSelf();
}

void LevelsHelper::whenInterfaceClicked(const PointerEvent& /*event*/) {
    if (!lockd) playSound(SOUND_IDS::LOCKED_ITEM);
}

// ---- ScrollProgress

void ScrollProgress::describe(Schema<ScrollProgress>& schema) {
    schema.field("left", &ScrollProgress::left)
        .field("right", &ScrollProgress::right)
        .field("fieldsPerScreen", &ScrollProgress::fieldsPerScreen)
        .field("oneFieldWidth", &ScrollProgress::oneFieldWidth)
        .field("currentLvlPlace", &ScrollProgress::currentLvlPlace)
        .field("velocity", &ScrollProgress::velocity)
        .field("startX", &ScrollProgress::startX)
        .field("scrollRect", &ScrollProgress::scrollRect)
        .field("maxRight", &ScrollProgress::maxRight);
    schema.operation("ScrollLeft", &ScrollProgress::ScrollLeft).operation("ScrollRight", &ScrollProgress::ScrollRight);
}

void ScrollProgress::whenStarted() {
    Object* parent = object().parent();
    Object* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (grandparent != nullptr) scrollRect = Ref<ScrollView>(grandparent->get<ScrollView>());
}

void ScrollProgress::whenEnabled() {
    RasporedNivoa* o = order();
    // With 100 levels the end lies at 100 * -328.32 + 886 = -31946.
    maxRight = static_cast<float>(o != nullptr ? o->ukupnoNivoa : 0) * kStripPerLevel + kStripStart;
    const auto a = static_cast<float>(currentIndex());
    if (auto* rect = object().get<RectTransform>()) {
        // Each index moves the strip one field to the left. For index 10 and currentLvlPlace 2, x
        // is 656.64 - 3283.2 = -2626.56.
        rect->setAnchoredPosition({oneFieldWidth * static_cast<float>(currentLvlPlace) - oneFieldWidth * a, 0.0F});
    }
    checkArrows();
}

void ScrollProgress::everyFrame() { checkArrows(); }

void ScrollProgress::checkArrows() {
    const float x = object().transform().localPosition().x;
    // The left arrow needs x below -1100: at -1000 the sum is -200 and it stays hidden, at -1200
    // it is -400 and it shows.
    if (Object* l = left.get()) l->setActive(x + kStripHalfScreen < kLeftArrowFrom);
    if (Object* r = right.get()) r->setActive(x > maxRight);
}

void ScrollProgress::ScrollLeft() {
    if (ScrollView* s = scrollRect.get()) s->setVelocity({velocity, 0.0F});
}

void ScrollProgress::ScrollRight() {
    // A negative velocity moves the strip left, which brings the later levels into view and x
    // closer to maxRight.
    if (ScrollView* s = scrollRect.get()) s->setVelocity({-velocity, 0.0F});
}

// ---- ContentGridWeight

void ContentGridWeight::describe(Schema<ContentGridWeight>& /*schema*/) {}

void ContentGridWeight::whenCreated() {
    const Screen& screen = Engine::current().screen();
    if (screen.height <= 0) return;
    // Both sides are converted before dividing, since integer division would turn 1920 / 1080 into
    // 1. The check above keeps a zero height out of the division.
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (auto* rect = object().get<RectTransform>()) rect->setSize(0, levelGridWidth(aspect));
}

}  // namespace lk
