#include "engine/digitstep.h"
#include "engine/numbertext.h"
#include "engine/presets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <variant>

using namespace curlicue;

namespace {

const NumberFormat pointFormat{".", ","};
const NumberFormat commaFormat{",", "."};
const NumberFormat frenchFormat{",", "\u202F"};

struct Fails {};

TEST(PresetTable, LabelsAndValuesAreTheTwelveConstantsAndTheUserEntry)
{
    const struct {
        const char *label;
        double value;
    } expected[] = {
        {"π", 3.141592653589793},    {"ϕ", 1.61803398874989},     {"√2", 1.414213562373095},
        {"√3", 1.732050807568877},   {"√5", 2.23606797749979},    {"1/√2", 0.707106781186548},
        {"1/√3", 0.577350269189626}, {"1/√5", 0.447213595499958}, {"ln(2) ", 0.693147180559945},
        {"e", 2.718281828459045},    {"γ", 0.577215664901533},    {"δ", 4.66920160910299},
    };
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(PresetTable[i].label, expected[i].label) << i;
        ASSERT_TRUE(PresetTable[i].value) << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*PresetTable[i].value),
                  std::bit_cast<std::uint64_t>(expected[i].value))
            << i;
    }
    EXPECT_STREQ(PresetTable[UserPresetIndex].label, "USER");
    EXPECT_FALSE(PresetTable[UserPresetIndex].value);
    // The √2 entry is one unit in the last place below the double nearest to √2.
    EXPECT_EQ(std::nextafter(*PresetTable[2].value, 2.0), std::sqrt(2.0));
}

