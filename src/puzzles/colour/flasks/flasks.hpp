#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class OnTriggerEnterEvent;
template <typename T>
class Schema;

namespace flasks {

/// Drag threshold of the flasks, in world units: a finger that stays this close to home on both axes is a tap.
inline constexpr float kDragThreshold = 0.3F;

/// Whether a finger at `point` has left `home` far enough to start a drag.
bool leftHome(const glm::vec3& point, const glm::vec3& home, float threshold);

/// The names of the mixing flask's look for two colour words, in the order they are tried: the second flask's word
/// first, then the reverse.
struct MixNames {
    std::string first;
    std::string second;
};
MixNames mixNames(std::string_view name1, std::string_view name2);

}  // namespace flasks

/// The parent of the colour flasks: the first flask tapped shows its colour in the mixing flask, the second a
/// different one fills it with their mix.
class ColorsMixer final : public Component {
public:
    Ref<Object> vial;  ///< The mixing flask.
    int counter = 0;   ///< 0 nothing picked, 1 the first flask picked, 2 a mix shown.
    /// The first flask picked; cleared when a mixer starts.
    static inline ClassWide<Ref<Object>> selectedColor;

    static void describe(Schema<ColorsMixer>& schema);

    void SelectColor(Ref<Object> flask, std::string colour);

protected:
    void whenStarted() override;
};

/// A flask of one colour: a tap picks it for the mixer of its parent; a drag only carries it about.
class ColorFlask final : public Component {
public:
    std::string colorID;       ///< The flask's colour word, joined with another's to name a mix.
    glm::vec3 startPos{0.0F};  ///< Home, in its parent's space.
    bool draging = false;
    float pomeraj = flasks::kDragThreshold;  ///< World units the finger must move before a drag starts.

    static void describe(Schema<ColorFlask>& schema);

    void Drag();
    /// A release without a drag is a tap; either way the flask goes home.
    void Relese();
    void ResetPosition();
    void SelectColor();

protected:
    void whenStarted() override;
};

/// The mixing flask: shows the mix of the two flasks tapped, and delivers it to the current target, by a tap on the
/// flask and then on the target, or by dragging it onto the target (through its relay). Targets are served in order;
/// the last one finishes the room through the parent's level.
class EmptyFlask final : public Component {
public:
    Ref<Object> colorsMixer;  ///< The object with the `ColorsMixer`.
    /// The targets in the order they are served; each is named after the mix it needs and shows its child 0 when
    /// served. All but the first start hidden.
    std::vector<Ref<Object>> targets;
    int counter = 0;                  ///< Index of the current target.
    Ref<Object> currentColor;         ///< The mix look shown, or none.
    bool interactionEnabled = false;  ///< From the first mix on, the flask can be dragged and tapped.
    bool listenForClick = false;      ///< The next press chooses a target.
    glm::vec3 startPos{0.0F};         ///< Home, in its parent's space.
    bool draging = false;
    float pomeraj = flasks::kDragThreshold;

    static void describe(Schema<EmptyFlask>& schema);

    void Drag();
    void Relese();
    void ResetPosition();
    /// Empties the flask and lets the mixer start again. Content binds it to something the player reaches, since
    /// nothing else clears a wrong mix.
    void ResetFlask();
    /// Serves the current target when the flask holds the mix it needs.
    void Correct();
    /// Shows the look named by the two colour words, unless a mix is already shown.
    void ChangeSprite(std::string name1, std::string name2);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    OnTriggerEnterEvent* relay() const;
    Object* currentTarget() const;
    bool allServed() const { return counter >= static_cast<int>(targets.size()); }
};

}  // namespace lk
