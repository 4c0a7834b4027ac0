/*
 * Fits texts and the title logo to the player's language. A language change swaps the typeface of
 * the interface labels, then waits for a room and does the same there; the logo takes its sprite
 * and scale from a table, by the stored language code. Arabic goes two ways: one component
 * reshapes its label when the text has changed and keeps the line breaks of the layout, the other
 * wraps shaped words by measured width, one paragraph a frame.
 */
#include "foundation/texts/fonts.hpp"

#include <cstddef>

#include "engine/base/log.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/arabic.hpp"
#include "engine/text/unicode.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/texts/language_codes.hpp"
#include "foundation/texts/localization.hpp"

namespace lk {

LK_COMPONENT(FontController);
LK_COMPONENT(LogoHelper);
LK_COMPONENT(ArabicFixerUIText);
LK_COMPONENT(ArabicLineFixer);

namespace {

constexpr std::string_view kKeepFontTag = "defaultFont";  ///< Texts on objects with this tag keep their font.
constexpr float kRoomPoll = 0.1F;                         ///< Seconds between looks for a room.
constexpr float kAfterLanguageChange = 0.3F;       ///< Seconds after a room appears before its texts change font.
constexpr float kAfterLevelStart = 0.05F;          ///< The same when a level starts.
constexpr std::string_view kLineSeparator = "\n";  ///< The platform's line separator.

// These two languages bring their own typeface; leaving one of them for any other language is what
// brings the default typeface back.
bool needsOwnFont(const std::string& code) { return code == "korean" || code == "thai"; }

/// Grows (or, for a negative amount, shrinks) a text by whole points: its largest size under best fit, else its size.
void resize(Label& label, int amount) {
    if (label.bestFit) {
        label.maxSize += amount;
    } else {
        label.fontSize += static_cast<float>(amount);
    }
}

}  // namespace

// ---- fonts

void FontController::describe(Schema<FontController>& schema) {
    schema.field("koreanFont", &FontController::koreanFont)
        .field("thaiFont", &FontController::thaiFont)
        .field("defaultFont", &FontController::defaultFont)
        .field("roomObj", &FontController::roomObj)
        .field("uiTexts", &FontController::uiTexts)
        .field("resizeAmount", &FontController::resizeAmount);
    schema
        .operation("LanguageChanged",
                   static_cast<void (FontController::*)(std::string, std::string)>(&FontController::LanguageChanged))
        .operation("SetFontForRoom", &FontController::SetFontForRoom);
}

void FontController::whenCreated() {
    // The first controller stays registered while it exists; a later one does not replace it.
    if (!instance.get()) instance = Ref<FontController>(this);
}

void FontController::LanguageChanged(std::string oldLang, std::string newLang) {
    // The list is gathered when first needed, unless content has filled it. Labels created after
    // that are not in it.
    if (uiTexts.empty()) {
        for (Label* label : object().getAllInChildren<Label>(true)) uiTexts.emplace_back(label);
    }
    // While firstTime is set, an unchanged language goes on, so a run that starts in "korean"
    // still gets its typeface.
    if (oldLang == newLang && !firstTime) return;
    const bool wasKorean = oldLang == "korean";
    const text::Typeface* font = nullptr;
    // From "thai" to "czech" the default typeface returns; from "czech" to "polish" the pointer
    // stays null, so no label is touched and no room is waited for.
    if (newLang == "korean") {
        font = &koreanFont;
    } else if (newLang == "thai") {
        font = &thaiFont;
    } else if (needsOwnFont(oldLang)) {
        font = &defaultFont;
    }
    if (font != nullptr) {
        for (const Ref<Label>& ref : uiTexts) {
            Label* label = ref.get();
            if (label == nullptr || label->object().tag() == kKeepFontTag) continue;
            // Growing on the way in and shrinking on the way out must balance. With a resizeAmount
            // of 4, a label of size 30 goes to 34 under "korean" and back to 30 afterwards, also
            // when the next language is "thai".
            if (newLang == "korean") {
                resize(*label, resizeAmount);
            } else if (wasKorean) {
                resize(*label, -resizeAmount);
            }
            label->typeface = *font;
        }
        // The typeface is remembered for SetFontForRoom, which applies it again when a level
        // starts.
        currentFont = *font;
        start(ListenRoomChange(currentFont, kAfterLanguageChange));
    }
    firstTime = false;
    // The instruction texts under roomObj rewrite themselves here (ChangeText.PromeniText) once they exist.
}

// Unlike the change of interface labels, this takes in world texts too, and it neither looks at
// the tag nor changes sizes.
void FontController::LanguageChanged(Object& root, const text::Typeface& font) {
    for (Label* label : root.getAllInChildren<Label>(true)) label->typeface = font;
    for (WorldText* world : root.getAllInChildren<WorldText>(true)) world->typeface = font;
}

// The typeface is taken by value because the routine waits: a later language change must not alter
// it under a routine still waiting. The wait ends once roomObj has at least one child.
Routine FontController::ListenRoomChange(text::Typeface font, float delay) {
    while (!roomObj || roomObj->childCount() == 0) co_await realSeconds(kRoomPoll);
    co_await realSeconds(delay);
    roomChanged = true;
    // The room holder may have gone during the delay, so it is tested again before its children
    // are visited.
    if (!roomObj) co_return;
    for (std::size_t i = 0; i < roomObj->childCount(); ++i) LanguageChanged(roomObj->child(i), font);
}

void FontController::SetFontForRoom() {
    // Until one wait for a room has finished, roomChanged is unset and a level start adds no
    // second wait. For other languages nothing needs to be applied again.
    if (needsOwnFont(PlayerPrefs::GetString("language")) && roomChanged) {
        start(ListenRoomChange(currentFont, kAfterLevelStart));
    }
}

// ---- title logo

namespace {

/// How the logo of one language is shown.
struct LogoLayout {
    std::string_view code;
    std::size_t sprite;
    float scale;
    int child;  ///< The child that shows the sprite instead of the main image; -1: the main image shows it.
};

// Rows are found by code, so their order is free, but each sprite number must match the position
// in logos. Sprite 0 has no row: DefaultLogo shows it for a code that is not listed.
constexpr LogoLayout kLogos[] = {
    {"francis", 1, 1.2F, -1},     {"espanol", 2, 1.2F, -1},    {"portugales", 3, 0.9F, 0}, {"italiano", 4, 1.14F, -1},
    {"deutsch", 5, 1.15F, -1},    {"ruski", 6, 1.07F, -1},     {"turkey", 7, 1.0F, -1},    {"japanese", 8, 1.2F, -1},
    {"korean", 9, 0.99F, -1},     {"czech", 10, 0.99F, -1},    {"polish", 11, 0.99F, -1},  {"danish", 12, 0.99F, -1},
    {"swedish", 13, 1.2F, -1},    {"ukrainian", 14, 1.2F, -1}, {"arabic", 15, 1.0F, 1},    {"hungarian", 16, 1.0F, -1},
    {"indonesian", 17, 1.0F, -1}, {"romanian", 18, 1.1F, -1},  {"thai", 19, 1.0F, -1},     {"chinese", 20, 1.0F, -1},
    {"serbian", 21, 1.0F, -1},
};

void setChildrenActive(Object& object, bool active) {
    for (std::size_t i = 0; i < object.childCount(); ++i) object.child(i).setActive(active);
}

}  // namespace

void LogoHelper::describe(Schema<LogoHelper>& schema) {
    schema.field("logos", &LogoHelper::logos).field("logo", &LogoHelper::logo);
    schema.operation("CheckLanguage", &LogoHelper::CheckLanguage).operation("DefaultLogo", &LogoHelper::DefaultLogo);
}

void LogoHelper::whenCreated() {
    instance = Ref<LogoHelper>(this);
    std::string stored = PlayerPrefs::GetString("language");
    // As with the language service, a stored code that is not one of ours counts as none.
    if (!isLanguageCode(stored)) stored = GetLanguageFormDevice();
    language = stored;
    // CheckLanguage reads the preference again, so the chosen code has to be stored before
    // whenStarted runs.
    PlayerPrefs::SetString("language", stored);
}

void LogoHelper::whenStarted() {
    // CheckLanguage uses the image without a test, so a logo not set in content must be filled in
    // first, from this object.
    if (!logo) logo = Ref<Image>(object().get<Image>());
    CheckLanguage();
}

std::string LogoHelper::GetLanguageFormDevice() { return languageOfDevice(); }

void LogoHelper::DefaultLogo() {
    if (!logos.empty()) logo->picture = logos[0];
    // Scale, enabled state and children are all put back, because a row shown earlier may have
    // changed each of them.
    logo->transform().setLocalScale(glm::vec3(1.0F));
    logo->setEnabled(true);
    setChildrenActive(object(), false);
}

// The caller must have checked the sprite number against logos. The picture is set before the
// child is switched on, so the child does not appear with an old one.
void LogoHelper::showOnChild(std::size_t child, std::size_t sprite) {
    Object& shown = object().child(child);
    if (Image* image = shown.get<Image>()) image->picture = logos[sprite];
    shown.setActive(true);
}

void LogoHelper::CheckLanguage() {
    language = PlayerPrefs::GetString("language");
    const LogoLayout* row = nullptr;
    for (const LogoLayout& l : kLogos) {
        if (l.code == language.get()) row = &l;
    }
    // A sprite that is absent from content falls back to the default logo. With 21 pictures, for
    // instance, the last position is 20, so "serbian" with its sprite 21 gets the default.
    if (row == nullptr || row->sprite >= logos.size() || logos[row->sprite].isNone()) {
        DefaultLogo();
        return;
    }
    logo->transform().setLocalScale(glm::vec3(row->scale));
    // Hiding the children first keeps two of them from showing at once, as when "arabic" on child
    // 1 gives way to "portugales" on child 0.
    setChildrenActive(object(), false);
    if (row->child < 0) {
        logo->picture = logos[row->sprite];
        logo->setEnabled(true);
        return;
    }
    // Portuguese puts its sprite on the hidden main image too; Arabic leaves the main image's sprite as it is.
    if (row->code == "portugales") logo->picture = logos[row->sprite];
    // The image alone is switched off, not its object, since children of an inactive object would
    // not show either.
    logo->setEnabled(false);
    showOnChild(static_cast<std::size_t>(row->child), row->sprite);
}

// ---- right-to-left texts

void ArabicFixerUIText::describe(Schema<ArabicFixerUIText>& schema) {
    schema.field("LineEnding", &ArabicFixerUIText::LineEnding).field("dontFixLines", &ArabicFixerUIText::dontFixLines);
    schema.operation("FixArabicText", &ArabicFixerUIText::FixArabicText)
        .operation("MyRtlFix", &ArabicFixerUIText::MyRtlFix);
}

void ArabicFixerUIText::whenCreated() {
    textComponent = Ref<Label>(object().get<Label>());
    const LocalizedText* localiser = object().get<LocalizedText>();
    // A text with a localisation tag is left to its localiser; this component looks after the
    // others.
    fixHere = localiser == nullptr || localiser->xmlTag.empty();
}

void ArabicFixerUIText::fixWhenManagedHere() {
    // Nothing is shaped until the language service exists, since the decision depends on its
    // language.
    if (fixHere && LanguageControllerNew::instance.get()) FixArabicText();
}

void ArabicFixerUIText::whenEnabled() { fixWhenManagedHere(); }
void ArabicFixerUIText::everyFrame() { fixWhenManagedHere(); }

void ArabicFixerUIText::FixArabicText() {
    if (!textComponent) textComponent = Ref<Label>(object().get<Label>());
    // An object with the keep-font tag is shaped under every language; all others only under
    // "arabic".
    if (LanguageControllerNew::language.get() != "arabic" && object().tag() != kKeepFontTag) return;
    Label& label = *textComponent;
    // This runs every frame, and textField holds the last result. Without the comparison, text
    // already shaped would be shaped again; a new text set from outside differs and goes through.
    if (textField == label.text) return;
    label.text = MyRtlFix(label.text);
    textField = label.text;
}

std::string ArabicFixerUIText::MyRtlFix(const std::string& baseText) {
    if (dontFixLines) return text::shapeArabicText(baseText);
    // The breaks are taken from the layout of the unshaped text and written into it before
    // shaping, so each line keeps the words it was laid out with.
    const text::TextLayout laid = textComponent->layoutOf(baseText);
    std::string result;
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        const int start = laid.lines[i].start;
        if (i + 1 == laid.lines.size()) {
            result += text::characterSlice(baseText, start);
            break;
        }
        // Positions count characters, not bytes, as Arabic letters take more than one byte in
        // UTF-8. With lines starting at 0 and 6, the first slice takes characters 0 to 5.
        result += text::characterSlice(baseText, start, laid.lines[i + 1].start - start);
        // A line that already ends in a break gets no second one, which would leave a blank line.
        if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += LineEnding;
    }
    return text::shapeArabicText(result);
}

