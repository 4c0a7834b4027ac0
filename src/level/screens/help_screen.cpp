/*
 * Keeps the hint and skip dialogs in line with the stored counters, the hint that is playing and
 * the state of the door. Load is the centre of the help dialog: it runs on every enable and after
 * each change of a counter, and derives labels, counts and active click listeners afresh from
 * PlayerPrefs. Opening the shop from here also switches the listeners of a shared close button,
 * which ReturnShop must switch back. The two purchase dialogs fill their price labels when
 * enabled, and the hint dialog goes on polling whether a rewarded video can be offered.
 */
#include "level/screens/help_screen.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_view.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "host/video_controller.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "level/hints/hint_with_asset_list.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/room/level.hpp"
#include "platform/services.hpp"
#include "shop/offers/special_offer.hpp"
#include "shop/services/play_games_client.hpp"

namespace lk {

LK_COMPONENT(HelpScreen);
LK_COMPONENT(HintViewHelper);
LK_COMPONENT(SkipHelper);

namespace {

constexpr std::size_t kCountHolder = 7;        ///< The button's child whose second child is the count text.
constexpr std::size_t kReplayImage = 10;       ///< The replay button's child with the image.
constexpr int kLevelWithFreeHintButton = 136;  ///< Its hint button stays usable while a hint plays.
constexpr Color kReplayImageOn{0.906F, 0.906F, 0.906F, 1.0F};
constexpr Color kReplayImageOff{0.463F, 0.463F, 0.463F, 1.0F};
constexpr Color kReplayTextOn{1.0F, 0.906F, 0.761F, 1.0F};
constexpr Color kReplayTextOff{0.757F, 0.741F, 0.592F, 1.0F};
// The row of packs stands closer together while the video offer is part of it, and wider once the
// offer is hidden.
constexpr float kSpacingWithOffer = 45.6F;
constexpr float kSpacingWithoutOffer = 105.0F;

/// Shows a counter on a use / get-more button: the label, the count, and which of listeners 1 to 3 are on.
void showCounter(Button& button, const std::string& label, int count, bool use, bool third) {
    // Listeners 1 and 2 are opposites, so one click either opens the purchase dialog or spends an
    // item, not both. With 3 hints left, 2 is on, 1 is off and the count reads "3".
    button.onClick.setEnabled(1, !use);
    button.onClick.setEnabled(2, use);
    button.onClick.setEnabled(3, third);
    if (auto* text = button.object().getInChildren<Label>(true)) text->setText(label);
    Object& holder = button.object();
    // Both levels of children are checked before they are indexed; a button built without the
    // count holder still gets its label and listeners.
    if (holder.childCount() > kCountHolder && holder.child(kCountHolder).childCount() > 1) {
        if (auto* countText = holder.child(kCountHolder).child(1).get<Label>()) {
            // A stored counter below zero is shown as 0.
            countText->setText(std::to_string(count > 0 ? count : 0));
        }
    }
}

void showPrices(const std::vector<Ref<Label>>& labels, bool skips) {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    // Without the bridge the labels keep the text they already have.
    if (bridge == nullptr) return;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The position in the list is the price index, so reordering the labels in content would
        // show prices against the wrong packs.
        const int index = static_cast<int>(i);
        if (Label* label = labels[i].get())
            label->setText(skips ? bridge->GetSkipPrice(index) : bridge->GetHintPrice(index));
    }
}

}  // namespace

// ---- HelpScreen

std::string HelpScreen::useHint() { return LanguageControllerNew::sharedText("HelpScreen.useHint"); }
std::string HelpScreen::useNextHint() { return LanguageControllerNew::sharedText("HelpScreen.useNextHint"); }
std::string HelpScreen::useSkip() { return LanguageControllerNew::sharedText("HelpScreen.useSkip"); }
std::string HelpScreen::getMoreHints() { return LanguageControllerNew::sharedText("HelpScreen.getMoreHints"); }
std::string HelpScreen::getMoreSkips() { return LanguageControllerNew::sharedText("HelpScreen.getMoreSkips"); }

void HelpScreen::describe(Schema<HelpScreen>& schema) {
    using Self = HelpScreen;
    schema.field("ShopScreen", &Self::ShopScreen)
        .field("specialOfferScreen", &Self::specialOfferScreen)
        .field("close", &Self::close)
        .field("useHintBtn", &Self::useHintBtn)
        .field("useSkipBtn", &Self::useSkipBtn)
        .field("repeatHintObj", &Self::repeatHintObj)
        .field("askUsObject", &Self::askUsObject)
        .field("replayHintText", &Self::replayHintText);
    schema.operation("Load", &Self::Load)
        .operation("AddHints", &Self::AddHints)
        .operation("AddSkips", &Self::AddSkips)
        .operation("EnableReapeatHint", &Self::EnableReapeatHint)
        .operation("ReapeatHintInteractive", &Self::ReapeatHintInteractive)
        .operation("CallRepeatHint", &Self::CallRepeatHint)
        .operation("ActivateShopFromHere", &Self::ActivateShopFromHere)
        .operation("ActivateShopAfterRewardedScreen", &Self::ActivateShopAfterRewardedScreen)
        .operation("ReturnShop", &Self::ReturnShop);
}

