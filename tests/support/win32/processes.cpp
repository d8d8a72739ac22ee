/*
 * Starts and watches child processes for tests through CreateProcessW, with Start as the one place
 * that launches a program and throws on failure. QuotedArgument and CommandLine build the command
 * line, EnvironmentWith builds an environment block, and ThisProgramsFolder locates the programs
 * beside this one. RunToEnd starts its program suspended inside a job whose completion port
 * reports each new and ending process, and waits until all of them have ended. RunForOutput reads
 * standard output through a pipe until the pipe closes, and StartedProgram owns a process handle
 * and ends the process on destruction if it still runs.
 */
#include "tests/support/win32/processes.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "tests/support/win32/text.h"

namespace quarvel::test {

namespace {

// Truncates the count to the 32-bit DWORD that the wait calls take.
DWORD Milliseconds(std::chrono::milliseconds timeout) {
    return static_cast<DWORD>(timeout.count());
}

// The command line is taken by non-const reference because CreateProcessW may write into its
// buffer.
PROCESS_INFORMATION Start(std::wstring& commandLine, DWORD flags, STARTUPINFOW& startup,
                          BOOL inheritHandles, const std::wstring* environment = nullptr) {
    PROCESS_INFORMATION process = {};
    void* block = nullptr;
    if (environment != nullptr) {
        // The block is only read, but CreateProcessW takes a non-const pointer; its UTF-16 form
        // requires CREATE_UNICODE_ENVIRONMENT.
        block = const_cast<wchar_t*>(environment->c_str());
        flags |= CREATE_UNICODE_ENVIRONMENT;
    }
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles, flags, block,
                        nullptr, &startup, &process)) {
        throw std::runtime_error(WithLastError("cannot start " + Utf8(commandLine)));
    }
    return process;
}

// Closes its handle on destruction unless it is null or INVALID_HANDLE_VALUE, so a failed
// OpenProcess or CreateJobObjectW result can be held without a close.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : m_handle(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() {
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

}  // namespace

std::wstring QuotedArgument(const std::wstring& word) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are counted until the next other character; before a quote each is doubled
        // and one more escapes the quote, elsewhere they stay as they are, so a\"b becomes
        // "a\\\"b".
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

std::wstring CommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    // The program is quoted by the same rule as the arguments, each argument after one space.
    std::wstring line = QuotedArgument(program);
    for (const std::wstring& word : arguments) line += L" " + QuotedArgument(word);
    return line;
}

std::wstring ThisProgramsFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw std::runtime_error(WithLastError("cannot find the test program"));
        // A result equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call repeats, from MAX_PATH (260) to 520 next.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Keeps the last separator; with no separator, npos plus one wraps to zero and the result is
    // empty.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring EnvironmentWith(const std::vector<std::pair<std::wstring, std::wstring>>& changes) {
    std::wstring block;
    wchar_t* const strings = GetEnvironmentStringsW();
    // The environment is a run of null-terminated entries ended by an empty one, which stops the
    // walk.
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring_view text(entry);
        const bool changed = std::any_of(changes.begin(), changes.end(), [&](const auto& change) {
            // A name matches when the entry is longer, has = just after it and begins with the
            // name ignoring case, so PATH=x is replaced by a change named Path while PATHEXT=y is
            // kept.
            return text.size() > change.first.size() && text[change.first.size()] == L'=' &&
                   CompareStringOrdinal(text.data(), static_cast<int>(change.first.size()),
                                        change.first.c_str(), -1, TRUE) == CSTR_EQUAL;
        });
        if (!changed) block.append(text).push_back(L'\0');
    }
    FreeEnvironmentStringsW(strings);
    // Changed variables go after the kept ones, and one extra null closes the block.
    for (const auto& [name, value] : changes) block.append(name + L"=" + value).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

