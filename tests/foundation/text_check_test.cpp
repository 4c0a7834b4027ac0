/*
 * Runs the language document check over a folder of faulty documents and compares its whole
 * report, in any order, with the expected lines.
 */
#include "foundation/texts/text_check.hpp"

#include <gmock/gmock.h>

#include "engine/text/text_service.hpp"
#include "test_paths.hpp"

namespace lk::testing {
namespace {

using ::testing::UnorderedElementsAre;

const std::filesystem::path kFolder = std::filesystem::path(LATCHKEY_TEST_ASSETS) / "language-check";

TEST(TextCheck, NamesEveryBrokenDocumentTagAndGlyph) {
    // Arabic is asked for but appears in no expected line, so its document must pass without a
    // problem.
    constexpr std::array<std::string_view, 6> codes{"english", "deutsch", "francis", "thai", "arabic", "italiano"};
    const std::vector<std::string> problems =
        checkLanguageDocuments(kFolder, {"play", "help", "shopTitle"}, text::TextService::shared().fonts(), codes);
    ASSERT_FALSE(problems.empty());
    // An extra or missing line fails the match. For the document that does not load only the start
    // is compared, since the parser's wording follows it.
    EXPECT_THAT(problems, UnorderedElementsAre(
                              "fixed_english.xml: shopTitle: is looked up but missing",
                              "fixed_deutsch.xml: levelNumber: holds \"X*X\" 0 times where English holds it 1 times",
                              "fixed_deutsch.xml: shop: is not a tag of English", "fixed_deutsch.xml: play: is missing",
                              ::testing::StartsWith("fixed_francis.xml: does not load: "),
                              "fixed_thai.xml: play: no font has U+10FFFD '\U0010FFFD'",
                              "fixed_thai.xml: help: is empty", "fixed_italiano.xml: does not exist"));
}

}  // namespace
}  // namespace lk::testing
