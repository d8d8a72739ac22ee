// quarvel-calc run in-process on any argument vector and onto any kind of failing output. The
// input is a mode byte, two bytes of output budget, and then the arguments, each ended by a NUL.
// What must hold: the exit status is 0 to 3; with --json and nothing lost, stdout is one JSON
// object in valid UTF-8 (help and version texts apart), with an "error" member when the run
// failed; stderr holds no control character but the newlines that end its lines, whatever the
// arguments hold; an answer that did not arrive whole is always exit 1 with the message that
// says why, never a success; a success writes nothing to stderr but warnings.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"
#include "fuzz_check.h"
#include "json_check.h"

namespace {

// Output kept in memory, failing the way a real stdout can.
class FaultyOutput final : public quarvel::cli::Output {
public:
    enum class Mode { Works, FullAfterBudget, Closed, FailsAtFlush };

    FaultyOutput(Mode mode, std::size_t budget) : m_mode(mode), m_budget(budget) {}

    int WriteOut(std::string_view text) override {
        if (m_mode == Mode::Closed) return Failed(EBADF);
        if (m_mode == Mode::FullAfterBudget && out.size() + text.size() > m_budget) {
            // A short write: what fits arrives, the rest does not.
            out.append(text.substr(0, m_budget - out.size()));
            return Failed(ENOSPC);
        }
        out.append(text);
        return 0;
    }
    void WriteErr(std::string_view text) override { err.append(text); }
    int FlushOut() override {
        if (m_mode == Mode::FailsAtFlush && !out.empty()) return Failed(EIO);
        return 0;
    }

    std::string out;
    std::string err;
    // The first failure the program was told of.
    int failure = 0;

private:
    int Failed(int error) {
        if (failure == 0) failure = error;
        return error;
    }

    Mode m_mode;
    std::size_t m_budget;
};

// The last line of a text that ends with a newline, without it.
std::string_view LastLine(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    const std::size_t newline = text.rfind('\n');
    return newline == std::string_view::npos ? text : text.substr(newline + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto mode = static_cast<FaultyOutput::Mode>(data[0] % 4);
    const std::size_t budget = data[1] | (std::size_t{data[2]} << 8);

    std::vector<std::string> words = {"quarvel-calc"};
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    for (std::size_t start = 0; start < rest.size();) {
        const std::size_t end = std::min(rest.find('\0', start), rest.size());
        words.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    bool json = false;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
        json = json || word == "--json";
    }
    argv.push_back(nullptr);

    FaultyOutput output(mode, budget);
    const int code =
        quarvel::cli::RunQuarvelCalc(static_cast<int>(words.size()), argv.data(), output);

    FUZZ_CHECK(code >= 0 && code <= 3);
    constexpr std::string_view kCannotWrite = "quarvel-calc: cannot write the output: ";
    if (output.failure != 0) {
        FUZZ_CHECK(code == 1);
        const std::string message =
            std::string(kCannotWrite).append(std::strerror(output.failure)).append("\n");
        FUZZ_CHECK(output.err.ends_with(message));
        return 0;
    }
    // (An argument quoted in a usage message may hold those words; the message ends with the
    // usage, though, not with them.)
    FUZZ_CHECK(!LastLine(output.err).starts_with(kCannotWrite));
    // A success says nothing on stderr but warnings about texts not read whole; a failure says
    // why there.
    constexpr std::string_view kWarning = "quarvel-calc: warning: ";
    if (code == 0) {
        FUZZ_CHECK(output.err.empty() ||
                   (output.err.starts_with(kWarning) && output.err.ends_with('\n')));
    } else {
        FUZZ_CHECK(!output.err.empty());
    }
    if (code == 2) FUZZ_CHECK(output.err.starts_with("quarvel-calc: "));
    for (const char c : output.err) {
        const auto byte = static_cast<unsigned char>(c);
        FUZZ_CHECK(c == '\n' || (byte >= 0x20 && byte != 0x7f));
    }

    if (json) {
        const bool helpOrVersion = output.out.starts_with("usage: quarvel-calc") ||
                                   output.out.starts_with("quarvel-calc ");
        if (!helpOrVersion) {
            FUZZ_CHECK(!output.out.empty() && output.out.back() == '\n');
            const std::string_view line(output.out.data(), output.out.size() - 1);
            FUZZ_CHECK(line.find('\n') == std::string_view::npos);
            FUZZ_CHECK(jsoncheck::IsJsonObject(line));
            // Inside a JSON string every quote is escaped, so this is a member's name.
            if (code == 1 || code == 2) FUZZ_CHECK(line.find("\"error\":") != std::string::npos);
        }
    }
    return 0;
}
