/*
 * Moves the snake game between play, pause, the revive offer and the game-over screen. One
 * component decides what comes next and hands the actual switching to a screen switcher and a
 * dialog switcher, which each remember what they show. The button screens share a base that turns
 * presses and releases into taps by object name, and answer a tap by messages to other objects, a
 * scene reload or the loader. A class-wide flag for shown dialogs is written by the dialog
 * switcher and the revive offer alike, while score and coins come from class-wide values of the
 * relay.
 */
#include "snake/screens/screen_switchers.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "level/camera/field_of_view.hpp"
#include "snake/board/snake_game.hpp"
#include "snake/screens/snake_relay.hpp"

namespace lk {

LK_COMPONENT(KontrolaEkranaZmija);
LK_COMPONENT(KontrolaDijalogaZmija);
LK_COMPONENT(KontrolaProtokaKrozEkraneZmija);
LK_COMPONENT(PauzaEkran);
LK_COMPONENT(ReviveEkran);
LK_COMPONENT(KrajIgrice);
LK_COMPONENT(Upravljanjekontrola);
LK_COMPONENT(Odbrojavanje);
LK_COMPONENT(ZvuciSveZmija);
LK_COMPONENT(GamePlay);
LK_COMPONENT(GlavnaSve);
LK_COMPONENT(Polje);

namespace {

// The screen numbers index `Ekrani` and the dialog number indexes `dijaloziSvi`, so they must
// follow the order of those lists in the scene.
constexpr int kReviveScreen = 0;
constexpr int kGameOverScreen = 1;
constexpr int kPauseDialog = 0;
constexpr int kButtonSound = 1;
constexpr int kReviveSound = 3;
constexpr float kButtonRay = 30.0F;  ///< World units of a button screen's ray.
constexpr const char* kFlow = "KontrolaProtokaKrozEkraneZmija";
constexpr const char* kSounds = "ZvuciSveZmija";
constexpr const char* kRelay = "KomunikacijaZmija";
// Searched for by object name on each use; when no such object is found, the message to it is
// skipped.
constexpr const char* kHostRelay = "Komunikacija";

// An empty reference is passed over, so a scene may leave out any object that is shown or hidden
// through here.
void setShown(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->setActive(shown);
}

void setText(const Ref<WorldText>& text, const std::string& value) {
    if (WorldText* mesh = text.get()) mesh->setText(value);
}

void reloadScene() { engine().loadScene(engine().activeScene().buildIndex()); }

}  // namespace

namespace snake {

// An unlisted class gives no value rather than a default, and the caller then leaves the camera's
// size as it is.
std::optional<float> orthographicSizeFor(int aspectClass) {
    switch (aspectClass) {
        case 1:
        case 2:
            return 3.51F;
        case 3:
            return 3.37F;
        case 4:
            return 4.061766F;
        case 0:
        case 5:
        case 6:
            return 3.24F;
        default:
            return std::nullopt;
    }
}

// The sign is tested before the cast, because a negative int would become a huge unsigned number.
// With three entries, 2 stays 2, while 3 and -1 both give 0. An empty list also gives 0, which is
// no valid entry, so callers must rule that out first.
std::size_t entryOrFirst(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count ? static_cast<std::size_t>(index) : 0;
}

}  // namespace snake

// ---- the screen switcher

void KontrolaEkranaZmija::describe(Schema<KontrolaEkranaZmija>& schema) {
    using Self = KontrolaEkranaZmija;
    schema.field("Ekrani", &Self::Ekrani).field("prethodnoUpaljeniEkran", &Self::prethodnoUpaljeniEkran);
    schema.operation("UpaliEkran", &Self::UpaliEkran)
        .operation("UgasiSve", &Self::UgasiSve)
        .operation("SetOrtographicSizeCam", &Self::SetOrtographicSizeCam);
}

// Going from screen 0 to screen 1 hides entry 0, shows entry 1 and stores 1. A request for the
// screen already shown ends at once and does not restart it.
void KontrolaEkranaZmija::UpaliEkran(int index) {
    if (index == prethodnoUpaljeniEkran) return;
    if (prethodnoUpaljeniEkran != -1) Ekrani.at(static_cast<std::size_t>(prethodnoUpaljeniEkran))->setActive(false);
    Ekrani.at(static_cast<std::size_t>(index))->setActive(true);
    prethodnoUpaljeniEkran = index;
}

void KontrolaEkranaZmija::UgasiSve() {
    if (prethodnoUpaljeniEkran != -1) Ekrani.at(static_cast<std::size_t>(prethodnoUpaljeniEkran))->setActive(false);
    // Without this reset, a later request for the same screen would count as already shown and
    // return early, for example a second revive offer.
    prethodnoUpaljeniEkran = -1;
}

void KontrolaEkranaZmija::SetOrtographicSizeCam(Ref<Camera> camera) {
    const auto size = snake::orthographicSizeFor(static_cast<int>(SetCameraFieldOfView::myAspectRatio.get()));
    if (size) camera->orthographicSize = *size;
}

// ---- the dialog switcher

void KontrolaDijalogaZmija::describe(Schema<KontrolaDijalogaZmija>& schema) {
    using Self = KontrolaDijalogaZmija;
    schema.field("dijaloziSvi", &Self::dijaloziSvi)
        .field("prethodnoUpaljeniDijalog", &Self::prethodnoUpaljeniDijalog)
        .field("prikazujBlur", &Self::prikazujBlur);
    schema.operation("PrikaziDijalog", &Self::PrikaziDijalog)
        .operation("UgasioSeDijalog", &Self::UgasioSeDijalog)
        .operation("UpaliEkran", &Self::UpaliEkran);
}

// The flag belongs to the class and not to one object, so a new switcher clears whatever an
// earlier one left in it.
void KontrolaDijalogaZmija::whenCreated() { DijalogPrikazan = false; }

// Unlike the screen switcher, this one has no early return: asking for the dialog already shown
// switches it off and on again.
void KontrolaDijalogaZmija::PrikaziDijalog(int index) {
    if (prethodnoUpaljeniDijalog != -1) {
        dijaloziSvi.at(static_cast<std::size_t>(prethodnoUpaljeniDijalog))->setActive(false);
    }
    dijaloziSvi.at(static_cast<std::size_t>(index))->setActive(true);
    // Index and flag are written after the switching, because a pause dialog that goes off reports
    // back through `UgasioSeDijalog`, which rewrites both.
    prethodnoUpaljeniDijalog = index;
    DijalogPrikazan = true;
}

void KontrolaDijalogaZmija::UgasioSeDijalog() {
    prethodnoUpaljeniDijalog = -1;
    DijalogPrikazan = false;
    // The position of a child is stored as the dialog's index, so the children must stand in the
    // same order as `dijaloziSvi`. If several are still active, the last one wins; if none is, the
    // values stay at -1 and false.
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        if (!object().child(i).activeInHierarchy()) continue;
        DijalogPrikazan = true;
        prethodnoUpaljeniDijalog = static_cast<int>(i);
    }
}

