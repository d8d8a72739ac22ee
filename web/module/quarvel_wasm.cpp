// The calculator as the web page reaches it: a small C interface over calc/, compiled to
// WebAssembly. The page's script hands over the texts of the form's fields, calls a form event
// with the list positions and the checked prescaler button, and reads back the texts to show.
// Every number and text that the page shows comes from here; the script holds no rule of the
// calculator.
//
// Texts travel through the module's memory as UTF-8. The script asks for room for a field's text
// (quarvel_*_field), writes the bytes there, and reads each answer as a zero-terminated text
// whose address the answer's function returns. An answer stays valid until the next call that
// gives that answer.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "calc/rate_report.h"
#include "form/form_defaults.h"

#define QUARVEL_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using quarvel::PrescalerChoice;

// The page numbers its prescaler buttons as PrescalerChoice counts them, in the order the form
// examines them, and answers -1 with none checked.
constexpr int kLastPrescalerChoice = static_cast<int>(PrescalerChoice::PrescalerMmcrh);

// The form's fields as the page last handed them over.
struct FieldTexts {
    std::string clock;
    std::string baud;
    // What the user typed into the baud list's own field.
    std::string baudList;
    std::string mmcrh;
    std::string cdv;
    // Beside the form: the best-divisor search's tolerance in percent, and the prefix of the
    // names in the C snippets.
    std::string tolerance;
    std::string snippetName;
    // The clock chooser's rates, separated by commas.
    std::string chooserRates;
};

// What the last calls gave back.
struct Answers {
    std::string clockPreset;
    std::string cdv;
    std::string bcr;
    std::string baud;
    std::string message;
    std::string wantedRate;
    // Empty when the divisor wraps to zero (no actual rate), or without a wanted rate for the
    // error.
    std::string actualRate;
    std::string rateError;
    // The search's candidates, one a line, their fields separated by tabs: prescaler, CDV, BCR,
    // actual rate, error, then "1" or "0" for calculated and for within the tolerance.
    std::string candidates;
    // What the search left out and what stands in, one note a line.
    std::string notes;
    std::string snippet;
    std::string defaultTolerance;
    // The rates panel: the clock as the form's rule reads the clock field, and one line for each
    // standard rate: rate, prescaler, CDV, BCR, actual rate, error, and "1" or "0" for within the
    // tolerance; a rate that no CDV serves has its other fields empty.
    std::string ratesClock;
    std::string rateLines;
    // The clock chooser: one line for each clock, best first: clock, kind, worst error, the rate
    // of the worst error, "1" or "0" for every rate within the tolerance.
    std::string clockLines;
};

// The last results that the C snippets are made of.
struct SnippetSources {
    std::optional<quarvel::DivisorCandidate> cdvResult;
    std::optional<quarvel::DivisorCandidate> bestCandidate;
};

FieldTexts g_fields;
Answers g_answers;
SnippetSources g_snippets;

// The answers of the searches when the tolerance field holds no percentage of 0 or more, or the
// chooser's rates field no list of rates.
constexpr int kToleranceUnread = 100;
constexpr int kRatesUnread = 101;

// The rates that the clock chooser starts with: the usual slow, fast and fastest of a UART.
constexpr std::string_view kDefaultChooserRates = "9600, 115200, 921600";

