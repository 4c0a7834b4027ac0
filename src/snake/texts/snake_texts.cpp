/*
 * Puts the snake screens' texts into the player's language. One operation drives it: it reads the
 * stored language name, has the name turned into a document path, loads that XML, then passes over
 * the texts twice, first for font, material and height, then for wording and size. The flag for
 * Thai outlives the call, because the texts are moved by an offset and the next call must know
 * whether to take that offset back.
 */
#include "snake/texts/snake_texts.hpp"

#include <algorithm>
#include <charconv>

#include <pugixml.hpp>

#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/arabic.hpp"
#include "foundation/prefs/player_prefs.hpp"

namespace lk {

LK_COMPONENT(xmlSnake);

namespace {

// An upper bound: later texts in the list stay untouched, and a shorter list is handled as far as
// it goes.
constexpr std::size_t kTexts = 10;
constexpr float kThaiDrop = 0.4F;  ///< World units that Thai texts sit lower, for the font's taller lines.
constexpr const char* kFolder = "texts/snake";
constexpr const char* kEnglish = "Engleski";
constexpr const char* kThai = "Tajlandski";
constexpr const char* kArabic = "Arapski";  ///< Its texts are shaped for showing, as every Arabic text is.
constexpr const char* kTopic = "snake texts";

// A missing attribute reads as an empty string, which does not parse and so gives 1. Parsing stops
// at the first character that does not fit, so "0.8x" gives 0.8, while a leading space or plus
// sign gives 1.
float scaleOf(const pugi::xml_node& element) {
    const pugi::xml_attribute first = element.first_attribute();
    const char* text = first.value();
    float value = 1.0F;
    const auto end = text + std::char_traits<char>::length(text);
    if (std::from_chars(text, end, value).ec != std::errc()) return 1.0F;
    return value;
}

}  // namespace

namespace snake {

// Each name is also the stem of a file name, so the spelling must match the documents on disk. The
// list is built at the first call, and the reference stays valid afterwards.
const std::vector<std::string>& languageNames() {
    // The first twenty keep their order; the last seven are the game's other languages.
    static const std::vector<std::string> names = {
        "Engleski",   "Francuski", "Spanski",  "Ruski",       "Portugalski", "Nemacki",    "Arapski",
        "Holandski",  "Turski",    "Danski",   "Italijanski", "Vijetnamski", "Malezijski", "Indonezanski",
        "Tajlandski", "Poljski",   "Srpski",   "Hrvatski",    "Kineski",     "Norveski",   "Ceski",
        "Madjarski",  "Japanski",  "Korejski", "Rumunski",    "Svedski",     "Ukrajinski"};
    return names;
}

std::filesystem::path textDocumentFor(const std::filesystem::path& folder, const std::string& language) {
    // Only a known name reaches the path, so a stored value never leads outside the folder.
    const auto& names = languageNames();
    if (std::find(names.begin(), names.end(), language) != names.end()) {
        const auto file = folder / (language + ".xml");
        if (std::filesystem::is_regular_file(file)) return file;
    }
    // The English path is returned without a check that it exists; if it is missing, the caller's
    // load reports it.
    return folder / (std::string(kEnglish) + ".xml");
}

}  // namespace snake

void xmlSnake::describe(Schema<xmlSnake>& schema) {
    using Self = xmlSnake;
    schema.field("Tekstovi", &Self::Tekstovi)
        .field("brojkeZaTekstove", &Self::brojkeZaTekstove)
        .field("ObicanFont", &Self::ObicanFont)
        .field("ObicanFontMaterijal", &Self::ObicanFontMaterijal)
        .field("taiFont", &Self::taiFont)
        .field("taiMaterijal", &Self::taiMaterijal)
        .field("BioTaiJezik", &Self::BioTaiJezik)
        .field("ImenaLok", &Self::ImenaLok);
    schema.operation("PromeniJezik", &Self::PromeniJezik);
}

void xmlSnake::PromeniJezik() {
    std::string language = PlayerPrefs::GetString("jezik", kEnglish);
    if (std::find(ImenaLok.begin(), ImenaLok.end(), language) == ImenaLok.end()) language = kEnglish;
    const auto file = snake::textDocumentFor(engine().library().root() / kFolder, language);
    pugi::xml_document document;
    // A document that fails to load ends the call before any text is touched, so the screens keep
    // what they show.
    if (const auto parsed = document.load_file(file.c_str()); !parsed) {
        logFault(kTopic, "{}: {}", file.string(), parsed.description());
        return;
    }
    const pugi::xml_node root = document.first_child();
    const bool thai = language == kThai;
    const std::size_t count = std::min(kTexts, Tekstovi.size());
    for (std::size_t i = 0; i < count; ++i) {
        WorldText& mesh = *Tekstovi[i];
        mesh.typeface = thai ? taiFont : ObicanFont;
        if (Ref<Material> look = thai ? taiMaterijal : ObicanFontMaterijal) mesh.useMaterial(look);
        Transform& place = mesh.object().transform();
        if (thai) {
            place.setPosition(place.position() - glm::vec3(0.0F, kThaiDrop, 0.0F));
        } else if (BioTaiJezik) {
            // A text at y 2.0 stands at 1.6 in Thai; the next other language brings it back to
            // 2.0, and the one after that leaves it there.
            place.setPosition(place.position() + glm::vec3(0.0F, kThaiDrop, 0.0F));
        }
    }
    // Set after the loop, since every text in it needs the previous call's value.
    BioTaiJezik = thai;
    std::vector<pugi::xml_node> elements;
    // Positions count elements alone, so loose text between them does not shift the numbering.
    for (const pugi::xml_node element : root.children()) {
        if (element.type() == pugi::node_element) elements.push_back(element);
    }
    for (std::size_t i = 0; i < count && i < brojkeZaTekstove.size(); ++i) {
        const auto position = static_cast<std::size_t>(brojkeZaTekstove[i]);
        // A negative position turns into a huge unsigned number and is skipped here too. A skipped
        // text keeps its old wording and scale, though its font is already changed.
        if (position >= elements.size()) continue;
        WorldText& mesh = *Tekstovi[i];
        const std::string inner = elements[position].child_value();
        mesh.setText(language == kArabic ? text::shapeArabicText(inner) : inner);
        mesh.object().transform().setLocalScale(glm::vec3(scaleOf(elements[position])));
    }
}

}  // namespace lk