namespace {

// Whether a process runs a program of Windows itself (a service that the first use of some
// part of the system starts, such as Wine's service manager): those run on after the program
// that started them has ended, and are not its work.
bool IsWindowsOwnProgram(HANDLE process) {
    wchar_t windows[MAX_PATH];
    wchar_t image[MAX_PATH];
    DWORD size = MAX_PATH;
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    // A failed query of either path counts as not one of Windows's own.
    if (length == 0 || !QueryFullProcessImageNameW(process, 0, image, &size)) return false;
    // The image path must begin with the Windows folder, compared ignoring case, followed by a
    // backslash, so C:\windows\system32\x.exe matches C:\windows while C:\windowsapps\x.exe does
    // not.
    return size > length && image[length] == L'\\' &&
           CompareStringOrdinal(image, static_cast<int>(length), windows, static_cast<int>(length),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace

// The processes go into a job of their own, which names through its completion port each
// process that joins it (a process that one of them starts joins by itself) and each that ends.
DWORD RunToEnd(std::wstring commandLine, std::chrono::milliseconds timeout,
               const std::wstring* environment) {
    // Both handles close on every way out, including the throws below.
    const OwnedHandle job(CreateJobObjectW(nullptr, nullptr));
    // A new completion port allowing one concurrent thread; the job's notifications are its only
    // traffic.
    const OwnedHandle port(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
    if (job.get() == nullptr || port.get() == nullptr) {
        throw std::runtime_error(WithLastError("cannot make a job"));
    }
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {job.get(), port.get()};
    if (!SetInformationJobObject(job.get(), JobObjectAssociateCompletionPortInformation,
                                 &association, sizeof association)) {
        throw std::runtime_error(WithLastError("cannot set up a job"));
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // Started suspended so that it joins the job before it can run code or start a child outside
    // the job.
    const PROCESS_INFORMATION process =
        Start(commandLine, CREATE_SUSPENDED, startup, FALSE, environment);
    // Only the thread handle is owned here; the process handle is owned by the map below.
    const OwnedHandle thread(process.hThread);
    // Every process of the job, held open so that its exit code can still be read when it has
    // ended; and which of them ended last.
    std::map<DWORD, std::unique_ptr<OwnedHandle>> processes;
    processes[process.dwProcessId] = std::make_unique<OwnedHandle>(process.hProcess);
    DWORD lastEnded = process.dwProcessId;
    // A process that cannot join the job is ended, since the processes it starts could not be
    // followed.
    if (!AssignProcessToJobObject(job.get(), process.hProcess)) {
        TerminateProcess(process.hProcess, 1);
        throw std::runtime_error(WithLastError("cannot put " + Utf8(commandLine) + " in a job"));
    }
    // Resumed only once it is in the job.
    ResumeThread(process.hThread);

    // Done when each process has ended or is one of Windows's own, asked again whenever the
    // job says something and while it is quiet.
    const auto done = [&] {
        // A null handle means OpenProcess failed for that id and counts as ended; the map always
        // holds the first process, so it is never empty here.
        return std::all_of(processes.begin(), processes.end(), [](const auto& entry) {
            const HANDLE handle = entry.second->get();
            return handle == nullptr || WaitForSingleObject(handle, 0) == WAIT_OBJECT_0 ||
                   IsWindowsOwnProgram(handle);
        });
    };
    // The deadline is an absolute tick count, checked only after the port has been quiet for 100
    // milliseconds.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED detail = nullptr;
        // Returns false on the 100 millisecond timeout; for these job messages the process id
        // arrives in the overlapped pointer.
        if (GetQueuedCompletionStatus(port.get(), &message, &key, &detail, 100)) {
            const auto id = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(detail));
            // The job also announces the first process; an id already held keeps its handle, so
            // the one from CreateProcessW is not replaced.
            if (message == JOB_OBJECT_MSG_NEW_PROCESS && !processes.contains(id)) {
                processes[id] = std::make_unique<OwnedHandle>(
                    OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE,
                                FALSE, id));
            } else if (message == JOB_OBJECT_MSG_EXIT_PROCESS ||
                       message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS) {
                // Only the id is noted; its handle stays open in the map so that its exit code can
                // be read afterwards.
                lastEnded = id;
            } else if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
                // No process is left in the job, so waiting ends without the done check.
                break;
            }
            continue;  // the messages that are waiting first
        }
        // Reached only when no message arrived; Windows-owned services that stay alive do not hold
        // up the end.
        if (done()) break;
        if (GetTickCount64() >= deadline) {
            // On timeout every process still held is ended except Windows's own, then the call
            // throws.
            for (const auto& [id, handle] : processes) {
                if (handle->get() != nullptr && !IsWindowsOwnProgram(handle->get())) {
                    TerminateProcess(handle->get(), 1);
                }
            }
            throw std::runtime_error(Utf8(commandLine) + " did not end in time");
        }
    }
    const auto last = processes.find(lastEnded);
    // Falls back to the first process when the last one to end was never opened, as when
    // OpenProcess failed for it.
    const HANDLE ended = last != processes.end() && last->second->get() != nullptr
                             ? last->second->get()
                             : process.hProcess;
    DWORD exitCode = 0;
    GetExitCodeProcess(ended, &exitCode);
    return exitCode;
}

ProgramOutput RunForOutput(std::wstring commandLine) {
    // Inheritable, so the child receives the pipe's write end as its standard output.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) {
        throw std::runtime_error(WithLastError("cannot make a pipe"));
    }
    const OwnedHandle reader(readEnd);
    // Only the read end is made non-inheritable, so the write end alone passes to the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // With STARTF_USESTDHANDLES set, standard input gets no handle here, and standard error goes
    // to this process's own.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    try {
        process = Start(commandLine, 0, startup, TRUE);
    } catch (...) {
        CloseHandle(writeEnd);
        throw;
    }
    CloseHandle(writeEnd);  // the pipe ends when the program's copy of it closes
    const OwnedHandle ran(process.hProcess);
    // The thread handle is not needed; the process handle closes on return through ran.
    CloseHandle(process.hThread);

    ProgramOutput output;
    char buffer[4096];
    DWORD read = 0;
    // Reading to the pipe's end before waiting keeps a child that fills the pipe from blocking
    // while this process waits; ReadFile fails or reads zero once every write end is closed.
    while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        output.out.append(buffer, read);
    }
    // The output has ended but the process may still be running, so its exit is awaited before the
    // code is read.
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &output.exitCode);
    return output;
}

StartedProgram::StartedProgram(std::wstring commandLine) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    const PROCESS_INFORMATION process = Start(commandLine, 0, startup, FALSE);
    // Only the process handle is kept; the thread handle is closed at once.
    CloseHandle(process.hThread);
    m_process = process.hProcess;
}

StartedProgram::StartedProgram(HANDLE process) : m_process(process) {
    // The handle becomes this object's to close; a null one throws.
    if (m_process == nullptr) throw std::runtime_error("no process was started");
}

StartedProgram::~StartedProgram() {
    // A process still running at a zero wait is terminated, and up to ten seconds are allowed for
    // it to end before the handle closes.
    if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 10000);
    }
    CloseHandle(m_process);
}

DWORD StartedProgram::Id() const {
    return GetProcessId(m_process);
}

std::optional<DWORD> StartedProgram::WaitForExit(std::chrono::milliseconds timeout) {
    // A timeout or a failed wait gives nothing.
    if (WaitForSingleObject(m_process, Milliseconds(timeout)) != WAIT_OBJECT_0) return {};
    DWORD exitCode = 0;
    GetExitCodeProcess(m_process, &exitCode);
    return exitCode;
}

}  // namespace quarvel::test
