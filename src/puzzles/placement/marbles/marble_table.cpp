/*
 * Runs a marble-moving puzzle in which the empty holes' markers do the work. A press selects a
 * marble; a tap on a marker or a swipe over a trigger then calls EmptyPos on the destination
 * marker, which either uses the item in hand or starts a travel that everyFrame carries out.
 * Arrival starts CheckFinish on the table, and so does the second marble put in from the
 * inventory. The selection and the swipe flag are class-wide, so marbles, markers and triggers
 * share them. The marbles' press listeners are off from the start until ClearTable turns them on.
 */
#include "puzzles/placement/marbles/marble_table.hpp"

#include <algorithm>
#include <charconv>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk {

LK_COMPONENT(Kuglice);
LK_COMPONENT(KuglicaPiece);
LK_COMPONENT(KugliceTrigger);

namespace {

constexpr const char* kTopic = "marbles";
// EmptyPos compares the name of the item in hand with these three strings, so an inventory object
// renamed in the data would no longer be recognised.
constexpr const char* kFirstMarble = "13.1.AB-Kuglica";
constexpr const char* kSecondMarble = "13.1.AB-Kuglica2";
constexpr const char* kCleaner = "13.1.AB-antiros";
constexpr const char* kPulse = "pulse";
constexpr const char* kFront = "Front";
constexpr int kFirstStep = 9;
constexpr int kSecondStep = 10;
constexpr int kBothInStep = 8;
// Zero-based indexes into the asset bar's list: the bar needs at least three entries for the first
// removal and five for the second.
constexpr int kFirstSlot = 2;
constexpr int kSecondSlot = 4;
constexpr int kInsertListener = 9;
constexpr int kSolvedListener = 10;
constexpr int kSolvedHint = 5;
// The two waits follow each other, so the opened box appears 1.4 + 1.0 = 2.4 seconds after the
// win.
constexpr float kCloseAfter = 1.4F;
constexpr float kOpenAfter = 1.0F;

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}
Object* held() { return AssetBar::selected.get().get(); }

void setPulse(Object* marble, bool on) {
    if (marble == nullptr) return;
    if (auto* animator = marble->get<Animator>()) animator->setBool(kPulse, on);
}

void setBox(Object* o, bool on) {
    if (o == nullptr) return;
    if (auto* box = o->get<BoxCollider>()) box->setEnabled(on);
}

// Callers show their object first and call this afterwards. With no ZoomAnimation among the
// parents it does nothing.
void refreshFade(const Object& o) {
    if (auto* fade = o.getInParent<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
}

void removeFromBar(int slot) {
    AssetBar* bar = AssetBar::instance.get().get();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (bar == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= bar->assets.size()) return;
    if (const Ref<Object>& asset = bar->assets[static_cast<std::size_t>(slot)]) bar->RemoveFromAssets(asset);
}

MiniGameContrloller* boxCloseUp(const Kuglice& table) {
    const BoxCollider* box = table.kutijaZatvorena.get();
    return box != nullptr ? box->object().get<MiniGameContrloller>() : nullptr;
}

// With five entries, hole 3 gives index 2, while holes 0 and 6 give null, so callers must test the
// result. The pointer leads into the vector and must not be kept across a change of its size.
Ref<Object>* entry(std::vector<Ref<Object>>& list, int hole) {
    if (hole < 1 || static_cast<std::size_t>(hole) > list.size()) return nullptr;
    return &list[static_cast<std::size_t>(hole - 1)];
}

}  // namespace

namespace marbles {

int numberOfName(const std::string& name) {
    int n = 0;
    const auto r = std::from_chars(name.data(), name.data() + name.size(), n);
    // The number must use up the whole name: "12" gives 12, but "12a" stops at the letter and
    // gives 0, as does a number too large for an int.
    return r.ec == std::errc() && r.ptr == name.data() + name.size() ? n : 0;
}

}  // namespace marbles

// ---- the table