void HelpScreen::whenBuilt() {
    // A template is passed over, so that `instance` refers to a dialog in the scene and not to the
    // model it is copied from.
    if (!object().isTemplate()) instance = Ref<HelpScreen>(this);
}

void HelpScreen::whenEnabled() {
    // Texts are refreshed before Load, so a button label that also carries a LocalizedText ends up
    // with the wording Load chooses.
    for (LocalizedText* text : object().getAll<LocalizedText>()) text->Refresh();
    // An item still in hand is put down when the dialog opens.
    if (Object* held = AssetBar::selected.get().get()) {
        if (auto* item = held->get<AssetBarItem>()) item->Deactivate();
    }
    Load();
}

void HelpScreen::Load() {
    Button* hint = useHintBtn.get();
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    const HintWihtAssetLIST* list = HintWihtAssetLIST::instance.get().get();
    const Level* level = Level::instance.get().get();
    // The exemption for one level covers the plan only: a playing HintWihtAssetLIST still locks
    // the hint button there. Without a current level, a playing plan counts as locking.
    const bool planPlays =
        plan != nullptr && plan->playHint && (level == nullptr || level->id != kLevelWithFreeHintButton);
    // Load turns the button off but does not turn it on again; that is left to other code. It must
    // happen before the replay button copies this state below.
    if (hint != nullptr && (planPlays || (list != nullptr && list->playHint))) hint->setInteractable(false);
    // Once the door is open the replay gives way to askUsObject. Until then the replay can be
    // pressed exactly when the hint button can, so a hint that locks one locks both, and without a
    // hint button the replay is off.
    if (Level::doorOpened) {
        EnableReapeatHint(false);
    } else {
        ReapeatHintInteractive(hint != nullptr && hint->interactable);
    }
    const int hints = PlayerPrefs::GetInt("hintsLeft");
    if (hint != nullptr) {
        // Read after the door check above, which may just have hidden the replay button. An empty
        // counter wins over it: 0 hints gives "get more" even while a replay is on offer, whereas
        // 2 hints give "next hint" with the replay shown and "use hint" without it.
        const bool replaying = repeatHintObj && repeatHintObj->activeSelf();
        showCounter(*hint, hints <= 0 ? getMoreHints() : (replaying ? useNextHint() : useHint()), hints, hints > 0,
                    false);
    }
    const int skips = PlayerPrefs::GetInt("skipsLeft");
    if (Button* skip = useSkipBtn.get()) {
        // The skip's third listener goes on and off together with its "use" listener; the hint
        // button keeps its third off.
        showCounter(*skip, skips <= 0 ? getMoreSkips() : useSkip(), skips, skips > 0, skips > 0);
    }
}

std::vector<WrittenText> HelpScreen::writtenTexts() {
    std::vector<WrittenText> written;
    // Pairs one label with each text it may carry, and adds nothing for a button or label that is
    // not set. The lists below must follow the choices in Load, or a new wording would be missing
    // here.
    const auto add = [&written](const Ref<Button>& button, std::initializer_list<std::string> texts) {
        Label* label = button ? button->object().getInChildren<Label>(true) : nullptr;
        if (label == nullptr) return;
        for (const std::string& text : texts) written.push_back({label, text});
    };
    add(useHintBtn, {useHint(), useNextHint(), getMoreHints()});
    add(useSkipBtn, {useSkip(), getMoreSkips()});
    return written;
}

void HelpScreen::AddHints(int i) {
    // The sum is stored first because Load reads the counter back from PlayerPrefs: 5 stored plus
    // 3 shows 8. The save comes last, so it runs with the new value in place.
    PlayerPrefs::SetInt("hintsLeft", PlayerPrefs::GetInt("hintsLeft") + i);
    Load();
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->AutoSave();
}

void HelpScreen::AddSkips(int i) {
    PlayerPrefs::SetInt("skipsLeft", PlayerPrefs::GetInt("skipsLeft") + i);
    Load();
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->AutoSave();
}

void HelpScreen::EnableReapeatHint(bool b) {
    // Exactly one of the two objects is switched on, so they can share one place in the dialog.
    if (Object* o = repeatHintObj.get()) o->setActive(b);
    if (Object* o = askUsObject.get()) o->setActive(!b);
}

void HelpScreen::ReapeatHintInteractive(bool b) {
    Object* replay = repeatHintObj.get();
    if (replay == nullptr) return;
    if (auto* button = replay->get<Button>()) button->setInteractable(b);
    // With fewer than 11 children there is no image to tint; the button itself has been switched
    // by then.
    if (replay->childCount() <= kReplayImage) return;
    Object& imageHolder = replay->child(kReplayImage);
    if (auto* image = imageHolder.get<Image>()) image->setColor(b ? kReplayImageOn : kReplayImageOff);
    if (imageHolder.childCount() > 0) {
        if (auto* text = imageHolder.child(0).get<Label>()) text->setColor(b ? kReplayTextOn : kReplayTextOff);
    }
}

