// The Windows installer as a user runs it, silently: /S, /D= a folder of the test's own with a
// blank in its name, with and without /AddToPath; then its uninstaller as the list of installed
// programs runs it silently (its QuietUninstallString). Under Wine, in the test run's prefix;
// the user's PATH is put back as it was after each test.
#include <windows.h>
// (shlobj.h needs windows.h first.)
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/win32/folders.h"
#include "tests/support/win32/processes.h"
#include "tests/support/win32/registry.h"
#include "tests/support/win32/text.h"
#include "tests/support/win32/top_windows.h"

namespace {

using namespace quarvel::test;

const std::wstring kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quarvel";
const std::wstring kEnvironmentKey = L"Environment";
const std::wstring kPendingKey = L"System\\CurrentControlSet\\Control\\Session Manager";
const std::wstring kUntitledTitle = L"Untitled - Quarvel";

std::wstring BuildFile(const char* variable) {
    const char* path = std::getenv(variable);
    if (path == nullptr) throw std::runtime_error(std::string(variable) + " is not set");
    return WindowsPathOfBuildFile(path);
}

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
    wchar_t* path = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        throw std::runtime_error("cannot find a known folder");
    }
    std::wstring folder = path;
    CoTaskMemFree(path);
    return folder;
}

// Where a shortcut leads.
std::wstring ShortcutTarget(const std::wstring& shortcut) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    std::wstring target(MAX_PATH, L'\0');
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
        FAILED(file->Load(shortcut.c_str(), STGM_READ)) ||
        FAILED(link->GetPath(target.data(), MAX_PATH, nullptr, 0))) {
        target.clear();
    }
    if (file != nullptr) file->Release();
    if (link != nullptr) link->Release();
    CoUninitialize();
    return target.c_str();
}

// The files that the system deletes when it next starts (a running program cannot delete
// itself, so an uninstaller asks for its own copy to go then).
std::vector<std::wstring> DeletedAtRestart() {
    std::vector<std::wstring> deleted;
    const auto pending =
        ReadRegistryValue(HKEY_LOCAL_MACHINE, kPendingKey, L"PendingFileRenameOperations");
    if (!pending) return deleted;
    // Pairs of names, each ending in a null: a source, and its new name or nothing to delete it.
    std::vector<std::wstring> names;
    std::wstring text(pending->data.size() / sizeof(wchar_t), L'\0');
    std::copy(pending->data.begin(),
              pending->data.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(wchar_t)),
              reinterpret_cast<BYTE*>(text.data()));
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(L'\0', start);
        names.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
        std::wstring source = names[i];
        if (source.rfind(L"\\??\\", 0) == 0) source.erase(0, 4);
        if (!source.empty() && names[i + 1].empty()) deleted.push_back(source);
    }
    return deleted;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

class Installer : public ::testing::Test {
protected:
    Installer()
        : m_setup(BuildFile("QUARVEL_SETUP")),
          m_tree(BuildFile("QUARVEL_INSTALL_TREE")),
          m_folder(m_home.Path() + L"\\Quarvel Test"),
          m_shortcut(KnownFolder(FOLDERID_Programs) + L"\\Quarvel.lnk") {}

    bool InstallsTheWindowProgram() const { return FileExists(m_tree + L"\\quarvel.exe"); }

    void Install(bool addToPath) {
        // /D= comes last and takes the rest of the line as the folder, blanks and all.
        std::wstring line = QuotedArgument(m_setup) + L" /S";
        if (addToPath) line += L" /AddToPath";
        line += L" /D=" + m_folder;
        ASSERT_EQ(RunToEnd(line), 0u);
        ASSERT_TRUE(FileExists(m_folder + L"\\quarvel-calc.exe"));
    }

    // As the list of installed programs uninstalls silently; the uninstaller's temporary copy
    // of itself goes into a temporary folder of the test's own, so that what it leaves there
    // can be seen.
    DWORD Uninstall() {
        const auto quiet =
            ReadRegistryValue(HKEY_CURRENT_USER, kUninstallKey, L"QuietUninstallString");
        if (!quiet) {
            ADD_FAILURE() << "no QuietUninstallString";
            return 1;
        }
        EXPECT_EQ(quiet->Text(), QuotedArgument(m_folder + L"\\Uninstall.exe") + L" /S");
        const std::wstring environment =
            EnvironmentWith({{L"TEMP", m_temp.Path()}, {L"TMP", m_temp.Path()}});
        return RunToEnd(quiet->Text(), 120s, &environment);
    }

