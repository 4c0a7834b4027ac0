/*
 * Measures every language document against the English one and against the fonts, and gathers the
 * findings as lines of text. The English document is read first, since its tags and its counts of
 * "X*X" are the yardstick for the rest; when it cannot be read, the check ends there with that one
 * problem. Any other document that cannot be read costs one line and the loop goes on to the next
 * code. Texts that pass the tag checks are compared with English and then searched for characters
 * without a glyph.
 */
#include "foundation/texts/text_check.hpp"

#include <map>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/text/arabic.hpp"
#include "engine/text/font.hpp"
#include "engine/text/unicode.hpp"
#include "foundation/texts/localization.hpp"

namespace lk {

namespace {

constexpr std::string_view kReplaceChars = "X*X";

// Matches do not overlap, because the search goes on behind the whole match: "X*X*X" holds "X*X"
// once. `part` must not be empty, as an empty one would be found at the same place for ever.
int countOf(std::string_view text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

/// The texts of a document by tag, in document order; empty with `error` set when it cannot be read.
struct Texts {
    std::vector<std::pair<std::string, std::string>> entries;
    std::string error;
};

// Returns no entries in two cases that differ only in `error`: a failure sets it, while a readable
// document with an empty root leaves it empty.
Texts readTexts(const std::filesystem::path& file) {
    Texts texts;
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_file(file.c_str());
    if (!parsed) {
        // Whether the file exists is asked only after loading has failed, to tell an absent
        // document from a malformed one in the message.
        texts.error = std::filesystem::exists(file) ? fmt::format("does not load: {}", parsed.description())
                                                    : std::string("does not exist");
        return texts;
    }
    const pugi::xml_node root = xml.child("root");
    if (!root) {
        texts.error = "does not load: the root element is not \"root\"";
        return texts;
    }
    for (const pugi::xml_node& node : root.children()) {
        // Text that stands directly under the root is a child node as well, but it has no tag to
        // be listed by.
        if (node.type() != pugi::node_element) continue;
        std::string text;
        appendInnerText(node, text);
        // Name and text are kept as strings of their own, since the nodes go away with `xml` on
        // return.
        texts.entries.emplace_back(node.name(), std::move(text));
    }
    return texts;
}

// Every code but the two named gets the simplified Chinese variant, languages without Han
// characters included, so that there is a variant to ask the font chain for.
text::HanVariant hanVariantOf(std::string_view code) {
    if (code == "japanese") return text::HanVariant::Japanese;
    if (code == "korean") return text::HanVariant::Korean;
    return text::HanVariant::SimplifiedChinese;
}

/// The characters of `text` that no face tried for the language's texts has, each once, as "U+0E3F 'x'".
std::string missingGlyphs(std::string_view code, const std::string& text, const text::FontLibrary& fonts) {
    // Arabic is drawn in its shaped forms, which are other characters than the stored ones.
    const std::u32string characters = text::decodeUtf8(code == "arabic" ? text::shapeArabicText(text) : text);
    std::string missing;
    // Holds only the characters already reported, and is shared by both styles: one that normal
    // and bold both lack is listed once, and one that only bold lacks is still caught in the
    // second round.
    std::set<char32_t> seen;
    const text::Typeface typeface;
    for (const text::FontStyle style : {text::FontStyle::Normal, text::FontStyle::Bold}) {
        const std::vector<int> chain = fonts.chain(typeface, style, hanVariantOf(code));
        for (const char32_t c : characters) {
            // Line breaks and tabs steer the layout and need no glyph.
            if (c == U'\n' || c == U'\r' || c == U'\t' || seen.contains(c)) continue;
            bool found = false;
            for (const int face : chain) found = found || fonts.face(face).hasCharacter(c);
            if (found) continue;
            seen.insert(c);
            // The code is padded to at least four digits, so U+0E3F keeps its zero and U+1F600
            // shows all five.
            missing += fmt::format("{}U+{:04X} '{}'", missing.empty() ? "" : ", ", static_cast<std::uint32_t>(c),
                                   text::encodeUtf8(std::u32string(1, c)));
        }
    }
    return missing;
}

}  // namespace

std::vector<std::string> checkLanguageDocuments(const std::filesystem::path& folder,
                                                const std::set<std::string>& namedTags, const text::FontLibrary& fonts,
                                                std::span<const std::string_view> codes) {
    std::vector<std::string> problems;
    const std::string englishName = "fixed_english.xml";
    const Texts english = readTexts(folder / englishName);
    if (!english.error.empty()) {
        problems.push_back(fmt::format("{}: {}", englishName, english.error));
        return problems;
    }
    std::map<std::string, std::string> englishTexts;
    for (const auto& [tag, text] : english.entries) {
        // The map keeps the first text of a repeated tag, so the other languages are compared with
        // that one.
        if (!englishTexts.emplace(tag, text).second)
            problems.push_back(fmt::format("{}: {}: appears twice", englishName, tag));
    }
    for (const std::string& tag : namedTags) {
        if (!englishTexts.contains(tag))
            problems.push_back(fmt::format("{}: {}: is looked up but missing", englishName, tag));
    }
    for (const std::string_view code : codes) {
        const std::string name = fmt::format("fixed_{}.xml", code);
        // English takes part in the loop too, from the copy already read, so that its own
        // characters are checked against the fonts.
        const Texts texts = code == "english" ? english : readTexts(folder / name);
        if (!texts.error.empty()) {
            problems.push_back(fmt::format("{}: {}", name, texts.error));
            continue;
        }
        std::set<std::string> held;
        for (const auto& [tag, text] : texts.entries) {
            // The repeats within English were reported above, so `held` stays empty for it and its
            // repeated entries are still checked below. In another language a repeat is reported
            // and its text is not looked at further.
            if (code != "english" && !held.insert(tag).second) {
                problems.push_back(fmt::format("{}: {}: appears twice", name, tag));
                continue;
            }
            const auto inEnglish = englishTexts.find(tag);
            if (inEnglish == englishTexts.end()) {
                problems.push_back(fmt::format("{}: {}: is not a tag of English", name, tag));
                continue;
            }
            // Only the number of placeholders counts, not their place: where English has "X*X of
            // X*X", a translation with a single "X*X" is reported as 1 against 2.
            const int wanted = countOf(inEnglish->second, kReplaceChars);
            const int has = countOf(text, kReplaceChars);
            if (has != wanted) {
                problems.push_back(fmt::format("{}: {}: holds \"X*X\" {} times where English holds it {} times", name,
                                               tag, has, wanted));
            }
            // An empty text is a problem only where English has words; a tag that is empty in
            // English may be empty elsewhere.
            if (text.empty() && !inEnglish->second.empty())
                problems.push_back(fmt::format("{}: {}: is empty", name, tag));
            const std::string missing = missingGlyphs(code, text, fonts);
            if (!missing.empty()) problems.push_back(fmt::format("{}: {}: no font has {}", name, tag, missing));
        }
        // `held` is empty for English, so without this step each of its tags would be reported as
        // missing from itself.
        if (code == "english") continue;
        for (const auto& [tag, text] : english.entries) {
            if (!held.contains(tag)) problems.push_back(fmt::format("{}: {}: is missing", name, tag));
        }
    }
    return problems;
}

std::set<std::string> sharedTextTagNames() {
    std::set<std::string> tags;
    for (const LanguageControllerNew::SharedTextTag& entry : LanguageControllerNew::sharedTextTags()) {
        tags.emplace(entry.tag);
    }
    return tags;
}

}  // namespace lk
