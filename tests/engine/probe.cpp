/*
 * Gives the engine tests a component whose hooks and operations append text to one shared journal,
 * which the tests then compare line by line. The journal belongs to the process and not to an
 * engine, so its entries outlive a test until somebody clears it. Labels tell the lines of several
 * probes apart.
 */
#include "engine/probe.hpp"

namespace lk::testing {

LK_COMPONENT(Probe);
LK_COMPONENT(Quiet);

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

void Probe::describe(Schema<Probe>& schema) {
    schema.field("label", &Probe::label)
        .field("other", &Probe::other)
        .field("partner", &Probe::partner)
        .field("onPoke", &Probe::onPoke)
        .field("numbers", &Probe::numbers)
        .field("objects", &Probe::objects)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("ticking", &Probe::ticking);
    // Add has two overloads, so each needs a cast to name the one meant. Their effects differ: an
    // int 2 adds 2 to the count, a float 0.5 adds 5, which shows the overload that ran.
    schema.operation("Poke", &Probe::Poke)
        .operation("Add", static_cast<void (Probe::*)(int)>(&Probe::Add))
        .operation("Add", static_cast<void (Probe::*)(float)>(&Probe::Add))
        .operation("Say", &Probe::Say)
        .operation("Hide", &Probe::Hide)
        .operation("Count", &Probe::Count)
        .operation("PokeOther", &Probe::PokeOther)
        .operation("Blink", &Probe::Blink);
}

void Probe::Poke() {
    // Count and journal change before the event fires, so listeners already see the new state.
    ++count;
    journal().push_back("poke " + label);
    onPoke.fire();
}

std::vector<std::string> saidBy(const std::string& label) {
    std::vector<std::string> out;
    const std::string prefix = label + " says [";
    for (const std::string& entry : journal()) {
        // Cuts off the prefix and the closing bracket: "p says [hi]" has 11 characters and its
        // prefix 8, leaving 11 - 8 - 1 = 2, "hi".
        if (entry.rfind(prefix, 0) == 0) out.push_back(entry.substr(prefix.size(), entry.size() - prefix.size() - 1));
    }
    return out;
}

void Probe::Say(std::string text) { journal().push_back(label + " says [" + text + "]"); }

void Probe::PokeOther(Ref<Probe> probe) { probe->Poke(); }

Routine Probe::Blink() {
    journal().push_back("blink on " + label);
    co_await seconds(0.5F);
    journal().push_back("blink off " + label);
}

void Probe::whenBuilt() { journal().push_back("built " + label); }
void Probe::whenCreated() { journal().push_back("created " + label); }
void Probe::whenEnabled() {
    journal().push_back("enabled " + label);
    // Comes after the journal line, so "enabled" is written before anything the deactivation
    // causes.
    if (hideOnEnable) object().setActive(false);
}
void Probe::whenStarted() { journal().push_back("started " + label); }
void Probe::everyFrame() {
    if (ticking) journal().push_back("frame " + label);
}
void Probe::whenDisabled() { journal().push_back("disabled " + label); }
void Probe::whenDestroyed() { journal().push_back("destroyed " + label); }

void Quiet::describe(Schema<Quiet>& schema) { schema.field("value", &Quiet::value); }

}  // namespace lk::testing
