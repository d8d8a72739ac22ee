/*
 * Checks the divisor search, which takes a clock and a wanted rate and lists candidate CDVs for
 * every prescaler, along with CloserNeighbour and ReadPercentage. RowsOf and NotesOf flatten a
 * DivisorSearch into printable rows and note texts, so a whole expected table compares in one
 * EXPECT_EQ. The expected rows follow the baud rule these cases bear out: CDV n above 0 gives
 * clock / (2 x (n + 1) x factor), and CDV 0 gives clock / factor. A seeded brute force tries every
 * CDV of the field for each prescaler. The neighbour tests start from CalculateCdv's result and
 * look at CDV + 1.
 */
#include "calc/divisor_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "result_printing.h"

namespace quarvel {

// Defined in namespace quarvel so that GoogleTest finds it by argument lookup when an assertion on
// a DivisorSearch fails.
std::ostream& operator<<(std::ostream& out, const DivisorSearch& search) {
    return out << search.candidates.size() << " candidates for " << search.wanted << " baud from "
               << search.clock << " Hz";
}

namespace {

// A candidate as the command line lists it: prescaler, CDV, BCR, actual rate, error and marks.
struct Row {
    std::string prescaler;
    std::string cdv;
    std::string bcr;
    // The whole rate the CDV yields, truncated, e.g. 10000000 / (2 x 87) = 57471 for CDV 56.
    std::int32_t actual;
    std::string error;
    // True for the CDV the calculation itself found, false for its neighbour or for a CDV used in
    // place of one the calculation could not give.
    bool calculated;
    bool within;