    std::optional<RegistryValue> Path() const {
        return ReadRegistryValue(HKEY_CURRENT_USER, kEnvironmentKey, L"Path");
    }

    // Nothing that the installer made is left, and the PATH is as it was.
    void ExpectNothingLeftBehind() {
        EXPECT_FALSE(FolderExists(m_folder));
        EXPECT_TRUE(FolderListing(m_home.Path()).empty());
        EXPECT_FALSE(FileExists(m_shortcut));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));
        EXPECT_EQ(Path(), m_keptPath.Kept());
        // The uninstaller's own copy is gone when Windows next starts.
        const std::vector<std::wstring> deleted = DeletedAtRestart();
        for (const std::wstring& left : FolderListing(m_temp.Path())) {
            const std::wstring path = m_temp.Path() + L"\\" + left;
            EXPECT_TRUE(std::any_of(deleted.begin(), deleted.end(),
                                    [&](const std::wstring& name) {
                                        return SameName(name, path) || SameName(name + L"\\", path);
                                    }))
                << Utf8(left) << " stays in the temporary folder";
        }
    }

    TemporaryFolder m_home;
    TemporaryFolder m_temp;
    KeptRegistryValue m_keptPath{HKEY_CURRENT_USER, kEnvironmentKey, L"Path"};
    const std::wstring m_setup;
    const std::wstring m_tree;
    const std::wstring m_folder;
    const std::wstring m_shortcut;
};

TEST_F(Installer, InstallsTheProgramsAndUninstallsWithoutATrace) {
    Install(true);

    // The install tree, byte for byte, and the uninstaller.
    std::vector<std::wstring> expected = FolderListing(m_tree);
    expected.push_back(L"Uninstall.exe");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderListing(m_folder), expected);
    for (const std::wstring& file : FolderListing(m_tree)) {
        if (file.back() == L'\\') continue;
        EXPECT_EQ(FileBytes(m_folder + L"\\" + file), FileBytes(m_tree + L"\\" + file))
            << Utf8(file);
    }

    // The entry in the list of installed programs.
    const auto value = [&](const wchar_t* name) {
        const auto found = ReadRegistryValue(HKEY_CURRENT_USER, kUninstallKey, name);
        return found ? found->Text() : L"(none)";
    };
    EXPECT_EQ(value(L"DisplayName"), L"Quarvel");
    EXPECT_EQ(value(L"DisplayVersion"), Wide(QUARVEL_VERSION));
    EXPECT_EQ(value(L"InstallLocation"), m_folder);
    EXPECT_EQ(value(L"UninstallString"), QuotedArgument(m_folder + L"\\Uninstall.exe"));

    // The folder is on the PATH: a new command prompt finds quarvel-calc by its name there.
    const auto path = Path();
    ASSERT_TRUE(path.has_value());
    wchar_t found[MAX_PATH] = L"";
    ASSERT_NE(SearchPathW(path->Text().c_str(), L"quarvel-calc", L".exe", MAX_PATH, found, nullptr),
              0u);
    EXPECT_TRUE(SameName(found, m_folder + L"\\quarvel-calc.exe")) << Utf8(found);
    const ProgramOutput version = RunForOutput(CommandLine(found, {L"--version"}));
    EXPECT_EQ(version.exitCode, 0u);
    EXPECT_EQ(version.out, "quarvel-calc " QUARVEL_VERSION "\n");

    // The Start-menu entry names Quarvel; started as the entry starts it, Quarvel shows its main
    // window and closes when asked. (Wine's shell starts a shortcut's program through a helper
    // process and hands back no handle of it, so the test starts the entry's target itself.)
    if (InstallsTheWindowProgram()) {
        const std::wstring target = ShortcutTarget(m_shortcut);
        EXPECT_TRUE(SameName(target, m_folder + L"\\quarvel.exe"));
        StartedProgram quarvel(CommandLine(target, {}));
        const HWND window = WaitForTopWindow(kUntitledTitle, quarvel.Id());
        ASSERT_NE(window, nullptr) << "no window titled \"Untitled - Quarvel\"";
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(quarvel.WaitForExit(30s), std::optional<DWORD>(0));
    } else {
        EXPECT_FALSE(FileExists(m_shortcut));
    }

    EXPECT_EQ(Uninstall(), 0u);
    ExpectNothingLeftBehind();
}

