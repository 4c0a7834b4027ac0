#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class OnTriggerEnterEvent;
template <typename T>
class Schema;

namespace beaker {

/// The most atoms of one element the beaker counts.
inline constexpr int kMostAtoms = 5;

/// What the beaker holds.
struct Contents {
    bool water = false;
    int coal = 0;
    int oxygen = 0;
    int cobalt = 0;

    bool empty() const { return !water && coal == 0 && oxygen == 0 && cobalt == 0; }
    /// Water, one carbon and three oxygen: H2CO3.
    bool solved() const { return water && coal == 1 && oxygen == 3; }
    /// Water with at least five carbon and five oxygen: the beaker boils over.
    bool overfilled() const { return water && coal >= kMostAtoms && oxygen >= kMostAtoms; }
};

/// The formula the bubble shows: cobalt, then water's H2, then carbon, then oxygen, each with its count after it
/// when above one ("Co3", "H2O", "C2O5", "H2CO3").
std::string formulaOf(const Contents& contents);

}  // namespace beaker

/// The chemistry beaker: ingredients from the bar are added to it, and it shows the formula of what it holds. Water,
/// one carbon and three oxygen make the acid; too much, or cobalt with anything, spills it, and the waste bin empties
/// it when it is dragged there.
class KiselinaMix final : public Component {
public:
    bool water = false;
    int coal = 0;                     ///< Carbon atoms, 0 to 5.
    int oxygen = 0;                   ///< Oxygen atoms, 0 to 5.
    int cobaltAdded = 0;              ///< Cobalt atoms, 0 to 5.
    std::string finalText;            ///< The formula shown last.
    glm::vec3 startPos{0.0F};         ///< World position to go back to on release.
    glm::vec3 oldPosition{0.0F};      ///< The finger's world point at the last drag step.
    glm::vec3 pressedPos{0.0F};       ///< The finger's screen point at the press, in pixels.
    bool canDrag = false;             ///< The beaker follows the finger.
    float range = 50.0F;              ///< Pixels the finger moves before a press with an item in hand becomes a drag.
    float delayAfterKiselina = 0.7F;  ///< Seconds from the winning addition to the success sound.
    Ref<Object> pointer;              ///< The hint pointer, hidden when the formula changes during a hint.
    Ref<BoxCollider> cobalt;          ///< The cobalt's collider, gone once solved.
    Ref<Object> otpadSmoke;           ///< Smoke at the waste bin.
    Ref<Object> tempShadow;           ///< A shadow handed over by `CheckSenka`, or none.

    static void describe(Schema<KiselinaMix>& schema);

    void Press();
    void Drag();
    void Release();
    void AddWater();
    void AddCoal();
    void AddOxygen();
    void AddCobalt();
    /// Empties the beaker into the waste bin, told by the bin's relay.
    void ResetOtpad(Ref<OnTriggerEnterEvent> relay);
    void ClearKobalt();
    void CheckSenka(Ref<Object> obj);
    void DelayAchievement();

protected:
    void whenStarted() override;

private:
    beaker::Contents contents() const { return {water, coal, oxygen, cobaltAdded}; }
    /// Empties the beaker; `withLayers` also hides its layers and shows the spill.
    void Reset(bool withLayers);
    void spill() { Reset(true); }
    void clear();
    void putItemDown() const;
    void CheckText();
    void CheckHint() const;
    void CheckFinish();
    void showLayer(std::size_t child, bool fade);
    void setStep(int step, bool done) const;
};

}  // namespace lk