TEST(PresetTable, EachPresetIsFoundByItsIndexLabelOrName)
{
    for (int i = 0; i < PresetCount; ++i) {
        EXPECT_EQ(FindPreset(std::to_string(i)), i);
        EXPECT_EQ(FindPreset(PresetTable[i].label), i);
        EXPECT_EQ(FindPreset(PresetTable[i].name), i);
        EXPECT_EQ(PresetOfName(PresetTable[i].name), i);
    }
    const struct {
        const char *text;
        std::optional<int> preset;
    } cases[] = {
        {"ln(2)", 8}, {"LN(2)", 8},        {"ln(2) ", 8}, {"LN2", 8},     {"E", 9},
        {"SQRT2", 2}, {"1/SQRT5", 7},      {"USER", 12},  {"012", 12},    {"13", {}},
        {"-1", {}},   {"99999999999", {}}, {"e ", {}},    {"LN(2) ", {}}, {"tau", {}},
        {"", {}},     {"\u03A0", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindPreset(c.text), c.preset) << c.text;
    // Files name a preset exactly.
    EXPECT_EQ(PresetOfName("E"), std::nullopt);
    EXPECT_EQ(PresetOfName("ln(2)"), std::nullopt);
}

TEST(FormatPresetValue, ShowsFifteenSignificantDigitsWithTheLocaleSeparator)
{
    const char *display[] = {
        "3.14159265358979",  "1.61803398874989",  "1.41421356237309",  "1.73205080756888",
        "2.23606797749979",  "0.707106781186548", "0.577350269189626", "0.447213595499958",
        "0.693147180559945", "2.71828182845905",  "0.577215664901533", "4.66920160910299",
    };
    for (int i = 0; i < 12; ++i) {
        std::string withComma = display[i];
        withComma[withComma.find('.')] = ',';
        EXPECT_EQ(FormatPresetValue(*PresetTable[i].value, pointFormat), display[i]);
        EXPECT_EQ(FormatPresetValue(*PresetTable[i].value, commaFormat), withComma);
        // What is shown parses back to the display value under the same locale.
        EXPECT_EQ(ParseReal(withComma, commaFormat), ParseReal(display[i], pointFormat));
    }
    EXPECT_EQ(FormatPresetValue(2.5, frenchFormat), "2,5");
    EXPECT_EQ(FormatPresetValue(100.0, pointFormat), "100");
}

struct RealCase {
    const char *text;
    const NumberFormat *format;
    std::variant<double, Fails> result;
};

TEST(ParseReal, AcceptsNumbersAndSeparatorsOfTheLocaleOnly)
{
    const double inf = std::numeric_limits<double>::infinity();
    const RealCase cases[] = {
        {"3,14159265358979", &commaFormat, 3.14159265358979},
        {"3.14", &commaFormat, Fails{}},    // a point is not the decimal separator
        {"1.000,5", &commaFormat, Fails{}}, // thousands separators are never accepted
        {"1,5", &pointFormat, Fails{}},
        {"1\u202F000,5", &frenchFormat, Fails{}},
        {"2,5", &frenchFormat, 2.5},
        {"2,5,", &commaFormat, Fails{}}, // only the first separator becomes a point
        {" 2.5 ", &pointFormat, 2.5},
        {"\t2.5\n", &pointFormat, 2.5},
        {"   ", &pointFormat, Fails{}},
        {"", &pointFormat, Fails{}},
        {"1e3", &pointFormat, 1000.0},
        {"-1.5E-2", &pointFormat, -0.015},
        {"+7", &pointFormat, 7.0},
        {"-inf", &pointFormat, -inf},
        {"INF", &pointFormat, inf},
        {"Infinity", &pointFormat, Fails{}},
        {"0.1", &pointFormat, 0.1},
        {"1.414213562373095", &pointFormat, 1.414213562373095},
        {"4.9406564584124654e-324", &pointFormat, 4.9406564584124654e-324},
        // Degenerate spellings: a point needs a digit on one side, an exponent needs digits on
        // both sides.
        {".5", &pointFormat, 0.5},
        {"5.", &pointFormat, 5.0},
        {"-.5e1", &pointFormat, -5.0},
        {".", &pointFormat, Fails{}},
        {"e5", &pointFormat, Fails{}},
        {"5e", &pointFormat, Fails{}},
        {"5e+", &pointFormat, Fails{}},
        {"0x10", &pointFormat, Fails{}},
        {"1 000", &pointFormat, Fails{}},
        {"--1", &pointFormat, Fails{}},
        // Beyond the doubles: too large fails, too small is zero.
        {"1e309", &pointFormat, Fails{}},
        {"-1e400", &pointFormat, Fails{}},
        {"1e-400", &pointFormat, 0.0},
        {"0e999999999999", &pointFormat, 0.0},
        {"1.7976931348623157e308", &pointFormat, 1.7976931348623157e308},
    };
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.text);
        if (std::holds_alternative<Fails>(c.result)) {
            EXPECT_THROW(ParseReal(c.text, *c.format), ConversionError);
        } else {
            const double value = ParseReal(c.text, *c.format);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
                      std::bit_cast<std::uint64_t>(std::get<double>(c.result)));
        }
    }
    EXPECT_TRUE(std::isnan(ParseReal("nAn", pointFormat)));
    EXPECT_TRUE(std::signbit(ParseReal("-0", pointFormat)));
}

TEST(ParseReal, RefusesTextsOf256CharactersOrMoreAfterTrimming)
{
    const std::string digits255 = "1" + std::string(254, '0');
    EXPECT_EQ(ParseReal(" " + digits255 + " ", pointFormat), 1e254);
    EXPECT_THROW(ParseReal(digits255 + "0", pointFormat), ConversionError);
}

TEST(ParseReal, ErrorQuotesTheTextAsTyped)
{
    try {
        ParseReal(" x", pointFormat);
        FAIL();
    } catch (const ConversionError &error) {
        EXPECT_STREQ(error.what(), "\" x\" is an invalid float");
    }
}

struct IntCase {
    const char *text;
    std::variant<std::int32_t, Fails> result;
};