char* RoomFor(std::string& text, int length) {
    text.assign(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    return text.data();
}

// With no button checked the calculations take the default, as the window's do.
PrescalerChoice ChoiceOf(int prescaler) {
    if (prescaler < 0 || prescaler > kLastPrescalerChoice) return kDefaultPrescaler;
    return static_cast<PrescalerChoice>(prescaler);
}

// "OTHER" takes the rate from the baud field; a list without a selection (the user typed into its
// field) takes the number typed there, as the window's form does.
std::string_view TypedBaudText(int baudIndex) {
    if (baudIndex == quarvel::kOtherBaudIndex) return g_fields.baud;
    if (baudIndex < 0) return g_fields.baudList;
    return {};
}

// The failure's number for the script: 1 plus its CalcError; 0 is success.
int FailureCode(quarvel::CalcError error) {
    g_answers.message = quarvel::ErrorMessageText(error);
    return 1 + static_cast<int>(error);
}

std::string CandidateLine(const quarvel::DivisorCandidate& candidate) {
    const auto flag = [](bool set) { return set ? "1" : "0"; };
    std::string line = quarvel::PrescalerText(candidate.result.operands.factor);
    line.append("\t").append(candidate.result.cdvText);
    line.append("\t").append(candidate.result.bcrText);
    line.append("\t").append(quarvel::FormatDecimal(*candidate.report.actual));
    line.append("\t").append(quarvel::FormatPercent(*candidate.report.errorPercent));
    line.append("\t").append(flag(candidate.calculated));
    line.append("\t").append(flag(candidate.withinTolerance));
    return line.append("\n");
}

// The snippet of a divisor, guarded by the tolerance field, or null when there is none, the name
// is no C identifier or the tolerance field holds no percentage.
const char* SnippetOf(const std::optional<quarvel::DivisorCandidate>& divisor) {
    const std::optional<double> tolerance = quarvel::ReadPercentage(g_fields.tolerance);
    if (!divisor || !tolerance || !quarvel::IsCIdentifier(g_fields.snippetName)) return nullptr;
    g_answers.snippet = quarvel::FormatCSnippet(*divisor, g_fields.snippetName, *tolerance);
    return g_answers.snippet.c_str();
}

// The chooser's rates: items separated by commas, each a rate above 0 written as a whole number
// or with a unit (115.2k, 1M), as quarvel-calc's --rates takes them, but refused rather than
// warned about where the form's rule would not read an item whole. Nothing for any other text.
std::optional<std::vector<std::int32_t>> ReadRatesList(std::string_view text) {
    std::vector<std::int32_t> rates;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        std::int32_t rate = 0;
        if (const auto withUnit = quarvel::ReadUnitText(item)) {
            if (withUnit->problem != quarvel::UnitTextProblem::None) return std::nullopt;
            rate = withUnit->hertz;
        } else if (item.find_first_not_of(" \t") != std::string_view::npos &&
                   quarvel::ReadsWhole(item, 10)) {
            rate = quarvel::ReadNumber(item, 10);
        }
        if (rate <= 0) return std::nullopt;
        rates.push_back(rate);
        if (comma == std::string_view::npos) return rates;
        text.remove_prefix(comma + 1);
    }
}

void ReportRateOf(const quarvel::CdvResult& result) {
    const quarvel::RateReport report = quarvel::ReportRate(result);
    g_answers.wantedRate = quarvel::FormatDecimal(report.wanted);
    g_answers.actualRate = report.actual ? quarvel::FormatDecimal(*report.actual) : "";
    g_answers.rateError = report.errorPercent ? quarvel::FormatPercent(*report.errorPercent) : "";
}

}  // namespace

// Room for the text of a field, length bytes of UTF-8 without a terminating zero.
QUARVEL_EXPORT(quarvel_clock_field) char* quarvel_clock_field(int length) {
    return RoomFor(g_fields.clock, length);
}
QUARVEL_EXPORT(quarvel_baud_field) char* quarvel_baud_field(int length) {
    return RoomFor(g_fields.baud, length);
}
QUARVEL_EXPORT(quarvel_baud_list_field) char* quarvel_baud_list_field(int length) {
    return RoomFor(g_fields.baudList, length);
}
QUARVEL_EXPORT(quarvel_mmcrh_field) char* quarvel_mmcrh_field(int length) {
    return RoomFor(g_fields.mmcrh, length);
}
QUARVEL_EXPORT(quarvel_cdv_field) char* quarvel_cdv_field(int length) {
    return RoomFor(g_fields.cdv, length);
}
QUARVEL_EXPORT(quarvel_tolerance_field) char* quarvel_tolerance_field(int length) {
    return RoomFor(g_fields.tolerance, length);
}
QUARVEL_EXPORT(quarvel_snippet_name_field) char* quarvel_snippet_name_field(int length) {
    return RoomFor(g_fields.snippetName, length);
}

