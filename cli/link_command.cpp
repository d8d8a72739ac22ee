// link: will a serial link work? This end's divisor (given, or the best one), the tolerances of
// both ends' clocks, the other end's error (given, or from its own clock and divisor), against
// what the frame allows. The model and its formula are in calc/link_check.h.
#include <cstdio>
#include <optional>
#include <string>

#include "calc/calculator.h"
#include "calc/link_check.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/output_format.h"
#include "cli/rate_output.h"
#include "cli/text.h"
#include "cli/usage_error.h"
#include "cli/value_reading.h"

namespace quarvel::cli {
namespace {

// Used for either end's tolerance when its ppm option is absent.
constexpr std::string_view kDefaultOscillator = "crystal";
// Used when --frame is absent: 8 data bits, no parity, 1 stop bit.
constexpr std::string_view kDefaultFrame = "8N1";

// Given word for word under "assumes" in JSON and on the ASSUMES line in text, so both outputs
// state the same model.
constexpr std::string_view kAssumptions =
    "sampling at the middle of each bit; the start bit's edge found within 1/16 bit; the error "
    "accumulated up to the middle of the last stop bit";

// A clock's tolerance: a number of ppm, or a kind of oscillator.
struct ClockTolerance {
    // In parts per million; for a named kind, that kind's figure converted to double.
    double ppm = 0.0;
    // The kind's name, or empty for a number.
    std::string_view kind;
};

// A kind name is tried first, then a plain number. A trailing % is refused because the figure is
// in ppm, not percent: "50" gives 50 ppm, while "50%" is a usage error.
ClockTolerance ReadClockTolerance(const Arguments& arguments, std::string_view option) {
    const std::string_view text = FindOption(arguments, option).value_or(kDefaultOscillator);
    if (const auto kind = FindOscillatorKind(text)) return {double(kind->ppm), kind->name};
    if (const auto ppm = ReadPercentage(text); ppm && !text.ends_with('%')) return {*ppm, {}};
    throw UsageError(Concat(
        {"--", option, " needs a number of ppm or crystal, resonator or rc, not \"", text, "\""}));
}

// One end's divisor and the rate it gives: --cdv with --prescaler as given, or the best divisor
// of the clock (of --prescaler alone when that is given).
struct EndDivisor {
    std::int32_t clock = 0;
    DivisorCandidate divisor;
    // Found by the search, not given.
    bool best = false;
};

// The option names of one end, so one reader serves this end (clock, cdv, prescaler, mmcrh) and
// the other end (other-clock and the rest).
struct EndOptions {
    std::string_view clock;
    std::string_view cdv;
    std::string_view prescaler;
    std::string_view mmcrh;
};

// Bad options are thrown as UsageError. Calculation failures are returned as a CalcError, and the
// caller reports them.
Result<EndDivisor> ReadEndDivisor(const Arguments& arguments, const EndOptions& names,
                                  std::int32_t rate, int clockSource) {
    EndDivisor end;
    end.clock = ReadFrequency(arguments, names.clock, RequireOption(arguments, names.clock));
    if (end.clock <= 0) {
        throw UsageError(Concat({"--", names.clock, " takes a frequency above 0"}));
    }
    const auto cdvText = FindOption(arguments, names.cdv);
    const auto prescalerText = FindOption(arguments, names.prescaler);
    // Empty when absent; the MMCRH text is checked only when the prescaler choice reads it.
    const std::string_view mmcrhText = FindOption(arguments, names.mmcrh).value_or("");
    if (cdvText && !prescalerText) {
        throw UsageError(Concat({"--", names.cdv, " goes with --", names.prescaler}));
    }
    std::optional<std::int32_t> factor;
    if (prescalerText) {
        const PrescalerChoice choice = ParsePrescaler(*prescalerText);
        if (choice == PrescalerChoice::PrescalerMmcrh) {
            CheckFieldText(arguments, names.mmcrh, mmcrhText, 16);
        }
        const Result<std::int32_t> resolved = ResolvePrescaler(choice, mmcrhText);
        // A prescaler that can't be resolved ends this end with its error, before any divisor is
        // worked out.
        if (!resolved) return resolved.error();
        factor = *resolved;
    }
    // On the --cdv path the factor is always set, since --cdv without --prescaler was refused
    // above; value_or(1) only fills the struct when there is no CDV.
    const CdvOperands operands{end.clock, rate, factor.value_or(1), clockSource};
    if (cdvText) {
        CheckFieldText(arguments, names.cdv, *cdvText, 16);
        end.divisor = DescribeDivisor(operands, ReadNumber(*cdvText, 16));
        // A given CDV whose rule yields no actual rate counts as an invalid CDV.
        if (!end.divisor.report.actual) return CalcError::CdvInvalid;
        return end;
    }
    // The factor goes in as an optional: set when --prescaler was given, empty otherwise.
    DivisorSearch search =
        SearchDivisors(end.clock, rate, clockSource, kDefaultTolerancePercent, factor);
    if (search.candidates.empty()) return CalcError::CdvInvalid;
    // The first candidate is the one taken, so the search's order decides which divisor is called
    // the best.
    end.divisor = std::move(search.candidates.front());
    end.best = true;
    return end;
}

// "0.644%": the link's figures with three decimals, so that a worked example checks by hand.
std::string LinkPercent(double percent) {
    // Three decimals, so 0.64412 prints as 0.644%.
    char text[400];  // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%.3f%%", percent);
    return text;
}

std::string SignedLinkPercent(double percent) {
    // Only a positive value gets a plus; a negative one keeps its own minus from the formatting.
    return Concat({percent > 0 ? "+" : "", LinkPercent(percent)});
}

std::string ToleranceText(const ClockTolerance& tolerance) {
    // "+-" then the ppm, then the kind in parentheses when there is one, as in "+-N ppm
    // (crystal)".
    std::string text = Concat({"+-", FormatPercentNumber(tolerance.ppm), " ppm"});
    if (!tolerance.kind.empty()) text.append(Concat({" (", tolerance.kind, ")"}));
    return text;
}

// "14745600 Hz, x8 CDV 7 (BCR 10007, the best divisor): 115200 baud, +0.000%"
std::string DivisorText(const EndDivisor& end) {
    const CdvResult& result = end.divisor.result;
    return Concat({FormatDecimal(end.clock), " Hz, ", PrescalerText(result.operands.factor),
                   " CDV ", result.cdvText, " (BCR ", result.bcrText,
                   end.best ? ", the best divisor" : "",
                   "): ", FormatDecimal(*end.divisor.report.actual), " baud, ",
                   SignedLinkPercent(*end.divisor.report.errorPercent)});
}

// A computed end gets its clock, divisor members and whether the search found it. An end known
// only by its error gets that error with four decimals. Both carry clock_ppm, unquoted through
// AddRaw, and the oscillator name or null.
void AddEndJson(JsonObject& object, const std::optional<EndDivisor>& end, const LinkEnd& link,
                const ClockTolerance& tolerance) {
    if (end) {
        object.AddInteger("clock_hz", end->clock);
        AddDivisorMembers(object, end->divisor);
        object.AddBool("best", end->best);
    } else {
        object.AddNumber("error_percent", link.errorPercent, 4);
    }
    object.AddRaw("clock_ppm", FormatPercentNumber(tolerance.ppm));
    if (tolerance.kind.empty()) {
        object.AddNull("oscillator");
    } else {
        object.AddString("oscillator", tolerance.kind);
    }
}

}  // namespace

// Reads the rate, frame, source and both tolerances, and refuses clashing other-end options. It
// then works out this end's divisor and the other end's error and asks CheckLink for the verdict.
// The verdict is printed; a failing link ends with kExitCheckFailed.
ExitCode RunLinkCommand(const Arguments& arguments) {
    const std::int32_t rate = ReadFrequency(arguments, "rate", RequireOption(arguments, "rate"));
    if (rate <= 0) throw UsageError("--rate takes a rate above 0");
    const std::string_view frameText = FindOption(arguments, "frame").value_or(kDefaultFrame);
    const std::optional<FrameFormat> frame = ReadFrameFormat(frameText);
    if (!frame) {
        throw UsageError(
            Concat({"--frame needs data bits 5 to 9, parity N, E or O and 1 or 2 stop "
                    "bits, such as 8N1, not \"",
                    frameText, "\""}));
    }
    const auto sourceText = FindOption(arguments, "source");
    // Source 0 when --source is absent.
    const int clockSource = sourceText ? ParseClockSource(*sourceText) : 0;
    const ClockTolerance hereTolerance = ReadClockTolerance(arguments, "clock-ppm");
    const ClockTolerance thereTolerance = ReadClockTolerance(arguments, "other-clock-ppm");
    const auto otherErrorText = FindOption(arguments, "other-error");
    // Only whether it is present matters here; ReadEndDivisor reads its value later.
    const bool otherClock = FindOption(arguments, "other-clock").has_value();
    if (otherErrorText && otherClock) {
        throw UsageError("--other-error and --other-clock exclude each other");
    }
    // The other end's divisor options mean nothing without its clock, so each one is refused on
    // its own.
    if (!otherClock) {
        for (const std::string_view name : {"other-cdv", "other-prescaler", "other-mmcrh"}) {
            if (FindOption(arguments, name)) {
                throw UsageError(Concat({"--", name, " goes with --other-clock"}));
            }
        }
    }
    // No format besides text and JSON is offered, so --format c or csv is refused here; the call
    // also checks --name.
    const bool json = ReadOutputChoice(arguments, {}).format == OutputFormat::Json;

    const Result<EndDivisor> here =
        ReadEndDivisor(arguments, {"clock", "cdv", "prescaler", "mmcrh"}, rate, clockSource);
    // Calculation failures are reported in the chosen format, and the command ends before any
    // verdict is printed.
    if (!here) return ReportCalcError(here.error(), json);
    std::optional<EndDivisor> there;
    // Without --other-clock or --other-error, the other end is taken as exact, error 0.0, but its
    // clock tolerance still counts.
    LinkEnd thereEnd{0.0, thereTolerance.ppm};
    if (otherClock) {
        const Result<EndDivisor> other = ReadEndDivisor(
            arguments, {"other-clock", "other-cdv", "other-prescaler", "other-mmcrh"}, rate,
            clockSource);
        if (!other) return ReportCalcError(other.error(), json);
        there = *other;
        thereEnd.errorPercent = *other->divisor.report.errorPercent;
    } else if (otherErrorText) {
        std::string_view text = *otherErrorText;
        // The sign is split off so that ReadPercentage sees only the magnitude: "-0.5" gives -0.5
        // and "+1.2%" gives 1.2. A second sign, as in "+-1" or "--1", still starts the rest and is
        // refused.
        const bool negative = text.starts_with('-');
        if (negative || text.starts_with('+')) text.remove_prefix(1);
        const std::optional<double> magnitude = ReadPercentage(text);
        if (!magnitude || text.starts_with('-')) {
            throw UsageError(
                Concat({"--other-error needs a percentage such as -0.5 or +1.2%, not \"",
                        *otherErrorText, "\""}));
        }
        thereEnd.errorPercent = negative ? -*magnitude : *magnitude;
    }
    // Tolerances go to CheckLink in ppm; the text output divides them by 10000 to show them as
    // percent, so 50 ppm shows as 0.005%.
    const LinkEnd hereEnd{*here->divisor.report.errorPercent, hereTolerance.ppm};
    const LinkVerdict verdict = CheckLink(hereEnd, thereEnd, *frame);
    const std::string frameName = FrameFormatText(*frame);
    // The text output puts the last sample at bits minus one half. With 10 bits its LIMIT formula
    // reads (1/2 - 1/16) / (10 - 1/2), that is 0.4375 / 9.5, about 4.605%.
    const int bits = FrameBits(*frame);

    if (json) {
        JsonObject hereJson;
        // this_end always has a divisor; other_end has one only with --other-clock.
        AddEndJson(hereJson, *here, hereEnd, hereTolerance);
        JsonObject thereJson;
        AddEndJson(thereJson, there, thereEnd, thereTolerance);
        JsonObject object;
        object.AddInteger("rate", rate).AddString("frame", frameName);
        object.AddInteger("frame_bits", bits);
        object.AddRaw("this_end", hereJson.Text()).AddRaw("other_end", thereJson.Text());
        object.AddNumber("limit_percent", verdict.limitPercent, 4);
        object.AddNumber("worst_percent", verdict.worstPercent, 4);
        object.AddNumber("margin_percent", verdict.marginPercent, 4);
        object.AddBool("works", verdict.works);
        object.AddString("assumes", kAssumptions);
        WriteOut(Concat({object.Text(), "\n"}));
    } else {
        // An end without a computed divisor shows only its error. The note about an exact rate
        // appears only when --other-error was not given, because only then did the 0 come from the
        // default.
        const std::string thereText =
            there ? DivisorText(*there)
                  : Concat({"error ", SignedLinkPercent(thereEnd.errorPercent),
                            otherErrorText ? ""
                                           : " (an exact rate unless --other-error or "
                                             "--other-clock says otherwise)"});
        WriteOut(Concat({
            "RATE       ",
            FormatDecimal(rate),
            " baud, frame ",
            frameName,
            ": ",
            FormatDecimal(bits),
            " bits, the last sample ",
            FormatDecimal(bits - 1),
            ".5 bits after the start edge\n",
            "THIS END   ",
            DivisorText(*here),
            "; clock ",
            ToleranceText(hereTolerance),
            "\n",
            "OTHER END  ",
            thereText,
            "; clock ",
            ToleranceText(thereTolerance),
            "\n",
            "WORST      ",
            LinkPercent(verdict.worstPercent),
            " = |",
            SignedLinkPercent(hereEnd.errorPercent),
            " - ",
            SignedLinkPercent(thereEnd.errorPercent),
            "| + ",
            LinkPercent(hereTolerance.ppm / 10000.0),
            " + ",
            LinkPercent(thereTolerance.ppm / 10000.0),
            "\n",
            "LIMIT      ",
            LinkPercent(verdict.limitPercent),
            " = (1/2 - 1/16) / (",
            FormatDecimal(bits),
            " - 1/2)\n",
            "MARGIN     ",
            SignedLinkPercent(verdict.marginPercent),
            "\n",
            "VERDICT    ",
            verdict.works ? "works" : "fails",
            "\n",
            "ASSUMES    ",
            kAssumptions,
            "\n",
        }));
    }
    // The full report is already written; the reason follows it, and the exit code is
    // kExitCheckFailed rather than success.
    if (!verdict.works) {
        WriteReason(Concat({"the link fails: the worst error ", LinkPercent(verdict.worstPercent),
                            " is not within the limit ", LinkPercent(verdict.limitPercent), " of ",
                            frameName}));
        return kExitCheckFailed;
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
