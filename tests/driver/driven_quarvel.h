// quarvel.exe driven from another process, as a Windows test tool or a screen reader drives a
// program: the main window found by its title, each control by its id, read with WM_GETTEXT
// and the controls' own messages, changed with WM_SETTEXT, clicked with BM_CLICK, a list's
// choice made with CB_SETCURSEL and the notification that the user's choice sends; boxes and
// dialogs found by their titles and closed with their buttons. Nothing here reaches into the
// program: it could drive any program with these ids and titles.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/win32/processes.h"
#include "tests/support/win32/top_windows.h"

namespace quarvel::test {

// The form's controls.
constexpr int kComboClock = 1000;
constexpr int kRadioX1 = 1001;
constexpr int kRadioX8 = 1002;
constexpr int kRadioMmcrh = 1005;
constexpr int kEditClock = 1006;
constexpr int kEditMmcrh = 1007;
constexpr int kComboBaud = 1008;
constexpr int kEditCdv = 1009;
constexpr int kButtonCalcCdv = 1010;
constexpr int kButtonCalcBaud = 1011;
constexpr int kEditBaud = 1012;
constexpr int kEditBcr = 1013;
// The text of a message box is the static control with this id.
constexpr int kMessageBoxText = 0xFFFF;
// The File menu's printing commands, as the menu sends them.
constexpr WPARAM kFilePrintSetup = 57606;
constexpr WPARAM kFilePrint = 57607;
constexpr WPARAM kFilePrintDirect = 57608;
constexpr WPARAM kFilePrintPreview = 57609;

extern const std::wstring kSettingsKey;
extern const std::wstring kRecentFiles;
extern const std::wstring kSettings;

std::wstring QuarvelExe();

// The control with this id, wherever it sits among the window's descendants.
HWND Control(HWND window, int id);
// The shown child window of this class with this text, wherever it sits; null for none.
HWND ChildWithText(HWND window, const wchar_t* className, const std::wstring& text);

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The user picks a list's item: the selection, then the notification that the list sends its
// parent when the user changes it (CB_SETCURSEL alone sends none).
void Choose(HWND combo, int index);
// A click that may open a modal window: posted, so that this process does not wait for it.
void Click(HWND button);
// Waits until the program has handled the messages sent to it before now, and is back at a
// message loop. A message posted to it may still wait: the messages that another thread sends
// come before the posted ones.
void Settle(HWND window);
// Waits until the window is gone; FALSE when it is still there after 10 s.
bool WaitUntilGone(HWND window);
// The shown dialog or message box of the process with this title and this button, once one
// appears within 60 s; null otherwise. The button tells a box from a dialog with the same title
// (the printing dialog is titled like the program's boxes, and has no OK button).
HWND WaitForDialogWithButton(const std::wstring& title, int button, DWORD processId);
// The text of the message box with this title, closed with its OK button; empty when none came.
std::wstring TextOfBoxClosed(const std::wstring& title, DWORD processId);
// In the file dialog with this title, which is opening: the path typed as the file's name, OK,
// and Yes to the dialog's question whether to replace the file that is there; then waits until
// the dialog is gone.
::testing::AssertionResult ReplaceInFileDialog(const std::wstring& title, const std::wstring& path,
                                               DWORD processId);

// The settings key is removed before and after each test.
class QuarvelDriven : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts quarvel.exe and waits for its main window.
    HWND StartQuarvel();
    // Closes the main window as the user does; TRUE when the program then ends with 0.
    bool CloseQuarvel();

    HWND C(int id) const { return Control(m_frame, id); }
    std::wstring Text(int id) const { return WindowText(C(id)); }
    bool Checked(int id) const { return Send(C(id), BM_GETCHECK) == BST_CHECKED; }
    // A click on a control that opens no window, handled when this returns: sent, since a
    // posted click would wait behind the messages that the test sends next.
    void ClickAndSettle(int id);

    std::optional<StartedProgram> m_quarvel;
    HWND m_frame = nullptr;
};

}  // namespace quarvel::test
