#!/usr/bin/env bash
# plant_faults.sh [SECONDS]: shows that the fuzz targets' oracles catch real faults. The tree (as
# it stands in the working folder) is copied to a temporary folder and its fuzz targets are built
# there. Then each fault below is planted in the copy, the targets are rebuilt, and each target
# named for the fault runs as CI runs it (seeds, dictionary) with a fixed seed for at most SECONDS
# (default 60). One line per fault and target: caught or missed, the seconds until the target
# stopped, and how many inputs it ran. The unchanged tree runs first, to show the targets pass
# it. Nothing is planted in the working folder. Exits 1 when a fault went uncaught.
# QUARVEL_FAULTS=REGEX plants only the faults whose names match.
set -euo pipefail
seconds=${1:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/quarvel-faults-XXXXXX)
trap 'rm -rf "$work"' EXIT
copy=$work/tree
build=$work/build

mkdir -p "$copy"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    tar -C "$source_dir" --null -T - -cf - | tar -C "$copy" -xf -
CXX=clang++ cmake -S "$copy" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARVEL_FUZZ=ON -DQUARVEL_GUI=OFF -DQUARVEL_BENCH=OFF -DQUARVEL_WEB=OFF >/dev/null

build_fuzzers() {
    cmake --build "$build" -j2 --target quarvel_fuzzers >"$work/build.log" 2>&1 || {
        tail -n 30 "$work/build.log" >&2
        return 1
    }
}

# Runs one target; prints "caught|missed SECONDS INPUTS".
run_fuzzer() {
    local fuzzer=$1 limit=$2
    local corpus=$work/corpus log=$work/$fuzzer.log
    rm -rf "$corpus" "$work"/artifact-*
    mkdir -p "$corpus"
    local options=(-max_total_time="$limit" -max_len=256 -seed=1 -print_final_stats=1
        -artifact_prefix="$work/artifact-")
    [[ -f $copy/fuzz/$fuzzer.dict ]] && options+=(-dict="$copy/fuzz/$fuzzer.dict")
    local seeds=()
    [[ -d $copy/fuzz/seeds/$fuzzer ]] && seeds=("$copy/fuzz/seeds/$fuzzer")
    local start end verdict=missed
    start=$(date +%s.%N)
    "$build/fuzz/$fuzzer" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1 || verdict=caught
    end=$(date +%s.%N)
    local inputs
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    printf '%s %.1f %s\n' "$verdict" "$(awk "BEGIN { print $end - $start }")" "${inputs:-?}"
}

# plant FILE OLD NEW: replaces the one occurrence of OLD in the copy's FILE by NEW.
plant() {
    python3 - "$copy/$1" "$2" "$3" <<'PY'
import sys
path, old, new = sys.argv[1:]
text = open(path).read()
if text.count(old) != 1:
    sys.exit(f"{path}: the text to replace is not there exactly once: {old}")
open(path, "w").write(text.replace(old, new))
PY
}

