// quarvel-calc and the host's checks as processes of their own, on Linux.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "host_checks.h"
#include "run_cli.h"

namespace {

// A temporary file that the child writes one of its streams to, or reads its input from.
class CaptureFile {
public:
    // mkstemp replaces the XXXXXX in pattern in place and opens the file, so m_path must be taken
    // from pattern after the call.
    CaptureFile() {
        char pattern[] = "/tmp/quarvel-cli-test-XXXXXX";
        m_fd = mkstemp(pattern);
        if (m_fd < 0) throw std::runtime_error("cannot create a capture file");
        m_path = pattern;
    }
    // Copying is deleted so that no two objects close the same descriptor or unlink the same path.
    ~CaptureFile() {
        close(m_fd);
        unlink(m_path.c_str());
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    // Reads the file again by its path instead of through m_fd, so the child's writes are read
    // from the start whatever m_fd's offset is.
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
    // argv needs non-const char*, so the words are copied, and the copies live until posix_spawnp
    // has returned.
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The actions are destroyed here whether or not the start succeeded, so callers must not
    // destroy them again.
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) throw std::runtime_error("cannot start " + words[0]);

    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus the signal number; for example, SIGSEGV (11) gives
    // 139, which falls outside the 0 to 3 range the random test expects.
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
    // stderr is captured for every stdout target, so the program's complaints about /dev/full or a
    // closed stdout are still seen.
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);

    CliRun run;
    // Spawn waits for the child to end, so both files are complete when they are read.
    run.exitCode = Spawn(words, actions);
    run.out = out.Contents();
    run.err = err.Contents();
    return run;
}

std::string AskHost(std::string_view check, const std::string& request) {
    CaptureFile in;
    // The temporary ofstream is flushed and closed at the end of this statement, before the child
    // opens the file as its stdin.
    std::ofstream(in.path(), std::ios::binary) << request;
    CaptureFile out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    // The script is given the check's name and the C compiler; any exit status but 0 throws, and
    // no partial answer is returned.
    if (Spawn({QUARVEL_HOST_PYTHON, QUARVEL_HOST_CHECKS, std::string(check), QUARVEL_C_COMPILER},
              actions) != 0) {
        throw std::runtime_error("python3 failed");
    }
    return out.Contents();
}
