/*
 * Loads the XML document of one language at a time and pushes its texts into the scene. A change
 * of language parses the new document, localises the registered texts again and refills the shared
 * texts that are read by name. Each localised text looks up its own tag when enabled, registers
 * for later changes and leaves the list when disabled. The menu stores the player's choice before
 * it hands the code to the service. The service instance, the language code and the shared texts
 * are class-wide, which is how these parts find each other.
 */
#include "foundation/texts/localization.hpp"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/unicode.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/texts/fonts.hpp"
#include "foundation/texts/language_codes.hpp"
#include "level/tutorial/tutorial.hpp"

namespace lk {

LK_COMPONENT(LanguageControllerNew);
LK_COMPONENT(LocalizedText);
LK_COMPONENT(LanguageContoller);

// Recurses depth first, so text keeps its document order: an element holding "Tap ", a child with
// "here" and then " now" yields "Tap here now". Comments and processing instructions match neither
// branch and add nothing.
void appendInnerText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            appendInnerText(child, out);
        }
    }
}

namespace {

constexpr int kTargetFrameRate = 300;  ///< Frames a second; only this limits the frame rate.
constexpr std::string_view kTopic = "texts";

const FieldInfo* fieldOf(const Component& component, std::string_view name) { return component.type().field(name); }

// Compares addresses, so it relies on each type having a single description object. Both field
// functions below use it to decide whether an address may be cast to a std::string.
bool isTextField(const FieldInfo& field) { return field.type == &describeValueType(TypeTag<std::string>{}); }

}  // namespace

/// The parsed document of one language.
struct LanguageControllerNew::Document {
    pugi::xml_document xml;
};

// ---- shared texts

const std::vector<LanguageControllerNew::SharedTextTag>& LanguageControllerNew::sharedTextTags() {
    // The name is the key and the tag is what gets looked up, so two names may share a tag: both
    // "tapToContinue" entries read the same element.
    static const std::vector<SharedTextTag> table = {
        {"Timer.freeSpinText", "freeSpin"},
        {"Tutorial.dialog1", "dialogInformatika"},
        {"Tutorial.dialog2", "geografija1"},
        {"Tutorial.dialog3", "geografija2"},
        {"Tutorial.dialog4", "basta1"},
        {"Tutorial.dialog5", "basta2"},
        {"Tutorial.dialog6", "library1"},
        {"Tutorial.dialog7", "library2"},
        {"Tutorial.dialog8", "fizicko1"},
        {"Tutorial.dialog9", "fizicko2"},
        {"Tutorial.dialog10", "lastLevel"},
        {"Tutorial.dialog11", "lastLevel2"},
        {"Tutorial.dialog12", "biblioteka_01"},
        {"Tutorial.dialog13", "biblioteka_02"},
        {"Tutorial.dialog14", "botanickaBasta"},
        {"Tutorial.tapToContinue", "tapToContinue"},
        {"HelpScreen.useHint", "useHints"},
        {"HelpScreen.useNextHint", "useNextHints"},
        {"HelpScreen.useSkip", "useSkips"},
        {"HelpScreen.getMoreHints", "getMoreHints"},
        {"HelpScreen.getMoreSkips", "getMoreSkips"},
        {"NativeInterstitialAdController.tapToContinue", "tapToContinue"},
        {"LevelController.percentText1", "better"},
        {"LevelController.percentText3", "levelBetter"},
        {"LevelController.ToastMsgComplete", "toastMsgComplete"},
        {"LevelController.ToastMsgToPassLevel", "toastMsgPassLevel"},
        {"GPlaySkripta.selectSaveGame", "selectedSave"},
        {"GPlaySkripta.saveProgress", "saveProgress"},
        {"TextHints.text1", "lv15"},
        {"TextHints.text2", "lv24"},
        {"TextHints.text3", "lv31"},
        {"TextHints.text7", "lv46"},
        {"TextHints.text8", "lv56"},
        {"SpecialOffer.forLimitedTime", "forLimitedTime"},
        {"ChangeText.zoomText", "zoom"},
        {"ChangeText.shakeText", "shakeDevice"},
        {"ChangeText.shakeMove", "moveFinger"},
        {"ChangeText.tiltText", "tiltDevice"},
        {"SaveLoadSlot.empty_slot", "emptySlot"},
        {"SpecialOfferDialogHelper.only", "only"},
        {"SpecialOfferDialogHelper.minutes", "minutes"},
    };
    return table;
}