# Each fault, in fields split at "@": a name, the file, the text and its faulty replacement, and
# the targets that must catch it. Faults in reading numbers are also given to the calculation targets, whose oracles
# read numbers on their own.
faults=(
    "digit limit 19 -> 20@calc/number_text.h@kNumberTextLimit = 19@kNumberTextLimit = 20@fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "decimal digit test >= -> >@calc/number_text.cpp@if (digit >= 10) break;@if (digit > 10) break;@fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "hex saturation dropped@calc/number_text.cpp@value = std::min(value * 16 + digit, kPastSaturated);@value = value * 16 + digit;@fuzz_read_number fuzz_calculate_baud_rate"
    "negation off by one@calc/number_text.cpp@if (negative) value = 0u - value;@if (negative) value = ~value;@fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "vertical tab not white space@calc/number_text.cpp@c == '\\v' || @    @fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "saturation at 2^31 - 1@calc/number_text.cpp@return value > kSaturatedValue ? kSaturatedValue :@return value > kSaturatedValue ? 0x7fffffffu :@fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "signs taken again and again@calc/number_text.cpp@if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {@while (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {@fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "0x prefix read in base 10 too@calc/number_text.cpp@if (base == 16 && text.size() - pos >= 2@if (base >= 10 && text.size() - pos >= 2@fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "divide-code mask 3 -> 7@calc/prescaler.h@kDivideCodeMask = 3;@kDivideCodeMask = 7;@fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "TCDV shift 9 -> 10@calc/prescaler.h@kMmcrhTcdvShift = 9;@kMmcrhTcdvShift = 10;@fuzz_calculate_cdv fuzz_calculate_baud_rate"
    "clock < p flipped to <=@calc/calculations.cpp@if (clock < product)@if (clock <= product)@fuzz_calculate_cdv fuzz_rate_report"
    "CDV 0 also for negative q@calc/calculations.cpp@return quotient == 0 ? 0@return quotient <= 1 ? 0@fuzz_calculate_cdv"
    "CDV 0 doubles the prescaler@calc/calculations.cpp@cdv == 0 ? factor :@cdv == 0 ? 2 * factor :@fuzz_calculate_baud_rate fuzz_rate_report"
    "division by -1 special case on 1@calc/wrapping_arithmetic.h@if (divisor == -1) {@if (divisor == 1) {@fuzz_rate_report"
    "BCR select shift 18 -> 17@calc/bcr.h@kBcrSelectShift = 18;@kBcrSelectShift = 17;@fuzz_calculate_cdv"
    "source -1 named, not other clock@calc/bcr.cpp@return clockSourceIndex >= 0 &&@return clockSourceIndex >= -1 &&@fuzz_calculate_cdv"
    "rate error sign flipped@calc/rate_report.cpp@(double(*actual) - double(wanted))@(double(wanted) - double(*actual))@fuzz_rate_report"
    "percent zero band too narrow@calc/rate_report.cpp@fabs(percent) < 0.005@fabs(percent) < 0.00499@fuzz_rate_report"
    "JSON quote escape dropped@cli/json_writer.cpp@if (c == '\"' || c == '\\\\') {@if (c == '\\\\') {@fuzz_cli"
    "JSON control escape stops at 0x1f@cli/json_writer.cpp@} else if (byte < 0x20) {@} else if (byte < 0x1f) {@fuzz_cli"
    "UTF-8 surrogates let through@cli/json_writer.cpp@if (byte == 0xED) return {3, kContinuationLow, 0x9F};@if (byte == 0xED) return {3, kContinuationLow, 0xBF};@fuzz_cli"
    "invalid UTF-8 copied into JSON@cli/json_writer.cpp@quoted += piece.valid ? text.substr(0, piece.length) : kReplacementCharacter;@quoted += piece.length > 0 ? text.substr(0, piece.length) : kReplacementCharacter;@fuzz_cli"
    "stdout write result ignored@cli/console.cpp@if (const int error = g_output->WriteOut(text)) NoteOutputError(error);@g_output->WriteOut(text);@fuzz_cli"
    "stdout flush result ignored@cli/console.cpp@if (const int error = g_output->FlushOut()) NoteOutputError(error);@g_output->FlushOut();@fuzz_cli"
    "failed output ends in success@cli/run.cpp@return FinishOutput() ? code : kExitOutputFailed;@FinishOutput(); return code;@fuzz_cli"
    "neighbour CDV + 1 left out@calc/divisor_search.cpp@AddIfFits(WrappingAdd(cdv, 1), false);@ @fuzz_divisor_search"
    "candidates farthest first@calc/divisor_search.cpp@return Distance(a) < Distance(b);@return Distance(a) > Distance(b);@fuzz_divisor_search"
    "slowest stand-in one below ffff@calc/divisor_search.cpp@Add(kCdvFieldMax, false);@Add(kCdvFieldMax - 1, false);@fuzz_divisor_search"
    "fastest stand-in left out@calc/divisor_search.cpp@            Add(0, false);@@fuzz_divisor_search"
    "check failure exits 4@cli/console.h@kExitCheckFailed = 3,@kExitCheckFailed = 4,@fuzz_cli"
)

build_fuzzers
printf '%-36s %-26s %-7s %8s %10s\n' FAULT TARGET VERDICT SECONDS INPUTS
status=0
baseline=$(((seconds + 5) / 6))
for fuzzer in fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate fuzz_rate_report \
    fuzz_divisor_search fuzz_cli; do
    read -r verdict took inputs < <(run_fuzzer "$fuzzer" "$baseline")
    printf '%-36s %-26s %-7s %8s %10s\n' "(none, ${baseline}s)" "$fuzzer" \
        "$([[ $verdict == missed ]] && echo passes || echo FAILS)" "$took" "$inputs"
    [[ $verdict == missed ]] || status=1
done
for fault in "${faults[@]}"; do
    IFS='@' read -r name file old new targets <<<"$fault"
    [[ $name =~ ${QUARVEL_FAULTS:-.} ]] || continue
    cp "$copy/$file" "$work/original"
    plant "$file" "$old" "$new"
    build_fuzzers || {
        echo "the fault \"$name\" does not build" >&2
        exit 1
    }
    for fuzzer in $targets; do
        read -r verdict took inputs < <(run_fuzzer "$fuzzer" "$seconds")
        printf '%-36s %-26s %-7s %8s %10s\n' "$name" "$fuzzer" "$verdict" "$took" "$inputs"
        [[ $verdict == caught ]] || status=1
    done
    cp "$work/original" "$copy/$file"
done
exit "$status"
