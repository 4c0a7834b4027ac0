#pragma once

#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/texts/written_texts.hpp"

namespace lk {

template <typename T>
class Schema;
class Button;
class Label;

/// The help dialog of a level: a hint, a skip and the free replay of the last hint, each button switching between
/// "use" and "get more" by the stored counters. Its buttons' click listeners are numbered in content: 1 opens the
/// purchase dialog, 2 uses a hint or skip, and the skip's 3 is content's other road.
class HelpScreen final : public Component, public WritesTexts {
public:
    Ref<Object> ShopScreen;
    Ref<Object> specialOfferScreen;  ///< Not read.
    /// A close button whose click listeners 0, 3 and 4 switch when the shop is opened from here.
    Ref<Object> close;
    static inline ClassWide<Ref<HelpScreen>> instance;
    /// The dialog's buttons; each has a label and, on the second child of its eighth child, a count.
    Ref<Button> useHintBtn;
    Ref<Button> useSkipBtn;
    /// Button labels, in the language in use.
    static std::string useHint();
    static std::string useNextHint();
    static std::string useSkip();
    static std::string getMoreHints();
    static std::string getMoreSkips();
    /// The replay button; its eleventh child has an image whose first child is a text.
    Ref<Object> repeatHintObj;
    Ref<Object> askUsObject;    ///< Shown in place of the replay button.
    Ref<Label> replayHintText;  ///< Not read.

    static void describe(Schema<HelpScreen>& schema);

    void Load();
    /// Adds to the stored counters and shows them.
    void AddHints(int i);
    void AddSkips(int i);
    void EnableReapeatHint(bool b);
    void ReapeatHintInteractive(bool b);
    void CallRepeatHint();
    void ActivateShopFromHere(std::string location);
    void ActivateShopAfterRewardedScreen();
    void ReturnShop();

    /// The labels of both buttons with each text they may show.
    std::vector<WrittenText> writtenTexts() override;

private:
    void whenBuilt() override;
    void whenEnabled() override;
    void switchClose(bool toShop);
};

/// The hint purchase dialog: its price labels, and the rewarded-video offer while a video can be had.
class HintViewHelper final : public Component {
public:
    Ref<Object> dividers;
    Ref<Object> rewardSlot;            ///< The rewarded-video offer.
    float waitTime = 0.5F;             ///< Seconds between looks at whether a video can be had.
    float timer = 0.0F;                ///< Seconds since the last look.
    std::vector<Ref<Label>> coinText;  ///< The price labels, in the order of the host's hint price list.
    bool showVideo = false;            ///< The offer has been hidden; hiding runs once until videos are there again.

    static void describe(Schema<HintViewHelper>& schema);

    void HideFreeHint();

private:
    void whenEnabled() override;
    void everyFrame() override;
    void checkOffer();
    /// The row of packs: the first child of the first child of the dialog's first child.
    Object* row() const;
    void setSpacing(float spacing);
    void noInternetShop();
};

/// The skip purchase dialog's price labels.
class SkipHelper final : public Component {
public:
    std::vector<Ref<Label>> coinText;  ///< In the order of the host's skip price list.

    static void describe(Schema<SkipHelper>& schema);

private:
    void whenEnabled() override;
};

}  // namespace lk
