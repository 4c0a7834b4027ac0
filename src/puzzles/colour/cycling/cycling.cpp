/*
 * Steps a row of buttons through a shared colour list by taps and, once the whole row matches its
 * targets, runs a timed chain that ends with an opened box. Click advances one piece, tells the
 * hint plan whether that button is now right, redraws it and tests the row. Finish takes the
 * colliders away and hands over to DelayFinish, OpenBoxDelay, EnableCollider and
 * DisableConstantForce through invoke. Counted from Finish, the close-up goes back at 1.3 s, and
 * the box shows at 2.3 s, takes taps at 2.8 s and stops at 3.1 s.
 */
#include "puzzles/colour/cycling/cycling.hpp"

#include <cstddef>
#include <stdexcept>

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/common/kit_links.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(BastaColorMiniGame);

namespace cycling {

namespace {

// Colour indices 6 and 7 are never shown; a list longer than 8 goes on at 8.
constexpr int kFirstSkipped = 6;
constexpr int kAfterSkipped = 8;

}  // namespace

// The skip comes before the wrap test, so a list of at most 8 colours goes from 5 straight to 0:
// with 8 colours, 5 gives 6, then 8, then 0. With 10 colours, 5 gives 8 and 9 gives 0.
int nextColour(int current, int colourCount) {
    int next = current + 1;
    if (next == kFirstSkipped) next = kAfterSkipped;
    if (next >= colourCount) next = 0;
    return next;
}

}  // namespace cycling

namespace {

constexpr int kStartStep = 12;        ///< Marked when the puzzle starts.
constexpr int kLastHint = 2;          ///< Hints 0 to this one are all done with the puzzle.
constexpr int kResetListener = 4;     ///< The close listener that would reset the solved buttons.
constexpr float kCloseDelay = 1.3F;   ///< Seconds from the last right tap to the close-up going back.
constexpr float kBoxDelay = 1.0F;     ///< Seconds from the close-up going back to the box showing.
constexpr float kBoxTappable = 0.5F;  ///< Seconds from the box showing to its collider coming on.
constexpr float kBoxStops = 0.8F;     ///< Seconds that the constant force pushes the box out.

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

void hide(const Ref<Object>& o) {
    if (Object* p = o.get()) p->setActive(false);
}

/// The ancestor `levels` up; throws when there is none, which the engine reports with the component's path.
Object& aboveOf(Object& o, int levels) {
    Object* up = &o;
    for (int i = 0; i < levels; ++i) {
        up = up->parent();
        if (up == nullptr) throw std::logic_error("the colour buttons lie too high in their close-up");
    }
    return *up;
}

void showArt(Object& o, const Picture& art) {
    if (auto* sprite = o.get<Sprite>()) sprite->art = art;
}

}  // namespace

void BastaColorMiniGame::Piece::describe(Record<Piece>& record) {
    record.field("pieceID", &Piece::pieceID).field("finalID", &Piece::finalID).field("step", &Piece::step);
}

void BastaColorMiniGame::describe(Schema<BastaColorMiniGame>& schema) {
    using Self = BastaColorMiniGame;
    schema.field("pieces", &Self::pieces)
        .field("colors", &Self::colors)
        .field("maleKuglice", &Self::maleKuglice)
        .field("pointer", &Self::pointer)
        .field("background", &Self::background)
        .field("openBox", &Self::openBox);
    // The names that Finish, DelayFinish and OpenBoxDelay pass to invoke are registered here, so
    // both spellings have to stay the same.
    schema.operation("Click", &Self::Click)
        .operation("Finish", &Self::Finish)
        .operation("DelayFinish", &Self::DelayFinish)
        .operation("OpenBoxDelay", &Self::OpenBoxDelay)
        .operation("EnableCollider", &Self::EnableCollider)
        .operation("DisableConstantForce", &Self::DisableConstantForce);
}

void BastaColorMiniGame::whenStarted() {
    if (HintWithAssets* p = plan()) p->SetStepDone(kStartStep);
}

// The id is the index in pieces and also the number of the button's child object. An id outside
// the list throws at the first line, before a colour or a plan step has changed.
void BastaColorMiniGame::Click(int id) {
    Piece& piece = pieces.at(static_cast<std::size_t>(id));
    piece.pieceID = cycling::nextColour(piece.pieceID, static_cast<int>(colors.size()));
    kit::playSound(SOUND_IDS::OKRETANJE_DUGMICA);
    if (HintWithAssets* p = plan()) {
        if (piece.pieceID == piece.finalID) {
            p->SetStepDone(piece.step);
        } else {
            // A button can be tapped past its target again, so the step has to be taken back as
            // well as given.
            p->SetStepNotDone(piece.step);
        }
    }
    if (piece.pieceID == piece.finalID) hide(pointer);
    // Drawn before the row is tested, so the last button already shows its target colour when
    // Finish starts.
    show(static_cast<std::size_t>(id));
    if (allRight()) Finish();
}

void BastaColorMiniGame::show(std::size_t id) {
    const Picture& art = colors.at(static_cast<std::size_t>(pieces.at(id).pieceID));
    showArt(object().child(id), art);
    if (id < maleKuglice.size() && maleKuglice[id]) showArt(*maleKuglice[id], art);
}

bool BastaColorMiniGame::allRight() const {
    for (const Piece& piece : pieces) {
        if (piece.pieceID != piece.finalID) return false;
    }
    return true;
}

void BastaColorMiniGame::Finish() {
    if (HintWithAssets* p = plan()) {
        for (int hint = 0; hint <= kLastHint; ++hint) p->SetStepsDone(hint);
    }
    Object& opener = aboveOf(object(), 2);
    if (auto* closeUp = opener.get<MiniGameContrloller>()) closeUp->DeactivateListenerOnClose(kResetListener);
    hide(pointer);
    invoke("DelayFinish", kCloseDelay);
    if (background) background->setEnabled(false);
    // Without their box colliders the buttons take no taps during the wait, so no colour can be
    // stepped off its target while the close-up is going back.
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        if (auto* box = object().child(i).get<BoxCollider>()) engine().destroy(box);
    }
    if (auto* box = opener.get<BoxCollider>()) engine().destroy(box);
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
}

void BastaColorMiniGame::DelayFinish() {
    if (auto* front = aboveOf(object(), 1).get<SetAnimationBool>()) front->setBoolFalse("Front");
    invoke("OpenBoxDelay", kBoxDelay);
}

void BastaColorMiniGame::OpenBoxDelay() {
    kit::playSound(SOUND_IDS::OTVARANJE_RAZVODNE_KUTIJE);
    invoke("DisableConstantForce", kBoxStops);
    invoke("EnableCollider", kBoxTappable);
    openBox->setActive(true);
    // The collider stays off for the first 0.5 s of the slide and comes on 0.3 s before the push
    // ends.
    if (auto* box = openBox->get<BoxCollider>()) box->setEnabled(false);
    if (background) background->setEnabled(true);
}

void BastaColorMiniGame::EnableCollider() {
    if (auto* box = openBox->get<BoxCollider>()) box->setEnabled(true);
}

void BastaColorMiniGame::DisableConstantForce() {
    kit::playSound(SOUND_IDS::PLOCICE_GRESKA_RESTART);
    if (auto* force = openBox->get<ConstantForce>()) force->setEnabled(false);
    // Switching the force off alone would leave the body its speed, and gravity would go on
    // pulling it. A kinematic body is moved by neither, so the box stays where the push left it.
    if (auto* body = openBox->get<RigidBody>()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
}

}  // namespace lk
