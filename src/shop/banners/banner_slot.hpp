#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "shop/banners/banner_rules.hpp"

namespace lk {

/// Which Admix template a slot makes its Admix placement from; the templates' array starts at the first of these.
enum class AdmixType {
    music_frame_top = 3,
    music_frame_bottom = 4,
    art_canvas = 5,
    art_frame = 6,
    history_canvas = 7,
    canteen_frame = 8,
    gym_canvas = 9,
    gym_frame = 10,
    basement_frame = 11,
    ambulance_canvas = 12,
    ambulance_papernote = 13,
    geography_frame = 14,
    chemistry_frame = 15,
    biology_frame_top = 16,
    biology_frame_bottom = 17,
    garage_frame = 18,
};
template <>
struct EnumNames<AdmixType> {
    // Numbers 0 to 2 name no type.
    static constexpr std::array<std::string_view, 19> names{"",
                                                            "",
                                                            "",
                                                            "music_frame_top",
                                                            "music_frame_bottom",
                                                            "art_canvas",
                                                            "art_frame",
                                                            "history_canvas",
                                                            "canteen_frame",
                                                            "gym_canvas",
                                                            "gym_frame",
                                                            "basement_frame",
                                                            "ambulance_canvas",
                                                            "ambulance_papernote",
                                                            "geography_frame",
                                                            "chemistry_frame",
                                                            "biology_frame_top",
                                                            "biology_frame_bottom",
                                                            "garage_frame"};
};

enum class AdinmoType { defaultAd = 0, wide = 1 };
template <>
struct EnumNames<AdinmoType> {
    static constexpr std::array<std::string_view, 2> names{"defaultAd", "wide"};
};

/// The common base of every placement on an advert surface: the house banner and the four networks'.
class InGameBannerAD : public Component {
public:
    virtual InGameBannerSceneID inGameBannerSceneID() const = 0;
    virtual InGameBannerNetworkType inGameBannerNetworkType() const = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual void TurnOnBanner() = 0;
    virtual void TurnOFFBanner() = 0;

    static void describe(Schema<InGameBannerAD>& schema);
};

/// The waterfall: the order in which a slot tries the networks, from the remote configuration. One per scene with
/// slots, made before they start.
class InGameBannerAdsController final : public Component {
public:
    static inline ClassWide<Ref<InGameBannerAdsController>> instance;
    /// What the networks add to their local position to hide themselves.
    static constexpr glm::vec3 HidingBannerOffset{10000.0F, 1.0F, 0.0F};

    std::string bannerOrder = "01234";  ///< Digits of networks; the remote order replaces it when created.
    std::vector<InGameBannerNetworkType> activeListForWaterFallSetup;

    static void describe(Schema<InGameBannerAdsController>& schema);

private:
    void whenCreated() override;
};

/// What the placements tell the slots: loaded or not, the network, the reporting placement's own object.
class BannerStateChanged {
public:
    using Report = std::function<void(bool loaded, InGameBannerNetworkType network, Object& reporter)>;
    /// Listens until `remove` with the returned number.
    int add(Report report);
    void remove(int id);
    void fire(bool loaded, InGameBannerNetworkType network, Object& reporter);

private:
    std::vector<std::pair<int, Report>> listeners_;
    int next_ = 0;
};

/// One advert surface: it shows one placement at a time, the first of the waterfall that it has, moves on to the
/// next when the shown one's network fails, and hides its house banner once any of its placements has loaded.
class Banner final : public Component {
public:
    using StateChanged = BannerStateChanged;
    /// The one report channel between the placements and the slots, for the whole game.
    static inline ClassWide<StateChanged> InGameBannerAdStateChanged;
    /// The object layer of the placements that the slot makes.
    static constexpr int kBannerLayer = 9;
    /// Degrees: the local rotation of the AdInMo placement.
    static constexpr glm::vec3 kAdinmoRotation{90.0F, 105.0F, -75.0F};

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool disableIfDefault = false;  ///< Hide the whole slot rather than show its house banner.
    /// After set-up, entry n is network n's placement and the house banner is last. Content gives four: a
    /// placeholder where the Admix placement goes (it lends its place), the Adverty and Anzu placements (the AdInMo
    /// placement takes the Anzu one's place) and the house banner. An empty entry has no placement.
    std::vector<Ref<InGameBannerAD>> banners;
    AdmixType admixType = AdmixType::music_frame_top;
    AdinmoType adinmoType = AdinmoType::defaultAd;  ///< Not read: the Admix placement's banner type decides.
    int index = 0;                                  ///< The position in the waterfall.

    static void describe(Schema<Banner>& schema);

private:
    void whenEnabled() override;
    void whenStarted() override;
    void whenDisabled() override;
    void setUp();
    void chooseFirst();
    void setSorting();
    void reported(bool loaded, Object& reporter);
    /// The placement of the network at waterfall position `at`; none when the slot has none.
    InGameBannerAD* entryAt(int at) const;
    bool isDefault(const InGameBannerAD* entry) const;
    void showEntry(int at, bool shown) const;
    /// The next position whose network has a placement; shows it, or hides the slot when that is the house banner
    /// and the slot would rather hide.
    void moveOn();

    int listening_ = -1;  ///< Our number on the report channel while enabled.
};

/// The house banner: the game's own picture, always there when no network fills the surface.
class HomeInGameBanner final : public InGameBannerAD {
public:
    InGameBannerSceneID bannerID = InGameBannerSceneID::top_center;

    static void describe(Schema<HomeInGameBanner>& schema);

    InGameBannerSceneID inGameBannerSceneID() const override { return bannerID; }
    InGameBannerNetworkType inGameBannerNetworkType() const override { return InGameBannerNetworkType::Home; }
    bool IsBannerLoaded() override { return true; }
    void TurnOnBanner() override;
    void TurnOFFBanner() override;
};

/// The templates of the Admix placements, by `AdmixType`. Lives in the scene; its templates stay inactive.
class AdmixController final : public Component {
public:
    static inline ClassWide<Ref<AdmixController>> instance;
    std::vector<Ref<Object>> admixBannerTypes;

    static void describe(Schema<AdmixController>& schema);

    /// The template for a type: index type - 3, or the last one outside the array; none for an empty array.
    Object* getObjectByEnum(AdmixType type) const;

private:
    void whenCreated() override;
    /// Content names a type by its number.
    Ref<Object> getObjectByNumber(int type) const { return Ref<Object>(getObjectByEnum(static_cast<AdmixType>(type))); }
};

/// The templates of the AdInMo placements: 0 the default one, 1 the wide one.
class AdinmoController final : public Component {
public:
    static inline ClassWide<Ref<AdinmoController>> instance;
    std::vector<Ref<Object>> adinmoBannerTypes;

    static void describe(Schema<AdinmoController>& schema);

    /// The template at an index; none outside the array.
    Object* getObjectByIndex(int i) const;
    Object* getObjectByEnum(AdinmoType type) const { return getObjectByIndex(static_cast<int>(type)); }

private:
    void whenCreated() override;
    Ref<Object> getObjectByNumber(int type) const { return Ref<Object>(getObjectByIndex(type)); }
};

}  // namespace lk