// The selections of the form's initial update.
QUARVEL_EXPORT(quarvel_default_clock_source) int quarvel_default_clock_source() {
    return kDefaultClockSource;
}
QUARVEL_EXPORT(quarvel_default_baud_index) int quarvel_default_baud_index() {
    return kDefaultBaudIndex;
}
QUARVEL_EXPORT(quarvel_default_prescaler) int quarvel_default_prescaler() {
    return static_cast<int>(kDefaultPrescaler);
}

// What the fields beside the form start with.
QUARVEL_EXPORT(quarvel_default_tolerance) const char* quarvel_default_tolerance() {
    char text[32];
    std::snprintf(text, sizeof text, "%g", quarvel::kDefaultTolerancePercent);
    g_answers.defaultTolerance = text;
    return g_answers.defaultTolerance.c_str();
}
QUARVEL_EXPORT(quarvel_default_snippet_name) const char* quarvel_default_snippet_name() {
    return quarvel::kDefaultSnippetName.data();
}

// Picking a clock source: the text for the clock field, or null when the index has no preset and
// the field keeps what it holds.
QUARVEL_EXPORT(quarvel_pick_clock_source) const char* quarvel_pick_clock_source(int clockSource) {
    const auto frequency = quarvel::ClockPresetFrequency(clockSource);
    if (!frequency) return nullptr;
    g_answers.clockPreset = quarvel::FormatDecimal(*frequency);
    return g_answers.clockPreset.c_str();
}

// Picking a baud rate: "OTHER" puts "0" into the baud field (null: the field keeps its text).
QUARVEL_EXPORT(quarvel_pick_baud_rate) const char* quarvel_pick_baud_rate(int baudIndex) {
    return baudIndex == quarvel::kOtherBaudIndex ? "0" : nullptr;
}

// Calculate CDV on the fields handed over: 0 with the CDV, BCR and rate answers, else the
// failure's number with its message.
QUARVEL_EXPORT(quarvel_calculate_cdv)
int quarvel_calculate_cdv(int baudIndex, int prescaler, int clockSource) {
    const PrescalerChoice choice = ChoiceOf(prescaler);
    const auto result =
        quarvel::CalculateCdv({.clockText = g_fields.clock,
                               .baudIndex = baudIndex,
                               .typedBaudText = std::string(TypedBaudText(baudIndex)),
                               .prescaler = choice,
                               .mmcrhText = g_fields.mmcrh,
                               .clockSource = clockSource});
    if (!result) return FailureCode(result.error());
    g_answers.cdv = result->cdvText;
    g_answers.bcr = result->bcrText;
    ReportRateOf(*result);
    g_snippets.cdvResult = quarvel::DescribeDivisor(result->operands, result->cdv);
    return 0;
}

// The best-divisor search on the clock, the rate and the clock source that Calculate CDV reads,
// with the tolerance field: 0 with the candidates and notes, the failure's number with its
// message, or 100 when the tolerance field holds no percentage of 0 or more.
QUARVEL_EXPORT(quarvel_search_divisors)
int quarvel_search_divisors(int baudIndex, int clockSource) {
    const std::optional<double> tolerance = quarvel::ReadPercentage(g_fields.tolerance);
    if (!tolerance) return kToleranceUnread;
    const auto search =
        quarvel::SearchDivisors({.clockText = g_fields.clock,
                                 .baudIndex = baudIndex,
                                 .typedBaudText = std::string(TypedBaudText(baudIndex)),
                                 .clockSource = clockSource},
                                *tolerance);
    if (!search) return FailureCode(search.error());
    g_answers.candidates.clear();
    for (const quarvel::DivisorCandidate& candidate : search->candidates) {
        g_answers.candidates.append(CandidateLine(candidate));
    }
    g_answers.notes.clear();
    for (const quarvel::SearchNote& note : search->notes) {
        g_answers.notes.append(quarvel::SearchNoteText(note)).append("\n");
    }
    g_snippets.bestCandidate.reset();
    if (!search->candidates.empty()) g_snippets.bestCandidate = search->candidates.front();
    return 0;
}

