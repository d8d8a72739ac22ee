// quarvel-plain-win32: Quarvel's main window written the way a plain Win32 program is written,
// straight on the system's windows without the framework layer: the same menu and keys,
// toolbar from the same bitmap, status bar with its three indicator panes, the calculator form
// as a dialog from a resource template with the same 21 controls at the same places, and the
// settings key read. It calculates nothing. tools/measure_windows_startup.sh starts it beside
// quarvel.exe under Wine, so that the difference between the two is what the layer costs.
#include <windows.h>
// (commctrl.h needs windows.h first.)
#include <commctrl.h>

#include "plain_win32_calculator.h"

namespace {

constexpr wchar_t kFrameClass[] = L"QuarvelPlainWin32Frame";
constexpr wchar_t kSettingsKey[] =
    L"Software\\Local AppWizard-Generated Applications\\Quarvel\\Recent File List";

HWND g_toolBar = nullptr;
HWND g_statusBar = nullptr;
HWND g_form = nullptr;

// The toolbar's eight pictures, 16 x 15 pixels each, side by side in one bitmap.
void AddToolBar(HWND frame, HINSTANCE instance) {
    g_toolBar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                                WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0, 0, 0,
                                frame, reinterpret_cast<HMENU>(AFX_IDW_TOOLBAR), instance, nullptr);
    SendMessageW(g_toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(g_toolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 15));
    TBADDBITMAP bitmap = {instance, IDR_MAINFRAME};
    SendMessageW(g_toolBar, TB_ADDBITMAP, 8, reinterpret_cast<LPARAM>(&bitmap));
    struct Button {
        int image;  // -1 for a separator
        int command;
        bool enabled;
    };
    const Button buttons[] = {
        {0, ID_FILE_NEW, true},    {1, ID_FILE_OPEN, true},
        {2, ID_FILE_SAVE, true},   {-1, 0, true},
        {3, ID_EDIT_CUT, false},   {4, ID_EDIT_COPY, false},
        {5, ID_EDIT_PASTE, false}, {-1, 0, true},
        {6, ID_FILE_PRINT, true},  {-1, 0, true},
        {7, ID_APP_ABOUT, true},
    };
    for (const Button& button : buttons) {
        TBBUTTON item = {};
        item.iBitmap = button.image < 0 ? 0 : button.image;
        item.idCommand = button.command;
        item.fsState = button.enabled ? TBSTATE_ENABLED : 0;
        item.fsStyle = button.image < 0 ? BTNS_SEP : BTNS_BUTTON;
        SendMessageW(g_toolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(g_toolBar, TB_AUTOSIZE, 0, 0);
}

// The message pane, then CAP, NUM and SCRL, shown only while the lock key is on.
void AddStatusBar(HWND frame, HINSTANCE instance) {
    g_statusBar = CreateWindowExW(0, STATUSCLASSNAMEW, L"Ready",
                                  WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, frame,
                                  reinterpret_cast<HMENU>(AFX_IDW_STATUS_BAR), instance, nullptr);
    int ends[] = {0, 0, 0, -1};
    RECT client;
    GetClientRect(frame, &client);
    ends[2] = client.right - 30;
    ends[1] = ends[2] - 30;
    ends[0] = ends[1] - 30;
    SendMessageW(g_statusBar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(ends));
}

void FillForm() {
    const wchar_t* clocks[] = {L"BCLK_in", L"TCLK", L"SCLK0", L"other clock"};
    const wchar_t* rates[] = {L"2400",   L"4800",   L"9600",   L"19200",  L"38400", L"57600",
                              L"115200", L"230400", L"460800", L"921600", L"OTHER"};
    for (const wchar_t* clock : clocks) {
        SendDlgItemMessageW(g_form, IDC_COMBO_CLOCK, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(clock));
    }
    for (const wchar_t* rate : rates) {
        SendDlgItemMessageW(g_form, IDC_COMBO_BAUD, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(rate));
    }
    SendDlgItemMessageW(g_form, IDC_COMBO_CLOCK, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(g_form, IDC_COMBO_BAUD, CB_SETCURSEL, 6, 0);
    CheckRadioButton(g_form, IDC_RADIO_X1, IDC_RADIO_MMCRH, IDC_RADIO_X8);
    SetDlgItemTextW(g_form, IDC_EDIT_CLOCK, L"3686400");
    EnableWindow(GetDlgItem(g_form, IDC_EDIT_MMCRH), FALSE);  // waits for "Other MMCRH value"
}

INT_PTR CALLBACK FormProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// The bars take their places along the edges, the form the space between them.
void Layout(HWND frame) {
    SendMessageW(g_toolBar, TB_AUTOSIZE, 0, 0);
    SendMessageW(g_statusBar, WM_SIZE, 0, 0);
    RECT client;
    RECT toolBar;
    GetClientRect(frame, &client);
    GetWindowRect(g_toolBar, &toolBar);
    if (g_form != nullptr) {
        SetWindowPos(g_form, nullptr, 0, toolBar.bottom - toolBar.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            Layout(frame);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == ID_APP_EXIT) {
                DestroyWindow(frame);
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

// The frame opens just large enough for the bars and the whole form.
void FitFrameToForm(HWND frame) {
    RECT form;
    RECT toolBar;
    RECT statusBar;
    GetWindowRect(g_form, &form);
    GetWindowRect(g_toolBar, &toolBar);
    GetWindowRect(g_statusBar, &statusBar);
    RECT wanted = {0, 0, form.right - form.left,
                   (form.bottom - form.top) + (toolBar.bottom - toolBar.top) +
                       (statusBar.bottom - statusBar.top)};
    AdjustWindowRectEx(&wanted, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CLIENTEDGE);
    SetWindowPos(frame, nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    // What the program keeps between runs: the recent files.
    wchar_t recent[MAX_PATH] = L"";
    DWORD size = sizeof recent;
    RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"File1", RRF_RT_REG_SZ, nullptr, recent, &size);

    WNDCLASSEXW frameClass = {};
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    frameClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frameClass.lpszClassName = kFrameClass;
    RegisterClassExW(&frameClass);

    const HWND frame =
        CreateWindowExW(WS_EX_CLIENTEDGE, kFrameClass, L"Untitled - Quarvel", WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                        LoadMenuW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME)), instance, nullptr);
    AddToolBar(frame, instance);
    AddStatusBar(frame, instance);
    g_form = CreateDialogW(instance, MAKEINTRESOURCEW(IDD_CALCULATOR_FORM), frame, FormProc);
    FillForm();
    FitFrameToForm(frame);
    Layout(frame);
    ShowWindow(g_form, SW_SHOW);
    ShowWindow(frame, show);
    UpdateWindow(frame);

    const HACCEL keys = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorW(frame, keys, &message) || IsDialogMessageW(g_form, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
