// Windows and the layer's objects on Win32. A window is the system's own; the layer takes its
// messages (subclassing: its procedure becomes AfxWndProc) when an object of the layer is
// attached to it, so that they pass the object's message tables first. What no table takes goes
// on to the window's kind: a behaviour of the realisation where it has one (the frame lays out
// its bars, the status bar keeps its panes), then the system's own procedure of the class.
//
// Texts: inside the layer a window's text is UTF-8 (CWnd::SendMessage, DefWindowProc); at the
// system's boundary it is UTF-16. The text messages that the system sends a window (a window's
// text, and a combo box's items: another process reads them too) therefore go straight to its
// kind, in UTF-16, and never reach a message table.
#pragma once

#include <memory>
#include <vector>

#include "system/win32_api.h"

// The realisation's handling of one kind of window, ahead of the system's class procedure,
// which it calls (AfxCallWindowClass) for what it leaves alone.
using AfxWindowBehaviour = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// What the layer keeps for a window while it exists.
struct AfxWindowRecord {
    CWnd* permanent = nullptr;      // the object that receives the window's messages
    std::unique_ptr<CWnd> wrapper;  // the layer's own object for it, when the program has none
    std::vector<std::unique_ptr<CWnd>> retired;  // earlier wrappers, kept for their holders
    WNDPROC classProc = nullptr;                 // set while the layer takes its messages
    AfxWindowBehaviour behaviour = nullptr;
};

// Null for a window the layer knows nothing of.
AfxWindowRecord* AfxFindWindowRecord(HWND hWnd);
AfxWindowRecord& AfxWindowRecordOf(HWND hWnd);

// From now on the window's messages reach AfxWndProc (and so its object).
void AfxTakeWindowMessages(HWND hWnd);
void AfxSetWindowBehaviour(HWND hWnd, AfxWindowBehaviour behaviour);

// The system's procedure of the window's class.
LRESULT AfxCallWindowClass(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// What a window does by itself: its behaviour, else its class.
LRESULT AfxCallWindowKind(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The object that the next window created on this thread belongs to, and the layer's
// creation parameters it is made with (its WM_CREATE carries them); cleared on every way out.
class AfxWindowCreation {
public:
    AfxWindowCreation(CWnd* pWnd, const CREATESTRUCT& cs);
    ~AfxWindowCreation();
    AfxWindowCreation(const AfxWindowCreation&) = delete;
    AfxWindowCreation& operator=(const AfxWindowCreation&) = delete;
};

// Lets go of the layer's objects for windows that are gone without the layer seeing them go
// (windows it never took the messages of). Called when the program is idle.
void AfxForgetGoneWindows();

// The module the program's windows and classes belong to.
HINSTANCE AfxInstance();

// The layer's window class for windows of its own kind (frames, bars' holders): the system's
// default behaviour, no background brush of its own but the button face.
constexpr const wchar_t* kAfxWindowClass = L"QuarvelWnd";
void AfxRegisterLayerWindowClass();

// Sends a message in the layer's terms: texts (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH,
// CB_ADDSTRING, CB_GETLBTEXT, CB_GETLBTEXTLEN) are UTF-8 and go to `send` in UTF-16.
using AfxSendFunction = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxSendInLayerText(AfxSendFunction send, HWND hWnd, UINT message, WPARAM wParam,
                           LPARAM lParam);

// WM_CREATE reaches an object with the layer's CREATESTRUCT; the window's class, when the object
// leaves the message to it, gets the system's again: this is that for the layer's, else lParam.
LPARAM AfxSystemCreateParameters(LPARAM lParam);