// Whether the tolerance field holds a percentage of 0 or more: 1 or 0.
QUARVEL_EXPORT(quarvel_tolerance_valid) int quarvel_tolerance_valid() {
    return quarvel::ReadPercentage(g_fields.tolerance) ? 1 : 0;
}

// Every standard rate at the clock of the clock field, as quarvel-calc rates gives them: 0 with
// the clock as read and the rate lines, or 100 when the tolerance field holds no percentage.
QUARVEL_EXPORT(quarvel_list_rates) int quarvel_list_rates(int clockSource) {
    const std::optional<double> tolerance = quarvel::ReadPercentage(g_fields.tolerance);
    if (!tolerance) return kToleranceUnread;
    const std::int32_t clock = quarvel::ReadNumber(g_fields.clock, 10);
    g_answers.ratesClock = quarvel::FormatDecimal(clock);
    quarvel::ClockSearchOptions options;
    options.clockSource = clockSource;
    options.tolerancePercent = *tolerance;
    g_answers.rateLines.clear();
    for (const quarvel::RateChoice& choice :
         quarvel::BestDivisors(clock, quarvel::kStandardRates, options)) {
        std::string& line = g_answers.rateLines;
        line.append(quarvel::FormatDecimal(choice.rate));
        if (choice.best) {
            const quarvel::DivisorCandidate& best = *choice.best;
            line.append("\t").append(quarvel::PrescalerText(best.result.operands.factor));
            line.append("\t").append(best.result.cdvText);
            line.append("\t").append(best.result.bcrText);
            line.append("\t").append(quarvel::FormatDecimal(*best.report.actual));
            line.append("\t").append(quarvel::FormatPercent(*best.report.errorPercent));
            line.append(best.withinTolerance ? "\t1\n" : "\t0\n");
        } else {
            line.append("\t\t\t\t\t\t0\n");
        }
    }
    return 0;
}

// The standard crystals ranked for the chooser's rates, as quarvel-calc clocks ranks them: 0 with
// the first count clock lines, 100 when the tolerance field holds no percentage, 101 when the
// rates field holds no list of rates.
QUARVEL_EXPORT(quarvel_rank_clocks) int quarvel_rank_clocks(int count, int clockSource) {
    const std::optional<double> tolerance = quarvel::ReadPercentage(g_fields.tolerance);
    if (!tolerance) return kToleranceUnread;
    const auto rates = ReadRatesList(g_fields.chooserRates);
    if (!rates) return kRatesUnread;
    quarvel::ClockSearchOptions options;
    options.clockSource = clockSource;
    options.tolerancePercent = *tolerance;
    std::vector<std::int32_t> clocks;
    for (const quarvel::StandardCrystal& crystal : quarvel::kStandardCrystals) {
        clocks.push_back(crystal.hertz);
    }
    const std::vector<quarvel::ClockFit> fits = quarvel::RankClocks(clocks, *rates, options);
    g_answers.clockLines.clear();
    for (std::size_t i = 0; i < fits.size() && i < static_cast<std::size_t>(count); ++i) {
        const quarvel::ClockFit& fit = fits[i];
        std::string& line = g_answers.clockLines;
        line.append(quarvel::FormatDecimal(fit.clock)).append("\t");
        for (const quarvel::StandardCrystal& crystal : quarvel::kStandardCrystals) {
            if (crystal.hertz == fit.clock) line.append(quarvel::CrystalKindName(crystal.kind));
        }
        if (fit.worst) {
            const quarvel::RateChoice& worst = fit.choices[fit.worstIndex];
            line.append("\t").append(quarvel::FormatPercent(*worst.best->report.errorPercent));
            line.append("\t").append(quarvel::FormatDecimal(worst.rate));
        } else {
            line.append("\t\t");
        }
        line.append(fit.withinTolerance ? "\t1\n" : "\t0\n");
    }
    return 0;
}

