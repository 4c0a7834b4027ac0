#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Label;
template <typename T>
class Schema;

/// The scale of a strike-through line over a price of `priceLength` characters, where `wordLength` characters of the
/// text are the offer's leading word ("only"): it grows by 0.09 a character of the price.
glm::vec3 strikeScale(std::size_t priceLength, std::size_t wordLength);

/// A red line through an old price, sized to the price's text every frame.
class StrikedText final : public Component {
public:
    Ref<Label> target;  ///< The price text that the line crosses.

    static void describe(Schema<StrikedText>& schema);

    /// Sizes the line to the price now.
    void SetRedLineScaleY();

protected:
    void everyFrame() override { SetRedLineScaleY(); }
};

/// Hides an object for later and shows it again, so that a dialog can step aside for another and come back.
class LastOpenedHelper final : public Component {
public:
    Ref<Object> lastOpened;  ///< The object hidden for later; none before the first `SetForLater`.

    static void describe(Schema<LastOpenedHelper>& schema);

    void SetForLater(Ref<Object> lastObj);
    /// Shows the object hidden last; nothing when there is none.
    void OpenLastObj();
};

/// A marker on the start screen.
class StartScreen final : public Component {
public:
    Ref<Label> numOfPoints;  ///< Not used.

    static void describe(Schema<StartScreen>& schema);
};

/// On the start screen: looks at the room camera's zoom switch every frame and leaves it as it is.
class StartScreenZoom final : public Component {
public:
    static void describe(Schema<StartScreenZoom>& schema);

protected:
    void everyFrame() override;
};

/// Under the restore-purchases text; its one operation has no effect.
class UnderlineText final : public Component {
public:
    static void describe(Schema<UnderlineText>& schema);
    void SetUnderlineForRestorePurchase() {}
};

/// A marker on subtitles.
class SubText final : public Component {
public:
    static void describe(Schema<SubText>& schema);
};

/// A marker on elements sized for the screen elsewhere.
class SizeByResolution final : public Component {
public:
    static void describe(Schema<SizeByResolution>& schema);
};

}  // namespace lk
