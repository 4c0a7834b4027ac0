#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace lk {

/// An apple that drops to the ground when told to, and then shows its shadow and the grass in front of it.
class Jabuka final : public Component {
public:
    Ref<Object> senka;   ///< The shadow, shown once the apple lies on the ground.
    Ref<Object> trava;   ///< The grass in front of the fallen apple, shown with the shadow.
    float speed = 0.0F;  ///< World units a second.
    Ref<Object> newPos;  ///< Where the apple comes to rest: this object's world position.

    static void describe(Schema<Jabuka>& schema);

    /// Lets the apple fall; it goes on each frame until it lies at `newPos`.
    void MoveJabuka();

protected:
    void everyFrame() override;

private:
    bool move = false;  ///< Falling.
};

}  // namespace lk