TEST(ParseInt32, AcceptsDecimalAndPrefixedBasesWithLow32BitWrap)
{
    const IntCase cases[] = {
        {"10000", 10000},
        {" 100", 100},
        {"\t 100", 100},
        {"100 ", Fails{}},
        {"$10", 16},
        {"x1f", 31},
        {"0XfF", 255},
        {"-$10", -16},
        {"%101", 5},
        {"&17", 15},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"+12", 12},
        {"", Fails{}},
        {" ", Fails{}},
        {"-", Fails{}},
        {"$", Fails{}},
        {"0x", Fails{}},
        {"%2", Fails{}},
        {"&8", Fails{}},
        {"12a", Fails{}},
        {"1.0", Fails{}},
        {"1e3", Fails{}},
        {"abc", Fails{}},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", std::numeric_limits<std::int32_t>::min()},
        // Beyond the 32-bit range a count is refused rather than wrapped round.
        {"2147483648", Fails{}},
        {"-2147483649", Fails{}},
        {"3000000000", Fails{}},
        {"4294977296", Fails{}},
        {"$FFFFFFFF", Fails{}},
        {"$80000000", Fails{}},
        {"9223372036854775808", Fails{}},
        {"-9223372036854775809", Fails{}},
        {"$8000000000000000", Fails{}},
        {"99999999999999999999999", Fails{}},
    };
    for (const IntCase &c : cases) {
        SCOPED_TRACE(c.text);
        if (std::holds_alternative<Fails>(c.result))
            EXPECT_THROW(ParseInt32(c.text), ConversionError);
        else
            EXPECT_EQ(ParseInt32(c.text), std::get<std::int32_t>(c.result));
    }
}

TEST(ParseInt32, ErrorQuotesTheTextAsTypedAndLongTextsFail)
{
    try {
        ParseInt32("abc ");
        FAIL();
    } catch (const ConversionError &error) {
        EXPECT_STREQ(error.what(), "\"abc \" is an invalid integer");
    }
    EXPECT_EQ(ParseInt32(std::string(254, ' ') + "7"), 7);
    EXPECT_THROW(ParseInt32(std::string(255, ' ') + "7"), ConversionError);
}

// Page Up and Page Down move S by one unit of its last digit, worked out on the digits.
TEST(StepLastDigit, MovesByOneUnitOfTheLastDigitShown)
{
    const NumberFormat point{".", ","}, comma{",", "."};
    const struct {
        const char *text;
        int direction;
        std::optional<std::string> result;
        const NumberFormat *format = nullptr;
    } cases[] = {
        {"0.25", 1, "0.26"},
        {"0.29", 1, "0.30"},
        {"0.99", 1, "1.00"},
        {"1.00", -1, "0.99"},
        {"9", 1, "10"},
        {"10", -1, "9"},
        {"0", -1, "-1"},
        {"-0.01", 1, "0.00"},
        {"0.00", -1, "-0.01"},
        {"-1.5", -1, "-1.6"},
        {"+2", 1, "3"},
        {".5", 1, "0.6"},
        {"5.", 1, "6."},
        {"1.5e-5", 1, "1.6e-5"},
        {"1E+3", -1, "0E+3"},
        {"3.14159265358979", 1, "3.14159265358980"},
        {" 7 ", 1, "8"},
        {"2,5", 1, "2,6", &comma},
        {"2.5", 1, std::nullopt, &comma},
        {"", 1, std::nullopt},
        {"Inf", 1, std::nullopt},
        {"nan", -1, std::nullopt},
        {"1e", 1, std::nullopt},
        {"1x", 1, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto stepped = StepLastDigit(c.text, c.direction, c.format ? *c.format : point);
        EXPECT_EQ(stepped, c.result);
        if (stepped) { // the result is a number the field takes
            EXPECT_NO_THROW(ParseReal(*stepped, c.format ? *c.format : point));
        }
    }
}

} // namespace