std::string LanguageControllerNew::sharedText(std::string_view name) {
    const auto& texts = sharedTexts.get();
    // Uses find rather than the index operator, so asking for an unknown name does not add an
    // empty entry.
    const auto it = texts.find(name);
    return it == texts.end() ? std::string() : it->second;
}

void LanguageControllerNew::SetLocalizedStrings() {
    for (const SharedTextTag& entry : sharedTextTags()) {
        // Every entry is overwritten on each pass, with an empty string where the document lacks
        // the tag, so no text of the previous language stays behind.
        sharedTexts.get()[std::string(entry.name)] = ReturnInnerText(std::string(entry.tag));
    }
}

// ---- the service

LanguageControllerNew::LanguageControllerNew() : xmlDocument(std::make_unique<Document>()) {}
// Defined here because the unique_ptr member needs the complete Document type to delete it.
LanguageControllerNew::~LanguageControllerNew() = default;

void LanguageControllerNew::describe(Schema<LanguageControllerNew>& schema) {
    schema.operation("ChangeLanguage", &LanguageControllerNew::ChangeLanguage)
        .operation("SetLocalizedStrings", &LanguageControllerNew::SetLocalizedStrings)
        .operation("FixXml", &LanguageControllerNew::FixXml);
}

void LanguageControllerNew::whenCreated() {
    // A later service leaves the instance alone but still runs the rest, so its ChangeLanguage
    // call also writes the class-wide language and shared texts.
    if (!instance.get()) instance = Ref<LanguageControllerNew>(this);
    Engine::current().keep(object().root());
    listeners.clear();
    std::string stored = PlayerPrefs::GetString("language");
    // A stored code that is not one of ours would end up in file names and lookups: take the device's instead.
    if (!isLanguageCode(stored)) {
        if (!stored.empty()) logWarning(kTopic, "stored language \"{}\" is not known; using the device's", stored);
        stored = GetLanguageFormDevice();
        PlayerPrefs::SetString("language", stored);
    }
    // Set before the call, which passes this value to the fonts as the old language; at startup
    // the old and new codes are therefore equal.
    language = stored;
    ChangeLanguage(stored);
    // Vertical synchronisation belongs to the window, which the desktop program sets up by itself.
    Engine::current().time().setTargetFrameRate(kTargetFrameRate);
}

void LanguageControllerNew::ChangeLanguage(std::string lang) {
    // Has to come before `language` is assigned below, since the old code is read from it.
    if (FontController* fonts = FontController::instance.get().get()) fonts->LanguageChanged(language.get(), lang);
    if (DevojcicaController* guide = DevojcicaController::instance.get().get()) guide->PromeniJezik(lang);
    language = lang;
    // Replaced before the code is checked, so that an unknown code leaves an empty document and
    // not the texts of the previous language.
    xmlDocument = std::make_unique<Document>();
    if (!isLanguageCode(lang)) {
        logFault(kTopic, "\"{}\" is not a language code; its texts are empty", lang);
    } else {
        const auto file = Engine::current().library().root() / documentName(lang);
        const pugi::xml_parse_result parsed = xmlDocument->xml.load_file(file.c_str());
        if (!parsed) {
            logFault(kTopic, "{}: {}", file.string(), parsed.description());
            // pugixml keeps what it parsed before an error; a fresh document makes every lookup
            // empty instead of leaving half of the texts.
            xmlDocument = std::make_unique<Document>();
        } else if (!xmlDocument->xml.child("root")) {
            logFault(kTopic, "{}: the root element is not \"root\"", file.string());
        }
    }
    // A text may register or leave while it is localised; walk the list as it stands now.
    const std::vector<Ref<LocalizedText>> now = listeners;
    // A text that registers during the walk is not visited, one listed twice is localised twice,
    // and a reference that no longer leads to a text is skipped.
    for (const Ref<LocalizedText>& text : now) {
        if (LocalizedText* t = text.get()) t->Localize(ReturnInnerText(t->xmlTag));
    }
    SetLocalizedStrings();
}

