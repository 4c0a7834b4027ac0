#pragma once

#include <array>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;

namespace bottles {

/// The flags of the three primaries that a mixing relay holds.
struct PrimaryFlags {
    bool red = false;
    bool blue = false;
    bool yellow = false;
};

/// Which mixes a mixing relay shows for its flags, and the flags left after them.
struct MixResult {
    bool orange = false;
    bool purple = false;
    bool green = false;
    PrimaryFlags left;
};

/// The destination's rule: red with yellow makes orange and, failing yellow, red with blue purple (which ends the
/// check); then blue with yellow makes green. All three set make orange and keep blue.
MixResult destinationMix(PrimaryFlags flags);
/// The mixing bottle's rule: one mix at most, red with yellow before red with blue, and green only without red; any
/// mix clears all three flags.
MixResult bottleMix(PrimaryFlags flags);

}  // namespace bottles

/// What the two relays of the primary bottles share: the bottles' names, their events, the three mixes that they show,
/// a flag for each primary and the bottle that came in last.
class PrimaryBottleRelay : public Component {
public:
    std::string crvena;  ///< The red bottle's name.
    std::string plava;   ///< The blue bottle's name.
    std::string zuta;    ///< The yellow bottle's name.
    Event onCrvenaEnter;
    Event onPlavaEnter;
    Event onZutaEnter;
    Event onCrvenaExit;
    Event onPlavaExit;
    Event onZutaExit;
    Event onTwoEnter;         ///< Two primaries have made a mix.
    Ref<Object> narandzasta;  ///< Shown for orange.
    Ref<Object> ljubicasta;   ///< Shown for purple.
    Ref<Object> zelena;       ///< Shown for green.
    bool crvenaBool = false;
    bool plavaBool = false;
    bool zutaBool = false;
    bool onRelese = false;
    bool useOnTriggerStay = false;
    Ref<Object> otherObj;  ///< The bottle that came in last.

protected:
    /// A primary's enter event and flag.
    struct Primary {
        Event* enter = nullptr;
        bool* flag = nullptr;
    };
    /// The primary of that name; none (both null) for any other object.
    Primary primaryNamed(const std::string& name);
    /// For a primary leaving: forgets the last bottle, clears `alsoClear` when given, and fires its exit event.
    /// False for any other object.
    bool primaryLeft(const std::string& name, bool* alsoClear = nullptr);
};

/// A destination for the three primary bottles, each known by its name: a bottle coming in fires its colour's event
/// and sets its flag, and two different flags show their mix. Entering only records the bottle while `onRelese` is
/// set; nothing reports it then, since this relay has no check of the release.
class OnTriggerDestinationAllBottles final : public PrimaryBottleRelay {
public:
    bool done = false;

    static void describe(Schema<OnTriggerDestinationAllBottles>& schema);

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;

private:
    void mixCheck();
};

/// A mixing bottle for the primaries: their events fire on entering or, with `onRelese`, at the next lift of the
/// finger; its flags are set only by content, through the three setters, and two of them show their mix.
class onTriggerBottle final : public PrimaryBottleRelay {
public:
    static void describe(Schema<onTriggerBottle>& schema);

    void ResetBools();
    void setCrvenaBool(bool b);
    void setPlavaBool(bool b);
    void setZutaBool(bool b);

protected:
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    /// Fires the enter event of the first primary that `o` is named after, and checks the mix.
    void enters(const Object& o);
    void mixCheck();
};

/// A destination for the three mixed bottles, each known by its name, in 3D and 2D.
class onTriggerReset final : public Component {
public:
    std::string zelena;       ///< The green bottle's name.
    std::string narandzasta;  ///< The orange bottle's name.
    std::string ljubicasta;   ///< The purple bottle's name.
    Event onZelenaEnter;
    Event onNarandzastaEnter;
    Event onLjubicastaEnter;
    Event onOtherExit;
    bool onRelese = false;  ///< The events wait for the finger to lift, and come at every lift while inside.
    bool useOnTriggerStay = false;
    bool done = false;
    Ref<Object> otherObj;

    static void describe(Schema<onTriggerReset>& schema);

protected:
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerEntered2D(Collider2D& other) override;
    void whenTriggerExited2D(Collider2D& other) override;

private:
    void enters(Object& o);
    void leaves(Object& o);
    /// The three names with their events, in the order green, orange, purple.
    std::array<std::pair<const std::string*, Event*>, 3> partners();
};

/// A destination for nine numbered mixed bottles (green, orange and purple, 1 to 3), each with its own event; it
/// only hears bottles coming in.
class OnTriggerEnterBocice final : public Component {
public:
    std::string zelena1;
    std::string zelena2;
    std::string zelena3;
    std::string narandzasta1;
    std::string narandzasta2;
    std::string narandzasta3;
    std::string ljubicasta1;
    std::string ljubicasta2;
    std::string ljubicasta3;
    Event onZelena1Enter;
    Event onZelena2Enter;
    Event onZelena3Enter;
    Event onNarandzasta1Enter;
    Event onNarandzasta2Enter;
    Event onNarandzasta3Enter;
    Event onLjubicasta1Enter;
    Event onLjubicasta2Enter;
    Event onLjubicasta3Enter;
    /// Entering only records the bottle; nothing reports it then, since this relay has no check of the release.
    bool onRelese = false;
    bool done = false;
    Ref<Object> otherObj;

    static void describe(Schema<OnTriggerEnterBocice>& schema);

protected:
    void whenTriggerEntered(Collider& other) override;
};

}  // namespace lk