    // The defaulted comparison checks every field in order, which lets EXPECT_EQ compare whole
    // vectors of rows.
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
        return out << row.prescaler << " " << row.cdv << " " << row.bcr << " " << row.actual << " "
                   << row.error << (row.calculated ? " calculated" : "")
                   << (row.within ? " within" : "");
    }
};

// Dereferences each candidate's actual rate and error without checking, so every test using it
// expects each listed candidate to have both.
std::vector<Row> RowsOf(const DivisorSearch& search) {
    std::vector<Row> rows;
    for (const DivisorCandidate& c : search.candidates) {
        // The prescaler text comes from the operands' factor, so a candidate shows the prescaler
        // its CDV was computed with.
        rows.push_back({PrescalerText(c.result.operands.factor), c.result.cdvText, c.result.bcrText,
                        *c.report.actual, FormatPercent(*c.report.errorPercent), c.calculated,
                        c.withinTolerance});
    }
    return rows;
}

std::vector<std::string> NotesOf(const DivisorSearch& search) {
    std::vector<std::string> notes;
    for (const SearchNote& note : search.notes) notes.push_back(SearchNoteText(note));
    return notes;
}

// SearchDivisors tries every prescaler, so the x1 choice and empty MMCRH text here do not narrow
// the result. Only the typed clock, the typed rate under kOtherBaudIndex and the clock source
// matter.
CdvInputs Typed(std::string clock, std::string rate, int clockSource = 0) {
    return {std::move(clock), kOtherBaudIndex, std::move(rate), PrescalerChoice::PrescalerX1, "",
            clockSource};
}

TEST(SearchDivisors, TenMegahertzAt57600FindsCdvPlusOneAndThe_x1Divisors) {
    // Preset index 5 is 57600 here. At x1 the quotient 10000000 / (2 x 57600) = 86.8 gives
    // calculated CDV 85 (hex 55): 58139 baud, +0.94%. CDV 86 (hex 56) gives 57471, -0.22%, so it
    // comes first.
    const Result<DivisorSearch> search =
        SearchDivisors({"10000000", 5, "", PrescalerChoice::PrescalerX8, "", 0}, 2.0);
    ASSERT_TRUE(search.has_value());
    // The rows run from the smallest absolute error up, and on equal errors the smaller prescaler
    // comes first, as with x8 9 and x16 4 at +8.51%. With a 2% tolerance only the first three are
    // marked within.
    const std::vector<Row> expected = {
        {"x1", "56", "10056", 57471, "-0.22%", false, true},
        {"x1", "55", "10055", 58139, "+0.94%", true, true},
        {"x8", "a", "1000a", 56818, "-1.36%", false, true},
        {"x8", "9", "10009", 62500, "+8.51%", true, false},
        {"x16", "4", "10004", 62500, "+8.51%", true, false},
        {"x16", "5", "10005", 52083, "-9.58%", false, false},
        {"x32", "2", "10002", 52083, "-9.58%", false, false},
        {"x32", "1", "10001", 78125, "+35.63%", true, false},
    };
    EXPECT_EQ(RowsOf(*search), expected);
    EXPECT_TRUE(search->notes.empty());
    EXPECT_TRUE(search->AnyWithinTolerance());
    EXPECT_EQ(search->wanted, 57600);
    EXPECT_EQ(search->clock, 10000000);
}

struct SearchCase {
    const char* name;
    CdvInputs inputs;
    std::vector<Row> rows;
    std::vector<std::string> notes;
};

TEST(SearchDivisors, LeavesOutWhatTheFieldCannotHoldAndNotesWhy) {
    // Each case gives its inputs, the full expected rows and the notes explaining which CDVs were
    // left out.
    const SearchCase cases[] = {
        {"truncated CDV ffff at x1: its CDV + 1 does not fit",
         Typed("131072", "1"),
         {{"x1", "ffff", "1ffff", 1, "0.00%", true, true},
          {"x8", "1fff", "11fff", 1, "0.00%", true, true},
          {"x16", "fff", "10fff", 1, "0.00%", true, true},
          {"x32", "7ff", "107ff", 1, "0.00%", true, true},
          {"x8", "2000", "12000", 0, "-100.00%", false, false},
          {"x16", "1000", "11000", 0, "-100.00%", false, false},
          {"x32", "800", "10800", 0, "-100.00%", false, false}},
         {"x1: CDV 10000 does not fit the 16-bit CDV field"}},
        {"truncated CDV 10000 at x1: ffff stands in",
         Typed("131074", "1", 2),
         {{"x1", "ffff", "9ffff", 1, "0.00%", false, true},
          {"x8", "1fff", "91fff", 1, "0.00%", true, true},
          {"x16", "fff", "90fff", 1, "0.00%", true, true},
          {"x32", "7ff", "907ff", 1, "0.00%", true, true},
          {"x8", "2000", "92000", 0, "-100.00%", false, false},
          {"x16", "1000", "91000", 0, "-100.00%", false, false},
          {"x32", "800", "90800", 0, "-100.00%", false, false}},
         {"x1: CDV 10000 and CDV + 1 do not fit the 16-bit CDV field; ffff, its slowest rate, "
          "stands in"}},
        {"twice rate x prescaler wraps to zero for x8, x16 and x32; x1 is below the clock",
         Typed("10000000", "268435456"),
         {{"x1", "0", "10000", 10000000, "-96.27%", false, false}},
         {"x1: the clock is below the rate x 1, so the calculation finds no CDV; CDV 0, the "
          "fastest rate, stands in",
          "x8: 2 x the rate x 8 wraps to zero in 32 bits, so the calculation finds no CDV",
          "x16: 2 x the rate x 16 wraps to zero in 32 bits, so the calculation finds no CDV",
          "x32: 2 x the rate x 32 wraps to zero in 32 bits, so the calculation finds no CDV"}},
        {"a rate just above clock / 8: CDV 0 comes within 0.05% though the calculation fails",
         Typed("3686400", "461000"),
         {{"x1", "3", "10003", 460800, "-0.04%", false, true},
          {"x8", "0", "10000", 460800, "-0.04%", false, true},
          {"x1", "2", "10002", 614400, "+33.28%", true, false},
          {"x16", "0", "10000", 230400, "-50.02%", false, false},
          {"x32", "0", "10000", 115200, "-75.01%", false, false}},
         {"x8: the clock is below the rate x 8, so the calculation finds no CDV; CDV 0, the "
          "fastest rate, stands in",
          "x16: the clock is below the rate x 16, so the calculation finds no CDV; CDV 0, the "
          "fastest rate, stands in",
          "x32: the clock is below the rate x 32, so the calculation finds no CDV; CDV 0, the "
          "fastest rate, stands in"}},
        {"a clock of 0 has no divisor",
         {"0", 6, "", PrescalerChoice::PrescalerX8, "", 3},
         {},
         {"x1: the clock is below the rate x 1, so the calculation finds no CDV",
          "x8: the clock is below the rate x 8, so the calculation finds no CDV",
          "x16: the clock is below the rate x 16, so the calculation finds no CDV",
          "x32: the clock is below the rate x 32, so the calculation finds no CDV"}},
        {"a negative typed rate: negative CDVs, and x32 wraps round to CDV 0",
         Typed("3686400", "-115200"),
         {{"x32", "1", "10001", 28800, "-125.00%", false, false},
          {"x32", "0", "10000", 115200, "-200.00%", true, false}},
         {"x1: CDV ffffffef does not fit the 16-bit CDV field",
          "x1: CDV fffffff0 does not fit the 16-bit CDV field",
          "x8: CDV fffffffd does not fit the 16-bit CDV field",
          "x8: CDV fffffffe does not fit the 16-bit CDV field",
          "x16: CDV fffffffe does not fit the 16-bit CDV field",
          "x16: CDV ffffffff does not fit the 16-bit CDV field"}},
    };
    // SCOPED_TRACE names the case in any failure, and ASSERT stops only the current case before
    // its rows are dereferenced.
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<DivisorSearch> search = SearchDivisors(c.inputs, kDefaultTolerancePercent);
        ASSERT_TRUE(search.has_value());
        EXPECT_EQ(NotesOf(*search), c.notes);
        EXPECT_EQ(RowsOf(*search), c.rows);
    }
}