// Does not look for an existing entry, and RemoveListener takes out one entry per call, so the two
// calls must be paired.
void LanguageControllerNew::AddListener(LocalizedText* text) { listeners.emplace_back(text); }

void LanguageControllerNew::RemoveListener(LocalizedText* text) {
    const auto it = std::find_if(listeners.begin(), listeners.end(),
                                 [text](const Ref<LocalizedText>& r) { return r.get() == text; });
    if (it != listeners.end()) listeners.erase(it);
}

std::string LanguageControllerNew::ReturnInnerText(const std::string& tag) const {
    // The first element of that name under the root; a tag is an element name, never a path.
    const pugi::xml_node node = xmlDocument->xml.child("root").child(tag.c_str());
    std::string text;
    // In pugixml a child of a null node is again a null node, so a missing root ends here just
    // like a missing tag. An element that exists but is empty gives an empty text without the
    // warning.
    if (!node) {
        logWarning(kTopic, "no text \"{}\" in {}", tag, language.get());
        return text;
    }
    appendInnerText(node, text);
    return text;
}

// Scans from left to right and resumes behind each placeholder, so inserted text is never searched
// again, even if it contains "X*X" itself. "Level X*X of X*X" with "7" gives "Level 7 of 7"; in
// "X*X*X" only the first three characters match, and "5" gives "5*X".
std::string LanguageControllerNew::ReplaceConstChars(const std::string& text, const std::string& replaceWith) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(REPLACE_CHARS); at != std::string::npos; at = text.find(REPLACE_CHARS, from)) {
        out.append(text, from, at - from);
        out += replaceWith;
        from = at + REPLACE_CHARS.size();
    }
    // Adds what follows the last placeholder; without any placeholder `from` is still 0 and the
    // whole text is copied.
    out.append(text, from, std::string::npos);
    return out;
}

void LanguageControllerNew::FixXml() {
    const std::string code = language.get();
    // The code goes into a query and a file name, so only our own codes are taken.
    if (!isLanguageCode(code)) {
        logFault(kTopic, "\"{}\" is not a language code; nothing is mended", code);
        return;
    }
    const std::string path = "//languages/" + code;
    // When nothing matches, the node is null, the loop below runs zero times and the document is
    // saved unchanged.
    const pugi::xml_node texts = xmlDocument->xml.select_node(path.c_str()).node();
    for (const pugi::xml_node& child : texts.children()) {
        if (child.type() != pugi::node_element) continue;
        // Caught inside the loop, so a name that XPath rejects costs only that one child.
        try {
            const pugi::xpath_node_set copies = xmlDocument->xml.select_nodes((path + "/" + child.name()).c_str());
            // A duplicated name comes up once per copy. The repeats change nothing, because the
            // second copy is only read and the first receives the same text again.
            if (copies.size() < 2) continue;
            std::string later;
            appendInnerText(copies[1].node(), later);
            pugi::xml_node first = copies[0].node();
            while (first.first_child()) first.remove_child(first.first_child());
            // The element has been emptied, so this single node becomes its whole content, and
            // markup inside the second copy is reduced to plain text.
            first.append_child(pugi::node_pcdata).set_value(later.c_str());
        } catch (const pugi::xpath_exception& e) {
            logWarning(kTopic, "cannot mend \"{}\": {}", child.name(), e.what());
        }
    }
    const std::string file = "fixed_" + code + ".xml";
    if (!xmlDocument->xml.save_file(file.c_str())) logFault(kTopic, "cannot write {}", file);
}

