#include "puzzles/colour/vials/vials.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(Lvl1ArtRoom);
LK_COMPONENT(ClickedColor);
LK_COMPONENT(MoveColors);
LK_COMPONENT(VialMove);

namespace {

constexpr float kReleaseReach = 30.0F;  ///< World units that the release ray reaches.
/// Where the bucket room puts a made vial, in its parent's space.
constexpr glm::vec3 kBucketRoomVialAt{-4.24F, -0.83F, -0.01F};
/// Where the ordered room puts a made vial, in its parent's space.
constexpr glm::vec3 kOrderedRoomVialAt{-3.716F, -0.506F, -1.0F};
constexpr std::string_view kEmptyVial = "Empty";

/// The object hit by a ray from the main camera through the pointer, up to `reach` away.
Object* underPointer(float reach) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return nullptr;
    const auto hit = physics::castRay(camera->screenPointToRay(Engine::current().input().pointerPosition()), reach);
    return hit ? &hit->object() : nullptr;
}

bool exists(std::string_view name) { return Engine::current().find(name) != nullptr; }

bool sameName(const Ref<Object>& a, const Object& b) { return a && a->name() == b.name(); }

void tint(Object& o, const Color& colour) {
    if (auto* sprite = o.get<Sprite>()) sprite->color = colour;
}

/// The made copy of `original`, shown: the template may be kept hidden in its room.
Object& copyUnder(const Object& original, Object* parent, const char* name, const glm::vec3& at) {
    Object& copy = Engine::current().instantiate(original, parent);
    copy.setName(name);
    copy.transform().setLocalPosition(at);
    copy.setActive(true);
    return copy;
}

/// The level that the component plays in: the nearest ancestor with a `Level`, or else the top of its tree.
const Object* levelOf(const Object& o) {
    for (const Object* up = &o; up != nullptr; up = up->parent()) {
        if (up->get<Level>() != nullptr) return up;
    }
    return &const_cast<Object&>(o).root();
}

/// Places `o` at the pointer's world point at screen depth `depth`.
void followAtDepth(Object& o, float depth) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    const glm::vec2 screen = Engine::current().input().pointerPosition();
    o.transform().setPosition(camera->screenToWorldPoint(glm::vec3(screen, depth)));
}

}  // namespace

namespace vials {

bool madeInOrder(const std::vector<int>& colors) {
    return colors.size() >= 3 && colors[0] == kGreenId && colors[1] == kOrangeId && colors[2] == kPurpleId;
}

}  // namespace vials

// ---- the bucket room

namespace {

/// The level whose start last restored the bucket room's shared state.
ClassWide<Ref<Object>> bucketRoomLevel;
/// The same for the pots of the ordered room.
ClassWide<Ref<Object>> orderedRoomLevel;

}  // namespace

void Lvl1ArtRoom::describe(Schema<Lvl1ArtRoom>& schema) {
    using Self = Lvl1ArtRoom;
    schema.field("prifab", &Self::prifab)
        .field("parent", &Self::parent)
        .field("emptyVial", &Self::emptyVial)
        .field("backet", &Self::backet)
        .field("colorBlue", &Self::colorBlue)
        .field("colorYellow", &Self::colorYellow)
        .field("colorRed", &Self::colorRed)
        .field("pieceStatus", &Self::pieceStatus)
        .field("positionStarting", &Self::positionStarting);
    schema.operation("ClickedColor", &Self::ClickedColor)
        .operation("ColorCheck", &Self::ColorCheck)
        .operation("ColorDrag", &Self::ColorDrag)
        .operation("ColorPresed", &Self::ColorPresed)
        .operation("ColorRealised", &Self::ColorRealised)
        .operation("RelesedObject", &Self::RelesedObject);
}

// The shared state outlives a restart of the room, which would start it with the empty vial hidden or a colour
// that can no longer be made. It is restored once when a level's instances first start; a vial made during play
// starts later in the same level and leaves it alone.
void Lvl1ArtRoom::whenStarted() {
    const Object* level = levelOf(object());
    if (bucketRoomLevel.get().get() == level) return;
    bucketRoomLevel = Ref<Object>(const_cast<Object*>(level));
    blue = yellow = red = false;
    green = orange = purple = false;
    counter = 0;
    activator = true;
}

void Lvl1ArtRoom::everyFrame() {
    if (exists("ColorLockedGreen") && exists("ColorLockedOrange") && exists("ColorLockedPurple") && green) {
        kit::finishLevel(object().parent());
        counter = 0;
        activator = true;
        blue = yellow = red = false;
        green = orange = purple = false;
    }
    if (Object* empty = emptyVial.get()) {
        if (empty->activeSelf() != activator) empty->setActive(activator);
    }
}

void Lvl1ArtRoom::ClickedColor() {
    Object* hit = underPointer(physics::kUnlimited);
    if (hit == nullptr) return;
    const bool emptyShown = emptyVial && emptyVial->activeInHierarchy();
    const Color* colour = nullptr;
    ClassWide<bool>* flag = nullptr;
    if (sameName(colorBlue, *hit)) {
        colour = &vials::kBlue;
        flag = &blue;
    } else if (sameName(colorRed, *hit)) {
        colour = &vials::kRed;
        flag = &red;
    } else if (sameName(colorYellow, *hit)) {
        colour = &vials::kYellow;
        flag = &yellow;
    }
    if (flag == nullptr || counter > 1 || !emptyShown) {
        counter = 0;
        return;
    }
    ++counter;
    *flag = true;
    ColorCheck();
    tint(*emptyVial, *colour);
}