void Kuglice::describe(Schema<Kuglice>& schema) {
    using Self = Kuglice;
    schema.field("places", &Self::places)
        .field("positions", &Self::positions)
        .field("kugliceHint", &Self::kugliceHint)
        .field("kuglicaTwo", &Self::kuglicaTwo)
        .field("kuglicaFive", &Self::kuglicaFive)
        .field("cisto", &Self::cisto)
        .field("triggers", &Self::triggers)
        .field("brojke", &Self::brojke)
        .field("kutijaZatvorena", &Self::kutijaZatvorena)
        .field("kutijaOtvorena", &Self::kutijaOtvorena)
        .field("pa", &Self::pa)
        .field("background", &Self::background)
        .field("kugliceIn", &Self::kugliceIn)
        .field("cleared", &Self::cleared)
        .field("once", &Self::once);
    schema.operation("CheckClearTable", &Self::CheckClearTable)
        .operation("CheckFirstFree", &Self::CheckFirstFree)
        .operation("ResetAll", &Self::ResetAll)
        .operation("CheckFinishOnKuglicaInsert", &Self::CheckFinishOnKuglicaInsert)
        .operation("SetKuglice", &Self::SetKuglice)
        .operation("ClearTable", &Self::ClearTable)
        .operation("Finish", &Self::Finish)
        .operation("CheckFinish", &Self::CheckFinish);
}

void Kuglice::whenStarted() { SetKuglice(false); }

// For the marbles in `places` this switches just the listener at index 0 of the press and release
// events; the two inventory marbles are switched as a whole. Those two have their own loop because
// they are not in `places` until insert puts them there.
void Kuglice::SetKuglice(bool b) {
    for (const Ref<Object>& marble : places) {
        auto* taps = marble ? marble->get<ObjectClickEvents>() : nullptr;
        if (taps == nullptr) continue;
        taps->onPressedEvent.setEnabled(0, b);
        taps->onRelesedEvent.setEnabled(0, b);
    }
    for (const Ref<Object>* extra : {&kuglicaTwo, &kuglicaFive}) {
        auto* taps = *extra ? (*extra)->get<ObjectClickEvents>() : nullptr;
        if (taps == nullptr) continue;
        if (b)
            taps->EnableAll();
        else
            taps->DisableAll();
    }
}

void Kuglice::CheckClearTable() {
    logInfo(kTopic, "CheckClearTable");
    Object* item = held();
    // The item in hand is tested here as well as in EmptyPos, so a direct call with another item
    // or an empty hand changes nothing.
    if (item == nullptr || item->name() != kCleaner) return;
    ClearTable();
    if (auto* barItem = item->get<AssetBarItem>()) {
        if (Object* inHand = barItem->item.get()) {
            if (auto* hand = inHand->get<AssetItemMouseController>()) hand->onDestinationRelesed.fire();
        }
    }
}

void Kuglice::ClearTable() {
    if (object().childCount() > 0) {
        if (auto* sprite = object().child(0).get<Sprite>()) sprite->art = cisto;
    }
    SetKuglice(true);
    if (Object* t = triggers.get()) t->setActive(true);
    cleared = true;
    // The numbers need both a clean table and two inserted marbles. This covers the case where the
    // marbles came first; countInsertion covers the case where the cleaning came first.
    if (kugliceIn > 1) {
        if (Object* n = brojke.get()) n->setActive(true);
        refreshFade(object());
    }
}

void Kuglice::CheckFinishOnKuglicaInsert() {
    if (kugliceIn > 1) start(CheckFinish());
}

// Wins when at most one hole is empty and each marble's name, read as a number, equals the hole it
// lies in. It ends quietly at the first mismatch, so it can be started after each move.
Routine Kuglice::CheckFinish() {
    // The flag is a member and may still be true from the last check; without this reset the one
    // permitted empty hole would count as the second.
    once = false;
    for (const Ref<Object>& marble : places) {
        if (!marble) {
            if (once) {
                logInfo(kTopic, "Kuglica missing");
                co_return;
            }
            once = true;
            continue;
        }
        const auto* piece = marble->get<KuglicaPiece>();
        // A marble named "3" passes with positionID 3 and fails with 4. The position comes from
        // the marble, not from the loop, so positionID and `places` must be kept in step.
        if (piece == nullptr || marbles::numberOfName(marble->name()) != piece->positionID) {
            logInfo(kTopic, "Greska");
            co_return;
        }
    }
    if (Object* chosen = KuglicaPiece::selected.get().get()) {
        if (auto* piece = chosen->get<KuglicaPiece>()) piece->Deselect();
    }
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    logInfo(kTopic, "Finish");
    if (BoxCollider* b = background.get()) b->setEnabled(false);
    SetKuglice(false);
    for (BoxCollider* box : object().getAllInChildren<BoxCollider>(true)) Engine::current().destroy(box);
    // The close-up is found through the closed box's collider, so this has to come before that
    // collider is destroyed below.
    if (MiniGameContrloller* closeUp = boxCloseUp(*this)) closeUp->DeactivateListenerOnClose(kSolvedListener);
    if (HintWithAssets* p = plan()) p->SetStepsDone(kSolvedHint);
    if (BoxCollider* box = kutijaZatvorena.get()) Engine::current().destroy(box);
    co_await seconds(kCloseAfter);
    if (auto* bools = object().getInParent<SetAnimationBool>()) bools->setBoolFalse(kFront);
    // The method is named by text here, which the compiler does not check against Finish.
    invoke("Finish", kOpenAfter);
}

