/*
 * Runs a puzzle in the manner of the Tower of Hanoi: books are moved one at a time between three
 * shelves, and only onto a book of lower `velicina`. `Drag` lifts the top book of a shelf;
 * `MouseUp` picks the nearest other shelf, asks it to take the book, then updates the old shelf or
 * sends the book back. Each shelf records its books in `positionsTaken`, lowest slot first, and
 * the one marked `glavnaPloca` finishes the level when its order is complete. Hints work through
 * `PlayHintStart` and `PlayHintEnd`, which limit the book that can be taken and the shelf that
 * accepts it.
 */
#include "puzzles/placement/books/book_stacks.hpp"

#include <cmath>

#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_asset_list.hpp"
#include "level/hints/pointer_anim.hpp"

namespace lk {

LK_COMPONENT(Plocice5_3);
LK_COMPONENT(Book5_3);

namespace {

constexpr float kHintDepth = 8.0F;  ///< The depth at which the finger is aimed at a shelf.
constexpr int kLevelAbove = 3;      ///< The room's `Level` is this many parents above a shelf.

Plocice5_3* shelfOf(const Ref<Object>& shelf) { return shelf ? shelf->get<Plocice5_3>() : nullptr; }

// A missing book ranks 0, which matches no slot in `CheckOrder`, where ranks start at 1.
int rankOf(const Object* book) {
    const Book5_3* b = book != nullptr ? book->get<Book5_3>() : nullptr;
    return b != nullptr ? b->velicina : 0;
}

void setOrder(Object& book, int order) {
    if (auto* sprite = book.get<Sprite>()) sprite->sortingOrder = order;
}

}  // namespace

namespace books {

// Takes the distances to the shelves and the book's own shelf. With 0.2, 3 and 5 and own shelf 1
// the result is 0, so the book goes back; with 1, 1 and 4 the tie goes to shelf 2, as shelf 1 is
// ruled out. Other ties go to the lower number.
int targetShelf(float d1, float d2, float d3, int own) {
    if (d1 <= d2 && d1 <= d3 && own != 1) return 1;
    if (d2 <= d1 && d2 <= d3 && own != 2) return 2;
    if (d3 <= d1 && d3 <= d2 && own != 3) return 3;
    return 0;
}

}  // namespace books

// ---- the shelves

void Plocice5_3::describe(Schema<Plocice5_3>& schema) {
    using Self = Plocice5_3;
    schema.field("positionXForLocalBooks", &Self::positionXForLocalBooks)
        .field("glavnaPloca", &Self::glavnaPloca)
        .field("positionsTaken", &Self::positionsTaken)
        .field("onFinish", &Self::onFinish)
        .field("positionsTakenRestart", &Self::positionsTakenRestart);
    schema.operation("PlaceBookToNextPlace", &Self::PlaceBookToNextPlace)
        .operation("CheckOrder", &Self::CheckOrder)
        .operation("GetNextPosition", &Self::GetNextPosition)
        .operation("GetTopPosition", &Self::GetTopPosition)
        .operation("GetLastBook", &Self::GetLastBook)
        .operation("RemoveLastBook", &Self::RemoveLastBook)
        .operation("Restart", &Self::Restart);
}

// Keeps the starting layout, which `Restart` copies back.
void Plocice5_3::whenStarted() { positionsTakenRestart = positionsTaken; }

void Plocice5_3::placeAt(Object& book, std::size_t slot) {
    // The slot is filled before `CheckOrder`, which reads it. `positionsY` needs an entry for each
    // slot; the book keeps its own z.
    positionsTaken[slot] = Ref<Object>(book);
    const float z = book.transform().localPosition().z;
    book.transform().setLocalPosition({positionXForLocalBooks, positionsY.get()[slot], z});
    CheckOrder();
}

Ref<Object> Plocice5_3::PlaceBookToNextPlace(Ref<Object> book) {
    Object* b = book.get();
    if (b == nullptr || positionsTaken.empty()) return nullptr;
    // An empty shelf takes any book, as there is none below to compare with.
    if (!positionsTaken[0]) {
        placeAt(*b, 0);
        return Ref<Object>(object());
    }
    for (std::size_t i = 1; i < positionsTaken.size(); ++i) {
        if (positionsTaken[i]) continue;
        // Only the first free slot is tried, against the book just below it. Over ranks 1 and 3, a
        // book of rank 2 or 3 is refused and one of rank 4 goes in slot 2. The null result tells
        // `MouseUp` to send the book back.
        if (rankOf(positionsTaken[i - 1].get()) >= rankOf(b)) return nullptr;
        placeAt(*b, i);
        return Ref<Object>(object());
    }
    return nullptr;
}

void Plocice5_3::CheckOrder() {
    if (!glavnaPloca) return;
    for (std::size_t i = 0; i < positionsTaken.size(); ++i) {
        // Every slot must be filled, with ranks 1, 2, 3 and so on from slot 0. This runs inside
        // the placing, so `onFinish` fires while the book's old shelf still lists it.
        if (!positionsTaken[i] || rankOf(positionsTaken[i].get()) != static_cast<int>(i) + 1) return;
    }
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    onFinish.fire();
    Object* level = &object();
    for (int i = 0; i < kLevelAbove && level != nullptr; ++i) level = level->parent();
    kit::finishLevel(level);
}

glm::vec3 Plocice5_3::GetNextPosition() const {
    const auto& ys = positionsY.get();
    for (std::size_t i = 0; i < positionsTaken.size(); ++i) {
        if (positionsTaken[i]) continue;
        // Aims one slot above the free one, held to the last height: with 5 heights, free slot 2
        // gives `ys[3]` and free slot 4 gives `ys[4]`. `ys` must not be empty, or the subtraction
        // wraps. A full shelf gives the zero vector.
        const std::size_t above = std::min(i + 1, ys.size() - 1);
        return {positionXForLocalBooks, ys[above], kHintDepth};
    }
    return glm::vec3(0.0F);
}

Ref<Object> Plocice5_3::GetTopPosition() const { return GetLastBook(); }

Ref<Object> Plocice5_3::GetLastBook() const {
    // Testing before the decrement lets the unsigned index reach 0 without wrapping, and an empty
    // list ends at once.
    for (std::size_t i = positionsTaken.size(); i-- > 0;) {
        if (positionsTaken[i]) return positionsTaken[i];
    }
    return nullptr;
}

// Clears the record only; the book object stays where it is.
void Plocice5_3::RemoveLastBook() {
    for (std::size_t i = positionsTaken.size(); i-- > 0;) {
        if (positionsTaken[i]) {
            positionsTaken[i] = nullptr;
            return;
        }
    }
}

void Plocice5_3::Restart() {
    for (std::size_t i = 0; i < positionsTaken.size() && i < positionsTakenRestart.size(); ++i)
        positionsTaken[i] = positionsTakenRestart[i];
}

// ---- the books

void Book5_3::describe(Schema<Book5_3>& schema) {
    using Self = Book5_3;
    schema.field("velicina", &Self::velicina)
        .field("ploca1", &Self::ploca1)
        .field("ploca2", &Self::ploca2)
        .field("ploca3", &Self::ploca3)
        .field("currnetPloca", &Self::currnetPloca)
        .field("allBooksIEvents", &Self::allBooksIEvents)
        .field("pointerMove", &Self::pointerMove)
        .field("OnBookRelease", &Self::OnBookRelease)
        .field("oldPosition", &Self::oldPosition)
        .field("draging", &Self::draging)
        .field("currentPlocaReset", &Self::currentPlocaReset)
        .field("oldPositionReset", &Self::oldPositionReset);
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("MouseUp", &Self::MouseUp)
        .operation("Restart", &Self::Restart)
        .operation("RestartAll", &Self::RestartAll)
        .operation("PlayHintStart", &Self::PlayHintStart)
        .operation("PlayHintEnd", &Self::PlayHintEnd);
}

void Book5_3::whenStarted() {
    oldPosition = object().transform().localPosition();
    if (const Plocice5_3* s = shelfOf(ploca1)) ploca1_X = s->positionXForLocalBooks;
    if (const Plocice5_3* s = shelfOf(ploca2)) ploca2_X = s->positionXForLocalBooks;
    if (const Plocice5_3* s = shelfOf(ploca3)) ploca3_X = s->positionXForLocalBooks;
    // The starting shelf and place are kept apart from `currnetPloca` and `oldPosition`, which
    // change with each successful move.
    currentPlocaReset = currnetPloca;
    oldPositionReset = oldPosition;
}

Object* Book5_3::shelfNumbered(int ploca) const {
    if (ploca == 2) return ploca2.get();
    if (ploca == 1) return ploca1.get();
    // Any number other than 1 or 2 means the third shelf, so `MouseUp` must rule out 0 beforehand.
    return ploca3.get();
}

void Book5_3::Press() { kit::playSound(SOUND_IDS::MAIN_BUTTON_CLICK); }

void Book5_3::Drag() {
    const Plocice5_3* shelf = shelfOf(currnetPloca);
    // Only the top book may move. The shelf goes on listing it until `MouseUp`, so this test holds
    // throughout the drag.
    if (shelf == nullptr || shelf->GetLastBook().get() != &object()) return;
    setOrder(object(), kRaisedOrder);
    draging = true;
    kit::followPointer(object());
}

void Book5_3::MouseUp() {
    // A press without a drag never sets the flag, so letting go then changes nothing.
    if (!draging) return;
    setOrder(object(), kRestingOrder);
    const float x = object().transform().localPosition().x;
    kit::playSound(SOUND_IDS::POZICIONIRANJE_KNJIGE);
    OnBookRelease.fire();
    int own = 0;
    if (currnetPloca.get() == ploca1.get())
        own = 1;
    else if (currnetPloca.get() == ploca2.get())
        own = 2;
    else if (currnetPloca.get() == ploca3.get())
        own = 3;
    const int target = books::targetShelf(std::abs(ploca1_X.get() - x), std::abs(ploca2_X.get() - x),
                                          std::abs(ploca3_X.get() - x), own);
    Ref<Object> placed;
    if (target != 0) {
        Object* shelf = shelfNumbered(target);
        Object* allowed = mogucaPloca.get().get();
        // While a hint names a shelf, only that one is asked. A drop at another leaves `placed`
        // empty, so the book returns and the hint stays in force.
        if (allowed != nullptr && allowed == shelf) {
            if (Plocice5_3* s = shelf->get<Plocice5_3>()) placed = s->PlaceBookToNextPlace(Ref<Object>(object()));
            if (HintWihtAssetLIST* plan = HintWihtAssetLIST::instance.get().get()) plan->SetNextStepDone();
            mogucaPloca = nullptr;
        } else if (allowed == nullptr && shelf != nullptr) {
            if (Plocice5_3* s = shelf->get<Plocice5_3>()) placed = s->PlaceBookToNextPlace(Ref<Object>(object()));
        }
    }
    if (placed) {
        oldPosition = object().transform().localPosition();
        // The old shelf must be cleared before `currnetPloca` changes. Its last book is still this
        // one, because `targetShelf` never picks the book's own shelf.
        if (Plocice5_3* old = shelfOf(currnetPloca)) old->RemoveLastBook();
        currnetPloca = placed;
    } else {
        object().transform().setLocalPosition(oldPosition);
    }
    draging = false;
}

void Book5_3::Restart() {
    oldPosition = oldPositionReset;
    object().transform().setLocalPosition(oldPositionReset);
    currnetPloca = currentPlocaReset;
}

void Book5_3::RestartAll() {
    for (const Ref<ObjectClickEvents>& taps : allBooksIEvents) {
        if (!taps) continue;
        if (auto* book = taps->object().get<Book5_3>()) book->Restart();
    }
    // Books restore their places and shelves their lists; both are needed, since a shelf's
    // `Restart` moves no object.
    for (const Ref<Object>* shelf : {&ploca1, &ploca2, &ploca3}) {
        if (Plocice5_3* s = shelfOf(*shelf)) s->Restart();
    }
}

void Book5_3::PlayHintStart(int ploca) {
    const Plocice5_3* shelf = shelfOf(Ref<Object>(shelfNumbered(ploca)));
    Object* top = shelf != nullptr ? shelf->GetTopPosition().get() : nullptr;
    // With no book on the shelf the hint stops here, before any book's clicks are changed.
    if (top == nullptr) return;
    for (const Ref<ObjectClickEvents>& taps : allBooksIEvents) {
        if (!taps) continue;
        if (&taps->object() == top)
            taps->EnableAll();
        else
            taps->DisableAll();
    }
    if (PointerAnim* finger = pointerMove.get()) finger->SetStartTransform(Ref<Object>(*top));
}

void Book5_3::PlayHintEnd(int ploca) {
    Object* shelf = shelfNumbered(ploca);
    // Limits the next drop to this shelf until `MouseUp` clears it; with no shelf the reference is
    // empty and any shelf may be tried.
    mogucaPloca = Ref<Object>(shelf);
    const Plocice5_3* s = shelf != nullptr ? shelf->get<Plocice5_3>() : nullptr;
    if (s == nullptr) return;
    if (PointerAnim* finger = pointerMove.get()) finger->SetDestinationVector(s->GetNextPosition());
}

}  // namespace lk
