// quarvel-calc.exe as a process of its own, on Windows (the tests run under Wine), and the
// host's checks through a connection that host_checks.py makes back to the test program.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
// clang-format on

#include "run_cli_windows.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "cli/unicode.h"
#include "host_checks.h"
#include "run_cli.h"
#include "tests/support/win32/processes.h"

namespace {

std::wstring Wide(std::string_view utf8) {
    const std::u16string utf16 = quarvel::cli::Utf16FromUtf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string Message(const std::string& what) {
    return what + " (error " + std::to_string(GetLastError()) + ")";
}

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// A file that the child inherits as one of its streams, removed when the test is done with it.
Handle OpenCaptureFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"qvc", 0, path) == 0) {
        throw std::runtime_error(Message("cannot name a capture file"));
    }
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error(Message("cannot open a capture file"));
    return Handle(file);
}

std::string Contents(HANDLE file) {
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        throw std::runtime_error(Message("cannot rewind a capture file"));
    }
    std::string contents;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        contents.append(buffer, read);
    }
    return contents;
}

// The host's /dev/full, whose every write fails with ENOSPC, under its Windows name: Wine maps
// the host's files into the Windows name space and says where through this function of its own.
Handle OpenDevFull() {
    using DosFileName = LPWSTR(CDECL*)(LPCSTR);
    const auto dosFileName = reinterpret_cast<DosFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (dosFileName == nullptr) throw std::runtime_error("a full device needs Wine's /dev/full");
    const LPWSTR name = dosFileName("/dev/full");
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE device = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherited, OPEN_EXISTING, 0, nullptr);
    HeapFree(GetProcessHeap(), 0, name);
    if (device == INVALID_HANDLE_VALUE) throw std::runtime_error(Message("cannot open /dev/full"));
    return Handle(device);
}

// Starts the command line with these standard handles, waits, and gives its exit code.
DWORD Run(const std::wstring& program, std::wstring commandLine, HANDLE out, HANDLE err) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        throw std::runtime_error(Message("cannot start quarvel-calc.exe"));
    }
    CloseHandle(process.hThread);
    const Handle running(process.hProcess);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    return exitCode;
}

}  // namespace

namespace {

// Runs quarvel-calc.exe with stdout on the handle, or into a capture file where it is null.
CliRun RunWithStdout(HANDLE stdoutHandle, const std::vector<std::wstring>& arguments) {
    const std::wstring program = quarvel::test::ThisProgramsFolder() + Wide(QUARVEL_CALC_NAME);
    std::wstring commandLine = quarvel::test::CommandLine(program, arguments);

    const Handle out = OpenCaptureFile();
    const Handle err = OpenCaptureFile();
    CliRun run;
    run.exitCode = static_cast<int>(
        Run(program, commandLine, stdoutHandle != nullptr ? stdoutHandle : out.get(), err.get()));
    run.out = Contents(out.get());
    run.err = Contents(err.get());
    return run;
}

}  // namespace

CliRun RunCliWide(const std::vector<std::wstring>& arguments, CliStdout stdoutTarget) {
    switch (stdoutTarget) {
        case CliStdout::Captured:
            break;
        case CliStdout::DevFull:
            return RunWithStdout(OpenDevFull().get(), arguments);
        case CliStdout::Closed:
            return RunWithStdout(INVALID_HANDLE_VALUE, arguments);
    }
    return RunWithStdout(nullptr, arguments);
}

CliRun RunCliWithStdout(void* stdoutHandle, const std::vector<std::wstring>& arguments) {
    return RunWithStdout(stdoutHandle, arguments);
}

CliRun RunCli(const std::vector<std::string>& arguments, CliStdout stdoutTarget) {
    std::vector<std::wstring> wide;
    for (const std::string& word : arguments) wide.push_back(Wide(word));
    return RunCliWide(wide, stdoutTarget);
}

namespace {

// The connection to host_checks.py, made at the first check and kept for the whole run.
class HostConnection {
public:
    HostConnection() {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("no sockets");
        const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        if (listener == INVALID_SOCKET ||
            bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot listen for host_checks.py");
        }
        StartHostChecks(ntohs(address.sin_port));
        // The script connects within moments; a minute means it did not start.
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(listener, &ready);
        timeval wait = {60, 0};
        if (select(0, &ready, nullptr, nullptr, &wait) != 1) {
            throw std::runtime_error("host_checks.py did not connect");
        }
        m_socket = accept(listener, nullptr, nullptr);
        closesocket(listener);
        if (m_socket == INVALID_SOCKET) throw std::runtime_error("cannot accept host_checks.py");
    }

    std::string Ask(std::string_view check, const std::string& request) {
        Send(std::string(check) + "\n" + HostCheckItem(request));
        std::string length;
        for (char c = ReceiveByte(); c != '\n'; c = ReceiveByte()) length += c;
        std::string answer(std::stoul(length), '\0');
        for (char& c : answer) c = ReceiveByte();
        return answer;
    }

private:
    // Under Wine a Windows program may start a host program by its host path; it runs beside
    // the test program, with no handles of the test's.
    static void StartHostChecks(unsigned port) {
        std::wstring commandLine = quarvel::test::CommandLine(
            Wide(QUARVEL_HOST_PYTHON), {Wide(QUARVEL_HOST_CHECKS), L"connect",
                                        std::to_wstring(port), Wide(QUARVEL_C_COMPILER)});
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process)) {
            throw std::runtime_error(Message("cannot start host_checks.py"));
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    void Send(const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const int part =
                send(m_socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
            if (part <= 0) throw std::runtime_error("host_checks.py went away");
            sent += static_cast<std::size_t>(part);
        }
    }

    char ReceiveByte() {
        if (m_next == m_received.size()) {
            m_received.resize(65536);
            const int part =
                recv(m_socket, m_received.data(), static_cast<int>(m_received.size()), 0);
            if (part <= 0) throw std::runtime_error("host_checks.py went away");
            m_received.resize(static_cast<std::size_t>(part));
            m_next = 0;
        }
        return m_received[m_next++];
    }

    SOCKET m_socket = INVALID_SOCKET;
    std::string m_received;
    std::size_t m_next = 0;
};

}  // namespace

std::string AskHost(std::string_view check, const std::string& request) {
    static HostConnection connection;
    return connection.Ask(check, request);
}
