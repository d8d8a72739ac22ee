#include "run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// A temporary file that the child writes one of its streams to, or reads its input from.
class CaptureFile {
public:
    CaptureFile() {
        char pattern[] = "/tmp/quarvel-cli-test-XXXXXX";
        m_fd = mkstemp(pattern);
        if (m_fd < 0) throw std::runtime_error("cannot create a capture file");
        m_path = pattern;
    }
    ~CaptureFile() {
        close(m_fd);
        unlink(m_path.c_str());
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    std::string Contents() const {
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    int m_fd = -1;
    std::string m_path;
};

// Starts the program (searched in PATH) with the file actions, waits, and gives its exit code.
int Spawn(const std::vector<std::string>& words, posix_spawn_file_actions_t& actions) {
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) throw std::runtime_error("cannot start " + words[0]);

    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& arguments, CliStdout stdoutTarget) {
    std::vector<std::string> words = {QUARVEL_CALC_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());

    CaptureFile out;
    CaptureFile err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (stdoutTarget) {
        case CliStdout::Captured:
            posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
            break;
        case CliStdout::DevFull:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case CliStdout::Closed:
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);

    CliRun run;
    run.exitCode = Spawn(words, actions);
    run.out = out.Contents();
    run.err = err.Contents();
    return run;
}

std::string CommandLine(const std::vector<std::string>& arguments) {
    std::ostringstream line;
    line << "quarvel-calc";
    for (const std::string& word : arguments) {
        if (word.empty() || word.find_first_of(" \t\"") != std::string::npos) {
            line << " \"" << word << '"';
        } else {
            line << ' ' << word;
        }
    }
    return line.str();
}

std::vector<std::optional<std::string>> ParseJsonMembers(const std::vector<JsonLine>& lines) {
    // Decoding as UTF-8 rejects invalid bytes and surrogates; json.loads rejects raw control
    // characters in strings; encoding the value rejects a lone surrogate written as an escape.
    // Each answer is the value's length on a line and then its bytes, or "-" on a line.
    static const char* const kParse =
        "import json, sys\n"
        "out = sys.stdout.buffer\n"
        "for line, key in zip(sys.stdin.buffer.read().split(b'\\n'), sys.argv[1:]):\n"
        "    try:\n"
        "        value = json.loads(line.decode('utf-8'))[key].encode('utf-8')\n"
        "        out.write(b'%d\\n' % len(value) + value)\n"
        "    except Exception:\n"
        "        out.write(b'-\\n')\n";
    CaptureFile in;
    std::vector<std::string> words = {"python3", "-c", kParse};
    {
        std::ofstream file(in.path(), std::ios::binary);
        for (const JsonLine& line : lines) {
            file << line.text;
            words.push_back(line.key);
        }
    }
    CaptureFile out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    if (Spawn(words, actions) != 0) throw std::runtime_error("python3 failed");

    std::istringstream answers(out.Contents());
    std::vector<std::optional<std::string>> values;
    std::string length;
    while (values.size() < lines.size() && std::getline(answers, length)) {
        if (length == "-") {
            values.emplace_back();
            continue;
        }
        std::string value(std::stoul(length), '\0');
        answers.read(value.data(), static_cast<std::streamsize>(value.size()));
        values.emplace_back(std::move(value));
    }
    values.resize(lines.size());
    return values;
}

std::vector<std::string> JsonVerdicts(const std::vector<std::string>& texts) {
    // Each text comes as its length on a line and then its bytes, so it may hold any byte.
    static const char* const kJudge =
        "import json, sys\n"
        "def refuse(name):\n"
        "    raise ValueError(name)\n"
        "def check_strings(value):\n"
        "    if isinstance(value, str):\n"
        "        value.encode('utf-8')\n"
        "    elif isinstance(value, list):\n"
        "        for item in value: check_strings(item)\n"
        "    elif isinstance(value, dict):\n"
        "        for name, item in value.items(): check_strings(name); check_strings(item)\n"
        "data = sys.stdin.buffer.read()\n"
        "at = 0\n"
        "while at < len(data):\n"
        "    newline = data.index(b'\\n', at)\n"
        "    end = newline + 1 + int(data[at:newline])\n"
        "    text, at = data[newline + 1:end], end\n"
        "    try:\n"
        "        value = json.loads(text.decode('utf-8'), parse_constant=refuse)\n"
        "        check_strings(value)\n"
        "        print('object' if isinstance(value, dict) else 'value')\n"
        "    except Exception:\n"
        "        print('invalid')\n";
    CaptureFile in;
    {
        std::ofstream file(in.path(), std::ios::binary);
        for (const std::string& text : texts) file << text.size() << '\n' << text;
    }
    CaptureFile out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    if (Spawn({"python3", "-c", kJudge}, actions) != 0) throw std::runtime_error("python3 failed");

    std::istringstream answers(out.Contents());
    std::vector<std::string> verdicts;
    for (std::string verdict; std::getline(answers, verdict);) verdicts.push_back(verdict);
    if (verdicts.size() != texts.size()) throw std::runtime_error("python3 left texts unjudged");
    return verdicts;
}

std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text) {
    // Fields come back separated by US (0x1f), records ended by RS (0x1e); "invalid" alone when
    // the text is refused.
    static const char* const kParse =
        "import csv, io, sys\n"
        "data = sys.stdin.buffer.read().decode('utf-8')\n"
        "try:\n"
        "    bare = data.replace('\\r\\n', '')\n"
        "    if '\\r' in bare or '\\n' in bare or not data.endswith('\\r\\n'):\n"
        "        raise ValueError('a line break that is not CR LF')\n"
        "    rows = list(csv.reader(io.StringIO(data, newline=''), strict=True))\n"
        "    sys.stdout.buffer.write(''.join('\\x1f'.join(r) + '\\x1e' for r in rows).encode())\n"
        "except Exception:\n"
        "    sys.stdout.write('invalid')\n";
    CaptureFile in;
    {
        std::ofstream file(in.path(), std::ios::binary);
        file << text;
    }
    CaptureFile out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    if (Spawn({"python3", "-c", kParse}, actions) != 0) throw std::runtime_error("python3 failed");

    const std::string answer = out.Contents();
    if (answer == "invalid") return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    for (const char c : answer) {
        if (c == '\x1f' || c == '\x1e') {
            row.push_back(field);
            field.clear();
            if (c == '\x1e') {
                rows.push_back(row);
                row.clear();
            }
        } else {
            field += c;
        }
    }
    return rows;
}
