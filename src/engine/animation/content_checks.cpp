/*
 * Builds the checks that compare names written in content with what an animator's controller or a
 * skeleton's rig holds. The factories return closures that run later, once for each text to check.
 * A closure splits the text into names, finds the component through `findFor`, then looks up name
 * after name and fails at the first unknown one with the nearest known name. A text without names
 * passes before any component is looked for, and a none reference passes too.
 */
#include "engine/animation/content_checks.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/scene/object.hpp"

namespace lk {
namespace {

/// The names in a text: a list field reads back joined by ";".
std::vector<std::string> namesIn(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        // Empty pieces are dropped and spaces are kept: "Run;;Idle;" gives "Run" and "Idle", while
        // "Run; Idle" gives "Run" and " Idle", which must then match with its space.
        const std::size_t end = text.find(';', start);
        std::string name = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty()) names.push_back(std::move(name));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

/// The component of type T that a check looks at: on the object acted on, or on what the holder's field points at.
/// Null when that field points at nothing.
template <typename T>
T* findFor(const CheckedText& t, const std::string& field, const char* kind) {
    Object* on = &t.on;
    if (!field.empty()) {
        // This and the later failures rely on `fail` not returning, since `holder` and `f` are
        // dereferenced right after.
        if (t.holder == nullptr) t.fail("a check through the field \"" + field + "\" belongs on a field");
        const FieldInfo* f = t.holder->type().field(field);
        if (f == nullptr)
            t.fail(t.holder->type().name() + " has no field \"" + field + "\" to find the " + kind + " by");
        const Value v = f->type->toValue(f->address(t.holder));
        if (v.kind() == ValueKind::Component) {
            Component* c = v.asComponent().get();
            if (c == nullptr) return nullptr;
            // A reference to the wanted component itself is taken as it is. A reference to another
            // component only tells which object to search.
            if (auto* found = dynamic_cast<T*>(c)) return found;
            on = &c->object();
        } else if (v.kind() == ValueKind::Object) {
            on = v.asObject().get();
            if (on == nullptr) return nullptr;
        } else {
            t.fail(t.holder->type().name() + "." + field + " is no reference to find the " + kind + " by");
        }
    }
    T* found = on->get<T>();
    // A missing component is a fault, unlike a none reference, which returned null above and which
    // callers treat as a pass.
    if (found == nullptr) t.fail("\"" + on->path() + "\" has no " + kind + " for \"" + t.text + "\"");
    return found;
}

}  // namespace

// `field` is moved into the closure because the check outlives this call.
ContentCheck namesInAnimatorOf(AnimatorName what, std::string field) {
    return [what, field = std::move(field)](const CheckedText& t) {
        const std::vector<std::string> names = namesIn(t.text);
        if (names.empty()) return;
        Animator* animator = findFor<Animator>(t, field, "Animator");
        if (animator == nullptr) return;
        const AnimatorController* controller = animator->controller.get();
        if (controller == nullptr) t.fail("the Animator of " + animator->object().path() + " has no controller");
        for (const std::string& name : names) {
            // States have a list of their own, so the parameter rules below are skipped for them.
            if (what == AnimatorName::State) {
                if (controller->stateIndex(name) < 0) {
                    t.fail("no state \"" + name + "\" in " + controller->file() + "; " +
                           nearestName(name, controller->stateNames()));
                }
                continue;
            }
            // For `Parameter` this falls through to Trigger, but the value goes unused: `anyType`
            // switches off the type test and passes null for the suggestions.
            const ParameterType wanted = what == AnimatorName::Bool  ? ParameterType::Bool
                                         : what == AnimatorName::Int ? ParameterType::Int
                                                                     : ParameterType::Trigger;
            const bool anyType = what == AnimatorName::Parameter;
            const int index = controller->parameterIndex(name);
            // The order matters: a negative index must be caught before it is cast and used. A
            // name that exists with another type fails as well, so an int "speed" does not satisfy
            // a check for a bool, and the suggestions then list bools only.
            if (index < 0 || (!anyType && controller->parameters()[static_cast<std::size_t>(index)].type != wanted)) {
                t.fail("no " + std::string(anyType ? "parameter" : parameterTypeName(wanted)) + " \"" + name +
                       "\" in " + controller->file() + "; " +
                       nearestName(name, controller->parameterNames(anyType ? nullptr : &wanted)));
            }
        }
    };
}

// The empty field keeps `findFor` on the object acted on.
ContentCheck namesInAnimator(AnimatorName what) { return namesInAnimatorOf(what, {}); }

ContentCheck namesInSkeletonOf(SkeletonName what, std::string field) {
    return [what, field = std::move(field)](const CheckedText& t) {
        const std::vector<std::string> names = namesIn(t.text);
        if (names.empty()) return;
        Skeleton* skeleton = findFor<Skeleton>(t, field, "Skeleton");
        if (skeleton == nullptr) return;
        const SkeletonRig* rig = skeleton->rig.get();
        if (rig == nullptr) t.fail("the Skeleton of " + skeleton->object().path() + " has no rig");
        for (const std::string& name : names) {
            const bool clip = what == SkeletonName::Clip;
            // Both lookups return a negative index for an unknown name, so one test serves clips
            // and skins.
            if ((clip ? rig->clipIndex(name) : rig->skinIndex(name)) < 0) {
                t.fail("no " + std::string(clip ? "clip" : "skin") + " \"" + name + "\" in " + rig->file() + "; " +
                       nearestName(name, clip ? rig->clipNames() : rig->skinNames()));
            }
        }
    };
}

ContentCheck namesInSkeleton(SkeletonName what) { return namesInSkeletonOf(what, {}); }

}  // namespace lk
