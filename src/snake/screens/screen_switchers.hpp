#pragma once

#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Camera;
class KontrolaMatriceExpert;
class SoundSource;
class WorldText;
template <typename T>
class Schema;

namespace snake {

/// The orthographic size of the snake screens' camera for a screen class (`AspecRatio` as a number); none leaves it.
std::optional<float> orthographicSizeFor(int aspectClass);
/// An entry of a list to switch on: `index`, or 0 when it is out of range.
std::size_t entryOrFirst(int index, std::size_t count);

}  // namespace snake

/// The snake's own screens, shown one at a time: 0 the revive offer, 1 the game-over screen.
class KontrolaEkranaZmija final : public Component {
public:
    std::vector<Ref<Object>> Ekrani;
    int prethodnoUpaljeniEkran = -1;  ///< The screen shown; -1 none.

    static void describe(Schema<KontrolaEkranaZmija>& schema);

    void UpaliEkran(int index);
    void UgasiSve();
    /// Fits a camera to the screen's class.
    void SetOrtographicSizeCam(Ref<Camera> camera);
};

/// The snake's dialogs: 0 the pause dialog. Its class-wide flag tells the board that a dialog covers it.
class KontrolaDijalogaZmija final : public Component {
public:
    std::vector<Ref<Object>> dijaloziSvi;
    int prethodnoUpaljeniDijalog = -1;  ///< The dialog shown; -1 none.
    /// Whether dialogs blur what lies behind them; set on devices of more than 800 MB, which no platform lookup
    /// tells here, so it stays off.
    bool prikazujBlur = false;
    static inline ClassWide<bool> DijalogPrikazan{false};  ///< A dialog of the snake is shown.

    static void describe(Schema<KontrolaDijalogaZmija>& schema);

    void PrikaziDijalog(int index);
    /// A dialog went: the flag follows whichever of the switcher's children still shows.
    void UgasioSeDijalog();
    void UpaliEkran(int /*index*/) {}

protected:
    void whenCreated() override;
};

/// How the snake's screens follow one another.
class KontrolaProtokaKrozEkraneZmija final : public Component {
public:
    std::vector<Ref<Object>> teme;  ///< The looks of the game; the first is shown.
    Ref<Object> kontroleSve;        ///< The on-screen controls.
    Ref<KontrolaEkranaZmija> ekrani;
    Ref<KontrolaDijalogaZmija> dijalozi;
    Ref<KontrolaMatriceExpert> kontrolaExpert;
    Ref<Object> Muzika;
    Ref<Object> ceoHUD;  ///< The heads-up display.
    Ref<WorldText> brojOsvojenihCoina;
    Ref<WorldText> brojOsvojenihPoena;
    Ref<WorldText> highscorePoena;
    static inline ClassWide<bool> upaliPocetni{true};
    static inline ClassWide<bool> prvoUlazenjeUIgru{true};

    static void describe(Schema<KontrolaProtokaKrozEkraneZmija>& schema);

    void PokreniIgru();
    void UpaliReviveEkran();
    /// The game-over screen: the coins are banked and the best score kept.
    void UpaliKrajEkran();
    /// The revive: the screens go and the board rewinds.
    void Ozivi();
    void UpaliPauzaDijalog();
    void UgasiLoader() {}

protected:
    void whenStarted() override { PokreniIgru(); }
};

/// What the snake's button screens share: a press remembers the name of the object under the finger, and a release
/// over the same name is a button's tap. Pressed buttons show it by an animator bool.
class SnakeButtonScreen : public Component {
protected:
    /// The camera whose ray finds the buttons.
    virtual Camera* rayCamera() const = 0;
    /// The animator bool that a pressed button shows, and whether this object takes it.
    virtual std::string pressedBool() const { return "dugmePritisnuto"; }
    virtual bool animates(const Object& /*button*/) const { return true; }
    virtual void tapped(const std::string& button) = 0;
    virtual void backReleased() = 0;

    void everyFrame() override;

private:
    std::string pressedName_;
    Ref<Object> pressedObject_;

    Object* underPointer() const;
    void showPressed(Object* button, bool down) const;
};

/// The pause dialog of the snake.
class PauzaEkran final : public SnakeButtonScreen {
public:
    Ref<Camera> HudCamera;
    Ref<KontrolaMatriceExpert> kontrolaExpert;
    Ref<Object> ceoHUD;
    Ref<Object> loader;
    Ref<Object> loopMuzika;  ///< Optional.

    static void describe(Schema<PauzaEkran>& schema);

protected:
    void whenEnabled() override;
    void whenDisabled() override;
    Camera* rayCamera() const override { return HudCamera.get(); }
    void tapped(const std::string& button) override;
    void backReleased() override;

private:
    void resume();
};

/// The offer to go on after a death.
class ReviveEkran final : public SnakeButtonScreen {
public:
    Ref<Camera> HudCamera;
    Ref<Object> ceoHUD;

    static void describe(Schema<ReviveEkran>& schema);

protected:
    void whenEnabled() override;
    void whenDisabled() override;
    Camera* rayCamera() const override { return HudCamera.get(); }
    std::string pressedBool() const override { return "Kliknuo"; }
    bool animates(const Object& button) const override;
    void tapped(const std::string& button) override;
    void backReleased() override;
};

/// The game-over screen.
class KrajIgrice final : public SnakeButtonScreen {
public:
    Ref<SoundSource> KlikZvuk;
    std::string reklameParametar;  ///< Sent with the advert request of its buttons.
    Ref<Object> loader;
    int KojaIgrica = 0;
    static inline ClassWide<int> BrojSmrti{1};  ///< Nothing reads it.

    static void describe(Schema<KrajIgrice>& schema);

protected:
    Camera* rayCamera() const override;
    void tapped(const std::string& button) override;
    void backReleased() override {}
};

/// Shows the control scheme that the player chose.
class Upravljanjekontrola final : public Component {
public:
    std::vector<Ref<Object>> tipoviKontrola;  ///< One object a scheme.

    static void describe(Schema<Upravljanjekontrola>& schema);

protected:
    void whenStarted() override;
};

/// The countdown overlay; its animation hides it at its end.
class Odbrojavanje final : public Component {
public:
    static void describe(Schema<Odbrojavanje>& schema);
    void UgasiSe();
};

/// The receiver of the board's sound requests; the television plays none of them.
class ZvuciSveZmija final : public Component {
public:
    std::vector<Ref<SoundSource>> zvuciSvi;

    static void describe(Schema<ZvuciSveZmija>& schema);
    void PustiZvuk(int /*sound*/) {}
};

/// Shows its manager when it starts.
class GamePlay final : public Component {
public:
    Ref<Object> Manager;

    static void describe(Schema<GamePlay>& schema);

protected:
    void whenStarted() override;
};

class GlavnaSve final : public Component {
public:
    Ref<Object> table;

    static void describe(Schema<GlavnaSve>& schema);
    void ShowTable();
};

/// A field of a board, as content numbers it; no behaviour.
class Polje final : public Component {
public:
    int BrojPolja = 0;
    int Stanje = 0;

    static void describe(Schema<Polje>& schema);
};

}  // namespace lk