TEST(SearchDivisors, ReadsTheRateAsCalculateCdvDoes) {
    // A preset, "OTHER" with its field, and the list's own typed text all give the same search.
    const CdvInputs same[] = {
        {"3686400", 6, "", PrescalerChoice::PrescalerX8, "", 0},
        Typed("3686400", " 115200 baud"),
        {"3686400", -1, "+115200", PrescalerChoice::PrescalerMmcrh, "200", 0},
    };
    for (const CdvInputs& inputs : same) {
        const Result<DivisorSearch> search = SearchDivisors(inputs, 0.5);
        ASSERT_TRUE(search.has_value());
        EXPECT_EQ(search->wanted, 115200);
        ASSERT_FALSE(search->candidates.empty());
        // 3686400 / (2 x 16) = 115200 exactly, so x1 CDV f is the first row whatever the input
        // form.
        EXPECT_EQ(RowsOf(*search).front(), (Row{"x1", "f", "1000f", 115200, "0.00%", true, true}));
    }
    // The prescaler is not read, so its MMCRH mismatch is no failure; a rate of 0 is.
    EXPECT_EQ(SearchDivisors(Typed("3686400", "abc"), 2.0), CalcError::BaudRateZero);
    EXPECT_EQ(SearchDivisors(Typed("3686400", ""), 2.0), CalcError::BaudRateZero);
}

TEST(SearchDivisors, MarksOnlyTheCandidatesWithinTheTolerance) {
    // Uses the overload taking numbers directly, which returns a DivisorSearch and not a Result,
    // and collects the CDV texts marked within.
    const auto withinAt = [](double tolerance) {
        const DivisorSearch search = SearchDivisors(10000000, 57600, 0, tolerance);
        std::vector<std::string> within;
        for (const DivisorCandidate& c : search.candidates) {
            if (c.withinTolerance) within.push_back(c.result.cdvText);
        }
        return within;
    };
    // CDV 56 is -0.22% and CDV 55 is +0.94%, so 1% keeps both, 0.5% keeps only 56, and 0.1% keeps
    // neither.
    EXPECT_EQ(withinAt(1.0), (std::vector<std::string>{"56", "55"}));
    EXPECT_EQ(withinAt(0.5), (std::vector<std::string>{"56"}));
    EXPECT_EQ(withinAt(0.1), (std::vector<std::string>{}));
    EXPECT_FALSE(SearchDivisors(10000000, 57600, 0, 0.1).AnyWithinTolerance());
    // Having nothing within the tolerance adds no note; notes explain only CDVs that were left
    // out.
    EXPECT_TRUE(SearchDivisors(10000000, 57600, 0, 0.1).notes.empty());
}

