#pragma once

#include <string_view>

namespace lk {

class Object;

/// How a room task uses the item in the player's hand: it tests the item by its object name, puts it back in hand
/// after a partial step, uses it up, or lets it go back into the bar. Slots are addressed by their index in the bar's
/// `assets`; a slot's child 0 is its bar item and child 1 its highlight.
namespace item_use {

/// The item in hand, or null.
Object* held();
/// Whether the item in hand is named exactly `name`.
bool holding(std::string_view name);
/// Slot `index` of the room's bar, or null without a bar or such a slot.
Object* slot(int index);
/// Puts the bar item of slot `index` back in hand and lights its highlight, unless something is in hand already.
void reselect(int index);
/// Uses up the item of slot `index`: it leaves the bar.
void consume(int index);
/// Lets go of the item in hand, which goes back into the bar.
void drop();
/// Taps a bar item as the player would (`AssetBarItem.Select`): a toggle, so on the item in hand it lets go.
void select(Object* barItem);
/// Sets the highlight colour of slot `index` from 8-bit channels.
void setHighlight(int index, int red, int green, int blue, int alpha);

}  // namespace item_use
}  // namespace lk