// ---- the flow

void KontrolaProtokaKrozEkraneZmija::describe(Schema<KontrolaProtokaKrozEkraneZmija>& schema) {
    using Self = KontrolaProtokaKrozEkraneZmija;
    schema.field("teme", &Self::teme)
        .field("kontroleSve", &Self::kontroleSve)
        .field("ekrani", &Self::ekrani)
        .field("dijalozi", &Self::dijalozi)
        .field("kontrolaExpert", &Self::kontrolaExpert)
        .field("Muzika", &Self::Muzika)
        .field("ceoHUD", &Self::ceoHUD)
        .field("brojOsvojenihCoina", &Self::brojOsvojenihCoina)
        .field("brojOsvojenihPoena", &Self::brojOsvojenihPoena)
        .field("highscorePoena", &Self::highscorePoena);
    schema.operation("PokreniIgru", &Self::PokreniIgru)
        .operation("UpaliReviveEkran", &Self::UpaliReviveEkran)
        .operation("UpaliKrajEkran", &Self::UpaliKrajEkran)
        .operation("Ozivi", &Self::Ozivi)
        .operation("UpaliPauzaDijalog", &Self::UpaliPauzaDijalog)
        .operation("UgasiLoader", &Self::UgasiLoader);
}

// Puts the scene into its playing state: music object and screens off, controls and first theme
// on. It runs when the component starts and can also be called by name.
void KontrolaProtokaKrozEkraneZmija::PokreniIgru() {
    setShown(Muzika, false);
    if (KontrolaEkranaZmija* screens = ekrani.get()) screens->UgasiSve();
    setShown(kontroleSve, true);
    if (!teme.empty()) setShown(teme.front(), true);
}