void Kuglice::Finish() {
    if (BoxCollider* b = background.get()) b->setEnabled(true);
    if (Object* open = kutijaOtvorena.get()) open->setActive(true);
    kit::playSound(SOUND_IDS::OTVARANJE_METALNE_KUTIJE);
}

void Kuglice::CheckFirstFree() {
    for (const Ref<Object>& marker : positions) {
        if (!marker || !marker->activeSelf()) continue;
        if (PointerAnim* finger = pa.get()) finger->SetDestinationTransform(marker);
        // EmptyPos switches a marker's collider off when a marble sets out for it, and ResetAll
        // only shows the markers again, so the collider is switched on here for the hole the
        // finger points to.
        setBox(marker.get(), true);
        return;
    }
}

void Kuglice::cancelTravels() {
    for (const Ref<Object>& marker : positions) {
        if (auto* piece = marker ? marker->get<KuglicaPiece>() : nullptr) {
            piece->move = false;
            piece->traveller = nullptr;
        }
    }
}

void Kuglice::ResetAll() {
    logInfo(kTopic, "Reset All");
    // A travel under way ends here, so that no marble keeps flying to a hole the reset has given away.
    cancelTravels();
    // All markers are shown first, because RestartPosition then hides the one under each marble it
    // places. In the other order the filled holes would show markers too.
    for (const Ref<Object>& marker : positions) {
        if (marker) marker->setActive(true);
    }
    if (Object* chosen = KuglicaPiece::selected.get().get()) {
        if (auto* piece = chosen->get<KuglicaPiece>()) piece->Deselect();
    }
    for (const Ref<Object>& marble : places) {
        if (auto* piece = marble ? marble->get<KuglicaPiece>() : nullptr) piece->RestartPosition();
    }
    // RestartPosition moves the marbles but does not touch this list, so it is emptied and
    // rebuilt. A marble with resetID 3 goes to index 2; holes that no marble claims stay empty.
    for (Ref<Object>& place : places) place = nullptr;
    for (const Ref<Object>& marble : kugliceHint) {
        const auto* piece = marble ? marble->get<KuglicaPiece>() : nullptr;
        if (piece == nullptr) continue;
        if (Ref<Object>* slot = entry(places, piece->resetID)) *slot = marble;
    }
}

// ---- a marble or a marker

void KuglicaPiece::describe(Schema<KuglicaPiece>& schema) {
    using Self = KuglicaPiece;
    schema.field("kuglice", &Self::kuglice)
        .field("positionID", &Self::positionID)
        .field("availablePositionsID", &Self::availablePositionsID)
        .field("resetID", &Self::resetID)
        .field("speed", &Self::speed)
        .field("pointer", &Self::pointer)
        .field("brojke", &Self::brojke)
        .field("move", &Self::move)
        .field("target", &Self::target)
        .field("emptyClose", &Self::emptyClose)
        .field("traveller", &Self::traveller);
    schema.operation("Click", &Self::Click)
        .operation("Release", &Self::Release)
        .operation("EmptyPos", &Self::EmptyPos)
        .operation("KuglicaJedan", &Self::KuglicaJedan)
        .operation("KuglicaDva", &Self::KuglicaDva)
        .operation("KuglicaJedanInvoke", &Self::KuglicaJedanInvoke)
        .operation("KuglicaDvaInvoke", &Self::KuglicaDvaInvoke)
        .operation("Deselect", &Self::Deselect)
        .operation("Scale", &Self::Scale)
        .operation("RestartPosition", &Self::RestartPosition);
}

// The flag sits on the destination marker, not on the flying marble, so all pieces are searched.
bool KuglicaPiece::travelling() {
    for (KuglicaPiece* piece : Engine::current().findAll<KuglicaPiece>()) {
        if (piece->move) return true;
    }
    return false;
}