namespace {

/// The pieces of a text between the separators, empty ones included.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The rest is added even when empty, so an empty text gives one empty piece and "a,,b" split
    // at commas gives three.
    pieces.push_back(text.substr(from));
    return pieces;
}

}  // namespace

// Words are taken from the end, where shaped right-to-left text begins, and put in front of the
// line so far. If two words fit the width, "c b a" becomes the lines "b a" and "c", in reading
// order from top to bottom.
std::vector<std::string> wrapShapedWords(const std::string& shaped, float width,
                                         const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> words = splitAt(shaped, ' ');
    std::vector<std::string> lines;
    std::string current;
    while (!words.empty()) {
        std::string word = std::move(words.back());
        words.pop_back();
        if (measure(word + " " + current) > width) {
            // A word too wide by itself is not split: it gets a line of its own, and the test
            // avoids an empty line before it.
            if (!current.empty()) lines.push_back(current);
            current = std::move(word);
        } else {
            current = current.empty() ? word : word + " " + current;
        }
    }
    // The loop stores a line only when the next word overflows it, so the last line is still to be
    // added.
    if (!current.empty()) lines.push_back(current);
    return lines;
}

void ArabicLineFixer::describe(Schema<ArabicLineFixer>& schema) {
    schema.field("ArabicText", &ArabicLineFixer::ArabicText);
    schema.operation("SetArabicText", &ArabicLineFixer::SetArabicText)
        .operation("FixLines", &ArabicLineFixer::FixLines);
}