void KontrolaProtokaKrozEkraneZmija::UpaliReviveEkran() {
    setShown(kontroleSve, false);
    ekrani->UpaliEkran(kReviveScreen);
}

// With 50 coins stored and 7 collected, 57 are saved; a score of 30 against a best of 25 is saved
// as the new best, while an equal score writes nothing. Each call adds the coins again, so it
// belongs once at the end of a game.
void KontrolaProtokaKrozEkraneZmija::UpaliKrajEkran() {
    const int coins = KomunikacijaZmija::brojKoina;
    const int score = KomunikacijaZmija::trenutanSkor;
    setText(brojOsvojenihCoina, std::to_string(coins));
    setText(brojOsvojenihPoena, std::to_string(score));
    PlayerPrefs::SetInt("brojKoina", PlayerPrefs::GetInt("brojKoina", 0) + coins);
    int best = PlayerPrefs::GetInt("highscoreZmija", 0);
    if (score > best) {
        best = score;
        PlayerPrefs::SetInt("highscoreZmija", best);
    }
    // The host receives the best score, already updated by this game, and not the score just
    // reached.
    if (Object* host = engine().find(kHostRelay)) engine().sendMessage(*host, "ScoreZaSnakes", Value(best));
    setText(highscorePoena, std::to_string(best));
    setShown(ceoHUD, false);
    ekrani->UpaliEkran(kGameOverScreen);
}

void KontrolaProtokaKrozEkraneZmija::Ozivi() {
    if (KontrolaEkranaZmija* screens = ekrani.get()) screens->UgasiSve();
    setShown(kontroleSve, true);
    // The revive screen hides the display when it opens and does not bring it back when it closes,
    // so the revive has to do it here.
    setShown(ceoHUD, true);
    if (KontrolaMatriceExpert* board = kontrolaExpert.get()) board->VratiZmiju();
    messageTo(kSounds, "PustiZvuk", kReviveSound);
}

void KontrolaProtokaKrozEkraneZmija::UpaliPauzaDijalog() { dijalozi->PrikaziDijalog(kPauseDialog); }

// ---- button screens

Object* SnakeButtonScreen::underPointer() const {
    // Gives the object of the collider that the pointer's ray meets, or null when there is no
    // camera or nothing lies within the ray's length.
    Camera* camera = rayCamera();
    if (camera == nullptr) return nullptr;
    const auto hit = physics::castRay(camera->screenPointToRay(engine().input().pointerPosition()), kButtonRay);
    return hit ? &hit->collider->object() : nullptr;
}

void SnakeButtonScreen::showPressed(Object* button, bool down) const {
    if (button == nullptr || !animates(*button)) return;
    if (auto* animator = button->get<Animator>()) animator->setBool(pressedBool(), down);
}