std::string LanguageControllerNew::GetLanguageFormDevice() { return languageOfDevice(); }

// ---- fields by name

std::string readFieldAsText(const Component& component, std::string_view field) {
    const FieldInfo* info = fieldOf(component, field);
    if (info == nullptr) {
        logFault(kTopic, "{} has no field \"{}\"", component.describePath(), field);
        return {};
    }
    // The cast is there because address() takes a non-const component; the value is only read.
    const void* address = info->address(const_cast<Component*>(&component));
    if (isTextField(*info)) return *static_cast<const std::string*>(address);
    return info->type->toText(address);
}

void writeTextField(Component& component, std::string_view field, const std::string& value) {
    const FieldInfo* info = fieldOf(component, field);
    // The type test must precede the cast below: assigning a std::string over a field of another
    // type would be undefined behaviour.
    if (info == nullptr || !isTextField(*info)) {
        logFault(kTopic, "{} has no text field \"{}\"", component.describePath(), field);
        return;
    }
    *static_cast<std::string*>(info->address(&component)) = value;
}

// ---- one localised text

void LocalizedText::describe(Schema<LocalizedText>& schema) {
    // `waitForStart` is not described, being run-time state that is set anew at each enabling.
    schema.field("refreshInUpdate", &LocalizedText::refreshInUpdate)
        .field("xmlTag", &LocalizedText::xmlTag)
        .field("finalText", &LocalizedText::finalText)
        .field("originalText", &LocalizedText::originalText)
        .field("replaceType", &LocalizedText::replaceType)
        .field("replaceText", &LocalizedText::replaceText)
        .field("componentForReplace", &LocalizedText::componentForReplace)
        .field("replaceVariableName", &LocalizedText::replaceVariableName)
        .field("changeCase", &LocalizedText::changeCase)
        .field("bindWith", &LocalizedText::bindWith)
        .field("componentForLocalize", &LocalizedText::componentForLocalize)
        .field("localizeVariableName", &LocalizedText::localizeVariableName)
        .field("addText", &LocalizedText::addText)
        .field("beginningText", &LocalizedText::beginningText)
        .field("endText", &LocalizedText::endText);
    schema.operation("Localize", &LocalizedText::Localize).operation("Refresh", &LocalizedText::Refresh);
}

// The order of the steps shapes the result: replaced text also changes case, added text does not.
// "Level X*X" with `replaceText` "five", upper case and `endText` " go" becomes "LEVEL FIVE go".
void LocalizedText::Localize(std::string text) {
    // Kept raw, since the placeholder is gone from the result; Refresh and everyFrame need it to
    // build the text again.
    originalText = text;
    switch (replaceType) {
        case ReplaceWith::NO_REPLACE:
            break;
        case ReplaceWith::REPLACE_WITH:
            text = LanguageControllerNew::ReplaceConstChars(text, replaceText);
            break;
        case ReplaceWith::NEW_LINE:
            text = LanguageControllerNew::ReplaceConstChars(text, "\n");
            break;
        // Reads the field's value at this moment; later changes show only after another Localize.
        // `componentForReplace` must be set for this type.
        case ReplaceWith::BIND_WITH_STRING:
            text = LanguageControllerNew::ReplaceConstChars(text,
                                                            readFieldAsText(*componentForReplace, replaceVariableName));
            break;
    }
    if (changeCase == CaseChange::TO_UPPERCASE) text = text::toUpperCase(text);
    if (changeCase == CaseChange::TO_LOWERCASE) text = text::toLowerCase(text);
    if (addText == AddText::TO_BEGINNING) text = beginningText + text;
    if (addText == AddText::TO_END) text += endText;
    // Needs `componentForLocalize` to be set. The label on this object is then left untouched.
    if (bindWith == BindWith::BIND_WITH_STRING) {
        writeTextField(*componentForLocalize, localizeVariableName, text);
    } else if (Label* label = object().get<Label>()) {
        label->text = text;
        // Runs after the label has its text, because the fixer works on the label. `finalText`
        // keeps the text as it was before fixing.
        if (ArabicFixerUIText* fixer = object().get<ArabicFixerUIText>()) fixer->FixArabicText();
    } else if (WorldText* world = object().get<WorldText>()) {
        world->text = text;
    }
    finalText = text;
}