QUARVEL_EXPORT(quarvel_chooser_rates_field) char* quarvel_chooser_rates_field(int length) {
    return RoomFor(g_fields.chooserRates, length);
}
QUARVEL_EXPORT(quarvel_default_chooser_rates) const char* quarvel_default_chooser_rates() {
    return kDefaultChooserRates.data();
}
QUARVEL_EXPORT(quarvel_rates_clock_text) const char* quarvel_rates_clock_text() {
    return g_answers.ratesClock.c_str();
}
QUARVEL_EXPORT(quarvel_rate_lines_text) const char* quarvel_rate_lines_text() {
    return g_answers.rateLines.c_str();
}
QUARVEL_EXPORT(quarvel_clock_lines_text) const char* quarvel_clock_lines_text() {
    return g_answers.clockLines.c_str();
}

// Calculate Baud Rate on the clock, CDV and MMCRH fields: 0 with the baud answer, else the
// failure's number with its message.
QUARVEL_EXPORT(quarvel_calculate_baud_rate) int quarvel_calculate_baud_rate(int prescaler) {
    const auto result = quarvel::CalculateBaudRate(g_fields.clock, g_fields.cdv,
                                                   ChoiceOf(prescaler), g_fields.mmcrh);
    if (!result) return FailureCode(result.error());
    g_answers.baud = *result;
    return 0;
}

QUARVEL_EXPORT(quarvel_cdv_text) const char* quarvel_cdv_text() {
    return g_answers.cdv.c_str();
}
QUARVEL_EXPORT(quarvel_bcr_text) const char* quarvel_bcr_text() {
    return g_answers.bcr.c_str();
}
QUARVEL_EXPORT(quarvel_baud_text) const char* quarvel_baud_text() {
    return g_answers.baud.c_str();
}
QUARVEL_EXPORT(quarvel_message_text) const char* quarvel_message_text() {
    return g_answers.message.c_str();
}
QUARVEL_EXPORT(quarvel_wanted_rate_text) const char* quarvel_wanted_rate_text() {
    return g_answers.wantedRate.c_str();
}
QUARVEL_EXPORT(quarvel_actual_rate_text) const char* quarvel_actual_rate_text() {
    return g_answers.actualRate.c_str();
}
QUARVEL_EXPORT(quarvel_rate_error_text) const char* quarvel_rate_error_text() {
    return g_answers.rateError.c_str();
}
QUARVEL_EXPORT(quarvel_candidates_text) const char* quarvel_candidates_text() {
    return g_answers.candidates.c_str();
}
QUARVEL_EXPORT(quarvel_notes_text) const char* quarvel_notes_text() {
    return g_answers.notes.c_str();
}

// The C snippet of the last Calculate CDV result, as quarvel-calc cdv --format c --check TOL
// prints it, and that of the last search's closest candidate, as quarvel-calc best --format c
// --tolerance TOL prints it, named by the snippet-name field and guarded by the tolerance field.
// Null without such a result, when the name is no C identifier, or when the tolerance field holds
// no percentage.
QUARVEL_EXPORT(quarvel_snippet_name_valid) int quarvel_snippet_name_valid() {
    return quarvel::IsCIdentifier(g_fields.snippetName) ? 1 : 0;
}
// Whether the snippet of the last CDV result (0) or of the last search's closest candidate (1)
// is there to copy, as the two functions below would give it, without making it: 1 or 0.
QUARVEL_EXPORT(quarvel_snippet_ready) int quarvel_snippet_ready(int best) {
    const std::optional<quarvel::DivisorCandidate>& divisor =
        best != 0 ? g_snippets.bestCandidate : g_snippets.cdvResult;
    return divisor && quarvel::ReadPercentage(g_fields.tolerance) &&
                   quarvel::IsCIdentifier(g_fields.snippetName)
               ? 1
               : 0;
}

QUARVEL_EXPORT(quarvel_cdv_snippet_text) const char* quarvel_cdv_snippet_text() {
    return SnippetOf(g_snippets.cdvResult);
}
QUARVEL_EXPORT(quarvel_best_snippet_text) const char* quarvel_best_snippet_text() {
    return SnippetOf(g_snippets.bestCandidate);
}
