/*
 * Registers two test components and describes their fields and operations by name, attaching
 * checks to the ones that must name something in an animator.
 */
#include "engine/animation/swatch.hpp"

#include "engine/animation/content_checks.hpp"

namespace lk::testing {

LK_COMPONENT(Swatch);
LK_COMPONENT(Opener);

void Swatch::describe(Schema<Swatch>& schema) {
    schema.field("colour", &Swatch::colour)
        .field("frame", &Swatch::frame)
        .field("mood", &Swatch::mood)
        .field("count", &Swatch::count);
}

void Opener::describe(Schema<Opener>& schema) {
    // The check on `state` is given the field "door", where it finds the animator to search.
    schema.field("door", &Opener::door)
        .field("state", &Opener::state)
        .checked(namesInAnimatorOf(AnimatorName::State, "door"));
    schema.operation("Open", &Opener::Open).checked(namesInAnimator(AnimatorName::State));
    schema.operation("Raise", &Opener::Raise).checked(namesInAnimator(AnimatorName::Bool));
}

}  // namespace lk::testing
