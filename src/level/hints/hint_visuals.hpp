#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

class Image;
class Label;

/// Whether the highlight's route starts with the hint sound. Some rooms want it silent: level ID 78 always, and
/// level ID 34 once its steps 1 and 3 are done, for its last sparkle.
bool highlightStartSounds(bool planExists, const std::string& planObjectName, int currentLevelID, bool step1Done,
                          bool step3Done, const std::string& highlightName);

/// Which colour bottles' vessels are emptied before a highlight looks a colour up again: `bottleNames` are the
/// names of each bottle's second child, in the order found, and `colourShown` tells, per colour name, whether that
/// colour's mixed object is there with its first child active. The first bottle of a colour whose mixed object is
/// missing or hidden is left alone; every other bottle is emptied. Returns one flag per bottle.
std::vector<bool> bottlesToEmpty(const std::vector<std::string>& bottleNames,
                                 const std::vector<std::pair<std::string, bool>>& colourShown);

/// A sparkle that hops over a list of places, pausing at each, then reports that it is done; it can also sparkle
/// once at a single place. While it plays it can hold the enclosing plan from advancing.
class ChangePositionsDeley final : public Component {
public:
    std::vector<Ref<Object>> positions;      ///< The places to visit, in order; built from `tags` when `useTags`.
    std::vector<glm::vec3> offsetPositions;  ///< Local positions to visit instead, when `useOffsetPositionsAsLocal`.
    std::vector<std::string> tags;           ///< Tags of the places to visit, when `useTags`.
    bool useOffsetPositionsAsLocal = false;
    bool useTags = false;
    /// The plan's `enableCheckSteps` while the sparkle plays; false holds steps marked done from moving the plan.
    bool enableSteps = true;
    float startAfter = 0.0F;  ///< Seconds at the first place.
    float deley = 0.0F;       ///< Seconds at every place.
    Event OnFinished;
    Event OnFinishedOnePosition;
    bool disable = false;    ///< Enabling the object does not start the route: a single sparkle is being shown.
    Ref<Object> toPosition;  ///< The place of a delayed single sparkle.
    Ref<Object> current;     ///< The place of the last single sparkle.

    static void describe(Schema<ChangePositionsDeley>& schema);

    void StartChangeing();
    void SetActiveAfter(float sec);
    void ShowOnOnePosition(Ref<Object> t);
    void ShowOnOnePositionAfer(Ref<Object> t);
    void ChangePositionParticle(Ref<Object> t);
    Routine SetStepDone(int index);

protected:
    void whenEnabled() override;

private:
    void Activation();
    void ShowOnceDeley();
    void holdPlan(bool enabled);
    void rebuildFromTags();
    void emptyVessels();
    bool alreadySolved(const Object& place) const;
    void playParticles();
    Routine route();
    Routine localRoute();
    Routine sparkleOnce();
};

/// A speech bubble over a darkened screen: fades in, waits for a tap (or a close call), fades out and hides itself.
class OnEnableCloud final : public Component {
public:
    Event onEnd;                      ///< The bubble is being closed.
    float fadeSpeed = 0.05F;          ///< Alpha per frame, in and out.
    Ref<Object> objectForFade;        ///< The root of the bubble's pictures and texts.
    std::vector<Ref<Image>> sprites;  ///< The pictures under `objectForFade`, gathered when it starts.
    std::vector<Ref<Label>> txt;      ///< The texts under `objectForFade`.
    Ref<Image> background;            ///< The shade behind the bubble; it stops at 0.7.
    Ref<Label> tapToContinueField;    ///< The tap-to-continue prompt; may be none.
    bool fading = false;              ///< On screen or fading; puzzles wait for it.
    bool back = false;                ///< The shade is fading in.
    bool fadeIn = false;              ///< The pictures and texts are fading in.
    bool fadeOut = false;
    bool canEnd = false;           ///< A touch closes the bubble.
    bool playSoundOnAwake = true;  ///< The hint sound at each showing; off for the sound prompt's bubble.
    bool once = false;             ///< `FadeOutHintEnd` has acted; never cleared.
    bool second = false;           ///< A fade-in without end has acted; never cleared.

    static void describe(Schema<OnEnableCloud>& schema);

    void CallFadeIn(float Delay);
    void EnabledCanEnd();
    void CallFadeInNoEnd();
    void CallFadeInNoEndRepeat();
    void CallFadeInNormal();
    void CallFadeInNoEndDelay();
    void FadeOutHintEnd();
    void FadeOutHintEndRepeat();
    void ZoomFadeOut();
    void CloudDestroy();
    void AddText(std::string asd);

protected:
    void whenCreated() override;
    void whenStarted() override;
    void whenEnabled() override;
    void everyFrame() override;

private:
    void gather(bool images);
    void showWithoutEnd();
    void closeWithEnd();
};

}  // namespace lk
