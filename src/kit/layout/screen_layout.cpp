/*
 * Fits objects to the shape of the screen: some are put at the screen's edge or corner by asking a
 * camera for the world point there, others get a height chosen by the room camera's aspect class.
 * Placement happens when a component starts or is enabled, so a later change of screen size is not
 * followed until then or until `CalculateAssetBar` is called. The rest match a collider to its
 * interface rectangle, set the frame rate, and trail another object each frame.
 */
#include "kit/layout/screen_layout.hpp"

#include "engine/scene/engine.hpp"
#include "kit/common/kit_links.hpp"

namespace lk {

LK_COMPONENT(zalepiDesno);
LK_COMPONENT(zalepiDesnoSmash);
LK_COMPONENT(zalepiLevoSmash);
LK_COMPONENT(ZalepiDesnoGore);
LK_COMPONENT(ObjectFOV);
LK_COMPONENT(ProjektorFieldOfView);
LK_COMPONENT(BoxColiderSizeFitter);
LK_COMPONENT(FrameControl);
LK_COMPONENT(FallowObject);

namespace {

/// The aspect classes, as the room camera numbers them from width over height.
enum Aspect : int { k9x16 = 0, k9x15 = 1, k10x16 = 2, k10x15 = 3, k3x4 = 4, k1x2 = 5, k1x19 = 6 };

/// Moves an object to an x, keeping its y and z.
void placeX(Object& object, float x) {
    glm::vec3 at = object.transform().position();
    at.x = x;
    object.transform().setPosition(at);
}

/// Moves an object to a world y, keeping its x and z.
void placeY(Object& object, float y) {
    glm::vec3 at = object.transform().position();
    at.y = y;
    object.transform().setPosition(at);
}

}  // namespace

// The edge is pixel 0 on the left and the screen's full width on the right. Only the x of the
// converted point is used, so the zeros for y and depth never reach the caller's object.
float screenEdgeX(const Camera& camera, bool right) {
    const float x = right ? static_cast<float>(engine().screen().width) : 0.0F;
    return camera.screenToWorldPoint(glm::vec3(x, 0.0F, 0.0F)).x;
}

void zalepiDesno::describe(Schema<zalepiDesno>& schema) {
    schema.field("GlavnaKameran", &zalepiDesno::GlavnaKameran).field("xPoz", &zalepiDesno::xPoz);
}

void zalepiDesno::whenEnabled() {
    // Measured again at each enabling, which overwrites any `xPoz` set beforehand. The camera must
    // be bound by then.
    xPoz = screenEdgeX(*GlavnaKameran, true);
    placeX(object(), xPoz);
}

void zalepiDesnoSmash::describe(Schema<zalepiDesnoSmash>& schema) {
    schema.field("GlavnaKameran", &zalepiDesnoSmash::GlavnaKameran);
}

void zalepiDesnoSmash::whenStarted() { placeX(object(), screenEdgeX(*GlavnaKameran, true)); }

void zalepiLevoSmash::describe(Schema<zalepiLevoSmash>& schema) {
    schema.field("GlavnaKamera", &zalepiLevoSmash::GlavnaKamera);
}

void zalepiLevoSmash::whenStarted() { placeX(object(), screenEdgeX(*GlavnaKamera, false)); }

void ZalepiDesnoGore::describe(Schema<ZalepiDesnoGore>& schema) {
    schema.field("odstojanjeDesno", &ZalepiDesnoGore::odstojanjeDesno)
        .field("odstojanjeGore", &ZalepiDesnoGore::odstojanjeGore);
}

void ZalepiDesnoGore::whenStarted() {
    const Ref<Camera> camera(Camera::main());
    // Viewport (1, 1) is the top right corner. The distances are taken inwards from it: a corner
    // at (8, 5) with 1 and 0.5 gives (7, 4.5). Unlike `placeX`, this also gives the object the z
    // of the converted point.
    const glm::vec3 corner = camera->viewportToWorldPoint(glm::vec3(1.0F, 1.0F, transform().position().z));
    transform().setPosition({corner.x - odstojanjeDesno, corner.y - odstojanjeGore, corner.z});
}

void ObjectFOV::describe(Schema<ObjectFOV>& schema) {
    using Self = ObjectFOV;
    // The member ends in an underscore because `Object` is already the name of the type; the
    // schema keeps the plain name.
    schema.field("Object", &Self::Object_)
        .field("thisObject", &Self::thisObject)
        .field("r15x10", &Self::r15x10)
        .field("r15x9", &Self::r15x9)
        .field("r16x10", &Self::r16x10)
        .field("r16x9", &Self::r16x9)
        .field("iphonex", &Self::iphonex)
        .field("s8", &Self::s8)
        .field("ipad", &Self::ipad)
        .field("defaultvalue", &Self::defaultvalue);
    schema.operation("CalculateAssetBar", &Self::CalculateAssetBar);
}

// The classes name width before height and the fields the reverse, so `k9x15` returns `r15x9`. Any
// number outside the seven gets `defaultvalue`.
float ObjectFOV::heightFor(int aspect) const {
    switch (aspect) {
        case k9x16:
            return r16x9;
        case k9x15:
            return r15x9;
        case k10x16:
            return r16x10;
        case k10x15:
            return r15x10;
        case k3x4:
            return ipad;
        case k1x2:
            return iphonex;
        case k1x19:
            return s8;
        default:
            return defaultvalue;
    }
}

void ObjectFOV::whenStarted() {
    // Must come before the call below, which reads `Object_`; with `thisObject` set, whatever was
    // bound there is replaced.
    if (thisObject) Object_ = Ref<Object>(object());
    CalculateAssetBar();
}

void ObjectFOV::CalculateAssetBar() { placeY(*Object_, heightFor(kit::aspectClass())); }

// These heights are fixed in code, unlike those of `ObjectFOV`, which are fields set for each
// object.
float projectorHeight(int aspect) {
    switch (aspect) {
        case k9x16:
            return 3.4F;
        case k9x15:
        case k10x16:
            return 3.5F;
        case k10x15:
            return 3.8F;
        case k1x2:
            return 2.96F;
        case k1x19:
            return 3.0F;
        default:
            return 4.22F;  // the 3:4 tablet and any class outside the seven
    }
}

void ProjektorFieldOfView::describe(Schema<ProjektorFieldOfView>& schema) {
    schema.field("Projektor", &ProjektorFieldOfView::Projektor);
    schema.operation("CalculateAssetBar", &ProjektorFieldOfView::CalculateAssetBar);
}

void ProjektorFieldOfView::whenStarted() { CalculateAssetBar(); }

// The class is asked for at every call, so calling this again after the screen has changed moves
// the projector to the new height.
void ProjektorFieldOfView::CalculateAssetBar() { placeY(*Projektor, projectorHeight(kit::aspectClass())); }

void BoxColiderSizeFitter::describe(Schema<BoxColiderSizeFitter>& schema) {
    schema.field("rect", &BoxColiderSizeFitter::rect).field("boxColider", &BoxColiderSizeFitter::boxColider);
}

void BoxColiderSizeFitter::whenEnabled() {
    rect = Ref<RectTransform>(object().get<RectTransform>());
    boxColider = Ref<BoxCollider>(object().get<BoxCollider>());
    start(fit());
}

Routine BoxColiderSizeFitter::fit() {
    // The rectangle is measured at the end of the frame, not at the moment of enabling, when its
    // size may not be settled.
    co_await endOfFrame();
    // Looked up only after the wait, since either part may have gone during it.
    RectTransform* r = rect.get();
    BoxCollider* box = boxColider.get();
    if (r == nullptr || box == nullptr) co_return;
    // Only the width follows the rectangle: one of 300 by 80 turns a box of (1, 50, 1) into (300,
    // 50, 0).
    box->size = glm::vec3(r->size().x, box->size.y, 0.0F);
}

void FrameControl::describe(Schema<FrameControl>& schema) { schema.field("target", &FrameControl::target); }

// The rate holds for the whole engine, not just this object. Fades that step once a frame depend
// on it: 50 steps last about 0.8 s at 60 frames a second and 1.7 s at 30.
void FrameControl::whenStarted() { engine().time().setTargetFrameRate(target); }

void FallowObject::describe(Schema<FallowObject>& schema) {
    using Self = FallowObject;
    schema.field("fallowObject", &Self::fallowObject)
        .field("disposition", &Self::disposition)
        .field("dontFallowX", &Self::dontFallowX)
        .field("dontFallowY", &Self::dontFallowY)
        .field("dontFallowZ", &Self::dontFallowZ);
}

void FallowObject::everyFrame() {
    const Object* followed = fallowObject.get();
    // With nothing to follow, the object stays where it is.
    if (followed == nullptr) return;
    const glm::vec3 t = followed->transform().position();
    const glm::vec3 own = transform().position();
    transform().setPosition({(dontFallowX ? own.x : t.x) + disposition.x, (dontFallowY ? own.y : t.y) + disposition.y,
                             (dontFallowZ ? own.z : t.z) + disposition.z});
}

}  // namespace lk
