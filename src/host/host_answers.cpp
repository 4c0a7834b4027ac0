#include "host/host_answers.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

void deliverHostAnswer(const std::string& object, const std::string& operation, const std::string& text) {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) return;
    Object* target = engine->find(object);
    if (target == nullptr) {
        logDebug("host", "no object \"{}\" takes the answer {}", object, operation);
        return;
    }
    engine->sendMessage(*target, operation, Value(text));
}

}  // namespace lk