void HelpScreen::CallRepeatHint() {
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->RepeatHint();
}

void HelpScreen::switchClose(bool toShop) {
    Object* button = close.get();
    Button* b = button != nullptr ? button->get<Button>() : nullptr;
    if (b == nullptr) return;
    // Listener 0 is the ordinary close, and 3 and 4 take its place while the shop is open. The
    // three must change together, or one click would run both ways of closing.
    b->onClick.setEnabled(0, !toShop);
    b->onClick.setEnabled(3, toShop);
    b->onClick.setEnabled(4, toShop);
}

void HelpScreen::ActivateShopFromHere(std::string location) {
    if (Object* shop = ShopScreen.get()) shop->setActive(true);
    // The dialog hides itself in favour of the shop, and the rest of the method still runs.
    // ReturnShop has to follow later, since the close button keeps its shop listeners until then.
    object().setActive(false);
    switchClose(true);
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->CountShopOpened(location);
    }
    if (SpecialOffer* offer = SpecialOffer::instance.get().get()) offer->ProveriIUpaliSpecialOffer(location);
}

// For a shop that is already being shown by other means: only the close button needs switching.
void HelpScreen::ActivateShopAfterRewardedScreen() { switchClose(true); }

void HelpScreen::ReturnShop() { switchClose(false); }

// ---- HintViewHelper

void HintViewHelper::describe(Schema<HintViewHelper>& schema) {
    schema.field("dividers", &HintViewHelper::dividers)
        .field("rewardSlot", &HintViewHelper::rewardSlot)
        .field("waitTime", &HintViewHelper::waitTime)
        .field("timer", &HintViewHelper::timer)
        .field("coinText", &HintViewHelper::coinText)
        .field("showVideo", &HintViewHelper::showVideo);
    schema.operation("HideFreeHint", &HintViewHelper::HideFreeHint);
}

void HintViewHelper::whenEnabled() {
    // Looks at once, so the dialog does not show an outdated offer until the first interval has
    // passed.
    checkOffer();
    showPrices(coinText, false);
}

void HintViewHelper::everyFrame() {
    timer += Engine::current().time().deltaTime();
    // With a waitTime of 0.5 and frames of 0.2 seconds the third frame looks again, at about 0.6.
    // The timer then restarts from zero and the excess is dropped.
    if (timer > waitTime) {
        checkOffer();
        timer = 0.0F;
    }
}

void HintViewHelper::setSpacing(float spacing) {
    if (Object* r = row()) {
        if (auto* layout = r->get<LayoutGroup>()) layout->setSpacing(spacing);
    }
}

Object* HintViewHelper::row() const {
    // Each level is checked before the next is entered, so a dialog with another layout yields
    // null and the callers do nothing.
    if (object().childCount() == 0 || object().child(0).childCount() == 0 ||
        object().child(0).child(0).childCount() == 0) {
        return nullptr;
    }
    return &object().child(0).child(0).child(0);
}

void HintViewHelper::noInternetShop() {
    if (Object* r = row()) {
        if (auto* events = r->get<OnEnableOnDisable>()) events->NoInternetShop();
    }
}

void HintViewHelper::checkOffer() {
    // VideoController.AreVideoAdsReady() asks again once the rewarded-video front exists; its answer is the last one.
    const bool videos = VideoController::VideoAdsAreReady;
    // The offer needs all three: no package bought, a network, and a video ready. This branch runs
    // at every look, and clearing showVideo arms the hiding branch again.
    if (PlayerPrefs::GetInt("package_bought") == 0 && Services::networkReachable() && videos) {
        showVideo = false;
        if (Object* slot = rewardSlot.get()) slot->setActive(true);
        setSpacing(kSpacingWithOffer);
    } else if (!showVideo) {
        // showVideo reads the other way round from its name: true means the offer is already
        // hidden. It starts false, so a first look without a video hides the slot and calls
        // noInternetShop once, and later looks change nothing until a video has been available.
        showVideo = true;
        setSpacing(kSpacingWithoutOffer);
        if (Object* slot = rewardSlot.get()) slot->setActive(false);
        noInternetShop();
    }
}

void HintViewHelper::HideFreeHint() {
    setSpacing(kSpacingWithoutOffer);
    if (object().childCount() > 0) {
        // Goes further than checkOffer: scrolling and the dividers go off too, and nothing in this
        // class turns them on again.
        if (auto* scroll = object().child(0).get<ScrollView>()) scroll->setEnabled(false);
    }
    if (Object* slot = rewardSlot.get()) slot->setActive(false);
    if (Object* d = dividers.get()) d->setActive(false);
    noInternetShop();
}

// ---- SkipHelper

void SkipHelper::describe(Schema<SkipHelper>& schema) { schema.field("coinText", &SkipHelper::coinText); }

// Prices are written on each enable, so they are as current as the last opening of the dialog.
void SkipHelper::whenEnabled() { showPrices(coinText, true); }

}  // namespace lk