void ArabicLineFixer::SetArabicText(std::string text) {
    ArabicText = std::move(text);
    // The routine is started by name, so the compiler does not notice if the method is renamed and
    // this string is not.
    start("FixLines");
}

Routine ArabicLineFixer::FixLines() {
    const std::vector<std::string> paragraphs = splitAt(ArabicText, '\n');
    std::vector<std::string> finished;
    for (const std::string& paragraph : paragraphs) {
        // The label is looked up for each paragraph, as it may have gone during the wait at the
        // end of the previous pass.
        Label* shown = object().get<Label>();
        if (shown == nullptr) {
            logFault("texts", "{} has no label to wrap its Arabic text in", object().path());
            co_return;
        }
        Label& label = *shown;
        // The label serves as working space: it holds one shaped paragraph at a time until the
        // whole text is written at the end.
        label.text = text::shapeArabicLine(paragraph);
        const RectTransform* rect = object().get<RectTransform>();
        // Without a rectangle the width is 0, and every word with a measurable width lands on its
        // own line.
        const float width = rect != nullptr ? rect->rect().z : 0.0F;
        // A paragraph without a space has nowhere to break and is kept whole, however wide. This
        // also covers an empty paragraph, which stays as a blank line.
        if (label.text.find(' ') == std::string::npos) {
            finished.push_back(label.text);
        } else {
            const auto lines = wrapShapedWords(label.text, width,
                                               [&label](const std::string& t) { return label.preferredWidthOf(t); });
            std::string joined;
            for (std::size_t i = 0; i < lines.size(); ++i)
                joined += (i == 0 ? "" : std::string(kLineSeparator)) + lines[i];
            finished.push_back(joined);
        }
        co_await endOfFrame();
    }
    std::string all;
    // Paragraphs go back together in their first order, with a separator between them but none at
    // the end.
    for (std::size_t i = 0; i < finished.size(); ++i) all += (i == 0 ? "" : std::string(kLineSeparator)) + finished[i];
    if (Label* label = object().get<Label>()) label->text = all;
}

}  // namespace lk
