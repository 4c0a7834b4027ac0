#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Level;
template <typename T>
class Schema;

namespace sequences {

/// The word that the letter tiles spell, one letter a tile.
const std::vector<std::string>& fixedWord();

/// The number a dot's name gives: "1" to "8" for unlit dots, and 0 for a lit one (named "dot") or any other name.
int dotNumber(std::string_view name);

/// What resting on a dot does: lights it when it is the next one, leaves a lit dot alone, and otherwise puts every
/// dot out.
enum class Dwell { Light, Nothing, PutOut };
Dwell dwellOn(int activator, int counter, bool lit);

/// The melody's calls, in order, as positions of the sound registry: dove, crow, dove, owl, parrot, crow, owl, dove,
/// parrot.
const std::vector<int>& melody();

/// Registry positions of the four bird calls.
inline constexpr int kDove = 100;
inline constexpr int kCrow = 97;
inline constexpr int kOwl = 106;
inline constexpr int kParrot = 107;

}  // namespace sequences

/// A face-down letter tile. Tapped it turns and shows its letter; the tiles must be turned in the order that spells
/// the fixed word, and a wrong one turns every tile of the try back. Its third child carries the `SpineHelper` of a
/// skeleton with one skin per letter.
class SlovaRotation final : public Component {
public:
    std::vector<std::string> testWord;  ///< The fixed word, set in code.
    Ref<Level> lvl;                     ///< The room's level, finished by the last letter.
    Event onCorrect;
    Event onMistake;
    bool canClick = false;  ///< Turned: taps are ignored until it has turned back.
    bool once = false;      ///< This tile has sounded the success.

    static inline ClassWide<int> currentLetter{0};  ///< Letters right in the current try.
    /// The tiles turned in the current try, by position; none where nothing is turned.
    static inline ClassWide<std::vector<Ref<SlovaRotation>>> correctLetters;

    static void describe(Schema<SlovaRotation>& schema);

    /// A tap on the tile, with its letter.
    void OppositeBool(std::string letter);
    /// Turns every tile of the try back at once and starts the word again.
    void Close();
    /// Lets the tile take taps again.
    void canClickAfter();

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    void reset();
    void switchTaps(bool on);
    Routine turnBack(float wait);
};

/// A pointer that must rest one second on each of eight numbered dots, in the order of their numbers. A wrong dot
/// rested on puts every dot out; with all eight lit the close-up closes and the safe and its key show.
class Rotation final : public Component {
public:
    Picture light;                  ///< A lit dot.
    Picture dot;                    ///< An unlit dot.
    Picture sefSprite;              ///< The open safe.
    Ref<Object> parent;             ///< Plays "Close" on its animator when the dots are all lit.
    Ref<Object> sef;                ///< The safe, shown open with its box collider off.
    Ref<Object> key;                ///< Shown with the open safe.
    std::vector<Ref<Object>> dots;  ///< The dots in the order of their numbers.
    float time = 0.0F;              ///< Game seconds at which the current rest began.
    int activator = 0;              ///< Number of the unlit dot under the pointer; 0 for none.

    /// The number of the next dot. Reset to 1 whenever a room starts.
    static inline ClassWide<int> counter{1};

    static void describe(Schema<Rotation>& schema);

    /// Starts the current rest again.
    void TimePass();

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;

private:
    float now() const;
    Routine opened();
};

/// Plays the door bell and then the melody of bird calls, and only then lets the player tap the birds.
class MemoryZvuk final : public Component {
public:
    float delay = 0.0F;                   ///< Seconds between calls.
    std::vector<Ref<BoxCollider>> birds;  ///< The tappable birds.
    Ref<Object> Particle;                 ///< Shown while the melody plays.

    static void describe(Schema<MemoryZvuk>& schema);

    void Play();
    /// Stops the melody and every call; the birds and this object stay as they are.
    void StopAll();
    void PlayGolub();
    void PlayVrana();
    void PlaySova();
    void PlayPapagaj();

private:
    void setBirds(bool on);
    void setOwn(bool on);
    /// Plays one call and stops the other three.
    void call(int position);
    void stopCalls();
    Routine melodyRoutine();
};

}  // namespace lk