// A tap needs press and release over objects of the same name; sliding off a button before the
// release cancels it. Names are compared rather than objects, so two colliders with one name count
// as one button.
void SnakeButtonScreen::everyFrame() {
    const Input& input = engine().input();
    if (input.keyUp(Key::Escape)) backReleased();
    if (input.buttonDown(0)) {
        Object* hit = underPointer();
        pressedName_ = hit != nullptr ? hit->name() : std::string();
        // The object is kept besides its name so that its animation can be released even when the
        // pointer has moved elsewhere.
        pressedObject_ = hit;
        showPressed(hit, true);
    }
    if (input.buttonUp(0)) {
        // The pressed look is taken back before the tap is handled, since the tap may hide this
        // screen or reload the scene.
        showPressed(pressedObject_.get(), false);
        Object* hit = underPointer();
        const std::string name = hit != nullptr ? hit->name() : std::string();
        // The stored press is emptied before `tapped` runs, so no later release can match it
        // again.
        const std::string pressed = std::exchange(pressedName_, std::string());
        pressedObject_ = nullptr;
        // Press and release over empty space both leave an empty name; without the first test they
        // would count as a tap.
        if (!name.empty() && name == pressed) tapped(name);
    }
}

// ---- the pause dialog

void PauzaEkran::describe(Schema<PauzaEkran>& schema) {
    using Self = PauzaEkran;
    schema.field("HudCamera", &Self::HudCamera)
        .field("kontrolaExpert", &Self::kontrolaExpert)
        .field("ceoHUD", &Self::ceoHUD)
        .field("loader", &Self::loader)
        .field("loopMuzika", &Self::loopMuzika);
}

void PauzaEkran::whenEnabled() {
    setShown(ceoHUD, false);
    setShown(loopMuzika, false);
}

// Undoes what enabling did, whichever way the dialog closes, and lets the parent work out whether
// another dialog still shows.
void PauzaEkran::whenDisabled() {
    setShown(ceoHUD, true);
    setShown(loopMuzika, true);
    if (Object* parent = object().parent()) engine().sendMessage(*parent, "UgasioSeDijalog");
}

// Only the board is told directly; display, music and the dialog flag follow from the dialog being
// switched off.
void PauzaEkran::resume() {
    if (KontrolaMatriceExpert* board = kontrolaExpert.get()) board->NastaviIzPauze();
    object().setActive(false);
}

void PauzaEkran::backReleased() { resume(); }

void PauzaEkran::tapped(const std::string& button) {
    // Requested for every tapped name, including those that match no branch below.
    messageTo(kSounds, "PustiZvuk", kButtonSound);
    if (button == "ResumeDugme1" || button == "Resume2Dugme") {
        resume();
    } else if (button == "QuitDugme") {
        // The clock returns to normal speed before the loader appears, whatever scale was in force
        // while the dialog was open.
        engine().time().setTimeScale(1.0F);
        setShown(loader, true);
    } else if (button == "RestartDugme") {
        KontrolaProtokaKrozEkraneZmija::upaliPocetni = false;
        reloadScene();
    }
}

// ---- the revive offer

void ReviveEkran::describe(Schema<ReviveEkran>& schema) {
    schema.field("HudCamera", &ReviveEkran::HudCamera).field("ceoHUD", &ReviveEkran::ceoHUD);
}

void ReviveEkran::whenEnabled() {
    setShown(ceoHUD, false);
    // This offer is opened by the screen switcher and not by the dialog switcher, so it raises the
    // dialog flag itself to count as a dialog.
    KontrolaDijalogaZmija::DijalogPrikazan = true;
}

void ReviveEkran::whenDisabled() { KontrolaDijalogaZmija::DijalogPrikazan = false; }

// Limits the pressed look to objects with "Dugme" in their name, such as "YesDugme"; other
// colliders can still be hit but do not animate.
bool ReviveEkran::animates(const Object& button) const { return button.name().find("Dugme") != std::string::npos; }

