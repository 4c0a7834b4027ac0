/*
 * Runs the advert surfaces of a scene: a Banner holds the placements of several networks and shows
 * them in the order of a shared waterfall. The controllers publish themselves through their static
 * instance when created, and must exist before a slot starts, because setUp stops early without
 * the Admix templates or the waterfall. Afterwards placements report through
 * InGameBannerAdStateChanged; a slot also hears reports meant for other slots and acts only on
 * those from its own placements. Banner::index is a position in the waterfall, not in banners, and
 * entryAt translates between the two.
 */
#include "shop/banners/banner_slot.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/log.hpp"
#include "engine/render/drawn.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "host/communication_controller.hpp"
#include "shop/banners/network_banners.hpp"

namespace lk {

LK_COMPONENT(InGameBannerAdsController);
LK_COMPONENT(Banner);
LK_COMPONENT(HomeInGameBanner);
LK_COMPONENT(AdmixController);
LK_COMPONENT(AdinmoController);

namespace {

constexpr std::string_view kTopic = "banners";

// A null entry is let through, so callers can pass on whatever entryAt or an empty Ref gives.
void setActive(InGameBannerAD* entry, bool shown) {
    if (entry != nullptr) entry->object().setActive(shown);
}

}  // namespace

// ---- the placements' base

void InGameBannerAD::describe(Schema<InGameBannerAD>& schema) {
    using Self = InGameBannerAD;
    schema.operation("IsBannerLoaded", &Self::IsBannerLoaded)
        .operation("TurnOnBanner", &Self::TurnOnBanner)
        .operation("TurnOFFBanner", &Self::TurnOFFBanner);
}

// ---- the report channel

int BannerStateChanged::add(Report report) {
    // Numbers count up from 0 and are not reused after a removal, so an old number cannot come to
    // mean another listener, and -1 matches none.
    listeners_.emplace_back(next_, std::move(report));
    return next_++;
}

void BannerStateChanged::remove(int id) {
    std::erase_if(listeners_, [id](const auto& listener) { return listener.first == id; });
}

void BannerStateChanged::fire(bool loaded, InGameBannerNetworkType network, Object& reporter) {
    // From a copy, since a slot may stop listening while it hears.
    const std::vector<std::pair<int, Report>> now = listeners_;
    for (const auto& [id, report] : now) {
        // The copy can hold listeners removed during this very report, so the live list is asked
        // before each call. With listeners 0, 1 and 2, if 0 removes 1, then 1 is skipped and 2
        // still hears. A listener added meanwhile is not in the copy and first hears the next
        // report.
        const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                                [id = id](const auto& listener) { return listener.first == id; });
        if (stillListening) report(loaded, network, reporter);
    }
}

// ---- InGameBannerAdsController

void InGameBannerAdsController::describe(Schema<InGameBannerAdsController>& schema) {
    using Self = InGameBannerAdsController;
    schema.field("bannerOrder", &Self::bannerOrder)
        .field("activeListForWaterFallSetup", &Self::activeListForWaterFallSetup);
}

void InGameBannerAdsController::whenCreated() {
    instance = Ref<InGameBannerAdsController>(this);
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bannerOrder = bridge->GetBannerOrder(bannerOrder);
    }
    const std::vector<InGameBannerNetworkType> order = banners::waterfallOf(bannerOrder);
    // Appended, not assigned: entries that content put in the list keep their place at the front.
    // A list holding Home with the order "01" becomes Home, Admix, Adverty.
    activeListForWaterFallSetup.insert(activeListForWaterFallSetup.end(), order.begin(), order.end());
    logInfo(kTopic, "waterfall {}", bannerOrder);
}

// ---- Banner

void Banner::describe(Schema<Banner>& schema) {
    using Self = Banner;
    schema.field("sortingLayerName", &Self::sortingLayerName)
        .field("sortingOrder", &Self::sortingOrder)
        .field("disableIfDefault", &Self::disableIfDefault)
        .field("banners", &Self::banners)
        .field("admixType", &Self::admixType)
        .field("adinmoType", &Self::adinmoType)
        .field("index", &Self::index);
}

void Banner::whenEnabled() {
    listening_ = InGameBannerAdStateChanged->add(
        [self = Ref<Banner>(this)](bool loaded, InGameBannerNetworkType /*network*/, Object& reporter) {
            if (Banner* slot = self.get()) slot->reported(loaded, reporter);
        });
    setSorting();
}