// The rate of a CDV by the baud rule, for a brute force over the whole field.
std::int64_t DistanceOf(std::int32_t clock, std::int32_t cdv, std::int32_t factor,
                        std::int32_t wanted) {
    // Dereferences the rate, so it expects the rule to give one for these positive inputs. It
    // widens to 64 bits before subtracting, so two far-apart 32-bit values cannot overflow.
    return std::llabs(std::int64_t{*ComputeBaudRate(clock, cdv, factor)} - wanted);
}

// For positive clocks and rates, no CDV of the field comes closer than the search's first
// candidate of each prescaler, whatever the calculation gives.
TEST(SearchDivisors, NoCdvOfTheFieldComesCloserThanTheBestOfEachPrescaler) {
    // A fixed seed makes every run draw the same 60 clock and rate pairs, so a failure can be
    // reproduced.
    std::mt19937 random(20260514);
    std::uniform_int_distribution<std::int32_t> clocks(1, 200000000);
    std::uniform_int_distribution<std::int32_t> rates(1, 4000000);
    for (int round = 0; round < 60; ++round) {
        const std::int32_t clock = clocks(random);
        // Every third round draws a rate from 1 to 2000, so the quotient can reach the top of the
        // CDV field and past it.
        const std::int32_t wanted = round % 3 == 0 ? rates(random) % 2000 + 1 : rates(random);
        SCOPED_TRACE("clock " + std::to_string(clock) + " wanted " + std::to_string(wanted));
        const DivisorSearch search = SearchDivisors(clock, wanted, 0, 2.0);
        for (int code = 0; code < kDivideCodeCount; ++code) {
            const std::int32_t factor = DivideCodeFactor(code);
            std::int64_t closest = INT64_MAX;
            // Goes up to kCdvFieldMax inclusive, covering every value the field can hold.
            for (std::int32_t cdv = 0; cdv <= kCdvFieldMax; ++cdv) {
                closest = std::min(closest, DistanceOf(clock, cdv, factor, wanted));
            }
            // The search lists candidates by growing error, so the first candidate with this
            // factor is that prescaler's best.
            const auto best = std::find_if(
                search.candidates.begin(), search.candidates.end(),
                [factor](const DivisorCandidate& c) { return c.result.operands.factor == factor; });
            ASSERT_NE(best, search.candidates.end()) << "no candidate for x" << factor;
            // Compares distances rather than CDVs, because two CDVs can lie equally close to the
            // wanted rate.
            EXPECT_EQ(DistanceOf(clock, best->result.cdv, factor, wanted), closest)
                << "x" << factor;
        }
    }
}

struct NeighbourCase {
    const char* name;
    CdvInputs inputs;
    // The closer CDV + 1 with its BCR and error, or empty when there is none.
    std::string neighbour;
};

