#pragma once

// Animations are written by hand as XML under assets/animations/, one document per controller or skeleton, and
// named by content without the folder or the extension: <Animator controller="door"/> plays animations/door.xml.
//
// A controller: parameters, states and transitions.
//
//   <animator start="Closed">                      start: the state a fresh animator is in; the first one if absent
//     <bool name="Front"/>                         a flag, default="false" unless written
//     <int name="direction" default="0"/>
//     <trigger name="zoomOut"/>                    set until a transition that tests it is taken
//     <state name="Closed"/>                       a state that drives nothing: the pose stays as it is
//     <state name="Opening" length="0.5" loop="false" speed="1">
//       <track on="lid" set="rotation.z" curve="smooth">
//         <key at="0" value="0"/>
//         <key at="0.5" value="90"/>
//       </track>
//       <track on="lid/shine" set="Sprite.color.a"><key frame="0" value="0"/><key frame="15" value="1"/></track>
//       <track on="glow" set="active"><key at="0" value="false"/><key at="0.25" value="true"/></track>
//       <call at="0.5" on="." do="Door.Opened" with="1"/>
//       <go to="Open" after="1"/>                  exit time: once the state has played to normalised time 1
//     </state>
//     <state name="Open"><go to="Closing" when="!Front"/></state>
//     <go to="Closed" when="zoomOut"/>             from any state but Closed itself
//   </animator>
//
// A skeleton: a rig of pieces, which are ordinary child objects with sprites, played one clip at a time.
//
//   <skeleton start="idle" colour="Sprite.color">  colour: the field whose alpha the skeleton's alpha multiplies
//     <mask set="Sprite.maskInteraction" none="None" inside="Inside" outside="Outside"/>
//     <skin name="red"><value on="body" set="Sprite.art" to="props/coat-red"/></skin>
//     <clip name="idle" length="2" loop="true"> tracks and calls, as in a state </clip>
//   </skeleton>
//
// Tracks. `on` is a path of child names below the animated object ("." or nothing for the object itself); it never
// climbs above it. `set` names what the track drives:
//   position, rotation, scale      local; rotation in degrees. A key writes "x y z", or "x y" (x and y only); a
//                                  rotation may write one number (z only), a scale one number (all three).
//   position.x, rotation.z, ...    one channel.
//   active                         the object's own active flag.
//   Type.enabled                   a component's enabled flag.
//   Type.field                     any described field of a component; vectors, colours and rotations also by one
//                                  channel: Type.field.x, Type.color.a. Numbers, vectors, colours and rotations
//                                  move between keys by the track's curve (linear, step or smooth); flags, whole
//                                  numbers, texts and every other type step from key to key, and other types are
//                                  read by the field's own reader, so a picture is written as it is in a scene.
// Keys are in time order, at="seconds" or frame="n" at 30 frames a second; two keys at one moment make a jump.
// Before its first key a track holds the first value, after its last the last.
//
// Calls. `do` is Type.Operation (or setActive) on the component of the object at `on`, with at most one constant
// argument `with`: true, false, a number or a text. A call runs when the clip's time passes its moment; on the
// first step of a play it runs at the moment the play starts from, too. A loop runs each call once a turn.
//
// Clips and states. length is in seconds, by default the last key or call; a clip of no length counts as one
// second for normalised time. A clip that does not loop holds its last pose when it ends. Transitions (<go>) test
// their conditions, joined by " and ": "Front" (a bool is true or a trigger is set), "!Front", and for ints
// "direction == 1" with ==, !=, <, >, <=, >=. after="t" waits until the state's normalised time reaches t; a <go>
// with neither waits for the end (after="1"). The first transition that holds is taken, those from any state
// before the state's own, at most one a step, and taking it clears the triggers it tested. There is no blending:
// the new state's pose is written at once.
//
// Loading is strict: an unknown element, attribute, state, parameter, component, field or operation is a
// `ContentError` naming the file, the line and the nearest valid name, and so is a path that finds no object below
// the object that plays the animation.

#include <filesystem>
#include <string_view>

#include "engine/reflect/content.hpp"

namespace lk {

/// Reads the document `animations/<name>.xml` under the assets root into plain elements with their lines. Throws
/// `ContentError` when it is missing or malformed, naming the nearest document that exists.
ContentNode readAnimationDocument(const std::filesystem::path& root, std::string_view name);

}  // namespace lk
