#pragma once

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"

namespace lk {

/// Whether a level's close-ups rely on sound, so that opening one with sound off asks the player to turn it on.
bool isSoundLevel(int levelId);

/// The prompt that asks the player to turn the sound on, over a room whose close-up relies on sound. It fades in when
/// such a close-up opens with effects off or the device nearly silent, and fades out once the sound is audible, the
/// level changes, the close-ups are closed, or the player touches the screen after a grace time.
class TurnOnSound final : public Component {
public:
    static inline ClassWide<Ref<TurnOnSound>> instance;  ///< The registered prompt.
    bool cloudVisible = false;                           ///< Showing or fading in.
    bool canQuit = false;  ///< The grace time has passed with a close-up open: a touch closes it.
    Ref<Image> background;
    Ref<Label> text;
    Ref<Label> tapToContinue;
    Ref<Object> currentLevel;  ///< The level instance that was current when the prompt opened.
    float alpha = 0.0F;        ///< The common opacity of the fades; kept between them.
    RoutineHandle FadeInCorutine;
    RoutineHandle FadeOutCorutine;

    static void describe(Schema<TurnOnSound>& schema);

    /// Opens the prompt when a close-up of a sound level opens with effects off or the device volume at 2 or less.
    void CheckSound();
    bool IsMiniGameWithSound() const;
    /// After the grace time: fades out when no close-up is open, else lets a touch close the prompt.
    void SetInteractable();
    Routine FadeIn();
    Routine FadeOut();

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    void startFadeIn();
    void startFadeOut();
    /// The device volume step as the host bridge reads it; none without a bridge.
    static std::optional<int> deviceVolume();
    void setAlphas(bool withBackground);
};

}  // namespace lk
