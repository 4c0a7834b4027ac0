#pragma once

#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "engine/text/font.hpp"

namespace lk {

class Label;
class Image;

/// Switches the font of the interface's texts for the languages that need their own: Korean (whose texts also
/// grow) and Thai. It also gives the current special font to the texts of each room once the room is in place.
/// Texts whose object is tagged "defaultFont" keep their font and size.
class FontController final : public Component {
public:
    static inline ClassWide<Ref<FontController>> instance;  ///< Set when the first one is set up.

    text::Typeface koreanFont;
    text::Typeface thaiFont;
    text::Typeface defaultFont;
    text::Typeface currentFont;  ///< The font last applied by a language change.
    Ref<Object> roomObj;         ///< The holder that level rooms are placed under.
    /// The texts it manages; when content gives none, every text under its object, inactive ones included,
    /// collected at the first language change.
    std::vector<Ref<Label>> uiTexts;
    int resizeAmount = 25;     ///< Points that Korean texts grow by.
    bool firstTime = true;     ///< No language change has been applied yet.
    bool roomChanged = false;  ///< A room watcher has finished at least once.

    static void describe(Schema<FontController>& schema);

    /// The language service is about to switch from `oldLang` to `newLang`.
    void LanguageChanged(std::string oldLang, std::string newLang);
    /// Sets `font` on every text under `root`, inactive ones included, whatever their tag.
    static void LanguageChanged(Object& root, const text::Typeface& font);
    /// Waits, in real time, until a room is in place, then `delay` seconds more, and gives its texts `font`.
    Routine ListenRoomChange(text::Typeface font, float delay);
    /// A level has started: give its room the special font when one is in use.
    void SetFontForRoom();

private:
    void whenCreated() override;
};

/// The title logo: the artwork of the stored language, with its own scale and two special layouts.
class LogoHelper final : public Component {
public:
    static inline ClassWide<Ref<LogoHelper>> instance;
    std::vector<Picture> logos;                     ///< The 22 logos, by the index of their language.
    Ref<Image> logo;                                ///< The image that shows it; the one on this object when not set.
    static inline ClassWide<std::string> language;  ///< The code last read.

    static void describe(Schema<LogoHelper>& schema);

    /// Shows the logo of the stored "language".
    void CheckLanguage();
    /// Logo 0 at scale 1 on the main image, every child hidden.
    void DefaultLogo();
    static std::string GetLanguageFormDevice();

private:
    void whenCreated() override;
    void whenStarted() override;
    void showOnChild(std::size_t child, std::size_t sprite);
};

/// Prepares the text on its object for right-to-left reading: the text is broken into the lines its layout makes,
/// and each line is shaped and put in visual order, so that the lines read correctly and in the right order.
/// It works in Arabic, and in every language on a text tagged "defaultFont".
class ArabicFixerUIText final : public Component {
public:
    Ref<Label> textComponent;
    std::string textField;          ///< The text this component last produced, so that it is not fixed twice.
    bool fixHere = false;           ///< No localiser manages the text, so this component fixes it by itself.
    std::string LineEnding = "\n";  ///< Put at each line break.
    bool dontFixLines = false;      ///< Fix the text as one piece, without splitting it into lines.

    static void describe(Schema<ArabicFixerUIText>& schema);

    void FixArabicText();
    /// `baseText` broken at the layout's line breaks, each line shaped and reordered.
    std::string MyRtlFix(const std::string& baseText);

private:
    void whenCreated() override;
    void whenEnabled() override;
    void everyFrame() override;
    void fixWhenManagedHere();
};

/// Wraps a longer Arabic text by itself: each paragraph is shaped first, and its words are then filled into lines
/// from its logical start, which is the visual end, so that the lines read from the top.
class ArabicLineFixer final : public Component {
public:
    std::string ArabicText;  ///< The logical text to show.

    static void describe(Schema<ArabicLineFixer>& schema);

    void SetArabicText(std::string text);
    Routine FixLines();
};

/// The words of one shaped paragraph filled into lines no wider than `width`, taking words from its end. `measure`
/// gives the one-line width of a text. A word wider than `width` gets a line of its own.
std::vector<std::string> wrapShapedWords(const std::string& shaped, float width,
                                         const std::function<float(const std::string&)>& measure);

}  // namespace lk
