#include "puzzles/physics/props/room_props.hpp"

#include "engine/base/math.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(Jabuka);

void Jabuka::describe(Schema<Jabuka>& schema) {
    schema.field("senka", &Jabuka::senka)
        .field("trava", &Jabuka::trava)
        .field("speed", &Jabuka::speed)
        .field("newPos", &Jabuka::newPos);
    schema.operation("MoveJabuka", &Jabuka::MoveJabuka);
}

void Jabuka::MoveJabuka() { move = true; }

void Jabuka::everyFrame() {
    if (!move) return;
    const glm::vec3 target = newPos->transform().position();
    const glm::vec3 at = math::moveTowards(transform().position(), target, speed * engine().time().deltaTime());
    transform().setPosition(at);
    if (at != target) return;
    // The fall ends first, so that a missing shadow or grass is one fault, not one every frame.
    move = false;
    senka->setActive(true);
    trava->setActive(true);
}

}  // namespace lk