void KuglicaPiece::Click() {
    // Arms the swipe triggers for this press, even when the marble is already selected; Release
    // disarms them.
    KugliceTrigger::moved = false;
    Object* current = selected.get().get();
    if (current == &object()) {
        kit::playSound(SOUND_IDS::PIECE_HOLD);
        return;
    }
    setPulse(current, false);
    selected = Ref<Object>(object());
    setPulse(&object(), true);
    kit::playSound(SOUND_IDS::PIECE_HOLD);
}

void KuglicaPiece::Release() { KugliceTrigger::moved = true; }

// Works on the shared selection, not on this object, so it gives the same result whichever piece
// it is called on.
void KuglicaPiece::Deselect() {
    setPulse(selected.get().get(), false);
    selected = nullptr;
}

// Changes the pulse but not the selection; words other than "down" and "up" do nothing.
void KuglicaPiece::Scale(std::string how) {
    if (how == "down")
        setPulse(&object(), true);
    else if (how == "up")
        setPulse(&object(), false);
}

// Takes the position of the marker for hole `resetID`, hides that marker and records the hole. If
// the table or the marker is missing, the marble stays as it was, positionID included.
void KuglicaPiece::RestartPosition() {
    Kuglice* table = kuglice.get();
    if (table == nullptr) return;
    Ref<Object>* marker = entry(table->positions, resetID);
    if (marker == nullptr || !*marker) return;
    object().transform().setPosition((*marker)->transform().position());
    (*marker)->setActive(false);
    positionID = resetID;
}

// Runs on the marker of the hole being filled: the marble takes over the marker's hole number and
// position, and the marker is hidden. The `places` entry and the marble's positionID are both set
// before countInsertion, which may start the win check that reads them.
void KuglicaPiece::insert(Object* marble, int step, int slot) {
    Kuglice* table = kuglice.get();
    if (table == nullptr || marble == nullptr) return;
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
    if (Ref<Object>* place = entry(table->places, positionID)) *place = Ref<Object>(*marble);
    object().setActive(false);
    marble->transform().setPosition(object().transform().position());
    if (auto* piece = marble->get<KuglicaPiece>()) piece->positionID = positionID;
    marble->setActive(true);
    refreshFade(table->object());
    removeFromBar(slot);
    if (Object* p = pointer.get()) p->setActive(false);
    countInsertion();
}

void KuglicaPiece::countInsertion() {
    Kuglice* table = kuglice.get();
    kit::playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    if (table == nullptr) return;
    ++table->kugliceIn;
    logInfo(kTopic, "Kuglice = {}", table->kugliceIn);
    // The first marble raises the count from 0 to 1 and stops here; the second makes it 2 and runs
    // the steps below.
    if (table->kugliceIn < 2) return;
    if (table->cleared) {
        if (Object* n = brojke.get()) n->setActive(true);
    }
    refreshFade(table->object());
    if (MiniGameContrloller* closeUp = boxCloseUp(*table)) closeUp->DeactivateListenerOnClose(kInsertListener);
    if (HintWithAssets* p = plan()) p->SetStepDone(kBothInStep);
    table->CheckFinishOnKuglicaInsert();
}

void KuglicaPiece::KuglicaJedanInvoke() {
    if (Kuglice* table = kuglice.get()) insert(table->kuglicaTwo.get(), kFirstStep, kFirstSlot);
}

void KuglicaPiece::KuglicaDvaInvoke() {
    if (Kuglice* table = kuglice.get()) insert(table->kuglicaFive.get(), kSecondStep, kSecondSlot);
}

// The insertion runs on the piece found through the relay's otherObj, not on this one, because the
// hole number and position must be those of the marker that was touched.
void KuglicaPiece::KuglicaJedan(Ref<OnTriggerEnterEvent> relay) {
    const OnTriggerEnterEvent* r = relay.get();
    Object* marker = r != nullptr ? r->otherObj.get() : nullptr;
    if (auto* piece = marker != nullptr ? marker->get<KuglicaPiece>() : nullptr) piece->KuglicaJedanInvoke();
}

void KuglicaPiece::KuglicaDva(Ref<OnTriggerEnterEvent> relay) {
    const OnTriggerEnterEvent* r = relay.get();
    Object* marker = r != nullptr ? r->otherObj.get() : nullptr;
    if (auto* piece = marker != nullptr ? marker->get<KuglicaPiece>() : nullptr) piece->KuglicaDvaInvoke();
}

