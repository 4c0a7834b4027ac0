#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace pugi {
class xml_node;
}

namespace lk {

/// Appends the inner text of a language document's element to `out`: all of its text, in document order, with the
/// markup left out.
void appendInnerText(const pugi::xml_node& node, std::string& out);

class LocalizedText;

/// What replaces the placeholder "X*X" of a localised text.
enum class ReplaceWith { NO_REPLACE, REPLACE_WITH, NEW_LINE, BIND_WITH_STRING };
/// A change of case applied to the whole text after the replacement.
enum class CaseChange { NO_CHANGE, TO_UPPERCASE, TO_LOWERCASE };
/// Where a localised text goes: the text on the same object, or a text field of another component.
enum class BindWith { LOCALIZE_UI_TEXT, BIND_WITH_STRING };
/// A fixed text put before or after the result.
enum class AddText { NO, TO_BEGINNING, TO_END };

template <>
struct EnumNames<ReplaceWith> {
    static constexpr std::array<std::string_view, 4> names{"NO_REPLACE", "REPLACE_WITH", "NEW_LINE",
                                                           "BIND_WITH_STRING"};
};
template <>
struct EnumNames<CaseChange> {
    static constexpr std::array<std::string_view, 3> names{"NO_CHANGE", "TO_UPPERCASE", "TO_LOWERCASE"};
};
template <>
struct EnumNames<BindWith> {
    static constexpr std::array<std::string_view, 2> names{"LOCALIZE_UI_TEXT", "BIND_WITH_STRING"};
};
template <>
struct EnumNames<AddText> {
    static constexpr std::array<std::string_view, 3> names{"NO", "TO_BEGINNING", "TO_END"};
};

/// The language service: chooses the language, loads its document, answers lookups by tag and keeps every
/// registered text current. The first one made registers itself and lives for the whole run; a later one survives
/// too, loads its own document, but texts register with the first.
class LanguageControllerNew final : public Component {
public:
    static inline ClassWide<Ref<LanguageControllerNew>> instance;
    /// The code of the language in use.
    static inline ClassWide<std::string> language;
    static constexpr std::string_view REPLACE_CHARS = "X*X";
    static constexpr std::string_view parentPath = "/root/";

    /// The registered localisers, in order of registration; one registered twice is listed twice.
    std::vector<Ref<LocalizedText>> listeners;

    LanguageControllerNew();
    ~LanguageControllerNew() override;
    static void describe(Schema<LanguageControllerNew>& schema);

    /// Switches to `lang`: tells the font switcher, loads the document and refreshes every registered text and the
    /// shared texts. It does not store the choice.
    void ChangeLanguage(std::string lang);
    void AddListener(LocalizedText* text);
    void RemoveListener(LocalizedText* text);
    /// The text of `tag` in the current document; empty, with a warning, when the document lacks it.
    std::string ReturnInnerText(const std::string& tag) const;
    /// `text` with every "X*X" replaced by `replaceWith`.
    static std::string ReplaceConstChars(const std::string& text, const std::string& replaceWith);
    /// The device's language as a code; English for a language the game is not written in.
    static std::string GetLanguageFormDevice();
    /// Fills the shared texts from the current document, in the order of their table.
    void SetLocalizedStrings();

    /// Mends a document of the older shape, where a language's texts sit under "languages" and a later copy of a
    /// text overrides the first: the first copy takes the later one's text. Writes the whole document to
    /// "fixed_" + language + ".xml" in the working folder. A maintenance tool; the game never calls it.
    void FixXml();

    /// The file of a language's document under the assets folder.
    static std::string documentName(std::string_view code) { return "texts/fixed_" + std::string(code) + ".xml"; }

    /// Texts that other screens build their messages from, refreshed at every load of a document. Each is named
    /// after the class and the field that use it ("Tutorial.dialog1"); see `sharedText`.
    struct SharedTextTag {
        std::string_view name;  ///< "Class.field".
        std::string_view tag;
    };
    static const std::vector<SharedTextTag>& sharedTextTags();
    /// The shared text of that name in the current language; empty before a document is loaded.
    static std::string sharedText(std::string_view name);

private:
    struct Document;
    std::unique_ptr<Document> xmlDocument;  ///< The parsed document of the current language.
    static inline ClassWide<std::map<std::string, std::string, std::less<>>> sharedTexts;

    void whenCreated() override;
};

/// Puts the text of one tag, in the current language, on the text of its object or into a field of another
/// component, with an optional placeholder replacement, change of case and added text.
class LocalizedText final : public Component {
public:
    bool refreshInUpdate = false;  ///< Apply the text again every frame.
    std::string xmlTag;            ///< Empty: the service never localises this text.
    std::string finalText;         ///< The text last produced.
    std::string originalText;      ///< The text last looked up, before any replacement.
    ReplaceWith replaceType = ReplaceWith::NO_REPLACE;
    std::string replaceText;  ///< For `REPLACE_WITH`.
    /// For a `BIND_WITH_STRING` replacement: the field of this component whose value replaces "X*X".
    Ref<Component> componentForReplace;
    std::string replaceVariableName;
    CaseChange changeCase = CaseChange::NO_CHANGE;
    BindWith bindWith = BindWith::LOCALIZE_UI_TEXT;
    /// For `bindWith` = `BIND_WITH_STRING`: the component and the name of its text field that receives the result.
    Ref<Component> componentForLocalize;
    std::string localizeVariableName;
    AddText addText = AddText::NO;
    std::string beginningText;
    std::string endText;
    bool waitForStart = false;  ///< No service was there when enabled, so localising waits for the start.

    static void describe(Schema<LocalizedText>& schema);

    /// Produces the text from `originalText` (the text looked up) and shows it.
    void Localize(std::string originalText);
    /// Localises again when active and bound to a field, so that the field's new value shows.
    void Refresh();

private:
    void whenCreated() override;
    void whenEnabled() override;
    void whenStarted() override;
    void whenDisabled() override;
    void everyFrame() override;
    void applyThaiFont();
    void localizeFromService();
};

/// The language menu. Its buttons pass a language code each.
class LanguageContoller final : public Component {
public:
    std::string language;  ///< The code last chosen through it.

    static void describe(Schema<LanguageContoller>& schema);

    /// Stores `lang` as the player's choice, switches to it, updates the title logo and frees what the old language
    /// used.
    void SetLanguage(std::string lang);
    void ChangeLanguage(std::string lang);
};

/// Reads a described field of `component` as text: a text field as it stands, any other value as its content
/// form. Empty, with a fault, when there is no such field.
std::string readFieldAsText(const Component& component, std::string_view field);
/// Writes `value` into a described text field of `component`; a fault when there is no such text field.
void writeTextField(Component& component, std::string_view field, const std::string& value);

}  // namespace lk
