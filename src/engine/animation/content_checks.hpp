#pragma once

// Checks for content that names what an animator or a skeleton holds. A component's `describe` puts them on the
// operations and fields that take such a name, and loading then fails on a name the document does not hold:
//
//     schema.operation("AnimationSetBoolTrue",
//     &Kit::AnimationSetBoolTrue).checked(namesInAnimator(AnimatorName::Bool)); schema.field("nameOfTheAnimation",
//     &Kit::nameOfTheAnimation)
//         .checked(namesInAnimatorOf(AnimatorName::State, "gObject"));
//
// An empty text names nothing and passes; a list field is checked name by name.

#include <cstdint>
#include <string>

#include "engine/reflect/schema.hpp"

namespace lk {

/// What a text names in an animator's controller.
enum class AnimatorName : std::uint8_t { State, Parameter, Bool, Int, Trigger };

/// The text names something of the Animator on the object acted on: a listener's target, or the field's own object.
ContentCheck namesInAnimator(AnimatorName what);
/// For a field: the text names something of the Animator that another field of the same component points at, a
/// reference to an object or to the animator itself. A none reference passes.
ContentCheck namesInAnimatorOf(AnimatorName what, std::string field);

/// What a text names in a skeleton's rig.
enum class SkeletonName : std::uint8_t { Clip, Skin };

/// The text names a clip or a skin of the Skeleton on the object acted on.
ContentCheck namesInSkeleton(SkeletonName what);
/// For a field: of the Skeleton that another field of the same component points at.
ContentCheck namesInSkeletonOf(SkeletonName what, std::string field);

}  // namespace lk