void Banner::whenDisabled() {
    InGameBannerAdStateChanged->remove(listening_);
    listening_ = -1;
}

void Banner::whenStarted() { setUp(); }

void Banner::setUp() {
    AdmixController* admixHolder = AdmixController::instance.get().get();
    Object* admixTemplate = admixHolder == nullptr ? nullptr : admixHolder->getObjectByEnum(admixType);
    if (admixTemplate == nullptr) return;
    Transform& here = object().transform();
    Object& admixObject = engine().instantiate(*admixTemplate, here.position(), glm::quat(1, 0, 0, 0), &object());
    AdMixInGameBanner* admix = admixObject.get<AdMixInGameBanner>();
    if (admix == nullptr) return;
    if (!banners.empty()) {
        if (InGameBannerAD* place = banners.front().get()) {
            const Transform& from = place->object().transform();
            admixObject.transform().setPosition(from.position());
            admixObject.transform().setLocalScale(from.localScale());
            admixObject.transform().setRotation(from.rotation());
        }
        // The placeholder has lent its position, scale and rotation and now leaves the list, so
        // reported() no longer counts its object as one of the slot's own.
        banners.front() = Ref<InGameBannerAD>(admix);
    } else {
        banners.emplace_back(admix);
    }
    admixObject.setLayer(kBannerLayer);

    AdinmoController* adinmoHolder = AdinmoController::instance.get().get();
    const int adinmoIndex = admix->bannerType == BannerType::wide ? 1 : 0;
    if (Object* adinmoTemplate = adinmoHolder == nullptr ? nullptr : adinmoHolder->getObjectByIndex(adinmoIndex)) {
        Object& adinmoObject = engine().instantiate(*adinmoTemplate, here.position(), glm::quat(1, 0, 0, 0), &object());
        if (AdinmoInGameBanner* adinmo = adinmoObject.get<AdinmoInGameBanner>()) {
            if (banners.size() > 2) {
                if (InGameBannerAD* anzuPlace = banners[2].get()) {
                    adinmoObject.transform().setPosition(anzuPlace->object().transform().position());
                    adinmoObject.transform().setLocalScale(anzuPlace->object().transform().localScale());
                }
            }
            adinmoObject.transform().setLocalEulerAngles(kAdinmoRotation);
            adinmoObject.setLayer(kBannerLayer);
            adinmo->scaleDownValue = admix->adinmoScaleDownValue;
            // Goes in just before the house banner. Content's four entries, placeholder replaced,
            // become Admix, Adverty, Anzu, Adinmo, Home: Adinmo lands at 3 and Home moves to 4,
            // their network numbers, which entryAt uses as indices. The house banner also stays
            // last, which isDefault and reported() rely on.
            banners.insert(banners.empty() ? banners.end() : banners.end() - 1, Ref<InGameBannerAD>(adinmo));
        }
    }
    // Repeated after whenEnabled, since the placements made above were not in the list then.
    setSorting();
    if (InGameBannerAdsController::instance.get().get() == nullptr) {
        setSorting();
        return;
    }
    chooseFirst();
}

// Goes through two lists: the waterfall position gives a network, and the network's number is the
// index into banners. With the waterfall "10243", position 3 holds Home, so the result is
// banners[4]. A position or network outside its list gives null, as does an empty entry.
InGameBannerAD* Banner::entryAt(int at) const {
    const InGameBannerAdsController* waterfall = InGameBannerAdsController::instance.get().get();
    if (waterfall == nullptr || at < 0 || at >= static_cast<int>(waterfall->activeListForWaterFallSetup.size())) {
        return nullptr;
    }
    const auto network = static_cast<std::size_t>(waterfall->activeListForWaterFallSetup[static_cast<std::size_t>(at)]);
    return network < banners.size() ? banners[network].get() : nullptr;
}

// The null test matters when the last entry is empty: without it, a position with no placement
// would compare equal and pass for the house banner.
bool Banner::isDefault(const InGameBannerAD* entry) const {
    // The house banner is the last entry, wherever the waterfall puts it.
    return entry != nullptr && !banners.empty() && banners.back().get() == entry;
}

void Banner::showEntry(int at, bool shown) const { setActive(entryAt(at), shown); }