TEST(CloserNeighbour, IsCdvPlusOneWhenItComesCloser) {
    const NeighbourCase cases[] = {
        {"10 MHz x8 57600",
         {"10000000", 5, "", PrescalerChoice::PrescalerX8, "", 0},
         "a 1000a 56818 -1.36%"},
        {"the form's defaults are exact",
         {"3686400", 6, "", PrescalerChoice::PrescalerX8, "", 0},
         ""},
        {"TCLK x8 115200: CDV 48 is further",
         {"133000000", 6, "", PrescalerChoice::PrescalerX8, "", 1},
         ""},
        {"quotient 1: CDV 0 gives twice the rate, CDV 1 half of it",
         {"3686400", 7, "", PrescalerChoice::PrescalerX8, "", 0},
         "1 10001 115200 -50.00%"},
        {"quotient 0, clock 1.7 x rate x prescaler: CDV 1 is closer",
         {"13600", kOtherBaudIndex, "1000", PrescalerChoice::PrescalerX8, "", 0},
         "1 10001 425 -57.50%"},
        {"quotient 0, clock 1.5 x rate x prescaler: CDV 0 stays",
         {"12000", kOtherBaudIndex, "1000", PrescalerChoice::PrescalerX8, "", 0},
         ""},
        {"MMCRH x32, other clock",
         {"10000000", 5, "", PrescalerChoice::PrescalerMmcrh, "06000600", 3},
         "2 ???d0002 52083 -9.58%"},
        {"CDV ffff: CDV + 1 does not fit", Typed("131072", "1"), ""},
        {"CDV 1c1fff, outside the field", Typed("3686400", "1"), ""},
    };
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<CdvResult> result = CalculateCdv(c.inputs);
        // Even CDV 1c1fff, past the field, is a successful result here; only CloserNeighbour
        // declines to offer its CDV + 1.
        ASSERT_TRUE(result.has_value());
        const std::optional<DivisorCandidate> neighbour = CloserNeighbour(*result);
        std::string shown;
        if (neighbour) {
            // Any neighbour offered must be exactly one CDV above the calculated one.
            EXPECT_EQ(neighbour->result.cdv, result->cdv + 1);
            shown = neighbour->result.cdvText + " " + neighbour->result.bcrText + " " +
                    std::to_string(*neighbour->report.actual) + " " +
                    FormatPercent(*neighbour->report.errorPercent);
        }
        EXPECT_EQ(shown, c.neighbour);
    }
}

// The table's claim: at 10 MHz, of the fixed rates against x1, x8, x16 and x32, 37 succeed and
// 15 of them have a closer CDV + 1.
TEST(CloserNeighbour, FifteenOfTheThirtySevenTableRowsAtTenMegahertz) {
    int succeeded = 0;
    int closer = 0;
    for (int baudIndex = 0; baudIndex < kBaudPresetCount; ++baudIndex) {
        for (int code = 0; code < kDivideCodeCount; ++code) {
            // Casting the loop index to PrescalerChoice walks the choices x1, x8, x16 and x32 in
            // order.
            const Result<CdvResult> result = CalculateCdv(
                {"10000000", baudIndex, "", static_cast<PrescalerChoice>(code), "", 0});
            // Failed combinations are skipped rather than counted, so only the 37 successes are
            // checked for a closer neighbour.
            if (!result) continue;
            ++succeeded;
            if (CloserNeighbour(*result)) ++closer;
        }
    }
    EXPECT_EQ(succeeded, 37);
    EXPECT_EQ(closer, 15);
}

TEST(ReadPercentage, TakesDecimalNumbersOfZeroOrMoreWithAnOptionalPercentSign) {
    // Accepts leading-dot, trailing-dot and exponent forms, and a single trailing percent sign.
    const std::pair<const char*, double> valid[] = {
        {"2", 2.0},  {"0.5%", 0.5}, {"1e1", 10.0}, {".25", 0.25},
        {"3.", 3.0}, {"0", 0.0},    {"-0", 0.0},   {"2.5E-1%", 0.25},
    };
    for (const auto& [text, value] : valid) {
        EXPECT_EQ(ReadPercentage(text), value) << '"' << text << '"';
    }
    // Minus zero is zero, and is shown as "0" wherever the value is printed.
    EXPECT_FALSE(std::signbit(ReadPercentage("-0.0%").value_or(-1.0)));
    // Refuses a minus sign on anything but zero, a leading plus, white space anywhere, infinities,
    // NaN, hex, overflow to infinity, and a lone dot or percent sign.
    const char* const invalid[] = {"",    "%",   "-1",   " 2",    "+2", "2%%", "1e",
                                   "inf", "nan", "0x10", "1e999", ".",  "2 %"};
    for (const char* text : invalid) {
        EXPECT_EQ(ReadPercentage(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace quarvel