void KuglicaPiece::EmptyPos() {
    // An item in hand takes precedence, and this branch returns even for an item it does not know,
    // so no marble moves while something is held.
    if (Object* item = held()) {
        if (item->name() == kFirstMarble)
            KuglicaJedanInvoke();
        else if (item->name() == kSecondMarble)
            KuglicaDvaInvoke();
        else if (item->name() == kCleaner) {
            if (Kuglice* table = kuglice.get()) table->CheckClearTable();
        }
        return;
    }
    Object* s = selected.get().get();
    auto* marble = s != nullptr ? s->get<KuglicaPiece>() : nullptr;
    Kuglice* table = kuglice.get();
    emptyClose = false;
    // A hidden marker belongs to an occupied hole and must not accept a marble.
    if (marble == nullptr || table == nullptr || !object().activeSelf()) return;
    // One travel at a time: a marble on its way must arrive before another move starts.
    if (travelling()) return;
    bool listed = false;
    // The loop runs on after a match so that each pair is logged. With available holes 2 and 6, a
    // marble in hole 6 may come here and one in hole 4 may not.
    for (int hole : availablePositionsID) {
        logInfo(kTopic, "{} + {}", marble->positionID, hole);
        if (hole == marble->positionID) listed = true;
    }
    if (!listed) {
        logInfo(kTopic, "ReturnEmpty");
        return;
    }
    emptyClose = true;
    logInfo(kTopic, "Move");
    setBox(&object(), false);
    // The old hole is looked up through the marble's positionID, so this and the two `places`
    // updates must come before that number is overwritten. Moving from hole 4 to hole 5 shows
    // marker 4, sets index 4, clears index 3 and then stores 5.
    if (Ref<Object>* old = entry(table->positions, marble->positionID); old != nullptr && *old) {
        (*old)->setActive(true);
        setBox(old->get(), true);
    }
    if (Ref<Object>* place = entry(table->places, positionID)) *place = Ref<Object>(*s);
    if (Ref<Object>* place = entry(table->places, marble->positionID)) *place = nullptr;
    marble->positionID = positionID;
    target = object().transform().position();
    traveller = Ref<Object>(*s);
    // The books already show the marble in its new hole while it is still in the air; from here on
    // travelling() is true and holds back other moves.
    move = true;
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
    if (hintPlays()) {
        plan()->SetNextStepDone();
        if (Object* p = pointer.get()) p->setActive(false);
    }
}

void KuglicaPiece::everyFrame() {
    if (!move) return;
    // The marble that started the travel moves, whatever is selected meanwhile.
    Object* marble = traveller.get();
    if (marble == nullptr) {
        move = false;
        return;
    }
    const glm::vec3 at = marble->transform().position();
    const float step = speed * Engine::current().time().deltaTime();
    const glm::vec3 to = target - at;
    const float left = glm::length(to);
    // At speed 16 and a frame of 0.02 seconds the step is 0.32: with 1.0 left the marble advances
    // by 0.32, with 0.2 left it lands exactly on the target. Taking the target when `left` is 0
    // also avoids a division by zero.
    marble->transform().setPosition(left <= step ? target : at + to / left * step);
    if (left > step) return;
    move = false;
    traveller = nullptr;
    object().setActive(false);
    // While a hint plays, the marble is deselected on arrival; otherwise it stays selected and can
    // be sent on without another press.
    if (hintPlays()) {
        setPulse(marble, false);
        if (selected.get().get() == marble) selected = nullptr;
    }
    logInfo(kTopic, "Done");
    // The check is started on the table, not on this marker, which has just been hidden.
    if (Kuglice* table = kuglice.get()) table->start(table->CheckFinish());
}

// ---- a swipe trigger

void KugliceTrigger::describe(Schema<KugliceTrigger>& schema) {
    schema.field("ID", &KugliceTrigger::ID).field("pos", &KugliceTrigger::pos);
}

void KugliceTrigger::whenStarted() { moved = false; }

void KugliceTrigger::whenPointerOver() {
    if (moved) return;
    const Object* s = KuglicaPiece::selected.get().get();
    const auto* marble = s != nullptr ? s->get<KuglicaPiece>() : nullptr;
    // Leaving without setting `moved` lets the finger go on to the trigger that does belong to the
    // selected marble's hole.
    if (marble != nullptr && marble->positionID != ID) return;
    if (Object* item = held()) {
        // EmptyPos looks at a held item before it considers a marble, so the item is dealt with
        // first.
        if (auto* barItem = item->get<AssetBarItem>()) barItem->Deactivate();
    }
    if (KuglicaPiece* marker = pos.get()) marker->EmptyPos();
    // Set even if EmptyPos refused the move. The flag is shared, so the other triggers are quiet
    // too until the next press.
    moved = true;
}

}  // namespace lk
