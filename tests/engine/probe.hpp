#pragma once

#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/event.hpp"

namespace lk::testing {

/// What the probes saw, in order.
std::vector<std::string>& journal();
/// What the probe labelled `label` said (its `Say` texts) in the journal, in order.
std::vector<std::string> saidBy(const std::string& label);

/// A component for engine tests: it writes its hooks and operations into the journal.
class Probe final : public Component {
public:
    /// The label that the next probe made takes, so that hooks run while adding it already know it.
    static inline std::string nextLabel;

    Probe() : label(std::exchange(nextLabel, {})) {}

    std::string label;
    Ref<Object> other;
    Ref<Probe> partner;
    Event onPoke;
    std::vector<int> numbers;
    std::vector<Ref<Object>> objects;
    int count = 0;
    float speed = 1.0F;
    bool ticking = false;       ///< Journals every frame.
    bool hideOnEnable = false;  ///< Deactivates its own object from inside the enabled hook.

    static void describe(Schema<Probe>& schema);

    void Poke();
    void Add(int n) { count += n; }
    void Add(float n) { count += static_cast<int>(n * 10); }
    void Say(std::string text);
    void Hide() { object().setActive(false); }
    int Count() const { return count; }
    void PokeOther(Ref<Probe> probe);
    Routine Blink();

protected:
    void whenBuilt() override;
    void whenCreated() override;
    void whenEnabled() override;
    void whenStarted() override;
    void everyFrame() override;
    void whenDisabled() override;
    void whenDestroyed() override;
};

/// A component that overrides no hook.
class Quiet final : public Component {
public:
    int value = 0;
    static void describe(Schema<Quiet>& schema);
};

}  // namespace lk::testing
