/*
 * Turns the state of each step or tick into changes by comparing it with the state kept from the
 * one before. ContactBook compares sorted lists of pairs, PointerTracker the object under the
 * pointer with the last one. Both then keep the new state, so a second call for the same step
 * would report the same touches as stays.
 */
#include "engine/physics/contact_rules.hpp"

#include <algorithm>

namespace lk::physics {

bool makesTriggerContact(const ContactSide& a, const ContactSide& b) {
    if (a.collider == b.collider) return false;
    if (!a.trigger && !b.trigger) return false;
    // Body 0 means none, so two triggers without bodies never meet. The last test drops two
    // colliders of body 5 but lets body 5 meet body 0.
    if (a.body == 0 && b.body == 0) return false;
    return a.body != b.body;
}

ContactChanges ContactBook::step(std::vector<ContactPair> touching) {
    // The set operations below need both lists sorted, and unique only drops neighbours. With
    // (1,2) and (1,3) kept and (1,3) and (2,4) touching now, (1,2) exits, (2,4) enters and (1,3)
    // stays.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    ContactChanges changes;
    std::set_difference(touching_.begin(), touching_.end(), touching.begin(), touching.end(),
                        std::back_inserter(changes.exits));
    std::set_difference(touching.begin(), touching.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(changes.enters));
    std::set_intersection(touching_.begin(), touching_.end(), touching.begin(), touching.end(),
                          std::back_inserter(changes.stays));
    touching_ = std::move(touching);
    return changes;
}

void ContactBook::forget(std::uint64_t collider) {
    // Erasing keeps the order of the rest, so the list is still sorted for the next step.
    std::erase_if(touching_, [collider](const ContactPair& p) { return p.has(collider); });
}

std::vector<PointerTracker::Notice> PointerTracker::step(const PointerFrame& frame) {
    std::vector<Notice> notices;
    const Handle none{};
    if (frame.pressed) {
        pressed_ = frame.under;
        if (pressed_ != none) notices.push_back({PointerNotice::Down, pressed_});
    } else if (frame.released) {
        if (pressed_ != none) {
            notices.push_back({PointerNotice::Up, pressed_});
            if (frame.under == pressed_) notices.push_back({PointerNotice::Clicked, pressed_});
        }
        pressed_ = none;
    } else if (frame.held && pressed_ != none) {
        notices.push_back({PointerNotice::Drag, pressed_});
    }
    if (frame.under == hovered_) {
        if (hovered_ != none) notices.push_back({PointerNotice::Over, hovered_});
    } else {
        if (hovered_ != none) notices.push_back({PointerNotice::Exited, hovered_});
        if (frame.under != none) {
            notices.push_back({PointerNotice::Entered, frame.under});
            notices.push_back({PointerNotice::Over, frame.under});
        }
    }
    hovered_ = frame.under;
    return notices;
}

}  // namespace lk::physics