void Banner::chooseFirst() {
    const InGameBannerAdsController* waterfall = InGameBannerAdsController::instance.get().get();
    if (waterfall == nullptr) return;
    // A starting index from content is kept when its network has a placement; otherwise the search
    // begins after it. With the waterfall "10243", index 0 and no Adverty placement, the slot
    // starts at position 1, Admix.
    if (entryAt(index) == nullptr) {
        const std::optional<int> next = banners::nextPlaced(
            waterfall->activeListForWaterFallSetup, index, false, [this](InGameBannerNetworkType n) {
                const auto i = static_cast<std::size_t>(n);
                return i < banners.size() && banners[i].get() != nullptr;
            });
        if (!next) return;
        index = *next;
    }
    if (disableIfDefault && isDefault(entryAt(index))) {
        object().setActive(false);
        return;
    }
    showEntry(index, true);
    setSorting();
}

// The search starts after the current position and wraps: in a waterfall of five, position 4 is
// followed by 0. The current position comes up last, after a full turn, so a slot with a single
// placement gets that same one again. Without a match, index stays as it was.
void Banner::moveOn() {
    const InGameBannerAdsController* waterfall = InGameBannerAdsController::instance.get().get();
    if (waterfall == nullptr) return;
    const std::optional<int> next =
        banners::nextPlaced(waterfall->activeListForWaterFallSetup, index, false, [this](InGameBannerNetworkType n) {
            const auto i = static_cast<std::size_t>(n);
            return i < banners.size() && banners[i].get() != nullptr;
        });
    if (!next) return;
    index = *next;
    if (disableIfDefault && isDefault(entryAt(index))) {
        object().setActive(false);
        return;
    }
    showEntry(index, true);
}

void Banner::setSorting() {
    for (const Ref<InGameBannerAD>& entry : banners) {
        const InGameBannerAD* placement = entry.get();
        if (placement == nullptr) continue;
        if (Drawn* drawn = placement->object().get<Drawn>()) {
            drawn->sortingLayer = sortingLayerName;
            drawn->sortingOrder = sortingOrder;
        }
    }
}

void Banner::reported(bool loaded, Object& reporter) {
    const bool ours = std::any_of(banners.begin(), banners.end(), [&reporter](const Ref<InGameBannerAD>& entry) {
        return entry.get() != nullptr && &entry->object() == &reporter;
    });
    if (!ours) return;
    if (loaded) {
        // Kept as it is: any loaded report hides the house banner, even the report of a placement not shown.
        if (!banners.empty()) setActive(banners.back().get(), false);
        return;
    }
    // Must come before moveOn, which overwrites index; after that the position of the entry to
    // hide would be lost.
    showEntry(index, false);
    moveOn();
}

// ---- HomeInGameBanner

void HomeInGameBanner::describe(Schema<HomeInGameBanner>& schema) {
    schema.inherit<InGameBannerAD>();
    schema.field("bannerID", &HomeInGameBanner::bannerID);
}

void HomeInGameBanner::TurnOnBanner() { object().setActive(true); }
void HomeInGameBanner::TurnOFFBanner() { object().setActive(false); }

// ---- the template holders

void AdmixController::describe(Schema<AdmixController>& schema) {
    schema.field("admixBannerTypes", &AdmixController::admixBannerTypes);
    schema.operation("getObjectByEnum", &AdmixController::getObjectByNumber);
}

void AdmixController::whenCreated() { instance = Ref<AdmixController>(this); }

// The enum starts at 3, so garage_frame (18) asks for index 15. In an array of 10 that lies
// outside, and the last template, index 9, is given instead.
Object* AdmixController::getObjectByEnum(AdmixType type) const {
    const std::optional<int> at =
        banners::admixTemplateIndex(static_cast<int>(type), static_cast<int>(admixBannerTypes.size()));
    return at ? admixBannerTypes[static_cast<std::size_t>(*at)].get() : nullptr;
}

void AdinmoController::describe(Schema<AdinmoController>& schema) {
    schema.field("adinmoBannerTypes", &AdinmoController::adinmoBannerTypes);
    // Both names can share one function because the AdinmoType values, 0 and 1, are the array
    // indices themselves.
    schema.operation("getObjectByIndex", &AdinmoController::getObjectByNumber)
        .operation("getObjectByEnum", &AdinmoController::getObjectByNumber);
}

void AdinmoController::whenCreated() { instance = Ref<AdinmoController>(this); }

// Unlike the Admix lookup, this has no fallback to the last template: an index outside the array
// gives null, and setUp then makes no AdInMo placement.
Object* AdinmoController::getObjectByIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(adinmoBannerTypes.size())) return nullptr;
    return adinmoBannerTypes[static_cast<std::size_t>(i)].get();
}

}  // namespace lk