// Back first removes the advert when the relay's flag says one is up; otherwise it means the same
// as declining the offer.
void ReviveEkran::backReleased() {
    if (KomunikacijaZmija::Chartboost) {
        messageTo(kRelay, "SkloniChartboost");
    } else {
        messageTo(kFlow, "UpaliKrajEkran");
    }
}

void ReviveEkran::tapped(const std::string& button) {
    messageTo(kSounds, "PustiZvuk", kButtonSound);
    if (button == "NoDugme") {
        messageTo(kFlow, "UpaliKrajEkran");
    } else if (button == "YesDugme") {
        // Accepting only asks the host for the video. The screen stays open here, and the revive
        // itself happens in `Ozivi` when that is called.
        if (Object* host = engine().find(kHostRelay)) {
            engine().sendMessage(*host, "PustiVideoReklame", Value(std::string("minigames")));
        }
    }
}

// ---- the game-over screen

void KrajIgrice::describe(Schema<KrajIgrice>& schema) {
    using Self = KrajIgrice;
    schema.field("KlikZvuk", &Self::KlikZvuk)
        .field("reklameParametar", &Self::reklameParametar)
        .field("loader", &Self::loader)
        .field("KojaIgrica", &Self::KojaIgrica);
}

Camera* KrajIgrice::rayCamera() const { return Camera::main(); }

void KrajIgrice::tapped(const std::string& button) {
    // Other names leave before the advert request and the click sound, so only the two real
    // buttons cause either.
    if (button != "RestartDugme" && button != "QuitDugme") return;
    // The request goes out before the reload or the loader, while this screen is still in place.
    if (Object* host = engine().find(kHostRelay)) {
        engine().sendMessage(*host, "InterstitialReklame", Value(reklameParametar));
    }
    if (SoundSource* click = KlikZvuk.get()) click->play();
    if (button == "RestartDugme") {
        reloadScene();
    } else {
        setShown(loader, true);
    }
}

// ---- small pieces

void Upravljanjekontrola::describe(Schema<Upravljanjekontrola>& schema) {
    schema.field("tipoviKontrola", &Upravljanjekontrola::tipoviKontrola);
}

void Upravljanjekontrola::whenStarted() {
    // `entryOrFirst` returns 0 for an empty list, so the list must have an entry before it is
    // indexed.
    if (tipoviKontrola.empty()) return;
    // A stored scheme that this screen does not have falls back to the first.
    const std::size_t chosen = snake::entryOrFirst(PlayerPrefs::GetInt("tipKontrola", 0), tipoviKontrola.size());
    // Only the chosen scheme is switched on and no other is switched off, so the scene should hold
    // them all inactive.
    tipoviKontrola[chosen]->setActive(true);
}

void Odbrojavanje::describe(Schema<Odbrojavanje>& schema) { schema.operation("UgasiSe", &Odbrojavanje::UgasiSe); }

void Odbrojavanje::UgasiSe() { object().setActive(false); }

void ZvuciSveZmija::describe(Schema<ZvuciSveZmija>& schema) {
    schema.field("zvuciSvi", &ZvuciSveZmija::zvuciSvi);
    schema.operation("PustiZvuk", &ZvuciSveZmija::PustiZvuk);
}

void GamePlay::describe(Schema<GamePlay>& schema) { schema.field("Manager", &GamePlay::Manager); }

void GamePlay::whenStarted() { setShown(Manager, true); }

void GlavnaSve::describe(Schema<GlavnaSve>& schema) {
    schema.field("table", &GlavnaSve::table);
    schema.operation("ShowTable", &GlavnaSve::ShowTable);
}

void GlavnaSve::ShowTable() { setShown(table, true); }

void Polje::describe(Schema<Polje>& schema) {
    schema.field("BrojPolja", &Polje::BrojPolja).field("Stanje", &Polje::Stanje);
}

}  // namespace lk