void LocalizedText::Refresh() {
    // Builds from the stored original without a new lookup, and reads the bound field again: with
    // "X*X coins", a field going from 5 to 6 turns "5 coins" into "6 coins".
    if (object().activeInHierarchy() && enabled() && replaceType == ReplaceWith::BIND_WITH_STRING) {
        Localize(originalText);
    }
}

void LocalizedText::localizeFromService() {
    LanguageControllerNew* service = LanguageControllerNew::instance.get().get();
    // Without a service or a tag the text is neither changed nor registered, so language changes
    // pass it by as well.
    if (service == nullptr || xmlTag.empty()) return;
    Localize(service->ReturnInnerText(xmlTag));
    service->AddListener(this);
}

void LocalizedText::whenCreated() { applyThaiFont(); }

void LocalizedText::whenEnabled() {
    // Must be read before the call below, which does nothing while no service exists. If one does
    // exist the flag stays false, so that whenStarted does not register the text a second time.
    waitForStart = !LanguageControllerNew::instance.get();
    localizeFromService();
    // Repeated at each enabling, because the stored language may have become Thai while the text
    // was disabled.
    applyThaiFont();
}

void LocalizedText::whenStarted() {
    if (waitForStart) localizeFromService();
}

void LocalizedText::whenDisabled() {
    // A disabled text misses language changes; whenEnabled catches up by looking its tag up again.
    // Leaving the list here keeps the next registration from adding a second entry.
    if (LanguageControllerNew* service = LanguageControllerNew::instance.get().get()) service->RemoveListener(this);
}

void LocalizedText::everyFrame() {
    // Runs for every kind of replacement and overwrites whatever else was written to the target
    // since the last frame.
    if (refreshInUpdate) Localize(originalText);
}

void LocalizedText::applyThaiFont() {
    // Tests the stored choice, not the service's current language. For other languages it returns
    // without restoring any font, so it can only ever set the Thai one.
    if (PlayerPrefs::GetString("language") != "thai") return;
    FontController* fonts = FontController::instance.get().get();
    if (fonts == nullptr) return;
    if (Label* label = object().get<Label>()) {
        label->typeface = fonts->thaiFont;
    } else if (WorldText* world = object().get<WorldText>()) {
        world->typeface = fonts->thaiFont;
    }
}

// ---- the language menu

void LanguageContoller::describe(Schema<LanguageContoller>& schema) {
    schema.field("language", &LanguageContoller::language);
    schema.operation("SetLanguage", &LanguageContoller::SetLanguage)
        .operation("ChangeLanguage", &LanguageContoller::ChangeLanguage);
}

// Stores first because applyThaiFont and the logo go by the stored code, and releases last, once
// the texts and the logo have moved on to the new language.
void LanguageContoller::SetLanguage(std::string lang) {
    PlayerPrefs::SetString("language", lang);
    ChangeLanguage(lang);
    if (LogoHelper* logo = LogoHelper::instance.get().get()) logo->CheckLanguage();
    Engine::current().releaseUnused();
}

void LanguageContoller::ChangeLanguage(std::string lang) {
    language = lang;
    // Requires a service that has already registered itself. Called directly, this switches the
    // language for the current run without storing it.
    LanguageControllerNew::instance->ChangeLanguage(lang);
}

}  // namespace lk
