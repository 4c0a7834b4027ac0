#include "host/host_answers.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"

namespace lk {

void deliverHostAnswer(const std::string& object, const std::string& operation, const std::string& text) {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) return;
    // The bridge keeps its object across scene loads, and each load of the main scene brings a new one with the
    // same name; the newest is the one whose references and listeners belong to the screens on show.
    Object* target = nullptr;
    engine->forEachRoot([&](Object& root) {
        if (root.activeInHierarchy() && root.name() == object) target = &root;
    });
    if (target == nullptr) target = engine->find(object);
    if (target == nullptr) {
        logDebug("host", "no object \"{}\" takes the answer {}", object, operation);
        return;
    }
    engine->sendMessage(*target, operation, Value(text));
}

}  // namespace lk