// Files of the user's own in the chosen folder stay, and so does the folder.
TEST_F(Installer, UninstallKeepsTheUsersOwnFiles) {
    CreateDirectoryW(m_folder.c_str(), nullptr);
    const std::string notes = "baud rates to try\r\n115200\r\n";
    WriteFileBytes(m_folder + L"\\notes.txt", notes);
    Install(false);
    EXPECT_EQ(Uninstall(), 0u);
    EXPECT_EQ(FolderListing(m_folder), std::vector<std::wstring>{L"notes.txt"});
    EXPECT_EQ(FileBytes(m_folder + L"\\notes.txt"), notes);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));
}

// A program file that cannot be removed (a running program's, here one held open without
// sharing) stops the uninstaller before it removes anything: run again later, it finds all in
// place and removes all.
TEST_F(Installer, UninstallThatCannotRemoveAProgramRemovesNothing) {
    Install(true);
    const std::vector<std::wstring> installed = FolderListing(m_folder);
    const auto pathAfterInstall = Path();
    const HANDLE held = CreateFileW((m_folder + L"\\quarvel-calc.exe").c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_NE(Uninstall(), 0u);
    CloseHandle(held);
    EXPECT_EQ(FolderListing(m_folder), installed);
    EXPECT_EQ(Path(), pathAfterInstall);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, kUninstallKey));

    EXPECT_EQ(Uninstall(), 0u);
    ExpectNothingLeftBehind();
}

// The PATH component adds the program folder to the user's PATH and the uninstaller takes out
// that entry alone, so that the PATH is the same bytes, of the same type, as before. A PATH
// that names the folder already, or that is too long for the installer to rewrite whole, is
// left as it is.
struct PathCase {
    const char* name;
    std::optional<RegistryValue> before;
    bool addToPath;
    // The PATH after installing, "{}" standing for the program folder; nothing: as before.
    std::optional<RegistryValue> afterInstall;
};

std::wstring LongPath(std::size_t length) {
    std::wstring path;
    for (int i = 0; path.size() < length; ++i)
        path += L"C:\\Tools\\kit-" + std::to_wstring(i) + L";";
    path.resize(length);
    return path;
}

RegistryValue Expand(const std::wstring& text) {
    return RegistryValue::String(text, REG_EXPAND_SZ);
}

const PathCase kPathCases[] = {
    {"NoPathYet", std::nullopt, true, Expand(L"{}")},
    {"AddedAfterTheLastEntry", Expand(L"C:\\Tools;%USERPROFILE%\\bin"), true,
     Expand(L"C:\\Tools;%USERPROFILE%\\bin;{}")},
    {"AddedBeforeAClosingSeparatorOfAPlainString", RegistryValue::String(L"C:\\Tools;"), true,
     RegistryValue::String(L"C:\\Tools;{};")},
    {"NotAskedFor", Expand(L"C:\\Tools"), false, std::nullopt},
    {"FolderAlreadyThereInOtherLettersAndWithABackslash", Expand(L"C:\\Tools;{UPPER}\\;D:\\bin"),
     true, std::nullopt},
    {"JustShortEnough", Expand(LongPath(900)), true, Expand(LongPath(900) + L";{}")},
    {"TooLongToAddTo", Expand(LongPath(1000)), true, std::nullopt},
    {"TooLongToRead", Expand(LongPath(1500)), true, std::nullopt},
};

class InstallerPath : public Installer, public ::testing::WithParamInterface<PathCase> {
protected:
    std::optional<RegistryValue> WithFolder(const std::optional<RegistryValue>& value) const {
        if (!value) return value;
        std::wstring text = value->Text();
        std::wstring upper = m_folder;
        CharUpperW(upper.data());
        for (const auto& [mark, folder] : {std::pair{L"{}", m_folder}, {L"{UPPER}", upper}}) {
            const std::wstring markText = mark;
            if (const auto at = text.find(markText); at != std::wstring::npos) {
                text.replace(at, markText.size(), folder);
            }
        }
        return RegistryValue::String(text, value->type);
    }
};

TEST_P(InstallerPath, TakesOutWhatItPutIn) {
    const PathCase& c = GetParam();
    const auto before = WithFolder(c.before);
    WriteRegistryValue(HKEY_CURRENT_USER, kEnvironmentKey, L"Path", before);
    Install(c.addToPath);
    EXPECT_EQ(Path(), c.afterInstall ? WithFolder(c.afterInstall) : before);
    EXPECT_EQ(Uninstall(), 0u);
    EXPECT_EQ(Path(), before);
}

std::string CaseName(const ::testing::TestParamInfo<PathCase>& test) {
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerPath, ::testing::ValuesIn(kPathCases), CaseName);

}  // namespace
