#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/text/font.hpp"

namespace lk {

class Material;
class WorldText;
template <typename T>
class Schema;

namespace snake {

/// The languages that the snake's texts come in, by the names their documents carry.
const std::vector<std::string>& languageNames();
/// The document of a language under `folder`; English for a name that is not a known language or has no document.
std::filesystem::path textDocumentFor(const std::filesystem::path& folder, const std::string& language);

}  // namespace snake

/// Fills the snake screens' texts from the snake's own document of the chosen language, each text picked by the
/// position of its element and scaled by the element's first attribute. Thai takes its own font and sits lower.
class xmlSnake final : public Component {
public:
    std::vector<Ref<WorldText>> Tekstovi;  ///< At least ten.
    /// Which child of the document's root each text takes, counted from 0.
    std::vector<int> brojkeZaTekstove{26, 27, 28, 29, 30, 1, 2, 3, 0, 8};
    text::Typeface ObicanFont;
    Ref<Material> ObicanFontMaterijal;
    text::Typeface taiFont{"Noto Sans Thai"};
    Ref<Material> taiMaterijal;
    bool BioTaiJezik = false;  ///< The Thai font is in use, and the texts sit lower.
    /// The names of the documents; the stored "jezik" must be one of them.
    std::vector<std::string> ImenaLok = snake::languageNames();

    static void describe(Schema<xmlSnake>& schema);

    /// Reads the stored "jezik" (English when absent) and shows its texts.
    void PromeniJezik();
};

}  // namespace lk
