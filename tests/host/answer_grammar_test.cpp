/*
 * Pins down how texts from the host are read as prices, list elements and signed integers, with an
 * empty optional for a text that does not fit.
 */
#include "host/answer_grammar.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace lk::answers {
namespace {

// Blanks around the digits are dropped, but a sign is refused even when the number would fit.
// Digits beyond the range of int give no price rather than a wrapped one.
TEST(AnswerGrammar, PricesAreWholeNumbersOrNothing) {
    const struct {
        std::string text;
        std::optional<int> price;
    } cases[] = {
        {"200", 200},
        {" 1700", 1700},
        {"4000 ", 4000},
        {"0", 0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"12x", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
        {std::string(100000, '9'), std::nullopt},
    };
    // The message is cut to 20 characters so that a failure on the 100000-digit text stays
    // readable.
    for (const auto& c : cases) EXPECT_EQ(price(c.text), c.price) << "\"" << c.text.substr(0, 20) << "\"";
}

// An empty text still has one element, the empty one at index 0.
TEST(AnswerGrammar, ListElementsCountEmptyOnesAndStopAtTheEnd) {
    EXPECT_EQ(listElement("a,,c", 1), "");
    EXPECT_EQ(listElement("a,,c", 2), "c");
    EXPECT_EQ(listElement("a,,c", 3), std::nullopt);
    EXPECT_EQ(listElement("", 0), "");
    EXPECT_EQ(listElement("", 1), std::nullopt);
    EXPECT_EQ(listElement("a", -1), std::nullopt);
}

TEST(AnswerGrammar, DecimalIntsTakeASignAndBlanksOnly) {
    EXPECT_EQ(decimalInt(" 30 "), 30);
    EXPECT_EQ(decimalInt("-1"), -1);
    EXPECT_EQ(decimalInt("+7"), 7);
    EXPECT_EQ(decimalInt("+-7"), std::nullopt);
    EXPECT_EQ(decimalInt("0x10"), std::nullopt);
    // One more than the largest 32-bit int.
    EXPECT_EQ(decimalInt("2147483648"), std::nullopt);
}

}  // namespace
}  // namespace lk::answers