void Lvl1ArtRoom::makeVial(const char* name, const Color& tintOf) {
    Object& vial = copyUnder(*prifab, parent.get(), name, kBucketRoomVialAt);
    tint(vial, tintOf);
    activator = false;
}

void Lvl1ArtRoom::ColorCheck() {
    const bool emptyShown = emptyVial && emptyVial->activeInHierarchy();
    if (!emptyShown) return;
    if (blue && yellow && !green) {
        makeVial("Green", vials::kGreen);
        blue = yellow = false;
        green = true;
    } else if (blue && red && !purple) {
        makeVial("Purple", vials::kMagenta);
        blue = red = false;
        purple = true;
    } else if (red && yellow && !orange) {
        makeVial("Orange", vials::kCyan);
        red = yellow = false;
        orange = true;
    }
}

void Lvl1ArtRoom::ColorPresed() { positionStarting = transform().position(); }

void Lvl1ArtRoom::ColorDrag() {
    if (pieceStatus != vials::kLocked) kit::followPointer(object());
}

void Lvl1ArtRoom::ColorRealised() {
    transform().setPosition(positionStarting);
    if (RelesedObject().get() == &object()) ClickedColor();
}

Ref<Object> Lvl1ArtRoom::RelesedObject() { return Ref<Object>(underPointer(kReleaseReach)); }

void Lvl1ArtRoom::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    if (sameName(emptyVial, o)) {
        if (sameName(colorBlue, object())) {
            blue = true;
            ColorCheck();
        } else if (sameName(colorRed, object())) {
            red = true;
            ColorCheck();
        } else if (sameName(colorYellow, object())) {
            yellow = true;
            ColorCheck();
        }
    }
    if (sameName(backet, o)) {
        engine().destroy(&object());
        counter = 0;
        blue = red = yellow = false;
        activator = true;
        if (!exists("ColorLockedGreen")) green = false;
        if (!exists("ColorLockedOrange")) orange = false;
        if (!exists("ColorLockedPurple")) purple = false;
    }
    if (o.name() == object().name()) {
        transform().setPosition(o.transform().position());
        pieceStatus = std::string(vials::kLocked);
        object().setName(std::string(vials::kLockedPrefix) + object().name());
        counter = 0;
        blue = yellow = red = false;
        activator = true;
    }
}

// ---- the ordered room

void ClickedColor::describe(Schema<ClickedColor>& schema) {
    using Self = ClickedColor;
    schema.field("prifab", &Self::prifab)
        .field("parent", &Self::parent)
        .field("vial", &Self::vial)
        .field("counter", &Self::counter)
        .field("colors", &Self::colors);
}

void ClickedColor::whenStarted() { vial2 = vial; }

void ClickedColor::make(const char* name, const Color& tintOf, int id) {
    Object& made = copyUnder(*prifab, parent.get(), name, kOrderedRoomVialAt);
    tint(made, tintOf);
    ++counter;
    colors.push_back(id);
    if (Object* empty = vial.get()) empty->setActive(false);
}

void ClickedColor::everyFrame() {
    if (counter == 3 && vials::madeInOrder(colors)) {
        kit::finishLevel(object().parent());
        counter = 0;
    }
    if (MoveColors::blue && MoveColors::yellow) {
        MoveColors::blue = MoveColors::yellow = false;
        make("Green", vials::kGreen, vials::kGreenId);
    } else if (MoveColors::blue && MoveColors::red) {
        MoveColors::blue = MoveColors::red = false;
        make("Purple", vials::kMagenta, vials::kPurpleId);
    }
    if (MoveColors::red && MoveColors::yellow) {
        MoveColors::red = MoveColors::yellow = false;
        make("Orange", vials::kCyan, vials::kOrangeId);
    }
}

void MoveColors::describe(Schema<MoveColors>& schema) {
    using Self = MoveColors;
    schema.field("posZ", &Self::posZ).field("positionStarting", &Self::positionStarting);
    schema.operation("Clicked", &Self::Clicked);
}

// As in the bucket room, the flags would outlive a restart with a primary already in; once a level.
void MoveColors::whenStarted() {
    const Object* level = levelOf(object());
    if (orderedRoomLevel.get().get() == level) return;
    orderedRoomLevel = Ref<Object>(const_cast<Object*>(level));
    blue = red = yellow = false;
}

void MoveColors::Clicked() {
    const std::string& name = object().name();
    if (name == "ColorBlue") blue = true;
    if (name == "ColorRed") red = true;
    if (name == "ColorYellow") yellow = true;
}

void MoveColors::whenPointerDown() { positionStarting = transform().position(); }

void MoveColors::whenPointerDrag() { followAtDepth(object(), posZ); }

void MoveColors::whenPointerUp() {
    transform().setPosition(positionStarting);
    if (underPointer(kReleaseReach) == &object()) Clicked();
}

void MoveColors::whenTriggerEntered(Collider& other) {
    if (other.object().name() == kEmptyVial) Clicked();
}

void VialMove::describe(Schema<VialMove>& schema) {
    schema.field("posZ", &VialMove::posZ).field("pieceStatus", &VialMove::pieceStatus);
}

void VialMove::whenPointerDrag() {
    if (pieceStatus != vials::kLocked) followAtDepth(object(), posZ);
}

void VialMove::whenTriggerEntered2D(Collider2D& other) {
    Object& slot = other.object();
    if (slot.name() != object().name()) return;
    transform().setPosition(slot.transform().position());
    pieceStatus = std::string(vials::kLocked);
    if (Object* empty = ClickedColor::vial2.get().get()) empty->setActive(true);
}

}  // namespace lk
