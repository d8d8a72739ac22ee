/*
 * Finds controls and dialogs in another process's window tree, sends messages with a time limit,
 * posts clicks, and polls until windows appear or go away. Message boxes and file dialogs are
 * found by their title, their owning process and a button control at a known id, then read or
 * answered and waited out. QuarvelDriven clears the program's settings key around each test.
 * StartQuarvel must run before the accessors and CloseQuarvel, since they all use the main window
 * it stores in m_frame.
 */
#include "tests/driver/driven_quarvel.h"

// The common dialogs' control ids.
#include <dlgs.h>

#include "tests/support/win32/top_windows.h"

namespace quarvel::test {

// Lies under HKEY_CURRENT_USER; SetUp and TearDown delete its whole tree, and tests read recent
// files and settings from the two subkeys below.
const std::wstring kSettingsKey = L"Software\\Local AppWizard-Generated Applications\\Quarvel";
const std::wstring kRecentFiles = kSettingsKey + L"\\Recent File List";
const std::wstring kSettings = kSettingsKey + L"\\Settings";

std::wstring QuarvelExe() {
    return ThisProgramsFolder() + L"quarvel.exe";
}

namespace {

// The first descendant that the test accepts.
template <typename Accept>
HWND FindChild(HWND window, Accept accept) {
    // The callback is a captureless lambda turned into a function pointer, so the predicate and
    // the result travel through LPARAM in this struct.
    struct Search {
        Accept* accept;
        HWND found;
    } search{&accept, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            if (!(*s.accept)(child)) return TRUE;
            s.found = child;
            // FALSE stops the walk at the first match; found stays null when no descendant is
            // accepted.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND Control(HWND window, int id) {
    return FindChild(window, [id](HWND child) { return GetDlgCtrlID(child) == id; });
}

HWND ChildWithText(HWND window, const wchar_t* className, const std::wstring& text) {
    return FindChild(window, [&](HWND child) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        return IsWindowVisible(child) && lstrcmpiW(name, className) == 0 &&
               WindowText(child) == text;
    });
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG and 10 s keep a hung target from blocking the test; result stays 0 when the
    // call fails, so a failure reads as 0.
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &result);
    return static_cast<LRESULT>(result);
}

void Choose(HWND combo, int index) {
    Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index));
    // The parent gets the combo's id in the low word and CBN_SELCHANGE in the high word, with the
    // combo's handle, as for a user's change.
    Send(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(combo));
}

void Click(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

void Settle(HWND window) {
    // WM_NULL does nothing, but a sent message returns only after the target thread has taken it
    // from its queue.
    Send(window, WM_NULL);
}

bool WaitUntilGone(HWND window) {
    // 500 tries of 20 ms make the 10 s limit.
    for (int tries = 0; tries < 500 && IsWindow(window); ++tries) Sleep(20);
    return !IsWindow(window);
}

HWND WaitForDialogWithButton(const std::wstring& title, int button, DWORD processId) {
    // 3000 tries of 20 ms make the 60 s limit.
    for (int tries = 0; tries < 3000; ++tries) {
        for (HWND dialog = FindWindowExW(nullptr, nullptr, L"#32770", title.c_str());
             dialog != nullptr; dialog = FindWindowExW(nullptr, dialog, L"#32770", title.c_str())) {
            DWORD owner = 0;
            GetWindowThreadProcessId(dialog, &owner);
            wchar_t className[16] = {};
            // A dialog without a Button-class control at this id leaves className different from
            // "Button", so it is passed over.
            GetClassNameW(GetDlgItem(dialog, button), className, 16);
            if (owner == processId && IsWindowVisible(dialog) &&
                lstrcmpiW(className, L"Button") == 0) {
                return dialog;
            }
        }
        Sleep(20);
    }
    return nullptr;
}

std::wstring TextOfBoxClosed(const std::wstring& title, DWORD processId) {
    const HWND box = WaitForDialogWithButton(title, IDOK, processId);
    if (box == nullptr) return L"";
    // Read before OK is clicked, since the box is then destroyed.
    const std::wstring text = WindowText(GetDlgItem(box, kMessageBoxText));
    Click(GetDlgItem(box, IDOK));
    WaitUntilGone(box);
    return text;
}

::testing::AssertionResult ReplaceInFileDialog(const std::wstring& title, const std::wstring& path,
                                               DWORD processId) {
    const HWND dialog = WaitForTopWindow(title, processId);
    if (dialog == nullptr) return ::testing::AssertionFailure() << "no file dialog";
    HWND name = GetDlgItem(dialog, cmb13);
    // The file-name field is cmb13 in one style of the file dialog and edt1 in another; whichever
    // exists gets the path.
    if (name == nullptr) name = GetDlgItem(dialog, edt1);
    Send(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    Click(GetDlgItem(dialog, IDOK));
    // The replace question carries the same title as the file dialog and is told apart by its Yes
    // button.
    const HWND question = WaitForDialogWithButton(title, IDYES, processId);
    if (question == nullptr) {
        return ::testing::AssertionFailure() << "no question before the old file is replaced";
    }
    Click(GetDlgItem(question, IDYES));
    if (!WaitUntilGone(dialog)) return ::testing::AssertionFailure() << "the dialog stays";
    return ::testing::AssertionSuccess();
}

void QuarvelDriven::SetUp() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey.c_str());
}

void QuarvelDriven::TearDown() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey.c_str());
}

HWND QuarvelDriven::StartQuarvel() {
    // Replaces any program started before, with no arguments.
    m_quarvel.emplace(CommandLine(QuarvelExe(), {}));
    m_frame = WaitForTopWindow(L"Untitled - Quarvel", m_quarvel->Id());
    return m_frame;
}

bool QuarvelDriven::CloseQuarvel() {
    PostMessageW(m_frame, WM_CLOSE, 0, 0);
    // Gives false on an empty result as well as on any exit code other than 0.
    return m_quarvel->WaitForExit(30s) == std::optional<DWORD>(0);
}

void QuarvelDriven::ClickAndSettle(int id) {
    Send(C(id), BM_CLICK);
}

}  // namespace quarvel::test
